/*
 * Gives the shared registration dialog its recipient wording; formaIED sets captions and the
 * removal question only, so layout and rules come from FormaDetalheIE's defaults, and the rows go
 * to the senders' store.
 */
#include "editors/Dovrik/frmIED.h"

#include "editors/Dovrik/ArmazemIE.h"

namespace Dovrik {

namespace {

FormaDetalheIE formaIED()
{
    FormaDetalheIE f;
    f.tituloIE = QStringLiteral("    IE do Destinatário");
    f.tituloValor = QStringLiteral("            Valor da NF");
    f.rotuloIE = QStringLiteral(" IE do Destinatário");
    f.rotuloValor = QStringLiteral(" Valor da NF ");
    f.pergunta = QStringLiteral("Deseja realmente remover este IE do Destinatário: ");
    return f;
}

} // namespace

frmIED::frmIED(const platform::Value& código, QWidget* pai)
    : DetalheIE(código, formaIED(), ArmazemIE::remetentes(), pai)
{}

} // namespace Dovrik

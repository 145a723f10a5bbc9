#include "editors/Dovrik/frmIED.h"

#include "editors/Dovrik/ArmazemIE.h"

namespace Dovrik {

namespace {

FormaDetalheIE forma()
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
    : DetalheIE(código, forma(), ArmazemIE::remetentes(), pai)
{}

} // namespace Dovrik

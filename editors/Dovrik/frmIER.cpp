/*
 * Gives the shared registration dialog its sender wording; formaIER leaves layout and rules at
 * FormaDetalheIE's defaults, so a changed default alters this dialog without an edit here.
 */
#include "editors/Dovrik/frmIER.h"

#include "editors/Dovrik/ArmazemIE.h"

namespace Dovrik {

namespace {

FormaDetalheIE formaIER()
{
    FormaDetalheIE f;
    f.tituloIE = QStringLiteral("    IE do Remetente");
    f.tituloValor = QStringLiteral("            Valor da NF");
    f.rotuloIE = QStringLiteral(" IE do Remetente ");
    f.rotuloValor = QStringLiteral(" Valor da NF ");
    f.pergunta = QStringLiteral("Deseja realmente remover este IE do Remetente: ");
    return f;
}

} // namespace

frmIER::frmIER(const platform::Value& código, QWidget* pai)
    : DetalheIE(código, formaIER(), ArmazemIE::remetentes(), pai)
{}

} // namespace Dovrik

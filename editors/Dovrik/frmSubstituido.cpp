/*
 * Describes the dialog for substituted taxpayers and hands that description, with their own store,
 * to DetalheIE, which is the base that receives both. The constructor adds no behaviour, so
 * wording, rules and geometry are all changed in formaSubstituido.
 */
#include "editors/Dovrik/frmSubstituido.h"

#include "editors/Dovrik/ArmazemIE.h"

namespace Dovrik {

namespace {

FormaDetalheIE formaSubstituido()
{
    FormaDetalheIE f;
    f.legenda = QStringLiteral("007.02");
    f.tituloIE = QStringLiteral("    IE do Substituído");
    f.tituloValor = QStringLiteral("     Valorde Autorização de Dep. Bancário");
    f.rotuloIE = QStringLiteral(" IE do Substituído ");
    f.rotuloValor = QStringLiteral("Valor Autorização de Dep. Bancário ");
    f.pergunta = QStringLiteral("Deseja realmente remover este IE do Remetente: ");
    f.recusaProprioIE = true;
    f.selecionaIEAoEntrar = true;
    f.ordem = FormaDetalheIE::Ordem::SairInserir;
    f.largura = 7380;
    f.altura = 2400;
    f.frame = QRect(30, 0, 2505, 2355);
    f.obs = QRect(120, 270, 2295, 3975);
    f.lista = QRect(2550, 240, 4545, 915);
    f.larguraLarga = 4801;
    f.colunaIE = 1430;
    f.colunaValor = 3040;
    f.topoTitulos = 0;
    f.esquerdaRotulos = 2565;
    f.esquerdaCampos = 5475;
    f.alturaLinha = 285;
    // The rows hang from the list: it ends at 240 + 915 = 1155, where the total begins, and each
    // later row is one alturaLinha of 285 lower, at 1440 and 1725. Moving one of them means moving
    // the rest.
    f.topoTotal = 1155;
    f.topoIE = 1440;
    f.topoValor = 1725;
    f.sair = QRect(3100, 2070, 1185, 315);
    f.remover = QRect(4290, 2070, 1440, 315);
    f.inserir = QRect(5730, 2070, 1350, 315);
    return f;
}

} // namespace

frmSubstituido::frmSubstituido(const platform::Value& código, QWidget* pai)
    : DetalheIE(código, formaSubstituido(), ArmazemIE::substituidos(), pai)
{}

} // namespace Dovrik

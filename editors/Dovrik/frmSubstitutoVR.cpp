/*
 * Describes the reimbursement dialog and passes it to DetalheNF with the same substitutes' store
 * that frmSubstitutoVNF uses. With the invoice number switched off, the columns, headings and
 * boxes drop to four: IE, start, end, value. The stored number is therefore given as a constant
 * instead of being typed.
 */
#include "editors/Dovrik/frmSubstitutoVR.h"

#include "editors/Dovrik/ArmazemNF.h"

namespace Dovrik {

namespace {

FormaDetalheNF formaSubstitutoVR()
{
    FormaDetalheNF f;
    f.legenda = QStringLiteral("Valor da Nota Fiscal");
    // This setting goes with the missing number column below: turning it on would also call for a
    // width, a heading, a caption and a box in the second place.
    f.numero = false;
    f.periodo = true;
    f.valorVazioGrava = true;
    f.nfGravadaNova = QStringLiteral("0");
    f.largura = 6480;
    f.altura = 3000;
    f.tamanhoFixo = false;
    f.larguraLarga = 6496;
    // These add up to 6170 within a list 6240 wide, so 70 is left to share out.
    f.colunas = {1430, 1570, 1570, 1600};
    f.cabecalhos = {
        {QStringLiteral("LvlblIE"), QStringLiteral("      IE do Substituto")},
        {QStringLiteral("LvlblInicData"), QStringLiteral("      Início do Período")},
        {QStringLiteral("LvlblFimData"), QStringLiteral("       Final do Período")},
        {QStringLiteral("LvLblValor"), QStringLiteral(" V. de Ressarcimento")},
    };
    f.alturaCabecalhos = 270;
    // The captions begin where the observations' frame ends, and the value's, which has no blanks to give,
    // takes a little of the boxes' width; the boxes keep their right edge under the list's.
    f.rotulos = {
        {QStringLiteral("LblValorTotal"), QStringLiteral("Total "), QRect(2865, 1155, 1875, 285)},
        {QStringLiteral("lblIE"), QStringLiteral("  IE do Substituto"), QRect(2865, 1440, 1875, 285)},
        {QStringLiteral("lblDataInic"), QStringLiteral("  Início do Período"), QRect(2865, 1725, 1875, 285)},
        {QStringLiteral("lblDataFim"), QStringLiteral("Final do Período"), QRect(2865, 2010, 1875, 285)},
        {QStringLiteral("lblValorNf"), QStringLiteral("Valor do Ressarcimento"),
         QRect(2865, 2295, 1875, 285)},
    };
    f.frame = QRect(0, 1140, 2865, 1425);
    f.obs = QRect(90, 240, 2625, 1035);
    f.lista = QRect(0, 240, 6240, 915);
    f.total = QRect(4740, 1155, 1485, 285);
    // Each box shares its top with the caption after the total, from 1440 down to 2295, and begins
    // where the captions end, at 2865 + 1875 = 4740. The last row ends at 2580, just above the
    // buttons at 2640.
    f.caixas = {QRect(4740, 1440, 1485, 285), QRect(4740, 1725, 1485, 285), QRect(4740, 2010, 1485, 285),
                QRect(4740, 2295, 1485, 285)};
    f.sair = QRect(2190, 2640, 1350, 340);
    f.remover = QRect(3540, 2640, 1335, 340);
    f.inserir = QRect(4875, 2640, 1335, 340);
    f.focoInic = QRect(60, 3300, 345, 315);
    f.focoFim = QRect(480, 3300, 345, 315);
    f.sairPorUltimo = false;
    return f;
}

} // namespace

frmSubstitutoVR::frmSubstitutoVR(const platform::Value& código, QWidget* pai)
    : DetalheNF(código, formaSubstitutoVR(), ArmazemNF::substitutos(), pai)
{}

} // namespace Dovrik

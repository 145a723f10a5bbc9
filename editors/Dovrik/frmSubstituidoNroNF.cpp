/*
 * Describes the invoice dialog for substituted taxpayers and passes the description and their
 * store to DetalheNF. Columns, headings and boxes are parallel lists in the order IE, invoice
 * number, value, so a field added to one needs its place in the others.
 */
#include "editors/Dovrik/frmSubstituidoNroNF.h"

#include "editors/Dovrik/ArmazemNF.h"
#include "platform/ContextKeys.h"

namespace Dovrik {

namespace {

FormaDetalheNF formaSubstituidoNroNF()
{
    FormaDetalheNF f;
    f.legenda = QStringLiteral("007.01");
    f.recusaIniciado8 = true;
    f.linhasContadas = platform::context::LinhasNF701;
    f.largura = 7335;
    f.altura = 2730;
    f.larguraLarga = 4801;
    f.colunas = {1430, 1355, 1675};
    f.cabecalhos = {
        {QStringLiteral("LvlblIE"), QStringLiteral("    IE do Substituído")},
        {QStringLiteral("LvLblNroNf"), QStringLiteral("    Número da NF")},
        {QStringLiteral("LvLblValorNf"), QStringLiteral("                 Valor da NF")},
    };
    f.topoCabecalhos = 30;
    // Four captions stand against three boxes because the first belongs to the total, which has
    // its own rectangle. Captions end at 2565 + 2820 = 5385, the left edge of the boxes.
    f.rotulos = {
        {QStringLiteral("LblValorTotal"), QStringLiteral("Total "), QRect(2565, 1185, 2820, 285)},
        {QStringLiteral("lblIE"), QStringLiteral(" IE do Substituído "), QRect(2565, 1470, 2820, 285)},
        {QStringLiteral("lblNroNf"), QStringLiteral(" Número da NF"), QRect(2565, 1755, 2820, 285)},
        {QStringLiteral("lblValorNf"), QStringLiteral("Valor da Nota Fiscal "), QRect(2565, 2040, 2820, 285)},
    };
    f.frame = QRect(30, 0, 2505, 2355);
    f.obs = QRect(90, 240, 2325, 2000);
    f.lista = QRect(2550, 270, 4545, 915);
    f.total = QRect(5385, 1185, 1695, 285);
    f.caixas = {QRect(5385, 1470, 1695, 285), QRect(5385, 1760, 1695, 285), QRect(5385, 2040, 1695, 285)};
    f.sair = QRect(3120, 2400, 1185, 315);
    f.remover = QRect(4305, 2400, 1440, 315);
    f.inserir = QRect(5745, 2400, 1350, 315);
    // Both focus rectangles start at 3210, below the window's height of 2730, which keeps them out
    // of sight; a taller window would need them moved further down.
    f.focoInic = QRect(6090, 3210, 345, 315);
    f.focoFim = QRect(6540, 3210, 345, 315);
    f.sairPorUltimo = true;
    return f;
}

} // namespace

frmSubstituidoNroNF::frmSubstituidoNroNF(const platform::Value& código, QWidget* pai)
    : DetalheNF(código, formaSubstituidoNroNF(), ArmazemNF::substituidos(), pai)
{}

} // namespace Dovrik

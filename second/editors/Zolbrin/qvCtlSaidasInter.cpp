/*
 * Supplies what the shared screen for interstate details needs to handle exits by state: the
 * headings of its list, the lines of its edit area, each month's interstate total and the
 * messages. The totals come from the monthly exits, taxed plus untaxed, and both ways of reading
 * them go through the same sum so that they agree. The seven values of a detail are numbered 1 to
 * 7 in the headings, the edit lines and the warning alike, so a renumbering must touch all three.
 */
#include "second/editors/Zolbrin/qvCtlSaidasInter.h"

#include "platform/Amounts.h"
#include "second/data/objects/Saida.h"
#include "second/editors/common/TelaInterestadual.inl"

template class QvTelas::TelaInterestadual<Zolbrin::Estados>;

namespace Zolbrin {

namespace {

using QvTelas::interestadual::CRLF;

platform::Currency interestaduais(const Marsolt::Saida& saida)
{
    return platform::amountOrZero(saida.get(Marsolt::Saida::Field::SaídaInter)) +
           platform::amountOrZero(saida.get(Marsolt::Saida::Field::SaídaInterNtrib));
}

} // namespace

const std::vector<QvTelas::CabecalhoLista>& Estados::cabecalhosLista()
{
    static const std::vector<QvTelas::CabecalhoLista> todos{
        {"lbl_1", u"Valor Contábil", 0, 1, 2},
        {"lbl_0", u"Base de Cálculo", 0, 3, 2},
        {"lblCab_0", u"UF", 1, 0},
        {"lblCab_1", u"Contribuinte", 1, 1},
        {"lblCab_2", u"Não Contribuinte", 1, 2},
        {"lblCab_3", u"Contribuinte", 1, 3},
        {"lblCab_4", u"Não Contribuinte", 1, 4},
        {"lblCab_5", u"Imposto", 1, 5},
        {"lblCab_6", u"Outras Impostos", 1, 6},
        {"lblCab_7", u"ICMS Sub Trib", 1, 7},
    };
    return todos;
}

// The last number is the value edited on that line, and 0 marks a title without one. The lines are
// grouped by kind of taxpayer, so the values run 1, 3 and then 2, 4, while the list shows them in
// numeric order.
const std::vector<QvTelas::LinhaEdicao>& Estados::edicao()
{
    static const std::vector<QvTelas::LinhaEdicao> todas{
        {"lblContribuinte", u"  Contribuinte", 0},
        {"lblVC1", u"               Valor Contábil", 1},
        {"lblBC1", u"               Base de Cálculo", 3},
        {"lblNãoCOntribuinte", u"  Não Contribuinte", 0},
        {"lblVC2", u"               Valor Contábil", 2},
        {"lblBC2", u"               Base de Cálculo", 4},
        {"lblImpContriNaoContr", u"   Imposto", 5},
        {"lblOutras", u"   Outras", 6},
        {"lblImpostoST", u"   Imposto Cobrado por ST", 7},
    };
    return todas;
}

// Gives an entry for each stored month of the declaration, including those whose interstate total
// is zero.
std::vector<QvTelas::ValorDoMes> Estados::valoresDosMeses(const QString& banco, std::int32_t declaracao)
{
    std::vector<QvTelas::ValorDoMes> meses;
    Marsolt::Saidas saidas;
    saidas.DBIndex(banco);
    saidas.Fetch(declaracao);
    for (auto saida = saidas.MoveFirst(); saida; saida = saidas.MoveNext()) {
        meses.push_back({static_cast<int>(saida->get(Marsolt::Saida::Field::Ref).toLong()), interestaduais(*saida)});
    }
    return meses;
}

// The same total for a single month, read from its own row instead of walking through all of them.
platform::Currency Estados::valorDoMes(const QString& banco, std::int32_t declaracao, int mes)
{
    Marsolt::Saida saida;
    saida.DBIndex(banco);
    saida.Fetch(declaracao, static_cast<std::int16_t>(mes));
    return interestaduais(saida);
}

// Index 0 is not read. Values 1 and 2 must equal 3, 4, 6 and 7 together: 100 + 50 matches 80 + 40
// + 20 + 10. Value 5, the tax, is left out of that sum and is checked against a quarter of 3 and
// 4, here 30.
QString Estados::observacao(const std::array<platform::Currency, Valores + 1>& a)
{
    QString texto;
    const platform::Currency contabil = a[1] + a[2];
    const platform::Currency partes = a[3] + a[4] + a[6] + a[7];
    if (contabil != partes) {
        texto = QStringLiteral("O Valor Contábil(Contribuinte) + Valor Contábil (Não Contribuinte) (R$") +
                platform::formatMoney(contabil) +
                QStringLiteral(") não é igual a soma dos valores de Base de Cálculo (Contribuinte), Base de "
                               "Cálculo (Não Contribuinte), ") +
                QStringLiteral("Outras, e Imposto Cobrado por ST (R$") + platform::formatMoney(partes) +
                QStringLiteral(")!");
    }
    if (platform::aboveRoundedQuarterOf(a[5], a[3] + a[4])) {
        const QString teto = QStringLiteral("valor do Imposto deve ser menor ou igual a 25% da soma dos campos: ") +
                             QStringLiteral("Base de Cálculo (Contribuite) e Base de Cálculo (Não Contribuinte)!");
        // Both checks can fail at once. The second message then continues the first with its own
        // linking words; alone, it starts a sentence.
        texto += texto.isEmpty() ? QStringLiteral("O ") + teto : QStringLiteral(" Além disso, ") + teto;
    }
    return texto;
}

// The month's name goes into the first remedy, to point the user to the row of the exits screen
// that needs an amount.
QString Estados::textoZero(const QString& mes)
{
    return QStringLiteral("ATENÇÃO! ") + CRLF + QStringLiteral("=========") + CRLF +
           QStringLiteral("Esta referência possui Valor Contábil igual a zero. Portanto, ") +
           QStringLiteral("não deve haver detalhamentos por UF's! ") +
           QStringLiteral("Para solucionar este problema, siga um dos seguinte passos:") + CRLF +
           QStringLiteral("  1) Informe um valor maior que zero na coluna Saídas Interestaduais, ") + CRLF +
           QStringLiteral("      correspondente à esta referência (") + mes +
           QStringLiteral("), na aleta de Saídas; ou") + CRLF +
           QStringLiteral("  2) Exclua todos os detalhamentos desta referência.");
}

qvCtlSaidasInter::qvCtlSaidasInter(QWidget* parent)
    : TelaInterestadual(parent)
{}

} // namespace Zolbrin

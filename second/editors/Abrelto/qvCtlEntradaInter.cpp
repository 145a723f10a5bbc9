/*
 * Supplies the interstate entries screen with its headings, its monthly amounts and its rules, all
 * passed to the shared screen template as the Estados parameter. The amounts are read from the
 * database, for a whole declaration or for one month, and both ways take the same EntradaInter
 * field. The two message builders work only on their arguments and return text, so they need
 * neither a widget nor a database. The screen class itself adds nothing here beyond its
 * constructor.
 */
#include "second/editors/Abrelto/qvCtlEntradaInter.h"

#include "platform/Amounts.h"
#include "second/data/objects/Entrada.h"
#include "second/editors/common/TelaInterestadual.inl"

// Matches the extern declaration at the end of the header: units that include it don't instantiate
// the template implicitly and link against this one.
template class QvTelas::TelaInterestadual<Abrelto::Estados>;

namespace Abrelto {

namespace {
using QvTelas::interestadual::CRLF;
} // namespace

const std::vector<QvTelas::CabecalhoLista>& Estados::cabecalhosLista()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<QvTelas::CabecalhoLista> todos{
        {"lbl_7", u"Imposto Cobrado por ST", 0, 5, 2},
        {"lbl_0", u"UF", 1, 0},
        {"lbl_1", u"Valor Contábil", 1, 1},
        {"lbl_2", u"Base de Cálculo", 1, 2},
        {"lbl_3", u"Imposto", 1, 3},
        {"lbl_4", u"Outras", 1, 4},
        {"lbl_5", u"Petróleo e Energia", 1, 5},
        {"lbl_6", u"Outros Produtos", 1, 6},
    };
    return todos;
}

const std::vector<QvTelas::LinhaEdicao>& Estados::edicao()
{
    static const std::vector<QvTelas::LinhaEdicao> todas{
        {"lblVC", u" Valor Contábil", 1},
        {"lblBC", u" Base de Cálculo", 2},
        {"lblImposto", u" Imposto", 3},
        {"lblOutras", u" Outras", 4},
        {"lblImpCobradoST", u"Imposto Cobrado por Substituição Tributária", 0},
        {"lblPetróleoEnergia", u" Petróleo e Energia", 5},
        {"lblOutrosProdutos", u" Outros Produtos", 6},
    };
    return todas;
}

std::vector<QvTelas::ValorDoMes> Estados::valoresDosMeses(const QString& banco, std::int32_t declaracao)
{
    std::vector<QvTelas::ValorDoMes> meses;
    Marsolt::Entradas entradas;
    entradas.DBIndex(banco);
    entradas.Fetch(declaracao);
    // A declaration without months leaves the loop unentered and gives an empty list.
    for (auto entrada = entradas.MoveFirst(); entrada; entrada = entradas.MoveNext()) {
        meses.push_back({static_cast<int>(entrada->get(Marsolt::Entrada::Field::Ref).toLong()),
                         platform::amountOrZero(entrada->get(Marsolt::Entrada::Field::EntradaInter))});
    }
    return meses;
}

platform::Currency Estados::valorDoMes(const QString& banco, std::int32_t declaracao, int mes)
{
    Marsolt::Entrada entrada;
    entrada.DBIndex(banco);
    entrada.Fetch(declaracao, static_cast<std::int16_t>(mes));
    return platform::amountOrZero(entrada.get(Marsolt::Entrada::Field::EntradaInter));
}

QString Estados::observacao(const std::array<platform::Currency, Valores + 1>& a)
{
    QString texto;
    // The tax a[3] is left out of the sum and a[0] is not read. With 600,00 + 400,00 + 0 + 0 the
    // sum is 1.000,00, and an a[1] of 1.000,00 passes.
    const platform::Currency soma = a[2] + a[4] + a[5] + a[6];
    if (soma != a[1]) {
        texto = QStringLiteral("O Valor Contábil (R$") + platform::formatMoney(a[1]) +
                QStringLiteral(") não é igual a soma dos valores de Base de Cálculo, ") +
                QStringLiteral("Outras, Petróleo e Energia, e Outros Produtos (R$") + platform::formatMoney(soma) +
                QStringLiteral(")!");
    }
    // Checked whether or not the sum matched, so one text can carry both sentences. A base of
    // 600,00 admits a tax of 150,00, while 150,01 is reported.
    if (platform::aboveRoundedQuarterOf(a[3], a[2])) {
        const QString teto = QStringLiteral("valor do Imposto deve ser menor ou igual a 25% da Base de Cálculo!");
        texto += texto.isEmpty() ? QStringLiteral("O ") + teto : QStringLiteral(" Além disso, ") + teto;
    }
    return texto;
}

QString Estados::textoZero(const QString& mes)
{
    return QStringLiteral("ATENÇÃO! ") + CRLF + QStringLiteral("=========") + CRLF +
           QStringLiteral("Esta referência possui Valor Contábil igual a zero. Portanto, ") +
           QStringLiteral("não deve haver detalhamentos por UF's! ") +
           QStringLiteral("Para solucionar este problema, siga um dos seguinte passos:") + CRLF +
           QStringLiteral("  1) Informe um valor maior que zero na coluna Entradas Interestaduais, ") + CRLF +
           QStringLiteral("      correspondente à esta referência (") + mes +
           QStringLiteral("), na aleta de Entradas; ou") + CRLF +
           QStringLiteral("  2) Exclua todos os detalhamentos desta referência.");
}

qvCtlEntradaInter::qvCtlEntradaInter(QWidget* parent)
    : TelaInterestadual(parent)
{}

} // namespace Abrelto

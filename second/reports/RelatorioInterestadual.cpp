/*
 * Builds the interstate entries and exits reports with one shared algorithm, steered by two
 * constant tables that give the titles, the row type and the value columns. Construir sums the
 * declaration's rows per state in a single query, then walks the result page by page, adding each
 * printed amount to TotaisColunas, which DesenharTotais prints after the last state. The headings,
 * the state lines and the totals take their column widths from the same two helpers, so they line
 * up.
 */
#include "second/reports/RelatorioInterestadual.h"

#include "platform/Texts.h"
#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"

#include <QHash>
#include <QStringList>

namespace Jostra {

namespace {

// The headings start at 6.1 and are 1.5 high, so the first line goes directly beneath them. This
// value has to move together with the positions in DesenharCabecalho.
constexpr double PrimeiraLinha = 7.6;
// The 29th line starts at 24.4; the tolerance absorbs the repeated additions of 0.6.
constexpr double LimiteLinha = 24.4001;
// Serves both as the cell height and as the step between lines, so the lines touch without
// overlapping. A line starting at 24.4 ends at 25.0, where the portrait footer is drawn.
constexpr double AlturaLinha = 0.6;

using platform::s;

// The alias of a column's sum. The query, the type map and every read of the result build the name
// here, so they cannot drift apart.
QString soma(const ColunaInterestadual& coluna)
{
    return QStringLiteral("Soma_") + s(coluna.Coluna);
}

// The reports keep a reference to this table, not a copy, so it has to outlive them. Six value
// columns share 17.0 - 3.5 = 13.5, which makes each 2.25 wide.
const DadosInterestadual Entradas{
    u"Relatório de Informação das Operações e Prestações de Entradas Interestaduais - ICMS",
    u"Oper. Entradas Interestaduais",
    u"Entradas de Mercadorias, Bens e/ou Aquisições de Serviços",
    u"Código e Unidade da\r\nFederação de Origem",
    0,
    3.5,
    {
        {u"ValorContábil_1", u"Valor\r\nContábil"},
        {u"BaseCálculo_1", u"Base de\r\nCálculo"},
        {u"Imposto", u"Imposto"},
        {u"Outras", u"Outras"},
        {u"PetróleoEnergia", u"Petróleo /\r\nEnergia", u"ICMS Cobrado por\r\nSubstituição Tributária"},
        {u"OutrosProdutos", u"Outros\r\nProdutos", u"ICMS Cobrado por\r\nSubstituição Tributária"},
    },
};

// Seven value columns share 17.0 - 3.2 = 13.8, about 1.97 each. Columns of one group are kept next
// to each other because they stand under a common heading.
const DadosInterestadual Saidas{
    u"Relatório de Informação das Operações e Prestações de Saídas Interestaduais - ICMS",
    u"Oper. Saídas Interestaduais",
    u"Saídas de Mercadorias, Bens e/ou Prestações de Serviços",
    u"Código e Unidade da\r\nFederação de Destino",
    1,
    3.2,
    {
        // The contributor's value before the non-contributor's, under both groups.
        {u"ValorContábil_1", u"Contribuinte", u"Valor Contábil"},
        {u"ValorContábil_2", u"Não Contribuinte", u"Valor Contábil"},
        {u"BaseCálculo_1", u"Contribuinte", u"Base de Cálculo"},
        {u"BaseCálculo_2", u"Não Contribuinte", u"Base de Cálculo"},
        {u"Imposto", u"Imposto"},
        {u"Outras", u"Outras"},
        {u"ICMSCobradoST", u"ICMS Cobrado por\r\nSubstituição\r\nTributária"},
    },
};

} // namespace

RelatorioInterestadual::RelatorioInterestadual(const DadosInterestadual& dados)
    : dados_(dados)
    , moldura_(relatorio_, FormatoRelatorio{false, 6})
{}

RelatorioEntInterestad::RelatorioEntInterestad()
    : RelatorioInterestadual(Entradas)
{}

RelatorioSaiInterestad::RelatorioSaiInterestad()
    : RelatorioInterestadual(Saidas)
{}

double RelatorioInterestadual::larguraValor() const
{
    return (moldura_.Largura() - dados_.LarguraEstado) / static_cast<double>(dados_.Colunas.size());
}

// Measured from the table's left edge; callers add their own X. For the entries, column 5 starts
// at 3.5 + 5 * 2.25 = 14.75 and ends at 17.0, the right margin.
double RelatorioInterestadual::xColuna(std::size_t k) const
{
    return dados_.LarguraEstado + static_cast<double>(k) * larguraValor();
}

void RelatorioInterestadual::Construir(const std::shared_ptr<platform::db::Database>& BancoDados,
                                       std::int32_t Declaracao)
{
    const auto declaracao = MolduraRelatorio::LinhaDeclaracao(BancoDados, Declaracao);
    QStringList somas;
    QHash<QString, platform::db::FieldType> tipos;
    // Column names cannot be bound as parameters, so they are written into the SQL text; they come
    // only from the constant tables above. Each alias is also registered as Currency for the
    // snapshot.
    for (const ColunaInterestadual& coluna : dados_.Colunas) {
        somas << QStringLiteral(R"(sum(i."%1") AS "%2")").arg(s(coluna.Coluna), soma(coluna));
        tipos.insert(soma(coluna), platform::db::FieldType::Currency);
    }
    // One line per state over all the declaration's months, in the Portuguese order of the names; a
    // state that tblEstados does not know drops out with the inner join. Type and declaration are bound.
    auto estados = platform::db::Recordset::snapshot(
        BancoDados,
        QStringLiteral(R"(SELECT i."UF" || '. ' || e."Estado" AS "UFESTADO", e."Estado" AS "Estado", %1
                          FROM "tblDetalhesInterUFs" AS i INNER JOIN "tblEstados" AS e ON i."UF" = e."Código"
                          WHERE i."Tipo" = ? AND i."Declaração" = ?
                          GROUP BY i."UF", e."Estado" ORDER BY e."Estado" COLLATE PTBR, i."UF")")
            .arg(somas.join(QStringLiteral(", "))),
        {dados_.Tipo, Declaracao}, tipos);

    moldura_.Preparar(s(dados_.Titulo), s(dados_.TituloFila));
    // Starts every build from zero; otherwise a second call on the same object would add to the
    // totals of the first.
    TotaisColunas.assign(dados_.Colunas.size(), platform::Currency{});
    if (declaracao.eof()) {
        return;
    }
    const double rodape = moldura_.formato().LinhaRodape();
    // Each pass draws one page. With 30 states the first page takes 29 lines and the second one
    // line, followed by the totals at 8.2. With no states the single page still gets its headings
    // and a totals line of zeros.
    for (;;) {
        DesenharCabecalho(0, 0, declaracao);
        double Y = PrimeiraLinha;
        while (!estados.eof() && Y <= LimiteLinha) {
            DesenharLinhaEstado(0, Y, estados);
            Y += AlturaLinha;
            // The totals have to be added before moveNext, while the recordset still stands on the
            // state just drawn.
            for (std::size_t k = 0; k < dados_.Colunas.size(); ++k) {
                TotaisColunas[k] += NuloParaMoeda(estados.field(soma(dados_.Colunas[k])));
            }
            estados.moveNext();
        }
        if (estados.eof()) {
            // The last state may have filled the page. After 29 states Y is 25.0, so the page is
            // closed and the totals go alone on a new one; after 28 it is 24.4 and they still fit.
            if (Y > LimiteLinha) {
                moldura_.DesenharRodape(0, rodape);
                relatorio_.NovaPagina();
                DesenharCabecalho(0, 0, declaracao);
                Y = PrimeiraLinha;
            }
            DesenharTotais(0, Y);
        }
        moldura_.DesenharRodape(0, rodape);
        // Leaving before NovaPagina keeps an empty page from being added after the totals.
        if (estados.eof()) {
            break;
        }
        relatorio_.NovaPagina();
    }
}

void RelatorioInterestadual::DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao)
{
    const double W = moldura_.Largura();
    moldura_.DesenharCabecalho(
        X, Y, QStringLiteral("Informação das Operações e Prestações Interestaduais - ICMS"), declaracao);
    // The subtitle box runs from 5.4 to 6.1, where the column headings begin.
    moldura_.DesenharCaixa(X, Y + 5.4, W, 0.7);
    relatorio_.AdicionarTextoMultiLinhas(X + 0.1, Y + 5.4, W - 0.2, 0.7, s(dados_.SubTitulo), Pradlin::Centro,
                                         Pradlin::Meio, QStringLiteral("Arial"), 14, true, false, false,
                                         CorDestaque);
    // The state column comes first, then the value columns in table order, with the same widths
    // the cells below use.
    std::vector<TituloColuna> titulos{{dados_.TituloEstado, dados_.LarguraEstado}};
    for (const ColunaInterestadual& coluna : dados_.Colunas) {
        titulos.push_back({coluna.Titulo, larguraValor(), coluna.Grupo});
    }
    moldura_.DesenharTitulosColunas(X, Y + 6.1, 1.5, titulos);
}

void RelatorioInterestadual::DesenharLinhaEstado(double X, double Y, const platform::db::Recordset& estados)
{
    moldura_.DesenharCelulaRotulo(X, Y, dados_.LarguraEstado, AlturaLinha,
                                  NuloParaTexto(estados.field(QStringLiteral("UFESTADO"))));
    // A sum is null when all its amounts are null, so the value passes through the null converter
    // before it is formatted.
    for (std::size_t k = 0; k < dados_.Colunas.size(); ++k) {
        moldura_.DesenharCelulaTexto(X + xColuna(k), Y, larguraValor(), AlturaLinha,
                                     FormatarMoeda(NuloParaMoeda(estados.field(soma(dados_.Colunas[k])))));
    }
}

void RelatorioInterestadual::DesenharTotais(double X, double Y)
{
    // Despite its name, this cell is the left-aligned bold 8 pt one; the amounts beside it stay in
    // the report's 6 pt.
    moldura_.DesenharCelulaValor(X, Y, dados_.LarguraEstado, AlturaLinha, QStringLiteral("Totais"));
    for (std::size_t k = 0; k < dados_.Colunas.size(); ++k) {
        moldura_.DesenharCelulaTexto(X + xColuna(k), Y, larguraValor(), AlturaLinha,
                                     FormatarMoeda(TotaisColunas[k]));
    }
}

} // namespace Jostra

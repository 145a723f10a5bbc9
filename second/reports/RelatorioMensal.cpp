/*
 * Builds the yearly month tables for entries, exits and the declared tax from one drawing routine
 * and three constant tables. The constructor turns a table into the SQL text of one month, and
 * Construir runs that query twelve times, drawing a row after each. MesCorrente carries the month
 * from that loop to DesenharLinhaMes, which takes the name from it and the regime and amounts from
 * the recordset.
 */
#include "second/reports/RelatorioMensal.h"

#include "platform/Texts.h"
#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"

#include <QStringList>

namespace Jostra {

namespace {

using platform::s;

// The month's reference row joined with its value rows, with the regime and the amounts the columns
// read. The table and column names are the class's own; the month and the declaration are bound.
QString consultaMes(const DadosMensal& dados)
{
    // RegTrib is qualified with its table, but the amounts are not, so an amount's name may exist
    // in only one of the joined tables. Repeated names are selected once: the summary uses
    // ImpAquisição and ImpDevido in two columns each.
    QStringList colunas{QStringLiteral(R"("tblReferência"."RegTrib")")};
    for (const ColunaMensal& coluna : dados.Colunas) {
        for (const char16_t* parcela : coluna.Parcelas) {
            const QString nome = u'"' + s(parcela) + u'"';
            if (!colunas.contains(nome)) {
                colunas << nome;
            }
        }
    }
    QString consulta =
        QStringLiteral(R"(SELECT %1 FROM "tblReferência")").arg(colunas.join(QStringLiteral(", ")));
    // Every %1 is replaced by the same table name. The inner joins make the value rows compulsory:
    // in the summary, a month lacking either its exits or its entries row returns nothing.
    for (const char16_t* tabela : dados.Tabelas) {
        consulta += QStringLiteral(R"( INNER JOIN "%1" ON "tblReferência"."Ref" = "%1"."Ref")"
                                   R"( AND "tblReferência"."Declaração" = "%1"."Declaração")")
                        .arg(s(tabela));
    }
    // The order of the two placeholders, month then declaration, has to match the values Construir
    // passes.
    return consulta +
           QStringLiteral(R"( WHERE "tblReferência"."Ref" = ? AND "tblReferência"."Declaração" = ?)");
}

} // namespace

// The query depends only on the table, so it is built once here and reused for every month. The
// table must already be initialised at this point, since consultaMes reads it.
RelatorioMensal::RelatorioMensal(const DadosMensal& dados)
    : dados_(dados)
    , moldura_(relatorio_, FormatoRelatorio{true, 8})
    , consultaMes_(consultaMes(dados))
{}

double RelatorioMensal::largura() const
{
    return moldura_.Largura() / static_cast<double>(2 + dados_.Colunas.size());
}

void RelatorioMensal::Construir(const std::shared_ptr<platform::db::Database>& BancoDados,
                                std::int32_t Declaracao)
{
    const auto declaracao = MolduraRelatorio::LinhaDeclaracao(BancoDados, Declaracao);
    moldura_.Preparar(s(dados_.Titulo), s(dados_.TituloFila));
    if (declaracao.eof()) {
        return;
    }
    DesenharCabecalho(0, 0, declaracao);
    // The headings start at 5.9 and are 1.2 high, so the rows begin at 7.1. Twelve rows of 0.6 end
    // at 14.3, above the footer at 16.3.
    double Y = 7.1;
    for (MesCorrente = 1; MesCorrente <= 12; ++MesCorrente) {
        // One query per month, so a month without data still gets its row. The month is widened
        // from its 8-bit type to be bound as an ordinary integer.
        const auto mes = platform::db::Recordset::snapshot(BancoDados, consultaMes_,
                                                           {std::int32_t{MesCorrente}, Declaracao});
        DesenharLinhaMes(0, Y, mes);
        Y += 0.6;
    }
    // The loop leaves 13 behind; this brings the member back into its range of 1 to 12.
    MesCorrente = 12;
    moldura_.DesenharRodape(0, moldura_.formato().LinhaRodape());
}

void RelatorioMensal::DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao)
{
    moldura_.DesenharCabecalho(X, Y, s(dados_.TituloCabecalho), declaracao);
    moldura_.DesenharFaixa(X, Y + 5.6);

    const double c = largura();
    // The two fixed headings must stay first, because DesenharLinhaMes places value column i at
    // position i + 2.
    std::vector<TituloColuna> titulos{{u"Referência\r\nMês", c}, {u"Regime\r\nTributário", c}};
    for (const ColunaMensal& coluna : dados_.Colunas) {
        titulos.push_back({coluna.Titulo, c, coluna.Grupo});
    }
    moldura_.DesenharTitulosColunas(X, Y + 5.9, 1.2, titulos);
}

void RelatorioMensal::DesenharLinhaMes(double X, double Y, const platform::db::Recordset& mes)
{
    const double c = largura();
    moldura_.DesenharCelulaRotulo(X, Y, c, 0.6, NomeDoMes(MesCorrente));
    const auto& colunas = dados_.Colunas;
    // Without a joined row there are no fields to read, so the remaining cells are drawn with
    // empty text and the function returns before the regime is fetched.
    if (mes.eof()) {
        moldura_.DesenharCelulaRotulo(X + c, Y, c, 0.6, QString());
        for (std::size_t i = 0; i < colunas.size(); ++i) {
            moldura_.DesenharCelulaTexto(X + static_cast<double>(i + 2) * c, Y, c, 0.6, QString());
        }
        return;
    }
    const std::int32_t regime = NuloParaLong(mes.field(QStringLiteral("RegTrib")));
    moldura_.DesenharCelulaRotulo(X + c, Y, c, 0.6, TextoRegime(regime));
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        // Stays empty when the column is blanked, so the cell is still drawn, but without an
        // amount. In a ME month of the exits report this covers the first three value columns.
        QString texto;
        // Only ME, the regime value 0, blanks the taxed exits; any other value prints them.
        if (!(colunas[i].VaziaNoME && regime == 0)) {
            // Starts at zero for each cell. With 100.00 in ImpAquisição and 50.00 in ImpDevido,
            // the summary's last column shows 150.00.
            platform::Currency soma;
            for (const char16_t* parcela : colunas[i].Parcelas) {
                soma += NuloParaMoeda(mes.field(s(parcela)));
            }
            texto = FormatarMoeda(soma);
        }
        moldura_.DesenharCelulaTexto(X + static_cast<double>(i + 2) * c, Y, c, 0.6, texto);
    }
}

namespace {

const DadosMensal Entradas{
    u"Relatório de Entradas",
    u"Entradas",
    u"Entradas",
    {u"tblEntradas"},
    {
        {u"Internas", {u"EntradaInterna"}, u"Entradas"},
        {u"Interestaduais", {u"EntradaInter"}, u"Entradas"},
        {u"Valor do Imposto pelas\r\nAquisições Interestaduais", {u"ImpAquisição"}},
    },
};

// Internas and Interestaduais each occur twice and are told apart by their group. The explicit
// nullptr on the tax column is needed to reach the VaziaNoME flag that follows Grupo.
const DadosMensal Saidas{
    u"Relatório de Saídas",
    u"Saídas",
    u"Saídas",
    {u"tblSaídas"},
    {
        {u"Internas", {u"SaídaInterna"}, u"Saídas Tributadas", true},
        {u"Interestaduais", {u"SaídaInter"}, u"Saídas Tributadas", true},
        {u"Valor do\r\nImposto Devido", {u"ImpDevido"}, nullptr, true},
        {u"Internas", {u"SaídaInternaNtrib"}, u"Saídas Não Tributadas"},
        {u"Interestaduais", {u"SaídaInterNtrib"}, u"Saídas Não Tributadas"},
        {u"Operações Tributadas\r\npelo ISS", {u"TribIss"}},
    },
};

// The only table that joins two value tables, since its columns draw on both exits and entries.
const DadosMensal ResImpostoDecl{
    u"Relatório de Resumo do Imposto Declarado",
    u"Resumo do Imposto Declarado",
    u"Resumo do Imposto Declarado",
    {u"tblSaídas", u"tblEntradas"},
    {
        {u"Entradas\r\nInterestaduais", {u"EntradaInter"}},
        {u"Imposto Devido pelas\r\nAquisições Interestaduais", {u"ImpAquisição"}},
        {u"Internas", {u"SaídaInterna"}, u"Saídas Tributadas", true},
        {u"Interestaduais", {u"SaídaInter"}, u"Saídas Tributadas", true},
        {u"Imposto Devido pelas\r\nOperações Próprias", {u"ImpDevido"}, nullptr, true},
        // The month's tax adds the stored tax on own operations even where ME blanks its column.
        {u"Imposto Devido no Mês", {u"ImpAquisição", u"ImpDevido"}},
    },
};

} // namespace

// The base class keeps only a reference to the table passed here, which works because the tables
// live as long as the program.
RelatorioEntradas::RelatorioEntradas()
    : RelatorioMensal(Entradas)
{}

RelatorioSaidas::RelatorioSaidas()
    : RelatorioMensal(Saidas)
{}

RelatorioResImpostoDecl::RelatorioResImpostoDecl()
    : RelatorioMensal(ResImpostoDecl)
{}

} // namespace Jostra

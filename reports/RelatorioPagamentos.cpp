/*
 * Prints a declaration's payments in up to two sections, each closed by a total. Construir walks
 * one sorted query and starts a section whenever the row's flag maps to a different section than
 * the row before. Before drawing, it asks the cabe lambda for the height it needs, which may close
 * the page and move Y back to the top. The drawing methods neither check the space nor change Y.
 */
#include "reports/RelatorioPagamentos.h"

#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"

namespace Pelmar {

using platform::Currency;

namespace {

constexpr double TopoLinhasPagamentos = 5.9;
constexpr double AlturaLinhaPagamentos = 0.6;
// Two rows of 0.6: the section's name and the column titles below it.
constexpr double AlturaSecao = 1.2;
constexpr double RodapePagamentos = 25.0;
// A row may end at the footer's top; the tolerance absorbs the repeated additions of 0.6.
constexpr double Limite = RodapePagamentos + 0.0001;

// Neither section may be 0, which Construir uses for "no section opened yet".
constexpr int OperacoesProprias = 1;
constexpr int SubstituicaoTributaria = 2;

} // namespace

RelatorioPagamentos::RelatorioPagamentos()
    : moldura_(relatorio_, VarianteMoldura::Padrao())
{}

void RelatorioPagamentos::Construir(const std::shared_ptr<platform::db::Database>& BancoDados,
                                    const QString& IE, std::int32_t NumeroQOR)
{
    const auto declaracao = MolduraRelatorio::LinhaDeclaracao(BancoDados, IE, NumeroQOR);
    // Own operations first (a Null flag is tax substitution); the due date is stored as "dd/mm/yyyy", so
    // it sorts by its year, month and day.
    auto pagamentos = platform::db::Recordset::snapshot(
        BancoDados,
        QStringLiteral(R"(SELECT "OpPróprias", "Data", "Valor" FROM "tblPagamento" WHERE "NroQOR" = ?
                          ORDER BY CASE WHEN "OpPróprias" <> 0 THEN 0 ELSE 1 END, substr("Data", 7, 4),
                                   substr("Data", 4, 2), substr("Data", 1, 2), "PagtoID")"),
        {NumeroQOR});
    moldura_.Preparar(QStringLiteral("Relatório de Pagamentos"), QStringLiteral("Relatório de Pagamentos"));
    // Checked after Preparar, so a missing declaration still leaves the document with its titles
    // set, but nothing is drawn.
    if (declaracao.eof()) {
        return;
    }
    DesenharCabecalho(0, 0, declaracao);
    double Y = TopoLinhasPagamentos;
    // Rows of `altura` that would end below the footer's top go to the next page.
    const auto cabe = [&](double altura) {
        if (Y + altura > Limite) {
            moldura_.DesenharRodape(0, RodapePagamentos);
            relatorio_.NovaPagina();
            DesenharCabecalho(0, 0, declaracao);
            Y = TopoLinhasPagamentos;
        }
    };
    Currency total;
    int atual = 0;
    for (; !pagamentos.eof(); pagamentos.moveNext()) {
        // This test must agree with the CASE in the query's ORDER BY. If they classified a flag
        // differently, the sections would alternate and a heading could appear more than once.
        // Field numbers follow the SELECT list: flag, date, amount.
        const int secao = NuloParaBooleano(pagamentos.field(0)) ? OperacoesProprias : SubstituicaoTributaria;
        if (secao != atual) {
            if (atual != 0) {
                // Closes the previous section before the new heading, while `total` still holds
                // only that section's payments.
                cabe(AlturaLinhaPagamentos);
                AdicionarTotalOP(0, Y, total);
                Y += AlturaLinhaPagamentos;
                total = Currency();
            }
            // Reserves 1.2 + 0.6 = 1.8, so the check for the section's first payment cannot
            // separate it from its heading.
            cabe(AlturaSecao + AlturaLinhaPagamentos);
            DesenharSecao(0, Y, secao);
            Y += AlturaSecao;
            atual = secao;
        }
        cabe(AlturaLinhaPagamentos);
        DesenharPagamento(0, Y, pagamentos);
        Y += AlturaLinhaPagamentos;
        total += NuloParaMoeda(pagamentos.field(2));
    }
    // Closes the last section. After 29 payments in a first section Y is 7.1 + 29 * 0.6 = 24.5, so
    // the total opens a new page. Without payments, a zero total is drawn at 5.9 with no heading
    // above it.
    cabe(AlturaLinhaPagamentos);
    AdicionarTotalOP(0, Y, total);
    moldura_.DesenharRodape(0, RodapePagamentos);
}

// Only draws: the caller has to make sure that the row fits and then advance its own position.
void RelatorioPagamentos::AdicionarTotalOP(double x, double y, Currency totOp)
{
    moldura_.DesenharCelulaValor(x, y, 12, AlturaLinhaPagamentos, QStringLiteral("Total"));
    moldura_.DesenharCelulaDireitaNegrito(x + 12, y, 5, AlturaLinhaPagamentos, FormatarMoeda(totOp));
}

void RelatorioPagamentos::DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao)
{
    moldura_.DesenharCabecalho(X, Y, QStringLiteral("Datas de Pagamento"), &declaracao);
}

void RelatorioPagamentos::DesenharPagamento(double X, double Y, const platform::db::Recordset& pagamentos)
{
    moldura_.DesenharCelulaEsquerda(X, Y, 12, AlturaLinhaPagamentos,
                                    FormatarData(NuloParaData(pagamentos.field(1))));
    moldura_.DesenharCelulaDireita(X + 12, Y, 5, AlturaLinhaPagamentos,
                                   FormatarMoeda(NuloParaMoeda(pagamentos.field(2))));
}

void RelatorioPagamentos::DesenharSecao(double X, double Y, int secao)
{
    moldura_.DesenharCelulaGrande(X, Y, 17, AlturaLinhaPagamentos,
                                  secao == OperacoesProprias ? QStringLiteral("Operações Próprias")
                                                             : QStringLiteral("Substituição Tributária"));
    moldura_.DesenharCelulaEsquerda(X, Y + AlturaLinhaPagamentos, 12, AlturaLinhaPagamentos,
                                    QStringLiteral("Data de Vencimento"));
    moldura_.DesenharCelulaEsquerda(X + 12, Y + AlturaLinhaPagamentos, 5, AlturaLinhaPagamentos,
                                    QStringLiteral("Valor"));
}

} // namespace Pelmar

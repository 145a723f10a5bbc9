/*
 * Builds the year's gross revenue table by querying the twelve months one at a time and drawing
 * each as it is read. Construir owns the vertical position Y and passes it to VerificarPagina
 * before it draws a line, so a page break moves Y back to the top for the lines that follow. Three
 * sums run along in fields: the accumulated revenue grows inside DesenharLinhaMes, the period and
 * year sums in Construir. A period is closed when the next month's regime differs, so
 * RegimeAnterior has to keep the old regime until its subtotal is drawn.
 */
#include "second/reports/RelatorioResReceitaBruta.h"

#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"

namespace Jostra {

namespace {

constexpr double PrimeiraLinhaReceita = 7.3;
// A line may still begin at 15.7; the tolerance absorbs the repeated additions of 0.6.
constexpr double LimiteLinhaReceita = 15.7001;
constexpr int SemLinha = -1;
// Differs from SemLinha so that a year opening without rows still gets its subtotal: were both -1,
// a January without a row followed by a February with one would look like the start of the report,
// and January's run would not be closed.
constexpr int AntesDoPrimeiro = -2;

// The five exit values in column order.
const char16_t* const Valores[] = {u"SaídaInterna", u"SaídaInter", u"SaídaInternaNtrib", u"SaídaInterNtrib",
                                   u"TribIss"};

platform::Currency somaValores(const std::array<platform::Currency, 5>& valores)
{
    platform::Currency total;
    for (const platform::Currency& valor : valores) {
        total += valor;
    }
    return total;
}

} // namespace

RelatorioResReceitaBruta::RelatorioResReceitaBruta()
    : moldura_(relatorio_, FormatoRelatorio{true, 8})
{}

void RelatorioResReceitaBruta::Construir(const std::shared_ptr<platform::db::Database>& BancoDados,
                                         std::int32_t Declaracao)
{
    const auto declaracao = MolduraRelatorio::LinhaDeclaracao(BancoDados, Declaracao);
    moldura_.Preparar(QStringLiteral("Relatório de Resumo da Receita Bruta"),
                      QStringLiteral("Resumo da Receita Bruta"));
    // The sums are fields and outlive a call; without this reset a second Construir on the same
    // object would add to the figures of the first.
    AcumuladoExercicio = {};
    SubtotaisPeriodo = {};
    TotaisExercicio = {};
    RegimeAnterior = AntesDoPrimeiro;
    if (declaracao.eof()) {
        return;
    }
    DesenharCabecalho(0, 0, declaracao);
    double Y = PrimeiraLinhaReceita;
    for (MesCorrente = 1; MesCorrente <= 12; ++MesCorrente) {
        // The month's reference row with its exits; the month and the declaration are bound.
        const auto mes = platform::db::Recordset::snapshot(
            BancoDados,
            QStringLiteral(R"(SELECT r."RegTrib", s."SaídaInterna", s."SaídaInter", s."SaídaInternaNtrib",
                                     s."SaídaInterNtrib", s."TribIss"
                              FROM "tblReferência" AS r INNER JOIN "tblSaídas" AS s
                                   ON r."Ref" = s."Ref" AND r."Declaração" = s."Declaração"
                              WHERE r."Ref" = ? AND r."Declaração" = ?)"),
            {std::int32_t{MesCorrente}, Declaracao});
        // eof is tested before the field is read. Neighbouring months without rows all get -1 and
        // so form one run.
        const std::int32_t regime = mes.eof() ? SemLinha : NuloParaLong(mes.field(QStringLiteral("RegTrib")));
        // With regime 0 in months 1 to 3 and regime 1 from month 4, the subtotal of the first
        // three is drawn in the pass for month 4, above that month's line.
        if (RegimeAnterior != AntesDoPrimeiro && regime != RegimeAnterior) {
            VerificarPagina(Y, declaracao);
            DesenharSubtotalPeriodo(0, Y);
            Y += 0.8;
            SubtotaisPeriodo = {};
        }
        // Updated after the subtotal, which reads the old regime to decide which of its cells stay
        // blank.
        RegimeAnterior = regime;
        VerificarPagina(Y, declaracao);
        DesenharLinhaMes(0, Y, mes);
        Y += 0.6;
        if (!mes.eof()) {
            for (std::size_t k = 0; k < SubtotaisPeriodo.size(); ++k) {
                const platform::Currency valor = NuloParaMoeda(mes.field(QString::fromUtf16(Valores[k])));
                SubtotaisPeriodo[k] += valor;
                TotaisExercicio[k] += valor;
            }
        }
    }
    MesCorrente = 12;
    // The loop closes a run when the next one starts, so the last run is still open here. Under
    // one regime all year the subtotal stands at 14.5 and the total at 15.3, on the first page.
    // One change of regime adds 0.8: the last subtotal moves to 15.3 and the total, due at 16.1,
    // goes to a new page.
    VerificarPagina(Y, declaracao);
    DesenharSubtotalPeriodo(0, Y);
    Y += 0.8;
    VerificarPagina(Y, declaracao);
    DesenharTotal(0, Y);
    moldura_.DesenharRodape(0, moldura_.formato().LinhaRodape());
}

// Tested before a line is drawn, not after, so a page that is exactly full does not open an empty
// one. The footer belongs to the page being left and therefore comes before NovaPagina.
void RelatorioResReceitaBruta::VerificarPagina(double& Y, const platform::db::Recordset& declaracao)
{
    if (Y > LimiteLinhaReceita) {
        moldura_.DesenharRodape(0, moldura_.formato().LinhaRodape());
        relatorio_.NovaPagina();
        DesenharCabecalho(0, 0, declaracao);
        Y = PrimeiraLinhaReceita;
    }
}

// The column titles end at 7.1, just above the first line at 7.3. The row methods divide the width
// by 9 again for themselves, so a change in the number of columns has to be made there too.
void RelatorioResReceitaBruta::DesenharCabecalho(double X, double Y,
                                                 const platform::db::Recordset& declaracao)
{
    moldura_.DesenharCabecalho(X, Y, QStringLiteral("Resumo da Receita Bruta"), declaracao);
    moldura_.DesenharFaixa(X, Y + 5.6);
    const double W = moldura_.Largura() / 9;
    moldura_.DesenharTitulosColunas(X, Y + 5.9, 1.2,
                                    {{u"Referência\r\nMês", W},
                                     {u"Regime\r\nTributário", W},
                                     {u"Internas", W, u"Saídas Tributadas"},
                                     {u"Interestaduais", W, u"Saídas Tributadas"},
                                     {u"Internas", W, u"Saídas Não Tributadas"},
                                     {u"Interestaduais", W, u"Saídas Não Tributadas"},
                                     {u"Operações Tributadas\r\npelo ISS", W},
                                     {u"Receita Bruta no Mês", W},
                                     {u"Acumulado da\r\nReceita Bruta no Exercício", W}});
}

// Also adds the month to AcumuladoExercicio, so it has to run once per month and in month order.
// January with 100, February without rows and March with 50 show 100, a blank and 150 in the last
// column.
void RelatorioResReceitaBruta::DesenharLinhaMes(double X, double Y, const platform::db::Recordset& mes)
{
    const double W = moldura_.Largura() / 9;
    const auto x = [&](int k) {
        return X + k * W;
    };
    moldura_.DesenharCelulaRotulo(x(0), Y, W, 0.6, NomeDoMes(MesCorrente));
    if (mes.eof()) {
        moldura_.DesenharCelulaRotulo(x(1), Y, W, 0.6, QString());
        for (int k = 2; k <= 8; ++k) {
            moldura_.DesenharCelulaTexto(x(k), Y, W, 0.6, QString());
        }
        return;
    }
    const QString regime = TextoRegime(NuloParaLong(mes.field(QStringLiteral("RegTrib"))));
    moldura_.DesenharCelulaRotulo(x(1), Y, W, 0.6, regime);
    Somas valores;
    for (std::size_t k = 0; k < valores.size(); ++k) {
        valores[k] = NuloParaMoeda(mes.field(QString::fromUtf16(Valores[k])));
    }
    // ME blanks the taxed exits of its rows; they still count in the month's revenue.
    const bool tributadas = regime != u"ME";
    // k 0 and 1 are the taxed exits, in columns 2 and 3. An ME row of 10, 20, 30, 0 and 5 leaves
    // those two blank, shows 30, 0 and 5, and has a revenue of 65.
    for (int k = 0; k < 5; ++k) {
        moldura_.DesenharCelulaTexto(
            x(k + 2), Y, W, 0.6,
            tributadas || k >= 2 ? FormatarMoeda(valores[static_cast<std::size_t>(k)]) : QString());
    }
    const platform::Currency receita = somaValores(valores);
    moldura_.DesenharCelulaTexto(x(7), Y, W, 0.6, FormatarMoeda(receita));
    AcumuladoExercicio += receita;
    moldura_.DesenharCelulaTexto(x(8), Y, W, 0.6, FormatarMoeda(AcumuladoExercicio));
}

void RelatorioResReceitaBruta::DesenharSubtotalPeriodo(double X, double Y)
{
    const double W = moldura_.Largura() / 9;
    moldura_.DesenharCelulaValor(X, Y, 2 * W, 0.6, QStringLiteral("Subtotal do Período"));
    if (RegimeAnterior == SemLinha) {
        for (int k = 2; k <= 7; ++k) {
            DesenharCelulaValorDireita(X + k * W, Y, W, 0.6, QString());
        }
        return;
    }
    // Regime 0 is the one whose text is ME, so the subtotal blanks the same two columns as the
    // month lines above it.
    DesenharSomas(X, Y, SubtotaisPeriodo, RegimeAnterior != 0);
}

// Columns 2 and 3 are filled whatever the regimes were; they include the taxed exits of ME months,
// which those months' own lines leave blank.
void RelatorioResReceitaBruta::DesenharTotal(double X, double Y)
{
    const double W = moldura_.Largura() / 9;
    moldura_.DesenharCelulaValor(X, Y, 2 * W, 0.6, QStringLiteral("Total"));
    DesenharSomas(X, Y, TotaisExercicio, true);
}

void RelatorioResReceitaBruta::DesenharSomas(double X, double Y, const Somas& somas, bool tributadas)
{
    const double W = moldura_.Largura() / 9;
    for (int k = 0; k < 5; ++k) {
        DesenharCelulaValorDireita(X + (k + 2) * W, Y, W, 0.6,
                                   tributadas || k >= 2 ? FormatarMoeda(somas[static_cast<std::size_t>(k)])
                                                        : QString());
    }
    // Adds all five sums, blanked ones included, to agree with the revenue column of the month
    // lines.
    DesenharCelulaValorDireita(X + 7 * W, Y, W, 0.6, FormatarMoeda(somaValores(somas)));
}

void RelatorioResReceitaBruta::DesenharCelulaValorDireita(double X, double Y, double Largura, double Altura,
                                                          const QString& Texto)
{
    moldura_.DesenharCelula(X, Y, Largura, Altura, Texto, QStringLiteral("Arial"), 8, true, Pradlin::Direita,
                            0.1);
}

} // namespace Jostra

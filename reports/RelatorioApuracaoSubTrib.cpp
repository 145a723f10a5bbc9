/*
 * Works out the tax-substitution assessment and writes it to its own work table, which the base
 * class then prints. The public Campo methods each give one sum as text, and GerarApuracaoSubTrib
 * feeds the six of them with the previous credit balance into DebitosECreditos. The totals 055 and
 * 062 that come back, together with the stored deductions, yield the closing fields 063 to 066.
 * Nothing here depends on the regime, so the sequence of closing lines is fixed.
 */
#include "reports/RelatorioApuracaoSubTrib.h"

#include "platform/Value.h"
#include "reports/TabelaApuracao.h"

namespace Pelmar {

using platform::Currency;

namespace {

// The base class keeps a reference to this object, hence its namespace scope. Its Tabela is both
// the table written below and the one the base reads back.
const TextosApuracao textosSubTrib{
    u"Relatório de Apuração do ICMS por Substituição Tributária",
    u"Apuração ICMS Sub. Tribut.",
    u"Apuração do ICMS - Substituição Tributária",
    u"tblApuraçãoSubstituiçãoTributária",
};

// Sums two columns for the CFOPs starting with the given digit, so the tax withheld under either
// column counts in the same field.
QString retido(const std::shared_ptr<platform::db::Database>& banco, std::int32_t numero,
               const QString& digito)
{
    return TabelaApuracao::SomaCFOPs(
        banco, numero, digito, {QStringLiteral("ImpostoRetidoST"), QStringLiteral("ImpRetSubstitutoST")});
}

// The false selects the tax-substitution occurrences, so the same group numbers as in the
// own-operations statement give separate sums here.
QString ocorrencias(const std::shared_ptr<platform::db::Database>& banco, std::int32_t numero,
                    const QString& grupo)
{
    return TabelaApuracao::SomaOcorrencias(banco, numero, grupo, false);
}

} // namespace

RelatorioApuracaoSubTrib::RelatorioApuracaoSubTrib()
    : RelatorioApuracao(textosSubTrib)
{}

// Only first digit 5 is taken, unlike the own-operations field 051, which also adds 6 and 7.
QString RelatorioApuracaoSubTrib::Campo051st(const std::shared_ptr<platform::db::Database>& morv_db,
                                             std::int32_t NroQOR) const
{
    return retido(morv_db, NroQOR, QStringLiteral("5"));
}

QString RelatorioApuracaoSubTrib::Campo052st(const std::shared_ptr<platform::db::Database>& morv_db,
                                             std::int32_t NroQOR) const
{
    return ocorrencias(morv_db, NroQOR, QStringLiteral("002"));
}

QString RelatorioApuracaoSubTrib::Campo053st(const std::shared_ptr<platform::db::Database>& morv_db,
                                             std::int32_t NroQOR) const
{
    return ocorrencias(morv_db, NroQOR, QStringLiteral("003"));
}

// The entries' counterpart of 051, with first digit 1 only. Fields 055 and 062 have no method of
// this kind because DebitosECreditos returns them.
QString RelatorioApuracaoSubTrib::Campo056st(const std::shared_ptr<platform::db::Database>& morv_db,
                                             std::int32_t NroQOR) const
{
    return retido(morv_db, NroQOR, QStringLiteral("1"));
}

QString RelatorioApuracaoSubTrib::Campo057st(const std::shared_ptr<platform::db::Database>& morv_db,
                                             std::int32_t NroQOR) const
{
    return ocorrencias(morv_db, NroQOR, QStringLiteral("007"));
}

QString RelatorioApuracaoSubTrib::Campo058st(const std::shared_ptr<platform::db::Database>& morv_db,
                                             std::int32_t NroQOR) const
{
    return ocorrencias(morv_db, NroQOR, QStringLiteral("008"));
}

// Called by the base class's Construir before it reads the table, so the printed lines are the
// ones written in the same call.
void RelatorioApuracaoSubTrib::Gerar(const std::shared_ptr<platform::db::Database>& BancoDados,
                                     std::int32_t NumeroQOR)
{
    GerarApuracaoSubTrib(BancoDados, NumeroQOR);
}

void RelatorioApuracaoSubTrib::GerarApuracaoSubTrib(const std::shared_ptr<platform::db::Database>& BancoDados,
                                                    std::int32_t NumeroQOR)
{
    // The false marks this as the tax-substitution table, where the own-operations builder passes
    // true.
    TabelaApuracao tabela(BancoDados, QString::fromUtf16(textosSubTrib.Tabela), NumeroQOR, false);
    // The members are filled by position, so the order must stay 051, 052, 053, 056, 057, 058; a
    // swap would still compile, since all six are texts.
    const TabelaApuracao::Somas somas{
        Campo051st(BancoDados, NumeroQOR), Campo052st(BancoDados, NumeroQOR),
        Campo053st(BancoDados, NumeroQOR), Campo056st(BancoDados, NumeroQOR),
        Campo057st(BancoDados, NumeroQOR), Campo058st(BancoDados, NumeroQOR),
    };
    // Comes from the tax-substitution column, not from SaldoCredAntDig, so the two assessments
    // carry separate credit balances.
    const Currency saldoAnterior =
        TabelaApuracao::ValorDaDeclaracao(BancoDados, NumeroQOR, QStringLiteral("SaldoCredAntDigST"));
    const auto saldos = tabela.DebitosECreditos(somas, saldoAnterior);

    tabela.Linha({}, QStringLiteral("APURAÇÃO DOS SALDOS (ST)"));
    // Debits less credits: 055 at 500,00 and 062 at 200,00 give 300,00. With deductions of 50,00
    // in 064, field 065 then shows 250,00.
    const Currency c063 = TabelaApuracao::Saldo(saldos.Campo055, saldos.Campo062);
    tabela.Linha(QStringLiteral("013"), QStringLiteral("Saldo devedor (055-062)"), QStringLiteral("063"),
                 TabelaApuracao::Texto(c063));
    tabela.Linha(QStringLiteral("014"), QStringLiteral("Deduções"));
    tabela.Subitens(QStringLiteral("014"), false);
    // Only the stored deductions count, not the occurrences listed above them.
    const Currency c064 =
        TabelaApuracao::ValorDaDeclaracao(BancoDados, NumeroQOR, QStringLiteral("DeduçõesST"));
    // The caption is Null, not text; the report reads it through the null-safe converter when it
    // draws the row.
    tabela.Linha({}, platform::Value::null(), QStringLiteral("064"), TabelaApuracao::Texto(c064));
    tabela.Linha(QStringLiteral("015"), QStringLiteral("Imposto a recolher (063-064)"), QStringLiteral("065"),
                 TabelaApuracao::Texto(TabelaApuracao::Saldo(c063, c064)));
    // The operands of 063 the other way round: 055 at 200,00 and 062 at 500,00 leave 300,00 to
    // carry forward. The deductions play no part in it.
    tabela.Linha(QStringLiteral("016"), QStringLiteral("Saldo credor a transportar (062-055)"),
                 QStringLiteral("066"),
                 TabelaApuracao::Texto(TabelaApuracao::Saldo(saldos.Campo062, saldos.Campo055)));
    // Completes the rewrite, so any new line must be added above it.
    tabela.Concluir();
}

} // namespace Pelmar

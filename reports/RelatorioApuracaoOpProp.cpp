/*
 * Works out the own-operations assessment and writes it line by line to the work table that the
 * base class then prints. Six sums and the previous credit balance go into DebitosECreditos, which
 * returns the totals 055 and 062. Every closing balance derives from those two and from the
 * deductions in 064. The regime decides the section title, where the deductions come from and
 * which closing lines appear. Lines are written in printing order, and Concluir comes last.
 */
#include "reports/RelatorioApuracaoOpProp.h"

#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"
#include "reports/TabelaApuracao.h"

namespace Pelmar {

using platform::Currency;

namespace {

// The base class holds a reference to this object and reads the table named here;
// GerarApuracaoOpProp writes to the same name, so both sides stay in step.
const TextosApuracao textosOpProp{
    u"Relatório de Apuração do ICMS sobre Operações Próprias",
    u"Apuração ICMS Oper. Próprias",
    u"Apuração do ICMS - Operações Próprias",
    u"tblApuraçãoOperaçõesPróprias",
};

// Regimes are compared as text, leading zero included: a stored "1" would match none of the three.
const QString RPA = QStringLiteral("01");
const QString RES = QStringLiteral("02");
const QString Dispensado = QStringLiteral("03");

} // namespace

RelatorioApuracaoOpProp::RelatorioApuracaoOpProp()
    : RelatorioApuracao(textosOpProp)
{}

void RelatorioApuracaoOpProp::Gerar(const std::shared_ptr<platform::db::Database>& BancoDados,
                                    std::int32_t NumeroQOR)
{
    GerarApuracaoOpProp(BancoDados, NumeroQOR);
}

void RelatorioApuracaoOpProp::GerarApuracaoOpProp(const std::shared_ptr<platform::db::Database>& BancoDados,
                                                  std::int32_t NumeroQOR)
{
    TabelaApuracao tabela(BancoDados, QString::fromUtf16(textosOpProp.Tabela), NumeroQOR, true);
    const auto declaracao = platform::db::Recordset::snapshot(
        BancoDados,
        QStringLiteral(R"(SELECT "RegTrib", "SaldoCredAntDig", "DeduçõesRPA", "ICMSFixPerRES", "OutrasRES"
                          FROM "tblQOR" WHERE "NroQOR" = ?)"),
        {NumeroQOR});
    // This read raises 3021 when the declaration has no row, before any line has been written
    // through Linha.
    const QString regime = NuloParaTexto(declaracao.field(QStringLiteral("RegTrib")));
    const auto valor = [&](const QString& coluna) {
        return NuloParaMoeda(declaracao.field(coluna));
    };

    // The last argument selects the own-operations occurrences; the tax-substitution statement
    // passes false.
    const auto ocorrencias = [&](const char16_t* grupo) {
        return TabelaApuracao::SomaOcorrencias(BancoDados, NumeroQOR, QString::fromUtf16(grupo), true);
    };
    const QStringList imposto{QStringLiteral("Imposto")};
    // The order is positional: 051, 052, 053 for the debits, then 056, 057, 058 for the credits.
    // The digit strings pick CFOPs by first digit: 5, 6 and 7 are exits, 1, 2 and 3 entries.
    const TabelaApuracao::Somas somas{
        TabelaApuracao::SomaCFOPs(BancoDados, NumeroQOR, QStringLiteral("567"), imposto),
        ocorrencias(u"002"),
        ocorrencias(u"003"),
        TabelaApuracao::SomaCFOPs(BancoDados, NumeroQOR, QStringLiteral("123"), imposto),
        ocorrencias(u"007"),
        ocorrencias(u"008"),
    };
    const auto saldos = tabela.DebitosECreditos(somas, valor(QStringLiteral("SaldoCredAntDig")));

    if (regime == RPA) {
        tabela.Linha({}, QStringLiteral("APURAÇÃO DOS SALDOS (RPA)"));
    } else if (regime == RES) {
        tabela.Linha({}, QStringLiteral("APURAÇÃO DOS SALDOS (RES)"));
    } else if (regime == Dispensado) {
        tabela.Linha({}, QStringLiteral("APURAÇÃO DOS SALDOS (DISPENSADO)"));
    }
    // The first argument is the one subtracted from. With 055 at 1.000,00 and 062 at 700,00, field
    // 063 is 300,00; swapping them gives the credit balance of 066.
    const Currency c063 = TabelaApuracao::Saldo(saldos.Campo055, saldos.Campo062);
    tabela.Linha(QStringLiteral("013"), QStringLiteral("Saldo devedor (055-062)"), QStringLiteral("063"),
                 TabelaApuracao::Texto(c063));

    // With any other regime this keeps its default value, and neither the deductions heading nor
    // field 064 is written.
    Currency c064;
    if (regime == RES || regime == RPA || regime == Dispensado) {
        tabela.Linha(QStringLiteral("014"), QStringLiteral("Deduções"));
        if (regime == RES) {
            const Currency fixado = valor(QStringLiteral("ICMSFixPerRES"));
            tabela.LinhaComValor(QString(6, u' ') + QStringLiteral("ICMS fixado para o período"),
                                 TabelaApuracao::Texto(fixado));
            tabela.Linha({}, QString(6, u' ') + QStringLiteral("Outras"));
            // Each part is rounded before adding, so the total matches amounts shown in cents:
            // 10,004 + 5,004 gives 15,00, where rounding the sum would give 15,01.
            c064 = fixado.roundedToCents() + valor(QStringLiteral("OutrasRES")).roundedToCents();
        } else {
            c064 = valor(QStringLiteral("DeduçõesRPA"));
        }
        // Lists the occurrences under item 014 without changing c064, which comes from the
        // declaration's stored columns alone.
        tabela.Subitens(QStringLiteral("014"), false);
        tabela.Linha({}, QStringLiteral(" "), QStringLiteral("064"), TabelaApuracao::Texto(c064));
    }
    tabela.Linha(QStringLiteral("015"), QStringLiteral("Imposto a recolher (063-064)"), QStringLiteral("065"),
                 TabelaApuracao::Texto(TabelaApuracao::Saldo(c063, c064)));
    // The reverse of field 065: with 063 at 300,00 and 064 at 500,00, field 067 shows 200,00.
    if (regime == RES) {
        tabela.Linha({}, QStringLiteral("Fixado a maior (064-063)"), QStringLiteral("067"),
                     TabelaApuracao::Texto(TabelaApuracao::Saldo(c064, c063)));
    }
    tabela.Linha(QStringLiteral("016"), QStringLiteral("Saldo credor a transportar (062-055)"),
                 QStringLiteral("066"),
                 TabelaApuracao::Texto(TabelaApuracao::Saldo(saldos.Campo062, saldos.Campo055)));
    // Must stay after the last Linha, as it completes the rewrite of the table.
    tabela.Concluir();
}

} // namespace Pelmar

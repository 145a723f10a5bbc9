/*
 * Writes the lines of a tax assessment statement into its work table, and computes the sums and
 * balances those lines carry. The constructor opens a transaction and empties the table, the line
 * methods append through inserir, and Concluir commits, so it has to be the last call. Rows are
 * printed in the order they were inserted, which makes the order of the calls the layout of the
 * statement. The static functions query the declaration's data and convert amounts to and from
 * text; they need no instance, so a builder can prepare the sums beforehand.
 */
#include "reports/TabelaApuracao.h"

#include "platform/Money.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"

namespace Pelmar {

using platform::Currency;
using platform::Value;

namespace {

// The table refuses a zero-length text: an empty column stays Null.
Value textoOuNuloApuracao(const QString& texto)
{
    return texto.isEmpty() ? Value::null() : Value(texto);
}

} // namespace

// The database must not be null, since the transaction is started from *banco_. In the class,
// reconstrucao_ is declared after banco_, so it starts once the pointer is in place and ends
// before the pointer is released. The body uses banco_ because BancoDados has been moved from.
TabelaApuracao::TabelaApuracao(std::shared_ptr<platform::db::Database> BancoDados, const QString& tabela,
                               std::int32_t NumeroQOR, bool opProprias)
    : banco_(std::move(BancoDados))
    , tabela_(tabela)
    , numero_(NumeroQOR)
    , opProprias_(opProprias)
    , reconstrucao_(*banco_)
{
    // Every declaration's rows go: the table only ever holds the statement built last.
    banco_->execute(QStringLiteral("DELETE FROM %1").arg(platform::db::quoted(tabela_)));
}

// NroLinha is not among the columns written, so a row's place comes from the moment it is
// inserted. The table name goes into the SQL text because a name cannot be bound as a parameter;
// the values are bound.
void TabelaApuracao::inserir(const Value& campo, const Value& linha, const Value& subitem, const Value& total,
                             const Value& valor)
{
    banco_->execute(QStringLiteral(R"(INSERT INTO %1 ("NroQOR", "Campo", "Linha", "CódigoSubitem", "Total",
                                      "Valor") VALUES (?, ?, ?, ?, ?, ?))")
                        .arg(platform::db::quoted(tabela_)),
                    {numero_, campo, linha, subitem, total, valor});
}

// Three of the texts turn into Null when empty, but `linha` is stored as given, so a row without a
// label has to pass a blank or Null.
void TabelaApuracao::Linha(const QString& campo, const Value& linha, const QString& total,
                           const QString& valor)
{
    inserir(textoOuNuloApuracao(campo), linha, Value::null(), textoOuNuloApuracao(total),
            textoOuNuloApuracao(valor));
}

// The amount goes into the sub-item column, not into Valor. It is not turned into Null when empty,
// so it must hold text.
void TabelaApuracao::LinhaComValor(const QString& linha, const QString& valor)
{
    inserir(Value::null(), linha, valor, Value::null(), Value::null());
}

void TabelaApuracao::Subitens(const QString& grupo, bool ordenados)
{
    // The group is the first three characters of the code: "002.18" belongs to "002". "Código"
    // breaks ties between occurrences of the same sub-item, which keeps their order stable.
    auto ocorrencias = platform::db::Recordset::snapshot(
        banco_,
        QStringLiteral(R"(SELECT "CódSubItem", "Valor" FROM "tblOcorrências"
                          WHERE "NroQOR" = ? AND "OpPróprias" = ? AND substr("CódSubItem", 1, 3) = ?
                          ORDER BY %1)")
            .arg(ordenados ? QStringLiteral(R"("CódSubItem", "Código")") : QStringLiteral(R"("Código")")),
        {numero_, opProprias_, grupo});
    for (; !ocorrencias.eof(); ocorrencias.moveNext()) {
        // A Null amount is listed as "0,00", not left empty.
        inserir(Value::null(), QString(12, u' ') + NuloParaTexto(ocorrencias.field(0)),
                Texto(NuloParaMoeda(ocorrencias.field(1))), Value::null(), Value::null());
    }
}

// The sub-item rows are only listed, not added up: fields 052, 053, 057 and 058 print the sums
// passed in. The caller must take those from the same declaration, groups and kind, or the totals
// will not match the rows above them.
TabelaApuracao::Saldos TabelaApuracao::DebitosECreditos(const Somas& somas, Currency saldoAnterior)
{
    // One blank rather than an empty text, which the table would refuse.
    const QString branco = QStringLiteral(" ");
    Linha({}, QStringLiteral("DÉBITO DO IMPOSTO"));
    Linha(QStringLiteral("001"), QStringLiteral("Por saídas com débito do imposto"), QStringLiteral("051"),
          somas.Campo051);
    Linha(QStringLiteral("002"), QStringLiteral("Outros débitos"));
    Subitens(QStringLiteral("002"), true);
    Linha({}, branco, QStringLiteral("052"), somas.Campo052);
    Linha(QStringLiteral("003"), QStringLiteral("Estorno de créditos"));
    Subitens(QStringLiteral("003"), true);
    Linha({}, branco, QStringLiteral("053"), somas.Campo053);
    // With 051 "1.000,00", 052 "200,00" and 053 "50,00", field 055 is "1.250,00".
    const Currency c055 = Lido(somas.Campo051) + Lido(somas.Campo052) + Lido(somas.Campo053);
    Linha(QStringLiteral("005"), QStringLiteral("SUBTOTAL (051+052+053)"), QStringLiteral("055"),
          Texto(c055));

    Linha({}, QStringLiteral("CRÉDITO DO IMPOSTO"));
    Linha(QStringLiteral("006"), QStringLiteral("Por entradas com crédito do imposto"), QStringLiteral("056"),
          somas.Campo056);
    Linha(QStringLiteral("007"), QStringLiteral("Outros créditos"));
    Subitens(QStringLiteral("007"), true);
    Linha({}, branco, QStringLiteral("057"), somas.Campo057);
    Linha(QStringLiteral("008"), QStringLiteral("Estorno de débitos"));
    Subitens(QStringLiteral("008"), true);
    Linha({}, branco, QStringLiteral("058"), somas.Campo058);
    const Currency c060 = Lido(somas.Campo056) + Lido(somas.Campo057) + Lido(somas.Campo058);
    Linha(QStringLiteral("010"), QStringLiteral("SUBTOTAL (056+057+058)"), QStringLiteral("060"),
          Texto(c060));
    Linha(QStringLiteral("011"), QStringLiteral("Saldo credor do período anterior"), QStringLiteral("061"),
          Texto(saldoAnterior));
    // With a subtotal 060 of 900,00 and a previous balance of 300,00, field 062 is 1.200,00.
    const Currency c062 = c060 + saldoAnterior;
    Linha(QStringLiteral("012"), QStringLiteral("TOTAL (060+061)"), QStringLiteral("062"), Texto(c062));
    return {c055, c062};
}

// Without this call the transaction is undone when the object goes, and the deletion in the
// constructor with it.
void TabelaApuracao::Concluir()
{
    reconstrucao_.commit();
}

// Sums each column in one query and then adds the column sums together. `colunas` must name at
// least one column, or the select list would be empty.
QString TabelaApuracao::SomaCFOPs(const std::shared_ptr<platform::db::Database>& BancoDados,
                                  std::int32_t NumeroQOR, const QString& digitos, const QStringList& colunas)
{
    if (!BancoDados) {
        return {};
    }
    QStringList somas;
    QHash<QString, platform::db::FieldType> tipos;
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        const QString nome = QStringLiteral("Soma%1").arg(i);
        somas << QStringLiteral("sum(%1) AS %2").arg(platform::db::quoted(colunas[i]), nome);
        // The alias ties the computed column to Currency, since a sum has no declared column type
        // of its own.
        tipos.insert(nome, platform::db::FieldType::Currency);
    }
    QList<Value> parametros{NumeroQOR};
    QStringList marcadores;
    // One placeholder per digit: "123" gives IN (?, ?, ?). The digits follow NumeroQOR in the
    // parameters, as their placeholders do in the SQL.
    for (const QChar digito : digitos) {
        parametros << QString(digito);
        marcadores << QStringLiteral("?");
    }
    const auto soma = platform::db::Recordset::snapshot(
        BancoDados,
        QStringLiteral(
            R"(SELECT %1 FROM "tblDetalhesCFOPs" WHERE "NroQOR" = ? AND substr("CFOP", 1, 1) IN (%2))")
            .arg(somas.join(QStringLiteral(", ")), marcadores.join(QStringLiteral(", "))),
        parametros, tipos);
    // An aggregate without GROUP BY returns one row even when nothing matches. Its sums are then
    // Null and count as zero.
    Currency total;
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        total += NuloParaMoeda(soma.field(static_cast<int>(i)));
    }
    return Texto(total);
}

QString TabelaApuracao::SomaOcorrencias(const std::shared_ptr<platform::db::Database>& BancoDados,
                                        std::int32_t NumeroQOR, const QString& grupo, bool opProprias)
{
    if (!BancoDados) {
        return {};
    }
    const Value soma = BancoDados->scalar(QStringLiteral(R"(SELECT sum("Valor") FROM "tblOcorrências"
                          WHERE "NroQOR" = ? AND "OpPróprias" = ? AND substr("CódSubItem", 1, 3) = ?)"),
                                          {NumeroQOR, opProprias, grupo}, platform::db::FieldType::Currency);
    return Texto(NuloParaMoeda(soma));
}

Currency TabelaApuracao::ValorDaDeclaracao(const std::shared_ptr<platform::db::Database>& BancoDados,
                                           std::int32_t NumeroQOR, const QString& coluna)
{
    const auto declaracao = platform::db::Recordset::snapshot(
        BancoDados,
        QStringLiteral(R"(SELECT %1 FROM "tblQOR" WHERE "NroQOR" = ?)").arg(platform::db::quoted(coluna)),
        {NumeroQOR});
    return NuloParaMoeda(declaracao.field(0));
}

QString TabelaApuracao::Texto(Currency valor)
{
    return FormatarMoeda(valor);
}

// A text that cannot be read as money counts as zero and raises no error.
Currency TabelaApuracao::Lido(const QString& texto)
{
    return platform::parseMoney(texto).value_or(Currency());
}

// Swapping the arguments gives the opposite balance, and at most one of the two is above zero:
// 1.250,00 against 1.200,00 gives 50,00 one way and 0 the other.
Currency TabelaApuracao::Saldo(Currency a, Currency b)
{
    const Currency diferenca = a - b;
    return diferenca.isNegative() ? Currency() : diferenca;
}

} // namespace Pelmar

/*
 * Computes a declaration's assessment fields by summing database rows on demand, and writes a few
 * typed amounts back to tblQOR. setNroQOR or DBIndex binds an object to a database, but the number
 * comes from the process-wide Shared, so the queries use whatever number was set last on any
 * object. Detail fields go through cfopSum, withheldSum, occurrenceSum or declarationColumn, which
 * return money text. Totals and balances call those fields again and combine their texts with
 * sumOf and differenceOf. No result is cached, so reading 065 reruns every query beneath it.
 */
#include "data/objects/ICMS.h"

#include "data/database/CorrigeConverteDB.h"
#include "data/objects/Failures.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Money.h"
#include "platform/Settings.h"

#include <initializer_list>

namespace Fenlow {

using platform::Currency;
using platform::Value;

namespace {

// The library-wide declaration number and the path of the current database it was set with.
struct Shared {
    Value number;
    QString path;
};

Shared& shared()
{
    // A function-local static is built at the first call, so its use does not depend on the
    // initialization order of other globals.
    static Shared state;
    return state;
}

const QString zero = QStringLiteral("0,00");
// A negative balance, five characters.
const QString negative = QStringLiteral("0,00 ");

QString moneyText(Currency amount)
{
    return platform::formatMoney(amount);
}

// A field's text read back as an amount; Empty and "0,00 " count as zero.
Currency amountOf(const Value& field)
{
    if (field.isEmpty()) {
        return {};
    }
    // Reading the display text back is what lets one field feed another; text that cannot be
    // parsed raises instead of counting as zero.
    const auto amount = platform::parseMoney(field.toText());
    if (!amount) {
        raiseTypeMismatch();
    }
    return *amount;
}

// Adds the texts, not the raw amounts: two fields of 10,004 arrive as "10,00" each and give
// "20,00", where the raw sum 20,008 would round to "20,01". The result is text even when every
// operand is Empty, so a total on an unbound object reads "0,00".
Value sumOf(std::initializer_list<Value> fields)
{
    Currency total;
    for (const auto& field : fields) {
        total += amountOf(field);
    }
    return moneyText(total);
}

Value differenceOf(const Value& minuend, const Value& subtrahend)
{
    // The sign is tested after formatting, so a difference that rounds to zero is not negative.
    // 1.000,00 less 1.234,56 is negative and becomes "0,00 "; the size of the shortfall is
    // dropped.
    const QString text = moneyText(amountOf(minuend) - amountOf(subtrahend));
    return amountOf(text).isNegative() ? negative : text;
}

// The sum of the first column of every row; nothing when there is no row, zero when every value is Null.
std::optional<Currency> columnTotal(RowSet rows)
{
    // No rows and nothing but Nulls are kept apart because payments returns Empty for the first
    // and a Currency zero for the second.
    if (rows.recordCount() == 0) {
        return std::nullopt;
    }
    Currency total;
    const QString column = rows.fields().first().name;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (const Value& value = rows.field(column); !value.isNull()) {
            total += value.toCurrency();
        }
    }
    return total;
}

} // namespace

void ICMS::resetForTests()
{
    shared() = {};
}

void ICMS::DBIndex(const QString& database_name)
{
    database_ = BoundDatabase::find(database_name);
}

Value ICMS::NroQOR() const
{
    return shared().number;
}

void ICMS::setNroQOR(const Value& value)
{
    shared().path = platform::Settings::read(platform::context::DbAtual);
    // Replaces the binding DBIndex may have given this object. Other objects see the new number
    // but keep their own database.
    database_ = BoundDatabase::findIfOpen(shared().path);
    // Stored last, so a settings read or lookup that raises leaves the old number in place.
    shared().number = value;
}

bool ICMS::noDeclaration() const
{
    const Value& number = shared().number;
    // Empty, Null and non-numeric values are ruled out before the conversion; they do not count as
    // the -1 case.
    return !number.isEmpty() && !number.isNull() && number.isNumeric() && number.toLong() == -1;
}

namespace {

// The declaration number for a query; a number never set makes every query fail.
const Value& declarationNumber()
{
    const Value& number = shared().number;
    // Only Empty raises; Null and -1 go on to the query as they are.
    if (number.isEmpty()) {
        throw platform::Error(3075, QStringLiteral("Fenlow.ICMS"),
                              QStringLiteral("Nenhuma declaração foi escolhida para a apuração."));
    }
    return number;
}

QString prefixCondition(const QString& column, int length, int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i) {
        marks.append(QStringLiteral("?"));
    }
    // Column CFOP, length 1 and count 3 give substr("CFOP", 1, 1) IN (?, ?, ?). The column name is
    // spliced into the SQL, so it must be a fixed name from the code, and the caller must supply
    // exactly count parameters.
    return QStringLiteral("substr(\"%1\", 1, %2) IN (%3)").arg(column).arg(length).arg(marks.join(u", "));
}

} // namespace

Value ICMS::cfopSum(const QString& column, const QStringList& firstDigits) const
{
    if (unbound()) {
        return {};
    }
    // The number fills the first placeholder and the digits follow, in the order of the marks in
    // the SQL.
    Params params{declarationNumber()};
    for (const auto& digit : firstDigits) {
        params.push_back(digit);
    }
    const auto total = columnTotal(bound().select(
        QStringLiteral("SELECT \"%1\" FROM \"tblDetalhesCFOPs\" WHERE \"NroQOR\" = ? AND ").arg(column) +
            prefixCondition(QStringLiteral("CFOP"), 1, static_cast<int>(firstDigits.size())),
        params));
    return total ? moneyText(*total) : zero;
}

Value ICMS::withheldSum(const QString& firstDigit) const
{
    if (unbound()) {
        return {};
    }
    const CorrigeConverteDB cutOver;
    // RefData answers 1 for a month before the cut-over. The test is made at each call, so a
    // changed reference month takes effect at the next read.
    const bool beforeCutOver = (referencia_ ? cutOver.RefData(*referencia_) : cutOver.RefData()) == 1;
    return cfopSum(beforeCutOver ? QStringLiteral("ImpostoRetidoST") : QStringLiteral("ImpRetSubstitutoST"),
                   {firstDigit});
}

// The group is compared with the first three characters of CódSubItem, so an item 00215 would
// count under group 002. The flag keeps own operations apart from tax substitution, which use the
// same group codes.
Value ICMS::occurrenceSum(bool own, const QString& group) const
{
    if (unbound()) {
        return {};
    }
    const auto total = columnTotal(bound().select(
        QStringLiteral(
            "SELECT \"Valor\" FROM \"tblOcorrências\" WHERE \"NroQOR\" = ? AND \"OpPróprias\" = ? AND ") +
            prefixCondition(QStringLiteral("CódSubItem"), 3, 1),
        {declarationNumber(), own, group}));
    return total ? moneyText(*total) : zero;
}

// Reads the declaration's own row, so -1 gives Empty without a query, while a number whose row is
// missing gives "0,00". cfopSum and occurrenceSum make no such check for -1.
Value ICMS::declarationColumn(const QString& column) const
{
    if (unbound() || noDeclaration()) {
        return {};
    }
    const auto total = columnTotal(
        bound().select(QStringLiteral("SELECT \"%1\" FROM \"tblQOR\" WHERE \"NroQOR\" = ?").arg(column),
                       {declarationNumber()}));
    return total ? moneyText(*total) : zero;
}

Value ICMS::payments(bool own, bool count) const
{
    if (unbound() || noDeclaration()) {
        return {};
    }
    RowSet rows =
        bound().select(QStringLiteral("SELECT \"Valor\" FROM \"tblPagamento\" WHERE \"NroQOR\" = ? AND "
                                      "\"OpPróprias\" = ?"),
                       {declarationNumber(), own});
    // The count is 0 without payments, whereas the sum below is then Empty; that sum is a
    // Currency, not a money text.
    if (count) {
        return rows.recordCount();
    }
    const auto total = columnTotal(std::move(rows));
    return total ? Value(*total) : Value();
}

// Uses the binding without testing it, so callers must check unbound() first.
void ICMS::writeDeclarationColumn(const QString& column, const Value& amount, bool rowRequired) const
{
    // An amount as the user typed it or a number; raises when it is not moneyText.
    const Currency typed = amount.toCurrency();
    const int written = bound().update(QStringLiteral("tblQOR"), {{column, typed}},
                                       QStringLiteral("\"NroQOR\" = ?"), {declarationNumber()});
    if (written == 0 && rowRequired) {
        raiseNoCurrentRecord();
    }
}

Value ICMS::Campo051ICMS() const
{
    return cfopSum(QStringLiteral("Imposto"),
                   {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
}

Value ICMS::Campo052ICMS() const
{
    return occurrenceSum(true, QStringLiteral("002"));
}

Value ICMS::Campo053ICMS() const
{
    return occurrenceSum(true, QStringLiteral("003"));
}

Value ICMS::Campo055ICMS() const
{
    return sumOf({Campo051ICMS(), Campo052ICMS(), Campo053ICMS()});
}

Value ICMS::Campo056ICMS() const
{
    return cfopSum(QStringLiteral("Imposto"),
                   {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
}

Value ICMS::Campo057ICMS() const
{
    return occurrenceSum(true, QStringLiteral("007"));
}

Value ICMS::Campo058ICMS() const
{
    return occurrenceSum(true, QStringLiteral("008"));
}

Value ICMS::Campo060ICMS() const
{
    return sumOf({Campo056ICMS(), Campo057ICMS(), Campo058ICMS()});
}

Value ICMS::Campo061ICMS() const
{
    return declarationColumn(QStringLiteral("SaldoCredAntDig"));
}

Value ICMS::Campo062ICMS() const
{
    return sumOf({Campo060ICMS(), Campo061ICMS()});
}

Value ICMS::Campo063ICMS() const
{
    // Held in a local because C++ leaves the evaluation order of arguments open: the debits are
    // read, and can fail, before the credits.
    const Value debits = Campo055ICMS();
    return differenceOf(debits, Campo062ICMS());
}

Value ICMS::Campo064IcmsRPA() const
{
    if (unbound()) {
        return {};
    }
    // The path was recorded by the last setNroQOR on any object. Without this test, an object
    // bound elsewhere through DBIndex would look up the shared number in a database it was not
    // chosen for.
    if (!(BoundDatabase::find(shared().path) == bound())) {
        return {};
    }
    return occurrenceSum(true, QStringLiteral("014"));
}

Value ICMS::AtualizaCampo064IcmsRPA(const Value& Campo064IcmsRPA) const
{
    // Tested first so that a number never set, or blank, makes this a no-op; declarationNumber
    // would raise for an Empty one. The column written here is not read by Campo064IcmsRPA, which
    // sums occurrences.
    const Value& number = shared().number;
    if (number.isEmpty() || (number.type() == platform::ValueType::Text && number.toText().isEmpty())) {
        return {};
    }
    if (unbound() || noDeclaration()) {
        return {};
    }
    writeDeclarationColumn(QStringLiteral("DeduçõesRPA"), Campo064IcmsRPA, false);
    return {};
}

Value ICMS::Campo064IcmsRES() const
{
    // With the number -1 both columns are Empty, and sumOf turns them into "0,00".
    return sumOf(
        {declarationColumn(QStringLiteral("ICMSFixPerRES")), declarationColumn(QStringLiteral("OutrasRES"))});
}

Value ICMS::Campo051IcmsST11() const
{
    return withheldSum(QStringLiteral("5"));
}

Value ICMS::Campo052IcmsST11() const
{
    return occurrenceSum(false, QStringLiteral("002"));
}

Value ICMS::Campo053IcmsST11() const
{
    return occurrenceSum(false, QStringLiteral("003"));
}

Value ICMS::Campo055IcmsST11() const
{
    return sumOf({Campo051IcmsST11(), Campo052IcmsST11(), Campo053IcmsST11()});
}

Value ICMS::Campo056IcmsST11() const
{
    return withheldSum(QStringLiteral("1"));
}

Value ICMS::Campo057IcmsST11() const
{
    return occurrenceSum(false, QStringLiteral("007"));
}

Value ICMS::Campo058IcmsST11() const
{
    return occurrenceSum(false, QStringLiteral("008"));
}

Value ICMS::Campo060IcmsST11() const
{
    return sumOf({Campo056IcmsST11(), Campo057IcmsST11(), Campo058IcmsST11()});
}

Value ICMS::Campo061IcmsST11() const
{
    return declarationColumn(QStringLiteral("SaldoCredAntDigST"));
}

Value ICMS::AtualizaCampo061IcmsST11(const Value& txt061) const
{
    // A number never set is not caught here: on a bound object it raises through
    // declarationNumber.
    if (unbound() || noDeclaration()) {
        return {};
    }
    writeDeclarationColumn(QStringLiteral("SaldoCredAntDigST"), txt061, false);
    return {};
}

Value ICMS::Campo062IcmsST11() const
{
    return sumOf({Campo060IcmsST11(), Campo061IcmsST11()});
}

Value ICMS::Campo063IcmsST11() const
{
    const Value debits = Campo055IcmsST11();
    return differenceOf(debits, Campo062IcmsST11());
}

Value ICMS::Campo064IcmsST11() const
{
    // Without this test occurrenceSum would raise for a number never set. An unbound object passes
    // on and gets its Empty there.
    if (!unbound() && shared().number.isEmpty()) {
        return {};
    }
    return occurrenceSum(false, QStringLiteral("014"));
}

Value ICMS::AtualizaCampo064IcmsST11(const Value& txt064) const
{
    if (unbound() || noDeclaration()) {
        return {};
    }
    writeDeclarationColumn(QStringLiteral("DeduçõesST"), txt064, true);
    return {};
}

Value ICMS::Campo065IcmsST11() const
{
    const Value balance = Campo063IcmsST11();
    // A credit balance arrives as "0,00 " and counts as zero, so deductions of 50,00 against it
    // give "0,00 " again.
    return differenceOf(balance, Campo064IcmsST11());
}

Value ICMS::Campo066IcmsST11() const
{
    const Value credits = Campo062IcmsST11();
    // The operands of 063 exchanged: debits of 1.000,00 and credits of 1.234,56 give "0,00 " there
    // and "234,56" here.
    return differenceOf(credits, Campo055IcmsST11());
}

Value ICMS::PagamentosICMS() const
{
    return payments(true, false);
}

Value ICMS::PagamentosICMS_ST() const
{
    return payments(false, false);
}

Value ICMS::PagamentosICMSContar() const
{
    return payments(true, true);
}

Value ICMS::PagamentosICMS_STConta() const
{
    return payments(false, true);
}

} // namespace Fenlow

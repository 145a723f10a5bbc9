/*
 * Checks FieldDef without a database: how convert turns a loose value into the field's stored
 * type, and whether a declared type can be read back into the same definition. Both tests run
 * through tables of cases, so a new rule is usually one more row.
 */
#include "DbTesting.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/FieldDef.h"

namespace platform::db::test {
namespace {

TEST(FieldDef, ConvertsOnStoreAsTheOldEngine)
{
    // The limit of 4 is what the text cases probe: "5102" fits, "51020" is one character too long.
    const FieldDef text = FieldDef::text(QStringLiteral("CFOP"), 4);
    const FieldDef memo = FieldDef::of(QStringLiteral("Obs"), FieldType::Memo);
    const FieldDef byte = FieldDef::of(QStringLiteral("Tipo"), FieldType::Byte);
    const FieldDef integer = FieldDef::of(QStringLiteral("Qtd"), FieldType::Integer);
    const FieldDef number = FieldDef::of(QStringLiteral("NroQOR"), FieldType::Long);
    const FieldDef flag = FieldDef::of(QStringLiteral("Movimento"), FieldType::Boolean);
    const FieldDef money = FieldDef::of(QStringLiteral("Valor"), FieldType::Currency);
    const FieldDef date = FieldDef::of(QStringLiteral("Ref1"), FieldType::DateTime);
    const FieldDef real = FieldDef::of(QStringLiteral("Taxa"), FieldType::Double);

    // Text is read the Brazilian way: "1.234,56" is 1234.56, or 12345600 in ten-thousandths, and
    // dates put the day first. Ranges are strict: Byte stops at 255, Integer at 32767, so 40000
    // overflows, and Long at 2147483647, so 3000000000 does.
    const struct {
        // A reference to one of the definitions above, which outlive the table.
        const FieldDef& field;
        // An unset value and a null are both stored as null, while empty text is refused: the two
        // are not interchangeable.
        Value input;
        Value stored; // when no error
        // 0 means no error, the same convention as errorNumber.
        int error;
    } cases[] = {
        {money, Value(u"1.234,56"), Value(Currency::fromRaw(12345600)), 0},
        {money, Value(std::int32_t(12)), Value(Currency::fromUnits(12)), 0},
        {money, Value(u"0,00"), Value(Currency()), 0},
        {money, Value(u"doze"), {}, errc::TypeMismatch},
        {date, Value(u"20/01/2002"), Value(QDate(2002, 1, 20)), 0},
        {date, Value(u"31/02/2002"), {}, errc::TypeMismatch},
        {date, Value(u"2002-01-20"), {}, errc::TypeMismatch},
        {number, Value(u"1"), Value(std::int32_t(1)), 0},
        {number, Value(u"um"), {}, errc::TypeMismatch},
        {number, Value(u"3000000000"), {}, errc::Overflow},
        {byte, Value(u"255"), Value(std::int16_t(255)), 0},
        {byte, Value(std::int32_t(256)), {}, errc::Overflow},
        {byte, Value(std::int32_t(-1)), {}, errc::Overflow},
        {integer, Value(std::int32_t(40000)), {}, errc::Overflow},
        {flag, Value(std::int32_t(-1)), Value(true), 0},
        {flag, Value(u"talvez"), {}, errc::TypeMismatch},
        {real, Value(u"2,5"), Value(2.5), 0},
        {text, Value(std::int32_t(5102)), Value(u"5102"), 0},
        {text, Value(u"51020"), {}, errc::FieldTooSmall},
        {text, Value(u""), {}, errc::ZeroLengthText},
        {memo, Value(u""), {}, errc::ZeroLengthText},
        {text, Value(), Value::null(), 0},
        {money, Value::null(), Value::null(), 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.field.name.toStdString() + " <- " + test.input.textOrEmpty().toStdString());
        // New in each pass, so a result from the previous case cannot make this one succeed.
        Value stored;
        // The lambda assigns through its reference capture, so one call yields both the error
        // number and the converted value.
        EXPECT_EQ(errorNumber([&] { stored = test.field.convert(test.input); }), test.error);
        if (test.error == 0) {
            EXPECT_EQ(stored, test.stored);
        }
    }
}

TEST(FieldDef, DeclaredTypesReadBack)
{
    // Long and Counter, or Single and Double, must have different declared types, or one of each
    // pair would come back as the other. The text length, 15, has to survive as well.
    const FieldDef fields[] = {
        FieldDef::text(QStringLiteral("a"), 15),
        FieldDef::of(QStringLiteral("a"), FieldType::Memo),
        FieldDef::of(QStringLiteral("a"), FieldType::Byte),
        FieldDef::of(QStringLiteral("a"), FieldType::Integer),
        FieldDef::of(QStringLiteral("a"), FieldType::Long),
        FieldDef::of(QStringLiteral("a"), FieldType::Counter),
        FieldDef::of(QStringLiteral("a"), FieldType::Boolean),
        FieldDef::of(QStringLiteral("a"), FieldType::Currency),
        FieldDef::of(QStringLiteral("a"), FieldType::Double),
        FieldDef::of(QStringLiteral("a"), FieldType::Single),
        FieldDef::of(QStringLiteral("a"), FieldType::DateTime),
    };
    for (const FieldDef& field : fields) {
        // The name is not part of the declared type and is passed in again. The result is
        // optional, and an empty one equals no field, so an unread type fails here too.
        EXPECT_EQ(FieldDef::fromDeclaredType(QStringLiteral("a"), field.declaredType()), field)
            << field.declaredType().toStdString();
    }
    // An unknown type gives an empty result and not a nearest match.
    EXPECT_FALSE(FieldDef::fromDeclaredType(QStringLiteral("a"), QStringLiteral("BLOB")).has_value());
}

} // namespace
} // namespace platform::db::test

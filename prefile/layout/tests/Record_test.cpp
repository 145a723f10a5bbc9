/*
 * Exercises Record, which encodes typed values into the fixed-width fields of one line. The tables
 * pair a setter call with the bytes the field must then hold, or with the expectation that the
 * value is refused. Two kinds of failure are kept apart: a value too wide for its field is a
 * platform::Error that names the field, while a setter used on the wrong field is a
 * std::logic_error. A line can be taken only once its fields are filled, and constants are there
 * from construction.
 */
#include "platform/Error.h"
#include "platform/Money.h"
#include "platform/Texts.h"
#include "prefile/layout/Record.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using platform::Currency;
using prefile::Record;

// Takes amounts in Brazilian notation, with a point for thousands and a comma for decimals. The
// result is dereferenced unchecked, so the text must be a valid amount.
Currency money(const char* text)
{
    return *platform::parseMoney(QString::fromLatin1(text));
}

using platform::s;

// One row for both tables of this file; the refusal test leaves `expected` empty and does not read
// it.
struct Case {
    // Names the case in a failure's output, since all rows of a table share one loop.
    const char* what;
    const char16_t* code;
    const char16_t* field;
    // The setter call under test, run on a fresh Record of `code`.
    std::function<void(Record&)> set;
    QByteArray expected = {};
};

TEST(RecordTest, EachKindEncodesItsValue)
{
    // The expected bytes also fix each field's width. In IE of record 25, "0001234567890" has
    // thirteen digits but passes: its leading zeros drop out and 1234567890 is padded again to
    // twelve. The sign of an amount is lost after rounding, so -0,005 gives one cent just as 0,005
    // does. Only CR followed by LF merges into one blank; LF followed by CR gives two.
    const Case cases[] = {
        // Money: whole cents, rounded half away from zero, without sign.
        {"money", u"07", u"Valor", [](Record& r) { r.setMoney(u"Valor", money("1.234,56")); },
         "000000000123456"},
        {"zero", u"07", u"Valor", [](Record& r) { r.setMoney(u"Valor", Currency()); }, "000000000000000"},
        {"negative", u"07", u"Valor", [](Record& r) { r.setMoney(u"Valor", money("-12,50")); },
         "000000000001250"},
        {"half a cent up", u"07", u"Valor", [](Record& r) { r.setMoney(u"Valor", money("0,005")); },
         "000000000000001"},
        {"below half a cent", u"07", u"Valor", [](Record& r) { r.setMoney(u"Valor", money("0,0049")); },
         "000000000000000"},
        {"negative half a cent", u"07", u"Valor", [](Record& r) { r.setMoney(u"Valor", money("-0,005")); },
         "000000000000001"},
        {"widest amount", u"07", u"Valor", [](Record& r) { r.setMoney(u"Valor", money("9999999999999,99")); },
         "999999999999999"},
        // The CFOP's digits with zeros after them.
        {"CFOP", u"10", u"CFOP", [](Record& r) { r.setText(u"CFOP", QStringLiteral("6.108")); }, "610800"},
        {"three-digit CFOP", u"10", u"CFOP", [](Record& r) { r.setText(u"CFOP", QStringLiteral("6.12")); },
         "612000"},
        {"CFOP with sub-code", u"10", u"CFOP",
         [](Record& r) { r.setText(u"CFOP", QStringLiteral("5.99.1")); }, "599100"},
        // Zero-padded numbers from stored texts: only their digits count.
        {"formatted registration", u"25", u"IE",
         [](Record& r) { r.setText(u"IE", QStringLiteral("110.042.490.114")); }, "110042490114"},
        {"short invoice number", u"26", u"NF", [](Record& r) { r.setText(u"NF", QStringLiteral("12")); },
         "000000012"},
        {"no invoice number", u"26", u"NF", [](Record& r) { r.setText(u"NF", QString()); }, "000000000"},
        {"leading zeros past the width", u"25", u"IE",
         [](Record& r) { r.setText(u"IE", QStringLiteral("0001234567890")); }, "001234567890"},
        {"sub-item code", u"20", u"CódSubitem",
         [](Record& r) { r.setText(u"CódSubitem", QStringLiteral("002.19")); }, "00219"},
        {"export registration", u"31", u"RE",
         [](Record& r) { r.setText(u"RE", QStringLiteral("02/1234567890")); }, "000021234567890"},
        {"number", u"05", u"Tipo", [](Record& r) { r.setNumber(u"Tipo", 3); }, "03"},
        // Digits left-aligned, blanks after, cut when longer.
        {"CNPJ", u"05", u"CNPJ", [](Record& r) { r.setText(u"CNPJ", QStringLiteral("11.222.333/0001-81")); },
         "11222333000181"},
        {"short registration", u"05", u"IE", [](Record& r) { r.setText(u"IE", QStringLiteral("12.345")); },
         "12345       "},
        {"long municipality", u"18", u"MunicípioDest",
         [](Record& r) { r.setText(u"MunicípioDest", QStringLiteral("1234567")); }, "12345"},
        // Texts in the code page, one byte a character, without line breaks.
        {"accented text", u"20", u"FLegal", [](Record& r) { r.setText(u"FLegal", s(u"Art. 1º, ção")); },
         QByteArray("Art. 1\xBA, \xE7\xE3o").leftJustified(100, ' ')},
        {"CR LF is one blank", u"20", u"FLegal", [](Record& r) { r.setText(u"FLegal", s(u"a\r\nb")); },
         QByteArray("a b").leftJustified(100, ' ')},
        {"bare CR and LF are blanks", u"20", u"FLegal",
         [](Record& r) { r.setText(u"FLegal", s(u"a\rb\nc\n\rd")); },
         QByteArray("a b c  d").leftJustified(100, ' ')},
        {"character outside the code page", u"20", u"FLegal",
         [](Record& r) { r.setText(u"FLegal", s(u"a → b")); },
         QByteArray("a ? b").leftJustified(100, ' ')},
        {"text cut at the width", u"20", u"FLegal",
         [](Record& r) { r.setText(u"FLegal", QString(120, u'é')); }, QByteArray(100, '\xE9')},
        {"text beyond the code page cut at the width", u"20", u"FLegal",
         [](Record& r) { r.setText(u"FLegal", QString::fromUtf16(u"\U0001F600").repeated(101)); },
         QByteArray(100, '?')},
        // Dates, months, times, counts and flags.
        {"date", u"07", u"Data", [](Record& r) { r.setDate(u"Data", QDate(2012, 3, 5)); }, "20120305"},
        {"month", u"26", u"DataFim", [](Record& r) { r.setDate(u"DataFim", QDate(2012, 3, 20)); }, "201203"},
        {"time", u"01", u"HoraGeração", [](Record& r) { r.setTime(u"HoraGeração", QTime(14, 3, 9)); },
         "140309"},
        {"no child records", u"10", u"Q14", [](Record& r) { r.setNumber(u"Q14", 0); }, "0000"},
        {"most child records", u"10", u"Q14", [](Record& r) { r.setNumber(u"Q14", 9999); }, "9999"},
        {"flag", u"07", u"PrópriaOuST", [](Record& r) { r.setFlag(u"PrópriaOuST", true); }, "1"},
        {"zeros", u"05", u"ChaveInterna", [](Record& r) { r.setZeros(u"ChaveInterna"); },
         QByteArray(32, '0')},
    };
    for (const Case& c : cases) {
        // A new Record for each case, so no value set by an earlier row can make a later one pass.
        Record record(c.code);
        c.set(record);
        EXPECT_EQ(record.field(c.field), c.expected) << c.what;
    }
}

// Refusal has to come before any byte is written, so that a caller catching the error still holds
// the field as it was.
TEST(RecordTest, AValueWiderThanItsFieldIsRefusedAndLeavesTheField)
{
    const Case cases[] = {
        {"amount of 10^13", u"07", u"Valor",
         [](Record& r) {
             // 10^13 units are 10^15 cents, sixteen digits for a field of fifteen. The widest
             // amount that fits is one cent less.
             r.setMoney(u"Valor", Currency::fromUnits(10'000'000'000'000));
         }},
        {"count past 9999", u"10", u"Q14",
         [](Record& r) {
             // One more than the four digits of a count field can show.
             r.setNumber(u"Q14", 10000);
         }},
        {"negative count", u"10", u"Q14",
         [](Record& r) {
             // A count has no place for a sign, so a negative number counts as overflow and is not
             // written as its absolute value, unlike an amount.
             r.setNumber(u"Q14", -1);
         }},
        {"thirteen-digit registration", u"25", u"IE",
         [](Record& r) {
             // All thirteen digits are significant here, so dropping leading zeros cannot bring
             // them down to the field's twelve.
             r.setText(u"IE", QStringLiteral("1234567890123"));
         }},
        {"seven-digit CFOP", u"10", u"CFOP",
         [](Record& r) {
             // The field holds six digits, and a CFOP is refused when longer, where the
             // left-aligned digit fields cut.
             r.setText(u"CFOP", QStringLiteral("1234567"));
         }},
    };
    for (const Case& c : cases) {
        Record record(c.code);
        // Gives the field known content, so that the comparison at the end of the loop shows
        // whether the refused setter touched it.
        record.setZeros(c.field);
        try {
            c.set(record);
            ADD_FAILURE() << c.what << ": not refused";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), platform::errc::Overflow) << c.what;
            // The message must name the field, since a caller filling a whole record has no other
            // hint of which value was too wide.
            EXPECT_TRUE(e.message().contains(QString::fromUtf16(c.field))) << c.what;
        }
        // The expected zeros take their number from the field itself, as the cases have different
        // widths.
        EXPECT_EQ(record.field(c.field), QByteArray(record.field(c.field).size(), '0')) << c.what;
    }
}

TEST(RecordTest, ConstantsAreFilledAndTheLineNeedsEveryOtherField)
{
    Record record(u"31");
    EXPECT_EQ(record.field(u"CR"), "31");
    // RE has not been set yet, and an incomplete line raises instead of going out with a gap.
    EXPECT_THROW(record.line(), std::logic_error);
    record.setText(u"RE", QStringLiteral("1"));
    // Two characters of code, fifteen of RE and the line end, which line() adds itself.
    EXPECT_EQ(record.line(), "31000000000000001\r\n");

    Record header(u"05");
    // These three come from the layout's literals and can be read without any setter having run.
    EXPECT_EQ(header.field(u"CNAE"), "0000000");
    EXPECT_EQ(header.field(u"Transmitida"), "1");
    EXPECT_EQ(header.field(u"OrigemSoftware"), "** QOR 0800 **");
}

TEST(RecordTest, ASetterThatDoesNotFitTheFieldIsAFaultOfTheCaller)
{
    Record record(u"05");
    // IE holds digits of a text, so an amount is the wrong kind of value even though zero would
    // fit its width.
    EXPECT_THROW(record.setMoney(u"IE", Currency()), std::logic_error);
    EXPECT_THROW(record.setFlag(u"Ref", true), std::logic_error);
    // The text has the right six digits, yet is refused: the field's kind decides which setter may
    // fill it, not the look of the value.
    EXPECT_THROW(record.setText(u"Ref", QStringLiteral("201203")), std::logic_error);
    // A constant may not be overwritten, not even with the zeros it already holds.
    EXPECT_THROW(record.setZeros(u"CNAE"), std::logic_error);
    // The record has no field of this name.
    EXPECT_THROW(record.setText(u"Nome", QStringLiteral("x")), std::logic_error);
    // A default QDate is null, so there is no month to write.
    EXPECT_THROW(record.setDate(u"Ref", QDate()), std::logic_error);
}

} // namespace

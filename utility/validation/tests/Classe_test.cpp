/*
 * Runs one set of checks against two classes with the same interface, Pavrolt::Classe and
 * Nurvalo::Classe: check digits of registrations, CNPJ, CPF and CNAE, then dates and the text and
 * number helpers. Tables of inputs go through expectAnswers, which picks the answer column of the
 * class under test; expectWrongDigitsRefused then alters valid numbers digit by digit. Separate
 * tables cover the overloads that rewrite their argument. The date checks report to a
 * ScriptedDialogs object, whose recorded messages are read after the call.
 */
#include "platform/Texts.h"
#include "platform/testing/ScriptedDialogs.h"
#include "utility/validation/Nurvalo.h"
#include "utility/validation/Pavrolt.h"

#include <functional>
#include <gtest/gtest.h>
#include <span>
#include <type_traits>

namespace {

using platform::Currency;
using platform::Value;

using platform::s;

// The same digits with the one at `index` moved on by one.
QString withWrongDigit(const QString& digits, qsizetype index)
{
    QString wrong = digits;
    // The result keeps its length and still has a digit here, so a refusal comes from the check
    // digits and not from the format. 9 wraps to 0: index 2 of "129" gives "120". The character at
    // `index` must be a decimal digit, which is why callers pass numbers without points.
    wrong[index] = QChar(u'0' + (digits[index].unicode() - u'0' + 1) % 10);
    return wrong;
}

// `qor` is the answer expected of Pavrolt::Classe and `qv` that of Nurvalo::Classe. They differ in
// two registrations; in the CNPJ, CPF and CNAE tables the columns are equal.
struct Expectation {
    const char16_t* input;
    bool qor;
    bool qv;
};

// Every test runs against both builds of the class.
template <typename Build> class Validation : public ::testing::Test {
protected:
    using Check = std::function<bool(const QString&)>;
    // True selects the `qv` column. A third type added to Builds would fall to `qor` and be held
    // to the answers of Pavrolt::Classe.
    static constexpr bool isQv = std::is_same_v<Build, Nurvalo::Classe>;

    // Each input gets this build's answer.
    void expectAnswers(const Check& check, std::span<const Expectation> cases) const
    {
        for (const auto& c : cases) {
            // EXPECT lets the remaining rows run after a failure; the input is printed because all
            // rows fail at the same source line.
            EXPECT_EQ(check(s(c.input)), isQv ? c.qv : c.qor) << s(c.input).toStdString();
        }
    }

    // A valid number with any one of its first `checkedDigits` digits wrong is refused; with a wrong digit
    // past them it still passes.
    void expectWrongDigitsRefused(const Check& check, std::initializer_list<const char16_t*> validNumbers,
                                  qsizetype checkedDigits = 14) const
    {
        for (const char16_t* valid : validNumbers) {
            const QString digits = s(valid);
            for (qsizetype i = 0; i < digits.size(); ++i) {
                // `i` counts from zero: with `checkedDigits` 5, indexes 0 to 4 must be refused and
                // later ones accepted. The default 14 is the length of a CNPJ and lies past the
                // end of shorter numbers, so there too every position must be refused.
                EXPECT_EQ(check(withWrongDigit(digits, i)), i >= checkedDigits)
                    << digits.toStdString() << " position " << i + 1;
            }
        }
    }

    // GoogleTest builds a new fixture for each test, so no state of this object passes from one
    // test to the next.
    Build classe;
};

using Builds = ::testing::Types<Pavrolt::Classe, Nurvalo::Classe>;
class BuildNames {
public:
    // GoogleTest calls this for each type in Builds and puts the result into the test name in
    // place of the index, as in Validation/Nurvalo.DigitsOnly. The unnamed int is that index.
    template <typename Build> static std::string GetName(int)
    {
        return std::is_same_v<Build, Nurvalo::Classe> ? "Nurvalo" : "Pavrolt";
    }
};
// Has to stand before the first TYPED_TEST. In the tests, fixture members need `this->` because
// the base class depends on the type parameter.
TYPED_TEST_SUITE(Validation, Builds, BuildNames);

// The check digits of the valid numbers below were worked out by hand from the registration rule.
constexpr Expectation registrations[] = {
    {u"123.456.785.119", true, true},
    {u"100.000.020.117", true, true}, // first remainder 10 gives 0
    {u"123.400.121.110", true, true}, // second remainder 10 gives 0
    {u"876.543.216.110", true, true},
    {u"123 456 785 119", true, true},
    {u"1234567851190", true, true}, // 13 digits: the 13th takes no part
    {u"1234567851199", true, true},
    {u"876.543.216.006", true, false}, // begins with 8: QOR waives the 1s in digits 10 and 11, QV does not
    {u"800.000.017.257", true, false},
    {u"110.224.339.004", false, false}, // right check digits, but not 1s in digits 10 and 11
    {u"123.456.785.259", false, false},
    {u"800.000.017.119", false, false},
    {u"123.456.785.11_", false, false}, // 11 digits
    {u"12345678511", false, false},
    {u"___.___.___.___", false, false},
    {u"", false, false},
};

TYPED_TEST(Validation, RegistrationCheckDigitsAndTheFixedDigits)
{
    // `ie` is const, so the call cannot bind to the overloads that write the digits back through a
    // Value& or QString&; those have their own test.
    const auto check = [this](const QString& ie) {
        return this->classe.calcula_dc_inscricao(ie);
    };
    this->expectAnswers(check, registrations);
    // The last two numbers pass unaltered in Pavrolt::Classe alone, but with a digit changed both
    // classes must refuse them, so one list serves both.
    this->expectWrongDigitsRefused(check, {u"123456785119", u"100000020117", u"123400121110", u"876543216110",
                                           u"876543216006", u"800000017257"});
}

// Traced for 11.222.333/0001-81: weights 5 4 3 2 9 8 7 6 5 4 3 2 give 102, remainder 3 by 11, so
// the first check digit is 11 - 3 = 8. With 6 put before those weights, thirteen digits give 120,
// remainder 10, so the second is 1. Remainders 0 and 1 give 0.
TYPED_TEST(Validation, CnpjCheckDigits)
{
    // Fewer than fourteen digits are refused, not completed: 2345678000077 is the valid
    // 23456780000770 without its last digit. Fourteen zeros satisfy the arithmetic, since a sum of
    // 0 gives check digits 0, so their refusal is a rule of its own.
    const Expectation cases[] = {
        {u"11.222.333/0001-81", true, true},
        {u"00.000.000/0001-91", true, true},
        {u"11 222 333 0001 81", true, true},
        {u"112223330001819", true, true}, // 15 digits: the 15th takes no part
        {u"11.222.333/0001-82", false, false},
        {u"23.456.780/0007-7_", false, false}, // unfinished, though its missing digit would be 0
        {u"2345678000077", false, false},
        {u"00.000.000/0000-00", false, false},
        {u"__.___.___/____-__", false, false},
        {u"CNPJ", false, false},
        {u"", false, false},
    };
    const auto check = [this](const QString& cnpj) {
        return this->classe.verifica_cgc(cnpj);
    };
    this->expectAnswers(check, cases);
    // Hand-checked: the common example, one with leading zeros, and first and second digits of 0.
    this->expectWrongDigitsRefused(check, {u"11222333000181", u"00000000000191", u"12345678000195",
                                           u"12345670000200", u"23456780000770"});
}

// A variable passed to a check comes back holding the digits it was checked on, as callers rely on.
TYPED_TEST(Validation, VariablesComeBackHoldingTheirDigits)
{
    using Classe = TypeParam;
    // The type of the member pointer selects the overload taking Value&; the function name alone
    // would not say which one is meant.
    struct ValueCase {
        bool (Classe::*check)(Value&) const;
        Value input;
        bool valid;
        Value leftBehind;
    };
    // Without a digit in the input the two checks differ: the registration check leaves null, the
    // CNPJ check leaves the mask text as it came.
    const ValueCase valueCases[] = {
        {&Classe::calcula_dc_inscricao, s(u"123.456.785.119"), true, s(u"123456785119")},
        {&Classe::calcula_dc_inscricao, s(u"___.___.___.___"), false, Value::null()},
        {&Classe::calcula_dc_inscricao, Value::null(), false, Value::null()},
        {&Classe::verifica_cgc, s(u"11.222.333/0001-81"), true, s(u"11222333000181")},
        {&Classe::verifica_cgc, s(u"__.___.___/____-__"), false, s(u"__.___.___/____-__")},
        {&Classe::verifica_cgc, Value::null(), false, Value::null()},
        {&Classe::verifica_cgc, Value(), false, Value()},
    };
    for (const auto& c : valueCases) {
        // The check writes into its argument, so it gets a copy, and the original stays available
        // for the failure text. The comparison with `leftBehind` has to follow the call.
        Value variable = c.input;
        EXPECT_EQ((this->classe.*c.check)(variable), c.valid) << c.input.textOrEmpty().toStdString();
        EXPECT_EQ(variable, c.leftBehind) << c.input.textOrEmpty().toStdString();
    }

    struct TextCase {
        bool (Classe::*check)(QString&) const;
        const char16_t* input;
        bool valid;
        const char16_t* leftBehind;
    };
    // Digits are left behind on refusal too: the unfinished registration comes back as its ten
    // digits. Here verifica_cgc turns text without digits into empty text, whereas its Value&
    // overload keeps the mask.
    const TextCase textCases[] = {
        {&Classe::calcula_dc_inscricao, u"123.456.785.1__", false, u"1234567851"},
        {&Classe::verifica_cgc, u"--", false, u""},
        {&Classe::Calc_CPF, u"111.444.777-35", true, u"11144477735"},
        {&Classe::Calc_CNAE, u"5211-6/01", true, u"5211601"},
        {&Classe::Calc_CNAE, u"____-_/__", false, u""},
    };
    for (const auto& c : textCases) {
        QString variable = s(c.input);
        EXPECT_EQ((this->classe.*c.check)(variable), c.valid) << s(c.input).toStdString();
        EXPECT_EQ(variable, s(c.leftBehind)) << s(c.input).toStdString();
    }
}

// Traced for 111.444.777-35: weights 10 down to 2 give 162, remainder 8 by 11, so the first check
// digit is 3; weights 11 down to 2 over ten digits give 204, remainder 6, so the second is 5.
TYPED_TEST(Validation, CpfCheckDigitsWithOrWithoutLeadingZeros)
{
    // Short input can pass, unlike a short CNPJ, because missing digits count as leading zeros.
    // The unfinished 111.444.777-3_ has the digits of 01114447773, whose first check digit would
    // have to be 2 and not 7.
    const Expectation cases[] = {
        {u"111.444.777-35", true, true},   {u"529.982.247-25", true, true},
        {u"012.345.678-90", true, true},   {u"1234567890", true, true}, // the same without its leading zero
        {u"00314159207", true, true},      {u"314159207", true, true},  // the same without both leading zeros
        {u"111444777351", true, true},                                  // 12 digits: the 12th takes no part
        {u"111.444.777-36", false, false}, {u"111.444.777-3_", false, false},
        {u"___.___.___-__", false, false}, {u"", false, false},
    };
    const auto check = [this](const QString& cpf) {
        return this->classe.Calc_CPF(cpf);
    };
    this->expectAnswers(check, cases);
    this->expectWrongDigitsRefused(check, {u"11144477735", u"52998224725", u"01234567890"});
}

// Weights 5 4 3 2 over the first four digits fit these rows: 5211 gives 38, remainder 5 by 11, and
// 11 - 5 = 6. Remainders 0 and 1 both give 0.
TYPED_TEST(Validation, CnaeCheckDigitIsTheFifth)
{
    // At least seven digits are needed although five decide: 521160 is refused, and an eighth
    // digit is ignored. All zeros are refused even though their check digit agrees.
    const Expectation cases[] = {
        {u"5211-6/01", true, true},   {u"4712-0/01", true, true}, // remainder 0
        {u"0006-0/01", true, true},                               // remainder 1
        {u"0001-9/01", true, true},                               // remainder 2
        {u"4930-1/01", true, true},                               // remainder 10
        {u"52116019", true, true},    {u"5211-7/01", false, false}, {u"521160", false, false},
        {u"5211-6/0_", false, false}, {u"0000-0/00", false, false}, {u"____-_/__", false, false},
        {u"", false, false},
    };
    const auto check = [this](const QString& cnae) {
        return this->classe.Calc_CNAE(cnae);
    };
    this->expectAnswers(check, cases);
    // Only the first five digits take part in the check.
    this->expectWrongDigitsRefused(check, {u"5211601", u"4712001", u"0006001", u"0001901", u"4930101"}, 5);
}

TYPED_TEST(Validation, DatesThatExistPassSilently)
{
    // One recorder serves the whole loop: a message from any of the dates would remain in it and
    // fail the check at the end.
    platform::test::ScriptedDialogs dialogs;
    // 2000 is a leap year because it divides by 400. The last date has a trailing space, which
    // must not count against it.
    for (const char16_t* date : {u"31/01/2001", u"28/02/2001", u"29/02/2000", u"29/02/2004", u"30/04/2001",
                                 u"31/12/1999", u"31/12/2001 "}) {
        EXPECT_TRUE(this->classe.valida_data(s(date), s(u"de emissão"), dialogs))
            << s(date).toStdString();
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TYPED_TEST(Validation, OtherDatesAreRefusedWithTheMessage)
{
    // 1900 divides by 100 but not by 400, so it has no 29 February. Day and month need two digits,
    // the year four, and the separators must be slashes.
    for (const char16_t* date :
         {u"31/02/2001", u"31/04/2001", u"29/02/2001", u"29/02/1900", u"30/02/2000", u"32/01/2001",
          u"00/01/2001", u"01/13/2001", u"01/00/2001", u"__/__/____", u"", u"1/1/2001", u"31-12-2001",
          u"31/12/20_1", u"ab/cd/efgh", u"31/12/01"}) {
        SCOPED_TRACE(s(date).toStdString());
        // A new recorder for each date, so that the count of one below refers to this date alone.
        platform::test::ScriptedDialogs dialogs;
        EXPECT_FALSE(this->classe.valida_data(s(date), s(u"de emissão"), dialogs));
        // ASSERT, because front() on an empty list is undefined; a failure here ends the test and
        // leaves the remaining dates untried.
        ASSERT_EQ(dialogs.messages().size(), 1);
        const auto& message = dialogs.messages().front();
        EXPECT_EQ(message.text, s(u"Data de emissão inválida."));
        EXPECT_EQ(message.title, s(u"ATENÇÃO!!!"));
        EXPECT_EQ(message.icon, platform::Icon::Critical);
        EXPECT_EQ(message.buttons, platform::Buttons::Ok);
    }
}

// The result is text, so zeros survive ("0a0" gives "00"), and a number is read through its text.
// Nothing left means null, not empty text.
TYPED_TEST(Validation, DigitsOnly)
{
    EXPECT_EQ(this->classe.SóNúmeros(Value(s(u"12.345-6"))), Value(s(u"123456")));
    EXPECT_EQ(this->classe.SóNúmeros(Value(s(u"0a0"))), Value(s(u"00")));
    EXPECT_TRUE(this->classe.SóNúmeros(Value(s(u"__.___-_"))).isNull());
    EXPECT_TRUE(this->classe.SóNúmeros(Value()).isNull());
    EXPECT_TRUE(this->classe.SóNúmeros(Value::null()).isNull());
    EXPECT_EQ(this->classe.SóNúmeros(Value(std::int32_t{2004})), Value(s(u"2004")));
}

TYPED_TEST(Validation, DecimalsCutToTwoPlaces)
{
    // Digits are cut, not rounded: ",999" gives ",99". The cut falls two characters after the
    // first comma, whatever they are, so "1,2,3" keeps its second comma.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"12,3456", u"12,34"}, {u"12", u"12"}, {u"12,3", u"12,3"}, {u",999", u",99"}, {u"1,2,3", u"1,2,"}};
    for (const auto& [input, expected] : cases) {
        // The function changes its argument as well as returning the result, so it needs a
        // variable, and both are compared.
        QString value = s(input);
        EXPECT_EQ(this->classe.acerta_decimal(value), s(expected));
        EXPECT_EQ(value, s(expected));
    }
}

TYPED_TEST(Validation, NumbersAlignedToTheirMask)
{
    struct Case {
        Currency number;
        const char16_t* mask;
        const char16_t* expected;
    };
    // Raw amounts are ten-thousandths: 12345000 is 1.234,50. Masks use comma for thousands and
    // point for decimals, results the reverse. The result is padded on the left to the length of
    // the mask: "5,00" gets four spaces for the eight characters of "#,##0.00". Without a comma in
    // the mask thousands are not grouped.
    const Case cases[] = {
        {Currency::fromRaw(12345000), u"#,##0.00", u"1.234,50"},
        {Currency::fromUnits(5), u"#,##0.00", u"    5,00"},
        {Currency::fromUnits(-5), u"#,##0.00", u"   -5,00"},
        {Currency(), u"#,##0.00", u"    0,00"},
        {Currency::fromRaw(12345678910), u"###,###,##0.00", u"  1.234.567,89"},
        {Currency::fromRaw(1250), u"0.00", u"0,13"},   // half away from zero
        {Currency::fromRaw(-1250), u"0.00", u"-0,13"}, // longer than the mask: whole
        {Currency::fromUnits(12), u"000", u"012"},
        {Currency::fromRaw(12345000), u"0.00", u"1234,50"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(this->classe.AlinhaNumero(c.number, s(c.mask)), s(c.expected))
            << s(c.mask).toStdString();
    }
}

} // namespace

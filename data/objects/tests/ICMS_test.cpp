// The ledger's fields over a declaration whose totals can be checked by hand.
#include "data/database/MantemDB.h"
#include "data/objects/ICMS.h"
#include "data/objects/tests/DeclarationFixture.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Money.h"
#include "platform/Settings.h"

#include <QFile>
#include <QFileInfo>

namespace Fenlow::test {
namespace {

using platform::Currency;
using platform::Value;
using Field = Value (ICMS::*)() const;

// Money text here has a dot between thousands and a comma before the decimals, so 1.000,00 is one
// thousand. The parse result is dereferenced at once, so pass text that parseMoney accepts.
Value amount(const char16_t* text)
{
    return *platform::parseMoney(QString::fromUtf16(text));
}

// One check: the label printed on a mismatch, the ICMS getter to call and the text expected from
// it. A balance that falls below zero is expected as "0,00 " with a trailing space, a true zero as
// "0,00" without it.
struct Expected {
    const char* name;
    Field field;
    const char16_t* text;
};

// Gives each test one declaration and the settings the ledger depends on. Tests fill the tables
// through the helpers, then read the fields through ledger() or expectFields().
class ICMSTest : public DeclarationFixture {
protected:
    ICMSTest()
    {
        // The declaration number is shared by the ICMS objects of the process. Without this reset,
        // the test that expects an error while no number is set would depend on what ran before
        // it.
        ICMS::resetForTests();
        platform::Settings::write(platform::context::DbAtual, path());
        // DataLimite is the month from which the ST fields take ImpRetSubstitutoST instead of
        // ImpostoRetidoST. RefAtual lies after it, so tests get the later column unless they write
        // another reference.
        platform::Settings::write(platform::context::DataLimite, QStringLiteral("01/2002"));
        platform::Settings::write(platform::context::RefAtual, QStringLiteral("03/2013"));
        declaration = addDeclaration();
    }
    ~ICMSTest() override { ICMS::resetForTests(); }

    // `tax` feeds the own fields. `withheld` and `substitute` are alternatives for the ST fields,
    // and the reference month decides which one counts.
    void addLine(const char16_t* cfop, const char16_t* tax, const char16_t* withheld,
                 const char16_t* substitute)
    {
        exec(QStringLiteral(
                 "INSERT INTO \"tblDetalhesCFOPs\" (\"NroQOR\", \"CFOP\", \"Imposto\", \"ImpostoRetidoST\", "
                 "\"ImpRetSubstitutoST\") VALUES (?, ?, ?, ?, ?)"),
             {declaration, QString::fromUtf16(cfop), amount(tax), amount(withheld), amount(substitute)});
    }
    // The digits before the dot pick the field and `own` picks the side: 002.01 with true counts
    // in Campo052ICMS, 002.02 with false in Campo052IcmsST11.
    void addOccurrence(const char16_t* code, const char16_t* value, bool own)
    {
        exec(QStringLiteral(
                 "INSERT INTO \"tblOcorrências\" (\"NroQOR\", \"CódSubItem\", \"Valor\", \"OpPróprias\") "
                 "VALUES (?, ?, ?, ?)"),
             {declaration, QString::fromUtf16(code), amount(value), own});
    }
    // The column name goes into the statement text because a placeholder can bind a value but not
    // an identifier.
    void setDeclaration(const char16_t* column, const Value& value)
    {
        exec(QStringLiteral("UPDATE \"tblQOR\" SET \"%1\" = ? WHERE \"NroQOR\" = ?")
                 .arg(QString::fromUtf16(column)),
             {value, declaration});
    }
    // A line of every first digit, own and ST occurrences of every group, prior credits 100,00 and 5,00.
    void fillDeclaration()
    {
        // The first digit of the CFOP decides the side: 5, 6 and 7 give Campo051ICMS 1.000 + 2.000
        // + 3.000 = 6.000,00, while 1, 2 and 3 give Campo056ICMS 600,00. The ST fields expect just
        // the 5.102 and 1.102 amounts, 4,00 and 1,00, so the other lines reveal a sum that takes
        // in too much.
        addLine(u"1.102", u"100,00", u"10,00", u"1,00");
        addLine(u"2.102", u"200,00", u"20,00", u"2,00");
        addLine(u"3.102", u"300,00", u"30,00", u"3,00");
        addLine(u"5.102", u"1.000,00", u"40,00", u"4,00");
        addLine(u"6.102", u"2.000,00", u"50,00", u"5,00");
        addLine(u"7.102", u"3.000,00", u"60,00", u"6,00");
        for (const auto& [code, value] : {std::pair{u"002.01", u"50,00"},
                                          {u"003.01", u"30,00"},
                                          {u"007.01", u"20,00"},
                                          {u"008.01", u"10,00"},
                                          {u"014.01", u"40,00"}}) {
            addOccurrence(code, value, true);
        }
        // Each ST value is a tenth of the own value in the same group, so an occurrence counted on
        // the wrong side changes the total.
        for (const auto& [code, value] : {std::pair{u"002.02", u"5,00"},
                                          {u"003.02", u"3,00"},
                                          {u"007.02", u"2,00"},
                                          {u"008.02", u"1,00"},
                                          {u"014.02", u"4,00"}}) {
            addOccurrence(code, value, false);
        }
        setDeclaration(u"SaldoCredAntDig", amount(u"100,00"));
        setDeclaration(u"SaldoCredAntDigST", amount(u"5,00"));
        setDeclaration(u"OutrasRES", amount(u"10,00"));
    }
    // No DBIndex call is needed: after setNroQOR the fields read the database named by DbAtual.
    // The call also changes the number that other ICMS objects see.
    ICMS ledger()
    {
        ICMS icms;
        icms.setNroQOR(declaration);
        return icms;
    }
    void expectFields(const std::vector<Expected>& fields)
    {
        const ICMS icms = ledger();
        for (const auto& [name, field, text] : fields) {
            EXPECT_EQ((icms.*field)(), Value(QString::fromUtf16(text))) << name;
        }
    }

    std::int32_t declaration = 0;
};

// Own side: 6.000 + 50 + 30 = 6.080,00, less 600 + 20 + 10 = 630,00 and the prior 100,00, leaves
// 5.350,00. ST side: 4 + 5 + 3 = 12,00, less 4,00 and the prior 5,00, leaves 3,00. The deduction
// of 4,00 takes 065 to -1, and 066 is 9 - 12, so both read as zero with the trailing space.
TEST_F(ICMSTest, EveryFieldOfADeclaration)
{
    fillDeclaration();
    expectFields({
        {"051", &ICMS::Campo051ICMS, u"6.000,00"},     {"052", &ICMS::Campo052ICMS, u"50,00"},
        {"053", &ICMS::Campo053ICMS, u"30,00"},        {"055", &ICMS::Campo055ICMS, u"6.080,00"},
        {"056", &ICMS::Campo056ICMS, u"600,00"},       {"057", &ICMS::Campo057ICMS, u"20,00"},
        {"058", &ICMS::Campo058ICMS, u"10,00"},        {"060", &ICMS::Campo060ICMS, u"630,00"},
        {"061", &ICMS::Campo061ICMS, u"100,00"},       {"062", &ICMS::Campo062ICMS, u"730,00"},
        {"063", &ICMS::Campo063ICMS, u"5.350,00"},     {"064 RPA", &ICMS::Campo064IcmsRPA, u"40,00"},
        {"064 RES", &ICMS::Campo064IcmsRES, u"10,00"}, {"051 ST", &ICMS::Campo051IcmsST11, u"4,00"},
        {"052 ST", &ICMS::Campo052IcmsST11, u"5,00"},  {"053 ST", &ICMS::Campo053IcmsST11, u"3,00"},
        {"055 ST", &ICMS::Campo055IcmsST11, u"12,00"}, {"056 ST", &ICMS::Campo056IcmsST11, u"1,00"},
        {"057 ST", &ICMS::Campo057IcmsST11, u"2,00"},  {"058 ST", &ICMS::Campo058IcmsST11, u"1,00"},
        {"060 ST", &ICMS::Campo060IcmsST11, u"4,00"},  {"061 ST", &ICMS::Campo061IcmsST11, u"5,00"},
        {"062 ST", &ICMS::Campo062IcmsST11, u"9,00"},  {"063 ST", &ICMS::Campo063IcmsST11, u"3,00"},
        {"064 ST", &ICMS::Campo064IcmsST11, u"4,00"},  {"065 ST", &ICMS::Campo065IcmsST11, u"0,00 "},
        {"066 ST", &ICMS::Campo066IcmsST11, u"0,00 "},
    });
}

// Own: 630 + 10.000 = 10.630,00 exceeds 6.080,00, so 063 stops at zero. ST: 4 + 100 = 104,00
// against 12,00 leaves 92,00, which shows up in 066 as credit while 063 and 065 stay at zero.
TEST_F(ICMSTest, LargePriorCreditLeavesNegativeBalances)
{
    fillDeclaration();
    setDeclaration(u"SaldoCredAntDig", amount(u"10.000,00"));
    setDeclaration(u"SaldoCredAntDigST", amount(u"100,00"));
    expectFields({
        {"062", &ICMS::Campo062ICMS, u"10.630,00"},
        {"063", &ICMS::Campo063ICMS, u"0,00 "},
        {"062 ST", &ICMS::Campo062IcmsST11, u"104,00"},
        {"063 ST", &ICMS::Campo063IcmsST11, u"0,00 "},
        {"065 ST", &ICMS::Campo065IcmsST11, u"0,00 "},
        {"066 ST", &ICMS::Campo066IcmsST11, u"92,00"},
    });
}

// Before the cut-over 051 ST is 40,00 and 056 ST is 10,00. Then 40 + 5 + 3 = 48, less 10 + 2 + 1 +
// 5 = 18, gives 30,00 in 063, and the 4,00 deduction leaves 26,00 in 065.
TEST_F(ICMSTest, WithheldTaxColumnFollowsTheCutOverMonth)
{
    fillDeclaration();
    struct Side {
        const char16_t* reference;
        const char16_t *st051, *st056, *st063, *st065;
    };
    // The second reference falls in the cut-over month itself and carries a day: that month
    // already uses the later column.
    for (const auto& side : {Side{u"12/2001", u"40,00", u"10,00", u"30,00", u"26,00"},
                             Side{u"20/01/2002", u"4,00", u"1,00", u"3,00", u"0,00 "},
                             Side{u"03/2013", u"4,00", u"1,00", u"3,00", u"0,00 "}}) {
        platform::Settings::write(platform::context::RefAtual, QString::fromUtf16(side.reference));
        SCOPED_TRACE(QString::fromUtf16(side.reference).toStdString());
        expectFields({{"051 ST", &ICMS::Campo051IcmsST11, side.st051},
                      {"056 ST", &ICMS::Campo056IcmsST11, side.st056},
                      {"063 ST", &ICMS::Campo063IcmsST11, side.st063},
                      {"065 ST", &ICMS::Campo065IcmsST11, side.st065}});
    }
}

// Each of the three amounts is 10,0040 and reads 10,00. Adding the rounded texts gives 30,00,
// whereas adding the stored amounts would give 30,012 and read 30,01.
TEST_F(ICMSTest, SumsOfFieldsGoThroughTheRoundedTexts)
{
    addLine(u"5.102", u"10,0040", u"0", u"0");
    addOccurrence(u"002.01", u"10,0040", true);
    addOccurrence(u"003.01", u"10,0040", true);
    expectFields({{"051", &ICMS::Campo051ICMS, u"10,00"}, {"055", &ICMS::Campo055ICMS, u"30,00"}});
}

// With no lines and no occurrences the balance is exactly zero, so 063 has no trailing space here.
TEST_F(ICMSTest, EmptyDeclarationReadsZero)
{
    expectFields({{"051", &ICMS::Campo051ICMS, u"0,00"},
                  {"055", &ICMS::Campo055ICMS, u"0,00"},
                  {"060", &ICMS::Campo060ICMS, u"0,00"},
                  {"063", &ICMS::Campo063ICMS, u"0,00"},
                  {"064 RES", &ICMS::Campo064IcmsRES, u"0,00"}});
}

// A sum over no payments is an empty Value, not zero, while the count is a real 0. The ST getters
// stay that way after the inserts because both payments are stored as own, with -1 for true.
TEST_F(ICMSTest, PaymentSumsAndCounts)
{
    const ICMS icms = ledger();
    EXPECT_EQ(icms.PagamentosICMS(), Value());
    EXPECT_EQ(icms.PagamentosICMSContar(), Value(std::int32_t{0}));
    for (const auto* value : {u"100,00", u"50,00"}) {
        exec(QStringLiteral("INSERT INTO \"tblPagamento\" (\"NroQOR\", \"OpPróprias\", \"Data\", \"Valor\") "
                            "VALUES (?, -1, '05/03/2013', ?)"),
             {declaration, amount(value)});
    }
    EXPECT_EQ(icms.PagamentosICMS(), amount(u"150"));
    EXPECT_EQ(icms.PagamentosICMSContar(), Value(std::int32_t{2}));
    EXPECT_EQ(icms.PagamentosICMS_ST(), Value());
    EXPECT_EQ(icms.PagamentosICMS_STConta(), Value(std::int32_t{0}));
}

TEST_F(ICMSTest, DeductionsAreStoredAsMoneyOrRefused)
{
    const ICMS icms = ledger();
    // Reads the column directly, so the check does not rest on the getter of the same class.
    const auto stored = [&] {
        return scalar(QStringLiteral("SELECT \"DeduçõesRPA\" FROM \"tblQOR\" WHERE \"NroQOR\" = ?"),
                      {declaration});
    };
    EXPECT_EQ(icms.AtualizaCampo064IcmsRPA(QStringLiteral(" 1.234,56 ")), Value());
    EXPECT_EQ(stored(), amount(u"1234,56"));
    // A refused text must leave the earlier 1234,56 in place, which is checked after each attempt.
    for (const auto* text : {u"abc", u""}) {
        try {
            icms.AtualizaCampo064IcmsRPA(QString::fromUtf16(text));
            ADD_FAILURE() << "a text that is not money was stored";
        } catch (const platform::Error& error) {
            EXPECT_EQ(error.number(), platform::errc::TypeMismatch);
        }
        EXPECT_EQ(stored(), amount(u"1234,56"));
    }
}

TEST_F(ICMSTest, RPADeductionsOnlyForTheCurrentDatabase)
{
    fillDeclaration();
    const QString other = QFileInfo(path()).absolutePath() + QStringLiteral("/Outra.mdb");
    MantemDB mantem;
    ASSERT_TRUE(QFile::rename(mantem.NovoArquivo(), other));
    ASSERT_GT(mantem.Db_Open(other), 0);
    ICMS icms = ledger();
    EXPECT_EQ(icms.Campo064IcmsRPA(), Value(QStringLiteral("40,00")));
    // The number stays the same, but the other file has no rows for it. A summed field shows that
    // as 0,00, so the empty 064 comes from the database not being the one in DbAtual.
    icms.DBIndex(other);
    EXPECT_EQ(icms.Campo064IcmsRPA(), Value());
    EXPECT_EQ(icms.Campo051ICMS(), Value(QStringLiteral("0,00"))) << "the other database is summed";
}

// The two ST writers differ when the number has no row: the one for 061 passes silently, the one
// for 064 raises NoCurrentRecord.
TEST_F(ICMSTest, STWritersAndANumberWithoutDeclaration)
{
    const ICMS icms = ledger();
    icms.AtualizaCampo064IcmsST11(QStringLiteral("2.500,00"));
    icms.AtualizaCampo061IcmsST11(QStringLiteral("7,50"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT \"DeduçõesST\" FROM \"tblQOR\" WHERE \"NroQOR\" = ?"), {declaration}),
        amount(u"2500"));
    EXPECT_EQ(icms.Campo061IcmsST11(), Value(QStringLiteral("7,50")));

    ICMS other;
    // This moves the shared number for `icms` too, so the checks on `icms` have to come first.
    other.setNroQOR(declaration + 100);
    EXPECT_NO_THROW(other.AtualizaCampo061IcmsST11(QStringLiteral("1,00")));
    try {
        other.AtualizaCampo064IcmsST11(QStringLiteral("1,00"));
        ADD_FAILURE() << "no row to write was reported as success";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.number(), platform::errc::NoCurrentRecord);
    }
}

TEST_F(ICMSTest, NumberIsSharedAndUnboundFieldsAreEmpty)
{
    fillDeclaration();
    ICMS first;
    first.DBIndex(path());
    // This must run before ledger() sets the shared number. In the same state 064 ST gives an
    // empty Value instead of an error.
    EXPECT_THROW(first.Campo052ICMS(), platform::Error) << "no number set in this process";
    EXPECT_EQ(first.Campo064IcmsST11(), Value());

    ICMS second = ledger();
    EXPECT_EQ(first.NroQOR(), Value(declaration));
    EXPECT_EQ(first.Campo051ICMS(), Value(QStringLiteral("6.000,00")));

    // A number is set by now, yet this object has had neither DBIndex nor setNroQOR, so its fields
    // are empty. 055 still gives 0,00 because it adds up empty fields as zero.
    ICMS unbound;
    EXPECT_EQ(unbound.Campo051ICMS(), Value());
    EXPECT_EQ(unbound.Campo061ICMS(), Value());
    EXPECT_EQ(unbound.Campo055ICMS(), Value(QStringLiteral("0,00")));
    EXPECT_EQ(unbound.PagamentosICMS(), Value());

    // Setting the number through `second` changes what `first` reads. No declaration has -1, so
    // fields taken from its row are empty and summed fields are 0,00.
    second.setNroQOR(std::int32_t{-1});
    EXPECT_EQ(first.Campo061ICMS(), Value());
    EXPECT_EQ(first.Campo064IcmsRES(), Value(QStringLiteral("0,00")));
    EXPECT_EQ(first.Campo051ICMS(), Value(QStringLiteral("0,00")));
    EXPECT_EQ(first.PagamentosICMS(), Value());
}

} // namespace
} // namespace Fenlow::test

/*
 * Exercises the taxpayer object and its list against a real database. The tests set fields, call
 * `Create`, `Fetch`, `Update` or `Delete`, and look at the table through plain SQL or a second
 * object, which keeps what the object holds apart from what was stored. The IE held at the moment
 * of the call decides which row `Update` and `Delete` act on, whether or not anything was fetched
 * before.
 */
#include "data/objects/tests/ErrorOf.h"
#include "platform/Texts.h"
#include "second/data/objects/Contribuintes.h"
#include "second/data/tests/QvTest.h"

namespace Marsolt::test {
namespace {

using Fenlow::test::errorOf;
using platform::s;
using platform::Value;
using CampoContribuinte = Contribuinte::Field;

class ContribuinteTest : public QvDatabaseTest {
protected:
    ContribuinteTest() { taxpayer.DBIndex(current()); }

    void create(const QString& ie, const QString& name)
    {
        // The same object is used for one taxpayer after another, so without the clearing, fields
        // of the previous one would be stored with the next.
        taxpayer.Clear();
        taxpayer.set(CampoContribuinte::IE, ie);
        taxpayer.set(CampoContribuinte::RS, name);
        taxpayer.set(CampoContribuinte::UF, QStringLiteral("RO"));
        taxpayer.set(CampoContribuinte::DataCadastro, QDate(2010, 1, 15));
        taxpayer.Create();
    }
    Value stored(const char16_t* column, const QString& ie)
    {
        // A column name cannot be a bound parameter, so it is quoted into the text; the IE is
        // bound.
        return scalar(QStringLiteral("SELECT %1 FROM \"tblContribuinte\" WHERE \"IE\" = ?")
                          .arg(platform::db::quoted(s(column))),
                      {ie});
    }

    Contribuinte taxpayer;
};

void expectCleared(const Contribuinte& c)
{
    // The loop runs over the enumerators by number up to `Email`; a field declared after it would
    // not be checked. Three fields clear to an empty input mask, the others to Null.
    for (int i = 0; i <= static_cast<int>(CampoContribuinte::Email); ++i) {
        const auto field = static_cast<CampoContribuinte>(i);
        const Value expected = field == CampoContribuinte::CNPJ   ? Value(QStringLiteral("__.___.___/____-__"))
                               : field == CampoContribuinte::CNAE ? Value(QStringLiteral("____-_/__"))
                               : field == CampoContribuinte::CEP  ? Value(QStringLiteral("_____-___"))
                                                  : Value::null();
        EXPECT_EQ(c.get(field), expected) << i;
    }
}

TEST_F(ContribuinteTest, ATaxpayerThatIsNotThereGivesTheBlankMasks)
{
    expectCleared(Contribuinte());
    // The object first holds real values, so the failed fetch has something to clear.
    create(QStringLiteral("100000001"), QStringLiteral("EMPRESA"));
    taxpayer.Fetch(QStringLiteral("900000009"));
    expectCleared(taxpayer);
}

TEST_F(ContribuinteTest, CreateStoresWhatTheCallerSetWithoutReadingBack)
{
    create(QStringLiteral("100000001"), QStringLiteral("EMPRESA"));
    EXPECT_EQ(taxpayer.get(CampoContribuinte::DataCadastro), Value(QDate(2010, 1, 15)))
        << "the values as the caller set them";
    // `Create` leaves the object as the caller set it, so only a second object shows what reached
    // the table. The CEP was never set and comes back as its blank mask.
    Contribuinte other;
    other.DBIndex(current());
    other.Fetch(QStringLiteral("100000001"));
    EXPECT_EQ(other.get(CampoContribuinte::RS), Value(QStringLiteral("EMPRESA")));
    EXPECT_EQ(other.get(CampoContribuinte::CEP), Value(QStringLiteral("_____-___")));
    EXPECT_EQ(other.get(CampoContribuinte::DataCadastro).toDate(), QDate(2010, 1, 15));
    // The second `create` has the same IE and is refused as a duplicate; the name stored first
    // must survive it.
    EXPECT_EQ(errorOf([&] { create(QStringLiteral("100000001"), QStringLiteral("OUTRA")); }),
              platform::errc::DuplicateKey);
    EXPECT_EQ(stored(u"RazãoSocial", QStringLiteral("100000001")), Value(QStringLiteral("EMPRESA")));
}

TEST_F(ContribuinteTest, UpdateWritesIntoTheTaxpayerOfTheIEHeld)
{
    create(QStringLiteral("100000001"), QStringLiteral("PRIMEIRA"));
    create(QStringLiteral("200000002"), QStringLiteral("SEGUNDA"));
    taxpayer.Fetch(QStringLiteral("100000001"));
    // Changing the IE after the fetch redirects the update: all that was read from 100000001 goes
    // into the row of 200000002, and the first row keeps its own values.
    taxpayer.set(CampoContribuinte::IE, QStringLiteral("200000002"));
    taxpayer.Update();
    EXPECT_EQ(stored(u"RazãoSocial", QStringLiteral("200000002")), Value(QStringLiteral("PRIMEIRA")));
    EXPECT_EQ(stored(u"RazãoSocial", QStringLiteral("100000001")), Value(QStringLiteral("PRIMEIRA")))
        << "no taxpayer is renamed";

    // An object that fetched nothing can still update. Fields never set are written as well, so
    // the name becomes Null and the CNAE its blank mask.
    Contribuinte fresh;
    fresh.DBIndex(current());
    fresh.set(CampoContribuinte::IE, QStringLiteral("200000002"));
    fresh.Update();
    EXPECT_TRUE(stored(u"RazãoSocial", QStringLiteral("200000002")).isNull());
    EXPECT_EQ(stored(u"CNAE", QStringLiteral("200000002")), Value(QStringLiteral("____-_/__")));

    // An IE without a row raises the error and adds no taxpayer: the count stays at 2.
    fresh.set(CampoContribuinte::IE, QStringLiteral("900000009"));
    EXPECT_EQ(errorOf([&] { fresh.Update(); }), platform::errc::NoCurrentRecord);
    EXPECT_EQ(count(QStringLiteral("tblContribuinte")), 2);
}

TEST_F(ContribuinteTest, DeleteTakesTheTaxpayersDeclarationsAlong)
{
    // `addDeclaration` brings its taxpayer along, hence two taxpayers below. The second one and
    // its declaration must outlive the deletion of the first.
    const std::int32_t declaration = addDeclaration(QStringLiteral("100000001"));
    addMonth(declaration, 1, true);
    addDeclaration(QStringLiteral("200000002"));
    Contribuinte fresh;
    fresh.DBIndex(current());
    fresh.set(CampoContribuinte::IE, QStringLiteral("900000009"));
    fresh.Delete();
    EXPECT_EQ(count(QStringLiteral("tblContribuinte")), 2) << "an IE without a taxpayer deletes nothing";
    fresh.set(CampoContribuinte::IE, QStringLiteral("100000001"));
    fresh.Delete();
    EXPECT_EQ(count(QStringLiteral("tblContribuinte")), 1);
    EXPECT_EQ(count(QStringLiteral("tblDeclaração")), 1);
    EXPECT_EQ(count(QStringLiteral("tblReferência")), 0);
    EXPECT_EQ(count(QStringLiteral("tblSaídas")), 0);
}

TEST_F(ContribuinteTest, TheListGivesEveryTaxpayerOrOne)
{
    create(QStringLiteral("200000002"), QStringLiteral("SEGUNDA"));
    create(QStringLiteral("100000001"), QStringLiteral("PRIMEIRA"));
    Contribuintes list;
    list.DBIndex(current());
    list.Fetch();
    EXPECT_EQ(list.Count(), 2);
    list.Fetch(QStringLiteral("100000001"));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item()->get(CampoContribuinte::RS), Value(QStringLiteral("PRIMEIRA")));
    // The list compares the IE literally: as a pattern, `1*` would have found 100000001.
    list.Fetch(QStringLiteral("1*"));
    EXPECT_EQ(list.Count(), 0);
}

} // namespace
} // namespace Marsolt::test

/*
 * Checks how a declaration object and the list of a taxpayer's declarations read and write the
 * current database. A declaration is found by taxpayer and year or by its number, and a successful
 * read or Create ties the object to that row. Update and Delete then act on the tied row, whatever
 * key fields were set since. Most tests start from create and compare the object, a second object
 * or a row count with what should be stored.
 */
#include "data/objects/tests/ErrorOf.h"
#include "second/data/objects/declaracoes.h"
#include "second/data/tests/QvTest.h"

namespace Marsolt::test {
namespace {

using Fenlow::test::errorOf;
using platform::Value;
using CampoDeclaracao = declaracao::Field;

class DeclaracaoTest : public QvDatabaseTest {
protected:
    DeclaracaoTest()
    {
        // Both taxpayers are inserted here without declarations, so each test decides which
        // declarations exist.
        exec(QStringLiteral("INSERT INTO \"tblContribuinte\" (\"IE\") VALUES ('100000001'), ('200000002')"));
        declaration.DBIndex(current());
    }

    // What the fiscal-year library stores for a new declaration.
    void create(const QString& ie, int year)
    {
        // The same object serves several creations in a test. Clearing it first keeps the number
        // and values of the previous declaration out of the new one, and gives DeAcordo its
        // starting -1.
        declaration.Clear();
        declaration.set(CampoDeclaracao::IE, ie);
        declaration.set(CampoDeclaracao::Exercício, std::int16_t(year));
        // Given as text on purpose: after Create it reads back as the number 1.
        declaration.set(CampoDeclaracao::Tipo, QStringLiteral("1"));
        declaration.set(CampoDeclaracao::Transmitida, std::int16_t{0});
        declaration.set(CampoDeclaracao::Consistente, std::int16_t{0});
        declaration.set(CampoDeclaracao::OrigemPreDig, std::int16_t{1});
        declaration.Create();
    }

    declaracao declaration;
};

// What a declaration holds when there is none.
const std::vector<std::pair<CampoDeclaracao, Value>> cleared{
    {CampoDeclaracao::Declaração, std::int16_t{0}}, {CampoDeclaracao::IE, Value::null()},
    {CampoDeclaracao::Exercício, std::int16_t{0}},  {CampoDeclaracao::Sumário, Value::null()},
    {CampoDeclaracao::DeAcordo, std::int16_t{-1}},  {CampoDeclaracao::Tipo, Value::null()},
    {CampoDeclaracao::Transmitida, false},          {CampoDeclaracao::Consistente, false},
    {CampoDeclaracao::DataGeração, Value::null()},  {CampoDeclaracao::OrigemSoftware, Value::null()},
    {CampoDeclaracao::OrigemPreDig, Value::null()}, {CampoDeclaracao::ChaveInterna, Value::null()}};

void expectCleared(const declaracao& d)
{
    // The field's number goes into the message because the loop would otherwise not tell which
    // field failed.
    for (const auto& [field, value] : cleared) {
        EXPECT_EQ(d.get(field), value) << static_cast<int>(field);
    }
}

TEST_F(DeclaracaoTest, ADeclarationThatIsNotThereClearsTheObject)
{
    // A newly constructed object, not bound to a database, already holds the cleared values.
    expectCleared(declaracao());
    create(QStringLiteral("100000001"), 2010);
    declaration.Fetch(QStringLiteral("100000001"), 2011);
    expectCleared(declaration);
    // The object is filled again so that the second kind of fetch, by number, also has something
    // to clear.
    create(QStringLiteral("100000001"), 2015);
    declaration.FetchDeclaração(999);
    expectCleared(declaration);
    // The failed fetch has untied the object from the 2015 row, so both created declarations must
    // remain.
    declaration.Delete();
    EXPECT_EQ(count(QStringLiteral("tblDeclaração")), 2) << "Delete after a fetch that found nothing";
}

TEST_F(DeclaracaoTest, CreateTakesTheNewNumberAndHoldsWhatWasStored)
{
    create(QStringLiteral("100000001"), 2010);
    create(QStringLiteral("200000002"), 2010);
    const Value number = declaration.get(CampoDeclaracao::Declaração);
    EXPECT_EQ(number, scalar(QStringLiteral("SELECT max(\"Declaração\") FROM \"tblDeclaração\"")));
    EXPECT_EQ(declaration.get(CampoDeclaracao::IE), Value(QStringLiteral("200000002")));
    EXPECT_EQ(declaration.get(CampoDeclaracao::Tipo), Value(std::int16_t{1})) << "the type as the database keeps it";
    EXPECT_EQ(declaration.get(CampoDeclaracao::DeAcordo), Value(std::int16_t{-1}));
    EXPECT_EQ(declaration.get(CampoDeclaracao::OrigemPreDig), Value(std::int16_t{1}));

    // A declaration that its taxpayer and year cannot find again still gets its number.
    declaration.Clear();
    // The taxpayer is left out, so a search by taxpayer and year cannot lead back to the new row.
    // The year is set as the text 2012 and must come back as a number, as the database keeps it.
    declaration.set(CampoDeclaracao::Exercício, QStringLiteral("2012"));
    declaration.Create();
    EXPECT_EQ(declaration.get(CampoDeclaracao::Declaração).toLong(), number.toLong() + 1);
    EXPECT_EQ(declaration.get(CampoDeclaracao::Exercício), Value(std::int16_t{2012}));

    // Taxpayer 200000002 already has a declaration for 2010, and the pair of taxpayer and year
    // must be unique.
    EXPECT_EQ(errorOf([&] { create(QStringLiteral("200000002"), 2010); }), platform::errc::DuplicateKey);
    // The number is 0 because create cleared the object and the refused insert gave it no new one;
    // the taxpayer set before the attempt is still there.
    EXPECT_EQ(declaration.get(CampoDeclaracao::Declaração), Value(std::int16_t{0}))
        << "a refused declaration keeps its values";
    EXPECT_EQ(declaration.get(CampoDeclaracao::IE), Value(QStringLiteral("200000002")));
    // Two declarations with a taxpayer and one without; the refused one left no row.
    EXPECT_EQ(count(QStringLiteral("tblDeclaração")), 3);
}

TEST_F(DeclaracaoTest, ValuesAreStoredAsWrittenNullIncluded)
{
    create(QStringLiteral("100000001"), 2010);
    const QDateTime generated(QDate(2011, 3, 31), QTime(10, 20, 30));
    // The values differ from those the object holds after create, so a field that Update passed
    // over would show up below.
    const std::vector<std::pair<CampoDeclaracao, Value>> written{{CampoDeclaracao::Sumário, QStringLiteral("Sem movimento")},
                                                   {CampoDeclaracao::DeAcordo, std::int16_t{0}},
                                                   {CampoDeclaracao::Tipo, std::int16_t{2}},
                                                   {CampoDeclaracao::Transmitida, true},
                                                   {CampoDeclaracao::Consistente, true},
                                                   {CampoDeclaracao::DataGeração, generated},
                                                   {CampoDeclaracao::OrigemSoftware, QStringLiteral("QV")},
                                                   {CampoDeclaracao::ChaveInterna, QString(32, u'A')}};
    for (const auto& [field, value] : written) {
        declaration.set(field, value);
    }
    declaration.Update();
    declaracao other;
    other.DBIndex(current());
    // Read through a second object, so the comparison is with the database and not with what the
    // first object still has in memory.
    other.FetchDeclaração(declaration.get(CampoDeclaracao::Declaração).toLong());
    for (const auto& [field, value] : written) {
        EXPECT_EQ(other.get(field), value) << static_cast<int>(field);
    }
    other.set(CampoDeclaracao::Sumário, Value::null());
    other.Update();
    // The year may be given as text, and the first object must now see the null written by the
    // other one.
    declaration.Fetch(QStringLiteral("100000001"), QStringLiteral("2010"));
    EXPECT_TRUE(declaration.get(CampoDeclaracao::Sumário).isNull());
}

TEST_F(DeclaracaoTest, UpdateAndDeleteActOnTheDeclarationLastRead)
{
    create(QStringLiteral("100000001"), 2010);
    const Value number = declaration.get(CampoDeclaracao::Declaração);
    // The year is part of the key the declaration was created with. Update must find the row by
    // what was last read; a search for 2011 would find none.
    declaration.set(CampoDeclaracao::Exercício, std::int16_t{2011});
    declaration.Update();
    EXPECT_EQ(count(QStringLiteral("tblDeclaração")), 1) << "the year moves; no second declaration";
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"Exercício\" FROM \"tblDeclaração\"")),
              Value(std::int16_t{2011}));

    declaracao fresh;
    fresh.DBIndex(current());
    fresh.set(CampoDeclaracao::IE, QStringLiteral("100000001"));
    fresh.set(CampoDeclaracao::Exercício, std::int16_t{2011});
    // The taxpayer and year set here match the stored row exactly, and still that is not enough:
    // without a read or a Create there is no row to update.
    EXPECT_EQ(errorOf([&] { fresh.Update(); }), platform::errc::NoCurrentRecord) << "nothing was read";
    fresh.Delete();
    EXPECT_EQ(count(QStringLiteral("tblDeclaração")), 1) << "nothing was read, nothing goes";

    // The month brings a row of entries with it, which shows below that deleting the declaration
    // takes its dependent rows along while both taxpayers stay.
    addMonth(number.toLong(), 1, true);
    // Fetched under its new year, which ties the object to the moved row again before the
    // deletion.
    declaration.Fetch(QStringLiteral("100000001"), 2011);
    declaration.Delete();
    EXPECT_EQ(count(QStringLiteral("tblDeclaração")), 0);
    EXPECT_EQ(count(QStringLiteral("tblEntradas")), 0);
    EXPECT_EQ(count(QStringLiteral("tblContribuinte")), 2);
}

TEST_F(DeclaracaoTest, TheListSelectsATaxpayersDeclarationsByYear)
{
    for (const int year : {2009, 2010, 2011}) {
        create(QStringLiteral("100000001"), year);
    }
    // The other taxpayer has the same year, so a list that filtered by year alone would count two
    // for 2010.
    create(QStringLiteral("200000002"), 2010);
    declaracoes list;
    list.DBIndex(current());
    // A year can be left out, a number, text or a pattern: 201* takes 2010 and 2011 but not 2009.
    // A year without declarations gives an empty list, not an error.
    const std::vector<std::pair<std::optional<Value>, int>> cases{{std::nullopt, 3},
                                                                  {Value(2010), 1},
                                                                  {Value(QStringLiteral("2010")), 1},
                                                                  {Value(QStringLiteral("201*")), 2},
                                                                  {Value(1999), 0}};
    for (const auto& [year, expected] : cases) {
        list.Fetch(QStringLiteral("100000001"), year);
        EXPECT_EQ(list.Count(), expected) << (year ? year->toText().toStdString() : "every year");
    }
    list.Fetch(QStringLiteral("1*"));
    EXPECT_EQ(list.Count(), 0) << "the taxpayer is a registration, not a pattern";
}

} // namespace
} // namespace Marsolt::test

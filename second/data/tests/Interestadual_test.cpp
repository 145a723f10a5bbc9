/*
 * Tests the interstate lines of a declaration, both the single object and the list. A line is
 * stored under declaration, month, type and state code, while callers name the state by its
 * letters: setting them looks the code up in the current database, and `Fetch` and `Delete` find
 * the line through them. The fixture makes one declaration with two months and binds `line`;
 * `store` and `storedTax` go straight to the table, so the object's reading and writing are
 * checked independently of each other.
 */
#include "data/objects/tests/ErrorOf.h"
#include "platform/Texts.h"
#include "platform/db/Database.h"
#include "second/data/objects/Interestaduais.h"
#include "second/data/tests/QvTest.h"

#include <QFile>

namespace Marsolt::test {
namespace {

using Fenlow::test::errorOf;
using platform::Currency;
using platform::s;
using platform::Value;
using CampoInterestadual = Interestadual::Field;

class InterestadualTest : public QvDatabaseTest {
protected:
    InterestadualTest()
        : declaration(addDeclaration())
    {
        // The tests use 1 and 2 as `Ref`, so both months are made up front.
        addMonth(declaration, 1);
        addMonth(declaration, 2);
        line.DBIndex(current());
    }

    // A line stored directly, with its tax.
    void store(int ref, int tipo, const char16_t* uf, int tax)
    {
        // The code is written as given, with no lookup of the state, so a line with a code of no
        // state can be stored too.
        exec(QStringLiteral("INSERT INTO \"tblDetalhesInterUFs\" (\"Declaração\", \"Ref\", \"Tipo\", \"UF\", "
                            "\"Imposto\") VALUES (?, ?, ?, ?, ?)"),
             {declaration, ref, tipo, s(uf), Currency::fromUnits(tax)});
    }
    Value storedTax(int ref, int tipo, const char16_t* uf)
    {
        return scalar(
            QStringLiteral("SELECT \"Imposto\" FROM \"tblDetalhesInterUFs\" WHERE \"Declaração\" = ? AND "
                           "\"Ref\" = ? AND \"Tipo\" = ? AND \"UF\" = ?"),
            {declaration, ref, tipo, s(uf)});
    }
    void name(Interestadual& l, int ref, int tipo)
    {
        // Sets the keys except the state, which each test gives by letters or by code, as the two
        // behave differently.
        l.set(CampoInterestadual::Declaração, declaration);
        l.set(CampoInterestadual::Ref, std::int16_t(ref));
        l.set(CampoInterestadual::Tipo, std::int16_t(tipo));
    }
    // The state letters of the lines the list holds, in its order.
    static QStringList letters(Interestaduais& lines)
    {
        QStringList found;
        // The walk ends when a move returns no line, and it leaves the list past its end.
        // `MoveFirst` does not start again from there, so every use of this function follows a new
        // `Fetch`.
        for (auto l = lines.MoveFirst(); l; l = lines.MoveNext()) {
            found.append(l->get(CampoInterestadual::Sigla).toText());
        }
        return found;
    }

    std::int32_t declaration;
    Interestadual line;
};

TEST_F(InterestadualTest, TheLettersSetTheStateCode)
{
    line.set(CampoInterestadual::Sigla, QStringLiteral("AM"));
    EXPECT_EQ(line.get(CampoInterestadual::UF), Value(QStringLiteral("13")));
    // Unknown letters are taken but the code stays, so the two fields can disagree: here XX beside
    // 13, the code of AM.
    line.set(CampoInterestadual::Sigla, QStringLiteral("XX"));
    EXPECT_EQ(line.get(CampoInterestadual::UF), Value(QStringLiteral("13"))) << "letters of no state keep the code";
    EXPECT_EQ(line.get(CampoInterestadual::Sigla), Value(QStringLiteral("XX")));

    // An object never bound looks the state up in the current database, and is bound to it.
    Interestadual unbound;
    unbound.set(CampoInterestadual::Sigla, QStringLiteral("SP"));
    EXPECT_EQ(unbound.get(CampoInterestadual::UF), Value(QStringLiteral("35")));
    EXPECT_TRUE(unbound.isBound());

    // An object bound to another database is bound again to the current one, where its line goes.
    const QString other = env.userDir() + QStringLiteral("/Outro.mdb");
    // The copy is taken while the table is still empty, so any line found in it later could only
    // have come from `elsewhere`.
    ASSERT_TRUE(QFile::copy(current(), other));
    ASSERT_GT(MantemDB().Db_Open(other), 0);
    Interestadual elsewhere;
    elsewhere.DBIndex(other);
    name(elsewhere, 1, 0);
    // Setting the letters is what moves the object to the current database; the keys named before
    // survive, and `Create` then inserts there: one line in the current file, none in the other.
    elsewhere.set(CampoInterestadual::Sigla, QStringLiteral("SP"));
    elsewhere.Create();
    EXPECT_EQ(count(QStringLiteral("tblDetalhesInterUFs")), 1);
    EXPECT_EQ(ObtemBancoAberto(other)
                  ->scalar(QStringLiteral("SELECT count(*) FROM \"tblDetalhesInterUFs\""), {},
                           platform::db::FieldType::Long)
                  .toLong(),
              0);

    // With no current database open, the letters change nothing.
    MantemDB().Db_close(current());
    Interestadual withoutDatabase;
    withoutDatabase.set(CampoInterestadual::Sigla, QStringLiteral("SP"));
    EXPECT_EQ(withoutDatabase.get(CampoInterestadual::UF), Value(QString()));
    EXPECT_EQ(withoutDatabase.get(CampoInterestadual::Sigla), Value(QString()));
    EXPECT_FALSE(withoutDatabase.isBound());
    // Unlike unknown letters, which are kept without a code, letters set while no current database
    // is open are dropped: SP and 35 both stay.
    elsewhere.set(CampoInterestadual::Sigla, QStringLiteral("AC"));
    EXPECT_EQ(elsewhere.get(CampoInterestadual::Sigla), Value(QStringLiteral("SP")));
    EXPECT_EQ(elsewhere.get(CampoInterestadual::UF), Value(QStringLiteral("35")));
}

TEST_F(InterestadualTest, TheLettersMatchInEitherCase)
{
    store(1, 0, u"11", 5);
    line.set(CampoInterestadual::Sigla, QStringLiteral("am"));
    EXPECT_EQ(line.get(CampoInterestadual::UF), Value(QStringLiteral("13")));
    // Code 11 is RO, so the lower-case letters must lead to the line stored above; its 5 units
    // prove that it was found.
    line.Fetch(declaration, 1, 0, QStringLiteral("ro"));
    EXPECT_EQ(line.get(CampoInterestadual::Imposto).toCurrency(), Currency::fromUnits(5));
    EXPECT_EQ(line.get(CampoInterestadual::Sigla), Value(QStringLiteral("RO"))) << "the letters as the table has them";
    line.set(CampoInterestadual::Sigla, QStringLiteral("rO"));
    line.Delete();
    EXPECT_EQ(count(QStringLiteral("tblDetalhesInterUFs")), 0);
}

TEST_F(InterestadualTest, ALineThatIsNotThereClearsTheObject)
{
    store(1, 0, u"11", 5);
    line.Fetch(declaration, 1, 0, QStringLiteral("RO"));
    EXPECT_EQ(line.get(CampoInterestadual::Imposto).toCurrency(), Currency::fromUnits(5));
    // Only type 0 was stored, so asking for type 1 finds nothing and must wipe the values just
    // read.
    line.Fetch(declaration, 1, 1, QStringLiteral("RO"));
    // The comparison is with an unused object because the empty values differ by field: `Ref` is
    // empty text, `Tipo` is Null and `OutrosProdutos` is 0.
    const Interestadual fresh;
    for (int i = 0; i <= static_cast<int>(CampoInterestadual::OutrosProdutos); ++i) {
        EXPECT_EQ(line.get(static_cast<CampoInterestadual>(i)), fresh.get(static_cast<CampoInterestadual>(i))) << i;
    }
    EXPECT_EQ(fresh.get(CampoInterestadual::Ref), Value(QString()));
    EXPECT_TRUE(fresh.get(CampoInterestadual::Tipo).isNull());
    EXPECT_EQ(fresh.get(CampoInterestadual::OutrosProdutos), Value(std::int16_t{0}));
}

TEST_F(InterestadualTest, CreateStoresTheStateCodeAndReadsTheLineBackStoreDoesNot)
{
    name(line, 1, 1);
    line.set(CampoInterestadual::Sigla, QStringLiteral("SP"));
    // The text has a decimal comma: 12,34 is stored as 1234 cents.
    line.set(CampoInterestadual::Imposto, QStringLiteral("12,34"));
    line.Create();
    EXPECT_EQ(storedTax(1, 1, u"35").toCurrency(), Currency::fromCents(1234));
    EXPECT_EQ(line.get(CampoInterestadual::Sigla), Value(QStringLiteral("SP")));

    // The code set directly with no letters, as the declaration copy does: the line is stored and, read
    // back by the letters, clears the object.
    Interestadual copied;
    copied.DBIndex(current());
    name(copied, 2, 0);
    copied.set(CampoInterestadual::UF, QStringLiteral("13"));
    copied.Create();
    EXPECT_EQ(count(QStringLiteral("tblDetalhesInterUFs")), 2);
    EXPECT_EQ(count(QStringLiteral("tblDetalhesInterUFs"), QStringLiteral("\"Ref\" = 2 AND \"UF\" = '13'")),
              1);
    EXPECT_EQ(copied.get(CampoInterestadual::Declaração), Value(std::int16_t{0}));
    EXPECT_EQ(copied.get(CampoInterestadual::UF), Value(QString()));
    EXPECT_EQ(copied.get(CampoInterestadual::Sigla), Value(QString()));
    // Reading back cleared the object, so the keys have to be named again. The refusal that
    // follows comes from the line which the first `Create` did store.
    name(copied, 2, 0);
    copied.set(CampoInterestadual::UF, QStringLiteral("13"));
    EXPECT_EQ(errorOf([&] { copied.Create(); }), platform::errc::DuplicateKey);

    // Store writes the same line and reads nothing back.
    Interestadual stored;
    stored.DBIndex(current());
    // Month 1 with type 0 is still free: the lines above are month 1 with type 1 and month 2 with
    // type 0.
    name(stored, 1, 0);
    stored.set(CampoInterestadual::UF, QStringLiteral("13"));
    stored.set(CampoInterestadual::Imposto, QStringLiteral("1,50"));
    stored.Store();
    EXPECT_EQ(storedTax(1, 0, u"13").toCurrency(), Currency::fromCents(150));
    EXPECT_EQ(stored.get(CampoInterestadual::Sigla), Value(QString()));
    // Nothing was read back, so the object still holds its keys and a second `Store` meets its own
    // line.
    EXPECT_EQ(errorOf([&] { stored.Store(); }), platform::errc::DuplicateKey);
}

TEST_F(InterestadualTest, UpdateRewritesTheAmountsOfTheLineLastRead)
{
    // The two lines differ only in month and tax, so the amounts tell which of them was written
    // and which was read.
    store(1, 0, u"11", 5);
    store(2, 0, u"11", 6);
    EXPECT_EQ(errorOf([&] { line.Update(); }), platform::errc::NoCurrentRecord) << "nothing was read";
    line.Fetch(declaration, 1, 0, QStringLiteral("RO"));
    line.set(CampoInterestadual::Imposto, 50);
    // The update goes to the line remembered from the fetch, so month 1 gets the 50. The changed
    // `Ref` matters only for the reading afterwards, which brings back the 6 of month 2.
    line.set(CampoInterestadual::Ref, std::int16_t{2});
    line.Update();
    EXPECT_EQ(storedTax(1, 0, u"11").toCurrency(), Currency::fromUnits(50));
    EXPECT_EQ(storedTax(2, 0, u"11").toCurrency(), Currency::fromUnits(6));
    EXPECT_EQ(line.get(CampoInterestadual::Imposto).toCurrency(), Currency::fromUnits(6)) << "then reads the month named";
    EXPECT_EQ(count(QStringLiteral("tblDetalhesInterUFs"), QStringLiteral("\"Ref\" = 1")), 1)
        << "the keys are never written";
}

TEST_F(InterestadualTest, DeleteFindsTheLineByTheStateLetters)
{
    store(1, 0, u"11", 5);
    store(1, 1, u"11", 6);
    line.Fetch(declaration, 1, 0, QStringLiteral("RO"));
    // As a pattern `R*` would match RO, and the object still holds code 11 because unknown letters
    // do not change it. That nothing is deleted shows that `Delete` goes by the exact letters, not
    // by a pattern or the code.
    line.set(CampoInterestadual::Sigla, QStringLiteral("R*"));
    line.Delete();
    EXPECT_EQ(count(QStringLiteral("tblDetalhesInterUFs")), 2) << "letters of no state delete nothing";
    line.set(CampoInterestadual::Sigla, QStringLiteral("RO"));
    line.Delete();
    EXPECT_TRUE(storedTax(1, 0, u"11").isEmpty());
    EXPECT_EQ(storedTax(1, 1, u"11").toCurrency(), Currency::fromUnits(6)) << "the other direction stays";
    // Deleting a line that is already gone raises nothing and leaves the one of type 1.
    line.Delete();
    EXPECT_EQ(count(QStringLiteral("tblDetalhesInterUFs")), 1);
}

TEST_F(InterestadualTest, TheThreeSelectionsAndTheirOrders)
{
    // Codes and letters sort apart: RO 11, AC 12, AM 13, SP 35.
    store(1, 0, u"35", 1);
    store(1, 0, u"11", 2);
    store(1, 0, u"12", 3);
    store(1, 1, u"13", 4);
    store(2, 0, u"12", 5);
    store(2, 0, u"99", 6); // a code of no state is never read
    Interestaduais lines;
    lines.DBIndex(current());
    // With the declaration alone, the lines of both months and types come in order of their
    // letters. AC appears once for each month, and the line with code 99 is missing: five of the
    // six stored.
    lines.Fetch(declaration);
    EXPECT_EQ(letters(lines), texts({u"AC", u"AC", u"AM", u"RO", u"SP"}));
    lines.Fetch(declaration, 1, 0);
    EXPECT_EQ(letters(lines), texts({u"AC", u"RO", u"SP"}));
    // By code the order is 11, 12, 35, which puts RO before AC.
    lines.Fetch(declaration, 1, 0, Interestaduais::Ordem::PorUF);
    EXPECT_EQ(letters(lines), texts({u"RO", u"AC", u"SP"}));
    // Month and letters accept patterns here. `A?` fits AC and AM, but AM was stored with type 1,
    // so only the AC of each month remains.
    lines.Fetch(declaration, QStringLiteral("*"), 0, QStringLiteral("A?"));
    EXPECT_EQ(letters(lines), texts({u"AC", u"AC"}));
    lines.Fetch(declaration, 2, 0);
    EXPECT_EQ(letters(lines), texts({u"AC"}));
}

TEST_F(InterestadualTest, TheColumnFunctionsReadOneColumnIntoTheListsLine)
{
    store(1, 0, u"35", 1);
    store(1, 0, u"11", 2);
    Interestaduais lines;
    lines.DBIndex(current());
    EXPECT_TRUE(lines.Imposto().isEmpty()) << "before any selection";
    lines.Fetch(declaration, 1, 0);
    // A column function without a row number reads the current row. After the fetch that is the
    // first one, RO with 2 units, since the list is sorted by letters.
    EXPECT_EQ(lines.Imposto().toCurrency(), Currency::fromUnits(2));
    // Giving a row number also moves the list there, so `UF` in the next check answers for SP.
    EXPECT_EQ(lines.Sigla(2), Value(QStringLiteral("SP")));
    EXPECT_EQ(lines.UF(), Value(QStringLiteral("35")));
    // The insert never set this column, so it reads as Null.
    EXPECT_TRUE(lines.ValorContabil1().isNull());
    EXPECT_TRUE(lines.Imposto(3).isEmpty());
    EXPECT_EQ(lines.Sigla(), Value(QStringLiteral("SP"))) << "a row out of range does not move";
    // Moves back to row 1, so that of the two moves below the first reaches SP and the second
    // passes the end.
    EXPECT_EQ(lines.Imposto(1).toCurrency(), Currency::fromUnits(2));
    lines.MoveNext();
    EXPECT_FALSE(lines.MoveNext());
    // The 1 belongs to SP, which the first `MoveNext` loaded; the move past the end did not
    // replace it.
    EXPECT_EQ(lines.Imposto().toCurrency(), Currency::fromUnits(1)) << "past the end: what the line held";
    EXPECT_FALSE(lines.MoveFirst()) << "after the end, the walk does not start again";
    EXPECT_FALSE(lines.MovePrevious());
}

TEST_F(InterestadualTest, TheListsLinesAreBoundToTheCurrentDatabase)
{
    store(1, 0, u"11", 2);
    store(1, 0, u"35", 1);
    Interestaduais lines;
    lines.DBIndex(current());
    lines.Fetch(declaration, 1, 0);
    // Nothing in this test binds the line that the list hands out. Its `Delete` still reaches the
    // current database and removes RO, leaving SP.
    auto first = lines.Item(1);
    ASSERT_TRUE(first);
    first->Delete();
    EXPECT_EQ(count(QStringLiteral("tblDetalhesInterUFs")), 1);
}

} // namespace
} // namespace Marsolt::test

/*
 * Checks a single municipal-share value and the list of such values against a database file. The
 * object is bound with DBIndex, filled by set or Fetch, and written by Create, Update or Delete. A
 * second object bound to the same file shows what was stored, since the first goes on holding what
 * its caller set. The list reads the same table: the arguments of its Fetch decide both which rows
 * it holds and their order.
 */
#include "data/objects/tests/ErrorOf.h"
#include "platform/Texts.h"
#include "second/data/objects/TORLUs.h"
#include "second/data/tests/QvTest.h"

namespace Marsolt::test {
namespace {

using Fenlow::test::errorOf;
using platform::Currency;
using platform::s;
using platform::Value;
using CampoTORLU = TORLU::Field;

class TORLUTest : public QvDatabaseTest {
protected:
    // The base class has opened the current database before these initialisers run, so the
    // declaration can be inserted here. The object is bound afterwards and has read nothing when a
    // test starts.
    TORLUTest()
        : declaration(addDeclaration())
    {
        value.DBIndex(current());
    }

    // A value stored directly; gives its number.
    std::int32_t store(const char16_t* code, const Value& municipality, int amount)
    {
        exec(QStringLiteral(
                 "INSERT INTO \"tblTORLU\" (\"Declaração\", \"CódTORLU\", \"Município\", \"Valor\") "
                 "VALUES (?, ?, ?, ?)"),
             {declaration, s(code), municipality, Currency::fromUnits(amount)});
        // The highest number is taken to be the row just inserted, which holds as long as numbers
        // grow with each insert.
        return scalar(QStringLiteral("SELECT max(\"Código\") FROM \"tblTORLU\"")).toLong();
    }
    // The municipality names of the values the list holds, in its order ("-" for none).
    static QStringList names(TORLUs& list)
    {
        QStringList found;
        for (auto v = list.MoveFirst(); v; v = list.MoveNext()) {
            // A name is null both for a row without a municipality and for one whose code has no
            // municipality, such as 11009, so both show as "-".
            found.append(v->get(CampoTORLU::Município).isNull() ? QStringLiteral("-") : v->get(CampoTORLU::Município).toText());
        }
        return found;
    }

    std::int32_t declaration;
    TORLU value;
};

TEST_F(TORLUTest, AValueThatIsNotThereLeavesTheObjectAsItWas)
{
    value.Fetch(99);
    // An object that has read nothing gives 0 for these three numbers and null for the codes and
    // the name.
    EXPECT_EQ(value.get(CampoTORLU::Declaração), Value(std::int16_t{0}));
    EXPECT_EQ(value.get(CampoTORLU::Código), Value(std::int16_t{0}));
    EXPECT_EQ(value.get(CampoTORLU::Valor), Value(std::int16_t{0}));
    EXPECT_TRUE(value.get(CampoTORLU::CódTORLU).isNull());
    EXPECT_TRUE(value.get(CampoTORLU::Município).isNull());
    EXPECT_TRUE(value.get(CampoTORLU::CódMunicípio).isNull());

    // This is the table's single row, so code + 1 finds nothing and the object must go on holding
    // the row read just before.
    const std::int32_t code = store(u"1.1", s(u"11003"), 7);
    value.Fetch(code);
    value.Fetch(code + 1);
    EXPECT_EQ(value.get(CampoTORLU::Município), Value(QStringLiteral("Bela Vista")));
    EXPECT_EQ(value.get(CampoTORLU::CódMunicípio), Value(QStringLiteral("11003")));
    EXPECT_EQ(value.get(CampoTORLU::Valor).toCurrency(), Currency::fromUnits(7));
}

TEST_F(TORLUTest, CreateGivesTheNewNumberAndUpdateRewritesOnlyMunicipalityAndValue)
{
    value.set(CampoTORLU::Declaração, declaration);
    value.set(CampoTORLU::CódTORLU, QStringLiteral("1.1"));
    value.set(CampoTORLU::CódMunicípio, QStringLiteral("11001"));
    value.set(CampoTORLU::Município, QStringLiteral("escrito pelo chamador"));
    value.set(CampoTORLU::Valor, QStringLiteral("1.234,56"));
    value.Create();
    const Value code = value.get(CampoTORLU::Código);
    EXPECT_EQ(code, scalar(QStringLiteral("SELECT max(\"Código\") FROM \"tblTORLU\"")));
    EXPECT_EQ(value.get(CampoTORLU::Município), Value(QStringLiteral("escrito pelo chamador")))
        << "nothing is read back";

    TORLU other;
    other.DBIndex(current());
    other.Fetch(code);
    // The name follows the stored municipality code: 11001 reads back as Cacoal, not as the text
    // the caller set before Create.
    EXPECT_EQ(other.get(CampoTORLU::Município), Value(QStringLiteral("Cacoal")));
    other.set(CampoTORLU::CódTORLU, QStringLiteral("3.1"));
    other.set(CampoTORLU::Declaração, declaration + 1);
    other.set(CampoTORLU::CódMunicípio, QStringLiteral("11002"));
    other.set(CampoTORLU::Valor, 10);
    other.Update();
    other.Fetch(code);
    EXPECT_EQ(other.get(CampoTORLU::CódTORLU), Value(QStringLiteral("1.1")));
    EXPECT_EQ(other.get(CampoTORLU::Declaração), Value(declaration));
    EXPECT_EQ(other.get(CampoTORLU::Município), Value(QStringLiteral("Águas Claras")));
    EXPECT_EQ(other.get(CampoTORLU::Valor).toCurrency(), Currency::fromUnits(10));

    // The row is found by the number the object holds. With 999 Update raises, while Delete with
    // the same number passes silently.
    other.set(CampoTORLU::Código, 999);
    EXPECT_EQ(errorOf([&] { other.Update(); }), platform::errc::NoCurrentRecord);
    other.Delete();
    EXPECT_EQ(count(QStringLiteral("tblTORLU")), 1) << "a number without a row deletes nothing";
    value.Delete();
    EXPECT_EQ(count(QStringLiteral("tblTORLU")), 0) << "after Create the object knows its row";
}

TEST_F(TORLUTest, TheListsSelectionsAndOrders)
{
    store(u"1.1", s(u"11001"), 1);    // Cacoal
    store(u"1.1", s(u"11002"), 2);    // Águas Claras
    store(u"1.1", s(u"11009"), 3);    // no such municipality
    store(u"1.3", s(u"11004"), 4);    // Ariquemes
    store(u"3.1", Value::null(), 5);  // a single value
    TORLUs list;
    list.DBIndex(current());
    list.Fetch(declaration);
    EXPECT_EQ(names(list), texts({u"Cacoal", u"Águas Claras", u"-", u"Ariquemes", u"-"}))
        << "by code, then by municipality code";
    // A code pattern also changes the order. 1.* leaves out the 3.1 row, the nameless row comes
    // first, and Águas Claras stands before Ariquemes, which a plain comparison of characters
    // would not give.
    list.Fetch(declaration, QStringLiteral("1.*"));
    EXPECT_EQ(names(list), texts({u"-", u"Águas Claras", u"Ariquemes", u"Cacoal"})) << "by municipality name";
    // The brackets match one character of the set, so of the three 1.1 rows 11001 and 11002 stay
    // and 11009 goes.
    list.Fetch(declaration, QStringLiteral("1.1"), QStringLiteral("1100[12]"));
    EXPECT_EQ(names(list), texts({u"Águas Claras", u"Cacoal"}));
    list.Fetch(declaration, std::nullopt, QStringLiteral("11001"));
    EXPECT_EQ(list.Count(), 5) << "a municipality without a code is ignored";
    list.Fetch(declaration, QStringLiteral("3.1"));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item()->get(CampoTORLU::Valor).toCurrency(), Currency::fromUnits(5));
    list.Fetch(declaration + 1);
    EXPECT_EQ(list.Count(), 0);
}

} // namespace
} // namespace Marsolt::test

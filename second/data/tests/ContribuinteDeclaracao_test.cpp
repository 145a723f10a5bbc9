/*
 * Runs the joined view of taxpayers and declarations over five declarations of three taxpayers,
 * plus one taxpayer who has none. The fixture's constructor writes the rows and binds `view`, and
 * the tests then select by type, consistency, sort order and year pattern. One test compares the
 * rows walked with those expected; the other follows what the fields hold past the end, after an
 * empty selection and after a write.
 */
#include "platform/Texts.h"
#include "second/data/objects/ContribuinteDeclaracao.h"
#include "second/data/tests/QvTest.h"

namespace Marsolt::test {
namespace {

using platform::s;
using platform::Value;
using CampoContribuinteDeclaracao = ContribuinteDeclaracao::Field;

class ContribuinteDeclaracaoTest : public QvDatabaseTest {
protected:
    ContribuinteDeclaracaoTest()
    {
        // IE, year, type, consistent (Null: never checked).
        const std::tuple<const char16_t*, int, int, Value> declarations[] = {
            {u"100000003", 2010, 1, true},  {u"100000003", 2011, 2, true},
            {u"200000001", 2010, 1, false}, {u"200000001", 2011, 3, Value::null()},
            {u"300000002", 2010, 2, false},
        };
        for (const auto& [ie, year, type, consistent] : declarations) {
            const std::int32_t number = addDeclaration(s(ie), year);
            // `addDeclaration` is given only the taxpayer and the year, so type and flag are
            // written afterwards through the number it returns.
            exec(QStringLiteral("UPDATE \"tblDeclaração\" SET \"Tipo\" = ?, \"Consistente\" = ? WHERE "
                                "\"Declaração\" = ?"),
                 {type, consistent, number});
        }
        // This taxpayer has no declaration and must appear in no selection, not even one that asks
        // for every type.
        exec(QStringLiteral(
            "INSERT INTO \"tblContribuinte\" (\"IE\", \"RazãoSocial\") VALUES ('400000000', 'SEM')"));
        view.DBIndex(current());
    }

    // The taxpayer and year of every row the view walks to.
    QStringList walk()
    {
        QStringList rows;
        // `Last` turns true only once the walk has passed the final row, so that row is collected
        // too; an empty selection gives an empty list.
        for (view.MoveFirst(); !view.Last(); view.MoveNext()) {
            rows.append(view.get(CampoContribuinteDeclaracao::IE).toText() + u'/' + view.get(CampoContribuinteDeclaracao::Exercício).toText());
        }
        return rows;
    }

    ContribuinteDeclaracao view;
};

TEST_F(ContribuinteDeclaracaoTest, SelectsByTypeConsistencyAndYear)
{
    struct Case {
        std::uint8_t tipo;
        bool consistente;
        std::uint8_t ordenadoPor;
        const char16_t* exercicio;
        QStringList rows;
    };
    // The two empty results differ: no declaration has type 0, while one of type 3 exists
    // (200000001/2011) but its Null flag does not count as consistent.
    const Case cases[] = {
        // Not consistent, every type (a Null flag is not consistent), sorted by the last digit of the IE.
        {4, false, 1, u"*", texts({u"200000001/2010", u"200000001/2011", u"300000002/2010"})},
        {2, true, 0, u"*", texts({u"100000003/2011"})},
        {1, true, 2, u"201?", texts({u"100000003/2010"})},
        {4, true, 2, u"*", texts({u"100000003/2010", u"100000003/2011"})},
        {4, false, 2, u"2010", texts({u"200000001/2010", u"300000002/2010"})},
        {0, false, 0, u"*", {}},
        {3, true, 0, u"*", {}},
    };
    // One view serves all the cases, so each `Fetch` must replace the previous selection and
    // position completely.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.tipo) << ' ' << c.consistente << ' ' << int(c.ordenadoPor));
        view.Fetch(c.tipo, c.consistente, c.ordenadoPor, s(c.exercicio));
        EXPECT_EQ(view.Count(), c.rows.size());
        EXPECT_EQ(walk(), c.rows);
    }
}

TEST_F(ContribuinteDeclaracaoTest, TheFieldsHoldTheLastRowLoaded)
{
    // Only 100000003/2011 is both of type 2 and consistent, so a single `MoveNext` already passes
    // the end.
    view.Fetch(2, true, 0, QStringLiteral("*"));
    EXPECT_EQ(view.get(CampoContribuinteDeclaracao::IE), Value(QStringLiteral("100000003"))) << "Fetch loads the first row";
    EXPECT_EQ(view.get(CampoContribuinteDeclaracao::RS), Value(QStringLiteral("EMPRESA")));
    EXPECT_EQ(view.get(CampoContribuinteDeclaracao::Tipo), Value(std::int16_t{2}));
    EXPECT_EQ(view.get(CampoContribuinteDeclaracao::CEP), Value::null());
    view.MoveNext();
    EXPECT_TRUE(view.Last());
    EXPECT_EQ(view.get(CampoContribuinteDeclaracao::Exercício), Value(std::int16_t{2011})) << "past the end the last row stays";
    view.MovePrevious();
    EXPECT_EQ(view.get(CampoContribuinteDeclaracao::Exercício), Value(std::int16_t{2011}));

    view.Fetch(1, true, 0, QStringLiteral("1999"));
    EXPECT_TRUE(view.Last());
    EXPECT_EQ(view.Count(), 0);
    EXPECT_EQ(view.get(CampoContribuinteDeclaracao::Exercício), Value(std::int16_t{2011})) << "an empty selection changes no field";

    view.set(CampoContribuinteDeclaracao::RS, QStringLiteral("OUTRA"));
    view.Fetch(2, true, 0, QStringLiteral("*"));
    EXPECT_EQ(view.get(CampoContribuinteDeclaracao::RS), Value(QStringLiteral("EMPRESA"))) << "a field written changes only the object";
    view.Clear();
    EXPECT_TRUE(view.get(CampoContribuinteDeclaracao::Declaração).isNull());
}

} // namespace
} // namespace Marsolt::test

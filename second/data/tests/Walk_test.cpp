// The walk conformance table of the declaration tables' collections, over every QV collection.
#include "data/objects/tests/WalkConformance.h"
#include "platform/Texts.h"
#include "second/data/objects/Contribuintes.h"
#include "second/data/objects/Entrada.h"
#include "second/data/objects/Interestaduais.h"
#include "second/data/objects/Referencia.h"
#include "second/data/objects/Saida.h"
#include "second/data/objects/TORLUs.h"
#include "second/data/objects/declaracoes.h"
#include "second/data/tests/QvTest.h"

#include <functional>
#include <memory>

namespace Marsolt::test {
namespace {

using Fenlow::test::Walker;
using Fenlow::test::WalkerFor;
using platform::s;
using platform::Value;

// Declared ahead because the two types need each other: a case's function takes the fixture by
// reference, and the fixture takes the case as its parameter type.
class Walk;

// Seeds three rows whose keys, in the collection's order, are the case's `keys`, and builds the walker.
struct WalkCase {
    const char* name;
    // Runs inside the test, once the database is open; the number it gets is that of the 2010
    // declaration the test has just added.
    std::function<std::unique_ptr<Walker>(Walk&, std::int32_t declaration)> make;
    QStringList keys;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of the bytes of the structure.
void PrintTo(const WalkCase& walkCase, std::ostream* out)
{
    *out << walkCase.name;
}

// The using declarations make protected members of the base public, because the seeding functions
// of the cases are lambdas outside the class and reach the database through a reference to the
// fixture.
class Walk : public QvDatabaseTest, public ::testing::WithParamInterface<WalkCase> {
public:
    using QvDatabaseTest::addDeclaration;
    using QvDatabaseTest::addMonth;
    using QvDatabaseTest::current;
    using QvDatabaseTest::exec;

    void insertRows(const char16_t* sql, const std::vector<QList<Value>>& rows)
    {
        for (const auto& row : rows) {
            exec(s(sql), row);
        }
    }
};

// The field is captured by value because the walker keeps the lambda after this call has returned.
// Keys are compared as text, so numeric fields such as Ref fit the same table as names.
template <typename C, typename E>
std::unique_ptr<Walker> walker(Walk& fixture, typename WalkerFor<C, E>::Fetch fetch, typename E::Field field)
{
    return std::make_unique<WalkerFor<C, E>>(fixture.current(), std::move(fetch),
                                             [field](const E& e) { return e.get(field).toText(); });
}

// Months 5, 1 and 3 of the declaration, with their rows in `table` when it is given.
template <typename C, typename E> WalkCase monthCase(const char* name, const char16_t* table)
{
    return {name,
            [=](Walk& f, std::int32_t n) {
                // The months go in out of order, so a collection that gave them back as inserted
                // would yield 5, 1, 3 and fail against the expected 1, 3, 5.
                for (const int month : {5, 1, 3}) {
                    f.addMonth(n, month);
                    // Without a table the months themselves are the rows under test, and addMonth
                    // has already made them.
                    if (table) {
                        f.exec(QStringLiteral("INSERT INTO \"%1\" (\"Declaração\", \"Ref\") VALUES (?, ?)")
                                   .arg(s(table)),
                               {n, month});
                    }
                }
                // Month 7 is not seeded, so it gives the empty selection; without a month the
                // fetch takes all three.
                return walker<C, E>(
                    f, [n](C& c, bool empty) { c.Fetch(n, empty ? std::optional<Value>(7) : std::nullopt); },
                    E::Field::Ref);
            },
            {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5")}};
}

// The cases are built when the tests are registered, before a fixture or a database exists, so
// they hold functions that seed later and do no work here.
std::vector<WalkCase> walkCases()
{
    return {
        {"declaracoes",
         [](Walk& f, std::int32_t) {
             // The test itself has added 2010. With 2011 and then 2009 added, the expected 2010,
             // 2011, 2009 is the order in which the declarations were made, not the order of the
             // years.
             for (const int year : {2011, 2009}) {
                 f.addDeclaration(QStringLiteral("100000001"), year);
             }
             return walker<declaracoes, declaracao>(
                 f,
                 [](declaracoes& c, bool empty) {
                     c.Fetch(QStringLiteral("100000001"), empty ? std::optional<Value>(1999) : std::nullopt);
                 },
                 declaracao::Field::Exercício);
         },
         {QStringLiteral("2010"), QStringLiteral("2011"), QStringLiteral("2009")}},
        monthCase<Referencias, Referencia>("Referencias", nullptr),
        monthCase<Entradas, Entrada>("Entradas", u"tblEntradas"),
        monthCase<Saidas, Saida>("Saidas", u"tblSaídas"),
        {"Interestaduais",
         [](Walk& f, std::int32_t n) {
             f.addMonth(n, 2);
             // The order is by the state's letters, not its code: 35, 11 and 13 read back as SP,
             // RO and AM and must come out as AM, RO, SP, where code order would give RO, AM, SP.
             f.insertRows(u"INSERT INTO \"tblDetalhesInterUFs\" (\"Declaração\", \"Ref\", \"Tipo\", \"UF\") "
                          u"VALUES (?, 2, 1, ?)",
                          {{n, s(u"35")}, {n, s(u"11")}, {n, s(u"13")}});
             // The three rows have type 1, so asking for type 0 selects nothing.
             return walker<Interestaduais, Interestadual>(
                 f, [n](Interestaduais& c, bool empty) { c.Fetch(n, 2, empty ? 0 : 1); },
                 Interestadual::Field::Sigla);
         },
         {QStringLiteral("AM"), QStringLiteral("RO"), QStringLiteral("SP")}},
        {"Contribuintes",
         [](Walk& f, std::int32_t) {
             // The test's declaration brought taxpayer 100000001 with it. The table is emptied
             // first so that the same registration can go in again and exactly three rows remain.
             f.exec(s(u"DELETE FROM \"tblContribuinte\""));
             f.insertRows(u"INSERT INTO \"tblContribuinte\" (\"IE\") VALUES (?)",
                          {{s(u"300000003")}, {s(u"100000001")}, {s(u"200000002")}});
             return walker<Contribuintes, Contribuinte>(
                 f,
                 [](Contribuintes& c, bool empty) {
                     if (empty) {
                         c.Fetch(s(u"900000009"));
                     } else {
                         c.Fetch();
                     }
                 },
                 Contribuinte::Field::IE);
         },
         {QStringLiteral("100000001"), QStringLiteral("200000002"), QStringLiteral("300000003")}},
        {"TORLUs",
         [](Walk& f, std::int32_t n) {
             // The codes 11003, 11001 and 11002 stand for Bela Vista, Cacoal and Águas Claras. The
             // expected order is by name with the accented letter sorted as an A, which neither
             // the codes nor the insertion order would give.
             f.insertRows(
                 u"INSERT INTO \"tblTORLU\" (\"Declaração\", \"CódTORLU\", \"Município\", \"Valor\") "
                 u"VALUES (?, '1.1', ?, 1)",
                 {{n, s(u"11003")}, {n, s(u"11001")}, {n, s(u"11002")}});
             return walker<TORLUs, TORLU>(
                 f, [n](TORLUs& c, bool empty) { c.Fetch(n, empty ? s(u"9.9") : s(u"1.1")); },
                 TORLU::Field::Município);
         },
         {QStringLiteral("Águas Claras"), QStringLiteral("Bela Vista"), QStringLiteral("Cacoal")}},
    };
}

// The declaration is added while the arguments are evaluated, so it is in the database before the
// case's function seeds its own rows.
TEST_P(Walk, ReturnsEachRowInOrderThenNothing)
{
    const auto walker = GetParam().make(*this, addDeclaration());
    Fenlow::test::expectEachRowInOrderThenNothing(*walker, GetParam().keys);
}

TEST_P(Walk, EmptySelectionGivesNothing)
{
    const auto walker = GetParam().make(*this, addDeclaration());
    Fenlow::test::expectEmptySelectionGivesNothing(*walker);
}

TEST_P(Walk, ItemHandsOutCopies)
{
    const auto walker = GetParam().make(*this, addDeclaration());
    Fenlow::test::expectItemHandsOutCopies(*walker, GetParam().keys);
}

// The case's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryCollection, Walk, ::testing::ValuesIn(walkCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Marsolt::test

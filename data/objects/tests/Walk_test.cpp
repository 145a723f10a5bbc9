// The walk conformance table over every collection of the declaration tables.
#include "data/objects/CFOPs.h"
#include "data/objects/Contribuintes.h"
#include "data/objects/DetalhesZFMALC.h"
#include "data/objects/IESubstituidos.h"
#include "data/objects/IESubstitutos.h"
#include "data/objects/IEsRemetentes.h"
#include "data/objects/Interestaduais.h"
#include "data/objects/OcorrenciasCreditos.h"
#include "data/objects/Ocorrencias.h"
#include "data/objects/Pagamentos.h"
#include "data/objects/Referencias.h"
#include "data/objects/RegistroExps.h"
#include "data/objects/TORLUs.h"
#include "data/objects/tests/DeclarationFixture.h"
#include "data/objects/tests/WalkConformance.h"
#include "platform/Texts.h"

#include <functional>
#include <memory>

namespace Fenlow::test {
namespace {

using platform::Value;

// Seeds three rows whose keys, in the collection's order, are the case's `keys`, and builds the walker.
struct WalkCase {
    // Shown in failure messages and appended to the test names, so it must be unique in the table
    // and hold just ASCII letters, digits or underscores; hence "Ocorrencias" without its accent.
    const char* name;
    // Runs inside a test, once the declaration exists: it inserts the rows and returns a walker
    // whose fetch can be told to select nothing.
    std::function<std::unique_ptr<Walker>(DeclarationFixture&, std::int32_t declaration)> make;
    // The key field's texts as the walk must give them. Apart from the Ocorrencias case, the rows
    // go in in another order, so a collection that does not sort fails.
    QStringList keys;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WalkCase; without it a failing case would be shown as raw bytes.
void PrintTo(const WalkCase& walkCase, std::ostream* out)
{
    *out << walkCase.name;
}

// Makes three fixture members public, so that the free helpers and the lambdas of the table, which
// are not members, can reach the database. WithParamInterface adds the parameter alone, as the
// fixture already brings the test base class.
class Walk : public DeclarationFixture, public ::testing::WithParamInterface<WalkCase> {
public:
    using DeclarationFixture::exec;
    using DeclarationFixture::path;
    using DeclarationFixture::scalar;
};

using platform::s;

// C and E cannot be deduced from the arguments, so callers name both. The cast is unchecked: the
// fixture must be the running Walk, which holds because the tests pass themselves.
template <typename C, typename E>
std::unique_ptr<Walker> walker(DeclarationFixture& fixture, typename WalkerFor<C, E>::Fetch fetch,
                               typename E::Field field)
{
    // Keys are compared as text whatever the field's type, which is why the table writes dates as
    // "20/01/2013".
    return std::make_unique<WalkerFor<C, E>>(static_cast<Walk&>(fixture).path(), std::move(fetch),
                                             [field](const E& e) { return e.get(field).toText(); });
}

// Runs the statement once per row, in the order given; a row must hold as many values as the
// statement has question marks.
void insertRows(DeclarationFixture& fixture, const char16_t* sql, const std::vector<QList<Value>>& rows)
{
    for (const auto& row : rows) {
        static_cast<Walk&>(fixture).exec(s(sql), row);
    }
}

// An occurrence of the declaration, for the lists that hang on one.
std::int32_t addOccurrence(DeclarationFixture& fixture, std::int32_t declaration)
{
    auto& t = static_cast<Walk&>(fixture);
    t.exec(s(u"INSERT INTO \"tblOcorrências\" (\"NroQOR\", \"CódSubItem\", \"Valor\", \"OpPróprias\") "
                u"VALUES (?, '002.10', 10000, -1)"),
           {declaration});
    // Takes the highest code as that of the row just inserted, so it relies on growing codes and
    // must run before another occurrence is added.
    return t.scalar(QStringLiteral("SELECT max(\"Código\") FROM \"tblOcorrências\"")).toLong();
}

// Builds the case of a detail table keyed by occurrence code and one registration column;
// `withInvoice` also fills its NF column. The lambda copies what it uses, since it runs after this
// function has returned.
template <typename C, typename E>
WalkCase occurrenceList(const char* name, const char16_t* table, const char16_t* column,
                        typename E::Field field, bool withInvoice = false)
{
    return {
        name,
        [=](DeclarationFixture& f, std::int32_t n) {
            const auto code = addOccurrence(f, n);
            // C goes in first, so the expected A, B, C can come from the collection's sorting but
            // not from the order of insertion.
            for (const auto* registration : {u"C", u"A", u"B"}) {
                // For IESubstitutos the markers give ("Código", "IESubstituto", "Valor", "NF")
                // VALUES (?, ?, 1, '1'); without an invoice %3 and %4 become empty and two columns
                // fewer need a value from the text.
                static_cast<Walk&>(f).exec(
                    QStringLiteral("INSERT INTO \"%1\" (\"Código\", \"%2\", \"Valor\"%3) VALUES (?, ?, 1%4)")
                        .arg(s(table), s(column), withInvoice ? QStringLiteral(", \"NF\"") : QString(),
                             withInvoice ? QStringLiteral(", '1'") : QString()),
                    {code, s(registration)});
            }
            // `code` is the highest in the table, so `code + 1` names no occurrence and selects
            // nothing.
            return walker<C, E>(
                f, [code](C& c, bool empty) { c.Fetch(empty ? code + 1 : code); }, field);
        },
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}};
}

// Runs when the tests are registered, before a fixture exists, so it may hold names, functions and
// keys but must not touch a database itself.
std::vector<WalkCase> walkCases()
{
    return {
        {"CFOPs",
         [](DeclarationFixture& f, std::int32_t n) {
             insertRows(f, u"INSERT INTO \"tblDetalhesCFOPs\" (\"NroQOR\", \"CFOP\") VALUES (?, ?)",
                        {{n, s(u"5.102")}, {n, s(u"1.102")}, {n, s(u"2.101")}});
             // The empty selection asks for n + 1, a declaration this case gives no CFOP, while
             // the three rows stay in the table.
             return walker<CFOPs, CFOP>(
                 f, [n](CFOPs& c, bool empty) { c.Fetch(empty ? n + 1 : n); }, CFOP::Field::CFOP);
         },
         {QStringLiteral("1.102"), QStringLiteral("2.101"), QStringLiteral("5.102")}},
        {"Referencias",
         [](DeclarationFixture& f, std::int32_t) {
             // The contributor goes in before the declarations that carry its IE. This list is
             // selected by IE, so the number of the test's own declaration is not used.
             static_cast<Walk&>(f).exec(
                 s(u"INSERT INTO \"tblContribuinte\" (\"IE\") VALUES ('220000000002')"));
             insertRows(f, u"INSERT INTO \"tblQOR\" (\"IE\", \"Ref1\") VALUES ('220000000002', ?)",
                        {{QDate(2013, 5, 20)}, {QDate(2013, 1, 20)}, {QDate(2013, 3, 20)}});
             return walker<Referencias, Referencia>(
                 f, [](Referencias& c, bool empty) { c.Fetch(empty ? s(u"990") : s(u"220000000002")); },
                 Referencia::Field::Ref1);
         },
         {QStringLiteral("20/01/2013"), QStringLiteral("20/03/2013"), QStringLiteral("20/05/2013")}},
        {"Contribuintes",
         [](DeclarationFixture& f, std::int32_t) {
             // Fetch without an argument takes the whole table, so contributors already there
             // would come out beside the three expected.
             static_cast<Walk&>(f).exec(s(u"DELETE FROM \"tblContribuinte\""));
             // The expected 100, 35, 19 is descending by number; ascending text would give 100,
             // 19, 35 and fail.
             insertRows(f, u"INSERT INTO \"tblContribuinte\" (\"IE\") VALUES (?)",
                        {{s(u"19")}, {s(u"100")}, {s(u"35")}});
             return walker<Contribuintes, Contribuinte>(
                 f,
                 [](Contribuintes& c, bool empty) {
                     if (empty) {
                         c.Fetch(s(u"77"));
                     } else {
                         c.Fetch();
                     }
                 },
                 Contribuinte::Field::IE);
         },
         {QStringLiteral("100"), QStringLiteral("35"), QStringLiteral("19")}},
        {"Interestaduais",
         [](DeclarationFixture& f, std::int32_t n) {
             // The detail rows below repeat this declaration and CFOP, so their parent goes in
             // first.
             static_cast<Walk&>(f).exec(
                 s(u"INSERT INTO \"tblDetalhesCFOPs\" (\"NroQOR\", \"CFOP\") VALUES (?, '6.101')"), {n});
             // The codes 35, 11 and 13 are SP, RO and AM. The key read is the abbreviation and the
             // expected order is alphabetical; sorting by code would put RO first.
             insertRows(
                 f,
                 u"INSERT INTO \"tblDetalhesInterUFs\" (\"NroQOR\", \"CFOP\", \"UF\") VALUES (?, '6.101', ?)",
                 {{n, s(u"35")}, {n, s(u"11")}, {n, s(u"13")}});
             // The empty selection keeps the declaration and changes the CFOP, so the case also
             // fails if the CFOP is left out of the filter.
             return walker<Interestaduais, Interestadual>(
                 f,
                 [n](Interestaduais& c, bool empty) { c.Fetch(n, empty ? s(u"5.999") : s(u"6.101")); },
                 Interestadual::Field::Sigla);
         },
         {QStringLiteral("AM"), QStringLiteral("RO"), QStringLiteral("SP")}},
        {"DetalhesZFMALC",
         [](DeclarationFixture& f, std::int32_t n) {
             auto& t = static_cast<Walk&>(f);
             // Rows go in from the outer level to the inner: the CFOP, its state, then the
             // invoices, which repeat the '6.109' and '13' of both.
             t.exec(s(u"INSERT INTO \"tblDetalhesCFOPs\" (\"NroQOR\", \"CFOP\") VALUES (?, '6.109')"),
                    {n});
             t.exec(s(u"INSERT INTO \"tblDetalhesInterUFs\" (\"NroQOR\", \"CFOP\", \"UF\") VALUES (?, "
                         u"'6.109', '13')"),
                    {n});
             // Entry numbers 1, 2, 3 go with invoices 300, 100, 200, so a list sorted by entry
             // number would start with 300 and fail.
             insertRows(
                 f,
                 u"INSERT INTO \"tblZFM_ALC\" (\"NroQOR\", \"CFOP\", \"UF\", \"NroLançamento\", \"NF\") "
                 u"VALUES (?, '6.109', '13', ?, ?)",
                 {{n, 1, s(u"300")}, {n, 2, s(u"100")}, {n, 3, s(u"200")}});
             return walker<DetalhesZFMALC, DetalheZFMALC>(
                 f,
                 [n](DetalhesZFMALC& c, bool empty) { c.Fetch(n, empty ? s(u"5.999") : s(u"6.109")); },
                 DetalheZFMALC::Field::NF);
         },
         {QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300")}},
        {"Ocorrencias",
         [](DeclarationFixture& f, std::int32_t n) {
             // Here the expected order is that of insertion; sorting by CódSubItem would put
             // 002.01 first and fail.
             insertRows(
                 f,
                 u"INSERT INTO \"tblOcorrências\" (\"NroQOR\", \"CódSubItem\", \"Valor\", \"OpPróprias\") "
                 u"VALUES (?, ?, 1, -1)",
                 {{n, s(u"007.99")}, {n, s(u"002.01")}, {n, s(u"014.01")}});
             // The rows stored with -1 are selected by true; false asks for the other kind, of
             // which this case inserts none.
             return walker<Ocorrências, Ocorrência>(
                 f, [n](Ocorrências& c, bool empty) { c.Fetch(n, !empty); }, Ocorrência::Field::CódSubItem);
         },
         {QStringLiteral("007.99"), QStringLiteral("002.01"), QStringLiteral("014.01")}},
        occurrenceList<IEsRemetentes, IERemetente>("IEsRemetentes", u"tblIEsRemetente", u"IERemetente",
                                                   IERemetente::Field::IERemetente),
        occurrenceList<IESubstitutos, IESubstituto>("IESubstitutos", u"tblIESubstituto", u"IESubstituto",
                                                    IESubstituto::Field::IESubstituto, true),
        occurrenceList<IESubstituidos, IESubstituido>("IESubstituidos", u"tblIESubstituido", u"IESubstituido",
                                                      IESubstituido::Field::IESubstituido, true),
        occurrenceList<OcorrenciasCreditos, OcorrenciasCredito>("OcorrenciasCreditos", u"tblRecibosCredito",
                                                                u"CodAutorização",
                                                                OcorrenciasCredito::Field::CodAutorização),
        {"TORLUs",
         [](DeclarationFixture& f, std::int32_t n) {
             // The rows store municipality codes while the expected keys are names, so the case
             // also fails if Município gives back the stored code.
             insertRows(f,
                        u"INSERT INTO \"tblTORLU\" (\"NroQOR\", \"CódTORLU\", \"Município\", \"Valor\") "
                        u"VALUES (?, '2.2', ?, 1)",
                        {{n, s(u"0003")}, {n, s(u"0001")}, {n, s(u"0002")}});
             return walker<TORLUs, TORLU>(
                 f, [n](TORLUs& c, bool empty) { c.Fetch(n, empty ? s(u"9.9") : s(u"2.2")); },
                 TORLU::Field::Município);
         },
         {QStringLiteral("ARIQUEMES"), QStringLiteral("CACOAL"), QStringLiteral("PORTO VELHO")}},
        {"RegistroExps",
         [](DeclarationFixture& f, std::int32_t n) {
             insertRows(
                 f, u"INSERT INTO \"tblRegistroExportação\" (\"NroQOR\", \"RE\") VALUES (?, ?)",
                 {{n, s(u"13/0000000003")}, {n, s(u"13/0000000001")}, {n, s(u"13/0000000002")}});
             return walker<RegistroExps, RegistroExp>(
                 f, [n](RegistroExps& c, bool empty) { c.Fetch(empty ? n + 1 : n); }, RegistroExp::Field::RE);
         },
         {QStringLiteral("13/0000000001"), QStringLiteral("13/0000000002"), QStringLiteral("13/0000000003")}},
        {"Pagamentos",
         [](DeclarationFixture& f, std::int32_t n) {
             // The expected order is chronological: sorted as text, 10/02/2013 would come before
             // 20/01/2013.
             insertRows(f,
                        u"INSERT INTO \"tblPagamento\" (\"NroQOR\", \"OpPróprias\", \"Data\", \"Valor\") "
                        u"VALUES (?, -1, ?, 10000)",
                        {{n, s(u"10/02/2013")}, {n, s(u"05/01/2013")}, {n, s(u"20/01/2013")}});
             return walker<Pagamentos, Pagamento>(
                 f, [n](Pagamentos& c, bool empty) { c.Fetch(n, !empty); }, Pagamento::Field::Data);
         },
         {QStringLiteral("05/01/2013"), QStringLiteral("20/01/2013"), QStringLiteral("10/02/2013")}},
    };
}

TEST_P(Walk, ReturnsEachRowInOrderThenNothing)
{
    // The argument is evaluated before `make` runs, so the declaration is stored by the time the
    // rows refer to it.
    const auto walker = GetParam().make(*this, addDeclaration());
    expectEachRowInOrderThenNothing(*walker, GetParam().keys);
}

// The three rows are seeded here too, so an empty walk is the work of the selection and not of
// empty tables.
TEST_P(Walk, EmptySelectionGivesNothing)
{
    const auto walker = GetParam().make(*this, addDeclaration());
    expectEmptySelectionGivesNothing(*walker);
}

TEST_P(Walk, ItemHandsOutCopies)
{
    const auto walker = GetParam().make(*this, addDeclaration());
    expectItemHandsOutCopies(*walker, GetParam().keys);
}

// The three tests above run once per case, under names such as
// EveryCollection/Walk.EmptySelectionGivesNothing/CFOPs, so a new collection needs just a new row
// in the table.
INSTANTIATE_TEST_SUITE_P(EveryCollection, Walk, ::testing::ValuesIn(walkCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Fenlow::test

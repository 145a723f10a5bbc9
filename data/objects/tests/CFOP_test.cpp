/*
 * Checks the line entity and its collection against a real declaration database, which the fixture
 * builds anew for each test. The tests write through the entity or by plain SQL and then compare
 * what the objects report with what the tables hold. Lookups by key and by pattern are set side by
 * side, since the two must not behave alike.
 */
#include "data/objects/CFOPs.h"
#include "data/objects/tests/DeclarationFixture.h"
#include "data/objects/tests/ErrorOf.h"
#include "platform/Money.h"

namespace Fenlow::test {
namespace {

using platform::Value;
using CampoCFOP = CFOP::Field;

class CFOPTest : public DeclarationFixture {
protected:
    // The declaration is added first, as the lines created below need its number; binding the
    // entity to the path must come before its first `Create` or `Fetch`.
    CFOPTest()
        : declaration(addDeclaration())
    {
        line.DBIndex(path());
    }

    // Clearing first keeps values of an earlier line out of the new one. The entity still holds
    // the created line afterwards, which lets a test call `Create` again to provoke a duplicate.
    void create(const QString& code, const Value& tax)
    {
        line.Clear();
        line.set(CampoCFOP::NroQOR, declaration);
        line.set(CampoCFOP::CFOP, code);
        line.set(CampoCFOP::Imposto, tax);
        line.Create();
    }

    std::int32_t declaration;
    CFOP line;
};

TEST_F(CFOPTest, CreateReadsTheStoredRowBack)
{
    create(QStringLiteral("5.102"), QStringLiteral("1.234,56"));
    // The tax was set as text with a thousands point, yet it comes back as the amount parsed from
    // \"1234,56\", so the entity shows the stored value rather than the one typed.
    EXPECT_EQ(line.get(CampoCFOP::Imposto), Value(*platform::parseMoney(QStringLiteral("1234,56"))));
    EXPECT_EQ(line.get(CampoCFOP::ImpRetSubstituido).type(), platform::ValueType::Currency)
        << "0 stored as an amount";
    EXPECT_EQ(errorOf([&] { line.Create(); }), platform::errc::DuplicateKey);
}

// Three lines are stored, two of them beginning with 5. By key, \"5*\" must match none; in the
// collection it must give those two.
TEST_F(CFOPTest, KeyLookupsUseEqualityWhileTheCollectionTakesAPattern)
{
    create(QStringLiteral("5.102"), std::int32_t{10});
    create(QStringLiteral("5.405"), std::int32_t{20});
    create(QStringLiteral("1.102"), std::int32_t{30});

    line.Fetch(declaration, QStringLiteral("5*"));
    EXPECT_TRUE(line.get(CampoCFOP::CFOP).isNull()) << "a pattern found a line by key";
    // The fetch left the key empty, so the pattern is put back by hand to show that `Update` and
    // `Delete` also compare it literally.
    line.set(CampoCFOP::NroQOR, declaration);
    line.set(CampoCFOP::CFOP, QStringLiteral("5*"));
    EXPECT_EQ(errorOf([&] { line.Update(); }), platform::errc::NoCurrentRecord);
    // Unlike `Update`, deleting a key that matches nothing raises no error, and the three lines
    // remain.
    line.Delete();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM \"tblDetalhesCFOPs\"")), Value(std::int32_t{3}));

    CFOPs lines;
    lines.DBIndex(path());
    lines.Fetch(declaration, QStringLiteral("5*"));
    EXPECT_EQ(lines.Count(), 2);
    lines.Fetch(declaration);
    EXPECT_EQ(lines.Count(), 3);
}

TEST_F(CFOPTest, TheCheckReadsNullWithheldAmountsAsZeroText)
{
    // Plain SQL leaves out the withheld amounts, which stay Null; `Create` would have stored 0.
    exec(QStringLiteral("INSERT INTO \"tblDetalhesCFOPs\" (\"NroQOR\", \"CFOP\") VALUES (?, '5.102')"),
         {declaration});
    line.Fetch(declaration, QStringLiteral("5.102"));
    EXPECT_TRUE(line.get(CampoCFOP::ImpRetSubstituido).isNull());
    CFOPs lines;
    lines.DBIndex(path());
    lines.Fetch(declaration);
    EXPECT_EQ(lines.Item()->get(CampoCFOP::ImpRetSubstituido), Value(QStringLiteral("0")));
    EXPECT_EQ(lines.Item()->get(CampoCFOP::ImpRetSubstitutoST), Value(QStringLiteral("0")));
}

TEST_F(CFOPTest, DeleteZFMALCRemovesEveryInvoiceOfTheLine)
{
    create(QStringLiteral("6.109"), std::int32_t{0});
    exec(QStringLiteral(
             "INSERT INTO \"tblDetalhesInterUFs\" (\"NroQOR\", \"CFOP\", \"UF\") VALUES (?, '6.109', '13')"),
         {declaration});
    // Three invoices under one line and state show that the deletion goes by line and is not
    // limited to a single invoice, while the state's own row must survive.
    for (const std::int32_t invoice : {1, 2, 3}) {
        exec(QStringLiteral("INSERT INTO \"tblZFM_ALC\" (\"NroQOR\", \"CFOP\", \"UF\", \"NroLançamento\") "
                            "VALUES (?, '6.109', '13', ?)"),
             {declaration, invoice});
    }
    line.DeleteZFM_ALC(declaration, QStringLiteral("6.109"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM \"tblZFM_ALC\"")), Value(std::int32_t{0}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM \"tblDetalhesInterUFs\"")), Value(std::int32_t{1}));
}

TEST_F(CFOPTest, AnUnboundObjectRaises)
{
    CFOP unbound;
    EXPECT_EQ(errorOf([&] { unbound.Fetch(declaration, QStringLiteral("5.102")); }), 91);
    EXPECT_EQ(errorOf([&] { unbound.Create(); }), 91);
    // Binding fails at once for a path that was never opened, here the real one with a letter
    // appended.
    EXPECT_NE(errorOf([&] { unbound.DBIndex(path() + QStringLiteral("x")); }), 0);
}

} // namespace
} // namespace Fenlow::test

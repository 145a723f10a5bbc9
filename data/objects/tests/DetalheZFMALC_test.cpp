/*
 * Checks the invoice entity and its list, above all what each fills from the joined fixed table of
 * municipalities. The constructor stores the line and the state row that the invoices belong to,
 * and each test then creates invoices through the entity. The entity and the list differ on
 * purpose in the abbreviation and in the line's key, and the tests hold both to that.
 */
#include "data/objects/DetalhesZFMALC.h"
#include "data/objects/tests/DeclarationFixture.h"

namespace Fenlow::test {
namespace {

using platform::Value;
using CampoZFMALC = DetalheZFMALC::Field;

class DetalheZFMALCTest : public DeclarationFixture {
protected:
    // The rows are inserted from the top down, declaration, line \"6.109\" and then state \"13\",
    // so that each invoice created later has its parents.
    DetalheZFMALCTest()
        : declaration(addDeclaration())
    {
        exec(QStringLiteral("INSERT INTO \"tblDetalhesCFOPs\" (\"NroQOR\", \"CFOP\") VALUES (?, '6.109')"),
             {declaration});
        exec(QStringLiteral("INSERT INTO \"tblDetalhesInterUFs\" (\"NroQOR\", \"CFOP\", \"UF\") VALUES (?, "
                            "'6.109', '13')"),
             {declaration});
        invoice.DBIndex(path());
    }

    // Returns the number the invoice has after `Create`. It is not set here, so it comes from
    // storing the row, and tests use it to tell invoices apart or to fetch one again.
    Value create(const Value& nf, const Value& municipality)
    {
        invoice.Clear();
        invoice.set(CampoZFMALC::NroQOR, declaration);
        invoice.set(CampoZFMALC::CFOP, QStringLiteral("6.109"));
        invoice.set(CampoZFMALC::UF, QStringLiteral("13"));
        invoice.set(CampoZFMALC::NF, nf);
        invoice.set(CampoZFMALC::MunicípioDest, municipality);
        invoice.set(CampoZFMALC::Valor, QStringLiteral("100,00"));
        invoice.Create();
        return invoice.get(CampoZFMALC::NroLançamento);
    }

    std::int32_t declaration;
    DetalheZFMALC invoice;
};

TEST_F(DetalheZFMALCTest, TheMunicipalityIsJoinedAndEveryInvoiceKept)
{
    const Value first = create(QStringLiteral("20"), QStringLiteral("0255"));
    EXPECT_EQ(invoice.get(CampoZFMALC::Município), Value(QStringLiteral("MANAUS")));
    EXPECT_TRUE(invoice.get(CampoZFMALC::Sigla).isEmpty()) << "the entity does not fill the abbreviation";
    // \"9999\" is in none of the fixture's municipality rows. The invoice must be kept all the
    // same, with a Null name, rather than be lost in the join.
    const Value second = create(QStringLiteral("100"), QStringLiteral("9999"));
    EXPECT_NE(first, second);
    EXPECT_TRUE(invoice.get(CampoZFMALC::Município).isNull());

    DetalhesZFMALC invoices;
    invoices.DBIndex(path());
    invoices.Fetch(declaration, QStringLiteral("6.109"));
    ASSERT_EQ(invoices.Count(), 2);
    // Positions start at 1. As text \"100\" sorts before \"20\", so the invoice created second
    // comes first; a numeric order would swap the two.
    const auto unknown = invoices.Item(1);
    const auto manaus = invoices.Item(2);
    EXPECT_EQ(unknown->get(CampoZFMALC::NF), Value(QStringLiteral("100"))) << "ordered by the number as text";
    EXPECT_TRUE(unknown->get(CampoZFMALC::Sigla).isNull());
    EXPECT_EQ(manaus->get(CampoZFMALC::Sigla), Value(QStringLiteral("AM")));
    EXPECT_EQ(manaus->get(CampoZFMALC::Município), Value(QStringLiteral("MANAUS")));
    // The list leaves the declaration number at its cleared value, 0, so code that takes an item
    // from it cannot read the owner there.
    EXPECT_EQ(manaus->get(CampoZFMALC::NroQOR), Value(std::int16_t{0})) << "the list does not carry the line";
}

TEST_F(DetalheZFMALCTest, UpdateRewritesTheInvoiceOfItsNumber)
{
    const Value number = create(QStringLiteral("20"), QStringLiteral("0255"));
    // Only the municipality's code is changed; the name checked after the update is BRASILÉIA, so
    // `Update` refreshes the joined value as well.
    invoice.set(CampoZFMALC::MunicípioDest, QStringLiteral("0107"));
    invoice.Update();
    EXPECT_EQ(invoice.get(CampoZFMALC::Município), Value(QStringLiteral("BRASILÉIA")));
    invoice.Delete();
    // Fetching the deleted number finds nothing, which leaves the other properties cleared but
    // keeps the number asked for. A kept number is therefore no sign that a row was found; the
    // Null `CFOP` is.
    invoice.Fetch(number);
    EXPECT_TRUE(invoice.get(CampoZFMALC::CFOP).isNull());
    EXPECT_EQ(invoice.get(CampoZFMALC::NroLançamento), number) << "Clear leaves the number";
}

} // namespace
} // namespace Fenlow::test

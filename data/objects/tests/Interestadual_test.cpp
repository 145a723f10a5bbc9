/*
 * Checks the tax lines kept per state under a CFOP line of a declaration. Setting the abbreviation
 * looks up the state's code, and Create, Fetch, Update and Delete then work on the line of that
 * declaration, CFOP and state. The tests follow that path through the object and confirm the
 * outcome in the table or through the collection. A line needs its CFOP line stored first, and an
 * object needs DBIndex before an abbreviation can be turned into a code.
 */
#include "data/objects/Interestaduais.h"
#include "data/objects/tests/DeclarationFixture.h"
#include "data/objects/tests/ErrorOf.h"

namespace Fenlow::test {
namespace {

using platform::Value;
using CampoInterestadual = Interestadual::Field;

class InterestadualTest : public DeclarationFixture {
protected:
    InterestadualTest()
        : declaration(addDeclaration())
    {
        // The parent line for 6.101. Without it Create is refused, as the last test shows with
        // 5.102.
        exec(QStringLiteral("INSERT INTO \"tblDetalhesCFOPs\" (\"NroQOR\", \"CFOP\") VALUES (?, '6.101')"),
             {declaration});
        line.DBIndex(path());
    }

    std::int32_t declaration;
    Interestadual line;
};

TEST_F(InterestadualTest, TheAbbreviationSetsTheStateCodeOnABoundObject)
{
    line.set(CampoInterestadual::Sigla, QStringLiteral("AM"));
    EXPECT_EQ(line.get(CampoInterestadual::UF), Value(QStringLiteral("13")));
    line.set(CampoInterestadual::Sigla, QStringLiteral("XX"));
    EXPECT_EQ(line.get(CampoInterestadual::UF), Value(QStringLiteral("13"))) << "an unknown abbreviation keeps the code";
    EXPECT_EQ(line.get(CampoInterestadual::Sigla), Value(QStringLiteral("XX")));

    // With no database to look in, the code stays an empty text even for a known abbreviation.
    Interestadual unbound;
    unbound.set(CampoInterestadual::Sigla, QStringLiteral("AM"));
    EXPECT_EQ(unbound.get(CampoInterestadual::UF), Value(QString()));
}

TEST_F(InterestadualTest, TheAbbreviationMatchesInEitherCase)
{
    line.set(CampoInterestadual::NroQOR, declaration);
    line.set(CampoInterestadual::CFOP, QStringLiteral("6.101"));
    line.set(CampoInterestadual::Sigla, QStringLiteral("sp"));
    EXPECT_EQ(line.get(CampoInterestadual::UF), Value(QStringLiteral("35")));
    // The object reloads itself after Create, so the abbreviation typed as "sp" comes back as
    // "SP".
    line.Create();
    EXPECT_EQ(line.get(CampoInterestadual::Sigla), Value(QStringLiteral("SP"))) << "read back with the table's letters";
    line.Fetch(declaration, QStringLiteral("6.101"), QStringLiteral("Sp"));
    EXPECT_EQ(line.get(CampoInterestadual::UF), Value(QStringLiteral("35")));
    line.set(CampoInterestadual::Sigla, QStringLiteral("sP"));
    line.Delete();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM \"tblDetalhesInterUFs\"")), Value(std::int32_t{0}));
}

TEST_F(InterestadualTest, CreateUpdateAndDeleteByState)
{
    line.set(CampoInterestadual::NroQOR, declaration);
    line.set(CampoInterestadual::CFOP, QStringLiteral("6.101"));
    line.set(CampoInterestadual::Sigla, QStringLiteral("SP"));
    line.set(CampoInterestadual::Imposto, QStringLiteral("12,34"));
    line.Create();
    EXPECT_EQ(line.get(CampoInterestadual::UF), Value(QStringLiteral("35")));

    line.set(CampoInterestadual::Imposto, std::int32_t{99});
    line.Update();
    Interestaduais lines;
    lines.DBIndex(path());
    // The pattern "*" selects the lines of all states. Positions start at 1, so with one line
    // stored Imposto(2) is past the end and empty.
    lines.Fetch(declaration, QStringLiteral("*"));
    EXPECT_EQ(lines.Sigla(), Value(QStringLiteral("SP")));
    EXPECT_EQ(lines.Imposto(1).toCurrency(), platform::Currency::fromUnits(99));
    EXPECT_TRUE(lines.Imposto(2).isEmpty());

    line.Clear();
    line.set(CampoInterestadual::NroQOR, declaration);
    line.set(CampoInterestadual::CFOP, QStringLiteral("6.101"));
    // Delete takes the abbreviation literally: "S*" does not match SP, and the line is still there
    // afterwards.
    line.set(CampoInterestadual::Sigla, QStringLiteral("S*"));
    line.Delete();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM \"tblDetalhesInterUFs\"")), Value(std::int32_t{1}));
    line.set(CampoInterestadual::Sigla, QStringLiteral("SP"));
    line.Delete();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM \"tblDetalhesInterUFs\"")), Value(std::int32_t{0}));
}

// Update writes the line that was fetched or created, not the one the abbreviation now names.
// After a change of state it must fail, even though a line for AM exists.
TEST_F(InterestadualTest, AnUpdateAfterTheStateWasLetWritesNoLine)
{
    for (const char* state : {"SP", "AM"}) {
        line.Clear();
        line.set(CampoInterestadual::NroQOR, declaration);
        line.set(CampoInterestadual::CFOP, QStringLiteral("6.101"));
        line.set(CampoInterestadual::Sigla, QString::fromLatin1(state));
        line.Create();
    }
    // Takes the state's code, 35 for SP or 13 for AM, not the abbreviation used in the loops.
    const auto taxOf = [&](const char* state) {
        return scalar(QStringLiteral("SELECT \"Imposto\" FROM \"tblDetalhesInterUFs\" WHERE \"UF\" = ?"),
                      {QString::fromLatin1(state)})
            .toCurrency();
    };
    // Another known state, and one tblEstados does not hold (the code then stays the fetched line's).
    for (const char* let : {"AM", "XX"}) {
        SCOPED_TRACE(let);
        line.Fetch(declaration, QStringLiteral("6.101"), QStringLiteral("SP"));
        line.set(CampoInterestadual::Imposto, QStringLiteral("50,00"));
        line.set(CampoInterestadual::Sigla, QString::fromLatin1(let));
        EXPECT_EQ(errorOf([&] { line.Update(); }), platform::errc::NoCurrentRecord);
        EXPECT_EQ(taxOf("35"), platform::Currency()) << "the line fetched before is not written";
        EXPECT_EQ(taxOf("13"), platform::Currency());
    }

    // The same steps without a change of state do write, which shows that the change caused the
    // refusals above.
    line.Fetch(declaration, QStringLiteral("6.101"), QStringLiteral("AM"));
    line.set(CampoInterestadual::Imposto, QStringLiteral("50,00"));
    line.Update();
    EXPECT_EQ(taxOf("13"), platform::Currency::fromUnits(50)) << "a fetched line is written";
    EXPECT_EQ(taxOf("35"), platform::Currency());
}

TEST_F(InterestadualTest, ALineWithoutItsCFOPLineIsRefused)
{
    line.set(CampoInterestadual::NroQOR, declaration);
    line.set(CampoInterestadual::CFOP, QStringLiteral("5.102"));
    line.set(CampoInterestadual::Sigla, QStringLiteral("AM"));
    // After the failed Create the object keeps its values instead of being cleared or reloaded.
    EXPECT_NE(errorOf([&] { line.Create(); }), 0);
    EXPECT_EQ(line.get(CampoInterestadual::CFOP), Value(QStringLiteral("5.102")));
}

} // namespace
} // namespace Fenlow::test

/*
 * Checks the occurrences of a declaration, singly and as a list, with the sender and credit
 * receipt rows that hang on an occurrence's code. Create stores a row and reads back its generated
 * code, which later serves as the key for Update, Delete and the dependent rows. Fetch selects by
 * declaration, own or substitution side and an optional pattern on the sub-item code.
 */
#include "data/objects/IEsRemetentes.h"
#include "data/objects/OcorrenciasCredito.h"
#include "data/objects/Ocorrencias.h"
#include "data/objects/tests/DeclarationFixture.h"
#include "data/objects/tests/ErrorOf.h"

namespace Fenlow::test {
namespace {

using platform::Value;
using CampoOcorrencia = Ocorrência::Field;

class OcorrênciaTest : public DeclarationFixture {
protected:
    OcorrênciaTest()
        : declaration(addDeclaration())
    {
        occurrence.DBIndex(path());
    }

    // Stores one occurrence and returns the code it was given. Clear comes first because
    // `occurrence` is reused and would otherwise carry over values from the row before.
    Value create(const QString& code, const QString& value, bool own)
    {
        occurrence.Clear();
        occurrence.set(CampoOcorrencia::NroQOR, declaration);
        occurrence.set(CampoOcorrencia::CódSubItem, code);
        occurrence.set(CampoOcorrencia::FLegal, QStringLiteral("Art. 1º"));
        occurrence.set(CampoOcorrencia::Ocorrência, QStringLiteral("Ocorrência"));
        occurrence.set(CampoOcorrencia::Valor, value);
        occurrence.set(CampoOcorrencia::opPróprias, own);
        occurrence.Create();
        return occurrence.get(CampoOcorrencia::Código);
    }

    std::int32_t declaration;
    Ocorrência occurrence;
};

// Both rows share declaration, side and sub-item, so reading back by those fields could return the
// first one. The value 20 proves that the second row was loaded.
TEST_F(OcorrênciaTest, ACreateAfterAnotherOfTheSameCodeReadsBackTheNewRow)
{
    const Value first = create(QStringLiteral("002.10"), QStringLiteral("10,00"), true);
    const Value second = create(QStringLiteral("002.10"), QStringLiteral("20,00"), true);
    EXPECT_NE(first, second);
    EXPECT_EQ(occurrence.get(CampoOcorrencia::Valor), Value(platform::Currency::fromUnits(20)));
    occurrence.Fetch(declaration, true, QStringLiteral("002*"));
    EXPECT_EQ(occurrence.get(CampoOcorrencia::Código), first) << "Fetch loads the lowest code";
}

TEST_F(OcorrênciaTest, OwnAndSubstitutionOccurrencesAreApart)
{
    create(QStringLiteral("007.01"), QStringLiteral("1,00"), true);
    create(QStringLiteral("007.01"), QStringLiteral("2,00"), false);
    create(QStringLiteral("014.01"), QStringLiteral("3,00"), false);
    Ocorrências list;
    list.DBIndex(path());
    // With no pattern given, the two substitution rows are selected and the own 007.01 is left
    // out.
    list.Fetch(declaration, false);
    EXPECT_EQ(list.Count(), 2);
    for (auto row = list.MoveFirst(); row; row = list.MoveNext()) {
        EXPECT_EQ(row->get(CampoOcorrencia::opPróprias), Value(false));
    }
    list.Fetch(declaration, true, QStringLiteral("007*"));
    EXPECT_EQ(list.Count(), 1);
    occurrence.Fetch(declaration, false, QStringLiteral("007.01"));
    EXPECT_EQ(occurrence.get(CampoOcorrencia::Valor), Value(platform::Currency::fromUnits(2)));
}

TEST_F(OcorrênciaTest, UpdateAndDeleteByCodeAndTheirLists)
{
    const Value code = create(QStringLiteral("002.10"), QStringLiteral("10,00"), true);
    IERemetente sender;
    sender.DBIndex(path());
    sender.set(IERemetente::Field::Código, code);
    sender.set(IERemetente::Field::IERemetente, QStringLiteral("110.042.490.114"));
    sender.set(IERemetente::Field::Valor, QStringLiteral("5,00"));
    sender.Create();
    // The sender keeps its key after Create, so creating it again collides with the row just
    // stored.
    EXPECT_EQ(errorOf([&] { sender.Create(); }), platform::errc::DuplicateKey);
    sender.set(IERemetente::Field::Valor, QStringLiteral("6,00"));
    sender.Update();

    OcorrenciasCredito receipt;
    receipt.DBIndex(path());
    receipt.set(OcorrenciasCredito::Field::Código, code);
    receipt.set(OcorrenciasCredito::Field::CodAutorização, QStringLiteral("ABCD.1234.EFGH"));
    receipt.Create();
    // A Fetch that finds nothing resets the object: its code reads 0 instead of the code set
    // before.
    receipt.Fetch(code, QStringLiteral("XXXX*"));
    EXPECT_EQ(receipt.get(OcorrenciasCredito::Field::Código), Value(std::int16_t{0}));

    // No row has the code -1, so Update raises an error instead of passing in silence.
    occurrence.set(CampoOcorrencia::Código, std::int16_t{-1});
    EXPECT_EQ(errorOf([&] { occurrence.Update(); }), platform::errc::NoCurrentRecord);
    occurrence.set(CampoOcorrencia::Código, code);
    // Deleting the occurrence also removes its sender rows, while the receipt with the same code
    // stays.
    occurrence.Delete();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM \"tblIEsRemetente\"")), Value(std::int32_t{0}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM \"tblRecibosCredito\"")), Value(std::int32_t{1}))
        << "credit receipts have no relation";
}

} // namespace
} // namespace Fenlow::test

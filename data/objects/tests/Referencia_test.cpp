/*
 * Checks declarations looked up by taxpayer and month, and the payment and export registration
 * rows that belong to them. Create stores a declaration and reads back its new number, and Fetch
 * finds it again from a date in the month. Delete removes the declaration together with its
 * payments. A declaration can be created only for a taxpayer already in the database, so the tests
 * call addDeclaration first.
 */
#include "data/objects/Pagamento.h"
#include "data/objects/Referencias.h"
#include "data/objects/RegistroExp.h"
#include "data/objects/tests/DeclarationFixture.h"
#include "data/objects/tests/ErrorOf.h"

namespace Fenlow::test {
namespace {

using platform::Value;
using CampoReferencia = Referencia::Field;

class ReferenciaTest : public DeclarationFixture {
protected:
    ReferenciaTest() { reference.DBIndex(path()); }

    // Stores a declaration for the month, given as MM/yyyy, and returns its number. The day 20
    // completes the date.
    Value create(const QString& month)
    {
        reference.Clear();
        reference.set(CampoReferencia::IE, QStringLiteral("110042490114"));
        reference.set(CampoReferencia::RegTrib, QStringLiteral("01"));
        reference.set(CampoReferencia::Ref1, QStringLiteral("20/") + month);
        reference.Create();
        return reference.get(CampoReferencia::NroQOR);
    }

    Referencia reference;
};

TEST_F(ReferenciaTest, CreateGivesTheNewNumberAndFetchFindsItByMonth)
{
    addDeclaration();
    const Value first = create(QStringLiteral("04/2013"));
    const Value second = create(QStringLiteral("04/2013"));
    EXPECT_NE(first, second) << "a second declaration of the month reads back as itself";
    // The time of day does not hinder the match, and of the two April declarations the first is
    // loaded. A month without a declaration gives number 0, and text that is no date is an error.
    reference.Fetch(QStringLiteral("110042490114"), QStringLiteral("20/04/2013 10:30:00"));
    EXPECT_EQ(reference.get(CampoReferencia::NroQOR), first);
    reference.Fetch(QStringLiteral("110042490114"), QStringLiteral("20/05/2013"));
    EXPECT_EQ(reference.get(CampoReferencia::NroQOR), Value(std::int16_t{0}));
    EXPECT_EQ(errorOf([&] { reference.Fetch(QStringLiteral("110042490114"), QStringLiteral("maio")); }),
              platform::errc::TypeMismatch);
}

TEST_F(ReferenciaTest, DeleteTakesEveryRowOfTheDeclaration)
{
    const auto declaration = addDeclaration();
    Pagamento payment;
    payment.DBIndex(path());
    payment.set(Pagamento::Field::NroQOR, declaration);
    payment.set(Pagamento::Field::Data, QStringLiteral("05/03/2013"));
    // A whole number is taken as currency units, so 150 reads back as 150,00.
    payment.set(Pagamento::Field::Valor, std::int32_t{150});
    payment.Create();
    EXPECT_GT(payment.get(Pagamento::Field::PagtoID).toLong(), 0);
    EXPECT_EQ(payment.get(Pagamento::Field::Valor), Value(platform::Currency::fromUnits(150)));

    // Loads the declaration made by addDeclaration, so that Delete has its number.
    reference.Fetch(QStringLiteral("110042490114"), QStringLiteral("20/03/2013"));
    reference.Delete();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM \"tblPagamento\"")), Value(std::int32_t{0}));
    // Delete on a cleared object must pass without an error.
    reference.Clear();
    reference.Delete();

    Referencia orphan;
    orphan.DBIndex(path());
    orphan.set(CampoReferencia::IE, QStringLiteral("999"));
    orphan.set(CampoReferencia::Ref1, QStringLiteral("20/03/2013"));
    EXPECT_NE(errorOf([&] { orphan.Create(); }), 0) << "a declaration without its taxpayer";
}

// The registration number is part of the key, so Update has to find the row by the old number and
// write the new one. Repeating it finds no row and raises an error.
TEST_F(ReferenciaTest, AnExportNumberChangesThroughUpdateOnce)
{
    const auto declaration = addDeclaration();
    RegistroExp registration;
    registration.DBIndex(path());
    registration.set(RegistroExp::Field::NroQOR, declaration);
    registration.set(RegistroExp::Field::RE, QStringLiteral("13/0000000001"));
    registration.Create();
    registration.set(RegistroExp::Field::RE, QStringLiteral("13/0000000002"));
    registration.Update();
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"RE\" FROM \"tblRegistroExportação\"")),
              Value(QStringLiteral("13/0000000002")));
    EXPECT_EQ(errorOf([&] { registration.Update(); }), platform::errc::NoCurrentRecord);
    // Fetch accepts a pattern, but Delete takes the same text as a literal number and matches
    // nothing.
    registration.Fetch(declaration, QStringLiteral("13/*"));
    registration.set(RegistroExp::Field::RE, QStringLiteral("13/*"));
    registration.Delete();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM \"tblRegistroExportação\"")),
              Value(std::int32_t{1}))
        << "a pattern deleted a registration by key";
}

} // namespace
} // namespace Fenlow::test

/*
 * Checks how the taxpayer entity clears, stores, updates, fetches and deletes its row, with most
 * attention to the state, whose rules depend on the first digit of the registration. Results are
 * mostly read back by SQL, so that a value held only in the entity cannot pass for a stored one.
 * Each test starts with a database of its own and the entity already bound to it.
 */
#include "data/objects/Contribuintes.h"
#include "data/objects/tests/DeclarationFixture.h"
#include "data/objects/tests/ErrorOf.h"

namespace Fenlow::test {
namespace {

using platform::Value;
using CampoContribuinte = Contribuinte::Field;

class ContribuinteTest : public DeclarationFixture {
protected:
    ContribuinteTest() { taxpayer.DBIndex(path()); }

    // Reads the column directly, past the entity, whose property may differ from the row after a
    // set or a refused update.
    Value storedState(const QString& ie)
    {
        return scalar(QStringLiteral("SELECT \"UF\" FROM \"tblContribuinte\" WHERE \"IE\" = ?"), {ie});
    }
    // Only three properties are set after the clearing, so the others are stored with their
    // cleared values. The entity keeps the registration, and later `Update` calls in a test act on
    // this row.
    void create(const QString& ie, const Value& state)
    {
        taxpayer.Clear();
        taxpayer.set(CampoContribuinte::IE, ie);
        taxpayer.set(CampoContribuinte::RS, QStringLiteral("EMPRESA"));
        taxpayer.set(CampoContribuinte::UF, state);
        taxpayer.Create();
    }

    Contribuinte taxpayer;
};

TEST_F(ContribuinteTest, ClearValuesAreTheBlankMasksAndNull)
{
    const Contribuinte fresh;
    // The loop runs from slot 0 to `Email`, the last enumerator, so a field added after it would
    // go untested unless the bound is moved.
    for (int i = 0; i <= static_cast<int>(CampoContribuinte::Email); ++i) {
        const auto field = static_cast<CampoContribuinte>(i);
        const Value expected = field == CampoContribuinte::CNPJ   ? Value(QStringLiteral("__.___.___/____-__"))
                               : field == CampoContribuinte::CNAE ? Value(QStringLiteral("____-_/__"))
                               : field == CampoContribuinte::CEP  ? Value(QStringLiteral("_____-___"))
                                                  : Value::null();
        EXPECT_EQ(fresh.get(field), expected) << i;
    }
    // `CEP` is not set by the helper, so the blank mask found in the row shows that cleared values
    // are written as they are, not turned into Null.
    create(QStringLiteral("110000000001"), QStringLiteral("RO"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"CEP\" FROM \"tblContribuinte\" WHERE \"IE\" = '110000000001'")),
              Value(QStringLiteral("_____-___")));
}

// Follows one registration beginning with 8 through create, an update with an empty state and an
// update with a real one, then repeats the empty state with a registration beginning with 1, where
// it must fail.
TEST_F(ContribuinteTest, ARegistrationBeginningWith8MayHaveNoState)
{
    create(QStringLiteral("800000000001"), QStringLiteral("RO"));
    EXPECT_TRUE(storedState(QStringLiteral("800000000001")).isNull()) << "Create stored the state";

    // A state is put in by SQL because `Create` dropped the one given. The update with an empty
    // state must then leave AM alone instead of erasing it.
    exec(QStringLiteral("UPDATE \"tblContribuinte\" SET \"UF\" = 'AM' WHERE \"IE\" = '800000000001'"));
    taxpayer.set(CampoContribuinte::UF, QString());
    taxpayer.Update();
    EXPECT_EQ(storedState(QStringLiteral("800000000001")), Value(QStringLiteral("AM")));
    // A state that is not empty is written even for this kind of registration, so RR replaces AM.
    taxpayer.set(CampoContribuinte::UF, QStringLiteral("RR"));
    taxpayer.Update();
    EXPECT_EQ(storedState(QStringLiteral("800000000001")), Value(QStringLiteral("RR")));

    create(QStringLiteral("110000000001"), QStringLiteral("RO"));
    // The name is changed along with the state so that a partly applied update would show: after
    // the refusal both RO and EMPRESA must still be there.
    taxpayer.set(CampoContribuinte::RS, QStringLiteral("OUTRA"));
    taxpayer.set(CampoContribuinte::UF, QString());
    EXPECT_NE(errorOf([&] { taxpayer.Update(); }), 0)
        << "an empty state for any other registration is refused";
    EXPECT_EQ(storedState(QStringLiteral("110000000001")), Value(QStringLiteral("RO")));
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT \"RazãoSocial\" FROM \"tblContribuinte\" WHERE \"IE\" = '110000000001'")),
              Value(QStringLiteral("EMPRESA")))
        << "nothing of the refused update is written";
}

TEST_F(ContribuinteTest, FetchAndTheListGiveANullStateAsStored)
{
    create(QStringLiteral("800000000001"), Value::null());
    // Clearing removes what `create` left in the entity, so the values checked next can come only
    // from the fetch.
    taxpayer.Clear();
    taxpayer.Fetch(QStringLiteral("800000000001"));
    EXPECT_TRUE(taxpayer.get(CampoContribuinte::UF).isNull());
    Contribuintes list;
    list.DBIndex(path());
    list.Fetch(QStringLiteral("800000000001"));
    EXPECT_TRUE(list.Item()->get(CampoContribuinte::UF).isNull());
    // The stored registration begins with 8 and would match \"8*\" as a pattern; the Null `IE`
    // shows that the key is compared literally.
    taxpayer.Fetch(QStringLiteral("8*"));
    EXPECT_TRUE(taxpayer.get(CampoContribuinte::IE).isNull()) << "a pattern found a taxpayer by key";
}

// A Null state that came from the row is accepted by `Update` for both kinds of registration,
// unlike the empty text refused above, and it stays Null while the other changes are stored.
TEST_F(ContribuinteTest, ATaxpayerWithoutStateIsEditedAfterItsFetch)
{
    // Registrations of both kinds whose row has no state (an import or an older file left it Null).
    for (const char* ie : {"110000000001", "800000000001"}) {
        SCOPED_TRACE(ie);
        create(QString::fromLatin1(ie), QStringLiteral("RO"));
        // The state is removed by SQL so that both registrations start alike, since `create`
        // stores RO for the one beginning with 1.
        exec(QStringLiteral("UPDATE \"tblContribuinte\" SET \"UF\" = NULL WHERE \"IE\" = ?"),
             {QString::fromLatin1(ie)});
        taxpayer.Clear();
        taxpayer.Fetch(QString::fromLatin1(ie));
        taxpayer.set(CampoContribuinte::RS, QStringLiteral("OUTRA"));
        EXPECT_EQ(errorOf([&] { taxpayer.Update(); }), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT \"RazãoSocial\" FROM \"tblContribuinte\" WHERE \"IE\" = ?"),
                         {QString::fromLatin1(ie)}),
                  Value(QStringLiteral("OUTRA")));
        EXPECT_TRUE(storedState(QString::fromLatin1(ie)).isNull());
    }
}

TEST_F(ContribuinteTest, DeletingATaxpayerDeletesItsDeclarations)
{
    const auto declaration = addDeclaration(QStringLiteral("110000000009"));
    // The registration alone is enough for `Delete`; the taxpayer itself was inserted by the
    // fixture and never fetched.
    taxpayer.set(CampoContribuinte::IE, QStringLiteral("110000000009"));
    taxpayer.Delete();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM \"tblQOR\" WHERE \"NroQOR\" = ?"), {declaration}),
              Value(std::int32_t{0}));
    // The first creation succeeds because the old row is gone. The second fails although its state
    // differs, so the registration alone decides what is a duplicate.
    create(QStringLiteral("110000000009"), QStringLiteral("RO"));
    EXPECT_EQ(errorOf([&] { create(QStringLiteral("110000000009"), QStringLiteral("AM")); }),
              platform::errc::DuplicateKey);
}

} // namespace
} // namespace Fenlow::test

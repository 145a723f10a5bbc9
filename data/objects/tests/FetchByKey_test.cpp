// The entities of the occurrence lists and of the export registrations find their row by its key: a
// registration typed with `*`, `?` or `#` is a registration, never a pattern that loads another row (which a
// following `Update` would then re-key).
#include "data/objects/IERemetente.h"
#include "data/objects/IESubstituido.h"
#include "data/objects/IESubstituto.h"
#include "data/objects/OcorrenciasCredito.h"
#include "data/objects/RegistroExp.h"
#include "data/objects/tests/DeclarationFixture.h"
#include "data/objects/tests/ErrorOf.h"

#include <functional>

namespace Fenlow::test {
namespace {

using platform::Value;

// Fetches the key under its owner, gives the registration it loaded, then sets the registration to `newKey`
// and updates; gives the number of the error the update raised (0 for none).
using FetchThenUpdate = std::function<std::pair<Value, int>(const QString& path, const Value& owner,
                                                            const QString& key, const QString& newKey)>;

// Turns one entity type into a function with a common signature, so that a single test can drive
// entities that share no base the test could use. `field` names the registration property, and
// `fetch` hides the differences between their `Fetch` parameters.
template <typename E>
FetchThenUpdate fetchThenUpdate(typename E::Field field,
                                std::function<void(E&, const Value&, const Value&)> fetch)
{
    // Both arguments are captured by value because the returned function is stored in the case
    // table and runs long after this call has ended.
    return
        [field, fetch](const QString& path, const Value& owner, const QString& key, const QString& newKey) {
            E entity;
            entity.DBIndex(path);
            fetch(entity, owner, key);
            // The registration must be read before it is overwritten, as it is the only evidence
            // of which row the fetch loaded.
            const Value found = entity.get(field);
            entity.set(field, newKey);
            // `Update` runs even when the fetch found nothing: that is the situation under test,
            // and its error is returned, not thrown, so the caller can compare it.
            return std::pair{found, errorOf([&] { entity.Update(); })};
        };
}

// One entity under test, with the SQL needed to fill and inspect its table without going through
// the entity. The texts point to literals, which last for the whole program.
struct KeyCase {
    const char* name;
    const char16_t* table;
    const char16_t* column;
    // Stores one row under the owner (first parameter) with the registration (second).
    const char16_t* insert;
    // The owner is the declaration, not an occurrence of it.
    bool ofDeclaration;
    FetchThenUpdate act;
};

// Each insertion takes the owner and then the registration, in that order, and fills the remaining
// columns with constants. `IESubstituto` appears twice, since its `Fetch` can be given an invoice
// number or none and both ways must treat the registration as a plain key.
const KeyCase cases[] = {
    {"sender", u"tblIEsRemetente", u"IERemetente",
     uR"(INSERT INTO "tblIEsRemetente" ("Código", "IERemetente", "Valor") VALUES (?, ?, 1))", false,
     fetchThenUpdate<IERemetente>(IERemetente::Field::IERemetente,
                                  [](IERemetente& e, const Value& o, const Value& k) { e.Fetch(o, k); })},
    {"substitute", u"tblIESubstituto", u"IESubstituto",
     uR"(INSERT INTO "tblIESubstituto" ("Código", "IESubstituto", "NF", "Valor") VALUES (?, ?, '10', 1))",
     false,
     fetchThenUpdate<IESubstituto>(IESubstituto::Field::IESubstituto,
                                   [](IESubstituto& e, const Value& o, const Value& k) {
                                       // The invoice number must equal the '10' stored by the
                                       // insertion; with another one the fetch would find nothing,
                                       // even for the exact registration.
                                       e.Fetch(o, k, Value(QStringLiteral("10")));
                                   })},
    {"substitute, any invoice", u"tblIESubstituto", u"IESubstituto",
     uR"(INSERT INTO "tblIESubstituto" ("Código", "IESubstituto", "NF", "Valor") VALUES (?, ?, '10', 1))",
     false,
     fetchThenUpdate<IESubstituto>(
         IESubstituto::Field::IESubstituto,
         [](IESubstituto& e, const Value& o, const Value& k) { e.Fetch(o, k, std::nullopt); })},
    {"substituted", u"tblIESubstituido", u"IESubstituido",
     uR"(INSERT INTO "tblIESubstituido" ("Código", "IESubstituido", "NF", "Valor") VALUES (?, ?, '10', 1))",
     false,
     fetchThenUpdate<IESubstituido>(IESubstituido::Field::IESubstituido,
                                    [](IESubstituido& e, const Value& o, const Value& k) {
                                        e.Fetch(o, k, Value(QStringLiteral("10")));
                                    })},
    {"credit receipt", u"tblRecibosCredito", u"CodAutorização",
     uR"(INSERT INTO "tblRecibosCredito" ("Código", "CodAutorização", "Valor") VALUES (?, ?, 1))", false,
     fetchThenUpdate<OcorrenciasCredito>(
         OcorrenciasCredito::Field::CodAutorização,
         [](OcorrenciasCredito& e, const Value& o, const Value& k) { e.Fetch(o, k); })},
    {"export registration", u"tblRegistroExportação", u"RE",
     uR"(INSERT INTO "tblRegistroExportação" ("NroQOR", "RE") VALUES (?, ?))", true,
     fetchThenUpdate<RegistroExp>(RegistroExp::Field::RE,
                                  [](RegistroExp& e, const Value& o, const Value& k) { e.Fetch(o, k); })},
};

class FetchByKey : public DeclarationFixture {
protected:
    // Which of the registrations the test uses are stored, in this order.
    std::string storedKeys(const KeyCase& c)
    {
        // The keys are tried one by one in a fixed order, so the text does not depend on how the
        // table returns its rows. With AB12 and AX99 stored the result is \"AB12,AX99\"; a row
        // wrongly re-keyed to ZZ00 would show up in it too.
        QStringList stored;
        for (const char* key : {"AB12", "AX98", "AX99", "ZZ00"}) {
            const QString sql = QStringLiteral("SELECT count(*) FROM \"%1\" WHERE \"%2\" = ?")
                                    .arg(QString::fromUtf16(c.table), QString::fromUtf16(c.column));
            if (scalar(sql, {QString::fromLatin1(key)}).toLong() > 0) {
                stored.append(QString::fromLatin1(key));
            }
        }
        return stored.join(u',').toStdString();
    }
};

// Each case goes through two stages on the same two rows: keys with wildcards, which must change
// nothing, and then an exact key, which must change one row. The second stage shows that the first
// did not pass merely because the fetch never finds anything.
TEST_F(FetchByKey, ARegistrationWithWildcardsLoadsNoOtherRowAndAnUpdateRekeysNothing)
{
    const std::int32_t declaration = addDeclaration();
    // Most of the tables hang from an occurrence, so one is stored under the declaration and its
    // number serves as their owner.
    exec(QStringLiteral("INSERT INTO \"tblOcorrências\" (\"NroQOR\", \"CódSubItem\", \"Valor\") "
                        "VALUES (?, '002.10', 1)"),
         {declaration});
    const Value occurrence = scalar(QStringLiteral("SELECT max(\"Código\") FROM \"tblOcorrências\""));

    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Value owner = c.ofDeclaration ? Value(declaration) : occurrence;
        // The table is emptied first because two cases share `tblIESubstituto`: the first of them
        // leaves AB12 and AX98 behind, which would spoil the lists expected by the second.
        exec(QStringLiteral("DELETE FROM \"%1\"").arg(QString::fromUtf16(c.table)));
        for (const char* key : {"AB12", "AX99"}) {
            exec(QString::fromUtf16(c.insert), {owner, QString::fromLatin1(key)});
        }

        // Read as patterns, each of these would match a stored row: \"A*\" fits both, and the
        // other three fit AX99. The rows are not restored between rounds, so the list is compared
        // after every one.
        for (const char* pattern : {"AX#9", "A*", "AX?9", "[A]X99"}) {
            SCOPED_TRACE(pattern);
            // The new key ZZ00 is stored nowhere, so an update that hit a row would be visible
            // whichever row it was.
            const auto [found, updateError] =
                c.act(path(), owner, QString::fromLatin1(pattern), QStringLiteral("ZZ00"));
            EXPECT_NE(found, Value(QStringLiteral("AX99")));
            EXPECT_NE(found, Value(QStringLiteral("AB12")));
            EXPECT_EQ(updateError, platform::errc::NoCurrentRecord) << "an update with no row found";
            EXPECT_EQ(storedKeys(c), "AB12,AX99");
        }

        // The exact key loads AX99 and the update renames it to AX98. The stored list goes from
        // \"AB12,AX99\" to \"AB12,AX98\", so AB12 is untouched and no extra row was added.
        const auto [found, updateError] =
            c.act(path(), owner, QStringLiteral("AX99"), QStringLiteral("AX98"));
        EXPECT_EQ(found, Value(QStringLiteral("AX99")));
        EXPECT_EQ(updateError, 0);
        EXPECT_EQ(storedKeys(c), "AB12,AX98") << "the row found is the row updated";
    }
}

} // namespace
} // namespace Fenlow::test

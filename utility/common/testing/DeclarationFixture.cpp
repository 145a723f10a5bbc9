/*
 * Sets up a new declaration file as the user's current one and fills it with rows whose numbers
 * per table are known, for tests that count them. The constructor opens the file through MantemDB
 * and names it in the DbAtual setting, the two things CurrentDatabase::find relies on. It then
 * inserts taxpayers, declarations and their detail rows, keeping the generated numbers for the
 * rows that depend on them. The first declaration is rich, the second small and the third has no
 * details. The open files are state shared by MantemDB instances, so it is reset before and after
 * each fixture.
 */
#include "platform/Texts.h"
#include "utility/common/testing/DeclarationFixture.h"

#include "data/database/MantemDB.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"

#include <QFile>
#include <gtest/gtest.h>

namespace utility::test {

namespace {

using platform::s;

platform::Value units(qint64 amount)
{
    return platform::Currency::fromUnits(amount);
}

} // namespace

DeclarationFixture::DeclarationFixture()
{
    Fenlow::MantemDB::resetForTests();
    Fenlow::MantemDB mantem;
    path_ = env_.userDir() + QStringLiteral("/Declarações.mdb");
    // ASSERT_TRUE cannot be used in a constructor, since it returns a value-less result; the
    // failure is recorded instead and construction goes on.
    if (!QFile::rename(mantem.NovoArquivo(), path_)) {
        ADD_FAILURE() << "the new declaration file could not be moved";
    }
    mantem.Db_Open(path_);
    platform::Settings::write(platform::context::DbAtual, path_);
    // Takes the database already opened above, by its path, so later inserts go into the file that
    // the setting names.
    db_ = mantem.morvDB(path_);

    // Taxpayers come first because the declarations refer to them by IE. The last of the three
    // gets no declaration, for the case of a taxpayer with nothing to count.
    for (const char16_t* ie : {Ie, OtherIe, IeWithoutDeclarations}) {
        insert(QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE", "RazãoSocial") VALUES (?, ?))"),
               {s(ie), QStringLiteral("Comércio de Teste Ltda.")});
    }
    first = declaration(s(Ie));
    second = declaration(s(Ie));
    // No detail row is ever added to this one, so a count over its details should give 0.
    empty = declaration(s(OtherIe));

    const QString cfopLine = QStringLiteral(
        R"(INSERT INTO "tblDetalhesCFOPs" ("NroQOR", "CFOP", "IsentasNãoTrib") VALUES (?, ?, ?))");
    const QString interstate =
        QStringLiteral(R"(INSERT INTO "tblDetalhesInterUFs" ("NroQOR", "CFOP", "UF") VALUES (?, ?, ?))");
    const QString freeZone = QStringLiteral(
        R"(INSERT INTO "tblZFM_ALC" ("NroQOR", "CFOP", "UF", "NroLançamento") VALUES (?, ?, ?, ?))");
    const QString torlu =
        QStringLiteral(R"(INSERT INTO "tblTORLU" ("NroQOR", "CódTORLU", "Valor") VALUES (?, ?, ?))");
    const QString sender = QStringLiteral(
        R"(INSERT INTO "tblIEsRemetente" ("Código", "IERemetente", "Valor") VALUES (?, ?, ?))");

    // The first declaration: 5 CFOP lines, of which one in group 2 and two in group 6, only 6.102 with
    // exempt amounts; 5 interstate rows, 3 of them in free-zone states; 4 free-zone invoices.
    insert(cfopLine, {first, QStringLiteral("1.102"), 0});
    insert(cfopLine, {first, QStringLiteral("2.102"), 0});
    insert(cfopLine, {first, QStringLiteral("5.102"), 0});
    insert(cfopLine, {first, QStringLiteral("6.102"), units(100)});
    insert(cfopLine, {first, QStringLiteral("6.108"), 0});
    // Each interstate row repeats the declaration and CFOP of a line inserted above, and each
    // invoice below repeats those and the state of an interstate row. Keep that order, and add the
    // parent row first when adding a new one.
    insert(interstate, {first, QStringLiteral("2.102"), QStringLiteral("05")});
    insert(interstate, {first, QStringLiteral("6.102"), QStringLiteral("01")});
    insert(interstate, {first, QStringLiteral("6.102"), QStringLiteral("03")});
    insert(interstate, {first, QStringLiteral("6.102"), QStringLiteral("13")});
    insert(interstate, {first, QStringLiteral("6.108"), QStringLiteral("04")});
    // Two invoices share 6.102 and state 01, so counting invoices gives 4 while counting distinct
    // CFOP and state pairs gives 3. The rows for 2.102/05 and 6.102/13 have no invoice.
    insert(freeZone, {first, QStringLiteral("6.102"), QStringLiteral("01"), 1});
    insert(freeZone, {first, QStringLiteral("6.102"), QStringLiteral("01"), 2});
    insert(freeZone, {first, QStringLiteral("6.102"), QStringLiteral("03"), 3});
    insert(freeZone, {first, QStringLiteral("6.108"), QStringLiteral("04"), 4});

    // 3 occurrences with 3 sender registrations, 2 substitutes, 1 substituted, 2 credit receipts.
    ownOccurrence = occurrence(first, QStringLiteral("007.04"), true);
    otherOccurrence = occurrence(first, QStringLiteral("007.04"), false);
    substituteOccurrence = occurrence(first, QStringLiteral("002.10"), true);
    // Detail rows hang on the occurrence's code, not on the declaration's number, so a count per
    // declaration has to go through tblOcorrências. One registration appears under both
    // occurrences: 3 rows, but 2 distinct registrations.
    insert(sender, {ownOccurrence, QStringLiteral("110224339119"), units(60)});
    insert(sender, {ownOccurrence, QStringLiteral("298765439110"), units(40)});
    insert(sender, {otherOccurrence, QStringLiteral("110224339119"), units(50)});
    const QString substitute = QStringLiteral(
        R"(INSERT INTO "tblIESubstituto" ("Código", "IESubstituto", "NF", "Valor") VALUES (?, ?, ?, ?))");
    // The same registration twice, with invoices 10 and 11: 2 rows, 1 distinct registration, 30 +
    // 40 = 70 in value.
    insert(substitute,
           {substituteOccurrence, QStringLiteral("110224339119"), QStringLiteral("10"), units(30)});
    insert(substitute,
           {substituteOccurrence, QStringLiteral("110224339119"), QStringLiteral("11"), units(40)});
    insert(
        QStringLiteral(
            R"(INSERT INTO "tblIESubstituido" ("Código", "IESubstituido", "NF", "Valor") VALUES (?, ?, ?, ?))"),
        {ownOccurrence, QStringLiteral("298765439110"), QStringLiteral("12"), units(10)});
    const QString receipt = QStringLiteral(
        R"(INSERT INTO "tblRecibosCredito" ("Código", "CodAutorização", "Valor") VALUES (?, ?, ?))");
    insert(receipt, {ownOccurrence, QStringLiteral("A1"), units(10)});
    insert(receipt, {otherOccurrence, QStringLiteral("A2"), units(20)});

    // 2 export registrations, 3 municipal-share rows of which one is 0, 2 payments.
    const QString registration =
        QStringLiteral(R"(INSERT INTO "tblRegistroExportação" ("NroQOR", "RE") VALUES (?, ?))");
    insert(registration, {first, QStringLiteral("02/1234567890")});
    insert(registration, {first, QStringLiteral("02/1234567891")});
    insert(torlu, {first, QStringLiteral("1"), units(100)});
    // The zero row separates a count of all rows (3) from a count of those with an amount (2); the
    // sum is 150 either way.
    insert(torlu, {first, QStringLiteral("2"), 0});
    insert(torlu, {first, QStringLiteral("3"), units(50)});
    const QString payment =
        QStringLiteral(R"(INSERT INTO "tblPagamento" ("NroQOR", "OpPróprias", "Valor") VALUES (?, ?, ?))");
    // One payment of each kind, -1 for true and 0 for false, with different amounts so that mixing
    // them up shows: 70 and 30.
    insert(payment, {first, std::int32_t(-1), units(70)});
    insert(payment, {first, std::int32_t(0), units(30)});

    // The second declaration: 2 CFOP lines, 1 interstate row and 1 invoice in a free-zone state, 1 occurrence
    // with 1 sender registration, 2 municipal-share rows of which one without a value.
    insert(cfopLine, {second, QStringLiteral("1.102"), 0});
    insert(cfopLine, {second, QStringLiteral("6.102"), units(10)});
    insert(interstate, {second, QStringLiteral("6.102"), QStringLiteral("23")});
    // Entry numbers run on from the first declaration's 1 to 4.
    insert(freeZone, {second, QStringLiteral("6.102"), QStringLiteral("23"), 5});
    // The occurrence is inserted while the argument list is built, so its code exists before the
    // sender row that needs it. The code is not kept.
    insert(sender,
           {occurrence(second, QStringLiteral("007.04"), true), QStringLiteral("110224339119"), units(5)});
    insert(torlu, {second, QStringLiteral("1"), units(10)});
    // NULL, unlike the first declaration's 0: "Valor" <> 0 leaves out both, while IS NOT NULL
    // keeps the zero and drops this one.
    insert(torlu, {second, QStringLiteral("2"), platform::Value::null()});
}

DeclarationFixture::~DeclarationFixture()
{
    // Runs while env_ still exists, since members are destroyed after this body.
    Fenlow::MantemDB::resetForTests();
}

// The DbAtual setting still names the file, so this gives the state of a current file that is no
// longer open. The insert methods go through db_ and cannot be used afterwards.
void DeclarationFixture::closeDatabase()
{
    Fenlow::MantemDB().Db_close(path_);
    db_ = nullptr;
}

std::int32_t DeclarationFixture::insert(const QString& sql, const QList<platform::Value>& values)
{
    db_->execute(sql, values);
    // The row id belongs to the connection's latest insert, so it is read at once. It serves as
    // the new declaration number or occurrence code; callers that add detail rows ignore it.
    return static_cast<std::int32_t>(db_->lastInsertRowId());
}

std::int32_t DeclarationFixture::declaration(const QString& ie)
{
    // Only these three columns are given, so two declarations of one taxpayer differ by their
    // number alone.
    return insert(QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib") VALUES (?, ?, ?))"),
                  {ie, 1, QStringLiteral("01")});
}

std::int32_t DeclarationFixture::occurrence(std::int32_t nroQor, const QString& subItem, bool own)
{
    // The occurrence's own value is the same for every call and does not follow the detail rows:
    // ownOccurrence has senders worth 60 + 40.
    return insert(
        QStringLiteral(
            R"(INSERT INTO "tblOcorrências" ("NroQOR", "CódSubItem", "Valor", "OpPróprias") VALUES (?, ?, ?, ?))"),
        {nroQor, subItem, units(10), own ? -1 : 0});
}

} // namespace utility::test

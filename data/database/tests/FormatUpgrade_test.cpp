/*
 * Builds database files in older layouts, passes them to mantem and checks that they come out in
 * the current format with their rows kept, or stay byte for byte as they were when opening fails.
 * OldLayout starts from the current table definitions, takes changes and rows through chained
 * calls, and creates the file in write. The fixture puts each file at one fixed path, so a
 * connection to the previous file must be closed before the next is written. Results are compared
 * with golden schema descriptions, with single values read by SQL and with the raw bytes of the
 * file.
 */
#include "data/database/DeclarationSchema.h"
#include "data/database/tests/DatabaseTest.h"
#include "data/database/tests/SchemaDescription.h"
#include "platform/Texts.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"

#include <QFile>
#include <functional>
#include <optional>

namespace Fenlow {
namespace {

using platform::db::Database;
using platform::db::FieldDef;
using platform::db::IndexDef;
using platform::db::TableDef;

using platform::s;

// The layout of a file of an older version, as changes to the current one.
class OldLayout {
public:
    OldLayout()
        : tables_(DeclarationSchema::tables())
    {}

    // A table name that matches nothing is silently ignored here, unlike in the methods that go
    // through find, which throw.
    OldLayout& withoutTable(const char16_t* table)
    {
        tables_.removeIf([&](const TableDef& t) { return t.name == QStringView(table); });
        return *this;
    }
    // An unknown table throws, but an unknown field leaves the table as it is.
    OldLayout& withoutField(const char16_t* table, const char16_t* field)
    {
        TableDef& t = find(table);
        t.fields.removeIf([&](const FieldDef& f) { return f.name == QStringView(field); });
        return *this;
    }
    // Replaces the definition of the field with the same name, at its old position. It does not
    // add a field: without a match nothing changes.
    OldLayout& withField(const char16_t* table, const FieldDef& field)
    {
        for (FieldDef& f : find(table).fields) {
            if (f.name == field.name) {
                f = field;
            }
        }
        return *this;
    }
    // Rewrites the field list of the table's first index, which the callers use as its key, so the
    // table must have at least one index.
    OldLayout& withKey(const char16_t* table, const QStringList& fields)
    {
        find(table).indexes.first().fields = fields;
        return *this;
    }
    // Changes the name in the field list only. Indexes that mention the old name are not adjusted.
    OldLayout& renamed(const char16_t* table, const char16_t* from, const char16_t* to)
    {
        for (FieldDef& f : find(table).fields) {
            if (f.name == QStringView(from)) {
                f.name = s(to);
            }
        }
        return *this;
    }
    // The statement is stored and runs in write, after every table exists. It must therefore fit
    // the final layout, whatever changes are chained after it.
    OldLayout& row(const char16_t* sql)
    {
        rows_.append(s(sql));
        return *this;
    }

    // Creates the tables in list order, then the version row, then the stored rows in the order
    // they were added, so parents must be added before their children. The connection is local and
    // goes out of scope on return, before a test opens the file.
    void write(const QString& path, const QString& version) const
    {
        // The file gets the password that MantemDB supplies, so that mantem can open it later.
        const auto db = Database::create(path, MantemDB::databasePassword());
        platform::db::Schema schema(*db);
        for (const TableDef& table : tables_) {
            schema.createTable(table);
        }
        db->execute(
            QStringLiteral(R"(INSERT INTO "tblVersão" ("Versão", "Observação") VALUES (?, 'antiga'))"),
            {version});
        for (const QString& sql : rows_) {
            db->execute(sql);
        }
    }

private:
    // Throws on an unknown name, so a misspelt table stops the test instead of leaving the current
    // layout in place unnoticed. The reference points into tables_ and must not be held across a
    // change to that list.
    TableDef& find(const char16_t* table)
    {
        for (TableDef& t : tables_) {
            if (t.name == QStringView(table)) {
                return t;
            }
        }
        throw std::logic_error("no such table");
    }

    QList<TableDef> tables_;
    QStringList rows_;
};

// The rows shared by the versions below, parents first. The tax columns are left out of the
// inserts on purpose, because the upgrade tests check which versions turn such a Null into 0. The
// summary row is there to show which upgrades empty that table.
OldLayout withDeclaration()
{
    OldLayout layout;
    layout.row(uR"(INSERT INTO "tblContribuinte" ("IE") VALUES ('111'))")
        .row(uR"(INSERT INTO "tblQOR" ("NroQOR", "IE") VALUES (1, '111'))")
        .row(uR"(INSERT INTO "tblDetalhesCFOPs" ("NroQOR", "CFOP") VALUES (1, '6102'))")
        .row(uR"(INSERT INTO "tblDetalhesInterUFs" ("NroQOR", "CFOP", "UF") VALUES (1, '6102', '23'))")
        .row(uR"(INSERT INTO "tblOcorrências" ("NroQOR", "Código", "Valor") VALUES (1, 1, 10000))")
        .row(uR"(INSERT INTO "tblResumoCFOPsEntradas" ("NroQOR", "Linha") VALUES (1, 'Entradas'))");
    return layout;
}

// A 0790 file: before the coligida date, the authentication, the credit receipts and most payment-slip
// fields, with invoice numbers of six characters.
OldLayout layout0790()
{
    OldLayout layout = withDeclaration();
    // The two invoices have entry numbers 1 and 7, and one number starts with zeros. Widening NF
    // must therefore copy text: if 000042 passed through a number, it would come back as 42.
    layout.withoutField(u"tblQOR", u"DataGeraçãoColigida")
        .withoutField(u"tblQOR", u"Autenticação")
        .withField(u"tblZFM_ALC", FieldDef::text(s(u"NF"), 6))
        .withoutTable(u"tblRecibosCredito")
        .withoutField(u"tblPagamento", u"MultaMora_Infração")
        .withoutField(u"tblPagamento", u"AcréscimoFinanceiro")
        .withoutField(u"tblPagamento", u"HonoráriosAdvocatícios")
        .withoutField(u"tblPagamento", u"Observações")
        .row(
            uR"(INSERT INTO "tblZFM_ALC" ("NroQOR", "CFOP", "UF", "NroLançamento", "NF") VALUES (1, '6102', '23', 1, '123456'))")
        .row(
            uR"(INSERT INTO "tblZFM_ALC" ("NroQOR", "CFOP", "UF", "NroLançamento", "NF") VALUES (1, '6102', '23', 7, '000042'))");
    return layout;
}

// A 0760 file: before the export registrations, the substitute lists, the credit receipts, the payments
// and the tax columns of the lines.
OldLayout layout0760()
{
    OldLayout layout = withDeclaration();
    // The NF columns that remain keep their current width, so this layout exercises added tables
    // and columns, not widening.
    layout.withoutTable(u"tblRegistroExportação")
        .withoutTable(u"tblIESubstituto")
        .withoutTable(u"tblIESubstituido")
        .withoutTable(u"tblRecibosCredito")
        .withoutTable(u"tblPagamento")
        .withoutField(u"tblDetalhesInterUFs", u"Imposto")
        .withoutField(u"tblDetalhesCFOPs", u"ImpRetSubstitutoST")
        .withoutField(u"tblDetalhesCFOPs", u"ImpRetSubstituido");
    return layout;
}

// A 0750 file: before the payments, the coligida date and the authentication.
OldLayout layout0750()
{
    OldLayout layout = withDeclaration();
    layout.withoutTable(u"tblPagamento")
        .withoutField(u"tblQOR", u"DataGeraçãoColigida")
        .withoutField(u"tblQOR", u"Autenticação");
    return layout;
}

// A 0700 file: substitute lists keyed without the invoice, invoices of six characters, amounts left Null,
// no payments, export registrations or credit receipts.
OldLayout layout0700()
{
    OldLayout layout = withDeclaration();
    // Each substitute row has an invoice, because NF becomes part of the key in the upgrade and a
    // Null there would make it fail. AnUpgradeThatFailsLeavesTheFileAsItWas adds just such a row
    // to this layout.
    layout.withField(u"tblIESubstituto", FieldDef::text(s(u"NF"), 6))
        .withKey(u"tblIESubstituto", {s(u"Código"), s(u"IESubstituto")})
        .withField(u"tblIESubstituido", FieldDef::text(s(u"NF"), 6))
        .withKey(u"tblIESubstituido", {s(u"Código"), s(u"IESubstituido")})
        .withoutTable(u"tblPagamento")
        .withoutTable(u"tblRegistroExportação")
        .withoutTable(u"tblRecibosCredito")
        .row(
            uR"(INSERT INTO "tblIESubstituto" ("Código", "IESubstituto", "NF", "Valor") VALUES (1, '888', '000123', 500))")
        .row(
            uR"(INSERT INTO "tblIESubstituido" ("Código", "IESubstituido", "NF") VALUES (1, '777', '000456'))");
    return layout;
}

class FormatUpgradeTest : public test::DatabaseTest {
protected:
    QString write(const OldLayout& layout, const QString& version)
    {
        const QString path = env.userDir() + QStringLiteral("/Antigo.mdb");
        // The path is the same on each call, so the file of the previous case has to go before a
        // new one is created. On the first call there is nothing to remove, and the result is
        // ignored.
        QFile::remove(path);
        layout.write(path, version);
        return path;
    }

    // Reads one value as text. Tests that must recognise a Null turn it into a word with coalesce
    // in the SQL itself.
    static QString text(Database& db, const char16_t* sql)
    {
        return db.scalar(s(sql), {}, platform::db::FieldType::Text).textOrEmpty();
    }
};

// layout is a function, so each case builds its own fresh OldLayout when its turn comes.
struct Upgrade {
    const char* version;
    std::function<OldLayout()> layout;
    const char* golden;
};

TEST_F(FormatUpgradeTest, BringsEachAcceptedVersionToTheCurrentFormatAtOnce)
{
    // The last case gives the 0700 layout the version 0070 and expects the same golden file, so
    // this lower number must lead to the same result as 0700.
    const Upgrade upgrades[] = {
        {"0790", layout0790, "upgraded-0790.schema.txt"}, {"0760", layout0760, "upgraded-0760.schema.txt"},
        {"0750", layout0750, "upgraded-0750.schema.txt"}, {"0700", layout0700, "upgraded-0700.schema.txt"},
        {"0070", layout0700, "upgraded-0700.schema.txt"},
    };
    for (const Upgrade& upgrade : upgrades) {
        SCOPED_TRACE(upgrade.version);
        const QString path = write(upgrade.layout(), QString::fromLatin1(upgrade.version));
        // Stops the test on failure, since the checks below read the upgraded file.
        ASSERT_TRUE(mantem.CompatibilizaFormato(path));
        EXPECT_EQ(test::describeFile(path), test::readGolden(QString::fromLatin1(upgrade.golden)));
        EXPECT_EQ(text(*connect(path), uR"(SELECT "Observação" FROM "tblVersão")"),
                  DeclarationSchema::versionRemark());
        // The old file must be the sole one left in the directory, with no lock or working copy
        // beside it.
        EXPECT_EQ(filesIn(env.userDir()), QStringList{QStringLiteral("Antigo.mdb")});
        // A second check finds nothing left to do.
        const QByteArray upgraded = contents(path);
        // The byte comparison is stricter than a schema comparison: the second check may not write
        // to the file at all.
        EXPECT_TRUE(mantem.CompatibilizaFormato(path));
        EXPECT_EQ(contents(path), upgraded);
    }
}

TEST_F(FormatUpgradeTest, CreatesWhatIsMissingWhateverTheVersionSays)
{
    // Even a file marked 0800, the current version, is examined for missing tables. Its version
    // number alone must not end the check.
    const struct {
        const char16_t* version;
        const char16_t* missing;
    } cases[] = {
        {u"0800", u"tblIESubstituto"},   {u"0800", u"tblIESubstituido"}, {u"0800", u"tblRegistroExportação"},
        {u"0800", u"tblRecibosCredito"}, {u"0800", u"tblPagamento"},     {u"0790", u"tblPagamento"},
        {u"0800", u"tblZFM_ALC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((QString::fromUtf16(c.version) + u' ' + QString::fromUtf16(c.missing)).toStdString());
        // Each case takes the full current layout less one table, so restoring that table must
        // give exactly the schema of a new file.
        OldLayout layout;
        layout.withoutTable(c.missing);
        const QString path = write(layout, s(c.version));
        EXPECT_EQ(errorOf([&] { mantem.CompatibilizaFormato(path); }), 0);
        EXPECT_EQ(test::describeFile(path), test::readGolden(QStringLiteral("new-file.schema.txt")));
    }
}

TEST_F(FormatUpgradeTest, KeepsTheRowsOfTheTablesItChanges)
{
    QString path = write(layout0790(), QStringLiteral("0790"));
    ASSERT_TRUE(mantem.CompatibilizaFormato(path));
    auto db = connect(path);
    // Both invoices survive the widening from six characters, and the leading zeros of 000042 are
    // kept.
    EXPECT_EQ(text(*db, uR"(SELECT group_concat("NF", ',') FROM "tblZFM_ALC" ORDER BY "NroLançamento")"),
              QStringLiteral("123456,000042"));
    // Groups B and C are for older versions: the Null tax stays, the summary rows stay.
    EXPECT_EQ(text(*db, uR"(SELECT coalesce("Imposto", 'nulo') FROM "tblDetalhesInterUFs")"),
              QStringLiteral("nulo"));
    EXPECT_EQ(text(*db, uR"(SELECT "Linha" FROM "tblResumoCFOPsEntradas")"), QStringLiteral("Entradas"));

    // The next write removes and recreates the file at this same path, so the connection to it has
    // to be closed first.
    db->close();
    path = write(layout0760(), QStringLiteral("0760"));
    ASSERT_TRUE(mantem.CompatibilizaFormato(path));
    db = connect(path);
    // From 0760 the summary rows are deleted, whereas the 0790 upgrade above kept them.
    EXPECT_EQ(text(*db, uR"(SELECT count(*) FROM "tblResumoCFOPsEntradas")"), QStringLiteral("0"));
    // The 0760 layout had no Imposto column at all. The upgrade adds it and leaves it Null in the
    // existing row.
    EXPECT_EQ(text(*db, uR"(SELECT coalesce("Imposto", 'nulo') FROM "tblDetalhesInterUFs")"),
              QStringLiteral("nulo"));

    db->close();
    path = write(layout0700(), QStringLiteral("0700"));
    ASSERT_TRUE(mantem.CompatibilizaFormato(path));
    db = connect(path);
    // NF and Valor are read together to show that the row came through the change of key whole.
    EXPECT_EQ(text(*db, uR"(SELECT "NF" || '/' || "Valor" FROM "tblIESubstituto")"),
              QStringLiteral("000123/500"));
    EXPECT_EQ(text(*db, uR"(SELECT "NF" FROM "tblIESubstituido")"), QStringLiteral("000456"));
    // From 0700 the Null amounts become 0, here and in the two CFOP columns below, in contrast to
    // the 0760 and 0790 results.
    EXPECT_EQ(text(*db, uR"(SELECT "Imposto" FROM "tblDetalhesInterUFs")"), QStringLiteral("0"));
    EXPECT_EQ(
        text(*db, uR"(SELECT "ImpRetSubstitutoST" || '/' || "ImpRetSubstituido" FROM "tblDetalhesCFOPs")"),
        QStringLiteral("0/0"));
    // The key now takes the invoice: the same registration under another invoice is accepted.
    EXPECT_EQ(
        errorOf([&] {
            db->execute(s(
                uR"(INSERT INTO "tblIESubstituto" ("Código", "IESubstituto", "NF") VALUES (1, '888', '9'))"));
        }),
        0);
    // The list now holds two rows, under invoices 000123 and 9. Both must go with their
    // occurrence, so the changed table still has its cascading relation.
    db->execute(s(uR"(DELETE FROM "tblOcorrências")"));
    EXPECT_EQ(count(*db, s(u"tblIESubstituto")), 0);
}

TEST_F(FormatUpgradeTest, RefusesNewerAndTestVersionsWithoutTouchingTheFile)
{
    // 0801 and 0900 are above the current 0800. 0799 is below it but is refused as a test version
    // with another text, so a plain comparison with the current number would not be enough.
    const struct {
        const char16_t* version;
        const char16_t* text;
    } refusals[] = {
        {u"0801",
         u"Este arquivo pertence a versão 0801 da QOR.\r\n\r\nUtilize uma versão de aplicativo igual a "
         u"deste arquivo."},
        {u"0900",
         u"Este arquivo pertence a versão 0900 da QOR.\r\n\r\nUtilize uma versão de aplicativo igual a "
         u"deste arquivo."},
        {u"0799",
         u"Este arquivo pertence a versão de TESTE: 07.99 da QOR 0720.\r\n\r\nRemova este arquivo. Por "
         u"favor, inutilize-o."},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(QString::fromUtf16(refusal.version).toStdString());
        // The 0760 layout differs from the current one, so an upgrade that ran before the refusal
        // would show up as changed bytes.
        const QString path = write(layout0760(), s(refusal.version));
        const QByteArray before = contents(path);
        // Clears the state left by the previous case. Without this, the check that a refused open
        // creates no workspace would prove nothing.
        MantemDB::resetForTests();
        // The refusal reaches any caller as an error that carries the text to show.
        std::optional<platform::Error> refused;
        // The error is caught here instead of through errorOf, because its message is compared as
        // well as its number.
        try {
            mantem.Db_Open(path);
        } catch (const platform::Error& error) {
            refused = error;
        }
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->number(), MantemDB::FormatRefused);
        EXPECT_EQ(refused->message(), s(refusal.text));
        EXPECT_EQ(contents(path), before);
        EXPECT_FALSE(MantemDB::workspaceExists());
        EXPECT_EQ(mantem.morvDB(path), nullptr);
    }
}

TEST_F(FormatUpgradeTest, RaisesForAMissingOrUnreadableVersion)
{
    const struct {
        const char* what;
        // Damages the version information of a valid file. In number, -1 accepts any error.
        std::function<void(Database&)> spoil;
        int number;
    } cases[] = {
        {"no version row", [](Database& db) { db.execute(s(uR"(DELETE FROM "tblVersão")")); },
         platform::errc::NoCurrentRecord},
        {"a version that is no number",
         [](Database& db) { db.execute(s(uR"(UPDATE "tblVersão" SET "Versão" = 'oito')")); },
         platform::errc::TypeMismatch},
        {"no version table", [](Database& db) { db.execute(s(uR"(DROP TABLE "tblVersão")")); }, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = write(layout0760(), s(u"0760"));
        // The connection is a temporary that ends with this statement, so the bytes are read after
        // the damage is complete.
        c.spoil(*connect(path));
        const QByteArray before = contents(path);
        const int number = errorOf([&] { mantem.Db_Open(path); });
        if (c.number == -1) {
            EXPECT_NE(number, 0);
        } else {
            EXPECT_EQ(number, c.number);
        }
        // The layout is one that would be upgraded, so equal bytes show that no step ran before
        // the version was read.
        EXPECT_EQ(contents(path), before);
        EXPECT_EQ(mantem.morvDB(path), nullptr);
    }
}

TEST_F(FormatUpgradeTest, AnUpgradeThatFailsLeavesTheFileAsItWas)
{
    // An old substitute row without its invoice cannot take the key with the invoice.
    OldLayout layout = layout0700();
    // The old key accepts this row because 555 differs from 777. Its NF stays Null, which the new
    // key refuses, so the upgrade fails after it has met rows that it could convert.
    layout.row(uR"(INSERT INTO "tblIESubstituido" ("Código", "IESubstituido") VALUES (1, '555'))");
    const QString path = write(layout, s(u"0700"));
    const QByteArray before = contents(path);
    EXPECT_NE(errorOf([&] { mantem.Db_Open(path); }), 0);
    EXPECT_EQ(contents(path), before);
    // A failed upgrade must not leave a lock or a partial copy behind either.
    EXPECT_EQ(filesIn(env.userDir()), QStringList{QStringLiteral("Antigo.mdb")});
    EXPECT_EQ(mantem.morvDB(path), nullptr);
}

TEST_F(FormatUpgradeTest, FinishesAnInterruptedWidening)
{
    OldLayout layout = withDeclaration();
    // Represents a file in which the widened column still has its temporary name and NF is gone.
    // The value has nine characters, so it also shows that the full width survives the renaming.
    layout.renamed(u"tblZFM_ALC", u"NF", u"NF2")
        .row(
            uR"(INSERT INTO "tblZFM_ALC" ("NroQOR", "CFOP", "UF", "NroLançamento", "NF2") VALUES (1, '6102', '23', 1, '987654321'))");
    const QString path = write(layout, s(u"0790"));
    ASSERT_TRUE(mantem.CompatibilizaFormato(path));
    // The schema must match a new file exactly, so NF2 may not remain beside NF.
    EXPECT_EQ(test::describeFile(path), test::readGolden(QStringLiteral("new-file.schema.txt")));
    EXPECT_EQ(text(*connect(path), uR"(SELECT "NF" FROM "tblZFM_ALC")"), QStringLiteral("987654321"));
}

TEST_F(FormatUpgradeTest, IndexesTheRelationsOfAFileMadeWithoutTheirIndexes)
{
    const QString path = write(OldLayout(), s(u"0800"));
    {
        const auto db = connect(path);
        QStringList relationIndexes;
        {
            // The names are collected in an inner block so that the query is finished before the
            // indexes are dropped. SQLite refuses to drop an index while a statement is still
            // reading.
            platform::db::Statement list(
                *db, QStringLiteral("SELECT name FROM sqlite_master WHERE name LIKE '%.fk'"));
            while (list.step()) {
                relationIndexes.append(list.value(0).toText());
            }
        }
        for (const QString& index : relationIndexes) {
            db->execute(QStringLiteral("DROP INDEX ") + platform::db::quoted(index));
        }
        // Guards the test itself: if dropping the indexes had left no relation without one, the
        // upgrade would have nothing to repair.
        ASSERT_FALSE(platform::db::Schema(*db).relationsWithoutIndex().isEmpty());
    }
    ASSERT_TRUE(mantem.CompatibilizaFormato(path));
    EXPECT_EQ(test::describeFile(path), test::readGolden(QStringLiteral("new-file.schema.txt")));
}

TEST_F(FormatUpgradeTest, LeavesACurrentFileUnchanged)
{
    const QString path = newFile();
    // Equal bytes mean that checking a file already in the current format writes nothing to it.
    const QByteArray before = contents(path);
    EXPECT_TRUE(mantem.CompatibilizaFormato(path));
    EXPECT_EQ(contents(path), before);
}

} // namespace
} // namespace Fenlow

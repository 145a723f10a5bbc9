/*
 * Checks the rules that tables made from the definitions enforce by themselves, with plain SQL
 * that does not pass through a Recordset. One test runs a list of statements against the same
 * starting rows and compares error numbers; the others follow cascades, the counter across a
 * reopened file, and definitions read back through Schema. They work on the tables of
 * createLayout(): tblPai as parent, tblFilho as a child that cascades, tblPreso as one that does
 * not.
 */
#include "DbTesting.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

namespace platform::db::test {
namespace {

using SchemaTest = DbTest;

// A table name cannot be a bound parameter, so it is put into the text, quoted.
Value count(Database& database, const QString& table)
{
    return database.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table)), {}, FieldType::Long);
}

TEST_F(SchemaTest, TheEngineRefusesWhatTheOldEngineRefused)
{
    auto database = createLayout();
    // The parent 'ab' is what the duplicate cases collide with, 'AB' included, as keys ignore
    // case. Its child in tblPreso is what keeps it from being deleted.
    database->execute(QStringLiteral(R"(INSERT INTO "tblPai" ("IE") VALUES ('ab'))"));
    database->execute(QStringLiteral(R"(INSERT INTO "tblPreso" ("IE", "CFOP") VALUES ('ab', '5102'))"));

    // The cases come in pairs around a limit. IE holds 15 characters: 16 are refused, 15 pass, and
    // so do 15 accented letters, which take 30 bytes in UTF-8, so the width counts characters. A
    // byte stops at 255, hence 256 overflows. Booleans are stored as -1 or 0, so 1 is refused.
    const struct {
        const char* what;
        const char16_t* sql;
        // Values are bound by their own type and not converted on the way: the text '1,5' and the
        // double 2.5 are both refused for an amount, and a date passes as QDate but not as the
        // text 20/01/2002.
        QList<Value> parameters;
        // Zero means that the statement must be accepted.
        int error;
    } cases[] = {
        {"empty text", uR"(INSERT INTO "tblPai" ("IE") VALUES (?))", {Value(u"")}, errc::ZeroLengthText},
        {"empty memo",
         uR"(INSERT INTO "tblPai" ("IE", "Observação") VALUES ('x', ?))",
         {Value(u"")},
         errc::ZeroLengthText},
        {"width + 1",
         uR"(INSERT INTO "tblPai" ("IE") VALUES (?))",
         {Value(u"1234567890123456")},
         errc::FieldTooSmall},
        {"width", uR"(INSERT INTO "tblPai" ("IE") VALUES (?))", {Value(u"123456789012345")}, 0},
        {"accented width", uR"(INSERT INTO "tblPai" ("IE") VALUES (?))", {Value(u"ÁÉÍÓÚÇÃÕáéíóúçã")}, 0},
        {"duplicate key", uR"(INSERT INTO "tblPai" ("IE") VALUES (?))", {Value(u"ab")}, errc::DuplicateKey},
        {"duplicate key in other case",
         uR"(INSERT INTO "tblPai" ("IE") VALUES (?))",
         {Value(u"AB")},
         errc::DuplicateKey},
        {"null key", uR"(INSERT INTO "tblPai" ("Tipo") VALUES (1))", {}, errc::NullInIndex},
        {"byte out of range",
         uR"(INSERT INTO "tblPai" ("IE", "Tipo") VALUES ('x', 256))",
         {},
         errc::Overflow},
        {"boolean other than -1/0",
         uR"(INSERT INTO "tblPai" ("IE", "Movimento") VALUES ('x', 1))",
         {},
         errc::Overflow},
        {"text in a money column",
         uR"(INSERT INTO "tblPai" ("IE", "Saldo") VALUES ('x', ?))",
         {Value(u"1,5")},
         errc::TypeMismatch},
        {"date in the screen form",
         uR"(INSERT INTO "tblPai" ("IE", "Ref1") VALUES ('x', ?))",
         {Value(u"20/01/2002")},
         errc::TypeMismatch},
        {"date in the stored form",
         uR"(INSERT INTO "tblPai" ("IE", "Ref1") VALUES ('x', ?))",
         {Value(QDate(2002, 1, 20))},
         0},
        {"whole number in a double column", uR"(INSERT INTO "tblPai" ("IE", "Taxa") VALUES ('x', 2))", {}, 0},
        {"money as a double",
         uR"(INSERT INTO "tblPai" ("IE", "Saldo") VALUES ('x', ?))",
         {Value(2.5)},
         errc::TypeMismatch},
        {"text in a byte column",
         uR"(INSERT INTO "tblPai" ("IE", "Tipo") VALUES ('x', 'um'))",
         {},
         errc::TypeMismatch},
        {"orphan child",
         uR"(INSERT INTO "tblFilho" ("IE", "CFOP") VALUES ('zz', '5102'))",
         {},
         errc::RelatedRecordRequired},
        {"child moved to no parent",
         uR"(UPDATE "tblPreso" SET "IE" = 'zz')",
         {},
         errc::RelatedRecordRequired},
        {"parent of a non-cascading child", uR"(DELETE FROM "tblPai")", {}, errc::RelatedRecordsExist},
        {"child of a parent in other case",
         uR"(INSERT INTO "tblFilho" ("IE", "CFOP") VALUES ('AB', '1'))",
         {},
         0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // Nothing commits it, so leaving the loop body undoes the statement. Without that, an
        // accepted row would stay behind for the cases after it.
        Transaction transaction(*database); // every case starts from the same rows
        EXPECT_EQ(errorNumber([&] { database->execute(QString::fromUtf16(test.sql), test.parameters); }),
                  test.error);
    }
    try {
        database->execute(QStringLiteral(R"(INSERT INTO "tblPai" ("IE") VALUES (''))"));
    } catch (const DatabaseError& error) {
        // The message has to name the field, which the error number alone does not tell.
        EXPECT_TRUE(error.message().contains(QStringLiteral("'IE'"))) << error.message().toStdString();
        // SQLite puts the kind of constraint above the basic code: 19 + 1 x 256 = 275.
        EXPECT_EQ(error.extendedCode(), 275); // SQLITE_CONSTRAINT_CHECK
    }
}

TEST_F(SchemaTest, RelationsCascadeUpdateAndDelete)
{
    auto database = createLayout();
    database->execute(QStringLiteral(R"(INSERT INTO "tblPai" ("IE") VALUES ('1'), ('2'))"));
    // Code 'a' appears under both parents, which the key allows because it includes IE.
    database->execute(
        QStringLiteral(R"(INSERT INTO "tblFilho" ("IE", "CFOP") VALUES ('1', 'a'), ('1', 'b'), ('2', 'a'))"));

    // Renaming the parent must take its two children along; otherwise they would be left pointing
    // at a missing '1'.
    database->execute(QStringLiteral(R"(UPDATE "tblPai" SET "IE" = '9' WHERE "IE" = '1')"));
    EXPECT_EQ(database->scalar(QStringLiteral(R"(SELECT count(*) FROM "tblFilho" WHERE "IE" = '9')"), {},
                               FieldType::Long),
              Value(2));
    database->execute(QStringLiteral(R"(DELETE FROM "tblPai" WHERE "IE" = '9')"));
    // Three children less the two of parent '9' leave the one of parent '2'.
    EXPECT_EQ(count(*database, QStringLiteral("tblFilho")), Value(1));
}

TEST_F(SchemaTest, CounterNumbersAreNeverReused)
{
    {
        // Lives in a block of its own so that the test's handle is gone before the file is opened
        // again; the counter then has to come from the file and not from memory.
        auto database = createLayout();
        for (const char* ie : {"a", "b", "c"}) {
            database->execute(QStringLiteral(R"(INSERT INTO "tblPai" ("IE") VALUES (?))"),
                              {QString::fromLatin1(ie)});
        }
        // Deletes the highest number on purpose. A plain SQLite rowid goes one above the highest
        // present and would hand out 3 again; here the next must be 4.
        database->execute(QStringLiteral(R"(DELETE FROM "tblPai" WHERE "Nro" = 3)"));
    }
    auto database = Database::open(path(), testKey());
    database->execute(QStringLiteral(R"(INSERT INTO "tblPai" ("IE") VALUES ('d'))"));
    EXPECT_EQ(database->scalar(QStringLiteral(R"(SELECT "Nro" FROM "tblPai" WHERE "IE" = 'd')"), {},
                               FieldType::Long),
              Value(4));
}

TEST_F(SchemaTest, DefinitionsReadBackAsTheyWereMade)
{
    auto database = createLayout();
    Schema schema(*database);
    EXPECT_EQ(schema.tables(), QStringList({QStringLiteral("tblPai"), QStringLiteral("tblFilho"),
                                            QStringLiteral("tblPreso")}));
    // Compares what is read from the file with the definitions the layout is built from, so a
    // property lost in storing would show.
    for (const TableDef& made : {parentTable(), childTable(QStringLiteral("tblFilho"), true)}) {
        const TableDef read = schema.table(made.name);
        EXPECT_EQ(read.fields, made.fields);
        EXPECT_EQ(read.indexes, made.indexes);
        EXPECT_EQ(read.relations, made.relations);
        EXPECT_TRUE(read.ptbrText);
    }
    EXPECT_TRUE(schema.tableExists(QStringLiteral("tblPai")));
    EXPECT_FALSE(schema.tableExists(QStringLiteral("tblpai_")));
    EXPECT_TRUE(schema.fieldExists(QStringLiteral("tblPai"), QStringLiteral("Observação")));
    EXPECT_FALSE(schema.fieldExists(QStringLiteral("tblPai"), QStringLiteral("Nada")));
    // An unknown table is a plain no here, while fields() below refuses it with TableNotFound.
    EXPECT_FALSE(schema.fieldExists(QStringLiteral("tblNada"), QStringLiteral("IE")));
    EXPECT_EQ(schema.field(QStringLiteral("tblPai"), QStringLiteral("IE"))->size, 15);
    // One for each child table, both leading to tblPai.
    EXPECT_EQ(schema.relations().size(), 2);
    EXPECT_EQ(errorNumber([&] { schema.fields(QStringLiteral("tblNada")); }), errc::TableNotFound);
    EXPECT_EQ(errorNumber([&] { schema.createTable(parentTable()); }), errc::TableExists);

    schema.addField(QStringLiteral("tblPai"), FieldDef::text(QStringLiteral("Autenticação"), 32));
    // An added field goes to the end of the list.
    EXPECT_EQ(schema.fields(QStringLiteral("tblPai")).back(),
              FieldDef::text(QStringLiteral("Autenticação"), 32));
    // A field added later gets the same ban on empty text as those made with the table.
    EXPECT_EQ(errorNumber([&] {
                  database->execute(
                      QStringLiteral(R"(INSERT INTO "tblPai" ("IE", "Autenticação") VALUES ('x', ''))"));
              }),
              errc::ZeroLengthText);
    schema.createIndex(QStringLiteral("tblFilho"),
                       {QStringLiteral("CFOP"), {QStringLiteral("CFOP")}, false, false});
    // Same index name as on tblFilho. SQLite wants index names unique in the whole database, so
    // this works only if the stored name differs from the one given here.
    schema.createIndex(QStringLiteral("tblPreso"),
                       {QStringLiteral("CFOP"), {QStringLiteral("CFOP")}, false, false});
    // The key and the new CFOP index. Dropping CFOP must leave the key, and the one of tblPreso
    // does not count here.
    EXPECT_EQ(schema.indexes(QStringLiteral("tblFilho")).size(), 2) << "index names are per table";
    schema.dropIndex(QStringLiteral("tblFilho"), QStringLiteral("CFOP"));
    EXPECT_EQ(schema.indexes(QStringLiteral("tblFilho")).size(), 1);
    // The index of the same name on tblPreso still exists, so the error also shows that the drop
    // looks only in the table it was given.
    EXPECT_EQ(errorNumber([&] { schema.dropIndex(QStringLiteral("tblFilho"), QStringLiteral("CFOP")); }),
              errc::ItemNotFound);
}

} // namespace
} // namespace platform::db::test

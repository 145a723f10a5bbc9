/*
 * Checks that keeping compiled statements and table layouts on a connection never changes what a
 * caller sees. The tests start from the fixture's three lines, use a text or a layout once,
 * disturb it, and use it again. The disturbances are an unfinished read, a failed step, a
 * rollback, a schema change made here or by another connection, an attach or detach, and a close.
 * Counts and column numbers build on the fixture's state, so a change to SetUp shifts the expected
 * values throughout.
 */
#include "DbTesting.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <sqlite3.h>

namespace platform::db::test {
namespace {

// A connection keeps its statements and table layouts between calls: what a call sees must be what a
// freshly compiled statement and a fresh read of the schema would see.
class StatementCacheTest : public DbTest {
protected:
    // The parent row '1' has to exist before the lines, because a line whose "IE" has no parent is
    // refused. The tests then count from three lines, with "CFOP" 5102, 6102 and 7102, each worth
    // 1.
    void SetUp() override
    {
        database = createLayout();
        database->execute(QStringLiteral(R"(INSERT INTO "tblPai" ("IE") VALUES ('1'))"));
        for (const char16_t* cfop : {u"5102", u"6102", u"7102"}) {
            insertLine(QString::fromUtf16(cfop), Value(Currency::fromUnits(1)));
        }
    }

    // Runs the same text on each call, so repeated calls exercise the reuse of one kept statement.
    // The parent is always '1', which makes a repeated cfop a duplicate key.
    void insertLine(const QString& cfop, const Value& valor)
    {
        Statement insert(*database, insertLineSql);
        insert.bind(1, Value(u"1")).bind(2, Value(cfop)).bind(3, valor);
        insert.execute();
    }

    Value count(const QString& table = QStringLiteral("tblFilho"))
    {
        return database->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table)), {},
                                FieldType::Long);
    }

    // Compiles without stepping, so the number tells which columns the '*' stood for when the
    // statement was handed out.
    int columnsOfAll()
    {
        return Statement(*database, QStringLiteral(R"(SELECT * FROM "tblFilho")")).columnCount();
    }

    // Makes a new Schema for each call, so a layout that outlives the call can only be one held by
    // the connection. An unknown table raises TableNotFound.
    QStringList fieldNames(const QString& table = QStringLiteral("tblFilho"))
    {
        QStringList names;
        for (const FieldDef& field : Schema(*database).fields(table)) {
            names.append(field.name);
        }
        return names;
    }

    // Shared with the test that leaves a parameter unbound, which needs exactly the text that
    // SetUp has already run with all three bound.
    const QString insertLineSql =
        QStringLiteral(R"(INSERT INTO "tblFilho" ("IE", "CFOP", "Valor") VALUES (?, ?, ?))");
    // The columns in table order; tests append to this list the name of a column they have added.
    const QStringList lineFields = {QStringLiteral("IE"), QStringLiteral("CFOP"), QStringLiteral("Valor")};
    std::shared_ptr<Database> database;
};

TEST_F(StatementCacheTest, AStatementRunAgainStartsAfreshWithoutItsParameters)
{
    const QString cfops = QStringLiteral(R"(SELECT "CFOP" FROM "tblFilho" ORDER BY "CFOP")");
    {
        // Goes out of scope on the first of three rows. If it were handed out again without a
        // reset, the next step would give 6102 instead of 5102.
        Statement first(*database, cfops);
        ASSERT_TRUE(first.step());
        EXPECT_EQ(first.value(0), Value(u"5102"));
    }
    Statement again(*database, cfops);
    ASSERT_TRUE(again.step());
    EXPECT_EQ(again.value(0), Value(u"5102")) << "a statement left on a row comes back reset";

    // SetUp last ran this text with a "Valor" of 1. Binding only two of the three parameters shows
    // whether that 1 is still there.
    Statement partial(*database, insertLineSql);
    partial.bind(1, Value(u"1")).bind(2, Value(u"1102"));
    partial.execute();
    EXPECT_TRUE(database
                    ->scalar(QStringLiteral(R"(SELECT "Valor" FROM "tblFilho" WHERE "CFOP" = '1102')"), {},
                             FieldType::Currency)
                    .isNull())
        << "a parameter not bound is Null, not the value bound by the statement's last use";

    // Two statements of one text at once each run on their own.
    Statement outer(*database, cfops);
    Statement inner(*database, cfops);
    ASSERT_TRUE(outer.step());
    ASSERT_TRUE(inner.step());
    ASSERT_TRUE(inner.step());
    ASSERT_TRUE(outer.step());
    EXPECT_EQ(outer.value(0), inner.value(0));
}

TEST_F(StatementCacheTest, AFailedStepLeavesTheStatementFitForTheNextCall)
{
    // The second round runs the statement that failed in the first, and must report the same
    // duplicate key rather than an error left over from before.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(errorNumber([&] { insertLine(QStringLiteral("5102"), Value::null()); }),
                  errc::DuplicateKey);
    }
    // The same insert text now succeeds, and the three lines of SetUp become four.
    insertLine(QStringLiteral("5405"), Value(Currency::fromUnits(2)));
    EXPECT_EQ(count(), Value(4));
    // The same pattern with a foreign key: the text fails for a parent that does not exist, then
    // runs again below with parent '1' and brings the count to five.
    EXPECT_EQ(errorNumber([&] {
                  database->execute(QStringLiteral(R"(INSERT INTO "tblFilho" ("IE", "CFOP") VALUES (?, ?))"),
                                    {Value(u"sem pai"), Value(u"1")});
              }),
              errc::RelatedRecordRequired);
    database->execute(QStringLiteral(R"(INSERT INTO "tblFilho" ("IE", "CFOP") VALUES (?, ?))"),
                      {Value(u"1"), Value(u"1")});
    EXPECT_EQ(count(), Value(5));

    // A text that did not compile compiles once what it names exists.
    const QString newTable = QStringLiteral(R"(SELECT count(*) FROM "tblNova")");
    // The failure comes from compiling, before any step. Nothing about it may be remembered for
    // this text, which is used again unchanged once the table exists.
    EXPECT_EQ(errorNumber([&] { Statement(*database, newTable); }), errc::TableNotFound);
    Schema(*database).createTable(
        {QStringLiteral("tblNova"), {FieldDef::of(QStringLiteral("N"), FieldType::Long)}, {}, {}});
    EXPECT_EQ(database->scalar(newTable, {}, FieldType::Long), Value(0));
}

// No statement at rest holds the file: another connection writes as soon as a read has come back.
TEST_F(StatementCacheTest, AStatementAtRestHoldsNoLock)
{
    // A second connection to the same file, since the locks in question are those between
    // connections.
    auto other = Database::open(path(), testKey(), {0, false});
    {
        Statement reading(*database, QStringLiteral(R"(SELECT "CFOP" FROM "tblFilho")"));
        // One step leaves rows still to come, so the read is open and its lock is held until the
        // statement is reset or finished.
        ASSERT_TRUE(reading.step());
        EXPECT_EQ(errorNumber([&] { other->execute(QStringLiteral(R"(DELETE FROM "tblFilho")")); }),
                  errc::FileInUse)
            << "while it reads, a statement does hold the file";
    }
    // The reading statement was destroyed midway through its rows, and that alone must have ended
    // its read. The count that follows also shows that the first connection sees the rows deleted
    // by the other.
    EXPECT_EQ(errorNumber([&] { other->execute(QStringLiteral(R"(DELETE FROM "tblFilho")")); }), 0);
    EXPECT_EQ(count(), Value(0));
}

TEST_F(StatementCacheTest, TransactionsRolledBackLeaveStatementsAndLayoutsRight)
{
    {
        // A transaction that goes out of scope without a commit is undone. The count goes from 3
        // to 4 and 5, back to 4 when the inner one ends, and to 3 when this one ends.
        Transaction transaction(*database);
        insertLine(QStringLiteral("1102"), Value::null());
        EXPECT_EQ(count(), Value(4));
        {
            Transaction inner(*database);
            insertLine(QStringLiteral("1403"), Value::null());
            EXPECT_EQ(count(), Value(5));
        }
        EXPECT_EQ(count(), Value(4));
    }
    EXPECT_EQ(count(), Value(3));
    // This would raise a duplicate key if the 1102 inserted in the undone transaction were still
    // there.
    insertLine(QStringLiteral("1102"), Value::null());
    EXPECT_EQ(count(), Value(4)) << "the same statements run after the rollback";

    // A definition undone with its transaction is gone from what the layer kept too.
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested);
        Transaction outer(*database);
        {
            // Empty in the first round, where the new column belongs to the outer transaction and
            // lasts until its rollback. In the second round the column belongs to this inner
            // transaction and goes when the block ends.
            std::optional<Transaction> inner;
            if (nested) {
                inner.emplace(*database);
            }
            Schema(*database).addField(QStringLiteral("tblFilho"),
                                       FieldDef::of(QStringLiteral("Extra"), FieldType::Long));
            // The layout is read in three ways, through Schema, through the columns of a "SELECT
            // *" and through a Recordset, because each could hold on to an old copy.
            EXPECT_EQ(fieldNames(), lineFields + QStringList{QStringLiteral("Extra")});
            EXPECT_EQ(columnsOfAll(), 4);
            EXPECT_EQ(Recordset::table(database, QStringLiteral("tblFilho")).fields().size(), 4);
        }
        // Only the nested round has lost the column by now; in the other it is still part of the
        // open outer transaction.
        if (nested) {
            EXPECT_EQ(fieldNames(), lineFields);
            EXPECT_EQ(columnsOfAll(), 3);
        }
        // An explicit rollback, so the checks below run after the undo while the object still
        // exists. The next round needs the three original columns to add "Extra" again.
        outer.rollback();
        EXPECT_EQ(fieldNames(), lineFields);
        EXPECT_EQ(columnsOfAll(), 3);
        EXPECT_EQ(Recordset::table(database, QStringLiteral("tblFilho")).fields().size(), 3);
    }
}

// Each change of the schema through the layer, then the same texts again.
TEST_F(StatementCacheTest, StatementsAndLayoutsFollowTheSchema)
{
    // Ordered by "CFOP" so that the set stands on 5102, the same line that the text in valor
    // reads. The edit further down is therefore visible through that text.
    Recordset before =
        Recordset::table(database, QStringLiteral("tblFilho"), {}, {}, QStringLiteral("\"CFOP\""));
    const QString valor = QStringLiteral(R"(SELECT "Valor" FROM "tblFilho" WHERE "CFOP" = '5102')");
    EXPECT_EQ(database->scalar(valor, {}, FieldType::Currency), Value(Currency::fromUnits(1)));
    EXPECT_EQ(columnsOfAll(), 3);
    Schema schema(*database);

    schema.addField(QStringLiteral("tblFilho"), FieldDef::of(QStringLiteral("Extra"), FieldType::Long));
    EXPECT_EQ(columnsOfAll(), 4);
    EXPECT_EQ(fieldNames(), lineFields + QStringList{QStringLiteral("Extra")});
    Recordset after = Recordset::table(database, QStringLiteral("tblFilho"));
    EXPECT_EQ(after.fields().size(), 4);
    // A set opened before the change keeps its own fields, and still stores and reads back its rows.
    before.edit();
    // The text uses a decimal comma and is converted for the field. Currency keeps four decimals,
    // so 3,5 becomes the raw value 35000.
    before.setField(QStringLiteral("Valor"), Value(u"3,5"));
    before.update();
    EXPECT_EQ(before.field(QStringLiteral("Valor")), Value(Currency::fromRaw(35000)));
    EXPECT_EQ(errorNumber([&] { (void)before.field(QStringLiteral("Extra")); }), errc::ItemNotFound);

    // The stored amount has to be converted along with the type: the raw 35000 must read as 3.5,
    // not as 35000. The text in valor was compiled while the column was Currency, so a stale field
    // type would show here.
    schema.alterField(QStringLiteral("tblFilho"), FieldDef::of(QStringLiteral("Valor"), FieldType::Double));
    {
        Statement retyped(*database, valor);
        ASSERT_EQ(retyped.columnField(0)->type, FieldType::Double);
        ASSERT_TRUE(retyped.step());
        EXPECT_EQ(retyped.value(0), Value(3.5));
    }

    schema.dropField(QStringLiteral("tblFilho"), QStringLiteral("Extra"));
    EXPECT_EQ(columnsOfAll(), 3);
    EXPECT_EQ(fieldNames(), lineFields);

    // Asks for the table before it exists, so that a remembered absence would be caught after the
    // creation, just as a remembered layout would be after the drop.
    EXPECT_EQ(errorNumber([&] { (void)fieldNames(QStringLiteral("tblNova")); }), errc::TableNotFound);
    schema.createTable(
        {QStringLiteral("tblNova"), {FieldDef::of(QStringLiteral("N"), FieldType::Long)}, {}, {}});
    EXPECT_EQ(fieldNames(QStringLiteral("tblNova")), QStringList{QStringLiteral("N")});
    schema.dropTable(QStringLiteral("tblNova"));
    EXPECT_EQ(errorNumber([&] { (void)fieldNames(QStringLiteral("tblNova")); }), errc::TableNotFound);
    EXPECT_EQ(errorNumber([&] { Recordset::table(database, QStringLiteral("tblNova")); }),
              errc::TableNotFound);

    // A definition in any letters, behind blanks and comments, is one too.
    database->execute(
        QStringLiteral("-- mais uma\n /* coluna */ alter table \"tblFilho\" add \"Outra\" INT_LONG"));
    // "Extra" has been dropped, so the new column makes four again. The command went through
    // execute and not through Schema, yet both the statement and the layout must follow it.
    EXPECT_EQ(columnsOfAll(), 4);
    EXPECT_EQ(fieldNames(), lineFields + QStringList{QStringLiteral("Outra")});
}

// Another connection's change is seen as the engine sees it: by the next statement that runs here.
TEST_F(StatementCacheTest, AChangeByAnotherConnectionIsSeenByTheNextStatementRun)
{
    // Puts the three-column layout and the three-column statement in use before the other
    // connection changes the table.
    EXPECT_EQ(Recordset::table(database, QStringLiteral("tblFilho")).fields().size(), 3);
    const QString all = QStringLiteral(R"(SELECT * FROM "tblFilho" WHERE "CFOP" = ?)");
    EXPECT_EQ(Statement(*database, all).columnCount(), 3);
    {
        // The block closes this connection before the checks, so its change is complete and holds
        // no lock.
        auto other = Database::open(path(), testKey());
        Schema(*other).addField(QStringLiteral("tblFilho"),
                                FieldDef::of(QStringLiteral("Extra"), FieldType::Long));
        other->execute(QStringLiteral(R"(UPDATE "tblFilho" SET "Extra" = 7)"));
    }
    // The text may still be compiled for three columns at this point. SQLite recompiles a
    // statement in the step that finds the schema changed and keeps its bindings, so the column
    // count is read only after the step.
    Statement statement(*database, all);
    statement.bind(1, Value(u"5102"));
    ASSERT_TRUE(statement.step());
    ASSERT_EQ(statement.columnCount(), 4);
    EXPECT_EQ(statement.columnField(3)->name, u"Extra");
    EXPECT_EQ(statement.value(3), Value(std::int32_t(7)));
    EXPECT_EQ(Recordset::table(database, QStringLiteral("tblFilho")).fields().size(), 4);
}

// The fixed tables are attached and detached: a name finds what is attached now.
TEST_F(StatementCacheTest, AttachingAndDetachingChangesWhatANameFinds)
{
    // Writes "tblEstados" with the given fields to a file of its own. The database is a temporary
    // that is let go at the end of the statement, before the file is attached.
    const auto writeFixed = [&](const QString& name, const QList<FieldDef>& fields) {
        const QString file = path(name);
        Schema(*Database::create(file, QString()))
            .createTable({QStringLiteral("tblEstados"), fields, {}, {}, false});
        return file;
    };
    const FieldDef sigla = FieldDef::text(QStringLiteral("Sigla"), 2);
    // Both files hold a table of the same name, with one column here and two in the other. The
    // column count therefore tells which file answered.
    const QString narrow = writeFixed(QStringLiteral("estreita.fix"), {sigla});
    const QString wide =
        writeFixed(QStringLiteral("larga.fix"), {sigla, FieldDef::text(QStringLiteral("Nome"), 30)});
    const QString all = QStringLiteral(R"(SELECT * FROM "tblEstados")");

    // Both files are attached in turn under the same alias, so neither the alias nor the table
    // name tells the old table from the new one.
    database->attachReadOnly(narrow, QStringLiteral("fixas"));
    EXPECT_EQ(fieldNames(QStringLiteral("tblEstados")), QStringList{QStringLiteral("Sigla")});
    EXPECT_EQ(Statement(*database, all).columnCount(), 1);
    database->detach(QStringLiteral("fixas"));
    // After the detach, neither the kept layout nor the kept statement may answer for a table that
    // is no longer there.
    EXPECT_EQ(errorNumber([&] { (void)fieldNames(QStringLiteral("tblEstados")); }), errc::TableNotFound);
    EXPECT_EQ(errorNumber([&] { Statement(*database, all); }), errc::TableNotFound);

    database->attachReadOnly(wide, QStringLiteral("fixas"));
    EXPECT_EQ(fieldNames(QStringLiteral("tblEstados")),
              (QStringList{QStringLiteral("Sigla"), QStringLiteral("Nome")}));
    EXPECT_EQ(Statement(*database, all).columnCount(), 2);
    // A table of the file itself comes before an attached one of the same name.
    Schema(*database).createTable(
        {QStringLiteral("tblEstados"), {FieldDef::of(QStringLiteral("N"), FieldType::Long)}, {}, {}});
    EXPECT_EQ(fieldNames(QStringLiteral("tblEstados")), QStringList{QStringLiteral("N")});
    // The text that gave two columns from the attached table now finds the single "N" of the
    // file's own table.
    EXPECT_EQ(Statement(*database, all).columnField(0)->name, u"N");
}

// Closing finalises what the connection kept, so the engine lets go of all of it at once, or, with a
// statement still in use, as soon as that one goes.
TEST_F(StatementCacheTest, ClosingFinalisesTheKeptStatements)
{
    // sqlite3_memory_used counts for the whole process, so the fixture's connection is closed
    // first and cannot disturb the figures.
    database->close();
    // The engine's memory once the connection is closed and the statement held, if any, is gone; the
    // connection object itself still stands.
    const auto useAndClose = [&](bool holdOne) {
        auto connection = Database::open(path(), testKey());
        // Reading, updating and counting make the connection compile several different statements
        // before it is closed. The set itself stays in scope across the close.
        Recordset lines = Recordset::table(connection, QStringLiteral("tblFilho"));
        lines.edit();
        lines.setField(QStringLiteral("Valor"), Value(u"2"));
        lines.update();
        EXPECT_EQ(
            connection->scalar(QStringLiteral(R"(SELECT count(*) FROM "tblFilho")"), {}, FieldType::Long),
            Value(3));
        std::optional<Statement> held;
        if (holdOne) {
            held.emplace(*connection, QStringLiteral(R"(SELECT "CFOP" FROM "tblFilho")"));
            EXPECT_TRUE(held->step());
        }
        // The close comes first on purpose: with a statement held, the engine can release the
        // connection's memory only when the reset below finalises that statement.
        connection->close();
        held.reset();
        EXPECT_EQ(errorNumber([&] { Statement(*connection, QStringLiteral("SELECT 1")); }),
                  errc::ObjectClosed);
        EXPECT_EQ(errorNumber([&] { (void)Schema(*connection).fields(QStringLiteral("tblFilho")); }),
                  errc::ObjectClosed)
            << "a kept layout does not answer for a closed connection";
        EXPECT_EQ(errorNumber([&] { Recordset::table(connection, QStringLiteral("tblFilho")); }),
                  errc::ObjectClosed);
        return sqlite3_memory_used();
    };
    useAndClose(false); // the engine's own first-use allocations
    for (const bool holdOne : {false, true}) {
        SCOPED_TRACE(holdOne);
        // Measured anew in each round and compared exactly. One statement left unfinalised would
        // keep its own memory, and that of its connection, in the count.
        const sqlite3_int64 before = sqlite3_memory_used();
        EXPECT_EQ(useAndClose(holdOne), before) << "every statement of the connection was finalised";
    }
}

} // namespace
} // namespace platform::db::test

// Inserts and reads back 100 000 CFOP lines through the layer and through raw prepared statements in the
// same file and run, and opens and closes a file of a declaration's layout through the layer and through
// the engine alone; prints the times and their ratios. A measurement, not a test: it never fails on a ratio.
#include "platform/db/CipherKey.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Schema.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>
#include <sqlite3.h>

using namespace platform;
using namespace platform::db;

namespace {

constexpr int Rows = 100000;
// Nine names: after NroQOR and CFOP they fill the 11 parameters of insertSql, and the loops up to
// 9 below rely on that count. Adding one means changing all of these.
const QStringList amountNames = {QStringLiteral("ValorContábil"),
                                 QStringLiteral("BaseCálculo"),
                                 QStringLiteral("Imposto"),
                                 QStringLiteral("IsentasNãoTrib"),
                                 QStringLiteral("Outras"),
                                 QStringLiteral("ImpostoRetidoST"),
                                 QStringLiteral("ImpRetSubstitutoST"),
                                 QStringLiteral("ImpRetSubstituido"),
                                 QStringLiteral("OutrosImpostos")};

// Fields come out as NroQOR at 0, CFOP at 1 and the amounts from 2 on. The positional inserts and
// the "SELECT *" reads depend on this order. The child tables of the opening measurement use the
// same layout.
TableDef linesTable(const QString& name)
{
    TableDef table{
        name,
        {FieldDef::of(QStringLiteral("NroQOR"), FieldType::Long), FieldDef::text(QStringLiteral("CFOP"), 10)},
        {{QStringLiteral("NroQOR"), {QStringLiteral("NroQOR"), QStringLiteral("CFOP")}, true, true}},
        {}};
    for (const QString& amount : amountNames) {
        table.fields.append(FieldDef::of(amount, FieldType::Currency));
    }
    return table;
}

QString insertSql(const QString& table)
{
    // No column list, so the values must come in the table's own order and cover every column.
    return QStringLiteral("INSERT INTO %1 VALUES (%2)")
        .arg(quoted(table), QStringList(11, QStringLiteral("?")).join(u','));
}

// A raw Currency value that differs for every row and column: row 2, column 3 gives 20000 + 300 +
// 1 = 20301. The sum over all rows stays near 4.5e14, far inside 64 bits.
std::int64_t amountOf(int row, int column)
{
    return static_cast<std::int64_t>(row) * 10000 + column * 100 + 1;
}

// Times one prepared statement run for every row inside a single transaction, so the figure holds
// one commit and not one per row.
double insertThroughLayer(Database& database, const TableDef& table)
{
    QElapsedTimer timer;
    timer.start();
    Transaction transaction(database);
    Statement insert(database, insertSql(table.name));
    for (int row = 0; row < Rows; ++row) {
        // Fifty lines per NroQOR: row 123 gives NroQOR 2 and CFOP "5023". The pair never repeats,
        // which suits the index over both columns.
        insert.bind(1, Value(std::int32_t(row / 50)), table.fields[0]);
        insert.bind(2, Value(QString::number(5000 + row % 50)), table.fields[1]);
        for (int column = 0; column < 9; ++column) {
            // Parameters count from 1 and fields from 0, hence 3 + column beside 2 + column.
            insert.bind(3 + column, Value(Currency::fromRaw(amountOf(row, column))),
                        table.fields[2 + column]);
        }
        insert.execute();
        insert.reset();
    }
    // Committed before the clock is read, so that the time includes the commit, as in insertRaw.
    transaction.commit();
    return timer.nsecsElapsed() / 1e6;
}

// Writes the same values as insertThroughLayer straight through the SQLite calls, as the baseline.
// Return codes are not looked at; the totals compared in main show whether the rows read back
// agree.
double insertRaw(sqlite3* handle, const QString& table)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    const QByteArray sql = insertSql(table).toUtf8();
    sqlite3_prepare_v2(handle, sql.constData(), -1, &insert, nullptr);
    for (int row = 0; row < Rows; ++row) {
        sqlite3_bind_int(insert, 1, row / 50);
        const QByteArray cfop = QString::number(5000 + row % 50).toUtf8();
        // SQLITE_TRANSIENT has SQLite copy the text: a binding outlives sqlite3_reset, while cfop
        // ends with each pass.
        sqlite3_bind_text(insert, 2, cfop.constData(), static_cast<int>(cfop.size()), SQLITE_TRANSIENT);
        for (int column = 0; column < 9; ++column) {
            sqlite3_bind_int64(insert, 3 + column, amountOf(row, column));
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    return timer.nsecsElapsed() / 1e6;
}

// Walks a record set and looks each field up by name on every row, so that lookup is part of the
// time. `total` goes back to main to be compared with the other reads.
double readThroughLayer(const std::shared_ptr<Database>& database, const QString& table, Currency& total)
{
    QElapsedTimer timer;
    timer.start();
    Recordset lines = Recordset::table(database, table);
    for (; !lines.eof(); lines.moveNext()) {
        (void)lines.field(QStringLiteral("NroQOR")).toLong();
        (void)lines.field(QStringLiteral("CFOP")).toText();
        for (const QString& amount : amountNames) {
            total += lines.field(amount).toCurrency();
        }
    }
    return timer.nsecsElapsed() / 1e6;
}

// The same read through a typed statement: each value as the layer converts it, no rows kept.
double readThroughStatement(Database& database, const QString& table, Currency& total)
{
    QElapsedTimer timer;
    timer.start();
    Statement select(database, QStringLiteral("SELECT * FROM %1").arg(quoted(table)));
    // Result columns count from 0, unlike the parameters of bind: 0 is NroQOR, 1 CFOP and 2 to 10
    // the amounts.
    while (select.step()) {
        (void)select.value(0).toLong();
        (void)select.value(1).toText();
        for (int column = 0; column < 9; ++column) {
            total += select.value(2 + column).toCurrency();
        }
    }
    return timer.nsecsElapsed() / 1e6;
}

// The baseline for both layer reads. It builds a QString and a Currency from the columns too, so
// the ratio compares reading with like conversions and not bare column access.
double readRaw(sqlite3* handle, const QString& table, Currency& total)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt* select = nullptr;
    const QByteArray sql = QStringLiteral("SELECT * FROM %1").arg(quoted(table)).toUtf8();
    sqlite3_prepare_v2(handle, sql.constData(), -1, &select, nullptr);
    // Any result other than a row ends the loop, an error as well as the end; a read cut short
    // would show as a different total.
    while (sqlite3_step(select) == SQLITE_ROW) {
        (void)sqlite3_column_int(select, 0);
        (void)QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                sqlite3_column_bytes(select, 1));
        for (int column = 0; column < 9; ++column) {
            total += Currency::fromRaw(sqlite3_column_int64(select, 2 + column));
        }
    }
    sqlite3_finalize(select);
    return timer.nsecsElapsed() / 1e6;
}

void report(const char* what, double layer, double raw)
{
    // A ratio above 1 means the layer is slower: 150 ms against 100 ms prints 1.50.
    std::printf("%-18s layer %9.1f ms   raw %9.1f ms   ratio %.2f\n", what, layer, raw, layer / raw);
}

constexpr int Opens = 200;
// Counts the parent, so the loop that starts at 1 makes 17 children, tblDetalhes1 to
// tblDetalhes17.
constexpr int DeclarationTables = 18;

// The size of a declaration file's schema: a parent and its child tables, each with an index and a
// cascading relation, a counter on the parent.
void writeDeclarationLayout(Database& database)
{
    TableDef parent{QStringLiteral("tblQOR"),
                    {FieldDef::of(QStringLiteral("NroQOR"), FieldType::Counter),
                     FieldDef::text(QStringLiteral("IE"), 15),
                     FieldDef::of(QStringLiteral("Ref1"), FieldType::DateTime)},
                    {{QStringLiteral("NroQOR"), {QStringLiteral("NroQOR")}, true, true},
                     {QStringLiteral("IE"), {QStringLiteral("IE"), QStringLiteral("Ref1")}, false, true}},
                    {}};
    Schema(database).createTable(parent);
    for (int table = 1; table < DeclarationTables; ++table) {
        TableDef child = linesTable(QStringLiteral("tblDetalhes%1").arg(table));
        // Ties the child's NroQOR to the parent's. The relation's name includes the child's, so it
        // differs from table to table.
        child.relations.append({QStringLiteral("QOR") + child.name,
                                parent.name,
                                child.name,
                                {QStringLiteral("NroQOR")},
                                true,
                                true});
        Schema(database).createTable(child);
    }
}

double openThroughLayer(const QString& path, const QString& password)
{
    QElapsedTimer timer;
    timer.start();
    for (int open = 0; open < Opens; ++open) {
        // Goes to Database::open and not through Workspace, which would hand back the connection
        // already registered and measure nothing.
        Database::open(path, password)->close();
    }
    return timer.nsecsElapsed() / 1e6;
}

// The least the engine does to open a file with a key: set it and read the schema.
double openRaw(const QString& path, const QByteArray& key, int opens)
{
    const QByteArray file = path.toUtf8();
    QElapsedTimer timer;
    timer.start();
    for (int open = 0; open < opens; ++open) {
        sqlite3* handle = nullptr;
        sqlite3_open_v2(file.constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
        // The key has to be set before the first statement that reads the file.
        sqlite3_key(handle, key.constData(), static_cast<int>(key.size()));
        // Opening and setting the key do not yet read the schema; this query makes the engine
        // decrypt and parse it, so the work is inside the measured time.
        sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close_v2(handle);
    }
    return timer.nsecsElapsed() / 1e6;
}

// The engine given the password derives the key on every open; the layer derives it once per process and
// file salt (here already when it made the file), and then opens with the raw key as the engine alone does.
void measureOpening(const QString& path, const QString& password)
{
    {
        // The inner scope lets go of the creating connection before any opening is timed.
        auto database = Database::create(path, password);
        writeDeclarationLayout(*database);
    }
    // Far fewer than Opens because every one of these derives the key again. The result is
    // therefore printed per open, while report() shows the totals of 200.
    constexpr int PasswordOpens = 5;
    const double layer = openThroughLayer(path, password);
    // The key is fetched as an argument, before openRaw starts its clock, so deriving or looking
    // it up does not count.
    const double raw = openRaw(path, CipherKey::forFile(path, password), Opens);
    const double withPassword = openRaw(path, password.toUtf8(), PasswordOpens);

    std::printf("%d opens and closes of a file with %d tables; raw: the engine alone with the raw key\n",
                Opens, DeclarationTables);
    report("open + close", layer, raw);
    std::printf("%-18s the engine alone with the password: %.1f ms per open\n", "",
                withPassword / PasswordOpens);
}

} // namespace

// Hostile patterns: many '[' that no ']' closes, and runs against a long text that almost matches.
void measurePatterns()
{
    QElapsedTimer timer;
    timer.start();
    const QString brackets(400000, u'[');
    // The same string serves as text and pattern, so a match means that each unclosed '[' was
    // taken as a plain character.
    const bool literal = SqlFunctions::matchesPattern(brackets, brackets);
    const double bracketsMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    const QString text = QString(100000, u'a');
    // The text has no 'b', so the pattern cannot match, yet each '*' offers many places to try. A
    // matcher that backtracks through all combinations would show here as a very long time.
    const bool runs = SqlFunctions::matchesPattern(text, QStringLiteral("*a*a*a*a*a*b"));
    std::printf("pattern of 400000 '[': %.1f ms (%s); runs over 100000 letters: %.1f ms (%s)\n", bracketsMs,
                literal ? "matches" : "NO", timer.nsecsElapsed() / 1e6, runs ? "NO" : "no match");
}

int main()
{
    // Declared before the database so that it is destroyed after it: the connection is let go
    // before the folder and its files are deleted.
    QTemporaryDir folder;
    // A key of this run only; the installation's passwords play no part here.
    auto database =
        Database::create(folder.filePath(QStringLiteral("medida.qor")), QUuid::createUuid().toString());
    // Two tables of the same layout in one file, one for each way of writing, so neither insert
    // meets the other's rows.
    const TableDef layerTable = linesTable(QStringLiteral("tblDetalhesCFOPs"));
    const TableDef rawTable = linesTable(QStringLiteral("tblDetalhesCFOPsDireto"));
    Schema(*database).createTable(layerTable);
    Schema(*database).createTable(rawTable);

    // Both inserts come before the reads, which need the full tables. The raw run goes first in
    // each pair.
    const double rawInsert = insertRaw(database->handle(), rawTable.name);
    const double layerInsert = insertThroughLayer(*database, layerTable);
    Currency rawTotal;
    Currency layerTotal;
    Currency statementTotal;
    const double rawRead = readRaw(database->handle(), rawTable.name, rawTotal);
    const double layerRead = readThroughLayer(database, layerTable.name, layerTotal);
    // Reads the layer's table again, this time without a record set, so the two layer figures
    // differ by what the record set adds.
    const double statementRead = readThroughStatement(*database, layerTable.name, statementTotal);

    std::printf("%d rows of a CFOP lines table (NroQOR, CFOP, nine Currency amounts)\n", Rows);
    report("insert", layerInsert, rawInsert);
    report("read, record set", layerRead, rawRead);
    report("read, statement", statementRead, rawRead);
    report("insert + read", layerInsert + layerRead, rawInsert + rawRead);
    // Both tables were filled from amountOf with the same rows, so all three sums must be equal;
    // "NO" means that a write or a read lost or changed a value.
    std::printf("totals agree: %s (target: layer within 1.5x of raw; a record set keeps every row it read)\n",
                rawTotal == layerTotal && rawTotal == statementTotal ? "yes" : "NO");
    // Uses a second file with its own random password, so the 100000 rows above do not weigh on
    // the opening times.
    measureOpening(folder.filePath(QStringLiteral("declaracao.qor")), QUuid::createUuid().toString());
    measurePatterns();
    return 0;
}

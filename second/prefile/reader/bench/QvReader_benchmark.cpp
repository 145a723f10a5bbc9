// Reads a file of 1,000 QV declarations into a scratch database and prints the time beside a raw bulk
// insert of the same rows (prepared statements, one transaction) into an empty database of the same
// layout, each the best of a few rounds into fresh files. A measurement, not a test: it never fails on a
// ratio.
#include "platform/ContextKeys.h"
#include "platform/InstalledData.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestEnvironment.h"
#include "second/data/database/CorrigeConverteDB.h"
#include "second/data/database/MantemDB.h"
#include "second/prefile/reader/consistirPrf.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr int Declarations = 1000;
constexpr int Rounds = 3;

// The raw insert fills the tables in this order, so a table that others refer to has to stand
// before them.
const char* const Tables[] = {"tblContribuinte", "tblDeclaração",       "tblReferência", "tblEntradas",
                              "tblSaídas",       "tblDetalhesInterUFs", "tblTORLU"};

// The valid seed's declaration once a fiscal year, from 2001 on.
QByteArray manyDeclarations()
{
    QFile seed(QStringLiteral(QV_READER_SEED));
    if (!seed.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray valid = seed.readAll();
    // The first 32 bytes are the master record and the rest is the declaration to repeat. The seed
    // must hold exactly one declaration, or the count written below would not match the records
    // that follow.
    QByteArray file = valid.left(32);
    // Offset 26 is position 27, the count of declarations that the reader's pre-scan checks.
    // Padding keeps the field at four bytes, so 50 would become "0050"; a count above 9999 would
    // lengthen the record and shift every block after it.
    file.replace(26, 4, QByteArray::number(Declarations).rightJustified(4, '0'));
    for (int i = 0; i < Declarations; ++i) {
        QByteArray declaration = valid.mid(32);
        // Each copy gets its own year, 2001 for the first and 3000 for the thousandth, four digits
        // throughout, so the record keeps its length and no two declarations share a year.
        declaration.replace(35, 4, QByteArray::number(2001 + i));
        file += declaration;
    }
    return file;
}

// Reads a whole table into memory and returns its quoted column names through `columns`. Names and
// values follow the same SELECT * order, which lets the caller bind each row by position.
QList<QList<platform::Value>> rowsOf(platform::db::Database& db, const QString& table, QStringList& columns)
{
    platform::db::Statement select(db, QStringLiteral("SELECT * FROM \"%1\"").arg(table));
    columns.clear();
    for (int c = 0; c < select.columnCount(); ++c) {
        columns << platform::db::quoted(select.columnName(c));
    }
    QList<QList<platform::Value>> rows;
    while (select.step()) {
        QList<platform::Value> row;
        for (int c = 0; c < columns.size(); ++c) {
            row << select.value(c);
        }
        rows << row;
    }
    return rows;
}

// The empty file of the scratch layout copied to `path`, in place of what was there.
bool freshCopy(const QString& empty, const QString& path)
{
    // QFile::copy refuses to overwrite, so the old file goes first. The result of the removal does
    // not matter: in the first round there may be nothing to remove, and a file that stayed makes
    // the copy fail.
    QFile::remove(path);
    return QFile::copy(empty, path);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    platform::test::TestEnvironment env;
    platform::Settings::write(platform::context::QvTblFixas,
                              platform::installedDataDir() + QStringLiteral("/qv/tblFixas.fix"));
    platform::Settings::write(platform::context::QvDbModelo,
                              platform::installedDataDir() + QStringLiteral("/qv/tblMod.fix"));
    const QString scratch = env.userDir() + QStringLiteral("/BDTempPrf.fix");
    const QString empty = env.userDir() + QStringLiteral("/Vazio.mdb");
    const QString target = env.userDir() + QStringLiteral("/Direto.mdb");
    platform::Settings::write(platform::context::QvDbAtual, scratch);
    QString made;
    // The empty copy is taken before anything is read into the scratch database, because every
    // round starts both databases from it.
    if (!Marsolt::CorrigeConverteDB().Corrige(made) || !QFile::copy(scratch, empty)) {
        std::printf("the scratch database could not be made\n");
        return 1;
    }
    const QByteArray file = manyDeclarations();
    const QString path = env.path(QStringLiteral("mil.prf"));
    {
        // The inner scope closes the file, which writes out its buffered bytes before the reader
        // opens it by path.
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(file);
    }

    qint64 readerMs = std::numeric_limits<qint64>::max();
    qint64 rawMs = std::numeric_limits<qint64>::max();
    qsizetype rowCount = 0;
    for (int round = 0; round < Rounds; ++round) {
        // The connection is closed before its file is replaced, then opened again on the new copy;
        // otherwise it would still refer to the file that was removed.
        Marsolt::MantemDB().Db_close(scratch);
        if (!freshCopy(empty, scratch) || Marsolt::MantemDB().Db_Open(scratch) < 1) {
            std::printf("the scratch database could not be opened\n");
            return 1;
        }
        platform::test::ScriptedDialogs dialogs;
        QElapsedTimer timer;
        timer.start();
        Tarvello::consistirPrf reader(dialogs);
        reader.Monitora(path, scratch);
        readerMs = std::min(readerMs, timer.elapsed());
        if (reader.bolRetMonitora) {
            std::printf("the reading failed: %s\n", qPrintable(dialogs.texts().join(u'\n')));
            return 1;
        }

        // The rows the reading stored, inserted again with one prepared statement per table.
        const auto source = Marsolt::ObtemBancoAberto(scratch);
        struct TableRows {
            QString insert;
            QList<QList<platform::Value>> rows;
        };
        QList<TableRows> all;
        rowCount = 0;
        for (const char* table : Tables) {
            const QString name = QString::fromUtf8(table);
            QStringList columns;
            TableRows t{{}, rowsOf(*source, name, columns)};
            // One placeholder stands for each column: three columns give "?,?,?". The three
            // arguments are substituted in a single pass, so a percent sign in a name is not taken
            // for a place marker.
            t.insert = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                           .arg(name, columns.join(u','),
                                QStringList(columns.size(), QStringLiteral("?")).join(u','));
            rowCount += t.rows.size();
            all << t;
        }
        if (!freshCopy(empty, target)) {
            std::printf("the raw insert's database could not be made\n");
            return 1;
        }
        const auto raw = platform::db::Database::open(target, Marsolt::MantemDB::databasePassword());
        // The clock restarts after the database is open, since the reader's database was also
        // opened before its timing began. Preparing the statements and the commit are inside the
        // measured time.
        timer.restart();
        {
            platform::db::Transaction transaction(*raw);
            for (const TableRows& t : all) {
                platform::db::Statement insert(*raw, t.insert);
                for (const auto& row : t.rows) {
                    // A statement that has run must be reset before it can take the next row's
                    // values.
                    insert.reset();
                    insert.bindAll(row);
                    insert.execute();
                }
            }
            transaction.commit();
        }
        // The minimum is kept because other work on the machine can only lengthen a round.
        rawMs = std::min(rawMs, timer.elapsed());
        raw->close();
    }

    std::printf("%d declarations, %lld lines, %lld rows, best of %d rounds\n", Declarations,
                static_cast<long long>(file.count('\n')), static_cast<long long>(rowCount), Rounds);
    std::printf("reader (checks and storage): %lld ms\n", static_cast<long long>(readerMs));
    std::printf("raw bulk insert of the rows: %lld ms\n", static_cast<long long>(rawMs));
    // A raw time that rounds down to 0 ms would divide by zero, so the ratio is then printed as
    // 0.00. For example, 300 ms against 150 ms prints 2.00.
    std::printf("ratio: %.2f (target: within 2)\n",
                rawMs > 0 ? static_cast<double>(readerMs) / static_cast<double>(rawMs) : 0.0);
    return 0;
}

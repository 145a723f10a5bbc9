// Reads a file of 1,000 declarations into the scratch file and prints the time beside a raw bulk insert of
// the same rows (prepared statements, one transaction) into an empty file of the same layout. A
// measurement, not a test: it never fails on a ratio.
#include "data/database/MantemDB.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "prefile/reader/tests/ReaderFixture.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

using namespace Grasko::test;

namespace {

constexpr int Declarations = 1000;

// Rows go in in this order, so tblOcorrências comes before tblIEsRemetente, whose Código names one
// of its rows.
const char* const Tables[] = {"tblContribuinte", "tblQOR", "tblDetalhesCFOPs", "tblDetalhesInterUFs", "tblZFM_ALC",
                              "tblOcorrências", "tblIEsRemetente", "tblIESubstituto", "tblIESubstituido",
                              "tblRecibosCredito", "tblTORLU", "tblRegistroExportação"};

} // namespace

int main(int argc, char** argv)
{
    ReaderFixture fixture;
    const QByteArray file = manyDeclarations(Declarations);

    // The file is built before the clock starts, so only the fixture's run is timed.
    QElapsedTimer timer;
    timer.start();
    Grasko::ConsistePrefor& reader = fixture.run(file);
    const qint64 readerMs = timer.elapsed();
    // A refused file leaves no rows to compare, so the program ends with code 1 and the reason.
    if (reader.bolRetMonitora) {
        std::printf("the reading failed: %s\n", qPrintable(fixture.dialogs.texts().join(u'\n')));
        return 1;
    }

    // The same rows, read back, inserted raw into a fresh copy of an empty file.
    const QString empty = Fenlow::MantemDB().NovoArquivo();
    // Each file opens with its own key: the scratch file with that of its run, the empty one with
    // the installation's password.
    const auto source = platform::db::Database::open(reader.CaminhoBDTemp(), reader.ChaveBDTemp());
    const auto target = platform::db::Database::open(empty, Fenlow::MantemDB::databasePassword());
    struct TableRows {
        QString insert;
        QList<QList<platform::Value>> rows;
    };
    // The rows are held in memory before the clock restarts, so reading them back does not count
    // against the raw insert.
    QList<TableRows> all;
    qsizetype rowCount = 0;
    for (const char* table : Tables) {
        const QString name = QString::fromUtf8(table);
        TableRows t;
        t.rows = fixture.rows(QStringLiteral("SELECT * FROM \"%1\"").arg(name));
        // LIMIT 0 yields the column names without a row. They come in the order of SELECT *, so
        // each value meets its own column.
        platform::db::Statement columns(*source, QStringLiteral("SELECT * FROM \"%1\" LIMIT 0").arg(name));
        QStringList names;
        for (int c = 0; c < columns.columnCount(); ++c) {
            names << platform::db::quoted(columns.columnName(c));
        }
        t.insert = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                       .arg(name, names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u','));
        rowCount += t.rows.size();
        all << t;
    }
    timer.restart();
    {
        // Outside a transaction SQLite would commit each INSERT by itself, and the waits for the
        // disk would swamp the figure.
        platform::db::Transaction transaction(*target);
        for (const TableRows& t : all) {
            platform::db::Statement insert(*target, t.insert);
            for (const auto& row : t.rows) {
                insert.reset();
                insert.bindAll(row);
                insert.execute();
            }
        }
        transaction.commit();
    }
    const qint64 rawMs = timer.elapsed();
    // Closed first, since Windows does not remove a file that is still open.
    target->close();
    QFile::remove(empty);

    std::printf("%d declarations, %lld lines, %lld rows\n", Declarations, static_cast<long long>(file.count('\n')),
                static_cast<long long>(rowCount));
    std::printf("reader (checks and storage): %lld ms\n", static_cast<long long>(readerMs));
    std::printf("raw bulk insert of the rows: %lld ms\n", static_cast<long long>(rawMs));
    // A raw time below one millisecond reads as 0 and prints 0.00 instead of dividing by zero; 300
    // ms against 200 ms prints 1.50.
    std::printf("ratio: %.2f (target: within 2)\n",
                rawMs > 0 ? static_cast<double>(readerMs) / static_cast<double>(rawMs) : 0.0);
    (void)argc;
    (void)argv;
    return 0;
}

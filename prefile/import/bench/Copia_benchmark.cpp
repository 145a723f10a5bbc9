// Copies 1,000 declarations that the reader left in its scratch file into an empty current file, and prints
// the time beside a raw copy of the same rows into another empty file: the scratch file attached, one
// INSERT ... SELECT per table, one transaction. A measurement, not a test: it never fails on a ratio.
#include "data/database/MantemDB.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "prefile/import/CopiaDeclaracoes.h"
#include "prefile/reader/tests/ReaderFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <sqlite3.h>

using namespace Grasko::test;

namespace {

constexpr int Declarations = 1000;
constexpr int Rounds = 3;

// Parents stand before the tables that refer to them, taxpayer first, then declaration, then the
// rest. The raw copy fills the tables in this order, and rowsOf counts the same list, so a new
// table belongs here for both.
const char* const Tables[] = {"tblContribuinte", "tblQOR", "tblPagamento", "tblDetalhesCFOPs",
                              "tblDetalhesInterUFs", "tblZFM_ALC", "tblOcorrências", "tblIEsRemetente",
                              "tblIESubstituto", "tblIESubstituido", "tblRecibosCredito", "tblTORLU",
                              "tblRegistroExportação"};

// Moves a newly made empty file to the given path. The old file is removed first, as QFile::rename
// does not replace an existing one; the round before has let go of its databases by then, since
// they end with the loop body.
QString emptyFile(const QString& path)
{
    const QString made = Fenlow::MantemDB().NovoArquivo();
    QFile::remove(path);
    QFile::rename(made, path);
    return path;
}

// Adds up the rows of the listed tables. Run on both files after the timing, it shows whether the
// two copies moved the same amount.
std::int64_t rowsOf(platform::db::Database& database)
{
    std::int64_t rows = 0;
    for (const char* table : Tables) {
        rows += database
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(platform::db::quoted(QString::fromUtf8(table))),
                            {}, platform::db::FieldType::Long)
                    .toLong();
    }
    return rows;
}

} // namespace

int main()
{
    ReaderFixture fixture;
    Grasko::ConsistePrefor& reader = fixture.run(manyDeclarations(Declarations));
    // True means that the reading failed, so there is nothing to copy.
    if (reader.bolRetMonitora) {
        std::printf("the reading failed: %s\n", qPrintable(fixture.dialogs.texts().join(u'\n')));
        return 1;
    }
    const QString password = Fenlow::MantemDB::databasePassword();
    // Opened once for all the rounds, as both ways of copying only read from it.
    const auto scratch = platform::db::Database::open(reader.CaminhoBDTemp(), reader.ChaveBDTemp());
    // The best of a few rounds, each into fresh empty files: on a busy machine one round says little.
    qint64 copyMs = std::numeric_limits<qint64>::max();
    qint64 rawMs = std::numeric_limits<qint64>::max();
    std::int64_t copied = 0;
    std::int64_t copiedRaw = 0;
    for (int round = 0; round < Rounds; ++round) {
        const auto current =
            platform::db::Database::open(emptyFile(fixture.env.path(QStringLiteral("corrente.mdb"))), password);
        const auto raw = platform::db::Database::open(emptyFile(fixture.env.path(QStringLiteral("direto.mdb"))), password);
        // The raw copy's scratch file is attached with its raw key beforehand.
        {
            // Run before the timer starts, so opening the second file is not charged to the raw
            // copy.
            platform::db::Statement attach(*raw, QStringLiteral("ATTACH DATABASE ? AS origem KEY ?"));
            attach.bind(1, reader.CaminhoBDTemp())
                .bind(2, reader.ChaveBDTemp());
            attach.execute();
        }

        QElapsedTimer timer;
        timer.start();
        {
            // The block puts the whole life of the import inside the timing: preparing the
            // statements, the copies, the commit and the release. The origin is left at its
            // default, so payments are copied as they are in the raw copy.
            QString ultimoIE;
            Corvilt::CopiaDeclaracoes copia(scratch, current, ultimoIE);
            for (std::int32_t nroQor = 1; nroQor <= Declarations; ++nroQor) {
                // Anything but Sim ends the run, because times taken over different rows could not
                // be compared.
                if (copia.Copia(nroQor, [] {}) != Corvilt::Resultado::Sim) {
                    std::printf("declaration %d was not copied: %s\n", nroQor,
                                qPrintable(fixture.dialogs.texts().join(u'\n')));
                    return 1;
                }
            }
            copia.Conclui();
        }
        copyMs = std::min(copyMs, timer.elapsed());

        sqlite3* handle = raw->handle();
        timer.restart();
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        for (const char* table : Tables) {
            // Both places marked %1 take the same table name. SELECT * pairs the columns by
            // position, so the two files must have the same columns in the same order.
            const QByteArray sql = QStringLiteral("INSERT INTO main.\"%1\" SELECT * FROM origem.\"%1\"")
                                       .arg(QString::fromUtf8(table))
                                       .toUtf8();
            if (sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                std::printf("the raw copy of %s failed: %s\n", table, sqlite3_errmsg(handle));
                return 1;
            }
        }
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        rawMs = std::min(rawMs, timer.elapsed());
        // Comes after the COMMIT, since SQLite does not detach a database inside an open
        // transaction.
        sqlite3_exec(handle, "DETACH DATABASE origem", nullptr, nullptr, nullptr);
        copied = rowsOf(*current);
        copiedRaw = rowsOf(*raw);
    }

    std::printf("%d declarations, %lld rows copied (raw: %lld)\n", Declarations,
                static_cast<long long>(copied), static_cast<long long>(copiedRaw));
    std::printf("best of %d rounds\n", Rounds);
    std::printf("copy, declaration by declaration: %lld ms\n", static_cast<long long>(copyMs));
    std::printf("raw INSERT ... SELECT per table:   %lld ms\n", static_cast<long long>(rawMs));
    // A copy of 300 ms against a raw one of 200 ms prints 1.50; a raw time of 0 ms prints 0.00
    // instead of dividing by zero.
    std::printf("ratio: %.2f (target: within 2)\n",
                rawMs > 0 ? static_cast<double>(copyMs) / static_cast<double>(rawMs) : 0.0);
    return 0;
}

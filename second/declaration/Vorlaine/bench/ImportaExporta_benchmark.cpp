// Copies 1,000 declarations with all their rows into an empty QV database through the copy class as the
// exchange window does (one batch, a savepoint per declaration, through the row classes) and prints the
// time beside a raw copy of the same rows (ATTACH and INSERT … SELECT, one transaction) into another empty
// database. A measurement, not a test: it never fails on a ratio.
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "second/data/database/MantemDB.h"
#include "second/data/tests/QvTest.h"
#include "second/declaration/Vorlaine/ImportaExporta.h"

#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <tuple>
#include <utility>

namespace {

// 100 taxpayers with 10 declarations each make the 1,000 copies. The sequence of origin numbers,
// the years 2001 to 2010 and the printed totals all follow from these two constants.
constexpr int Taxpayers = 100;
constexpr int Years = 10;

// Parents come before the rows that refer to them: the taxpayer, the declaration, then the tables
// keyed by the declaration's number. The raw copy inserts in this order, so a child row finds its
// parent already there.
const char16_t* const Tables[] = {u"tblContribuinte", u"tblDeclaração", u"tblReferência",
                                  u"tblEntradas",     u"tblSaídas",     u"tblDetalhesInterUFs",
                                  u"tblTORLU"};

// The test fixture's world (folders, settings, model, fixed tables), outside a test.
class Bench : public Marsolt::test::QvTest {
public:
    // GoogleTest leaves this pure virtual, so an object can be made outside the test runner only
    // with some body here. The using declarations below make the fixture's members reachable from
    // `main`.
    void TestBody() override {}
    using QvTest::current;
    using QvTest::env;
    using QvTest::openCurrent;
};

QString ieOf(int taxpayer)
{
    // Nine digits that differ by taxpayer and a fixed ending make the twelve digits of the stored
    // form: taxpayer 7 gives 100000007119, cut into 100.000.007.119.
    const QString digits =
        QStringLiteral("%1").arg(100000000 + taxpayer, 9, 10, QLatin1Char('0')) + QStringLiteral("119");
    return digits.mid(0, 3) + u'.' + digits.mid(3, 3) + u'.' + digits.mid(6, 3) + u'.' + digits.mid(9, 3);
}

// Twelve months with entries and exits, two interstate lines and three municipal-share values a declaration.
void fill(platform::db::Database& db)
{
    // One transaction around all 42,100 inserts (100 taxpayers and 1,000 declarations of 42 rows)
    // spares a commit for each statement.
    platform::db::Transaction transaction(db);
    const auto money = [](int cents) {
        return platform::Currency::fromCents(cents);
    };
    for (int t = 0; t < Taxpayers; ++t) {
        const QString ie = ieOf(t);
        db.execute(
            QStringLiteral("INSERT INTO \"tblContribuinte\" (\"IE\", \"RazãoSocial\", \"CNPJ\", \"UF\") "
                           "VALUES (?, 'EMPRESA', '11.222.333/0001-81', 'RO')"),
            {ie});
        for (int y = 0; y < Years; ++y) {
            db.execute(
                QStringLiteral("INSERT INTO \"tblDeclaração\" (\"IE\", \"Exercício\", \"Tipo\", "
                               "\"DeAcordo\", \"Transmitida\", \"Consistente\") VALUES (?, ?, 1, -1, 0, -1)"),
                {ie, std::int16_t(2001 + y)});
            // Has to be read before the first child insert, because the next inserted row replaces
            // the connection's last row id.
            const std::int32_t number = static_cast<std::int32_t>(db.lastInsertRowId());
            for (int ref = 1; ref <= 12; ++ref) {
                db.execute(QStringLiteral("INSERT INTO \"tblReferência\" VALUES (?, ?, 0)"),
                           {number, std::int16_t(ref)});
                db.execute(QStringLiteral("INSERT INTO \"tblEntradas\" VALUES (?, ?, ?, ?, ?)"),
                           {number, std::int16_t(ref), money(ref * 100), money(ref * 200), money(ref)});
                db.execute(QStringLiteral("INSERT INTO \"tblSaídas\" VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                           {number, std::int16_t(ref), money(ref * 1000), money(ref * 2000), money(ref * 30),
                            money(ref * 4), money(ref * 5), money(ref * 6)});
            }
            // The two lines differ in month, type and state. Both states must be in the fixed
            // table, or the copy class would refuse the declaration.
            for (const auto& [ref, tipo, uf] : {std::tuple{1, 0, u"35"}, std::tuple{2, 1, u"12"}}) {
                db.execute(
                    QStringLiteral("INSERT INTO \"tblDetalhesInterUFs\" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?, ?)"),
                    {number, std::int16_t(ref), std::int16_t(tipo), platform::Value(uf), money(1), money(2),
                     money(3), money(4), money(5), money(6), money(7), money(8), money(9)});
            }
            // The insert names its columns and leaves out the key, which the engine then assigns.
            // The first two rows share a code and differ in the municipality.
            for (const auto& [code, city] :
                 {std::pair{u"1.1", u"11001"}, std::pair{u"1.1", u"11002"}, std::pair{u"3.1", u"11003"}}) {
                db.execute(
                    QStringLiteral("INSERT INTO \"tblTORLU\" (\"Declaração\", \"CódTORLU\", \"Município\", "
                                   "\"Valor\") VALUES (?, ?, ?, ?)"),
                    {number, platform::Value(code), platform::Value(city), money(12345)});
            }
        }
    }
    transaction.commit();
}

} // namespace

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    Bench bench;
    bench.openCurrent();
    const QString copied = bench.current();
    const QString origin = bench.env.path(QStringLiteral("Origem.mdb"));
    const QString raw = bench.env.path(QStringLiteral("Bruto.mdb"));
    Marsolt::MantemDB mantem;
    // Closed first, so that the file on disk is complete when it is copied. The three databases
    // then start out identical and empty.
    mantem.Db_close(copied);
    // `QFile::copy` does not overwrite, so a file already standing at either path also ends the
    // run here.
    if (!QFile::copy(copied, origin) || !QFile::copy(copied, raw)) {
        std::printf("the databases could not be made\n");
        return 1;
    }
    // The copy class and `ObtemBancoAberto` both find a database by the path it was opened under,
    // so all three are opened before use.
    for (const QString& path : {copied, origin, raw}) {
        mantem.Db_Open(path);
    }
    // Filled before the timer starts, so the cost of making the rows is in neither measurement.
    fill(*Marsolt::ObtemBancoAberto(origin));

    struct Item {
        QString number, ie, year;
    };
    QList<Item> items;
    // The fill numbered the declarations from 1 in this order.
    for (int t = 0; t < Taxpayers; ++t) {
        for (int y = 0; y < Years; ++y) {
            // Taxpayer 2 with y = 3 gives number 2 * 10 + 3 + 1 = 24 and year 2004. Number,
            // registration and year must name the same declaration, or the copy is refused.
            items.append({QString::number(t * Years + y + 1), ieOf(t), QString::number(2001 + y)});
        }
    }

    QElapsedTimer timer;
    timer.start();
    Vorlaine::ImportaExporta copier;
    // Opened on the destination before the first copy, so that each copy becomes a savepoint of
    // this one transaction instead of committing by itself.
    Vorlaine::Lote batch(copied);
    QString previous;
    for (const Item& item : items) {
        const Vorlaine::Resultado result = copier.ImportarExportar(
            origin, copied, item.number, item.ie, QStringLiteral("Exportar"), item.year, previous);
        // A time for part of the work would compare with nothing, so the first failure ends the
        // run, and the batch left without `Concluir` keeps no copy.
        if (!result.copiada()) {
            std::printf("the copy failed: %s\n", qPrintable(result.motivo));
            return 1;
        }
        previous = item.ie;
    }
    // The commit is inside the measured span, as it is for the raw copy.
    batch.Concluir();
    const qint64 copyMs = timer.elapsed();

    timer.restart();
    {
        platform::db::Database& target = *Marsolt::ObtemBancoAberto(raw);
        // The origin is opened a second time, through the target's own connection, so its password
        // has to go with the statement.
        target.execute(QStringLiteral("ATTACH DATABASE ? AS \"origem\" KEY ?"),
                       {origin, Marsolt::MantemDB::databasePassword()});
        {
            platform::db::Transaction transaction(target);
            for (const char16_t* table : Tables) {
                // `SELECT *` matches columns by position, which works because both files come from
                // one database. Numbers and keys are taken over unchanged, so this copy does no
                // renumbering and needs an empty target.
                target.execute(QStringLiteral("INSERT INTO main.\"%1\" SELECT * FROM \"origem\".\"%1\"")
                                   .arg(QString::fromUtf16(table)));
            }
            transaction.commit();
        }
        // Runs after the transaction's block has ended, since SQLite does not detach a database
        // that a transaction is still using.
        target.execute(QStringLiteral("DETACH DATABASE \"origem\""));
    }
    const qint64 rawMs = timer.elapsed();

    // One declaration, 36 month rows, two interstate lines and three municipal-share values make
    // 42. The taxpayer rows are not counted.
    std::printf("%d declarations, %d rows each\n", Taxpayers * Years, 1 + 12 * 3 + 2 + 3);
    std::printf("copy class (a savepoint per declaration): %lld ms\n", static_cast<long long>(copyMs));
    std::printf("raw ATTACH and INSERT ... SELECT: %lld ms\n", static_cast<long long>(rawMs));
    // A raw copy too quick to register as a millisecond prints 0.00 rather than dividing by zero.
    std::printf("ratio: %.2f (target: within 2)\n",
                rawMs > 0 ? static_cast<double>(copyMs) / static_cast<double>(rawMs) : 0.0);
    return 0;
}

/*
 * Prepares the files of an operation, runs it with the fault shim armed, and then judges what a
 * failure or a kill left on disk. The order is prepare, run, check on the same folder; they share
 * only the file names and the known rows, so run may happen in a child process that dies. check
 * first acts as the next program start, then compares the files with the outcome: a reported
 * success must show the finished result, and a killed run may show the old state or the new one
 * but no mixture. It also reports files left behind.
 */
#include "faults/Operations.h"

#include "certify/Certifica/Certifica.h"
#include "data/database/CorrigeConverteDB.h"
#include "data/database/DeclarationSchema.h"
#include "data/database/FormatUpgrade.h"
#include "data/database/MantemDB.h"
#include "faults/Shim.h"
#include "second/data/database/CorrigeConverteDB.h"
#include "second/data/database/MantemDB.h"
#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/ContextKeys.h"
#include "platform/InstalledData.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/ScratchFiles.h"
#include "platform/db/Compaction.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>

namespace faults {

using platform::db::Database;
using platform::db::FieldType;

namespace {

const QString Declarations = QStringLiteral("MorvDB.mdb");
const QString QvDeclarations = QStringLiteral("QVDB.mdb");
// The tables of a QV database that the fixture fills, parent first.
const QStringList QvTables{QStringLiteral("tblContribuinte"), QStringLiteral("tblDeclaração"),
                           QStringLiteral("tblReferência"),   QStringLiteral("tblEntradas"),
                           QStringLiteral("tblSaídas"),       QStringLiteral("tblTORLU"),
                           QStringLiteral("tblDetalhesInterUFs")};
// The target of SaveAs and NewFile; prepare puts an older file there, so that replacing it is part
// of the test.
const QString Copy = QStringLiteral("Copia.mdb");
const QString Declaration = QStringLiteral("decl.prf");
// Tied to the fixture and to the digests below: changing the key or the fixture's bytes calls for
// new digests.
const QByteArray CertificationKey = "TESTKEY-0123456789abcdefghijklmn";
// The digests of the fixture under that key, as the certification tests know them.
const QByteArray Digests = "95F61598DFCBB7A08F398233C03A3071"
                           "079DC1FA5FF7F98B797B2B8413C9140C"
                           "F24D4A429D2DD15BA52E6EAE1E990825";

QString key()
{
    // For the declaration files only; the QV database takes its password from Marsolt's MantemDB.
    return Fenlow::MantemDB::databasePassword();
}

QByteArray contents(const QString& path)
{
    // A file that cannot be opened gives the same empty result as an empty one. For the
    // declaration, check then reports it as differing from the fixture.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray declarationFixture()
{
    return contents(QStringLiteral(QOR_CERTIFY_FIXTURE));
}

// A declaration file with a taxpayer and three declarations, committed.
void declarations(const QString& path, const QString& ie, int count, bool oldVersion = false)
{
    const auto db = Database::create(path, key());
    platform::db::Schema schema(*db);
    for (const auto& table : Fenlow::DeclarationSchema::tables()) {
        // The old format differs in two marks, this missing table and the version 0790 below.
        // rowsOf reads both back, which is how check tells a finished upgrade from one that never
        // happened.
        if (!oldVersion || table.name != u"tblRecibosCredito") {
            schema.createTable(table);
        }
    }
    db->execute(QStringLiteral(R"(INSERT INTO "tblVersão" ("Versão", "Observação") VALUES (?, 'x'))"),
                {oldVersion ? QStringLiteral("0790")
                            : Fenlow::DeclarationSchema::CurrentVersion.toString()});
    db->execute(QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE") VALUES (?))"), {ie});
    for (int i = 0; i < count; ++i) {
        db->execute(QStringLiteral(R"(INSERT INTO "tblQOR" ("IE") VALUES (?))"), {ie});
    }
}

// A QV database made from the model, with a taxpayer "Águas Claras" whose two declarations
// have rows in every table under them, committed.
void qvDeclarations(const QString& path)
{
    // As the program's first start makes it.
    platform::Settings::write(platform::context::QvDbModelo,
                              platform::installedDataDir() + QStringLiteral("/qv/tblMod.fix"));
    // Corrige takes no path from its caller: it works on the file this setting names and returns
    // the path through its argument.
    platform::Settings::write(platform::context::QvDbAtual, path);
    QString made;
    if (!Marsolt::CorrigeConverteDB().Corrige(made)) {
        throw std::runtime_error("the QV database cannot be made");
    }
    const auto db = Database::open(path, Marsolt::MantemDB::databasePassword());
    platform::db::Transaction transaction(*db);
    db->execute(QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE", "RazãoSocial") VALUES ('0012', 'Águas Claras'))"));
    // Two declarations with two references each give 1 taxpayer, 2 declarations, 4 references, 4
    // rows each in tblEntradas, tblSaídas and tblDetalhesInterUFs, and 2 in tblTORLU. check
    // expects exactly these counts, so a change here must be made there too.
    for (int year = 2019; year <= 2020; ++year) {
        db->execute(QStringLiteral(R"(INSERT INTO "tblDeclaração" ("IE", "Exercício", "Tipo", "DeAcordo") VALUES ('0012', ?, 1, -1))"),
                    {year});
        // The highest number is the declaration just inserted, as nothing else writes to this new
        // database.
        const auto declaration =
            db->scalar(QStringLiteral(R"(SELECT max("Declaração") FROM "tblDeclaração")"), {}, FieldType::Long);
        for (int ref = 1; ref <= 2; ++ref) {
            db->execute(QStringLiteral(R"(INSERT INTO "tblReferência" ("Declaração", "Ref", "RegTrib") VALUES (?, ?, 0))"),
                        {declaration, ref});
            for (const char* table : {"tblEntradas", "tblSaídas"}) {
                db->execute(QStringLiteral(R"(INSERT INTO "%1" ("Declaração", "Ref") VALUES (?, ?))")
                                .arg(QString::fromUtf8(table)),
                            {declaration, ref});
            }
            db->execute(QStringLiteral(R"(INSERT INTO "tblDetalhesInterUFs" ("Declaração", "Ref", "Tipo", "UF") VALUES (?, ?, 1, 'PA'))"),
                        {declaration, ref});
        }
        db->execute(QStringLiteral(R"(INSERT INTO "tblTORLU" ("Declaração", "CódTORLU", "Valor") VALUES (?, 1, 10))"),
                    {declaration});
    }
    transaction.commit();
}

// The rows of each filled table of a QV database, or the reason it does not open whole.
std::optional<QList<qint64>> qvRowsOf(const QString& path, QString& problem)
{
    try {
        const auto db = Database::open(path, Marsolt::MantemDB::databasePassword());
        // SQLite answers with the single row "ok" only when it finds no damage, so reading the
        // first value is enough.
        if (db->scalar(QStringLiteral("PRAGMA integrity_check"), {}, FieldType::Memo).toText() != u"ok") {
            problem = path + QStringLiteral(": não está íntegro");
            return std::nullopt;
        }
        QList<qint64> counts;
        for (const QString& table : QvTables) {
            // Counts follow the order of QvTables, and the list in check relies on that order.
            counts.append(db->scalar(QStringLiteral(R"(SELECT count(*) FROM "%1")").arg(table), {}, FieldType::Long)
                              .toLong());
        }
        return counts;
    } catch (const platform::Error& error) {
        problem = path + QStringLiteral(": não abre (%1 %2)").arg(error.number()).arg(error.message());
        return std::nullopt;
    }
}

// The per-user and settings folders of QV's runs on the files of `folder`: their own, beside the files,
// since the points of a sweep run at once and both the backup and the current file are per user.
QString qvUserFolders(const QString& folder)
{
    // A sibling and not a subfolder: for "/t/p7" it is "/t/p7-qv", so the listing of the folder at
    // the end of check does not meet it.
    return folder + QStringLiteral("-qv");
}

// QV's start treats the database its settings name.
void pointQvAt(const QString& folder)
{
    const QString own = qvUserFolders(folder);
    QDir().mkpath(own + QStringLiteral("/usuario"));
    QDir().mkpath(own + QStringLiteral("/config"));
    // The overrides come before the settings are written, so that these land in the folder's own
    // configuration and not in one shared with other runs. The data folder stays as it was.
    platform::Paths::setOverrides(platform::Paths::dataDir(), own + QStringLiteral("/usuario"),
                                  own + QStringLiteral("/config"), own + QStringLiteral("/documentos"));
    platform::Settings::write(platform::context::QvDbModelo,
                              platform::installedDataDir() + QStringLiteral("/qv/tblMod.fix"));
    platform::Settings::write(platform::context::QvDbAtual, folder + u'/' + QvDeclarations);
}

// What check compares of a declaration file. The count starts at -1, which no real count equals,
// so a Rows that was never filled cannot pass for an empty database.
struct Rows {
    QString ie;
    qint64 declarations = -1;
    QString version;
    bool receipts = false;
};

// The rows of a database file, or the reason it does not open whole.
std::optional<Rows> rowsOf(const QString& path, QString& problem)
{
    try {
        const auto db = Database::open(path, key());
        if (db->scalar(QStringLiteral("PRAGMA integrity_check"), {}, FieldType::Memo).toText() != u"ok") {
            problem = path + QStringLiteral(": não está íntegro");
            return std::nullopt;
        }
        Rows rows;
        // MIN gives one row even over an empty table, with NULL in it, so a new file without a
        // taxpayer yields an empty text and not an error.
        rows.ie = db->scalar(QStringLiteral(R"(SELECT MIN("IE") FROM "tblContribuinte")"), {}, FieldType::Text)
                      .textOrEmpty();
        rows.declarations =
            db->scalar(QStringLiteral(R"(SELECT count(*) FROM "tblQOR")"), {}, FieldType::Long).toLong();
        rows.version = db->scalar(QStringLiteral(R"(SELECT MAX("Versão") FROM "tblVersão")"), {}, FieldType::Text)
                           .textOrEmpty();
        rows.receipts = platform::db::Schema(*db).tables().contains(QStringLiteral("tblRecibosCredito"));
        return rows;
    } catch (const platform::Error& error) {
        problem = path + QStringLiteral(": não abre (%1 %2)").arg(error.number()).arg(error.message());
        return std::nullopt;
    }
}

bool same(const Rows& rows, const QString& ie, qint64 declarations)
{
    // Version and tblRecibosCredito are left out; the upgrade case checks them itself.
    return rows.ie == ie && rows.declarations == declarations;
}

// Operations that report by their result pass it on; those that report by throwing return true
// once they get through. run turns both kinds into an Outcome.
bool runOperation(Operation operation, const QString& folder)
{
    const QString declarationsPath = folder + u'/' + Declarations;
    const QString copyPath = folder + u'/' + Copy;
    switch (operation) {
    case Operation::Transaction: {
        const auto db = Database::open(declarationsPath, key());
        platform::db::Transaction transaction(*db);
        // Two changes of different kinds make a half-done transaction visible: before it the file
        // has taxpayer 111 and 3 declarations, after it 112 and 4, while 111 with 4 or 112 with 3
        // would be half of it.
        db->execute(QStringLiteral(R"(INSERT INTO "tblQOR" ("IE") VALUES ('111'))"));
        db->execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "IE" = '112' WHERE "IE" = '111')"));
        transaction.commit();
        return true;
    }
    case Operation::Compaction:
        Fenlow::MantemDB::compact(declarationsPath, QStringLiteral("MorvDBTemp"));
        return true;
    case Operation::Repair:
        return Fenlow::CorrigeConverteDB().Corrige(declarationsPath);
    case Operation::Upgrade:
        return Fenlow::MantemDB().CompatibilizaFormato(declarationsPath);
    case Operation::SaveAs:
        platform::db::Compaction::saveCopy(declarationsPath, key(), copyPath);
        return true;
    case Operation::NewFile: {
        // As the File menu makes a new file: built apart, then copied over the file of that name.
        const QString made = Fenlow::MantemDB().NovoArquivo();
        const bool copied = platform::AtomicFile::copy(made, copyPath);
        // The result of the copy is kept first, so the file built apart is removed whether or not
        // the copy worked.
        QFile::remove(made);
        return copied;
    }
    case Operation::Certification:
        // The path goes over as bytes in the file system's encoding, and 0 means success.
        return Certifica::f_certifica(QFile::encodeName(folder + u'/' + Declaration),
                                      CertificationKey) == 0;
    case Operation::QvRepair: {
        // Only receives the path; the database to repair comes from the settings that pointQvAt
        // wrote.
        QString path;
        return Marsolt::CorrigeConverteDB().Corrige(path);
    }
    }
    return false;
}

} // namespace

// These words are the operation names on the command line of fault_scenario. operationNamed
// searches them through AllOperations, so a new operation needs an entry in both to be reachable.
QString nameOf(Operation operation)
{
    switch (operation) {
    case Operation::Transaction:
        return QStringLiteral("transacao");
    case Operation::Compaction:
        return QStringLiteral("compactacao");
    case Operation::Repair:
        return QStringLiteral("reparo");
    case Operation::Upgrade:
        return QStringLiteral("conversao");
    case Operation::SaveAs:
        return QStringLiteral("salvar-como");
    case Operation::NewFile:
        return QStringLiteral("novo-arquivo");
    case Operation::Certification:
        return QStringLiteral("certificacao");
    case Operation::QvRepair:
        return QStringLiteral("reparo-qv");
    }
    return {};
}

std::optional<Operation> operationNamed(const QString& name)
{
    for (const Operation operation : AllOperations) {
        if (nameOf(operation) == name) {
            return operation;
        }
    }
    return std::nullopt;
}

// Runs before the shim is armed, so building the files is not itself disturbed. A fixture that
// cannot be made throws to the caller and does not count as an outcome of the operation.
void prepare(Operation operation, const QString& folder)
{
    const QString declarationsPath = folder + u'/' + Declarations;
    switch (operation) {
    case Operation::Upgrade:
        // Written in the old format, since a current file would leave the upgrade nothing to
        // convert.
        declarations(declarationsPath, QStringLiteral("111"), 3, true);
        break;
    case Operation::SaveAs:
    case Operation::NewFile:
        declarations(declarationsPath, QStringLiteral("111"), 3);
        // Another taxpayer and another count than the source, 222 with 1 against 111 with 3, so
        // check can tell an untouched target from a replaced one.
        declarations(folder + u'/' + Copy, QStringLiteral("222"), 1);
        break;
    case Operation::Certification: {
        QFile file(folder + u'/' + Declaration);
        // A missing or empty fixture also ends here, because writing no bytes returns 0.
        if (!file.open(QIODevice::WriteOnly) || file.write(declarationFixture()) <= 0) {
            throw std::runtime_error("the certification fixture cannot be written");
        }
        break;
    }
    case Operation::QvRepair:
        qvDeclarations(folder + u'/' + QvDeclarations);
        break;
    default:
        declarations(declarationsPath, QStringLiteral("111"), 3);
    }
}

// Lets no standard exception out: each becomes an error number in the outcome, and succeeded comes
// from the operation's own result.
Outcome run(Operation operation, const QString& folder)
{
    Outcome outcome;
    if (operation == Operation::QvRepair) {
        // Done before arming, so the faults strike the repair and not the writing of its settings.
        pointQvAt(folder);
    }
    try {
        // Lives only inside the try block. Leaving it, normally or by an exception, destroys it
        // before a handler or the workspace reset runs, so these work without injected faults.
        const Armed armed;
        // DatabaseError has to be caught before the more general Error, or the engine's own
        // message would be lost from the outcome.
        outcome.succeeded = runOperation(operation, folder);
    } catch (const platform::db::DatabaseError& error) {
        outcome.errorNumber = error.number();
        outcome.message = error.message() + QStringLiteral(" / ") + error.engineMessage();
    } catch (const platform::Error& error) {
        outcome.errorNumber = error.number();
        outcome.message = error.message();
    } catch (const std::exception&) {
        // Other standard exceptions carry no program number; -1 marks them and the message stays
        // empty.
        outcome.errorNumber = -1;
    }
    // Drops what the operation left open in this process, on success and on failure, so that check
    // reads the files through new connections.
    platform::db::Workspace::resetForTests();
    return outcome;
}

void sweepAsNextStart(const QString& folder, bool killed)
{
    // A run in this process left its scratch as a process that has ended.
    const QString user = platform::Paths::userDir();
    // Scratch names carry the process number, and removeStale spares those of a living process.
    // After a run in this process that number is still ours, so its scratch is removed here by
    // name; a killed child has ended and needs no such help.
    if (!killed) {
        // For process 4242 this matches ".MorvDB.mdb-4242-a1B2c3.tmp", also with "-journal" or
        // ".lck" after it. Another process number does not match, so parallel runs keep their
        // files.
        const QRegularExpression own(QStringLiteral(R"(^\..+-%1-[A-Za-z0-9]{6}\.tmp(-journal|\.lck)?$)")
                                         .arg(QCoreApplication::applicationPid()));
        for (const QString& where : {folder, user}) {
            // The names begin with a dot, so without the Hidden filter they would not be listed.
            for (const QString& name : QDir(where).entryList(QDir::Files | QDir::Hidden)) {
                if (own.match(name).hasMatch()) {
                    QFile::remove(where + u'/' + name);
                }
            }
        }
    }
    platform::ScratchFiles::removeStale(folder);
    platform::ScratchFiles::removeStale(QDir::tempPath());
    platform::ScratchFiles::removeStaleBelow(user);
}

// When the injected fault was a refused removal, the file that stayed is the fault's doing and not
// a leak of the operation. Canonical paths make different spellings of one file equal; they are
// empty for a missing file, hence the test that keeps two empty paths from matching.
bool leftByStruckRemoval(const QString& path)
{
    const QString struck = QFileInfo(QString::fromStdString(Shim::struckRemoval())).canonicalFilePath();
    return !struck.isEmpty() && QFileInfo(path).canonicalFilePath() == struck;
}

// Returns one text per broken rule, so an empty list means the files passed. It changes the folder
// as it goes, sweeping scratch and repairing databases, as a program start would.
QStringList check(Operation operation, const QString& folder, const Outcome& outcome, bool killed)
{
    QStringList problems;
    if (operation == Operation::QvRepair) {
        // Repeated from run, which may have happened in another process. It must precede userDir
        // below, or the wrong user folder would be swept and listed.
        pointQvAt(folder);
    }
    // The next start: the scratch of ended processes goes, each database opens once (a hot journal is
    // rolled back). The per-user folder is where QV keeps the backup of its repair.
    const QString user = platform::Paths::userDir();
    sweepAsNextStart(folder, killed);
    QString problem;
    if (operation == Operation::QvRepair) {
        QString path;
        // The repair comes before the counting: an interrupted run may leave work for the next
        // start, and what counts is the state after it.
        const bool repaired = Marsolt::CorrigeConverteDB().Corrige(path);
        const auto rows = qvRowsOf(folder + u'/' + QvDeclarations, problem);
        if (!repaired) {
            problems.append(QStringLiteral("a abertura seguinte não repara o arquivo"));
        }
        // In the order of QvTables: taxpayer 1, declarations 2, references 4, entries 4, exits 4,
        // tblTORLU 2, interstate details 4. If the file did not open there are no rows, and the
        // reason is already in problem.
        if (rows && *rows != QList<qint64>{1, 2, 4, 4, 4, 2, 4}) {
            problems.append(QStringLiteral("linhas perdidas"));
        }
        // Once the next start has repaired the database, its backup should be gone, so any file
        // still here is reported unless the shim refused to let it be removed.
        for (const QString& name : QDir(user).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (!leftByStruckRemoval(user + u'/' + name)) {
                problems.append(QStringLiteral("sobrou na pasta do usuário %1").arg(name));
            }
        }
        // Connections go before the folder that holds their user files is deleted.
        platform::db::Workspace::resetForTests();
        QDir(qvUserFolders(folder)).removeRecursively();
    } else if (operation != Operation::Certification) {
        // The result is not used, because rowsOf below decides whether the file is whole and names
        // the reason if not.
        Fenlow::CorrigeConverteDB().Corrige(folder + u'/' + Declarations);
    }
    // Operations without such a file get an empty Rows, so that the comparison below still runs
    // for them; their cases do not look at it.
    const auto main = operation == Operation::Certification || operation == Operation::QvRepair
                          ? std::optional<Rows>(Rows{})
                          : rowsOf(folder + u'/' + Declarations, problem);
    const auto copy = operation == Operation::SaveAs || operation == Operation::NewFile
                          ? rowsOf(folder + u'/' + Copy, problem)
                          : std::optional<Rows>(Rows{});
    if (!problem.isEmpty()) {
        problems.append(problem);
    }
    const auto expect = [&](bool condition, const QString& what) {
        if (!condition) {
            problems.append(what);
        }
    };
    const bool succeeded = outcome.succeeded;
    // A file that did not open has already been reported, and there are no rows to compare.
    if (main && copy) {
        switch (operation) {
        case Operation::Transaction:
            if (succeeded) {
                expect(same(*main, QStringLiteral("112"), 4), QStringLiteral("transação relatada sem as mudanças"));
            } else if (!killed) {
                // A reported failure promises that nothing changed, so only the old state passes.
                // A killed run reported nothing, which is why the branch after this one accepts
                // either state.
                expect(same(*main, QStringLiteral("111"), 3), QStringLiteral("transação falha deixou mudanças"));
            } else {
                expect(same(*main, QStringLiteral("111"), 3) || same(*main, QStringLiteral("112"), 4),
                       QStringLiteral("transação pela metade"));
            }
            break;
        case Operation::Compaction:
        case Operation::Repair:
            // Neither operation may change a row, so the same 111 with 3 is required after
            // success, failure and kill alike.
            expect(same(*main, QStringLiteral("111"), 3), QStringLiteral("linhas perdidas"));
            break;
        case Operation::Upgrade:
            expect(same(*main, QStringLiteral("111"), 3), QStringLiteral("linhas perdidas"));
            if (succeeded) {
                expect(main->receipts &&
                           main->version == Fenlow::DeclarationSchema::CurrentVersion.toString(),
                       QStringLiteral("conversão relatada sem a tabela nova"));
            } else if (!killed) {
                expect(!main->receipts && main->version == u"0790",
                       QStringLiteral("conversão relatada como falha, feita"));
            } else {
                // Table and version have to move together: 0800 with tblRecibosCredito or 0790
                // without it. The new table beside the old version would be half an upgrade.
                expect((main->receipts && main->version == u"0800") ||
                           (!main->receipts && main->version == u"0790"),
                       QStringLiteral("conversão pela metade"));
            }
            break;
        case Operation::SaveAs:
            // The source must keep its rows however the copy ended; only the target depends on the
            // outcome.
            expect(same(*main, QStringLiteral("111"), 3), QStringLiteral("original alterado"));
            if (succeeded) {
                expect(same(*copy, QStringLiteral("111"), 3), QStringLiteral("cópia relatada incompleta"));
            } else if (!killed) {
                expect(same(*copy, QStringLiteral("222"), 1), QStringLiteral("cópia relatada como falha, feita"));
            } else {
                expect(same(*copy, QStringLiteral("111"), 3) || same(*copy, QStringLiteral("222"), 1),
                       QStringLiteral("cópia pela metade"));
            }
            break;
        case Operation::NewFile:
            if (succeeded) {
                // A new file has neither taxpayer nor declarations, so success shows an empty IE
                // and 0, while the older target shows 222 and 1.
                expect(same(*copy, QString(), 0), QStringLiteral("arquivo novo relatado incompleto"));
            } else if (!killed) {
                expect(same(*copy, QStringLiteral("222"), 1),
                       QStringLiteral("arquivo novo relatado como falha, feito"));
            } else {
                expect(same(*copy, QString(), 0) || same(*copy, QStringLiteral("222"), 1),
                       QStringLiteral("arquivo novo pela metade"));
            }
            break;
        // Already judged above by the row counts and the user folder.
        case Operation::QvRepair:
            break;
        case Operation::Certification: {
            const QByteArray original = declarationFixture();
            const QByteArray now = contents(folder + u'/' + Declaration);
            if (succeeded) {
                // Success needs both the stamp, which is the fixture followed by the 96 characters
                // of Digests, and the file decl.KWT.
                expect(now == original + Digests && QFileInfo::exists(folder + QStringLiteral("/decl.KWT")),
                       QStringLiteral("certificação relatada incompleta"));
            } else {
                // Both a failure and a kill may come after the stamp was complete, so the stamped
                // file passes as well as the untouched one. Anything between, such as 40 of the 96
                // bytes, is reported with its surplus length.
                expect(now == original || now == original + Digests,
                       QStringLiteral("declaração meio carimbada (%1 bytes)").arg(now.size() - original.size()));
            }
            break;
        }
        }
    }
    // Releases the databases opened for the checks, so that files kept beside an open one are not
    // taken for leftovers.
    platform::db::Workspace::resetForTests();
    // What is left beside the files: only the files themselves.
    const QStringList allowed{Declarations, Copy, Declaration, QStringLiteral("decl.HDR"),
                              QStringLiteral("decl.KWT"), QvDeclarations};
    // Hidden and system entries and folders are listed too, since scratch names start with a dot.
    // The list only allows names and does not require them: a missing decl.HDR is not reported.
    for (const QString& name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        expect(allowed.contains(name) || leftByStruckRemoval(folder + u'/' + name),
               QStringLiteral("sobrou %1").arg(name));
    }
    return problems;
}

} // namespace faults

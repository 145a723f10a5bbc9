/*
 * Tests how mantem opens, finds, compacts and closes database files, and how AbreBanco reports a
 * file that does not open. Files opened with Db_Open go into a shared workspace, where morvDB
 * finds them by path. The connect helper is used to prepare a file's contents without that route,
 * so the cleaning done on opening is not triggered early. Since the workspace is shared state, the
 * order of opening and closing within a test decides the counts it expects. A second process,
 * started by OutroProcesso, supplies the case of a file locked from outside.
 */
#include "data/database/AbreBanco.h"
#include "data/database/FixedTables.h"
#include "data/database/tests/DatabaseTest.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/FileLock.h"
#include "platform/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/db/Workspace.h"

#include <QFile>
#include <csignal>
#include <filesystem>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Fenlow {
namespace {

using platform::db::Database;
using platform::db::FieldDef;
using platform::db::FieldType;

class MantemDBTest : public test::DatabaseTest {
protected:
    // A small fixed-table file: the eight tables, plain and unencrypted, one state in tblEstados.
    void installFixedTables()
    {
        const auto fixed = Database::create(env.dataDir() + QStringLiteral("/tblFixas.fix"), QString());
        platform::db::Schema schema(*fixed);
        // The table names come from FixedTables itself, so the linking test can compare the whole
        // list. Two columns per table are enough for these tests.
        for (const QString& name : FixedTables::names()) {
            schema.createTable(
                {name,
                 {FieldDef::text(QStringLiteral("Código"), 10), FieldDef::text(QStringLiteral("Sigla"), 2)},
                 {},
                 {},
                 false});
        }
        fixed->execute(QStringLiteral(R"(INSERT INTO "tblEstados" VALUES ('23', 'AM'))"));
    }

    // Raises an error when tblEstados is not linked, which one test uses to show that the table is
    // absent.
    QString firstState(Database& db)
    {
        return db.scalar(QStringLiteral(R"(SELECT "Sigla" FROM "tblEstados")"), {}, FieldType::Text).toText();
    }
};

TEST_F(MantemDBTest, CountsTheFilesOpenInTheWorkspace)
{
    const QString first = newFile(QStringLiteral("Primeiro.mdb"));
    const QString second = newFile(QStringLiteral("Segundo.mdb"));
    // Discards whatever workspace exists, so that the counts below start from zero.
    MantemDB::resetForTests();
    ASSERT_FALSE(MantemDB::workspaceExists());

    EXPECT_EQ(mantem.Db_Open(first), 1);
    EXPECT_TRUE(MantemDB::workspaceExists());
    EXPECT_EQ(mantem.Db_Open(second), 2);
    // Opening an open path again returns the current count, 2, and does not raise it.
    EXPECT_EQ(mantem.Db_Open(first), 2);
    // Another spelling of the same file is another entry.
    EXPECT_EQ(mantem.Db_Open(env.userDir() + QStringLiteral("/./Primeiro.mdb")), 3);
    EXPECT_NE(mantem.morvDB(first), nullptr);
    EXPECT_EQ(mantem.morvDB(first), ObtemBancoAberto(first));
}

// isOpen recognises the file itself behind a link or another spelling. Db_Open and morvDB go by
// the path as written, which is why another spelling counts as a second entry there.
TEST_F(MantemDBTest, AFileIsOpenUnderEveryPathThatNamesIt)
{
    const QString file = newFile(QStringLiteral("Aberto.mdb"));
    const QString other = newFile(QStringLiteral("Outro.mdb"));
    const QString symbolic = env.path(QStringLiteral("simbolico.mdb"));
    const QString hard = env.path(QStringLiteral("fisico.mdb"));
    ASSERT_TRUE(QFile::link(file, symbolic));
    std::error_code erro;
    // A hard link needs both names on one file system, so the test directories must share one. The
    // error code is asserted so that a failed link is not taken for a failed isOpen.
    std::filesystem::create_hard_link(file.toStdString(), hard.toStdString(), erro);
    ASSERT_FALSE(erro) << erro.message();
    mantem.Db_Open(file);

    EXPECT_TRUE(MantemDB::isOpen(file));
    EXPECT_TRUE(MantemDB::isOpen(env.userDir() + QStringLiteral("/./Aberto.mdb")));
    EXPECT_TRUE(MantemDB::isOpen(symbolic));
    EXPECT_TRUE(MantemDB::isOpen(hard)) << "one file under another name";
    EXPECT_FALSE(MantemDB::isOpen(other));
    // A path with no file behind it gives false and raises no error.
    EXPECT_FALSE(MantemDB::isOpen(env.path(QStringLiteral("nenhum.mdb"))));
}

TEST_F(MantemDBTest, OpensAFileOnceWithoutCleaningItAgain)
{
    const QString path = newFile();
    ASSERT_EQ(mantem.Db_Open(path), 1);
    const auto db = mantem.morvDB(path);
    db->execute(QStringLiteral(R"(INSERT INTO "tblQOR" ("NroQOR") VALUES (1))"));
    // This row has no CódTORLU, so the cleaning at opening would delete it. Its survival shows
    // that the second Db_Open skips that step.
    db->execute(QStringLiteral(R"(INSERT INTO "tblTORLU" ("NroQOR") VALUES (1))"));

    EXPECT_EQ(mantem.Db_Open(path), 1);
    EXPECT_EQ(mantem.morvDB(path), db);
    EXPECT_EQ(count(*db, QStringLiteral("tblTORLU")), 1);
}

TEST_F(MantemDBTest, DeletesTheEmptyRowsWhenItOpensAFile)
{
    const QString path = newFile();
    {
        // The rows are written through a direct connection in its own block, which is gone before
        // Db_Open cleans the file.
        const auto db = connect(path);
        // Parents come before children. Occurrence 1 has the value 0 and must go, taking its
        // sender and both substitute rows with it. Occurrence 3 has a Null value, which is not 0,
        // so it stays along with occurrence 2.
        for (const char16_t* sql : {
                 uR"(INSERT INTO "tblQOR" ("NroQOR") VALUES (1))",
                 uR"(INSERT INTO "tblTORLU" ("NroQOR", "CódTORLU") VALUES (1, NULL))",
                 uR"(INSERT INTO "tblTORLU" ("NroQOR", "CódTORLU") VALUES (1, '01'))",
                 uR"(INSERT INTO "tblOcorrências" ("NroQOR", "Código", "Valor") VALUES (1, 1, 0))",
                 uR"(INSERT INTO "tblOcorrências" ("NroQOR", "Código", "Valor") VALUES (1, 2, 50000))",
                 uR"(INSERT INTO "tblOcorrências" ("NroQOR", "Código", "Valor") VALUES (1, 3, NULL))",
                 uR"(INSERT INTO "tblIEsRemetente" ("Código", "IERemetente") VALUES (1, '9'))",
                 uR"(INSERT INTO "tblIESubstituto" ("Código", "IESubstituto", "NF") VALUES (1, '8', '1'))",
                 uR"(INSERT INTO "tblIESubstituido" ("Código", "IESubstituido", "NF") VALUES (1, '7', '1'))",
                 uR"(INSERT INTO "tblIEsRemetente" ("Código", "IERemetente") VALUES (2, '9'))",
                 uR"(INSERT INTO "tblRecibosCredito" ("Código", "CodAutorização") VALUES (1, 'A'))",
             }) {
            db->execute(QString::fromUtf16(sql));
        }
    }
    ASSERT_EQ(mantem.Db_Open(path), 1);
    auto& db = *mantem.morvDB(path);
    EXPECT_EQ(count(db, QStringLiteral("tblTORLU"), QStringLiteral(R"("CódTORLU" IS NULL)")), 0);
    EXPECT_EQ(count(db, QStringLiteral("tblTORLU")), 1);
    EXPECT_EQ(count(db, QStringLiteral("tblOcorrências"), QStringLiteral(R"("Código" = 1)")), 0);
    EXPECT_EQ(count(db, QStringLiteral("tblOcorrências")), 2);
    EXPECT_EQ(count(db, QStringLiteral("tblIEsRemetente")), 1);
    EXPECT_EQ(count(db, QStringLiteral("tblIESubstituto")), 0);
    EXPECT_EQ(count(db, QStringLiteral("tblIESubstituido")), 0);
    // The receipt has code 1 like the deleted occurrence, but no relation ties it to that row, so
    // it remains.
    EXPECT_EQ(count(db, QStringLiteral("tblRecibosCredito")), 1);
}

TEST_F(MantemDBTest, LinksTheFixedTablesReadOnly)
{
    installFixedTables();
    const QString path = newFile();
    ASSERT_EQ(mantem.Db_Open(path), 1);
    auto& db = *mantem.morvDB(path);
    EXPECT_EQ(FixedTables::linked(db), FixedTables::names());
    EXPECT_EQ(firstState(db), QStringLiteral("AM"));
    // The insert must fail through the link, and the read below confirms that the existing row is
    // still found.
    EXPECT_NE(errorOf([&] { db.execute(QStringLiteral(R"(INSERT INTO "tblEstados" VALUES ('24', 'RR'))")); }),
              0);
    EXPECT_EQ(firstState(db), QStringLiteral("AM"));
}

TEST_F(MantemDBTest, OpensAFileWithoutTheFixedTableFile)
{
    // installFixedTables is not called here, so there is no file to link. Opening must succeed all
    // the same, with no linked tables.
    const QString path = newFile();
    EXPECT_EQ(mantem.Db_Open(path), 1);
    auto& db = *mantem.morvDB(path);
    EXPECT_TRUE(FixedTables::linked(db).isEmpty());
    EXPECT_NE(errorOf([&] { firstState(db); }), 0);

    // A file that is no database is not linked either.
    QFile junk(env.dataDir() + QStringLiteral("/tblFixas.fix"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    const QString other = newFile(QStringLiteral("Outro.mdb"));
    EXPECT_EQ(mantem.Db_Open(other), 2);
    EXPECT_TRUE(FixedTables::linked(*mantem.morvDB(other)).isEmpty());
}

TEST_F(MantemDBTest, RaisesWhatKeepsAFileFromOpening)
{
    const QString path = newFile();
    // A missing file raises an error, so Db_Open may not create an empty database in its place.
    EXPECT_EQ(errorOf([&] { mantem.Db_Open(env.userDir() + QStringLiteral("/Nenhum.mdb")); }),
              platform::db::errc::FileNotFound);
    const QString crafted = craftedFile(QStringLiteral("Forjado.mdb"));
    EXPECT_EQ(errorOf([&] { mantem.Db_Open(crafted); }), platform::db::errc::Corrupt);
    // This change has to come last: the file at path was created under the earlier password, and
    // the corrupt file must be tried while the setting still matches.
    env.setInstallationValue(QStringLiteral("Database/QorPassword"), QStringLiteral("Outra-123"));
    EXPECT_EQ(errorOf([&] { mantem.Db_Open(path); }), platform::db::errc::InvalidPassword);
    // None of the three failed attempts may leave an entry in the workspace.
    EXPECT_EQ(platform::db::Workspace::shared().count(), 0);
}

TEST_F(MantemDBTest, FindsOnlyOpenFiles)
{
    const QString path = newFile();
    EXPECT_EQ(mantem.morvDB(QString()), nullptr);
    EXPECT_EQ(mantem.morvDB(path), nullptr);
    mantem.Db_Open(path);
    EXPECT_EQ(mantem.morvDB(QString()), nullptr);
    // The lookup respects letter case, even though the file is open at this point.
    EXPECT_EQ(mantem.morvDB(path.toUpper()), nullptr);
}

TEST_F(MantemDBTest, CompactingAFileThatIsNotOpenIsRefused)
{
    const QString path = newFile();
    const QByteArray before = contents(path);
    // The refusal is tested without a workspace and then with one that holds a different file. In
    // both cases morvDB gives null for path, and compacting null raises 91.
    for (const bool workspace : {false, true}) {
        SCOPED_TRACE(workspace);
        if (workspace) {
            mantem.Db_Open(newFile(QStringLiteral("Outro.mdb")));
        }
        EXPECT_EQ(errorOf([&] { mantem.CompactarBanco(mantem.morvDB(path)); }), 91);
        EXPECT_EQ(contents(path), before);
    }
    // Nothing but the files and the lock of the one held open.
    EXPECT_EQ(filesIn(env.userDir()),
              (QStringList{QStringLiteral("Declaração.mdb"), QStringLiteral("Outro.mdb"),
                           QStringLiteral("Outro.mdb.lck")}));
}

TEST_F(MantemDBTest, ClosesTheWorkspaceOnlyWhenNoFileIsOpen)
{
    const QString path = newFile();
    ASSERT_EQ(mantem.Db_Open(path), 1);
    // Closing a path that is not open leaves the open file alone, and the workspace too.
    mantem.Db_close(env.userDir() + QStringLiteral("/Nenhum.mdb"));
    EXPECT_NE(mantem.morvDB(path), nullptr);

    // A reference is held so the test can see that Db_close closes the connection itself, not
    // merely that morvDB no longer finds it.
    const auto held = mantem.morvDB(path);
    mantem.Db_close(path);
    EXPECT_EQ(mantem.morvDB(path), nullptr);
    EXPECT_FALSE(held->isOpen());
    // Closing the last file keeps the workspace. It goes with the next Db_close, whatever path
    // that call is given.
    EXPECT_TRUE(MantemDB::workspaceExists());

    mantem.Db_close(QStringLiteral("qualquer"));
    EXPECT_FALSE(MantemDB::workspaceExists());
    // With no workspace left, closing is harmless and a later Db_Open creates a new one.
    mantem.Db_close(path);
    EXPECT_EQ(mantem.Db_Open(path), 1);
    EXPECT_TRUE(MantemDB::workspaceExists());
}

// Another process that holds the file exclusively, as a compaction does, until the test ends.
class OutroProcesso {
public:
    // The constructor returns once the child holds the lock. The child sends one byte through the
    // pipe after acquiring it, and the parent waits for that byte. Without the wait, the test
    // could open the file before it was locked.
    explicit OutroProcesso(const QString& caminho)
    {
        int canal[2];
        EXPECT_EQ(::pipe(canal), 0);
        filho_ = ::fork();
        if (filho_ == 0) {
            ::close(canal[0]);
            // The lock object must stay alive as long as the child does. The endless loop below
            // keeps it in scope and also stops the child from running on into the test code.
            const auto trava =
                platform::db::FileLock::acquire(caminho, platform::db::FileLock::Mode::Exclusive);
            const char pronto = 'x';
            [[maybe_unused]] const auto escrito = ::write(canal[1], &pronto, 1);
            for (;;) {
                ::pause();
            }
        }
        ::close(canal[1]);
        char pronto = 0;
        // The parent has closed its own write end, so if the child dies early the read returns 0
        // and the expectation fails instead of waiting for ever.
        EXPECT_EQ(::read(canal[0], &pronto, 1), 1);
        ::close(canal[0]);
    }
    // The child does not end by itself, so it is killed, and waitpid then collects it so that no
    // zombie process remains.
    ~OutroProcesso()
    {
        ::kill(filho_, SIGKILL);
        ::waitpid(filho_, nullptr, 0);
    }
    // A copy would kill and wait for the same process a second time.
    OutroProcesso(const OutroProcesso&) = delete;
    OutroProcesso& operator=(const OutroProcesso&) = delete;

private:
    pid_t filho_ = -1;
};

TEST_F(MantemDBTest, AFileThatDoesNotOpenGivesItsReasonOnceToWhoeverOpensIt)
{
    const QString recente = newFile(QStringLiteral("Recente.mdb"));
    connect(recente)->execute(QStringLiteral(R"(UPDATE "tblVersão" SET "Versão" = '0900')"));
    const QString alheio = env.path(QStringLiteral("Alheio.mdb"));
    Database::create(alheio, QStringLiteral("outra-chave"))
        ->execute(QStringLiteral(R"(CREATE TABLE "t" ("x" INTEGER))"));
    const QString emUso = newFile(QStringLiteral("Em Uso.mdb"));
    // Has to follow newFile, which must still be able to create the file, and lives to the end of
    // the test so that the lock holds throughout.
    const OutroProcesso outro(emUso);

    // An empty texto means that the wording is not compared. The message must still not be empty.
    const struct {
        const char* caso;
        QString caminho;
        int numero;
        QString texto;
    } casos[] = {
        {"a newer version", recente, MantemDB::FormatRefused,
         QStringLiteral("Este arquivo pertence a versão 0900 da QOR.\r\n\r\n"
                        "Utilize uma versão de aplicativo igual a deste arquivo.")},
        {"another key", alheio, platform::db::errc::InvalidPassword, {}},
        {"held by another process", emUso, platform::errc::FileInUse, {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        std::optional<platform::Error> falha;
        // The first attempt returns null and fills falha with the reason. The second attempt below
        // passes the same variable and must find it emptied.
        EXPECT_EQ(AbreBanco(caso.caminho, falha), nullptr);
        ASSERT_TRUE(falha.has_value());
        EXPECT_EQ(falha->number(), caso.numero);
        if (!caso.texto.isEmpty()) {
            EXPECT_EQ(falha->message(), caso.texto);
        }
        EXPECT_FALSE(falha->message().isEmpty());
        // Asked again for the same reason, as a list refreshed at each change of focus does: told once.
        EXPECT_EQ(AbreBanco(caso.caminho, falha), nullptr);
        EXPECT_FALSE(falha.has_value());
    }

    // Once the file opens, a later failure of it is told again.
    connect(recente)->execute(QStringLiteral(R"(UPDATE "tblVersão" SET "Versão" = '0800')"));
    std::optional<platform::Error> falha;
    ASSERT_NE(AbreBanco(recente, falha), nullptr);
    EXPECT_FALSE(falha.has_value());
    // Closing makes the next AbreBanco open the file afresh, so that it meets the version that is
    // set back to 0900 below.
    mantem.Db_close(recente);
    connect(recente)->execute(QStringLiteral(R"(UPDATE "tblVersão" SET "Versão" = '0900')"));
    // This is the same reason as in the first case of the loop. It is told again because a
    // successful opening came in between.
    EXPECT_EQ(AbreBanco(recente, falha), nullptr);
    EXPECT_TRUE(falha.has_value());
    // No path, nothing to tell.
    EXPECT_EQ(AbreBanco(QString(), falha), nullptr);
    EXPECT_FALSE(falha.has_value());
}

} // namespace
} // namespace Fenlow

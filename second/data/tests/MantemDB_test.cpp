/*
 * Drives MantemDB against real files: opening and closing by name in the shared workspace, linking
 * the fixed tables at an opening, and copying the model into new files. The fixture first runs the
 * repair, which makes the current database and leaves behind the model that NovoArquivo copies.
 * Tests then change a setting or a file on disk, call MantemDB again, and compare the error code,
 * the result and what is still open. The open files and the workspace are shared by the whole
 * process, so the checks also go through static calls and Workspace::shared().
 */
#include "data/database/FixedTables.h"
#include "data/objects/tests/ErrorOf.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Workspace.h"
#include "second/data/database/CorrigeConverteDB.h"
#include "second/data/database/MantemDB.h"
#include "second/data/tests/QvTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Marsolt::test {
namespace {

using Fenlow::test::errorOf;
using platform::db::Database;
using platform::db::FieldType;
namespace errc = platform::db::errc;

class MantemDBTest : public QvTest {
protected:
    // The base constructor has already written the settings that name the model and the current
    // file, so the repair can run here.
    MantemDBTest()
    {
        QString path;
        CorrigeConverteDB().Corrige(path); // makes the current database and remembers the model
    }

    // Another new database in the user folder.
    QString newFile(const QString& name) { return mantem.NovoArquivo(env.userDir() + u'/' + name); }

    // The letters of a state, read through the linked fixed table.
    QString state(const QString& path, const QString& code)
    {
        return mantem.qvDB(path)
            ->scalar(QStringLiteral("SELECT \"Sigla\" FROM \"tblEstados\" WHERE \"Código\" = ?"), {code},
                     FieldType::Text)
            .toText();
    }

    // The message of the error that `action` raises.
    template <typename Action> static QString messageOf(Action&& action)
    {
        // An action that raises nothing gives an empty message, which makes the search for
        // "tabelas fixas" fail instead of passing unnoticed.
        try {
            action();
        } catch (const platform::Error& error) {
            return error.message();
        }
        return {};
    }

    MantemDB mantem;
};

TEST_F(MantemDBTest, OpensFilesInTheWorkspaceWithTheirFixedTables)
{
    const QString other = newFile(QStringLiteral("Exportação.mdb"));
    // Making a file, by the repair or by NovoArquivo, leaves no workspace behind; the first
    // Db_Open makes it.
    ASSERT_FALSE(MantemDB::workspaceExists());
    EXPECT_EQ(mantem.Db_Open(current()), 1);
    EXPECT_TRUE(MantemDB::workspaceExists());
    EXPECT_EQ(Fenlow::FixedTables::linked(*mantem.qvDB(current()), MantemDB::fixedTables()),
              MantemDB::fixedTables());
    EXPECT_EQ(state(current(), QStringLiteral("35")), QStringLiteral("SP"));

    // The second file gives 2 and a repeated opening gives 2 again, so the result does not grow
    // with the number of calls.
    EXPECT_EQ(mantem.Db_Open(other), 2);
    EXPECT_EQ(mantem.Db_Open(other), 2) << "a file already open is not opened twice";
    mantem.Db_close(other);
    EXPECT_EQ(mantem.qvDB(other), nullptr);
    EXPECT_NE(mantem.qvDB(current()), nullptr);
    // ObtemBancoAberto must give the same object as the member call, since both look at one shared
    // list.
    EXPECT_EQ(mantem.qvDB(current()), ObtemBancoAberto(current()));
    EXPECT_TRUE(MantemDB::workspaceExists());
}

// The tests' fixed tables are where the program finds its own: a read-only file linked at the opening, which
// rows added by a test reach at the next opening.
TEST_F(MantemDBTest, TheTestsFixedTablesAreALinkedReadOnlyFile)
{
    // The row has to be written before Db_Open. The initial tables have no code 15, so reading PA
    // can only come from the added row.
    addFixedRows(u"tblEstados", {QStringLiteral("15\tPA\tPará")});
    ASSERT_EQ(mantem.Db_Open(current()), 1);
    EXPECT_EQ(state(current(), QStringLiteral("15")), QStringLiteral("PA"));
    const auto db = mantem.qvDB(current());
    // The linked file can also be addressed by its own schema name, tblFixas, beside the plain
    // table names that state() uses.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT \"CódMunicípio\" FROM \"tblFixas\".\"tblMunicípios\" "
                                        "WHERE \"Município\" = ?"),
                         {QStringLiteral("Águas Claras")}, FieldType::Text)
                  .toText(),
              QStringLiteral("11002"));
    for (const QString& table : MantemDB::fixedTables()) {
        SCOPED_TRACE(table.toStdString());
        // errorOf gives 0 when nothing is raised, so a deletion that went through would show up
        // here.
        EXPECT_NE(errorOf([&] { db->execute(QStringLiteral("DELETE FROM \"%1\"").arg(table)); }), 0);
    }
    EXPECT_EQ(QFileInfo(fixedTablesFile()).permissions() &
                  (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              0);
}

TEST_F(MantemDBTest, LinksTheFixedTableFileTheSettingNamesAtEachOpening)
{
    ASSERT_EQ(mantem.Db_Open(current()), 1);
    // The setting changes while the file is open, and the next Db_Open links anew although it
    // opens nothing and still returns 1. The tests' own tables hold RO under 11 and have no code
    // 23, so the answer below must come from the shipped file.
    platform::Settings::write(platform::context::QvTblFixas, shippedFixedTables());
    ASSERT_EQ(mantem.Db_Open(current()), 1);
    EXPECT_EQ(state(current(), QStringLiteral("23")), QStringLiteral("RO"));
    // The shipped file holds what the classes read of it.
    const auto db = mantem.qvDB(current());
    EXPECT_GT(db->scalar(QStringLiteral("SELECT count(*) FROM \"tblMunicípios\" WHERE \"Município\" <> ''"),
                         {}, FieldType::Long)
                  .toLong(),
              0);
    // count of a column skips Null, so at least one code beginning with "1." must have a heading.
    EXPECT_GT(
        db->scalar(QStringLiteral("SELECT count(\"Cabeçalho\") FROM \"tblCódigosTORLU\" WHERE \"Código\" "
                                  "LIKE '1.%'"),
                   {}, FieldType::Long)
            .toLong(),
        0);
}

TEST_F(MantemDBTest, RefusesToOpenAFileWithoutItsFixedTables)
{
    // Two of the three tables are present and tblCódigosTORLU is missing, so a file that is a
    // valid database but incomplete must be refused too. The inner scope lets go of the file
    // before MantemDB tries to link it.
    const QString partial = env.path(QStringLiteral("Parcial.fix"));
    {
        const auto file = Database::create(partial, QString());
        file->execute(QStringLiteral("CREATE TABLE \"tblEstados\" (\"Código\" TEXT(2), \"Sigla\" TEXT(2))"));
        file->execute(QStringLiteral(
            "CREATE TABLE \"tblMunicípios\" (\"CódMunicípio\" TEXT(5), \"Município\" TEXT(50))"));
    }
    QFile junk(env.path(QStringLiteral("Lixo.fix")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // This file exists and can be read but is no database, which is a different failure from a
    // missing one.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    // A missing file, an incomplete one, one that is no database and an empty setting must look
    // the same to the caller: TableNotFound, with a message that names the file.
    for (const QString& fixed :
         {env.path(QStringLiteral("Nenhum.fix")), partial, junk.fileName(), QString()}) {
        SCOPED_TRACE(fixed.toStdString());
        platform::Settings::write(platform::context::QvTblFixas, fixed);
        const QString message = messageOf([&] { mantem.Db_Open(current()); });
        EXPECT_TRUE(message.contains(QStringLiteral("tabelas fixas"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(fixed))) << message.toStdString();
        // The second attempt starts from the state the first one left, so it also shows that a
        // failed opening can be repeated with the same outcome.
        EXPECT_EQ(errorOf([&] { mantem.Db_Open(current()); }), errc::TableNotFound);
        EXPECT_EQ(mantem.qvDB(current()), nullptr) << "the file is not left open without them";
        EXPECT_EQ(platform::db::Workspace::shared().count(), 0);
    }
    // A file already open that loses them is closed as well.
    platform::Settings::write(platform::context::QvTblFixas, fixedTablesFile());
    ASSERT_EQ(mantem.Db_Open(current()), 1);
    // Holding the pointer keeps the object alive after MantemDB drops it, so the last check can
    // tell that the database was really closed and not merely taken off the list.
    const auto held = mantem.qvDB(current());
    platform::Settings::write(platform::context::QvTblFixas, partial);
    EXPECT_EQ(errorOf([&] { mantem.Db_Open(current()); }), errc::TableNotFound);
    EXPECT_FALSE(held->isOpen());
}

TEST_F(MantemDBTest, RaisesWhatKeepsAFileFromOpening)
{
    EXPECT_EQ(errorOf([&] { mantem.Db_Open(env.userDir() + QStringLiteral("/Nenhum.mdb")); }),
              errc::FileNotFound);
    // The current file was made in the fixture under the earlier password. Changing the
    // installation's value afterwards makes the key that MantemDB uses wrong for it.
    env.setInstallationValue(QStringLiteral("Database/QvPassword"), QStringLiteral("Outra-senha"));
    EXPECT_EQ(errorOf([&] { mantem.Db_Open(current()); }), errc::InvalidPassword);
    EXPECT_EQ(mantem.qvDB(current()), nullptr);
    EXPECT_EQ(platform::db::Workspace::shared().count(), 0);
    EXPECT_TRUE(MantemDB::workspaceExists()) << "the workspace was made before the file failed";
}

TEST_F(MantemDBTest, ClosesOnlyTheExactNameAndTheWorkspaceWhenNothingIsOpen)
{
    ASSERT_EQ(mantem.Db_Open(current()), 1);
    // Names are compared with their case: the upper-case name closes nothing, raises nothing and
    // finds nothing, even where the file system would take both for one file.
    mantem.Db_close(current().toUpper());
    EXPECT_NE(mantem.qvDB(current()), nullptr);
    EXPECT_EQ(mantem.qvDB(current().toUpper()), nullptr);
    EXPECT_EQ(mantem.qvDB(QString()), nullptr);

    // Closing the last file leaves the workspace standing. Only a further Db_close that finds
    // nothing open drops it, whatever name it is given, and the next Db_Open makes it again.
    mantem.Db_close(current());
    EXPECT_EQ(mantem.qvDB(current()), nullptr);
    EXPECT_TRUE(MantemDB::workspaceExists());
    mantem.Db_close(QStringLiteral("qualquer"));
    EXPECT_FALSE(MantemDB::workspaceExists());
    EXPECT_EQ(mantem.Db_Open(current()), 1);
    EXPECT_TRUE(MantemDB::workspaceExists());
}

TEST_F(MantemDBTest, NewFilesAreFreshCopiesOfTheModel)
{
    const QString path = newFile(QStringLiteral("Exportação.mdb"));
    ASSERT_EQ(mantem.Db_Open(path), 1);
    // The row is followed by a closing and a reopening, so the count of 1 further down is read
    // from the file. It shows that the refused NovoArquivo did not touch the contents.
    mantem.qvDB(path)->execute(QStringLiteral("INSERT INTO \"tblContribuinte\" (\"IE\") VALUES ('1')"));
    mantem.Db_close(path);
    EXPECT_EQ(mantem.Db_Open(path), 1);
    EXPECT_EQ(errorOf([&] { mantem.NovoArquivo(path); }), platform::errc::FileInUse)
        << "an open file is kept";
    EXPECT_EQ(mantem.qvDB(path)->scalar(QStringLiteral("SELECT count(*) FROM \"tblContribuinte\""), {},
                                        FieldType::Long),
              platform::Value(1));
    // Once closed, the same path may be replaced. The count then falls from 1 to 0 because the new
    // copy comes from the model.
    mantem.Db_close(path);

    EXPECT_EQ(newFile(QStringLiteral("Exportação.mdb")), path);
    EXPECT_EQ(connect(path)->scalar(QStringLiteral("SELECT count(*) FROM \"tblContribuinte\""), {},
                                    FieldType::Long),
              platform::Value(0))
        << "an existing file is replaced";

    // Without a path NovoArquivo chooses the name itself. Two calls must give different names, or
    // a second scratch file would overwrite the first.
    const QString scratch = mantem.NovoArquivo();
    EXPECT_TRUE(scratch.endsWith(QStringLiteral("BDTemp.mdb")));
    EXPECT_EQ(errorOf([&] { connect(scratch); }), 0);
    EXPECT_NE(mantem.NovoArquivo(), scratch) << "each scratch file has a name of its own";
}

TEST_F(MantemDBTest, ANewFileNeedsTheModelTheRepairFound)
{
    const QString path = env.userDir() + QStringLiteral("/Exportação.mdb");
    // Forgets the model that the fixture's repair had found. The setting still names it, yet
    // NovoArquivo fails, so the setting alone is not enough.
    MantemDB::resetForTests();
    EXPECT_EQ(errorOf([&] { mantem.NovoArquivo(path); }), errc::FileNotFound) << "no repair has run";

    // Not a model: a plain file without the layout. The target stays as it was.
    const QString other = env.path(QStringLiteral("Outro.fix"));
    Database::create(other, QString())->execute(QStringLiteral("CREATE TABLE \"t\" (\"x\" TEXT(1))"));
    QFile target(path);
    // The target holds plain bytes that no copy of a model could produce, so any partial
    // replacement would be noticed when they are read back.
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("anterior");
    target.close();
    for (const auto& [model, error] : {std::pair{other, errc::UnrecognizedFormat},
                                       {env.path(QStringLiteral("Nenhum.fix")), errc::FileNotFound}}) {
        platform::Settings::write(platform::context::QvDbModelo, model);
        QString ignored;
        // The repair has to run again after the setting changes, because NovoArquivo takes the
        // model from the repair. Its own result does not matter here; the error is expected later,
        // from NovoArquivo.
        CorrigeConverteDB().Corrige(ignored);
        EXPECT_EQ(errorOf([&] { mantem.NovoArquivo(path); }), error);
        ASSERT_TRUE(target.open(QIODevice::ReadOnly));
        EXPECT_EQ(target.readAll(), QByteArray("anterior"));
        target.close();
    }
    EXPECT_EQ(QDir(env.userDir()).entryList({QStringLiteral("BDTemp*")}, QDir::Files), QStringList())
        << "no scratch copy is left beside the target";
}

} // namespace
} // namespace Marsolt::test

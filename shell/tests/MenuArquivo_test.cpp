/*
 * Drives the File menu through its actions and checks what becomes of the files, the menu items
 * and the recorded current database. The dialogs are scripted: a test queues file names and
 * answers, triggers an action that takes them in order, then reads back the messages and file
 * requests. The state is seen from several sides, chiefly the path in the settings, the open
 * connection and the enabled items, and these have to agree. Multiple-files mode is switched on
 * before the window is built, because in single-file mode the window opens the default database
 * itself.
 */
#include "data/database/MantemDB.h"
#include "platform/ContextKeys.h"
#include "platform/db/Database.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestEnvironment.h"
#include "shell/Configuracao.h"
#include "shell/FormMORV.h"
#include "shell/FrmEntrada.h"
#include "shell/MenuArquivo.h"
#include "shell/Menus.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using platform::Answer;
using QOR::Configuracao;
using QOR::FormMORV;
using QOR::MenuArquivo;

namespace {

// Holds no window: each test builds its own FormMORV, since the file mode and the way of starting
// have to be settled before construction.
class FileCommands : public ::testing::Test {
protected:
    // Open databases are kept for the whole process, so without the reset a file opened by one
    // test could still count as open in the next.
    void SetUp() override { Fenlow::MantemDB::resetForTests(); }
    void TearDown() override { Fenlow::MantemDB::resetForTests(); }

    // The path recorded in the settings, empty when there is no current database.
    static QString atual() { return platform::Settings::read(platform::context::DbAtual); }
    // Asks about the connection of this one path, whatever the settings say. A file can be open
    // without being recorded, or recorded without being open, so the tests check both.
    static bool aberto(const QString& caminho) { return Fenlow::ObtemBancoAberto(caminho) != nullptr; }

    void multiplosArquivos() { Configuracao::GravarRegistro(1, 1, QStringLiteral("Multiplos Arquivos")); }

    platform::test::TestEnvironment ambiente;
    platform::test::ScriptedDialogs dialogs;
};

TEST_F(FileCommands, SingleFileModeCreatesAndOpensTheDefaultDatabase)
{
    // Construction alone does the work: with the default way of starting, the database exists and
    // is open when the constructor returns.
    FormMORV janela;
    const QString unico = MenuArquivo::arquivoUnico();
    EXPECT_TRUE(QFileInfo::exists(unico));
    EXPECT_EQ(atual(), unico);
    EXPECT_TRUE(aberto(unico));
    EXPECT_TRUE(janela.menus().mnSalvar->isEnabled());
    // Close and New stay off although a file is open, because this mode works on the default
    // database alone.
    EXPECT_FALSE(janela.menus().mnFechar->isEnabled());
    EXPECT_FALSE(janela.menus().mnNovoArquivo->isEnabled());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The program's start shows its window before the default database is repaired and opened; until it is
// open no menu can be reached, and a window closed before it ever showed leaves no database behind.
TEST_F(FileCommands, AtTheStartTheDefaultDatabaseOpensOnceTheWindowIsOnTheScreen)
{
    const QString unico = MenuArquivo::arquivoUnico();
    {
        FormMORV janela(nullptr, FormMORV::Partida::AbrirAoMostrar);
        EXPECT_FALSE(QFileInfo::exists(unico)) << "nothing is opened before the window shows";
        EXPECT_TRUE(atual().isEmpty());
        EXPECT_FALSE(janela.menuBar()->isEnabled());
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        // The opening is deferred past the first exposure, so the test polls for it: up to 100
        // waits of 10 ms, about one second, ending as soon as a path is recorded.
        for (int vez = 0; vez < 100 && atual().isEmpty(); ++vez) {
            QTest::qWait(10);
        }
        EXPECT_EQ(atual(), unico);
        EXPECT_TRUE(aberto(unico));
        EXPECT_TRUE(janela.menuBar()->isEnabled());
        EXPECT_TRUE(janela.menus().mnSalvar->isEnabled());
        EXPECT_TRUE(janela.menus().mnNovoContribuinte->isEnabled());
        EXPECT_TRUE(dialogs.messages().isEmpty());
    }
    // The first window left the default database behind. Its connection is let go and the file
    // removed, so that a file found at the end could only come from the second window.
    Fenlow::MantemDB::resetForTests();
    QFile::remove(unico);
    {
        FormMORV janela(nullptr, FormMORV::Partida::AbrirAoMostrar);
        janela.show();
        janela.close();
        // No event loop runs between show() and close(), so an opening still queued would run
        // during this wait and create the file.
        QTest::qWait(50);
        EXPECT_FALSE(QFileInfo::exists(unico)) << "closed before it showed";
        EXPECT_TRUE(atual().isEmpty());
    }
}

// The opening screen, shown when the window first becomes active, finds the default database open.
TEST_F(FileCommands, AtTheStartTheOpeningScreenComesAfterTheDefaultDatabase)
{
    Configuracao::GravarRegistro(2, 1, QStringLiteral("Mostra Tela de Abertura"));
    FormMORV janela(nullptr, FormMORV::Partida::AbrirAoMostrar);
    // This text cannot equal a path, so if the screen never appears the final comparison fails and
    // prints it.
    QString abertoNaTela = QStringLiteral("(no opening screen)");
    QTimer espera;
    // The opening screen is modal, so the test looks at it from a timer, which keeps firing inside
    // the dialog's event loop. It notes the current database at that moment and rejects the dialog
    // to let the loop end.
    QObject::connect(&espera, &QTimer::timeout, [&] {
        if (auto* entrada = qobject_cast<QOR::FrmEntrada*>(QApplication::activeModalWidget())) {
            espera.stop();
            abertoNaTela = atual();
            entrada->reject();
        }
    });
    espera.start(5);
    janela.show();
    // The opening screen waits for the first activation, which is requested here and not left to
    // the desktop.
    QApplication::setActiveWindow(&janela);
    // A timer that is still active means the screen has not been seen; the wait gives up after
    // about one second.
    for (int vez = 0; vez < 100 && espera.isActive(); ++vez) {
        QTest::qWait(10);
    }
    EXPECT_EQ(abertoNaTela, MenuArquivo::arquivoUnico());
}

TEST_F(FileCommands, NewOpenSaveAsAndCloseInMultipleFilesMode)
{
    multiplosArquivos();
    FormMORV janela;
    const QString primeiro = ambiente.path(QStringLiteral("primeiro.mdb"));
    const QString segundo = ambiente.path(QStringLiteral("segundo.mdb"));

    // Queued before the trigger, because the action runs its dialog to the end before trigger()
    // returns.
    dialogs.chooseNextFile(primeiro);
    janela.menus().mnNovoArquivo->trigger();
    EXPECT_TRUE(aberto(primeiro));
    EXPECT_EQ(atual(), primeiro);
    EXPECT_TRUE(janela.menus().mnFechar->isEnabled());
    EXPECT_TRUE(janela.menus().mnSalvarComo->isEnabled());
    // One file at a time: Open goes off while a database is open and comes back after Close.
    EXPECT_FALSE(janela.menus().mnAbrir->isEnabled());

    dialogs.chooseNextFile(segundo);
    janela.menus().mnSalvarComo->trigger();
    EXPECT_TRUE(QFileInfo::exists(segundo));
    EXPECT_TRUE(aberto(segundo));
    // Save As moves the window to the copy and closes the first connection, but the first file
    // stays on disk, which is why the last step can open it again.
    EXPECT_FALSE(aberto(primeiro));
    EXPECT_EQ(atual(), segundo);

    janela.menus().mnFechar->trigger();
    EXPECT_FALSE(aberto(segundo));
    EXPECT_TRUE(atual().isEmpty());
    EXPECT_TRUE(janela.menus().mnAbrir->isEnabled());
    EXPECT_FALSE(janela.menus().mnFechar->isEnabled());

    dialogs.chooseNextFile(primeiro);
    janela.menus().mnAbrir->trigger();
    EXPECT_TRUE(aberto(primeiro));
    EXPECT_EQ(atual(), primeiro);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(FileCommands, ANewFileOverAnExistingNameAsksAndNoAsksForAnotherName)
{
    multiplosArquivos();
    FormMORV janela;
    const QString existente = ambiente.path(QStringLiteral("existente.mdb"));
    {
        QFile arquivo(existente);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        // The content need not be a database; it only has to be recognisable, since it is compared
        // byte for byte after the refusal.
        arquivo.write("dados do usuário");
    }
    // No does not end the command but leads back to the file dialog, hence two file requests
    // against a single message.
    dialogs.chooseNextFile(existente);
    dialogs.answerNext(Answer::No);
    dialogs.chooseNextFile(std::nullopt); // the dialog again; cancelled
    janela.menus().mnNovoArquivo->trigger();

    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(
        dialogs.messages()[0].text,
        QStringLiteral("O arquivo ") + existente +
            QStringLiteral(" já existe!\r\n\r\nDeseja realmente criar o arquivo com esse nome?\r\n\r\n"
                           "OBSERVAÇÂO: Caso a resposta seja Sim, as informações atualmente existentes neste "
                           "arquivo serão TOTALMENTE PERDIDAS!"));
    EXPECT_EQ(dialogs.messages()[0].defaultButton, 2);
    EXPECT_EQ(dialogs.fileRequests().size(), 2);
    QFile arquivo(existente);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), QByteArray("dados do usuário")) << "refused, the old file stays as it was";
    EXPECT_TRUE(atual().isEmpty());

    // The reading handle is closed before the file is replaced, since some platforms do not let an
    // open file be overwritten or removed.
    arquivo.close();
    dialogs.clear();
    dialogs.chooseNextFile(existente);
    dialogs.answerNext(Answer::Yes);
    janela.menus().mnNovoArquivo->trigger();
    EXPECT_TRUE(aberto(existente)) << "confirmed, a new database replaces the old file";
}

TEST_F(FileCommands, TheReservedScratchNameIsRefusedInAnyFolder)
{
    multiplosArquivos();
    FormMORV janela;
    // The refusal asks for a name again within the same command, so one trigger uses up both
    // queued names. The comparison minds letter case: "BDTempQOR.mdb" is turned down and
    // "bdtempqor.mdb" goes through.
    dialogs.chooseNextFile(ambiente.path(QStringLiteral("BDTempQOR.mdb")));
    dialogs.chooseNextFile(ambiente.path(QStringLiteral("bdtempqor.mdb")));
    janela.menus().mnNovoArquivo->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Nome reservado. Por favor, dê um outro nome para o arquivo!"));
    EXPECT_TRUE(aberto(ambiente.path(QStringLiteral("bdtempqor.mdb")))) << "another letter case is accepted";
}

TEST_F(FileCommands, AFileThatIsNotADatabaseIsRefusedAndForgotten)
{
    multiplosArquivos();
    FormMORV janela;
    const QString texto = ambiente.path(QStringLiteral("texto.mdb"));
    {
        QFile arquivo(texto);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("isto não é um banco de dados");
    }
    dialogs.chooseNextFile(texto);
    janela.menus().mnAbrir->trigger();
    // The number of messages is left open here; only the last one is examined.
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().last().text.startsWith(QStringLiteral("O arquivo ")));
    EXPECT_EQ(dialogs.messages().last().title, QStringLiteral("Atenção!"));
    EXPECT_TRUE(atual().isEmpty()) << "a failed open is not the current database";
    EXPECT_FALSE(janela.menus().mnFechar->isEnabled());
}

TEST_F(FileCommands, AFileOfANewerVersionIsRefusedWithItsReason)
{
    multiplosArquivos();
    FormMORV janela;
    const QString novo = ambiente.path(QStringLiteral("novo.mdb"));
    // A freshly made database is moved to the name under test, so the version changed next is the
    // one thing that sets it apart from a file the program accepts.
    ASSERT_TRUE(QFile::rename(Fenlow::MantemDB().NovoArquivo(), novo));
    // The handle is not kept in a variable, so it is released at the end of this statement, before
    // the menu tries to open the file.
    platform::db::Database::open(novo, Fenlow::MantemDB::databasePassword())
        ->execute(QStringLiteral(R"(UPDATE "tblVersão" SET "Versão" = '0900')"));
    dialogs.chooseNextFile(novo);
    janela.menus().mnAbrir->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Este arquivo pertence a versão 0900 da QOR.\r\n\r\n"
                             "Utilize uma versão de aplicativo igual a deste arquivo."));
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    EXPECT_TRUE(atual().isEmpty()) << "a refused file is not the current database";
    EXPECT_FALSE(aberto(novo));
}

TEST_F(FileCommands, AFailedSaveAsKeepsTheCurrentDatabaseOpen)
{
    multiplosArquivos();
    FormMORV janela;
    const QString primeiro = ambiente.path(QStringLiteral("primeiro.mdb"));
    dialogs.chooseNextFile(primeiro);
    janela.menus().mnNovoArquivo->trigger();
    ASSERT_TRUE(aberto(primeiro));

    // The folders in this path do not exist, so the copy cannot be written. Save As may give up
    // the current file only once the new one is complete.
    dialogs.chooseNextFile(ambiente.path(QStringLiteral("falta/pasta/copia.mdb")));
    janela.menus().mnSalvarComo->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("Não foi possível gravar o arquivo")));
    EXPECT_TRUE(aberto(primeiro));
    EXPECT_EQ(atual(), primeiro);
}

TEST_F(FileCommands, ClosingTheScratchFileWithYesKeepsItOpenUntilItsCopyIsWhole)
{
    multiplosArquivos();
    FormMORV janela;
    const QString origem = ambiente.path(QStringLiteral("pará.mdb"));
    const QString rascunho = MenuArquivo::arquivoScratch();
    dialogs.chooseNextFile(origem);
    janela.menus().mnNovoArquivo->trigger();
    // Closed before it is copied, so that the copy is taken from a file no longer in use and Open
    // is enabled again.
    janela.menus().mnFechar->trigger();
    ASSERT_TRUE(QFile::copy(origem, rascunho));
    dialogs.chooseNextFile(rascunho);
    janela.menus().mnAbrir->trigger();
    ASSERT_TRUE(aberto(rascunho));

    dialogs.clear();
    // Closing the scratch file asks first, and Yes leads to a file dialog. Message 0 is therefore
    // the question and message 1 the failed write.
    dialogs.answerNext(Answer::Yes);
    dialogs.chooseNextFile(ambiente.path(QStringLiteral("falta/pasta/copia.mdb")));
    janela.menus().mnFechar->trigger();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[1].text.startsWith(QStringLiteral("Não foi possível gravar o arquivo")));
    EXPECT_TRUE(aberto(rascunho)) << "a failed copy leaves the file open";
    EXPECT_EQ(atual(), rascunho);
    EXPECT_TRUE(janela.menus().mnFechar->isEnabled());

    const QString copia = ambiente.path(QStringLiteral("cópia.mdb"));
    dialogs.answerNext(Answer::Yes);
    dialogs.chooseNextFile(copia);
    janela.menus().mnFechar->trigger();
    // With the copy written, the scratch file is closed and deleted. Unlike Save As, this leaves
    // the window without a current file and does not move it to the copy.
    EXPECT_FALSE(aberto(rascunho));
    EXPECT_FALSE(QFileInfo::exists(rascunho));
    EXPECT_TRUE(QFileInfo::exists(copia));
    EXPECT_TRUE(atual().isEmpty());
    EXPECT_TRUE(janela.menus().mnAbrir->isEnabled());
}

TEST_F(FileCommands, ANewFileTypedWithoutItsSuffixIsStoredAsADatabaseTheOpenDialogLists)
{
    multiplosArquivos();
    FormMORV janela;
    dialogs.chooseNextFile(ambiente.path(QStringLiteral("clientes")));
    janela.menus().mnNovoArquivo->trigger();
    // Typed as "clientes", the name has to be stored as "clientes.mdb"; otherwise the "*.mdb"
    // filter of the open dialog would not list the new database.
    const QString comSufixo = ambiente.path(QStringLiteral("clientes.mdb"));
    EXPECT_TRUE(aberto(comSufixo));
    EXPECT_EQ(atual(), comSufixo);
    EXPECT_FALSE(QFileInfo::exists(ambiente.path(QStringLiteral("clientes"))));

    janela.menus().mnFechar->trigger();
    janela.menus().mnAbrir->trigger(); // the open dialog, cancelled: it asks for the same suffix
    // One request comes from New and one from Open; Close asks for no file here.
    ASSERT_EQ(dialogs.fileRequests().size(), 2);
    for (const auto& pedido : dialogs.fileRequests()) {
        EXPECT_EQ(pedido.defaultSuffix, QStringLiteral("mdb"));
        EXPECT_EQ(pedido.filter, QStringLiteral("Banco de Dados (*.mdb)"));
    }
}

TEST_F(FileCommands, AFailedNewFileLeavesTheShellAsItWas)
{
    multiplosArquivos();
    FormMORV janela;
    dialogs.chooseNextFile(ambiente.path(QStringLiteral("falta/pasta/novo.mdb")));
    janela.menus().mnNovoArquivo->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    // The window's own ArquivoAtual and the setting are separate records of the current file, and
    // a failure has to leave both empty.
    EXPECT_TRUE(janela.estado().ArquivoAtual.isEmpty());
    EXPECT_TRUE(atual().isEmpty());
    EXPECT_TRUE(janela.menus().mnNovoArquivo->isEnabled()) << "still without a file";
    EXPECT_FALSE(janela.menus().mnFechar->isEnabled());
}

} // namespace

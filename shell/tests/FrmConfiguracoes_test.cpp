/*
 * Drives the configuration window against a real main window and checks that three things agree
 * after each button: the record on disk, the mode of the running program and the database that is
 * open. The main window takes its mode when built, so a test that needs multiple files writes
 * record 1 first. File and question dialogs are answered from a script queued before the action
 * that asks. The table of open databases is shared by the whole process and is reset around every
 * test.
 */
#include "data/database/MantemDB.h"
#include "platform/ContextKeys.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestEnvironment.h"
#include "shell/Configuracao.h"
#include "shell/FormMORV.h"
#include "shell/FrmConfiguracoes.h"
#include "shell/MenuArquivo.h"
#include "shell/Menus.h"
#include "utility/option/ctl_Configuracoes.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QTest>
#include <QPushButton>
#include <gtest/gtest.h>

using QOR::Configuracao;
using QOR::FormMORV;
using QOR::FrmConfiguracoes;
using QOR::MenuArquivo;

namespace {

class ConfigurationWindow : public ::testing::Test {
protected:
    // Reset before as well as after, so that a database left open by another test in the same
    // process cannot be found here.
    void SetUp() override { Fenlow::MantemDB::resetForTests(); }
    void TearDown() override { Fenlow::MantemDB::resetForTests(); }

    // Finds the button by its object name and clicks it in code, which works although the window
    // is never shown.
    static void press(FrmConfiguracoes& janela, const char* botao)
    {
        janela.findChild<QPushButton*>(QString::fromLatin1(botao))->click();
    }
    static QString atual() { return platform::Settings::read(platform::context::DbAtual); }

    platform::test::TestEnvironment ambiente;
    platform::test::ScriptedDialogs dialogs;
};

TEST_F(ConfigurationWindow, SwitchingToSingleFileClosesTheUserFileAndOpensTheDefaultOne)
{
    Configuracao::GravarRegistro(1, 1, QStringLiteral("Multiplos Arquivos"));
    FormMORV principal;
    const QString proprio = ambiente.path(QStringLiteral("proprio.mdb"));
    // Queued before the menu is triggered, because the new-file command asks for the name while it
    // runs.
    dialogs.chooseNextFile(proprio);
    principal.menus().mnNovoArquivo->trigger();
    ASSERT_EQ(atual(), proprio);

    FrmConfiguracoes janela(principal);
    EXPECT_TRUE(janela.ctl_Configuracoes->MArquivos());
    janela.ctl_Configuracoes->setMArquivos(false);
    press(janela, "cmdOK");

    EXPECT_EQ(Configuracao::LerRegistro(1).flag, 0);
    EXPECT_FALSE(principal.estado().MultiplosArquivos);
    // The user's own file must be closed, not merely replaced as the current one.
    EXPECT_EQ(Fenlow::ObtemBancoAberto(proprio), nullptr);
    EXPECT_EQ(atual(), MenuArquivo::arquivoUnico());
    EXPECT_NE(Fenlow::ObtemBancoAberto(MenuArquivo::arquivoUnico()), nullptr);
    EXPECT_TRUE(principal.menus().mnSalvar->isEnabled());
    EXPECT_FALSE(principal.menus().mnAbrir->isEnabled());
}

TEST_F(ConfigurationWindow, SwitchingToMultipleFilesLeavesNoDatabaseOpen)
{
    // No record was written, so the flag reads as 0 and the window starts in single-file mode with
    // the default file open.
    FormMORV principal;
    ASSERT_EQ(atual(), MenuArquivo::arquivoUnico());
    FrmConfiguracoes janela(principal);
    janela.ctl_Configuracoes->setMArquivos(true);
    press(janela, "cmdOK");
    EXPECT_EQ(Configuracao::LerRegistro(1).flag, 1);
    EXPECT_TRUE(atual().isEmpty());
    EXPECT_EQ(Fenlow::ObtemBancoAberto(MenuArquivo::arquivoUnico()), nullptr);
    EXPECT_TRUE(principal.menus().mnAbrir->isEnabled());
    EXPECT_FALSE(principal.menus().mnContribuinte->isVisible());
}

TEST_F(ConfigurationWindow, ACancelledCloseOfTheScratchFileKeepsTheModeTheFileAndTheMenus)
{
    Configuracao::GravarRegistro(1, 1, QStringLiteral("Multiplos Arquivos"));
    FormMORV principal;
    const QString rascunho = MenuArquivo::arquivoScratch();
    dialogs.chooseNextFile(ambiente.path(QStringLiteral("Águas Claras.mdb")));
    principal.menus().mnNovoArquivo->trigger();
    // The new file is closed before it is copied. The copy then gives a valid database under the
    // scratch name, which the open command can load like any other file.
    principal.menus().mnFechar->trigger();
    ASSERT_TRUE(QFile::copy(ambiente.path(QStringLiteral("Águas Claras.mdb")), rascunho));
    dialogs.chooseNextFile(rascunho);
    principal.menus().mnAbrir->trigger();
    ASSERT_EQ(atual(), rascunho);

    FrmConfiguracoes janela(principal);
    // A mouse click takes the user's route through the check box instead of the setter. The point
    // (6, 6) aims at its left end, as the middle of a wide box can lie outside the part that
    // reacts.
    QTest::mouseClick(janela.findChild<QCheckBox*>(QStringLiteral("chkArquivos")), Qt::LeftButton, {},
                      QPoint(6, 6));
    ASSERT_FALSE(janela.ctl_Configuracoes->MArquivos());
    // Queued in the order they are asked: first whether to save, then under which name. Giving no
    // name cancels the close, and with it the change of mode.
    dialogs.answerNext(platform::Answer::Yes); // "Deseja salvar?"
    dialogs.chooseNextFile(std::nullopt);      // and no name given
    press(janela, "cmdOK");

    EXPECT_EQ(Configuracao::LerRegistro(1).flag, 1) << "the next start keeps the mode";
    EXPECT_TRUE(principal.estado().MultiplosArquivos);
    EXPECT_EQ(atual(), rascunho);
    EXPECT_NE(Fenlow::ObtemBancoAberto(rascunho), nullptr);
    EXPECT_TRUE(principal.menus().mnFechar->isEnabled()) << "the menus of an open file";
    EXPECT_FALSE(principal.menus().mnAbrir->isEnabled());
}

TEST_F(ConfigurationWindow, CancelWritesNothingAndKeepsTheMode)
{
    FormMORV principal;
    FrmConfiguracoes janela(principal);
    // The box now differs from the stored mode, so Cancel has a real change to discard.
    janela.ctl_Configuracoes->setMArquivos(true);
    press(janela, "cmdCancelar");
    EXPECT_EQ(Configuracao::LerRegistro(1).flag, 0);
    EXPECT_FALSE(principal.estado().MultiplosArquivos);
    EXPECT_EQ(atual(), MenuArquivo::arquivoUnico());
}

TEST_F(ConfigurationWindow, TheRestoreButtonWritesTheDefaultsAtOnceButKeepsTheRunsMode)
{
    Configuracao::GravarRegistro(1, 1, QStringLiteral("Multiplos Arquivos"));
    Configuracao::GravarRegistro(2, 0, QStringLiteral("Não Mostra Tela de Abertura"));
    FormMORV principal;
    FrmConfiguracoes janela(principal);
    // This button writes both records at once, before OK is pressed.
    janela.ctl_Configuracoes->findChild<QPushButton*>(QStringLiteral("ButOriginal"))->click();
    EXPECT_EQ(Configuracao::LerRegistro(1).flag, 0);
    EXPECT_EQ(Configuracao::LerRegistro(2).flag, 1);
    EXPECT_TRUE(janela.ctl_Configuracoes->MArquivos()) << "the check box is not changed";
    // OK compares nothing with the file here: the box still matches the running mode, so record 1
    // keeps the 0 just written although the box is ticked.
    press(janela, "cmdOK");
    EXPECT_TRUE(principal.estado().MultiplosArquivos) << "left as found: the run keeps its mode";
    EXPECT_EQ(Configuracao::LerRegistro(1).flag, 0) << "while the file now says single-file mode";
}

} // namespace

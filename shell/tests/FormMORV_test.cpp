/*
 * Checks the state the main window takes from the settings file, both when it is constructed and
 * when carregar() runs again. The records are written before the window is built, because the
 * constructor already acts on them. The windows are never shown, so the tests look at state, menus
 * and texts.
 */
#include "platform/ContextKeys.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestEnvironment.h"
#include "shell/Configuracao.h"
#include "shell/FormMORV.h"
#include "shell/Menus.h"
#include "shell/QuadroFixo.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

using QOR::Configuracao;
using QOR::FormMORV;

namespace {

TEST(FormMORV, StartsInMultipleFilesModeWithNoDatabase)
{
    platform::test::TestEnvironment ambiente;
    platform::test::ScriptedDialogs dialogs;
    Configuracao::GravarRegistro(1, 1, QStringLiteral("Multiplos Arquivos"));
    FormMORV janela;
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("QOR (Versão - 08.00)"));
    EXPECT_TRUE(janela.estado().MultiplosArquivos);
    EXPECT_TRUE(platform::Settings::read(platform::context::DbAtual).isEmpty());
    EXPECT_EQ(platform::Settings::read(platform::context::DataLimite), u"01/2002");
    // The window itself is not shown, so isVisible() would be false in any case; isHidden() tells
    // that the pages were hidden on purpose.
    EXPECT_TRUE(janela.Pastas().isHidden());
    // All nine pages exist while hidden, and their indexes count from 0.
    EXPECT_EQ(janela.Pastas().count(), 9);
    EXPECT_EQ(janela.Pastas().tabText(5), QStringLiteral("  Inf. para a TORLU-B"));
    EXPECT_EQ(janela.Pastas().tabText(6), QStringLiteral("   Apuração do ICMS"));
    EXPECT_FALSE(janela.menus().mnContribuinte->isVisible());
    EXPECT_TRUE(janela.menus().mnAbrir->isEnabled());
    EXPECT_TRUE(janela.menus().mnNormal->isChecked()) << "type 1 without its text";
    EXPECT_TRUE(janela.quadro().TGSel->text().isEmpty());
}

TEST(FormMORV, ShowsTheOpeningScreenOnceWhenAsked)
{
    platform::test::TestEnvironment ambiente;
    platform::test::ScriptedDialogs dialogs;
    Configuracao::GravarRegistro(1, 1, QStringLiteral("Multiplos Arquivos"));
    Configuracao::GravarRegistro(2, 0, QStringLiteral("Não Mostra Tela de Abertura"));
    FormMORV janela;
    EXPECT_FALSE(janela.estado().MostraTelaAbertura);
    Configuracao::GravarRegistro(2, 1, QStringLiteral("Mostra Tela de Abertura"));
    // The record changed after construction, and this call makes the window read it again: the
    // flag goes from 0 to 1.
    janela.carregar();
    EXPECT_TRUE(janela.estado().MostraTelaAbertura);
}

} // namespace

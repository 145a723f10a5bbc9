/*
 * Opens the import window from the file menu while a taxpayer is on the screen, and checks that
 * the declaration pages are hidden before it appears. The checks on the import window run inside a
 * handler, which also closes it so that the menu command can return.
 */
#include "editors/Rondeval/ctl_CadastroQOR40.h"
#include "editors/Vendrasc/ctl_Contribuinte.h"
#include "platform/testing/Windows.h"
#include "shell/FormMORV.h"
#include "shell/FrmCadastroQOR40.h"
#include "shell/Menus.h"
#include "shell/tests/JanelaPrincipalTest.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using ImportOfThePreviousTaxpayers = QOR::test::JanelaPrincipalTest;

TEST_F(ImportOfThePreviousTaxpayers, TheFileMenuOpensItsWindowOverClosedDeclarationPages)
{
    janela->show();
    contribuinte(QStringLiteral("100.000.020.117"));
    janela->ctl_Contribuinte().setIE(QStringLiteral("100.000.020.117"));
    // The pages must be visible now, or finding them hidden later would prove nothing.
    ASSERT_TRUE(janela->Pastas().isVisible());
    ASSERT_TRUE(janela->menus().mnImportarCadastroDaQOR40->isEnabled());

    // Tells a window that was checked from one that never opened.
    bool mostrada = false;
    platform::test::whenModalShown<QOR::FrmCadastroQOR40>([&](QOR::FrmCadastroQOR40& importacao) {
        mostrada = true;
        EXPECT_EQ(importacao.windowTitle(), QStringLiteral("Importar Cadastro da QOR40"));
        EXPECT_NE(importacao.findChild<Rondeval::ctl_CadastroQOR40*>(), nullptr);
        EXPECT_FALSE(janela->Pastas().isVisible()) << "the declaration pages close first";
        // The control's "Fechar" closes the window.
        QTest::mouseClick(importacao.findChild<QPushButton*>(QStringLiteral("cmd_voltar")), Qt::LeftButton);
    });
    janela->menus().mnImportarCadastroDaQOR40->trigger();
    EXPECT_TRUE(mostrada);
    // Closing the import window does not bring the reference menu back.
    EXPECT_FALSE(janela->menus().mnReferencia->isVisible());
}

} // namespace

/*
 * Tests the export window twice: opened modally from the main window's menu, and built directly to
 * see its progress bar follow the signals of the export control. In the first case the code that
 * inspects and closes the window is handed over before the menu action runs; in the second the
 * test emits the signals itself, so no export takes place.
 */
#include "editors/Vendrasc/ctl_Contribuinte.h"
#include "platform/testing/Windows.h"
#include "shell/FormMORV.h"
#include "shell/Menus.h"
#include "shell/frmExportarQORs.h"
#include "shell/tests/JanelaPrincipalTest.h"
#include "transmit/Falquor/ctl_ExportarQORs.h"

#include <QAction>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using ExportOfDeclarationsWindow = QOR::test::JanelaPrincipalTest;
using Falquor::ctl_ExportarQORs;

TEST_F(ExportOfDeclarationsWindow, TheFileMenuOpensItOverClosedDeclarationPagesAndFecharClosesIt)
{
    // A child widget counts as visible only when its window is shown, so the checks on Pastas()
    // need this first.
    janela->show();
    contribuinte(QStringLiteral("100.000.020.117"));
    janela->ctl_Contribuinte().setIE(QStringLiteral("100.000.020.117"));
    ASSERT_TRUE(janela->Pastas().isVisible());
    ASSERT_TRUE(janela->menus().mnExportarQORs->isEnabled());

    bool mostrada = false;
    platform::test::whenModalShown<QOR::frmExportarQORs>([&](QOR::frmExportarQORs& exportacao) {
        mostrada = true;
        EXPECT_EQ(exportacao.windowTitle(), QStringLiteral("Exportar QORs de Contribuintes"));
        ASSERT_NE(exportacao.findChild<ctl_ExportarQORs*>(QStringLiteral("ctl_ExportarQORs1")), nullptr);
        EXPECT_FALSE(exportacao.PrgLoad->isVisible()) << "no progress before an export";
        EXPECT_FALSE(janela->Pastas().isVisible()) << "the declaration pages close first";
        EXPECT_EQ(exportacao.ctl_ExportarQORs1->ListViewQORs->columnCount(), ctl_ExportarQORs::Colunas)
            << "set up when shown";
        EXPECT_LE(exportacao.frameGeometry().width(), 800) << "the smallest screen holds it";
        EXPECT_LE(exportacao.frameGeometry().height(), 600);
        // Closes the window, which lets the trigger() below return.
        QTest::mouseClick(exportacao.ctl_ExportarQORs1->ButFechar, Qt::LeftButton);
    });
    janela->menus().mnExportarQORs->trigger();
    // Without this flag the test would pass even if the window never opened.
    EXPECT_TRUE(mostrada);
}

TEST_F(ExportOfDeclarationsWindow, TheExportDrivesTheBar)
{
    QOR::frmExportarQORs exportacao(janela.get());
    exportacao.show();
    ctl_ExportarQORs& controle = *exportacao.ctl_ExportarQORs1;
    emit controle.InicioImportacao();
    EXPECT_TRUE(exportacao.PrgLoad->isVisible());
    EXPECT_TRUE(exportacao.PrgLoad->isEnabled());
    // Each signal moves the bar on by 100, so two of them give 200.
    emit controle.NoMeio();
    emit controle.NoMeio();
    EXPECT_EQ(exportacao.PrgLoad->value(), 200);
    // The end sets the bar back to 0 and disables it, ready for InicioImportacao to enable it
    // again.
    emit controle.FimImportacao();
    EXPECT_EQ(exportacao.PrgLoad->value(), 0);
    EXPECT_FALSE(exportacao.PrgLoad->isEnabled());
}

} // namespace

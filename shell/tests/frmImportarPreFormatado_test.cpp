/*
 * Checks the window that imports a preformatted file, first as the File menu opens it and then
 * through the progress bar that follows its control's events. The menu test inspects the window
 * from a callback that runs while the modal window is up, and leaves it through its close button.
 * The bar test builds the window directly and raises the control's signals by hand, so neither
 * test reads a file.
 */
#include "editors/Vendrasc/ctl_Contribuinte.h"
#include "platform/testing/Windows.h"
#include "prefile/import/ctlDlgPre.h"
#include "shell/FormMORV.h"
#include "shell/Menus.h"
#include "shell/frmImportarPreFormatado.h"
#include "shell/tests/JanelaPrincipalTest.h"

#include <QAction>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using ImportOfAPreformattedFile = QOR::test::JanelaPrincipalTest;
using Corvilt::ctlDlgPre;

TEST_F(ImportOfAPreformattedFile, TheFileMenuOpensItsWindowOverClosedDeclarationPages)
{
    janela->show();
    contribuinte(QStringLiteral("100.000.020.117"));
    janela->ctl_Contribuinte().setIE(QStringLiteral("100.000.020.117"));
    // Without visible pages and an enabled menu item the later check that the pages closed would
    // prove nothing, so the test stops here.
    ASSERT_TRUE(janela->Pastas().isVisible());
    ASSERT_TRUE(janela->menus().mnImportarPreFormatado->isEnabled());

    bool mostrada = false;
    // The callback has to be registered before trigger(): the modal window holds the test inside
    // that call until the callback clicks cmdFim. The flag shows afterwards that the callback ran
    // at all.
    platform::test::whenModalShown<QOR::frmImportarPreFormatado>(
        [&](QOR::frmImportarPreFormatado& importacao) {
            mostrada = true;
            EXPECT_EQ(importacao.windowTitle(), QStringLiteral("Importar Arquivo Pré-Formatado"));
            EXPECT_NE(importacao.findChild<ctlDlgPre*>(QStringLiteral("ctlDlgPre1")), nullptr);
            EXPECT_FALSE(importacao.PrgLoad->isVisible()) << "no progress before the first reading";
            EXPECT_FALSE(janela->Pastas().isVisible()) << "the declaration pages close first";
            EXPECT_LE(importacao.frameGeometry().width(), 800) << "the smallest screen holds it";
            EXPECT_LE(importacao.frameGeometry().height(), 600);
            // The list is as wide from the start as a reading makes it, so the window does not grow off the
            // screen then; its heading waits for the columns.
            const auto* lista = importacao.findChild<QTreeWidget*>(QStringLiteral("ListViewQORs"));
            // The sum is 10190 twips; at 15 twips to the pixel, integer division gives 679 pixels.
            EXPECT_EQ(lista->width(), (1600 + 6800 + 1700 + 90) / 15);
            EXPECT_EQ(lista->headerItem()->text(0), QString());
            EXPECT_TRUE(importacao.screen()->availableGeometry().contains(importacao.frameGeometry()));
            QTest::mouseClick(importacao.findChild<QPushButton*>(QStringLiteral("cmdFim")), Qt::LeftButton);
        });
    janela->menus().mnImportarPreFormatado->trigger();
    EXPECT_TRUE(mostrada);
}

TEST_F(ImportOfAPreformattedFile, TheBarCyclesThroughItsStepsBetweenEachStartAndEnd)
{
    QOR::frmImportarPreFormatado janelaImportacao(janela.get());
    janelaImportacao.show();
    QProgressBar& barra = *janelaImportacao.PrgLoad;
    ctlDlgPre& dialogo = *janelaImportacao.ctlDlgPre1;
    EXPECT_EQ(barra.minimum(), 0);
    EXPECT_EQ(barra.maximum(), 500);
    EXPECT_FALSE(barra.isVisible());
    EXPECT_FALSE(barra.isEnabled());

    // Pointers to the signals let both phases go through the same checks. The second phase starts
    // from a bar that the first one left visible, disabled and at 0.
    const struct {
        const char* fase;
        void (ctlDlgPre::*inicio)();
        void (ctlDlgPre::*fim)();
    } fases[] = {{"reading", &ctlDlgPre::IniciouLeitura, &ctlDlgPre::FinalizouLeitura},
                 {"import", &ctlDlgPre::IniciouImportacao, &ctlDlgPre::FinalizouImportacao}};
    for (const auto& fase : fases) {
        SCOPED_TRACE(fase.fase);
        emit(dialogo.*fase.inicio)();
        EXPECT_TRUE(barra.isVisible());
        EXPECT_TRUE(barra.isEnabled());
        QList<int> valores;
        for (int passo = 0; passo < 7; ++passo) {
            emit dialogo.NoMeio();
            valores << barra.value();
        }
        // Each step adds 100 up to the maximum of 500. The sixth event finds the bar full and
        // takes it back to 0, and the seventh starts again at 100, so the number of steps needs no
        // limit.
        EXPECT_EQ(valores, (QList<int>{100, 200, 300, 400, 500, 0, 100}));
        emit(dialogo.*fase.fim)();
        EXPECT_EQ(barra.value(), 0);
        EXPECT_FALSE(barra.isEnabled());
        EXPECT_TRUE(barra.isVisible()) << "an ended bar stays on screen";
    }
}

} // namespace

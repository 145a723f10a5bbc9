/*
 * Runs the declaration import window inside the main window, from the File menu to the rows it
 * leaves in the current file. One test checks the state in which the menu opens it, one exports a
 * declaration, deletes it and imports it again, and one drives the progress bar by raising the
 * control's signals without a file. Modal windows are worked from callbacks registered before the
 * menu action is triggered, and file choices are queued before the click that asks for them.
 */
#include "editors/Vendrasc/ctl_Contribuinte.h"
#include "platform/Currency.h"
#include "platform/Value.h"
#include "platform/db/Database.h"
#include "platform/testing/Windows.h"
#include "shell/FormMORV.h"
#include "shell/MenuArquivo.h"
#include "shell/Menus.h"
#include "shell/frmExportarQORs.h"
#include "shell/frmImportarQORs.h"
#include "shell/tests/JanelaPrincipalTest.h"
#include "transmit/Bexolan/ctl_ImportarQORs.h"
#include "transmit/Falquor/ctl_ExportarQORs.h"

#include <QAction>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using ImportOfDeclarationsWindow = QOR::test::JanelaPrincipalTest;
using Bexolan::ctl_ImportarQORs;

const QString Ie = QStringLiteral("100.000.020.117");

TEST_F(ImportOfDeclarationsWindow, TheFileMenuOpensItOverClosedDeclarationPagesAndFecharClosesIt)
{
    janela->show();
    contribuinte(Ie);
    janela->ctl_Contribuinte().setIE(Ie);
    // The pages must be visible beforehand, or finding them hidden inside the callback would say
    // nothing about the menu action.
    ASSERT_TRUE(janela->Pastas().isVisible());
    ASSERT_TRUE(janela->menus().mnImportarQORS->isEnabled());

    bool mostrada = false;
    platform::test::whenModalShown<QOR::frmImportarQORs>([&](QOR::frmImportarQORs& importacao) {
        mostrada = true;
        EXPECT_EQ(importacao.windowTitle(), QStringLiteral("Importar QORs de Contribuintes"));
        ASSERT_NE(importacao.findChild<ctl_ImportarQORs*>(QStringLiteral("ctl_ImportarQORs1")), nullptr);
        EXPECT_FALSE(importacao.PrgLoad->isVisible()) << "no progress before a file";
        // No exchange file is held yet, and Inicializa ties the button to that when the control is
        // shown.
        EXPECT_FALSE(importacao.ctl_ImportarQORs1->butImportar->isEnabled());
        EXPECT_FALSE(janela->Pastas().isVisible()) << "the declaration pages close first";
        EXPECT_LE(importacao.frameGeometry().width(), 800) << "the smallest screen holds it";
        EXPECT_LE(importacao.frameGeometry().height(), 600);
        // The button only raises Fechar; the window closes because the host answers that signal,
        // and only then does trigger() return.
        QTest::mouseClick(importacao.ctl_ImportarQORs1->ButFechar, Qt::LeftButton);
    });
    janela->menus().mnImportarQORS->trigger();
    EXPECT_TRUE(mostrada);
}

// A declaration exported through Arquivo > Exportar QORs, gone from the current file, and brought back
// through Arquivo > Importar > QORs: the open file refused first, then the exchange file typed and Enter.
TEST_F(ImportOfDeclarationsWindow, AnExportedDeclarationComesBackThroughTheFileMenu)
{
    janela->show();
    contribuinte(Ie);
    // The number given to the June declaration ties the detail row below to it; the value of that
    // row is looked for again at the end of the test.
    const std::int32_t junho = declaracao(Ie, QStringLiteral("06/2003"), QStringLiteral("01"), 1);
    banco->execute(QStringLiteral(R"(INSERT INTO "tblDetalhesCFOPs" ("NroQOR", "CFOP", "ValorContábil")
                                     VALUES (?, '5.102', ?))"),
                   {junho, platform::Currency::fromUnits(1234)});
    const QString troca = ambiente.path(QStringLiteral("troca.mdb"));

    platform::test::whenModalShown<QOR::frmExportarQORs>([&](QOR::frmExportarQORs& exportacao) {
        Falquor::ctl_ExportarQORs& controle = *exportacao.ctl_ExportarQORs1;
        ASSERT_EQ(controle.ListViewQORs->topLevelItemCount(), 1);
        controle.ListViewQORs->topLevelItem(0)->setSelected(true);
        // The path has to be waiting before the click, because the export asks for it while the
        // click is still being handled.
        dialogs.chooseNextFile(troca);
        QTest::mouseClick(controle.butExportar, Qt::LeftButton);
        QTest::mouseClick(controle.ButFechar, Qt::LeftButton);
    });
    janela->menus().mnExportarQORs->trigger();
    ASSERT_EQ(dialogs.texts(), QStringList({QStringLiteral("A exportação foi concluída com sucesso.")}));
    // The declarations go but the taxpayer's row stays. That is why the import below asks about
    // the taxpayer and not about the month.
    banco->execute(QStringLiteral(R"(DELETE FROM "tblQOR")"));

    dialogs.clear();
    bool mostrada = false;
    platform::test::whenModalShown<QOR::frmImportarQORs>([&](QOR::frmImportarQORs& importacao) {
        mostrada = true;
        ctl_ImportarQORs& controle = *importacao.ctl_ImportarQORs1;
        // The first choice is the current file, which is refused as in use, so the control opens
        // the dialog again; the second answer cancels it and ends the loop.
        dialogs.chooseNextFile(QOR::MenuArquivo::arquivoUnico());
        dialogs.chooseNextFile(std::nullopt);
        QTest::mouseClick(controle.butSelecionarArquivo, Qt::LeftButton);
        EXPECT_EQ(dialogs.texts(),
                  QStringList({QStringLiteral(
                      "Este arquivo está em uso! Selecione um outro arquivo para importação.")}));
        EXPECT_FALSE(importacao.PrgLoad->isVisible());

        controle.txtNomeArquivo->setFocus();
        // Key clicks add to what the box holds. The cancelled dialog left it empty, so the box
        // ends up with this path alone.
        QTest::keyClicks(controle.txtNomeArquivo, troca);
        QTest::keyClick(controle.txtNomeArquivo, Qt::Key_Return);
        EXPECT_TRUE(importacao.isVisible()) << "Enter opens the file, and only that";
        ASSERT_EQ(controle.ListViewQORs->topLevelItemCount(), 1);
        EXPECT_EQ(controle.ListViewQORs->topLevelItem(0)->text(ctl_ImportarQORs::ColReferencia),
                  QStringLiteral("06/2003"));
        // The bar appears with the start of the reading and stays on screen disabled after its
        // end, ready for the import.
        EXPECT_TRUE(importacao.PrgLoad->isVisible());
        EXPECT_FALSE(importacao.PrgLoad->isEnabled()) << "the reading ended";

        dialogs.clear();
        controle.ListViewQORs->topLevelItem(0)->setSelected(true);
        QTest::mouseClick(controle.butImportar, Qt::LeftButton);
        // The taxpayer question has no scripted answer and gets its default. The absence of a
        // third text shows that no month was found to replace.
        EXPECT_EQ(
            dialogs.texts(),
            QStringList({QStringLiteral("Informações no cadastro do contribuinte IE: ") + Ie +
                             QStringLiteral(" já existem!\r\n\r\nDeseja sobrepor as informações existentes "
                                            "no cadastro?"),
                         QStringLiteral("A Importação foi concluída com sucesso.")}));
        // The import's steps moved the bar, and the end of the import takes it back to 0.
        EXPECT_EQ(importacao.PrgLoad->value(), 0);
        QTest::mouseClick(controle.ButFechar, Qt::LeftButton);
    });
    janela->menus().mnImportarQORS->trigger();
    EXPECT_TRUE(mostrada);

    // Exactly one declaration is back, and it is marked as not consistent, as the import leaves
    // what it writes.
    EXPECT_EQ(
        banco->scalar(QStringLiteral(R"(SELECT COUNT(*) FROM "tblQOR" WHERE "IE" = ? AND "Consistente" = 0)"),
                      {Ie}, platform::db::FieldType::Long),
        platform::Value(std::int32_t(1)));
    // The amount went out to the exchange file and came back with the declaration, 1234 units as
    // inserted.
    EXPECT_EQ(banco->scalar(QStringLiteral(R"(SELECT "ValorContábil" FROM "tblDetalhesCFOPs")"), {},
                            platform::db::FieldType::Currency),
              platform::Value(platform::Currency::fromUnits(1234)));
}

TEST_F(ImportOfDeclarationsWindow, TheReadingAndTheImportDriveTheBar)
{
    // The window is built without the menu and no file is opened, so the bar can move only through
    // the signals raised below.
    QOR::frmImportarQORs importacao(janela.get());
    importacao.show();
    ctl_ImportarQORs& controle = *importacao.ctl_ImportarQORs1;
    // Reading and import have their own start and end signals but share NoMeio, so one set of
    // checks serves both.
    const struct {
        const char* fase;
        void (ctl_ImportarQORs::*inicio)();
        void (ctl_ImportarQORs::*fim)();
    } fases[] = {{"reading", &ctl_ImportarQORs::InicioLeitura, &ctl_ImportarQORs::FimLeitura},
                 {"import", &ctl_ImportarQORs::InicioImportacao, &ctl_ImportarQORs::FimImportacao}};
    for (const auto& fase : fases) {
        SCOPED_TRACE(fase.fase);
        emit(controle.*fase.inicio)();
        EXPECT_TRUE(importacao.PrgLoad->isVisible());
        EXPECT_TRUE(importacao.PrgLoad->isEnabled());
        emit controle.NoMeio();
        emit controle.NoMeio();
        // Two steps of 100 from 0. The second phase reaches 200 as well only because the end of
        // the first one reset the bar.
        EXPECT_EQ(importacao.PrgLoad->value(), 200);
        emit(controle.*fase.fim)();
        EXPECT_EQ(importacao.PrgLoad->value(), 0);
        EXPECT_FALSE(importacao.PrgLoad->isEnabled());
    }
}

} // namespace

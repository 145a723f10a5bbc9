/*
 * Drives the print options window as a user would, by typing, choosing and clicking, then reads
 * the result through its getters. Controls are found by object name, and messages are caught by
 * the scripted dialogs instead of waiting for a person. The tests cover the opening state, the
 * page range, refused input and cancelling.
 */
#include "platform/testing/ScriptedDialogs.h"
#include "reports/engine/frmOpcoesImpressao.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace Pradlin {
namespace {

class frmOpcoesImpressaoTest : public ::testing::Test {
protected:
    // The lookup goes by object name and type together, so renaming a control in the window, or
    // changing its class, fails here with the name in the message.
    template <typename T> T* controle(const char* nome)
    {
        T* widget = janela.findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(widget, nullptr) << nome;
        return widget;
    }
    // Key events reach the box one at a time, so its own input handling runs as it does for a
    // user. The old content is cleared first, and an empty text simply leaves the box empty.
    void digitar(const char* caixa, const QString& texto)
    {
        auto* edit = controle<QLineEdit>(caixa);
        edit->clear();
        QTest::keyClicks(edit, texto);
    }
    void ok() { controle<QPushButton>("cmdOK")->click(); }

    // Declared before the window, so it is in place when the window is built and outlives it.
    platform::test::ScriptedDialogs dialogs;
    // The current printer is the second of the list, so opening on it cannot be confused with a
    // combo box that merely starts at its first entry.
    frmOpcoesImpressao janela{{{QStringLiteral("Laser"), QStringLiteral("usb://laser")},
                               {QStringLiteral("Jato"), QStringLiteral("ipp://jato")}},
                              QStringLiteral("Jato")};
};

TEST_F(frmOpcoesImpressaoTest, OpensOnTheCurrentPrinterWithOneCopyOfEverything)
{
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Imprimir"));
    EXPECT_EQ(controle<QComboBox>("cboImpressora")->currentText(), QStringLiteral("Jato"));
    EXPECT_EQ(controle<QLabel>("lblPorta")->text(), QStringLiteral("ipp://jato"));
    controle<QComboBox>("cboImpressora")->setCurrentIndex(0);
    EXPECT_EQ(controle<QLabel>("lblPorta")->text(), QStringLiteral("usb://laser"));
    ok();
    EXPECT_TRUE(janela.Confirmado());
    EXPECT_EQ(janela.ImpressoraEscolhida(), QStringLiteral("Laser"));
    EXPECT_FALSE(janela.ImprimirIntervalo());
    EXPECT_EQ(janela.Copias(), 1);
    // With the whole report chosen, both limits are -1, the same value an empty box gives.
    EXPECT_EQ(janela.ImprimirIntervaloDe(), -1);
    EXPECT_EQ(janela.ImprimirIntervaloAte(), -1);
}

TEST_F(frmOpcoesImpressaoTest, TypingAPageSelectsTheRangeAndEmptyBoxesGiveMinusOne)
{
    // No option is clicked: typing the page alone must move the choice to the range. The final
    // page stays empty, which is accepted and reported as -1.
    digitar("mskIntervaloImpressaoPaginasDe", QStringLiteral("4"));
    EXPECT_TRUE(controle<QRadioButton>("optIntervaloImpressaoPaginas")->isChecked());
    digitar("mskNumeroCopias", QStringLiteral("2"));
    ok();
    EXPECT_TRUE(janela.Confirmado());
    EXPECT_TRUE(janela.ImprimirIntervalo());
    EXPECT_EQ(janela.ImprimirIntervaloDe(), 4);
    EXPECT_EQ(janela.ImprimirIntervaloAte(), -1);
    EXPECT_EQ(janela.Copias(), 2);
}

TEST_F(frmOpcoesImpressaoTest, RefusesBadInputWithItsMessageAndStaysOpen)
{
    // Each row breaks one rule and names the box that must receive the focus. "00" shows that zero
    // is judged by value, not by spelling. The last row leaves both pages empty with the range
    // chosen: that passes the page checks, so the refusal comes from the copies.
    const struct {
        QString de, ate, copias, mensagem, foco;
    } casos[] = {
        {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1"),
         QStringLiteral("A página inicial não pode ser zero."),
         QStringLiteral("mskIntervaloImpressaoPaginasDe")},
        {QStringLiteral("1"), QStringLiteral("00"), QStringLiteral("1"),
         QStringLiteral("A página final não pode ser zero."),
         QStringLiteral("mskIntervaloImpressaoPaginasAte")},
        {QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("1"),
         QStringLiteral("A página inicial não pode ser maior que a página final."),
         QStringLiteral("mskIntervaloImpressaoPaginasDe")},
        {QStringLiteral("1"), QStringLiteral("2"), QString(),
         QStringLiteral("O número de cópias não pode ser vazio ou zero."), QStringLiteral("mskNumeroCopias")},
        {QString(), QString(), QStringLiteral("0"),
         QStringLiteral("O número de cópias não pode ser vazio ou zero."), QStringLiteral("mskNumeroCopias")},
    };
    // The window must be shown first, or the visibility check after a refusal could not hold.
    janela.show();
    for (const auto& caso : casos) {
        // One window serves all the rows, so earlier messages are dropped to let the count of one
        // apply to this row alone.
        dialogs.clear();
        digitar("mskIntervaloImpressaoPaginasDe", caso.de);
        digitar("mskIntervaloImpressaoPaginasAte", caso.ate);
        digitar("mskNumeroCopias", caso.copias);
        // Set explicitly because the row with empty page boxes types nothing that would select the
        // range.
        controle<QRadioButton>("optIntervaloImpressaoPaginas")->setChecked(true);
        ok();
        EXPECT_FALSE(janela.Confirmado()) << caso.mensagem.toStdString();
        // This has to stop the test, since the next lines read the first message.
        ASSERT_EQ(dialogs.messages().size(), 1) << caso.mensagem.toStdString();
        EXPECT_EQ(dialogs.messages()[0].text, caso.mensagem);
        EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Imprimir"));
        EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Exclamation);
        // With no focused control the name becomes empty, and the comparison fails instead of
        // following a null pointer.
        EXPECT_EQ(janela.focusWidget() ? janela.focusWidget()->objectName() : QString(), caso.foco)
            << caso.mensagem.toStdString();
        EXPECT_TRUE(janela.isVisible());
    }
}

TEST_F(frmOpcoesImpressaoTest, TheRangeIsCheckedOnlyWhenChosen)
{
    digitar("mskIntervaloImpressaoPaginasDe", QStringLiteral("5"));
    digitar("mskIntervaloImpressaoPaginasAte", QStringLiteral("2"));
    // Typing the pages has just selected the range, so the switch back must come after it. The
    // same 5 to 2 is refused when the range is chosen.
    controle<QRadioButton>("optIntervaloImpressaoTudo")->setChecked(true);
    ok();
    EXPECT_TRUE(janela.Confirmado());
    EXPECT_FALSE(janela.ImprimirIntervalo());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(frmOpcoesImpressaoTest, CancelConfirmsNothing)
{
    controle<QPushButton>("cmdCancelar")->click();
    EXPECT_FALSE(janela.Confirmado());
}

} // namespace
} // namespace Pradlin

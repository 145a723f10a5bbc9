/*
 * The dialog of occurrence 002.10, whose rows hold a substitute's IE, an invoice number, a first
 * and last month and a value, is driven by keyboard and mouse while the stored rows are read back
 * beside it. A row is stored from the moment its IE is valid and completed field by field, and it
 * stays red, blocking every way out, until its number and period are accepted. The months are
 * judged against the reference month in the settings, which the fixture sets before a dialog
 * opens. On leaving, the sum of the rows goes through globais() to the occurrence's line in the
 * list.
 */
#include "editors/Dovrik/GlobaisSubItem.h"
#include "editors/Dovrik/frmSubstitutoVNF.h"
#include "editors/Dovrik/tests/Detalhes.h"
#include "platform/ContextKeys.h"
#include "platform/Dates.h"
#include "platform/Settings.h"

#include <QCloseEvent>

namespace Dovrik::test {
namespace {

const QString CodigoVNF = QStringLiteral("002.10");

// Fixture for this dialog, with the reference month fixed and a helper that types a row the dialog
// accepts.
class SubstituteInvoiceDialog : public DetalheAberto {
protected:
    SubstituteInvoiceDialog()
    {
        // The periods typed in these tests end in 03/2013, the last month this reference admits;
        // an earlier one would turn their rows red.
        platform::Settings::write(platform::context::RefAtual, QStringLiteral("03/2013"));
    }

    // A whole row: IE, number, period and value.
    static void linhaCompleta(QDialog& d, const QString& ie, const QString& nf, const QString& valor)
    {
        // The IE comes first because it creates the row that the other boxes then fill. The period
        // is the same for every row made here, 02/2013 to 03/2013, and the finished row stays the
        // current one.
        novaLinha(d, ie);
        digitaNF(d, nf);
        periodo(d, QStringLiteral("022013"), QStringLiteral("032013"));
        digitaValor(d, valor);
    }
};

// Goes through the three ways out, Sair, Esc and the close box, first with a refused row and then
// with accepted ones.
TEST_F(SubstituteInvoiceDialog, RowsAreStoredUnderTheirInvoiceAndTheStoredSumGoesBackOnEveryWayOut)
{
    const auto numero = declaracao(QStringLiteral("03/2013"));
    abre(numero, QStringLiteral("002"));
    abreDetalhe(CodigoVNF, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"Valor de Ressarcimento");
        const std::int32_t codigo = codigoDe(numero, CodigoVNF);

        novaLinha(d, Valido2);
        auto* ie = de<QLineEdit>(d, "txtIE");
        entraPorTab(*ie);
        EXPECT_EQ(ie->selectedText(), u"200.000.002.118") << "entering the IE box selects its text";
        // In the table the missing number is nine zeros and the missing months are empty, shown as
        // "-"; the list shows a blank number and the empty month mask instead.
        EXPECT_EQ(substitutosGravados(codigo), textos({u"200.000.002.118 000000000 - - 0,00"}));
        EXPECT_EQ(celulasDe(d), textos({u"200.000.002.118   __/____ __/____ 0,00 red"}));
        EXPECT_FALSE(botao(d, "Sair")->isEnabled());
        // With a refused row present, both the rejection and the close event have to be ignored,
        // or an incomplete row would be left behind.
        d.reject();
        QCloseEvent fechar;
        QApplication::sendEvent(&d, &fechar);
        EXPECT_TRUE(d.isVisible()) << "neither Esc nor the close box bypasses Sair";
        EXPECT_EQ(aoEntrar(d, "NroNF"), u"Número da NF Inválido!");

        // The letter and the dash are dropped, leaving 123. The list already shows the padded
        // number while the box still holds the bare digits; the box is padded once it loses the
        // focus.
        digitaNF(d, QStringLiteral("1-2a3"));
        EXPECT_EQ(de<QLineEdit>(d, "NroNF")->text(), u"123") << "only digits";
        EXPECT_EQ(celulasDe(d).value(0).section(u' ', 1, 1), u"000000123");
        digitaValor(d, QStringLiteral("10"));
        EXPECT_EQ(de<QLineEdit>(d, "NroNF")->text(), u"000000123") << "padded when left";
        // 04/2013 lies after the reference 03/2013, so the fault belongs to the last month alone
        // and entering the first month's box shows no message.
        periodo(d, QStringLiteral("022013"), QStringLiteral("042013"));
        EXPECT_EQ(aoEntrar(d, "DtInic"), u"");
        EXPECT_EQ(aoEntrar(d, "DtFim"),
                  u"Data final do período de apuração não pode ser posterior a data de Referência!");
        digitaMes(d, "DtFim", QStringLiteral("032013"));
        EXPECT_EQ(celulasDe(d), textos({u"200.000.002.118 000000123 02/2013 03/2013 10,00"}));
        EXPECT_TRUE(botao(d, "Sair")->isEnabled());

        // One substitute, several invoices.
        linhaCompleta(d, Valido2, QStringLiteral("124"), QStringLiteral("2,5"));
        // 10,00 + 2,50. The sum is handed to ValorRetornado while the dialog is still open, so it
        // does not depend on which way out is taken.
        EXPECT_EQ(total(d), u"12,50");
        EXPECT_EQ(globais().ValorRetornado, u"12,50");
        EXPECT_EQ(substitutosGravados(codigo), textos({u"200.000.002.118 000000123 02/2013 03/2013 10,00",
                                                       u"200.000.002.118 000000124 02/2013 03/2013 2,50"}));
        // The same call that was ignored above now closes the dialog, since no row is red any
        // more.
        d.reject();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_FALSE(globais().DetalheAberto);
    EXPECT_EQ(celula(linhaDe(CodigoVNF), 4), u"12,50");

    const std::int32_t codigo = codigoDe(numero, CodigoVNF);
    abreDetalhe(CodigoVNF, [&](QDialog& d) {
        EXPECT_EQ(celulasDe(d), textos({u"200.000.002.118 000000123 02/2013 03/2013 10,00",
                                        u"200.000.002.118 000000124 02/2013 03/2013 2,50"}));
        EXPECT_EQ(qobject_cast<frmSubstitutoVNF*>(&d)->Estado(), 1);
        // ValorAnterior is the sum the occurrence had when the dialog was opened.
        EXPECT_EQ(globais().ValorAnterior, u"12,50");
        // No row is clicked first: the last one is selected on opening, so the removal takes
        // invoice 000000124 and leaves 10,00.
        dialogs.answerNext(platform::Answer::Yes);
        botao(d, "Remover")->click();
        EXPECT_EQ(substitutosGravados(codigo), textos({u"200.000.002.118 000000123 02/2013 03/2013 10,00"}));
        EXPECT_EQ(total(d), u"10,00");
        // The close box is the other way out without Sair, and it also has to bring the new sum
        // back.
        QCloseEvent fechar;
        QApplication::sendEvent(&d, &fechar);
    });
    EXPECT_EQ(celula(linhaDe(CodigoVNF), 4), u"10,00");
}

// The panel follows the row the keyboard moves to: the value typed there and the removal asked for act on
// that row, not on the one clicked before.
TEST_F(SubstituteInvoiceDialog, TheRowMovedToByTheKeyboardIsTheOneEditedAndRemoved)
{
    const auto numero = declaracao(QStringLiteral("03/2013"));
    abre(numero, QStringLiteral("002"));
    abreDetalhe(CodigoVNF, [&](QDialog& d) {
        const std::int32_t codigo = codigoDe(numero, CodigoVNF);
        // Typed with the higher IE first, yet listed by IE, so the second row typed stands at
        // position 0.
        linhaCompleta(d, Valido2, QStringLiteral("8"), QStringLiteral("10"));
        linhaCompleta(d, Valido1, QStringLiteral("7"), QStringLiteral("2,5"));
        ASSERT_EQ(celulasDe(d), textos({u"110.000.004.114 000000007 02/2013 03/2013 2,50",
                                        u"200.000.002.118 000000008 02/2013 03/2013 10,00"}));
        clicaLinha(d, 1);
        QTest::keyClick(lv(d), Qt::Key_Home);
        EXPECT_EQ(de<QLineEdit>(d, "NroNF")->text(), u"000000007");
        digitaValor(d, QStringLiteral("4"));
        // End moves on to the other row before the removal is asked for. With its 10,00 gone, the
        // total is the 4,00 just typed.
        const QString pergunta = removePelaTecla(d, Qt::Key_End);
        EXPECT_TRUE(pergunta.endsWith(u"200.000.002.118?")) << pergunta.toStdString();
        EXPECT_EQ(substitutosGravados(codigo), textos({u"110.000.004.114 000000007 02/2013 03/2013 4,00"}));
        EXPECT_EQ(total(d), u"4,00");
        botao(d, "Sair")->click();
    });
}

// The danger is in rows that are dropped or refused while an accepted row is stored: neither the
// removal nor a taken number may touch that one.
TEST_F(SubstituteInvoiceDialog, RefusedIesAndNumbersNeverReachAnotherRowsStoredRow)
{
    const auto numero = declaracao(QStringLiteral("03/2013"));
    abre(numero, QStringLiteral("002"));
    abreDetalhe(CodigoVNF, [&](QDialog& d) {
        const std::int32_t codigo = codigoDe(numero, CodigoVNF);
        linhaCompleta(d, Valido1, QStringLiteral("12"), QStringLiteral("5"));
        // Snapshot of the one good row, compared after each refusal.
        const QStringList antes = substitutosGravados(codigo);
        for (const char16_t* ie :
             {u"100000020117" /* own */, u"110000004115" /* check digit */, u"11000000" /* short */}) {
            SCOPED_TRACE(QString::fromUtf16(ie).toStdString());
            novaLinha(d, QString::fromUtf16(ie));
            saiDoIE(d);
            EXPECT_EQ(celulasDe(d), textos({u"110.000.004.114 000000012 02/2013 03/2013 5,00"}));
            EXPECT_EQ(substitutosGravados(codigo), antes);
        }
        // Refused IEs disappear when the box is left, without a message box.
        EXPECT_TRUE(dialogs.messages().isEmpty());

        // Another row's number is shown red and never taken from it.
        novaLinha(d, Valido1);
        // Up to the eighth digit the number reads 000000001, which is free and gets stored; the
        // ninth makes it the other row's 000000012. The row therefore stays stored as 000000001,
        // and the value 3 goes there.
        digitaNF(d, QStringLiteral("000000012"));
        digitaValor(d, QStringLiteral("3"));
        EXPECT_EQ(aoEntrar(d, "NroNF"), u"Número da NF duplicado!");
        EXPECT_FALSE(botao(d, "Sair")->isEnabled());
        EXPECT_EQ(substitutosGravados(codigo), textos({u"110.000.004.114 000000001 - - 3,00",
                                                       u"110.000.004.114 000000012 02/2013 03/2013 5,00"}));
        digitaNF(d, QStringLiteral("13"));
        periodo(d, QStringLiteral("032013"), QStringLiteral("032013"));
        EXPECT_EQ(substitutosGravados(codigo), textos({u"110.000.004.114 000000012 02/2013 03/2013 5,00",
                                                       u"110.000.004.114 000000013 03/2013 03/2013 3,00"}));
        EXPECT_TRUE(botao(d, "Sair")->isEnabled());

        // A valid IE typed over another takes its stored row along.
        novaLinha(d, Valido2);
        auto* caixa = de<QLineEdit>(d, "txtIE");
        // Typing starts at the first position so that the twelve new digits replace the old ones.
        caixa->setCursorPosition(0);
        QTest::keyClicks(caixa, QStringLiteral("300000003114"));
        saiDoIE(d);
        // The filter keeps the rows without a number. A single one is left, under the new IE,
        // which shows that the row was moved and not copied.
        EXPECT_EQ(substitutosGravados(codigo).filter(QStringLiteral("000000000")),
                  textos({u"300.000.003.114 000000000 - - 0,00"}));
        // The row has no number or period yet and would keep Sair disabled, so it is removed. The
        // total left is 5,00 + 3,00.
        dialogs.answerNext(platform::Answer::Yes);
        botao(d, "Remover")->click();
        EXPECT_EQ(total(d), u"8,00");
        botao(d, "Sair")->click();
    });
    EXPECT_EQ(celula(linhaDe(CodigoVNF), 4), u"8,00");
}

// A row numbered with six zeros is distinct from the nine zeros that new rows get, and leaving the
// number box clears it away for that IE.
TEST_F(SubstituteInvoiceDialog, ARowUnderTheOlderSixZeroNumberGoesWhenTheNumberBoxIsLeft)
{
    const auto numero = declaracao(QStringLiteral("03/2013"));
    abre(numero, QStringLiteral("002"));
    abreDetalhe(CodigoVNF, [&](QDialog& d) {
        const std::int32_t codigo = codigoDe(numero, CodigoVNF);
        linhaCompleta(d, Valido1, QStringLiteral("7"), QStringLiteral("1"));
        // Written straight to the table behind the open dialog, for the same IE as the row on
        // screen and with value 9.
        banco->execute(
            QStringLiteral(R"(INSERT INTO "tblIESubstituto" ("Código", "IESubstituto", "NF", "Valor")
                                         VALUES (?, ?, '000000', 9))"),
            {codigo, QStringLiteral("110.000.004.114")});
        // The number typed is the one the row already has, so what matters is the focus leaving
        // the box, forced by the next line. If the extra row stayed, the stored values would add
        // up to 10,00 instead of 1,00.
        digitaNF(d, QStringLiteral("7"));
        botao(d, "Sair")->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(substitutosGravados(codigo), textos({u"110.000.004.114 000000007 02/2013 03/2013 1,00"}));
        EXPECT_EQ(celulasDe(d), textos({u"110.000.004.114 000000007 02/2013 03/2013 1,00"}));
        botao(d, "Sair")->click();
    });
    EXPECT_EQ(celula(linhaDe(CodigoVNF), 4), u"1,00");
}

} // namespace
} // namespace Dovrik::test

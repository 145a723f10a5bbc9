/*
 * The dialog of occurrence 002.11, whose rows hold a substitute's IE, a first and last month and a
 * value, is worked through its boxes while the list, the stored rows and the returned sum are
 * compared. Its rows have no invoice number, so the IE alone tells them apart and may not be
 * repeated. A row is stored once its IE is valid and follows each later change, but it is red and
 * keeps the dialog from closing until its period and value are accepted. The period is judged
 * against the reference month in the settings, which has to be written before the dialog opens.
 */
#include "editors/Dovrik/GlobaisSubItem.h"
#include "editors/Dovrik/frmSubstitutoVR.h"
#include "editors/Dovrik/tests/Detalhes.h"
#include "platform/ContextKeys.h"
#include "platform/Dates.h"
#include "platform/Settings.h"

#include <QCloseEvent>

namespace Dovrik::test {
namespace {

const QString CodigoVR = QStringLiteral("002.11");

// Fixture for this dialog; the class further down derives from it to vary the form of the
// reference.
class PeriodDialog : public DetalheAberto {
protected:
    // Months up to 03/2013 are admitted with this reference, and 04/2013 is the first one refused.
    PeriodDialog() { platform::Settings::write(platform::context::RefAtual, QStringLiteral("03/2013")); }
};

// One pass through the life of the rows: typed, emptied, removed, and listed again on the next
// opening.
TEST_F(PeriodDialog, RowsAreStoredAsTypedAndTheirSumGoesBackToTheOccurrence)
{
    const auto numero = declaracao(QStringLiteral("03/2013"));
    abre(numero, QStringLiteral("002"));
    abreDetalhe(CodigoVR, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"Valor da Nota Fiscal");
        // The occurrence is new, so there is no earlier sum to start from.
        EXPECT_EQ(globais().ValorAnterior, u"0,00");
        const std::int32_t codigo = codigoDe(numero, CodigoVR);

        novaLinha(d, Valido2);
        EXPECT_EQ(substitutosGravados(codigo), textos({u"200.000.002.118 0 - - 0,00"})) << "stored once the IE is valid";
        // The months are still the empty mask here, and the row is red, although it is already in
        // the table. Being stored and being accepted are two separate states.
        EXPECT_EQ(celulasDe(d), textos({u"200.000.002.118 __/____ __/____ 0,00 red"}));
        EXPECT_FALSE(botao(d, "Sair")->isEnabled());
        // Esc arrives as a rejection and the close box as a close event. Both are tried, as each
        // is handled on its own path.
        d.reject();
        QCloseEvent fechar;
        QApplication::sendEvent(&d, &fechar);
        EXPECT_TRUE(d.isVisible()) << "neither Esc nor the close box bypasses Sair";

        periodo(d, QStringLiteral("022013"), QStringLiteral("032013"));
        digitaValor(d, QStringLiteral("10"));
        EXPECT_EQ(celulasDe(d), textos({u"200.000.002.118 02/2013 03/2013 10,00"}));
        EXPECT_TRUE(botao(d, "Sair")->isEnabled());

        // This IE is lower than the first one, so the row is listed and stored ahead of it
        // although it was typed later.
        novaLinha(d, Valido1);
        periodo(d, QStringLiteral("032013"), QStringLiteral("032013"));
        digitaValor(d, QStringLiteral("2,5"));
        // 10,00 + 2,50, passed to ValorRetornado before the dialog is left.
        EXPECT_EQ(total(d), u"12,50");
        EXPECT_EQ(globais().ValorRetornado, u"12,50");
        EXPECT_EQ(substitutosGravados(codigo), textos({u"110.000.004.114 0 03/2013 03/2013 2,50",
                                            u"200.000.002.118 0 02/2013 03/2013 10,00"}));

        // An emptied month box stands for 01/2002; an emptied value box stores 0 and leaves the cell empty.
        digitaMes(d, "DtInic", QString());
        digitaValor(d, QString());
        // The key is sent to the QLineEdit named Lbl inside the currency box, which is where the
        // typing takes place.
        QTest::keyClick(
            de<Kesmalt::ctl_CurrencyBox>(d, "txtValor")->findChild<QLineEdit*>(QStringLiteral("Lbl")),
            Qt::Key_Backspace);
        EXPECT_EQ(celulasDe(d), textos({u"110.000.004.114 01/2002 03/2013  red",
                                     u"200.000.002.118 02/2013 03/2013 10,00"}));
        EXPECT_EQ(substitutosGravados(codigo), textos({u"110.000.004.114 0 01/2002 03/2013 0,00",
                                            u"200.000.002.118 0 02/2013 03/2013 10,00"}));
        // The emptied value counts as 0, so the total falls from 12,50 to the other row's 10,00.
        EXPECT_EQ(total(d), u"10,00");
        EXPECT_FALSE(botao(d, "Sair")->isEnabled());

        dialogs.answerNext(platform::Answer::Yes);
        // The removed row contributed nothing, so the total does not move. Sair becomes available
        // because the only red row is gone.
        botao(d, "Remover")->click();
        EXPECT_EQ(substitutosGravados(codigo), textos({u"200.000.002.118 0 02/2013 03/2013 10,00"}));
        EXPECT_EQ(total(d), u"10,00");
        EXPECT_TRUE(botao(d, "Sair")->isEnabled());
        botao(d, "Sair")->click();
    });
    EXPECT_FALSE(globais().DetalheAberto);
    EXPECT_EQ(celula(linhaDe(CodigoVR), 4), u"10,00");

    // Opened again, the stored rows are listed, the last one selected.
    abreDetalhe(CodigoVR, [&](QDialog& d) {
        EXPECT_EQ(celulasDe(d), textos({u"200.000.002.118 02/2013 03/2013 10,00"}));
        EXPECT_EQ(qobject_cast<frmSubstitutoVR*>(&d)->Estado(), 1);
        // The sum stored on leaving is the starting value of the next opening.
        EXPECT_EQ(globais().ValorAnterior, u"10,00");
        botao(d, "Sair")->click();
    });
}

// The panel follows the row the keyboard moves to: the value typed there and the removal asked for act on
// that row, not on the one clicked before.
TEST_F(PeriodDialog, TheRowMovedToByTheKeyboardIsTheOneEditedAndRemoved)
{
    const auto numero = declaracao(QStringLiteral("03/2013"));
    abre(numero, QStringLiteral("002"));
    abreDetalhe(CodigoVR, [&](QDialog& d) {
        const std::int32_t codigo = codigoDe(numero, CodigoVR);
        // The rows are typed with the higher IE first, while the list is ordered by IE; the
        // positions used below depend on that order.
        for (const auto& [ie, valor] : {std::pair{Valido2, u"10"}, std::pair{Valido1, u"2,5"}}) {
            novaLinha(d, ie);
            periodo(d, QStringLiteral("022013"), QStringLiteral("032013"));
            digitaValor(d, QString::fromUtf16(valor));
        }
        ASSERT_EQ(celulasDe(d), textos({u"110.000.004.114 02/2013 03/2013 2,50",
                                        u"200.000.002.118 02/2013 03/2013 10,00"}));
        clicaLinha(d, 0);
        QTest::keyClick(lv(d), Qt::Key_Down);
        EXPECT_EQ(de<QLineEdit>(d, "txtIE")->text(), u"200.000.002.118");
        digitaValor(d, QStringLiteral("7"));
        const QString pergunta = removePelaTecla(d, Qt::Key_Up);
        EXPECT_TRUE(pergunta.endsWith(u"110.000.004.114?")) << pergunta.toStdString();
        EXPECT_EQ(substitutosGravados(codigo), textos({u"200.000.002.118 0 02/2013 03/2013 7,00"}));
        EXPECT_EQ(total(d), u"7,00");
        botao(d, "Sair")->click();
    });
}

// Months are compared as their 20th day against each other and the reference month 03/2013.
TEST_F(PeriodDialog, PeriodRulesNameTheirFaultWhenTheBoxIsEntered)
{
    // Both months as typed, six digits with the month first, and the message expected on entering
    // each box. An empty message means that box has no fault.
    struct Caso {
        const char16_t* inicio;
        const char16_t* fim;
        const char16_t* noInicio;
        const char16_t* noFim;
    };
    // The faults are a month 13, a period after the reference, a first month after the last, an
    // incomplete month and an emptied one. An unreadable first month is reported in its own box
    // alone, while a reversed period is reported in both. Equal months that match the reference
    // are accepted. That case must stay last, as it leaves the row in a state that lets Sair close
    // the dialog.
    const Caso casos[] = {
        {u"132005", u"032005", u"Data de início do período de apuração é inválida!", u""},
        {u"042013", u"042013",
         u"Data de início do período de apuração não pode ser posterior a data de referência!",
         u"Data final do período de apuração não pode ser posterior a data de Referência!"},
        {u"022013", u"012013", u"Data de início do período de apuração não pode ser posterior a data final!",
         u"Data final do período de apuração não pode ser anterior a data inicial!"},
        {u"0320", u"032013", u"Data de início do período de apuração é inválida!", u""},
        // An emptied last month stands for 01/2002, before the first.
        {u"012013", u"", u"Data de início do período de apuração não pode ser posterior a data final!",
         u"Data final do período de apuração não pode ser anterior a data inicial!"},
        {u"032013", u"032013", u"", u""},
    };
    const auto numero = declaracao(QStringLiteral("03/2013"));
    abre(numero, QStringLiteral("002"));
    abreDetalhe(CodigoVR, [&](QDialog& d) {
        // One row serves all the cases. Its IE and value are good, so the period alone decides
        // whether Sair is enabled.
        novaLinha(d, Valido1);
        digitaValor(d, QStringLiteral("1"));
        for (const Caso& caso : casos) {
            SCOPED_TRACE(QString::fromUtf16(caso.inicio).toStdString() + " " +
                         QString::fromUtf16(caso.fim).toStdString());
            periodo(d, QString::fromUtf16(caso.inicio), QString::fromUtf16(caso.fim));
            const QString noInicio = QString::fromUtf16(caso.noInicio);
            const QString noFim = QString::fromUtf16(caso.noFim);
            // A fault in either box is enough to block the way out.
            EXPECT_EQ(botao(d, "Sair")->isEnabled(), noInicio.isEmpty() && noFim.isEmpty());
            EXPECT_EQ(aoEntrar(d, "DtInic"), noInicio);
            EXPECT_EQ(aoEntrar(d, "DtFim"), noFim);
        }
        botao(d, "Sair")->click();
    });
}

// The reference month is read whatever form the reference takes, the RES semester's suffix included.
class PeriodAgainstTheReference : public PeriodDialog, public ::testing::WithParamInterface<const char16_t*> {};

// Two neighbouring months fix the reading: 04/2013 is refused as too late and 03/2013 is accepted,
// so the reference must have been understood as exactly 03/2013.
TEST_P(PeriodAgainstTheReference, AMonthAfterTheReferenceIsRefused)
{
    const auto numero = declaracao(QStringLiteral("03/2013"));
    abre(numero, QStringLiteral("002"));
    // Written after declaracao, which makes its own month the current reference and would
    // overwrite this form, and before the dialog is opened.
    platform::Settings::write(platform::context::RefAtual, QString::fromUtf16(GetParam()));
    abreDetalhe(CodigoVR, [&](QDialog& d) {
        novaLinha(d, Valido1);
        digitaValor(d, QStringLiteral("1"));
        periodo(d, QStringLiteral("042013"), QStringLiteral("042013"));
        EXPECT_FALSE(botao(d, "Sair")->isEnabled());
        EXPECT_EQ(aoEntrar(d, "DtInic"),
                  u"Data de início do período de apuração não pode ser posterior a data de referência!");
        // Retyping the period in the same row clears the fault, so the dialog can be left.
        periodo(d, QStringLiteral("032013"), QStringLiteral("032013"));
        EXPECT_TRUE(botao(d, "Sair")->isEnabled());
        botao(d, "Sair")->click();
    });
}

// The plain month, the month with a semester suffix, and a full date. In the last one the month
// does not stand at the start of the text, so cutting off the first characters would read the day
// instead.
INSTANTIATE_TEST_SUITE_P(Forms, PeriodAgainstTheReference,
                         ::testing::Values(u"03/2013", u"03/2013    (JAN/JUN)", u"20/03/2013"));

// Covers an IE refused on a new row, and one changed on a row that is already stored.
TEST_F(PeriodDialog, RefusedIesLeaveNoRowAndRetypingMovesTheStoredRow)
{
    const auto numero = declaracao(QStringLiteral("03/2013"));
    abre(numero, QStringLiteral("002"));
    abreDetalhe(CodigoVR, [&](QDialog& d) {
        const std::int32_t codigo = codigoDe(numero, CodigoVR);
        novaLinha(d, Valido1);
        periodo(d, QStringLiteral("012013"), QStringLiteral("022013"));
        digitaValor(d, QStringLiteral("4"));
        // The accepted row as stored, which each refusal below has to leave as it was.
        const QStringList antes = substitutosGravados(codigo);
        // The repeated IE is refused here, unlike in the dialogs with an invoice number, where one
        // IE may have several rows.
        for (const char16_t* ie : {u"100000020117" /* own */, u"110000004115" /* check digit */,
                                   u"11000000" /* short */, u"110000004114" /* repeated */}) {
            SCOPED_TRACE(QString::fromUtf16(ie).toStdString());
            novaLinha(d, QString::fromUtf16(ie));
            saiDoIE(d);
            EXPECT_EQ(celulasDe(d), textos({u"110.000.004.114 01/2013 02/2013 4,00"}));
            EXPECT_EQ(substitutosGravados(codigo), antes);
        }
        EXPECT_TRUE(dialogs.messages().isEmpty());

        // A valid IE typed over another takes its stored row along; one refused then left takes it away.
        novaLinha(d, Valido2);
        auto* caixa = de<QLineEdit>(d, "txtIE");
        // The cursor goes to the start so that the typing replaces the digits already there.
        caixa->setCursorPosition(0);
        QTest::keyClicks(caixa, QStringLiteral("300000003114"));
        EXPECT_EQ(substitutosGravados(codigo),
                  textos({u"110.000.004.114 0 01/2013 02/2013 4,00", u"300.000.003.114 0 - - 0,00"}));
        caixa->setCursorPosition(0);
        QTest::keyClicks(caixa, QStringLiteral("1100"));
        saiDoIE(d);
        EXPECT_EQ(substitutosGravados(codigo), antes);
        EXPECT_EQ(total(d), u"4,00");
        botao(d, "Sair")->click();
    });
    EXPECT_EQ(celula(linhaDe(CodigoVR), 4), u"4,00");
}

} // namespace
} // namespace Dovrik::test

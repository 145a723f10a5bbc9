// The ICMS page over declarations whose assessment can be checked by hand.
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "controls/testing/ControlWindow.h"
#include "data/objects/ICMS.h"
#include "editors/Alverno/ctl_Debito.h"
#include "editors/Nobrelt/ctl_ICMS.h"
#include "editors/Tobrelin/ctl_ApuracaoRES.h"
#include "editors/Wexmoor/ctl_ApuracaoRPA.h"
#include "editors/Xandrel/ctl_Credito.h"
#include "editors/common/Pagina.h"
#include "editors/testing/ApuracaoFixture.h"
#include "platform/Amounts.h"
#include "platform/ContextKeys.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/ui/Ui.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>

namespace Nobrelt::test {
namespace {

using platform::Value;

// Prepares a declaration with known amounts and shows the page for it. The tests then compare
// texts, stored amounts and the declaration's flags with sums worked out from those amounts, so a
// change to a number in preenchida shifts most expected values below.
class PaginaICMS : public editors::test::ApuracaoFixture {
protected:
    // A declaration of 03/2012 of the regime: exits 1.000,00 and entries 300,00 of tax, own occurrences of
    // every group and ST ones that must not count, the credit 100,00 carried from the previous period.
    std::int32_t preenchida(const QString& regime)
    {
        platform::Settings::write(platform::context::RefAtual, QStringLiteral("03/2012"));
        const std::int32_t numero = declaracao(QStringLiteral("03/2012"), regime);
        // Codes starting with 5 and 6 are the exits, 600 + 400 = 1.000,00 in txt051. The one
        // starting with 1 is the entry, 300,00 in txt056.
        linha(numero, QStringLiteral("5.102"), {{u"Imposto", reais(600)}});
        linha(numero, QStringLiteral("6.102"), {{u"Imposto", reais(400)}});
        linha(numero, QStringLiteral("1.102"), {{u"Imposto", reais(300)}});
        // In the order listed, the amounts appear in txt052, txt053, txt057, txt058 and, for
        // 014.02, as the deductions in txt064 of the RPA panel.
        for (const auto& [codigo, valor] : {std::pair{u"002.02", 50}, {u"003.02", 30}, {u"007.02", 20},
                                            {u"008.02", 10}, {u"014.02", 40}}) {
            ocorrencia(numero, QString::fromUtf16(codigo), reais(valor), true);
            // The same code again with the flag off. At 999,00 a row counted by mistake would
            // throw its field far off and could not pass for rounding.
            ocorrencia(numero, QString::fromUtf16(codigo), reais(999), false);
        }
        atribuiDeclaracao(numero, QStringLiteral("SaldoCredAntDig"), reais(100));
        Fenlow::ICMS().setNroQOR(numero);
        return numero;
    }

    // The page shown for the declaration, the focus brought into it and taken out again, as by the user.
    void mostra(std::int32_t numero, const QString& regime)
    {
        pagina = janela.add(new ctl_ICMS);
        janela.show();
        pagina->setNroQOR(numero);
        pagina->setRegTrib(regime);
        // Values appear when the focus comes into the page, so setting the number and the regime
        // is not enough. Leaving afterwards also lets the box finish its own formatting before
        // texts are compared.
        janela.focus(&pagina->ctl_Credito().txt061());
        janela.leave();
    }

    platform::test::ControlWindow janela;
    ctl_ICMS* pagina = nullptr;
};

TEST_F(PaginaICMS, AnRpaDeclarationShowsEveryField)
{
    const auto numero = preenchida(QStringLiteral("01"));
    mostra(numero, QStringLiteral("01"));

    // Debits are 1.000 + 50 + 30 = 1.080,00. The spaces before or after the amounts are part of
    // the shown text and are compared as well.
    EXPECT_EQ(textos(pagina->ctl_Debito()), (Textos{{QStringLiteral("txt051"), QStringLiteral(" 1.000,00")},
                                                   {QStringLiteral("txt052"), QStringLiteral(" 50,00")},
                                                   {QStringLiteral("txt053"), QStringLiteral(" 30,00")},
                                                   {QStringLiteral("txt055"), QStringLiteral(" 1.080,00")}}));
    // Credits of the period are 300 + 20 + 10 = 330,00, and with the carried 100,00 the total in
    // txt062 is 430,00.
    EXPECT_EQ(textos(pagina->ctl_Credito()), (Textos{{QStringLiteral("txt056"), QStringLiteral(" 300,00")},
                                                    {QStringLiteral("txt057"), QStringLiteral(" 20,00")},
                                                    {QStringLiteral("txt058"), QStringLiteral(" 10,00")},
                                                    {QStringLiteral("txt060"), QStringLiteral(" 330,00")},
                                                    {QStringLiteral("txt061"), QStringLiteral("100,00")},
                                                    {QStringLiteral("txt062"), QStringLiteral(" 430,00")}}));
    // The balance is 1.080 - 430 = 650,00, and less the deductions of 40,00 it leaves 610,00 to
    // pay. There is no credit left over, so txt066 is zero.
    EXPECT_EQ(textos(pagina->ctl_ApuracaoRPA()), (Textos{{QStringLiteral("txt063"), QStringLiteral("650,00 ")},
                                                        {QStringLiteral("txt064"), QStringLiteral(" 40,00")},
                                                        {QStringLiteral("txt065"), QStringLiteral("610,00 ")},
                                                        {QStringLiteral("txt066"), QStringLiteral("0,00 ")}}));
    EXPECT_EQ(pagina->ImpostoARecolher(), reais(610));
    EXPECT_TRUE(pagina->butVUNE().isEnabled());
    EXPECT_EQ(quantiaDaDeclaracao(numero, QStringLiteral("DeduçõesRPA")), Value(reais(40)));
    EXPECT_EQ(quantiaDaDeclaracao(numero, QStringLiteral("SaldoCredAntDig")), Value(reais(100)));
    EXPECT_TRUE(consistente(numero)) << "showing the declaration changes nothing of it";
}

TEST_F(PaginaICMS, AResDeclarationShowsItsFixedTaxAndOtherDeductions)
{
    const auto numero = preenchida(QStringLiteral("02"));
    // Both amounts are stored before the page is shown, since it reads them when the focus enters.
    atribuiDeclaracao(numero, QStringLiteral("ICMSFixPerRES"), reais(500));
    atribuiDeclaracao(numero, QStringLiteral("OutrasRES"), reais(100));
    mostra(numero, QStringLiteral("02"));

    // The deductions are 500 + 100 = 600,00, which leaves 50,00 of the 650,00 balance. txt064b
    // shows the stored 100,00 and not the 40,00 of code 014.02, so showing the page does not
    // replace it with the group's total.
    EXPECT_EQ(textos(pagina->ctl_ApuracaoRES()), (Textos{{QStringLiteral("txt063"), QStringLiteral("650,00 ")},
                                                        {QStringLiteral("txt064a"), QStringLiteral("500,00")},
                                                        {QStringLiteral("txt064b"), QStringLiteral(" 100,00")},
                                                        {QStringLiteral("txt064"), QStringLiteral("600,00")},
                                                        {QStringLiteral("txt065"), QStringLiteral("50,00 ")},
                                                        {QStringLiteral("txt067"), QStringLiteral("0,00 ")},
                                                        {QStringLiteral("txt066"), QStringLiteral("0,00 ")}}));
    EXPECT_EQ(pagina->ImpostoARecolher(), reais(50));
    EXPECT_TRUE(pagina->butVUNE().isEnabled());
    EXPECT_TRUE(consistente(numero));

    // A fixed tax above the balance leaves nothing to pay.
    digita(janela, pagina->ctl_ApuracaoRES().txt064a(), QStringLiteral("900"));
    const Textos res = textos(pagina->ctl_ApuracaoRES());
    // 900 + 100 = 1.000,00 exceeds the balance of 650,00 by 350,00. The excess goes to txt067,
    // while the tax to pay stops at zero and does not turn negative.
    EXPECT_EQ(res.at(QStringLiteral("txt064")), QStringLiteral("1.000,00"));
    EXPECT_EQ(res.at(QStringLiteral("txt065")), QStringLiteral("0,00 "));
    EXPECT_EQ(res.at(QStringLiteral("txt067")), QStringLiteral("350,00 "));
    EXPECT_FALSE(pagina->butVUNE().isEnabled());
    EXPECT_EQ(quantiaDaDeclaracao(numero, QStringLiteral("ICMSFixPerRES")), Value(reais(900)));
    // Typing an amount is a change by the user, so the flag drops and the origin is marked, unlike
    // the plain showing checked above.
    EXPECT_FALSE(consistente(numero));
    EXPECT_EQ(origem(numero), QStringLiteral("1"));
}

TEST_F(PaginaICMS, TypingTheCarriedCreditStoresItAndRecomputesTheBalances)
{
    const auto numero = preenchida(QStringLiteral("01"));
    mostra(numero, QStringLiteral("01"));

    digita(janela, pagina->ctl_Credito().txt061(), QStringLiteral("800"));
    // Stored and carried into the panel while the user is still in the box.
    EXPECT_EQ(quantiaDaDeclaracao(numero, QStringLiteral("SaldoCredAntDig")), Value(reais(800)));
    const Textos rpa = textos(pagina->ctl_ApuracaoRPA());
    // Credits become 330 + 800 = 1.130,00, which is 50,00 more than the debits of 1.080,00. The
    // balance due is therefore zero and the 50,00 appear in txt066. The deductions of 40,00 do not
    // add to it, otherwise 90,00 would be shown.
    EXPECT_EQ(textos(pagina->ctl_Credito()).at(QStringLiteral("txt062")), QStringLiteral(" 1.130,00"));
    EXPECT_EQ(rpa.at(QStringLiteral("txt063")), QStringLiteral("0,00 "));
    EXPECT_EQ(rpa.at(QStringLiteral("txt065")), QStringLiteral("0,00 "));
    EXPECT_EQ(rpa.at(QStringLiteral("txt066")), QStringLiteral("50,00 "));
    // A default Currency is zero.
    EXPECT_EQ(pagina->ImpostoARecolher(), platform::Currency());
    EXPECT_FALSE(pagina->butVUNE().isEnabled());
    EXPECT_FALSE(consistente(numero));
    EXPECT_EQ(origem(numero), QStringLiteral("1"));
}

TEST_F(PaginaICMS, ACarriedCreditTheFileRefusesIsToldAndShownAsStored)
{
    const auto numero = preenchida(QStringLiteral("01"));
    mostra(numero, QStringLiteral("01"));
    // Set after the page is shown, so the refusal meets the typed amount and not the first
    // display.
    recusaGravar(QStringLiteral("SaldoCredAntDig"));

    // A single digit keeps this to one changed amount.
    digita(janela, pagina->ctl_Credito().txt061(), QStringLiteral("8"));
    janela.leave();
    // One message for the whole action: leaving the box after the refusal must not bring a second
    // one. The assertion stops the test if there is none, since the next line reads the first
    // message.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().title, QStringLiteral("Atenção!"));
    EXPECT_EQ(quantiaDaDeclaracao(numero, QStringLiteral("SaldoCredAntDig")), Value(reais(100)));
    // The typed 8 is gone from the box, and the total still counts the old credit, 330 + 100 =
    // 430,00. Screen and database agree again after the failure.
    EXPECT_EQ(textos(pagina->ctl_Credito()).at(QStringLiteral("txt061")), QStringLiteral("100,00"));
    EXPECT_EQ(textos(pagina->ctl_Credito()).at(QStringLiteral("txt062")), QStringLiteral(" 430,00"));
    EXPECT_EQ(pagina->ImpostoARecolher(), reais(610));
    EXPECT_TRUE(consistente(numero)) << "nothing was changed";
}

TEST_F(PaginaICMS, DeductionsTheFileRefusesAreToldAndTheLineShowsWhatItShowed)
{
    const auto numero = preenchida(QStringLiteral("01"));
    mostra(numero, QStringLiteral("01"));
    recusaGravar(QStringLiteral("DeduçõesRPA"));

    QString titulo;
    // Has to be arranged before the click. The title is compared right after mouseClick returns,
    // so the window opens, is filled in and closes within that call.
    naJanelaDeSubitem(&titulo, QStringLiteral("60"));
    QTest::mouseClick(pagina->ctl_ApuracaoRPA().findChild<QPushButton*>(QStringLiteral("butSubitem")),
                      Qt::LeftButton);
    EXPECT_EQ(titulo, QStringLiteral("Apuração do ICMS - Deduções"));
    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.texts().join(u'|').toStdString();
    // The refused 60 must not show up in the line or lower the tax to pay, which stays at 650 - 40
    // = 610,00.
    EXPECT_EQ(textos(pagina->ctl_ApuracaoRPA()).at(QStringLiteral("txt064")), QStringLiteral(" 40,00"));
    EXPECT_EQ(textos(pagina->ctl_ApuracaoRPA()).at(QStringLiteral("txt065")), QStringLiteral("610,00 "));
    EXPECT_EQ(quantiaDaDeclaracao(numero, QStringLiteral("DeduçõesRPA")), Value(reais(40)));
}

TEST_F(PaginaICMS, ThePanelFollowsTheRegime)
{
    const auto numero = preenchida(QStringLiteral("01"));
    mostra(numero, QStringLiteral("01"));
    const struct {
        const char* regime;
        bool res;
    } casos[] = {{"01", false}, {"02", true}, {"02", true}, {"03", false}, {"04", false}, {"", false}};
    int maisBaixo = 0;
    for (const auto& caso : casos) {
        pagina->setRegTrib(QString::fromLatin1(caso.regime));
        // The casts give both branches one common type, which the conditional operator needs to
        // yield a QWidget reference.
        QWidget& painel = caso.res ? static_cast<QWidget&>(pagina->ctl_ApuracaoRES())
                                   : static_cast<QWidget&>(pagina->ctl_ApuracaoRPA());
        EXPECT_TRUE(painel.isVisible()) << caso.regime;
        EXPECT_EQ(pagina->ctl_ApuracaoRES().isVisible(), caso.res) << caso.regime;
        EXPECT_EQ(pagina->ctl_ApuracaoRPA().isVisible(), !caso.res) << caso.regime;
        // The panel's top is the same for both regimes, so switching back and forth must not make
        // it drift.
        EXPECT_EQ(painel.y(), platform::twipsToPixels(3225)) << caso.regime;
        EXPECT_EQ(pagina->butVUNE().y(), painel.y() + painel.height() + platform::twipsToPixels(100))
            << caso.regime;
        // Nothing shows or takes room below the slips button, the focus helper included.
        const int fundo = pagina->butVUNE().geometry().bottom();
        // Keeps the lowest button position over all cases, the one under the taller RES panel, for
        // the check of the page's height after the loop.
        maisBaixo = std::max(maisBaixo, fundo);
        // Direct children are enough and also needed: geometry is relative to the parent, so
        // deeper widgets could not be compared with the button's position.
        for (QWidget* parte : pagina->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (parte->isVisible() && !parte->rect().isEmpty()) {
                EXPECT_LE(parte->geometry().bottom(), fundo) << parte->objectName().toStdString();
            }
        }
        // Here the search goes through all levels, because the panels and blocks have buttons of
        // their own.
        for (QAbstractButton* botao : pagina->findChildren<QAbstractButton*>()) {
            EXPECT_FALSE(botao->isVisible() && botao->text().isEmpty() && botao->icon().isNull())
                << "a button that shows nothing: " << botao->objectName().toStdString();
        }
    }
    // The page asks for 100 twips below the button of the tallest layout. The limit of 200 leaves
    // room for rounding to pixels.
    EXPECT_LE(pagina->minimumHeight(), maisBaixo + platform::twipsToPixels(200)) << "the page asks no more room";
    // The RES panel is recomputed on its next showing; the RPA's values stay readable.
    pagina->setRegTrib(QStringLiteral("02"));
    pagina->RecebeFoco();
    // Both amounts come from the hidden RPA panel, 1.080 - 430 = 650,00 and the deductions of
    // 40,00, while the tax to pay in the last check is read from the RES panel.
    EXPECT_EQ(pagina->SaldoDevedor(), reais(650));
    EXPECT_EQ(pagina->Deducoes(), reais(40));
    EXPECT_EQ(pagina->ImpostoARecolher(), platform::moneyOrZero(pagina->ctl_ApuracaoRES().Campo65()));
}

TEST_F(PaginaICMS, AChangeInABlocksSubitemWindowUpdatesThePageAndMarksTheDeclaration)
{
    const auto numero = preenchida(QStringLiteral("01"));
    mostra(numero, QStringLiteral("01"));

    QString titulo;
    naJanelaDeSubitem(&titulo, QStringLiteral("75"));
    QTest::mouseClick(pagina->ctl_Debito().findChild<QPushButton*>(QStringLiteral("butSubitem1")),
                      Qt::LeftButton);
    EXPECT_EQ(titulo, QStringLiteral("Apuração do ICMS - Outros débitos"));
    const Textos debito = textos(pagina->ctl_Debito());
    // The 75 is added to the 50,00 already there and does not replace it, giving 125,00, and the
    // debits become 1.000 + 125 + 30 = 1.155,00.
    EXPECT_EQ(debito.at(QStringLiteral("txt052")), QStringLiteral(" 125,00"));
    EXPECT_EQ(debito.at(QStringLiteral("txt055")), QStringLiteral(" 1.155,00"));
    // The change reaches the panel without a new showing of the page: 1.155 - 430 = 725,00, and
    // less the deductions of 40,00 the tax is 685,00.
    EXPECT_EQ(textos(pagina->ctl_ApuracaoRPA()).at(QStringLiteral("txt063")), QStringLiteral("725,00 "));
    EXPECT_EQ(pagina->ImpostoARecolher(), reais(685));
    EXPECT_FALSE(consistente(numero));
    EXPECT_EQ(origem(numero), QStringLiteral("1"));
}

TEST_F(PaginaICMS, OpeningAndClosingASubitemWindowWithoutAChangeMarksNothing)
{
    const auto numero = preenchida(QStringLiteral("02"));
    mostra(numero, QStringLiteral("02"));
    const struct {
        QWidget* controle;
        const char* botao;
        const char16_t* titulo;
    } casos[] = {
        {&pagina->ctl_Debito(), "butSubitem2", u"Apuração do ICMS - Estorno de créditos"},
        {&pagina->ctl_Credito(), "butSubitem1", u"Apuração do ICMS - Outros créditos"},
        {&pagina->ctl_Credito(), "butSubitem2", u"Apuração do ICMS - Estorno de débitos"},
        {&pagina->ctl_ApuracaoRES(), "butSubitem", u"Apuração do ICMS - Outras"},
    };
    for (const auto& caso : casos) {
        QString titulo;
        // No amount is given, so the window is closed as it was opened.
        naJanelaDeSubitem(&titulo);
        QTest::mouseClick(caso.controle->findChild<QPushButton*>(QString::fromLatin1(caso.botao)),
                          Qt::LeftButton);
        EXPECT_EQ(titulo, QString::fromUtf16(caso.titulo));
    }
    // The flag holds although OutrasRES is written on the way, as the next check shows. Storing a
    // total that follows from existing rows is not a change by the user.
    EXPECT_TRUE(consistente(numero));
    // The RES panel's other deductions are the group's total as it now stands, stored.
    EXPECT_EQ(quantiaDaDeclaracao(numero, QStringLiteral("OutrasRES")), Value(reais(40)));
    EXPECT_EQ(textos(pagina->ctl_ApuracaoRES()).at(QStringLiteral("txt064b")), QStringLiteral(" 40,00"));
}

TEST_F(PaginaICMS, ThePaymentsButtonFollowsTheYearAndRefusesNothingToPay)
{
    const auto numero = preenchida(QStringLiteral("01"));
    // With 330 + 5.000 of credits against 1.080,00 of debits nothing is left to pay. The button is
    // enabled all the same, because it goes by the year, and the refusal comes as a message when
    // the payment is asked for.
    atribuiDeclaracao(numero, QStringLiteral("SaldoCredAntDig"), reais(5000));
    mostra(numero, QStringLiteral("01"));
    auto* pagamento = pagina->ctl_ApuracaoRPA().findChild<QPushButton*>(QStringLiteral("butPagamento"));
    EXPECT_TRUE(pagamento->isEnabled());
    pagina->ctl_ApuracaoRPA().exibePagamento();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Imposto a Recolher zerado")});

    // The year is read from the reference whatever form it takes, the RES semester's suffix included.
    const std::pair<const char16_t*, bool> referencias[] = {
        {u"12/2011", false},          {u"03/2012    (JAN/JUN)", true}, {u"20/03/2012", true},
        {u"12/2011    (JUL/DEZ)", false}, {u"", false},
    };
    for (const auto& [referencia, habilitado] : referencias) {
        platform::Settings::write(platform::context::RefAtual, QString::fromUtf16(referencia));
        // The changed reference takes effect when the page receives the focus, so each case needs
        // this call before the button is checked.
        pagina->RecebeFoco();
        EXPECT_EQ(pagamento->isEnabled(), habilitado) << QString::fromUtf16(referencia).toStdString();
    }
}

TEST_F(PaginaICMS, ThePaymentsButtonOpensOnePaymentWindowForTheTaxToPay)
{
    const auto numero = preenchida(QStringLiteral("01"));
    mostra(numero, QStringLiteral("01"));
    // Counts by object name among the visible top-level windows, because the payment window
    // belongs to no child list of the page. The checks inside run for each window found.
    const auto janelas = [] {
        int quantas = 0;
        for (QWidget* janela : QApplication::topLevelWidgets()) {
            if (janela->objectName() == u"frmPagamentoRPA" && janela->isVisible()) {
                EXPECT_EQ(janela->windowTitle(), QStringLiteral("Apuração do ICMS - Pagamento"));
                // The window must not block the page: with a modal one opened by exec, the second
                // exibePagamento below would not run until the first window was closed.
                EXPECT_FALSE(janela->isModal());
                ++quantas;
            }
        }
        return quantas;
    };
    pagina->ctl_ApuracaoRPA().exibePagamento();
    // The second call must reuse the open window. No message is expected either, since there are
    // 610,00 to pay.
    pagina->ctl_ApuracaoRPA().exibePagamento();
    EXPECT_EQ(janelas(), 1);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// A declaration chosen in a dialog while the page waits behind it: the first time the focus comes into the
// page it shows that declaration, whatever window had the focus before. Coming back from a dialog that chose
// nothing is no entry: the page shows what it showed, refreshed no second time.
TEST_F(PaginaICMS, TheFirstEntryAfterADialogShowsTheDeclarationChosenInIt)
{
    // Gets no rows, so if the page kept showing it after the dialog, the expected 1.080,00 of
    // debits would be missing. It is created before preenchida, which writes the reference of the
    // declaration to be chosen.
    const auto vazia = declaracao(QStringLiteral("02/2012"), QStringLiteral("01"));
    const auto numero = preenchida(QStringLiteral("01"));
    janela.show();
    auto clica = [](QWidget& caixa) {
        QTest::mouseClick(caixa.findChild<QLineEdit*>(QStringLiteral("Lbl")), Qt::LeftButton);
    };
    auto ativa = [this] {
        QApplication::setActiveWindow(janela.window());
        // A failed assertion in a lambda leaves the lambda and not the test, so the checks at the
        // end of the loop still run and report under the case's trace.
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.window()));
    };
    // Stands for the choice made in the dialog: the page learns the new number and regime while it
    // has no focus and must wait for the next entry to show them.
    auto escolhe = [&] {
        pagina->setNroQOR(numero);
        pagina->setRegTrib(QStringLiteral("01"));
    };
    const struct {
        const char* como;
        std::int32_t mostrada; // shown with the focus in the page when the dialog opens; 0 for none
        std::function<void()> noDialogo;
        std::function<void()> entra;
    } casos[] = {
        {"a click into the page of a window the dialog left without the focus", 0, escolhe,
         [&] {
             // With no active window the click arrives before the main window is active again, so
             // the page is entered by the click and the activation follows.
             QApplication::setActiveWindow(nullptr);
             clica(pagina->ctl_Credito().txt061());
             ativa();
         }},
        {"the page given the focus behind the dialog, its window active again", 0, escolhe,
         [&] {
             // In an inactive window setFocus just records which widget is to have the focus. The
             // focus event comes with the activation, which is the entry this case is about.
             pagina->setFocus();
             ativa();
         }},
        {"the page left with the focus on another declaration", vazia, escolhe, ativa},
        // The carried credit of 200,00 would leave 510,00 to pay.
        {"nothing chosen, the declaration changed behind the page", numero,
         [&] { atribuiDeclaracao(numero, QStringLiteral("SaldoCredAntDig"), reais(200)); }, ativa},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.como);
        // A new page for each case, because the first entry after a choice is what is tested and a
        // used page would carry over what it showed before.
        pagina = janela.add(new ctl_ICMS);
        pagina->show();
        janela.leave();
        // Clicking into the box here gives the page its first showing, so the dialog opens over a
        // page that already has values and the focus. Cases with 0 skip this and start from a page
        // never entered.
        if (caso.mostrada != 0) {
            pagina->setNroQOR(caso.mostrada);
            pagina->setRegTrib(QStringLiteral("01"));
            clica(pagina->ctl_Credito().txt061());
        }
        QDialog escolha(janela.window());
        // The dialog has a widget of its own to take the focus, so the focus really leaves the
        // page and has to come back.
        auto* caixa = new QLineEdit(&escolha);
        escolha.show();
        QApplication::setActiveWindow(&escolha);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&escolha));
        caixa->setFocus(Qt::OtherFocusReason);
        // Runs while the dialog is still open and active. Accepting and re-entering come after it,
        // in the order a user would cause them.
        caso.noDialogo();
        escolha.accept();
        caso.entra();

        EXPECT_EQ(textos(pagina->ctl_Debito()).at(QStringLiteral("txt055")), QStringLiteral(" 1.080,00"));
        EXPECT_EQ(textos(pagina->ctl_ApuracaoRPA()).at(QStringLiteral("txt065")), QStringLiteral("610,00 "));
        EXPECT_EQ(pagina->ImpostoARecolher(), reais(610));
        // Deleting the page also takes it out of its parent window, so the next case does not find
        // a second page there.
        delete pagina;
    }
}

TEST(PrimeiroCrLf, IsWhereTheUsersRemarksStart)
{
    // The position counts from 1: the four break characters come first, so the text starts at 5.
    // With the 12 characters of the heading before them it starts at 12 + 4 + 1 = 17. A text
    // without a break gives 0, which no real position can be.
    EXPECT_EQ(ctl_ICMS::PrimeiroCrLf(QStringLiteral("\r\n\r\nTexto")), 5);
    EXPECT_EQ(ctl_ICMS::PrimeiroCrLf(QStringLiteral("Observações:\r\n\r\nTexto")), 17);
    EXPECT_EQ(ctl_ICMS::PrimeiroCrLf(QStringLiteral("Sem quebra")), 0);
}

TEST_F(PaginaICMS, TheSlipButtonShowsTheSlipOfTheTaxToPay)
{
    const std::int32_t numero = preenchida(QStringLiteral("01"));
    mostra(numero, QStringLiteral("01"));
    // Checked first because a disabled button ignores the click. An amount above zero also keeps
    // the comparison below from passing on two empty amounts.
    ASSERT_TRUE(pagina->butVUNE().isEnabled());
    ASSERT_GT(pagina->ImpostoARecolher(), platform::Currency());
    // The slip must carry the page's own amount, 610,00 here, together with the date handed to the
    // helper.
    EXPECT_EQ(guiaDoBotao(*pagina, QStringLiteral("10/04/2012")),
              (QStringList{platform::formatMoney(pagina->ImpostoARecolher()), QStringLiteral("10/04/2012")}));
}

} // namespace
} // namespace Nobrelt::test

// The ICMS-ST page over a declaration whose tax-substitution assessment can be checked by hand.
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "controls/testing/ControlWindow.h"
#include "data/objects/ICMS.h"
#include "editors/Harlomb/ctl_DebitoST.h"
#include "editors/Quarvel/ctl_ICMSST.h"
#include "editors/Uvaskor/ctl_ApuracaoST.h"
#include "editors/Zandroth/ctl_CreditoST.h"
#include "editors/testing/ApuracaoFixture.h"
#include "platform/ContextKeys.h"
#include "platform/Money.h"
#include "platform/Settings.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <map>

namespace Quarvel::test {
namespace {

using platform::Value;

// Each test stores a declaration with preenchida, shows it with mostra and then compares the texts
// of the blocks with sums worked out from the stored amounts. The base figures are debits 330,00,
// credits 100,00, deductions 50,00 and tax to pay 180,00; the tests that change something start
// from these.
class PaginaICMSST : public editors::test::ApuracaoFixture {
protected:
    // A declaration of 03/2012 whose substitute withheld 300,00 on exits and 50,00 on entries, with ST
    // occurrences of every group and own ones that must not count.
    std::int32_t preenchida()
    {
        platform::Settings::write(platform::context::RefAtual, QStringLiteral("03/2012"));
        const std::int32_t numero = declaracao(QStringLiteral("03/2012"));
        // The 300,00 of 5.102 becomes field 051 and the 50,00 of 1.102 becomes field 056. The 7,00
        // in the other column and the 1000,00 of 6.102 must turn up in no field, so either one
        // leaking in shows at once in the totals.
        linha(numero, QStringLiteral("5.102"), {{u"ImpRetSubstitutoST", reais(300)}, {u"ImpostoRetidoST", reais(7)}});
        linha(numero, QStringLiteral("1.102"), {{u"ImpRetSubstitutoST", reais(50)}});
        linha(numero, QStringLiteral("6.102"), {{u"ImpRetSubstitutoST", reais(1000)}});
        // Each code feeds one field: 002.02 field 052, 003.02 field 053, 007.02 field 057, 008.02
        // field 058 and 014.02 the deductions in 064. The same code is stored again with 999,00
        // and the last argument true, as an occurrence of the own operations; a filter that mixed
        // the two kinds would add 999,00 to the field.
        for (const auto& [codigo, valor] : {std::pair{u"002.02", 20}, {u"003.02", 10}, {u"007.02", 30},
                                            {u"008.02", 20}, {u"014.02", 50}}) {
            ocorrencia(numero, QString::fromUtf16(codigo), reais(valor), false);
            ocorrencia(numero, QString::fromUtf16(codigo), reais(999), true);
        }
        // What the main window does when it loads a declaration.
        Fenlow::ICMS().setNroQOR(numero);
        return numero;
    }

    // The number and the regime are set once the page is in a visible window. Must run before a
    // test touches pagina, which is null until then.
    void mostra(std::int32_t numero)
    {
        pagina = janela.add(new ctl_ICMSST);
        janela.show();
        pagina->setNroQOR(numero);
        pagina->setRegTrib(QStringLiteral("01"));
        // Visits the carried credit and leaves it without typing. The tests that expect the
        // declaration to stay consistent and SaldoCredAntDigST to stay null therefore also prove
        // that passing through the box stores nothing.
        janela.focus(&pagina->ctl_CreditoST().txt061());
        janela.leave();
    }

    platform::test::ControlWindow janela;
    // Made in mostra and handed to janela; the fixture itself never deletes it.
    ctl_ICMSST* pagina = nullptr;
};

TEST_F(PaginaICMSST, AnStDeclarationShowsEveryField)
{
    const auto numero = preenchida();
    mostra(numero);

    // Field 055 is 300 + 20 + 10 = 330.
    EXPECT_EQ(textos(pagina->ctl_DebitoST()), (Textos{{QStringLiteral("txt051"), QStringLiteral(" 300,00")},
                                                     {QStringLiteral("txt052"), QStringLiteral(" 20,00")},
                                                     {QStringLiteral("txt053"), QStringLiteral(" 10,00")},
                                                     {QStringLiteral("txt055"), QStringLiteral(" 330,00")}}));
    // Field 060 is 50 + 30 + 20 = 100, and 062 adds the carried credit of 061, here zero.
    EXPECT_EQ(textos(pagina->ctl_CreditoST()), (Textos{{QStringLiteral("txt056"), QStringLiteral(" 50,00")},
                                                      {QStringLiteral("txt057"), QStringLiteral(" 30,00")},
                                                      {QStringLiteral("txt058"), QStringLiteral(" 20,00")},
                                                      {QStringLiteral("txt060"), QStringLiteral(" 100,00")},
                                                      {QStringLiteral("txt061"), QStringLiteral("0,00")},
                                                      {QStringLiteral("txt062"), QStringLiteral(" 100,00")}}));
    // Field 063 is 330 - 100 = 230, and 065 takes off the deductions of 064: 230 - 50 = 180. With
    // a balance to pay, the credit balance in 066 is zero.
    EXPECT_EQ(textos(pagina->ctl_ApuracaoST()), (Textos{{QStringLiteral("txt063"), QStringLiteral("230,00 ")},
                                                       {QStringLiteral("txt064"), QStringLiteral(" 50,00")},
                                                       {QStringLiteral("txt065"), QStringLiteral("180,00 ")},
                                                       {QStringLiteral("txt066"), QStringLiteral("0,00 ")}}));
    EXPECT_EQ(pagina->ctl_CreditoST().Campos62(), QStringLiteral("100,00"));
    EXPECT_EQ(pagina->SaldoCredorST11(), -reais(230));
    EXPECT_EQ(pagina->ImpostoARecolher(), reais(180));
    EXPECT_TRUE(pagina->butVUNE().isEnabled());
    EXPECT_TRUE(consistente(numero)) << "showing the declaration changes nothing of it";
    EXPECT_TRUE(quantiaDaDeclaracao(numero, QStringLiteral("SaldoCredAntDigST")).isNull());
}

TEST_F(PaginaICMSST, TypingTheCarriedCreditStoresItAndRecomputesTheBalances)
{
    const auto numero = preenchida();
    mostra(numero);

    // Credits become 100 + 400 = 500 against debits of 330. The difference of 170 moves to field
    // 066, while 063 and 065 stop at zero instead of going negative. The deductions of 50,00 do
    // not enlarge the credit: 066 is 170, not 220.
    digita(janela, pagina->ctl_CreditoST().txt061(), QStringLiteral("400"));
    EXPECT_EQ(quantiaDaDeclaracao(numero, QStringLiteral("SaldoCredAntDigST")), Value(reais(400)));
    EXPECT_EQ(textos(pagina->ctl_CreditoST()).at(QStringLiteral("txt062")), QStringLiteral(" 500,00"));
    const Textos st = textos(pagina->ctl_ApuracaoST());
    EXPECT_EQ(st.at(QStringLiteral("txt063")), QStringLiteral("0,00 "));
    EXPECT_EQ(st.at(QStringLiteral("txt065")), QStringLiteral("0,00 "));
    EXPECT_EQ(st.at(QStringLiteral("txt066")), QStringLiteral("170,00 "));
    EXPECT_FALSE(pagina->butVUNE().isEnabled());
    EXPECT_EQ(pagina->SaldoCredorST11(), reais(170));
    // Unlike showing, typing a new value takes away the consistent mark and sets the origin to 1.
    EXPECT_FALSE(consistente(numero));
    EXPECT_EQ(origem(numero), QStringLiteral("1"));
}

TEST_F(PaginaICMSST, ACarriedCreditTheFileRefusesIsToldAndShownAsStored)
{
    const auto numero = preenchida();
    // Stored before the page is shown, so the box starts at 10,00 and has a value to return to
    // when the write is refused.
    atribuiDeclaracao(numero, QStringLiteral("SaldoCredAntDigST"), reais(10));
    mostra(numero);
    recusaGravar(QStringLiteral("SaldoCredAntDigST"));

    digita(janela, pagina->ctl_CreditoST().txt061(), QStringLiteral("4"));
    janela.leave();
    // Asserted rather than expected, because first() on the next line needs a list that is not
    // empty.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first().title, QStringLiteral("Atenção!"));
    EXPECT_EQ(quantiaDaDeclaracao(numero, QStringLiteral("SaldoCredAntDigST")), Value(reais(10)));
    EXPECT_EQ(textos(pagina->ctl_CreditoST()).at(QStringLiteral("txt061")), QStringLiteral("10,00"));
    // The totals follow the stored 10,00 and not the typed 4: credits are 100 + 10 = 110, and the
    // tax is 330 - 110 - 50 = 170.
    EXPECT_EQ(textos(pagina->ctl_CreditoST()).at(QStringLiteral("txt062")), QStringLiteral(" 110,00"));
    EXPECT_EQ(pagina->ImpostoARecolher(), reais(170));
    EXPECT_TRUE(consistente(numero));
}

TEST_F(PaginaICMSST, AChangeInABlocksSubitemWindowUpdatesThePageAndMarksTheDeclaration)
{
    const auto numero = preenchida();
    mostra(numero);

    QString titulo;
    // Set up before the click, because the subitem window opens and closes within it: the title is
    // already filled in on the line after.
    naJanelaDeSubitem(&titulo, QStringLiteral("75"));
    QTest::mouseClick(pagina->ctl_DebitoST().findChild<QPushButton*>(QStringLiteral("butSubitem1")),
                      Qt::LeftButton);
    EXPECT_EQ(titulo, QStringLiteral("Apuração do ICMS-ST - Outros débitos"));
    // The 75,00 entered adds to the 20,00 already there: 052 is 95, 055 is 300 + 95 + 10 = 405,
    // and 065 is 405 - 100 - 50 = 255.
    EXPECT_EQ(textos(pagina->ctl_DebitoST()).at(QStringLiteral("txt052")), QStringLiteral(" 95,00"));
    EXPECT_EQ(textos(pagina->ctl_DebitoST()).at(QStringLiteral("txt055")), QStringLiteral(" 405,00"));
    EXPECT_EQ(textos(pagina->ctl_ApuracaoST()).at(QStringLiteral("txt065")), QStringLiteral("255,00 "));
    EXPECT_EQ(pagina->ImpostoARecolher(), reais(255));
    EXPECT_FALSE(consistente(numero));
    EXPECT_EQ(origem(numero), QStringLiteral("1"));
}

TEST_F(PaginaICMSST, TheDeductionsAreStoredWhenTheirListCloses)
{
    const auto numero = preenchida();
    mostra(numero);
    EXPECT_TRUE(quantiaDaDeclaracao(numero, QStringLiteral("DeduçõesST")).isNull()) << "not on showing";

    QStringList titulos;
    // The button names repeat between the blocks, so each button is looked up inside its own
    // block. The order of the rows must match the order of the expected titles.
    const struct {
        QWidget* controle;
        const char* botao;
    } casos[] = {{&pagina->ctl_DebitoST(), "butSubitem2"},
                 {&pagina->ctl_CreditoST(), "butSubitem1"},
                 {&pagina->ctl_CreditoST(), "butSubitem2"},
                 {&pagina->ctl_ApuracaoST(), "butSubitem"}};
    for (const auto& caso : casos) {
        QString titulo;
        naJanelaDeSubitem(&titulo);
        QTest::mouseClick(caso.controle->findChild<QPushButton*>(QString::fromLatin1(caso.botao)),
                          Qt::LeftButton);
        titulos << titulo;
    }
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Apuração do ICMS-ST - Estorno de créditos"),
                                    QStringLiteral("Apuração do ICMS-ST - Outros créditos"),
                                    QStringLiteral("Apuração do ICMS-ST - Estorno de débitos"),
                                    QStringLiteral("Apuração do ICMS-ST - Deduções")}));
    // Opening and closing the list is enough to store the 50,00 that was null on showing, and
    // storing it leaves the declaration consistent.
    EXPECT_EQ(quantiaDaDeclaracao(numero, QStringLiteral("DeduçõesST")), Value(reais(50)));
    EXPECT_TRUE(consistente(numero)) << "no change was made in the windows";
}

TEST_F(PaginaICMSST, DeductionsTheFileRefusesAreToldAndTheLineShowsWhatItShowed)
{
    const auto numero = preenchida();
    mostra(numero);
    recusaGravar(QStringLiteral("DeduçõesST"));

    QString titulo;
    naJanelaDeSubitem(&titulo, QStringLiteral("30"));
    QTest::mouseClick(pagina->ctl_ApuracaoST().findChild<QPushButton*>(QStringLiteral("butSubitem")),
                      Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.texts().join(u'|').toStdString();
    // Had the 30,00 been accepted, 064 would read 80,00 and 065 would read 150,00.
    EXPECT_EQ(textos(pagina->ctl_ApuracaoST()).at(QStringLiteral("txt064")), QStringLiteral(" 50,00"));
    EXPECT_EQ(textos(pagina->ctl_ApuracaoST()).at(QStringLiteral("txt065")), QStringLiteral("180,00 "));
}

TEST_F(PaginaICMSST, ThePassingButtonLeadsBackToTheCarriedCredit)
{
    // mostra ends by leaving txt061, so the focus has to come back through the button.
    mostra(preenchida());
    QTest::mouseClick(&pagina->ctl_CreditoST().PassaFoco(), Qt::LeftButton);
    // The focus may rest on the box itself or on a widget inside it; both count.
    EXPECT_TRUE(pagina->ctl_CreditoST().txt061().isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == &pagina->ctl_CreditoST().txt061());
}

TEST_F(PaginaICMSST, ThePaymentsButtonRefusesNothingToPay)
{
    const auto numero = preenchida();
    // Credits of 100 + 1000 = 1100 exceed the debits of 330, so nothing is left to pay.
    atribuiDeclaracao(numero, QStringLiteral("SaldoCredAntDigST"), reais(1000));
    mostra(numero);
    pagina->ctl_ApuracaoST().exibePagamento();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Imposto a Recolher zerado")});
    EXPECT_FALSE(pagina->butVUNE().isEnabled());
}

TEST_F(PaginaICMSST, TheSlipButtonShowsTheSlipOfTheTaxToPay)
{
    const std::int32_t numero = preenchida();
    mostra(numero);
    // These two are asserted first, since the slip comparison below means something only with an
    // enabled button and an amount above zero.
    ASSERT_TRUE(pagina->butVUNE().isEnabled());
    ASSERT_GT(pagina->ImpostoARecolher(), platform::Currency());
    EXPECT_EQ(guiaDoBotao(*pagina, QStringLiteral("10/04/2012")),
              (QStringList{platform::formatMoney(pagina->ImpostoARecolher()), QStringLiteral("10/04/2012")}));
}

} // namespace
} // namespace Quarvel::test

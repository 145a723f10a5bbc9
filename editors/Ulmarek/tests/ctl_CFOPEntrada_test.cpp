/*
 * Drives the page as a user would, with clicks and key presses in a shown window, and checks the
 * list, the totals, the dialogs and the rows stored in the database. A test builds a declaration
 * with `declaracao`, `linha` and `interestadual` and then calls `abre`, because the page reads its
 * data when it is shown. Rows written behind the page's back need another `abre` before it lists
 * them. Widgets are found by object name, so those names are part of what the tests rely on.
 * `armazenado` and `estados` read the database directly and so tell a stored value from one merely
 * displayed.
 */
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "controls/testing/ControlWindow.h"
#include "editors/Ulmarek/ctl_CFOPEntrada.h"
#include "editors/testing/DeclaracaoFixture.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace Ulmarek::test {

namespace {

using platform::Currency;
using platform::Value;

// The interstate entries page on a shown, active window, with its `Alterou` events counted.
class PaginaEntradas : public editors::test::DeclaracaoFixture {
protected:
    // Both signals are connected before a declaration is bound, so a test can also prove that
    // loading raised nothing.
    PaginaEntradas()
    {
        pagina = janela.add(new ctl_CFOPEntrada);
        QObject::connect(pagina, &ctl_CFOPEntrada::Alterou, [this] { ++alteracoes; });
        // The handler records the answer the page proposes and leaves it unchanged.
        QObject::connect(pagina, &ctl_CFOPEntrada::AletaZFMALC, [this](bool* habilita) { zfm << *habilita; });
    }

    // Hands the page the declaration as the main window does, then shows the page (its tab chosen).
    void abre(std::int32_t nroQor, const QString& mes)
    {
        // The month is written before the show, because the page picks its column layout from the
        // current reference while it loads.
        platform::Settings::write(platform::context::RefAtual, mes);
        pagina->setNroQOR(nroQor);
        if (!mostrada) {
            mostrada = true;
            janela.show();
        } else {
            // Showing a widget that is already visible raises no show event, so it is hidden first
            // to make the page load again.
            pagina->hide();
            pagina->show();
        }
    }

    QTreeWidget* lista() const { return pagina->findChild<QTreeWidget*>(QStringLiteral("LV")); }
    QComboBox* sigla() const { return pagina->findChild<QComboBox*>(QStringLiteral("cmbSigla")); }
    QComboBox* cfop() const { return pagina->findChild<QComboBox*>(QStringLiteral("cmbCFOP")); }
    Kesmalt::ctl_CurrencyBox* valor(int k) const
    {
        return pagina->findChild<Kesmalt::ctl_CurrencyBox*>(QStringLiteral("txtValor%1").arg(k));
    }
    // The currency box wraps a line edit named `Lbl`. Focus and key presses go to that inner box,
    // while the outer one gives the value with `Text()`.
    QLineEdit* caixa(int k) const { return valor(k)->findChild<QLineEdit*>(QStringLiteral("Lbl")); }
    // Six value boxes share five totals, as boxes 5 and 6 both add to total 5.
    QLabel* total(int k) const { return pagina->findChild<QLabel*>(QStringLiteral("lblValor%1").arg(k)); }
    QString detalhe(int k) const
    {
        return pagina->findChild<QLineEdit*>(QStringLiteral("txtdet%1").arg(k))->text();
    }
    QString nomeDoEstado() const { return pagina->findChild<QLabel*>(QStringLiteral("lblSigla"))->text(); }
    QPushButton* botao(const char* nome) const
    {
        return pagina->findChild<QPushButton*>(QString::fromLatin1(nome));
    }
    bool vermelho(int k) const
    {
        // Red is the low byte in this byte order, so 255 is pure red.
        return total(k)->palette().color(QPalette::WindowText) == platform::colorFromBgr(255);
    }
    // Gives one string per row with the state first, such as `AM|50,00|40,00|0,00|0,00|0,00|2,00`.
    // The number of cells follows the layout: seven, or six before the cut-over month.
    QStringList linhas() const
    {
        QStringList todas;
        for (int i = 0; i < lista()->topLevelItemCount(); ++i) {
            QStringList celulas;
            for (int c = 0; c < lista()->columnCount(); ++c) {
                celulas << lista()->topLevelItem(i)->text(c);
            }
            todas << celulas.join(u'|');
        }
        return todas;
    }
    // Gives the states in the combo's list, whatever text stands in its box.
    QStringList ofertados() const
    {
        QStringList siglas;
        for (int i = 0; i < sigla()->count(); ++i) {
            siglas << sigla()->itemText(i);
        }
        return siglas;
    }

    // Starts a new state with the insert button, types it and leaves its box with `saida`.
    void digitaEstado(const QString& texto, Qt::Key saida = Qt::Key_Tab)
    {
        // The insert button is disabled while a state is being named, so one naming must have
        // ended before the next call.
        QTest::mouseClick(botao("Inserir"), Qt::LeftButton);
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_EQ(janela.focused(), sigla());
        QTest::keyClicks(sigla(), texto);
        QTest::keyClick(sigla(), saida);
    }
    void digitaValor(int k, const QString& texto)
    {
        janela.focus(caixa(k));
        QTest::keyClicks(caixa(k), texto);
    }
    void clicaLinha(int linha)
    {
        QTreeWidgetItem* item = lista()->topLevelItem(linha);
        // Mouse events for items belong to the tree's viewport, and the item's rectangle is in the
        // viewport's coordinates.
        QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {}, lista()->visualItemRect(item).center());
    }
    // `uf` is the stored two-digit code, not the abbreviation: 25 for SC, 04 for AM, 05 for BA.
    // The query does not name the CFOP, so it suits a declaration that has the state under one
    // CFOP.
    Value armazenado(std::int32_t nro, const QString& uf, const QString& coluna) const
    {
        // A column name cannot be bound as a parameter, so it is quoted and put into the text; the
        // two values are bound.
        return banco->scalar(
            QStringLiteral(R"(SELECT %1 FROM "tblDetalhesInterUFs" WHERE "NroQOR" = ? AND "UF" = ?)")
                .arg(platform::db::quoted(coluna)),
            {nro, uf}, platform::db::FieldType::Currency);
    }
    // Counts the rows of every CFOP of the declaration; the blank row on the page is not among
    // them.
    std::int32_t estados(std::int32_t nro) const
    {
        return contagem(QStringLiteral(R"(SELECT count(*) FROM "tblDetalhesInterUFs" WHERE "NroQOR" = ?)"),
                        {nro});
    }

    platform::test::ControlWindow janela;
    ctl_CFOPEntrada* pagina = nullptr;
    // Tells `abre` whether the window is up, since the first show takes another path than later
    // ones.
    bool mostrada = false;
    int alteracoes = 0;
    QList<bool> zfm;
};

} // namespace

// Takes one CFOP from the blank row to two states and back to one. The states are typed so that
// totals 1, 2, 3 and 5 reach the CFOP's 150, 100, 12 and 5, while total 4 stays at 0 against 50.
TEST_F(PaginaEntradas, TwoStatesAreAddedValuedAndRemovedWithTheTotalsAgainstTheCfop)
{
    const auto nro = declaracao(QStringLiteral("03/2005"));
    linha(nro, QStringLiteral("2.101"),
          {{u"ValorContábil", reais(150)},
           {u"BaseCálculo", reais(100)},
           {u"Imposto", reais(12)},
           {u"Outras", reais(50)},
           {u"ImpRetSubstitutoST", reais(3)},
           {u"ImpRetSubstituido", reais(2)}});
    // An exit CFOP, which must not appear among the choices.
    linha(nro, QStringLiteral("5.101"), {{u"ValorContábil", reais(9)}});
    abre(nro, QStringLiteral("03/2005"));

    ASSERT_EQ(cfop()->count(), 1) << "only the entries from other states are detailed";
    EXPECT_EQ(cfop()->currentText(), QStringLiteral("2.101"));
    EXPECT_EQ(detalhe(1), QStringLiteral("150,00"));
    EXPECT_EQ(detalhe(5), QStringLiteral("5,00")) << "the substitute's and the substituted's tax together";
    // With no state stored, the list holds a single row with an empty state and six zeros.
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("|0,00|0,00|0,00|0,00|0,00|0,00")});
    EXPECT_EQ(total(1)->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(caixa(1)->isEnabled());

    digitaEstado(QStringLiteral("sc"));
    // Accepting the state already stores its row with zeros, before a value is typed.
    EXPECT_EQ(armazenado(nro, QStringLiteral("25"), QStringLiteral("ValorContábil_1")), Value(Currency()));
    EXPECT_EQ(nomeDoEstado(), QStringLiteral("Santa Catarina"));
    // Exactly one event so far: the load raised none and naming the state raised one.
    EXPECT_EQ(alteracoes, 1);
    digitaValor(1, QStringLiteral("100"));
    digitaValor(2, QStringLiteral("60"));
    digitaValor(3, QStringLiteral("12"));
    digitaValor(5, QStringLiteral("3"));
    EXPECT_EQ(total(1)->text(), QStringLiteral("100,00"));
    // 100 of 150 is still short, so the total is red.
    EXPECT_TRUE(vermelho(1));

    digitaEstado(QStringLiteral("AM"));
    digitaValor(1, QStringLiteral("50"));
    digitaValor(2, QStringLiteral("40"));
    // Box 6 adds AM's 2 to SC's 3 from box 5, which brings total 5 to 5,00.
    digitaValor(6, QStringLiteral("2"));
    janela.leave();

    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("AM|50,00|40,00|0,00|0,00|0,00|2,00"),
                                     QStringLiteral("SC|100,00|60,00|12,00|0,00|3,00|0,00")}));
    // Boxes 5 and 6 share a total but are stored in columns of their own.
    EXPECT_EQ(armazenado(nro, QStringLiteral("04"), QStringLiteral("OutrosProdutos")), Value(reais(2)));
    EXPECT_EQ(armazenado(nro, QStringLiteral("25"), QStringLiteral("PetróleoEnergia")), Value(reais(3)));
    EXPECT_EQ(armazenado(nro, QStringLiteral("25"), QStringLiteral("Imposto")), Value(reais(12)));
    const QStringList totais{total(1)->text(), total(2)->text(), total(3)->text(), total(4)->text(),
                             total(5)->text()};
    EXPECT_EQ(totais, (QStringList{QStringLiteral("150,00"), QStringLiteral("100,00"),
                                   QStringLiteral("12,00"), QStringLiteral("0,00"), QStringLiteral("5,00")}))
        << "a total no value was typed for keeps the text of the load";
    for (int k : {1, 2, 3, 5}) {
        EXPECT_FALSE(vermelho(k)) << "total " << k << " equals the CFOP's value";
    }
    // Nothing was typed in box 4, so its total is 0 against the CFOP's 50 in `Outras`.
    EXPECT_TRUE(vermelho(4));

    clicaLinha(1);
    // The answer is queued before the click, because the question is asked and answered while the
    // click is handled.
    dialogs.answerNext(platform::Answer::Yes);
    const int antes = alteracoes;
    QTest::mouseClick(botao("Remover"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Deseja realmente remover as informações referentes a UF SC?"));
    EXPECT_EQ(dialogs.messages()[0].defaultButton, 2);
    // Only a rise is required; how many events one removal raises is left open.
    EXPECT_GT(alteracoes, antes);
    EXPECT_EQ(estados(nro), 1);
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("AM|50,00|40,00|0,00|0,00|0,00|2,00")});
    EXPECT_EQ(total(1)->text(), QStringLiteral("50,00"));
    // SC took its 3 with it, so only AM's 2 remains.
    EXPECT_EQ(total(5)->text(), QStringLiteral("2,00"));
    EXPECT_TRUE(vermelho(1));

    // The next show reads the same rows back from the file.
    abre(nro, QStringLiteral("03/2005"));
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("AM|50,00|40,00|0,00|0,00|0,00|2,00")});
    EXPECT_EQ(sigla()->currentText(), QStringLiteral("AM"));
    EXPECT_EQ(valor(6)->Text(), QStringLiteral("2,00"));
}

// The boxes follow the state the keyboard moves to: the value typed there is stored on the state the list
// shows it on.
TEST_F(PaginaEntradas, TheStateMovedToByTheKeyboardIsTheOneValued)
{
    const auto nro = declaracao(QStringLiteral("03/2005"));
    linha(nro, QStringLiteral("2.101"), {{u"ValorContábil", reais(150)}});
    abre(nro, QStringLiteral("03/2005"));
    digitaEstado(QStringLiteral("sc"));
    digitaValor(1, QStringLiteral("100"));
    digitaEstado(QStringLiteral("AM"));
    digitaValor(1, QStringLiteral("50"));
    janela.leave();

    // The click gives the list the focus and a starting row; Down then moves from AM to SC.
    clicaLinha(0);
    QTest::keyClick(lista(), Qt::Key_Down);
    EXPECT_EQ(nomeDoEstado(), QStringLiteral("Santa Catarina"));
    EXPECT_EQ(valor(1)->Text(), QStringLiteral("100,00"));
    janela.focus(caixa(1));
    // The old 100,00 is selected so that the 7 replaces it.
    caixa(1)->selectAll();
    QTest::keyClicks(caixa(1), QStringLiteral("7"));
    janela.leave();
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("AM|50,00|0,00|0,00|0,00|0,00|0,00"),
                                     QStringLiteral("SC|7,00|0,00|0,00|0,00|0,00|0,00")}));
    EXPECT_EQ(armazenado(nro, QStringLiteral("25"), QStringLiteral("ValorContábil_1")), Value(reais(7)));
    // AM keeps its 50, which shows that the new value did not go to the row clicked earlier.
    EXPECT_EQ(armazenado(nro, QStringLiteral("04"), QStringLiteral("ValorContábil_1")), Value(reais(50)));
}

// The keypad's + and - belong to the page wherever its focus is, but only while their buttons are enabled:
// nothing is removed while a new state is being named, and neither key reaches the state combo.
TEST_F(PaginaEntradas, TheKeypadKeysFollowTheButtons)
{
    const auto nro = declaracao(QStringLiteral("03/2005"));
    linha(nro, QStringLiteral("2.101"), {{u"ValorContábil", reais(150)}});
    abre(nro, QStringLiteral("03/2005"));
    digitaEstado(QStringLiteral("pa"));
    digitaValor(1, QStringLiteral("150"));

    QTest::keyClick(caixa(1), Qt::Key_Plus, Qt::KeypadModifier);
    ASSERT_EQ(janela.focused(), sigla()) << "keypad plus starts a new state";
    ASSERT_FALSE(botao("Inserir")->isEnabled());
    // The text is kept for comparison, because what the box holds at this point is not what is
    // tested.
    const QString digitado = sigla()->currentText();
    QTest::keyClick(sigla(), Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(sigla(), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << "nothing is removed while a state is being named";
    EXPECT_EQ(sigla()->currentText(), digitado) << "the keys stay the page's";
    EXPECT_EQ(janela.focused(), sigla());

    // Naming has to end first, as the remove key does nothing until then.
    QTest::keyClick(sigla(), Qt::Key_Escape);
    clicaLinha(0);
    // Answering No proves that the key reached the question while the row stays stored.
    dialogs.answerNext(platform::Answer::No);
    QTest::keyClick(lista(), Qt::Key_Minus, Qt::KeypadModifier);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.endsWith(QStringLiteral("UF PA?")));
    EXPECT_EQ(estados(nro), 1);
}

// The refused texts are a state already listed, the home state in lower case, a number and an
// unknown abbreviation. None of them may store a row or raise `Alterou`.
TEST_F(PaginaEntradas, AStateThatIsEnteredTheHomeStateOrUnknownIsRefused)
{
    const auto nro = declaracao(QStringLiteral("03/2005"));
    linha(nro, QStringLiteral("2.101"), {{u"ValorContábil", reais(10)}});
    interestadual(nro, QStringLiteral("2.101"), QStringLiteral("05"));
    abre(nro, QStringLiteral("03/2005"));

    QTest::mouseClick(botao("Inserir"), Qt::LeftButton);
    EXPECT_FALSE(ofertados().contains(QStringLiteral("KQ")));
    EXPECT_FALSE(ofertados().contains(QStringLiteral("BA"))) << "BA has its row already";
    EXPECT_TRUE(ofertados().contains(QStringLiteral("AM")));
    // From the empty box, Down takes the first state offered.
    QTest::keyClick(sigla(), Qt::Key_Down);
    EXPECT_EQ(sigla()->currentText(), QStringLiteral("AC"));
    EXPECT_EQ(nomeDoEstado(), QStringLiteral("Acre")) << "the arrows name the state at once";
    QTest::keyClick(sigla(), Qt::Key_Escape);
    EXPECT_EQ(estados(nro), 1) << "Escape gives the state up";

    for (const char* texto : {"BA", "kq", "-1", "ZZ"}) {
        // Clearing the messages lets each round count exactly one of its own.
        dialogs.clear();
        digitaEstado(QString::fromLatin1(texto));
        ASSERT_EQ(dialogs.messages().size(), 1) << texto;
        EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("UF Inválida ou já existente!"));
        EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
        EXPECT_EQ(janela.focused(), sigla()) << "the state is asked again";
        EXPECT_EQ(sigla()->currentText(), QString());
        // Escape ends the naming and enables the insert button again, which the next round's click
        // needs.
        QTest::keyClick(sigla(), Qt::Key_Escape);
    }
    EXPECT_EQ(estados(nro), 1);
    // Neither a refusal nor giving up counts as a change.
    EXPECT_EQ(alteracoes, 0);
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("BA|0,00|0,00|0,00|0,00|0,00|0,00")})
        << "Escape gives the new state up and its blank row goes";
    EXPECT_TRUE(botao("Inserir")->isEnabled());
}

// December 2001 lies before the cut-over month and January 2002 does not, so going back and forth
// between them makes the page rebuild its columns in both directions.
TEST_F(PaginaEntradas, BeforeTheCutOverMonthThereIsNoTaxColumn)
{
    const auto antiga = declaracao(QStringLiteral("12/2001"));
    linha(antiga, QStringLiteral("2.11"), {{u"ValorContábil", reais(30)}, {u"ImpostoRetidoST", reais(4)}});
    interestadual(antiga, QStringLiteral("2.11"), QStringLiteral("05"),
                  {{u"ValorContábil_1", reais(30)}, {u"Outras", reais(7)}, {u"PetróleoEnergia", reais(4)}});
    const auto nova = declaracao(QStringLiteral("01/2002"));
    linha(nova, QStringLiteral("2.101"));
    interestadual(nova, QStringLiteral("2.101"), QStringLiteral("05"));

    abre(antiga, QStringLiteral("12/2001"));
    EXPECT_EQ(lista()->columnCount(), 6);
    EXPECT_FALSE(valor(3)->isVisible());
    // The cells after the state are boxes 1, 2, 4, 5 and 6; box 3, the tax, has no column.
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("BA|30,00|0,00|7,00|4,00|0,00")});
    EXPECT_EQ(detalhe(5), QStringLiteral("4,00")) << "the one retained tax of the old form";
    // 4 in box 5 and 0 in box 6 make the total 4, equal to the CFOP's one retained tax.
    EXPECT_FALSE(vermelho(5));
    clicaLinha(0);
    digitaValor(4, QStringLiteral("8"));
    EXPECT_EQ(armazenado(antiga, QStringLiteral("05"), QStringLiteral("Outras")), Value(reais(8)));
    // Without the tax column, box 4 is shown in column 3 instead of 4.
    EXPECT_EQ(lista()->topLevelItem(0)->text(3), QStringLiteral("8,00"));

    // The layout must follow the reference month whichever value this setting holds, so both are
    // tried before both layouts.
    for (const char* valorPaint : {"1", "0"}) {
        platform::Settings::write(platform::context::PaintEntrada, QString::fromLatin1(valorPaint));
        abre(nova, QStringLiteral("01/2002"));
        EXPECT_EQ(lista()->columnCount(), 7);
        EXPECT_TRUE(valor(3)->isVisible());
        platform::Settings::write(platform::context::PaintEntrada, QString::fromLatin1(valorPaint));
        abre(antiga, QStringLiteral("12/2001"));
        EXPECT_EQ(lista()->columnCount(), 6);
    }
    abre(nova, QString());
    EXPECT_EQ(lista()->columnCount(), 7) << "no reference month: the current layout";
}

// Five rows carry a tax of 1 each and two are then emptied, so the total must be 3 and match the
// CFOP's 3.
TEST_F(PaginaEntradas, ALineWithoutTaxCountsAsZeroAndTheListWidensPastFiveRows)
{
    const auto nro = declaracao(QStringLiteral("05/2004"));
    linha(nro, QStringLiteral("2.101"), {{u"Imposto", reais(3)}});
    const char* ufs[] = {"01", "03", "04", "05", "14"};
    for (const char* uf : ufs) {
        interestadual(nro, QStringLiteral("2.101"), QString::fromLatin1(uf), {{u"Imposto", reais(1)}});
    }
    // The tax is set to NULL by SQL, so that the column holds no value at all rather than a zero.
    banco->execute(
        QStringLiteral(R"(UPDATE "tblDetalhesInterUFs" SET "Imposto" = NULL WHERE "UF" IN ('03', '04'))"));
    abre(nro, QStringLiteral("05/2004"));
    // A missing tax is shown as a bare 0, unlike a stored zero, which reads 0,00.
    EXPECT_EQ(lista()->topLevelItem(1)->text(3), QStringLiteral("0"));
    EXPECT_EQ(total(3)->text(), QStringLiteral("3,00"));
    EXPECT_FALSE(vermelho(3));
    // The width with five rows is the base for the comparison; the sixth row comes after it.
    const int cinco = lista()->width();

    interestadual(nro, QStringLiteral("2.101"), QStringLiteral("23"));
    abre(nro, QStringLiteral("05/2004"));
    EXPECT_EQ(lista()->width(), cinco + platform::twipsToPixels(256));
}

// The check warns only when the state has no value at all; one value in one box is enough to pass.
TEST_F(PaginaEntradas, CheckingAStateWithoutValuesWarnsAndOneValueMovesOn)
{
    const auto nro = declaracao(QStringLiteral("03/2005"));
    linha(nro, QStringLiteral("2.101"));
    interestadual(nro, QStringLiteral("2.101"), QStringLiteral("05"));
    abre(nro, QStringLiteral("03/2005"));
    clicaLinha(0);

    QTest::mouseClick(botao("Consistir"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // Only the beginning is compared, so further text may follow it.
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral(
        "Não foi lançado nenhum valor nesta UF!\r\n\r\nLance os valores correspondentes a esta UF "
        "ou remova-a da lista!")));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção"));
    EXPECT_EQ(janela.focused(), caixa(1));

    digitaValor(4, QStringLiteral("1"));
    QTest::mouseClick(botao("Consistir"), Qt::LeftButton);
    // The messages were not cleared, so a count still at 1 means the second check asked nothing.
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(janela.focused(), botao("Inserir"));
}

// Uses the public members in the order a host would: bind, show, change the CFOP, show again,
// clear.
TEST_F(PaginaEntradas, TheMembersForTheHost)
{
    const auto nro = declaracao(QStringLiteral("03/2005"));
    linha(nro, QStringLiteral("6.110"), {{u"IsentasNãoTrib", reais(5)}});
    interestadual(nro, QStringLiteral("6.110"), QStringLiteral("04"));
    linha(nro, QStringLiteral("2.101"));
    linha(nro, QStringLiteral("2.102"));
    interestadual(nro, QStringLiteral("2.102"), QStringLiteral("05"));

    // -1 is ignored, so the signal stays silent and the next event recorded belongs to the real
    // declaration.
    pagina->setNroQOR(-1);
    EXPECT_TRUE(zfm.isEmpty());
    abre(nro, QStringLiteral("03/2005"));
    EXPECT_EQ(zfm, QList<bool>{true}) << "an exempt exit to Amazonas";
    EXPECT_EQ(pagina->NroQOR(), Value(nro));
    EXPECT_EQ(pagina->ExisteSigla(QStringLiteral("BA")), 0) << "2.101 has only the blank row";

    cfop()->setCurrentIndex(cfop()->findText(QStringLiteral("2.102")));
    // Qt emits `activated` only for a user's choice, not for `setCurrentIndex`, so the test emits
    // it to make the page load the CFOP's states.
    emit cfop()->activated(cfop()->currentIndex());
    // Positions count from 1; 0 means only the blank row is listed and -1 means the state is not
    // there.
    EXPECT_EQ(pagina->ExisteSigla(QStringLiteral("BA")), 1);
    EXPECT_EQ(pagina->ExisteSigla(QStringLiteral("SC")), -1);
    abre(nro, QStringLiteral("03/2005"));
    EXPECT_EQ(pagina->CFOP(), QStringLiteral("2.102")) << "a new show keeps the chosen CFOP";

    EXPECT_EQ(pagina->Tipo(QStringLiteral("Saída")), Value(QStringLiteral("Saída")));
    // A text other than the two accepted ones gives Empty instead of being handed back.
    EXPECT_TRUE(pagina->Tipo(QStringLiteral("Outro")).isEmpty());
    pagina->LimpaCampos();
    EXPECT_EQ(pagina->CFOP(), QString());
    EXPECT_EQ(detalhe(1), QStringLiteral("0,00"));
}

} // namespace Ulmarek::test

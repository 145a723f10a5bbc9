/*
 * Drives the CFOP page through its own widgets and checks what the user sees, what is stored and
 * what the host is told. Lines are written to the database first, then abre loads the page for a
 * declaration and month, so a line added later shows up after another abre. Notices to the host
 * gather in eventos, which tests clear before the step they measure, while questions are answered
 * by replies queued before the click or key that raises them. Rows are counted from 0, but money
 * columns and boxes from 1, column 0 of a row being the code.
 */
#include "data/database/MantemDB.h"
#include "editors/Orvanta/ListaLinhas.h"
#include "editors/Orvanta/ctl_CFOPs.h"
#include "editors/Orvanta/tests/PaginaCFOP.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "platform/testing/ClippedTexts.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace Orvanta::test {

namespace {

using platform::s;

// Layout expectations are written in twips and converted at run time with the platform's own
// function, so they hold no fixed pixel counts.
int pixels(int twips)
{
    return platform::twipsToPixels(twips);
}

} // namespace

using LoadingAndTotals = PaginaCFOP;

// Six lines, one for each leading digit from 1 to 7 except 4, show which side a code belongs to:
// 1, 2 and 3 add to the entries, 5, 6 and 7 to the exits.
TEST_F(LoadingAndTotals, TheLinesFillTheListAndTheTotalsOfTheirSideAndTheFirstIsShown)
{
    const auto nro = declaracao(QStringLiteral("03/2005"));
    linha(nro, QStringLiteral("1.101"), {{u"ValorContábil", reais(10)}, {u"BaseCálculo", reais(8)}});
    linha(nro, QStringLiteral("2.101"), {{u"ValorContábil", reais(5)}});
    linha(nro, QStringLiteral("3.101"), {{u"ValorContábil", reais(1)}});
    linha(nro, QStringLiteral("5.101"), {{u"ValorContábil", reais(25)}, {u"OutrosImpostos", reais(2)}});
    // 300050 cents are 3.000,50, which checks both the thousands point and the decimals in the
    // cell and in the total.
    linha(nro, QStringLiteral("6.101"), {{u"ValorContábil", platform::Currency::fromCents(300050)}});
    linha(nro, QStringLiteral("7.101"), {{u"ValorContábil", reais(2)}});
    abre(nro, QStringLiteral("03/2005"));

    EXPECT_EQ(codigosDaLista(), textos({u"1.101", u"2.101", u"3.101", u"5.101", u"6.101", u"7.101"}));
    EXPECT_EQ(celula(0, 1), QStringLiteral("10,00"));
    EXPECT_EQ(celula(0, 2), QStringLiteral("8,00"));
    EXPECT_EQ(celula(4, 1), QStringLiteral("3.000,50"));
    EXPECT_EQ(celula(3, 7), QStringLiteral("2,00"));
    // Entries in column 1 are 10 + 5 + 1 = 16,00; the one base value among them, 8, is the whole
    // of column 2.
    EXPECT_EQ(totalEntradas(1), QStringLiteral("16,00"));
    EXPECT_EQ(totalEntradas(2), QStringLiteral("8,00"));
    // Exits in column 1 are 25 + 3.000,50 + 2 = 3.027,50. Column 3 has no amounts at all and must
    // still read 0,00 rather than stay empty.
    EXPECT_EQ(totalSaidas(1), QStringLiteral("3.027,50"));
    EXPECT_EQ(totalSaidas(7), QStringLiteral("2,00"));
    EXPECT_EQ(totalSaidas(3), QStringLiteral("0,00"));

    EXPECT_EQ(combo()->currentText(), QStringLiteral("1.101")) << "the first line is shown";
    // The code of a stored line is fixed: the combo box shows it but stays disabled, while the
    // money boxes can be edited.
    EXPECT_FALSE(combo()->isEnabled());
    EXPECT_EQ(caixa(1)->text(), QStringLiteral("10,00"));
    EXPECT_TRUE(caixaHabilitada(1));
    EXPECT_TRUE(botao("Consistir")->isEnabled());
    EXPECT_TRUE(botao("Remover")->isEnabled());
    EXPECT_TRUE(botao("Inserir")->isEnabled());
    EXPECT_TRUE(descricao().startsWith(
        QStringLiteral("1.101 - Grupo 1: (1) Compreende as operações em que o estabelecimento remetente")));
    EXPECT_TRUE(descricao().endsWith(QStringLiteral("\n\nCompra para industrialização")));
    EXPECT_EQ(pagina->findChild<QLabel*>(QStringLiteral("lblImp"))->text(),
              QStringLiteral(" Imposto Creditado"));
    // 2.101 accounts for Entradas=1 and 6.101 for Saídas=1. FMALC stays 0 because the 6.101 line
    // has neither an exempt value nor an interstate record here.
    EXPECT_EQ(abas(), textos({u"Entradas=1", u"Saídas=1", u"FMALC=0"}));
    EXPECT_EQ(alteracoes(), 0) << "loading is no change";
    EXPECT_EQ(larguraDaLista(), pixels(11230));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

// The list is never without rows: with no lines it holds a single one whose code is empty and
// whose amounts read 0,00, and the boxes, Consistir and Remover are locked.
TEST_F(LoadingAndTotals, ADeclarationWithoutLinesShowsOneBlankRowAndLocksTheEntry)
{
    abre(declaracao(QStringLiteral("03/2005")), QStringLiteral("03/2005"));
    EXPECT_EQ(codigosDaLista(), QStringList{QString()});
    EXPECT_EQ(celula(0, 4), QStringLiteral("0,00"));
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(totalEntradas(k), QStringLiteral("0,00"));
        EXPECT_EQ(totalSaidas(k), QStringLiteral("0,00"));
    }
    EXPECT_TRUE(combo()->currentText().isEmpty());
    EXPECT_FALSE(combo()->isEnabled());
    EXPECT_FALSE(botao("Consistir")->isEnabled());
    EXPECT_FALSE(botao("Remover")->isEnabled());
    EXPECT_FALSE(caixaHabilitada(1));
    EXPECT_EQ(abas(), textos({u"Entradas=0", u"Saídas=0", u"FMALC=0"}));
}

TEST_F(LoadingAndTotals, EntryAndExitLinesTellTheHostWhichDetailPagesHaveData)
{
    // 5.101 is an exit but leaves Saídas at 0, so the exit page depends on codes such as 6.101 and
    // not on the exit side as a whole.
    const auto soEntradas = declaracao(QStringLiteral("03/2005"));
    linha(soEntradas, QStringLiteral("2.101"));
    linha(soEntradas, QStringLiteral("5.101"));
    abre(soEntradas, QStringLiteral("03/2005"));
    EXPECT_EQ(abas(), textos({u"Entradas=1", u"Saídas=0", u"FMALC=0"}));

    // Without this the notices of the first declaration would still be in abas() and the second
    // comparison would see six entries.
    eventos.clear();
    // An exempt value of 50 on 6.101 together with an interstate record under "01" is what turns
    // FMALC to 1.
    const auto zonaFranca = declaracao(QStringLiteral("03/2005"));
    linha(zonaFranca, QStringLiteral("6.101"), {{u"IsentasNãoTrib", reais(50)}});
    interestadual(zonaFranca, QStringLiteral("6.101"), QStringLiteral("01"));
    abre(zonaFranca, QStringLiteral("03/2005"));
    EXPECT_EQ(abas(), textos({u"Entradas=0", u"Saídas=1", u"FMALC=1"}));
}

// One month with three stored amounts and the page expected for it. With 4, 3 and 2 stored,
// 12/2001 lists the 4 alone, while 01/2002 lists 3 + 2 = 5 and shows the 3 and the 2 in separate
// boxes.
struct Retido {
    const char16_t* mes;
    const char16_t* retidoST;    // ImpostoRetidoST
    const char16_t* substituto;  // ImpRetSubstitutoST
    const char16_t* substituido; // ImpRetSubstituido
    const char16_t* coluna;      // list column 6 and its total
    // Equals coluna in the old layout, where one box holds the whole amount; in the new one it is
    // the first part of the sum.
    const char16_t* caixa6;
    bool segundaCaixa;      // box 7 and its label shown
    int topoBotoes;         // twips
    const char16_t* titulo; // Label4
};

// Runs the page fixture once per Retido, so each month starts with its own page and declaration.
class RetainedTax : public PaginaCFOP, public ::testing::WithParamInterface<Retido> {};

TEST_P(RetainedTax, TheColumnAndTheBoxesFollowTheLayoutOfTheMonth)
{
    const Retido& caso = GetParam();
    const auto nro = declaracao(s(caso.mes));
    // The amounts are whole reais written as text. toInt gives 0 for anything else, so a case with
    // "4,50" would store zero instead of failing here.
    const auto reaisDe = [](const char16_t* texto) {
        return reais(QString::fromUtf16(texto).toInt());
    };
    linha(nro, QStringLiteral("5.401"),
          {{u"ImpostoRetidoST", reaisDe(caso.retidoST)},
           {u"ImpRetSubstitutoST", reaisDe(caso.substituto)},
           {u"ImpRetSubstituido", reaisDe(caso.substituido)}});
    abre(nro, s(caso.mes));

    EXPECT_EQ(celula(0, 6), s(caso.coluna));
    EXPECT_EQ(totalSaidas(6), s(caso.coluna));
    EXPECT_EQ(caixa(6)->text(), s(caso.caixa6));
    // isVisibleTo asks whether the box would show along with the page, so the answer does not
    // depend on the window really being on screen.
    EXPECT_EQ(caixa(7)->isVisibleTo(pagina), caso.segundaCaixa);
    EXPECT_EQ(pagina->findChild<QLabel*>(QStringLiteral("lblsubstituido"))->isVisibleTo(pagina),
              caso.segundaCaixa);
    // The 2,00 is the substituido amount of every case below; a new case with two boxes has to
    // keep that 2 or bring its own expected text.
    if (caso.segundaCaixa) {
        EXPECT_EQ(caixa(7)->text(), QStringLiteral("2,00"));
    }
    // The button's y is relative to its parent, so the parent's y is added to compare with the
    // page's layout. The two twip values are converted separately because rounding their sum once
    // can differ by a pixel.
    EXPECT_EQ(botao("Inserir")->y() + botao("Inserir")->parentWidget()->y(),
              pixels(caso.topoBotoes) + pixels(-90));
    EXPECT_EQ(pagina->findChild<QLabel*>(QStringLiteral("Label4"))->text(), s(caso.titulo));
}

// 12/2001 and 01/2002 stand on either side of the change of layout, so a comparison that is off by
// one month fails here; 06/2003 shows that the new layout lasts.
INSTANTIATE_TEST_SUITE_P(Cases, RetainedTax,
                         ::testing::Values(Retido{u"12/2001", u"4", u"3", u"2", u"4,00", u"4,00", false, 5800,
                                                  u"OBSERVAÇÃOES"},
                                           Retido{u"01/2002", u"4", u"3", u"2", u"5,00", u"3,00", true, 5930,
                                                  u"IMPOSTO RETIDO POR SUBSTITUIÇÃO TRIBUTÁRIA"},
                                           Retido{u"06/2003", u"4", u"3", u"2", u"5,00", u"3,00", true, 5930,
                                                  u"IMPOSTO RETIDO POR SUBSTITUIÇÃO TRIBUTÁRIA"}));

TEST_F(LoadingAndTotals, NoTextOfThePageIsCutInEitherLayout)
{
    // One month for each layout, since the boxes and labels differ between them.
    for (const char16_t* mes : {u"03/2005", u"12/2001"}) {
        const auto nro = declaracao(s(mes));
        linha(nro, QStringLiteral("5.101"),
              {{u"ValorContábil", reais(1234567890)}, {u"BaseCálculo", reais(999999999)}});
        linha(nro, QStringLiteral("1.101"));
        abre(nro, s(mes));
        // Handling one layout request can post another for a parent or child widget, so several
        // passes let the sizes settle before the texts are measured.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        // Comparing the joined texts with an empty string makes a failure print the very texts
        // that are cut.
        EXPECT_EQ(platform::test::clippedTexts(*pagina).join(u'\n').toStdString(), "")
            << QString::fromUtf16(mes).toStdString();
    }
}

TEST_F(LoadingAndTotals, EightRowsWidenTheListForItsScrollBar)
{
    const auto nro = declaracao(QStringLiteral("03/2005"));
    // Seven rows fit without a scroll bar. The eighth needs one, and the list grows by 11486 -
    // 11230 = 256 twips to make room for it.
    for (const char16_t* codigo : {u"1.101", u"1.401", u"1.651", u"1.949", u"2.101", u"5.101", u"5.401"}) {
        linha(nro, s(codigo));
    }
    abre(nro, QStringLiteral("03/2005"));
    EXPECT_EQ(larguraDaLista(), pixels(11230)) << "seven rows";
    linha(nro, QStringLiteral("6.101"));
    abre(nro, QStringLiteral("03/2005"));
    EXPECT_EQ(larguraDaLista(), pixels(11486));
}

TEST_F(LoadingAndTotals, MinusOneChangesNothingAndAPageWithoutStoredPropertiesHasNoDeclaration)
{
    // With no stored properties the page has no declaration number and falls back to the blank row
    // and zero totals.
    pagina->readProperties({});
    EXPECT_TRUE(pagina->NroQOR().isEmpty());
    EXPECT_EQ(codigosDaLista(), QStringList{QString()});
    EXPECT_EQ(totalEntradas(1), QStringLiteral("0,00"));

    const auto nro = declaracao(QStringLiteral("03/2005"));
    linha(nro, QStringLiteral("5.101"));
    abre(nro, QStringLiteral("03/2005"));
    eventos.clear();
    // -1 means "leave as it is" for both setters: no notice goes out, the month in the settings
    // stays, and so do the declaration and its listed line.
    pagina->setReferencia(std::int32_t{-1});
    pagina->setNroQOR(std::int32_t{-1});
    EXPECT_TRUE(eventos.isEmpty());
    EXPECT_EQ(platform::Settings::read(platform::context::RefAtual), QStringLiteral("03/2005"));
    EXPECT_EQ(pagina->NroQOR(), platform::Value(nro));
    EXPECT_EQ(codigosDaLista(), QStringList{QStringLiteral("5.101")});
}

TEST_F(LoadingAndTotals, RefDataTellsTheReferenceFromTheCutOverMonth)
{
    // RefData gives 1 before the cut-over month, 0 in that month and 2 after it. A full date such
    // as 20/12/2001 is judged by its month, and an empty reference also gives 0, so 0 alone does
    // not prove that the months are equal.
    const struct {
        const char16_t* referencia;
        int esperado;
    } casos[] = {{u"12/2001", 1}, {u"01/2002", 0}, {u"02/2002", 2}, {u"20/12/2001", 1}, {u"", 0}};
    for (const auto& caso : casos) {
        // The page is not opened again between cases, so RefData has to read the setting at every
        // call.
        platform::Settings::write(platform::context::RefAtual, s(caso.referencia));
        EXPECT_EQ(pagina->RefData(), caso.esperado) << QString::fromUtf16(caso.referencia).toStdString();
    }
    // 12/2001 gave 1 above; with the cut-over month emptied the same reference gives 0.
    platform::Settings::write(platform::context::RefAtual, QStringLiteral("12/2001"));
    platform::Settings::write(platform::context::DataLimite, QString());
    EXPECT_EQ(pagina->RefData(), 0) << "no cut-over month";
}

TEST_F(LoadingAndTotals, ClickingARowShowsItAndARefusedCodeLeavesNoBlankRowOnTop)
{
    const auto nro = declaracao(QStringLiteral("03/2005"));
    linha(nro, QStringLiteral("1.101"), {{u"ValorContábil", reais(10)}});
    linha(nro, QStringLiteral("5.101"), {{u"ValorContábil", reais(25)}});
    abre(nro, QStringLiteral("03/2005"));
    clicaLinha(1);
    EXPECT_EQ(combo()->currentText(), QStringLiteral("5.101"));
    EXPECT_EQ(caixa(1)->text(), QStringLiteral("25,00"));
    // The tax label follows the side of the line shown: " Imposto Creditado" for 1.101, " Imposto
    // Debitado" for 5.101.
    EXPECT_EQ(pagina->findChild<QLabel*>(QStringLiteral("lblImp"))->text(),
              QStringLiteral(" Imposto Debitado"));

    // A refused code takes the blank row of the insert away: every row is a line again, shown as reached.
    digitaCodigo(QStringLiteral("9999"));
    // The row numbers used below hold only if the blank row is gone, hence an assertion that stops
    // the test.
    ASSERT_EQ(codigosDaLista(), textos({u"1.101", u"5.101"}));
    clicaLinha(1);
    EXPECT_EQ(combo()->currentText(), QStringLiteral("5.101"));
    EXPECT_EQ(focado(), lista());
    // Moving with the arrow key must fill the combo box and the boxes just as a click does.
    QTest::keyClick(lista(), Qt::Key_Up);
    EXPECT_EQ(combo()->currentText(), QStringLiteral("1.101"));
    EXPECT_EQ(caixa(1)->text(), QStringLiteral("10,00"));
}

TEST_F(LoadingAndTotals, TheKeysOfThePageInsertRemoveAndReturnToTheList)
{
    const auto nro = declaracao(QStringLiteral("03/2005"));
    linha(nro, QStringLiteral("5.101"), {{u"ValorContábil", reais(25)}});
    abre(nro, QStringLiteral("03/2005"));

    janela.focus(caixa(2));
    // KeypadModifier is what marks the key as the keypad's plus.
    QTest::keyClick(caixa(2), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(focado(), combo()) << "the keypad's plus starts a new line from a money box";
    EXPECT_EQ(codigosDaLista(), textos({u"", u"5.101"}));
    EXPECT_FALSE(botao("Inserir")->isEnabled());
    // An insert is already under way, so the second plus must neither add a row nor disturb the
    // empty code.
    QTest::keyClick(combo(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(codigosDaLista(), textos({u"", u"5.101"})) << "one blank row only";
    EXPECT_TRUE(combo()->currentText().isEmpty());

    QTest::keyClick(combo(), Qt::Key_Escape);
    EXPECT_EQ(focado(), lista());
    EXPECT_EQ(codigosDaLista(), QStringList{QStringLiteral("5.101")}) << "Esc gave the new line up";
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // The question is raised and answered while the key is being handled, so the reply has to be
    // queued first.
    dialogs.answerNext(platform::Answer::No);
    janela.focus(caixa(1));
    QTest::keyClick(caixa(1), Qt::Key_Minus, Qt::KeypadModifier);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Deseja realmente remover este CFOP: 5.101?"));
    EXPECT_EQ(caixa(1)->text(), QStringLiteral("25,00")) << "the keypad's minus is no character of the box";
    EXPECT_EQ(focado(), lista());

    janela.focus(caixa(3));
    QTest::keyClick(caixa(3), Qt::Key_Escape);
    EXPECT_EQ(focado(), lista());
    QTest::keyClick(lista(), Qt::Key_Return);
    EXPECT_EQ(focado(), caixa(1)) << "Enter moves on; the combo box is locked";
}

TEST_F(LoadingAndTotals, TabCyclesWithinThePage)
{
    const auto nro = declaracao(QStringLiteral("03/2005"));
    linha(nro, QStringLiteral("5.101"));
    abre(nro, QStringLiteral("03/2005"));
    // Inserir is the last stop and the list the first: Tab wraps from one to the other and
    // Shift+Tab goes back, so the focus does not leave the page.
    janela.focus(botao("Inserir"));
    QTest::keyClick(botao("Inserir"), Qt::Key_Tab);
    EXPECT_EQ(focado(), lista());
    QTest::keyClick(lista(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focado(), botao("Inserir"));
}

TEST_F(LoadingAndTotals, PaintingNeitherMovesTheFocusNorReadsTheFileWhileShowingReadsItAgain)
{
    const auto nro = declaracao(QStringLiteral("03/2005"));
    linha(nro, QStringLiteral("5.101"));
    abre(nro, QStringLiteral("03/2005"));
    janela.focus(caixa(2));
    // repaint paints at once, so a paint handler that set the focus would already have moved it by
    // the next check.
    pagina->repaint();
    EXPECT_EQ(focado(), caixa(2));

    // The file is closed and opened again while the page is hidden, as the file commands do.
    pagina->hide();
    // The test's own handle is released before the close and fetched anew after the open, so
    // neither the page nor the test goes on with the closed database.
    banco.reset();
    Fenlow::MantemDB mantem;
    mantem.Db_close(caminho);
    mantem.Db_Open(caminho);
    banco = mantem.morvDB(caminho);
    pagina->show();
    clica(botao("Inserir"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    // The offered codes come from the reopened file. 5.101 is left out because the declaration
    // already has it.
    EXPECT_TRUE(ofertados().contains(QStringLiteral("5.949")));
    EXPECT_FALSE(ofertados().contains(QStringLiteral("5.101")));
}

class RemovingLines : public PaginaCFOP {
protected:
    void SetUp() override
    {
        nro = declaracao(QStringLiteral("03/2005"));
        linha(nro, QStringLiteral("2.101"), {{u"ValorContábil", reais(10)}, {u"BaseCálculo", reais(4)}});
        interestadual(nro, QStringLiteral("2.101"), QStringLiteral("05"));
        linha(nro, QStringLiteral("5.101"), {{u"ValorContábil", reais(20)}});
        linha(nro, QStringLiteral("6.101"), {{u"ValorContábil", reais(30)}, {u"IsentasNãoTrib", reais(30)}});
        interestadual(nro, QStringLiteral("6.101"), QStringLiteral("01"));
        notaZFM(nro, QStringLiteral("6.101"), QStringLiteral("01"));
        notaZFM(nro, QStringLiteral("6.101"), QStringLiteral("01"));
        abre(nro, QStringLiteral("03/2005"));
        // Drops the notices of loading, so that each test sees just those caused by the removal.
        eventos.clear();
    }
    // Counts the stored lines instead of the listed ones, so a row that vanished from the list but
    // not from the database is noticed.
    std::int32_t linhas() const
    {
        return contagem(QStringLiteral(R"(SELECT count(*) FROM "tblDetalhesCFOPs" WHERE "NroQOR" = ?)"),
                        {nro});
    }
    std::int32_t nro = 0;
};

TEST_F(RemovingLines, TheQuestionNamesWhatGoesWithTheLineAndYesRemovesAllOfIt)
{
    // No click on a row is needed: after loading, the first line, 2.101, is the one shown and
    // therefore the one removed.
    dialogs.answerNext(platform::Answer::Yes);
    clica(botao("Remover"));

    ASSERT_EQ(dialogs.messages().size(), 1);
    const platform::MessageRequest& pergunta = dialogs.messages()[0];
    // The list of dependants has a place for two counts. With no invoices the second stays an
    // empty line, which accounts for the three line breaks before the final question.
    EXPECT_EQ(pergunta.text,
              QStringLiteral("A Exclusão deste CFOP implicará na exclusão automática de todas as "
                             "informações associadas ao mesmo:\r\n\r\n"
                             "001: Registros de Detalhes Interestaduais\r\n\r\n\r\n"
                             "Deseja realmente remover este CFOP: 2.101?"));
    EXPECT_EQ(pergunta.title, QStringLiteral("Atenção!"));
    EXPECT_EQ(pergunta.buttons, platform::Buttons::YesNo);
    EXPECT_EQ(pergunta.icon, platform::Icon::Critical);
    // The second of the Yes and No buttons is the default, so a hasty Enter keeps the line.
    EXPECT_EQ(pergunta.defaultButton, 2);

    EXPECT_EQ(codigosDaLista(), textos({u"5.101", u"6.101"}));
    EXPECT_EQ(linhas(), 2);
    EXPECT_EQ(contagem(QStringLiteral(R"(SELECT count(*) FROM "tblDetalhesInterUFs" WHERE "CFOP" = ?)"),
                       {QStringLiteral("2.101")}),
              0);
    EXPECT_EQ(totalEntradas(1), QStringLiteral("0,00"));
    EXPECT_EQ(totalEntradas(2), QStringLiteral("0,00"));
    // The exits keep 20 + 30 = 50,00; removing an entry must not touch the other side.
    EXPECT_EQ(totalSaidas(1), QStringLiteral("50,00"));
    EXPECT_EQ(alteracoes(), 7) << "one per total";
    // 2.101 was the one line behind the entry page. The exit pages did not change, so nothing is
    // said about them.
    EXPECT_EQ(abas(), textos({u"Entradas=0"}));
    EXPECT_EQ(combo()->currentText(), QStringLiteral("5.101")) << "the row that took its place is shown";
    EXPECT_EQ(focado(), lista());
}

TEST_F(RemovingLines, RemovingTheLastExitToAnotherStateTellsTheHostBothDetailPagesAreEmpty)
{
    clicaLinha(2);
    dialogs.answerNext(platform::Answer::Yes);
    clica(botao("Remover"));
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral(
                  "A Exclusão deste CFOP implicará na exclusão automática de todas as informações "
                  "associadas ao mesmo:\r\n\r\n001: Registros de Detalhes Interestaduais\r\n"
                  "002: Registros de Detalhes ZFM/ALC\r\n\r\nDeseja realmente remover este CFOP: 6.101?"));
    // 6.101 carried both exit pages, so both are reported empty, while Entradas is not mentioned
    // because 2.101 is still there.
    EXPECT_EQ(abas(), textos({u"Saídas=0", u"FMALC=0"}));
    EXPECT_EQ(notasZFM(nro, QStringLiteral("6.101")), 0);
    EXPECT_EQ(totalSaidas(4), QStringLiteral("0,00"));
}

TEST_F(RemovingLines, AnotherLineOfTheGroupKeepsItsPageAndALineWithoutDetailsIsOnlyAsked)
{
    // A second line starting with 2 keeps the entry page in use, so removing 2.101 must send no
    // notice.
    linha(nro, QStringLiteral("2.949"));
    abre(nro, QStringLiteral("03/2005"));
    eventos.clear();
    dialogs.answerNext(platform::Answer::Yes);
    clica(botao("Remover"));
    EXPECT_TRUE(abas().isEmpty());

    // The rows are now 2.949, 5.101 and 6.101: the line added last stands first, so rows do not
    // follow the order of insertion.
    clicaLinha(1);
    ASSERT_EQ(combo()->currentText(), QStringLiteral("5.101"));
    dialogs.answerNext(platform::Answer::Yes);
    clica(botao("Remover"));
    // messages() keeps the earlier question at index 0, so this one is at index 1.
    EXPECT_EQ(dialogs.messages()[1].text, QStringLiteral("Deseja realmente remover este CFOP: 5.101?"));
    EXPECT_TRUE(abas().isEmpty()) << "no count for an exit within the state";
}

TEST_F(RemovingLines, NoChangesNothingButTheFocus)
{
    dialogs.answerNext(platform::Answer::No);
    // Starting from a box makes the move of the focus to the list visible, which is the one effect
    // No may have.
    janela.focus(caixa(1));
    clica(botao("Remover"));
    EXPECT_EQ(linhas(), 3);
    EXPECT_EQ(codigosDaLista(), textos({u"2.101", u"5.101", u"6.101"}));
    EXPECT_EQ(totalEntradas(1), QStringLiteral("10,00"));
    EXPECT_TRUE(eventos.isEmpty());
    EXPECT_EQ(focado(), lista());
}

TEST_F(RemovingLines, RemovingTheOnlyLineLeavesABlankRow)
{
    // After each removal the line that took the place is shown, so the same click removes 2.101,
    // 5.101 and 6.101 in turn, with one reply queued for each.
    for (int vezes = 0; vezes < 3; ++vezes) {
        dialogs.answerNext(platform::Answer::Yes);
        clica(botao("Remover"));
    }
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(codigosDaLista(), QStringList{QString()});
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(totalEntradas(k), QStringLiteral("0,00"));
        EXPECT_EQ(totalSaidas(k), QStringLiteral("0,00"));
    }
    EXPECT_TRUE(combo()->currentText().isEmpty());
    EXPECT_FALSE(botao("Consistir")->isEnabled());
    EXPECT_FALSE(botao("Remover")->isEnabled());
    EXPECT_EQ(larguraDaLista(), pixels(11230));
}

} // namespace Orvanta::test

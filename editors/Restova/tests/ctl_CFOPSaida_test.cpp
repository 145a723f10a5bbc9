/*
 * Checks what the page shows for stored data and what it tells its host: columns and positions by
 * period, totals against the CFOP line, selection in the list, and the public properties. The
 * current reference, kept in Settings, decides the layout, so declaracaoDoMes comes before abre,
 * and abre loads the lines and states. Rows changed afterwards appear only once mostraDeNovo shows
 * the page again. Expected positions are given in twips and pass through the same rounding to
 * whole pixels as the page's own.
 */
#include "editors/Restova/ListaUFs.h"
#include "editors/Restova/ctl_CFOPSaida.h"
#include "editors/Restova/tests/PaginaSaidas.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "platform/db/Database.h"
#include "platform/testing/ClippedTexts.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Restova::test {

namespace {

using platform::s;

// Lets expected rows be written as plain UTF-16 literals. Each entry is read up to its terminating
// zero.
QStringList textos(std::initializer_list<const char16_t*> lista)
{
    QStringList todos;
    for (const char16_t* texto : lista) {
        todos << QString::fromUtf16(texto);
    }
    return todos;
}

// Controls stand on whole pixels, so a position in twips does not always survive being placed. At
// 15 twips a pixel, 1745 is 116.33 pixels and cannot come back as 1745, while 840 is exactly 56
// and does. Expected values take the same round trip.
int emTwips(int twips)
{
    return platform::pixelsToTwips(platform::twipsToPixels(twips));
}

} // namespace

// ---- Columns by the reference's period

struct Periodo {
    const char16_t* mes;
    // Counts the state's column too: seven without the tax, eight with it.
    int colunas;
    // Whether the period has the tax column, and with it the tax heading, total and box.
    bool imposto;
    std::array<int, 6> cabecalhos; // left of lblDet 1 to 5 (0 for hidden), as the page draws them
    int largura;                   // of a value column
    // Top of the Outras label in twips. The box of the ST charge is expected 270 twips below it.
    int topoOutras;
};

// Adds the parameter to the page fixture, so that each period gets a page of its own.
class ColumnsByPeriod : public PaginaSaidas, public ::testing::WithParamInterface<Periodo> {};

TEST_P(ColumnsByPeriod, TheListAndTheEntryAreaFollowTheCutOverMonth)
{
    const Periodo& p = GetParam();
    const auto nro = declaracaoDoMes(s(p.mes));
    linha(nro, QStringLiteral("6.101"), {{u"ValorContábil", reais(10)}});
    // Three different amounts in columns that lie apart, so that a value shown in the wrong cell
    // is noticed.
    estado(nro, QStringLiteral("6.101"), QStringLiteral("05"),
           {{u"ValorContábil_1", reais(3)}, {u"BaseCálculo_2", reais(2)}, {u"Outras", reais(1)}});
    abre(nro);

    EXPECT_EQ(lista()->columnCount(), p.colunas);
    EXPECT_EQ(lista()->columnWidth(1), platform::twipsToPixels(p.largura));
    ASSERT_EQ(siglasDaLista(), QStringList{QStringLiteral("BA")});
    // The tax stands in cell 5 when it exists, which pushes the 1,00 of Outras from cell 5 to cell
    // 6.
    if (p.imposto) {
        EXPECT_EQ(celulas(0), textos({u"BA", u"3,00", u"0,00", u"0,00", u"2,00", u"0,00", u"1,00", u"0,00"}));
    } else {
        EXPECT_EQ(celulas(0), textos({u"BA", u"3,00", u"0,00", u"0,00", u"2,00", u"1,00", u"0,00"}));
    }
    // The tax has controls in the heading, the totals and the entry area, and they must appear and
    // disappear together.
    for (const char* nome : {"lblDet3", "lblValor3", "txtDet3", "lbl5", "lblCampo5", "txtValor5"}) {
        EXPECT_EQ(controle(QString::fromLatin1(nome))->isVisible(), p.imposto) << nome;
    }
    // Slot 0 of the array is unused, so that the index equals the number in the control's name. A
    // 0 elsewhere marks a hidden heading, whose position is not checked.
    for (int i = 1; i <= 5; ++i) {
        if (p.cabecalhos[i] != 0) {
            const QString nome = QStringLiteral("lblDet%1").arg(i);
            EXPECT_EQ(horizontal(nome).first, emTwips(p.cabecalhos[i])) << nome.toStdString();
            // The states' total and the line's own amount stand under their heading, so all three
            // share its left edge.
            EXPECT_EQ(horizontal(QStringLiteral("lblValor%1").arg(i)).first, horizontal(nome).first);
            EXPECT_EQ(horizontal(QStringLiteral("txtDet%1").arg(i)).first, horizontal(nome).first);
        }
    }
    EXPECT_EQ(topo(QStringLiteral("lblCampo6")), emTwips(p.topoOutras));
    EXPECT_EQ(topo(QStringLiteral("txtValor7")), emTwips(p.topoOutras + 270));
    // Outras and the ST charge show in their own boxes whatever the period.
    EXPECT_EQ(caixa(6)->text(), QStringLiteral("1,00"));
    EXPECT_EQ(caixa(4)->text(), QStringLiteral("2,00"));
    // The eight-column layout has narrower columns, 1500 twips against 1745, so no text may be cut
    // in either.
    const QStringList cortados = platform::test::clippedTexts(*janela.window());
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u'\n').toStdString();
}

// December 2001 and January 2002 lie on the two sides of the change, and July 2010 shows that the
// later layout stays. The first heading spans two value columns: 840 + 2 x 1745 = 4330 before, 840
// + 2 x 1500 = 3840 after.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnsByPeriod,
    ::testing::Values(Periodo{u"12/2001", 7, false, {0, 840, 4330, 0, 7825, 9565}, 1745, 3855},
                      Periodo{u"01/2002", 8, true, {0, 840, 3840, 6840, 8345, 9840}, 1500, 4125},
                      Periodo{u"07/2010", 8, true, {0, 840, 3840, 6840, 8345, 9840}, 1500, 4125}));

TEST_F(PaginaSaidas, ShowingThePageAfterTheReferenceCrossedTheCutOverRebuildsTheColumns)
{
    const auto antes = declaracaoDoMes(QStringLiteral("11/2001"));
    linha(antes, QStringLiteral("6.101"));
    abre(antes);
    EXPECT_EQ(lista()->columnCount(), 7);

    mostraDeNovo();
    EXPECT_EQ(lista()->columnCount(), 7) << "the same period keeps the columns";

    // This also moves the current reference past the change, and the page has to notice when it is
    // shown next.
    const auto depois = declaracaoDoMes(QStringLiteral("02/2002"));
    linha(depois, QStringLiteral("6.101"));
    // Set to 0 first, so that the 1 read at the end proves that showing the page wrote it.
    platform::Settings::write(platform::context::PaintSaida, QStringLiteral("0"));
    abre(depois);
    EXPECT_EQ(lista()->columnCount(), 8);
    EXPECT_TRUE(controle(QStringLiteral("txtValor5"))->isVisible());
    EXPECT_EQ(platform::Settings::read(platform::context::PaintSaida), QStringLiteral("1"));
}

// The answer is 1 before the limit, 0 in the limit month itself and 2 after it; an empty reference
// gives 0 as well. Only 1 calls for the seven-column layout, since January 2002, which gives 0,
// already has eight columns.
TEST_F(PaginaSaidas, TheReferencePeriodRule)
{
    const struct {
        const char16_t* referencia;
        int esperado;
    } casos[] = {{u"12/2001", 1},    {u"01/2002", 0}, {u"02/2002", 2},
                 {u"20/12/2001", 1}, {u"", 0},        {u"06/2003 (JAN/JUN)", 2}};
    for (const auto& caso : casos) {
        // The reference may carry a day in front or a note behind, as in 20/12/2001 and 06/2003
        // (JAN/JUN), and still has to be read by its month and year.
        platform::Settings::write(platform::context::RefAtual, s(caso.referencia));
        EXPECT_EQ(pagina->RefData(), caso.esperado) << QString::fromUtf16(caso.referencia).toStdString();
    }
    platform::Settings::write(platform::context::RefAtual, QStringLiteral("12/2001"));
    // With this reference the answer was 1 above. Without a limit there is nothing to compare it
    // with, and it becomes 0.
    platform::Settings::write(platform::context::DataLimite, QString());
    EXPECT_EQ(pagina->RefData(), 0);
}

// ---- The CFOP line, the list and its totals

TEST_F(PaginaSaidas, TheTotalsOfTheStatesStandInRedWhileTheyDifferFromTheLine)
{
    const auto nro = declaracaoDoMes(QStringLiteral("03/2005"));
    // A line with another first digit, there to show that the CFOP combo leaves it out.
    linha(nro, QStringLiteral("5.101"), {{u"ValorContábil", reais(99)}});
    linha(nro, QStringLiteral("6.101"),
          {{u"ValorContábil", reais(1000)},
           {u"BaseCálculo", reais(800)},
           {u"Imposto", reais(96)},
           {u"Outras", reais(5)},
           {u"ImpRetSubstitutoST", reais(7)},
           {u"ImpRetSubstituido", reais(3)},
           {u"ImpostoRetidoST", reais(1)}});
    linha(nro, QStringLiteral("6.102"));
    // Minas Gerais is stored before Bahia, but the list shows Bahia first, so the order of storing
    // does not decide.
    estado(nro, QStringLiteral("6.101"), QStringLiteral("14"),
           {{u"ValorContábil_1", reais(600)}, {u"BaseCálculo_1", reais(800)}, {u"Imposto", reais(96)}});
    estado(nro, QStringLiteral("6.101"), QStringLiteral("05"),
           {{u"ValorContábil_1", reais(400)}, {u"ICMSCobradoST", reais(10)}});
    abre(nro);

    QStringList codigos;
    for (int i = 0; i < comboCFOP()->count(); ++i) {
        codigos << comboCFOP()->itemText(i);
    }
    EXPECT_EQ(codigos, textos({u"6.101", u"6.102"})) << "only the interstate exit lines";
    EXPECT_EQ(pagina->CFOP().textOrEmpty(), QStringLiteral("6.101"));
    EXPECT_EQ(texto(QStringLiteral("txtDet1")), QStringLiteral("1.000,00"));
    // Of the line's three ST amounts only two count from 2002: 7 + 3 = 10. The 1,00 of
    // ImpostoRetidoST is left out.
    EXPECT_EQ(texto(QStringLiteral("txtDet5")), QStringLiteral("10,00")) << "both ST amounts from 2002";
    EXPECT_EQ(siglasDaLista(), textos({u"BA", u"MG"}));
    EXPECT_EQ(texto(QStringLiteral("lblValor1")), QStringLiteral("1.000,00"));
    EXPECT_FALSE(vermelho(QStringLiteral("lblValor1")));
    EXPECT_EQ(texto(QStringLiteral("lblValor2")), QStringLiteral("800,00"));
    EXPECT_EQ(texto(QStringLiteral("lblValor3")), QStringLiteral("96,00"));
    EXPECT_FALSE(vermelho(QStringLiteral("lblValor3")));
    EXPECT_EQ(texto(QStringLiteral("lblValor4")), QStringLiteral("0,00"));
    EXPECT_TRUE(vermelho(QStringLiteral("lblValor4"))) << "the line has 5,00 of others";
    // Bahia's charge of 10,00 equals the 7 + 3 of the line.
    EXPECT_FALSE(vermelho(QStringLiteral("lblValor5")));
    EXPECT_EQ(comboUF()->currentText(), QStringLiteral("BA")) << "the first row is shown";
    EXPECT_EQ(texto(QStringLiteral("lblSigla")), QStringLiteral("Bahia"));
    EXPECT_TRUE(botao("Remover")->isEnabled());
    EXPECT_TRUE(botao("Consistir")->isEnabled());
    EXPECT_FALSE(comboUF()->isEnabled());
    EXPECT_EQ(alteracoes(), 0) << "loading is no change";

    // A cent more in one state turns the total red.
    estado(nro, QStringLiteral("6.101"), QStringLiteral("01"),
           {{u"ValorContábil_2", platform::Currency::fromCents(1)}});
    mostraDeNovo();
    // The cent was stored in the second accounting value, so the total has to take in both: 600 +
    // 400 + 0,01.
    EXPECT_EQ(texto(QStringLiteral("lblValor1")), QStringLiteral("1.000,01"));
    EXPECT_TRUE(vermelho(QStringLiteral("lblValor1")));

    // The chosen CFOP stays when the page comes back.
    comboCFOP()->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the test emits it to make the page follow.
    emit comboCFOP()->activated(1);
    EXPECT_EQ(siglasDaLista(), QStringList{QString()}) << "a line without states shows the placeholder";
    // Amounts belong to a state, so the boxes stay closed while only the placeholder is there.
    EXPECT_FALSE(caixa(1)->isEnabled());
    mostraDeNovo();
    EXPECT_EQ(pagina->CFOP().textOrEmpty(), QStringLiteral("6.102"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

// The boxes follow the state a drag in the list ends on, and the one the keys move to: what is typed there
// is stored on the state the list shows it on.
TEST_F(PaginaSaidas, TheStateADragOrTheKeysEndOnIsTheOneValued)
{
    const auto nro = declaracaoDoMes(QStringLiteral("03/2005"));
    linha(nro, QStringLiteral("6.101"), {{u"ValorContábil", reais(1000)}});
    estado(nro, QStringLiteral("6.101"), QStringLiteral("14"), {{u"ValorContábil_1", reais(600)}});
    estado(nro, QStringLiteral("6.101"), QStringLiteral("05"), {{u"ValorContábil_1", reais(400)}});
    abre(nro);
    ASSERT_EQ(siglasDaLista(), textos({u"BA", u"MG"}));
    const QPoint de = lista()->visualItemRect(lista()->topLevelItem(0)).center();
    const QPoint ate = lista()->visualItemRect(lista()->topLevelItem(1)).center();
    // The press lands on Bahia and the release on Minas Gerais. Boxes that followed only the press
    // would stay on Bahia while the list showed the other row.
    QTest::mousePress(lista()->viewport(), Qt::LeftButton, {}, de);
    QTest::mouseMove(lista()->viewport(), ate);
    QTest::mouseRelease(lista()->viewport(), Qt::LeftButton, {}, ate);
    ASSERT_EQ(lista()->currentItem(), lista()->topLevelItem(1));
    EXPECT_EQ(comboUF()->currentText(), QStringLiteral("MG"));
    EXPECT_EQ(texto(QStringLiteral("lblSigla")), QStringLiteral("Minas Gerais"));
    janela.focus(lista());
    // Home moves to the first row without the mouse, and the boxes have to follow that too.
    QTest::keyClick(lista(), Qt::Key_Home);
    EXPECT_EQ(comboUF()->currentText(), QStringLiteral("BA"));
    caixa(1)->setFocus(Qt::TabFocusReason);
    // The typed digit has to replace the 400 in the box, not join it.
    caixa(1)->selectAll();
    QTest::keyClicks(caixa(1), QStringLiteral("7"));
    // An amount is stored when its box loses the focus, so the focus is taken away before the rows
    // are read.
    janela.leave();
    EXPECT_EQ(valorUF(nro, QStringLiteral("6.101"), QStringLiteral("05"), QStringLiteral("ValorContábil_1")),
              platform::Value(reais(7)));
    // The other state keeps its 600, which shows that the 7 went to the selected row alone.
    EXPECT_EQ(valorUF(nro, QStringLiteral("6.101"), QStringLiteral("14"), QStringLiteral("ValorContábil_1")),
              platform::Value(reais(600)));
    EXPECT_EQ(celulas(0).value(1), QStringLiteral("7,00"));
    EXPECT_EQ(celulas(1).value(1), QStringLiteral("600,00"));
}

TEST_F(PaginaSaidas, BeforeTheCutOverTheLineShowsTheSingleRetainedTaxAndAnEmptyTaxCountsAsZero)
{
    const auto nro = declaracaoDoMes(QStringLiteral("12/2001"));
    linha(nro, QStringLiteral("6.11"),
          {{u"ImpostoRetidoST", reais(4)},
           {u"ImpRetSubstitutoST", reais(7)},
           {u"ImpRetSubstituido", reais(3)}});
    abre(nro);
    // Before 2002 the line's ST amount is ImpostoRetidoST alone, 4,00, and the 7 and 3 beside it
    // are ignored. From 2002 on it is the other way round.
    EXPECT_EQ(texto(QStringLiteral("txtDet5")), QStringLiteral("4,00"));

    const auto nova = declaracaoDoMes(QStringLiteral("03/2005"));
    linha(nova, QStringLiteral("6.101"), {{u"Imposto", reais(5)}});
    estado(nova, QStringLiteral("6.101"), QStringLiteral("05"), {{u"Imposto", reais(5)}});
    estado(nova, QStringLiteral("6.101"), QStringLiteral("14"));
    // The fixture stores amounts not given as 0, so a null has to be written straight into the
    // table. Only one row has code 14.
    banco->execute(QStringLiteral(R"(UPDATE "tblDetalhesInterUFs" SET "Imposto" = NULL WHERE "UF" = '14')"));
    abre(nova);
    // A null tax shows as a bare 0, unlike a stored zero, which shows as 0,00. In the total it
    // adds nothing: 5,00 stays 5,00.
    EXPECT_EQ(celulas(1)[5], QStringLiteral("0"));
    EXPECT_EQ(texto(QStringLiteral("lblValor3")), QStringLiteral("5,00"));
}

TEST_F(PaginaSaidas, TheListWidensForItsScrollBarPastFiveRows)
{
    const auto nro = declaracaoDoMes(QStringLiteral("03/2005"));
    linha(nro, QStringLiteral("6.101"));
    for (const char* uf : {"01", "02", "03", "04", "05"}) {
        estado(nro, QStringLiteral("6.101"), QString::fromLatin1(uf));
    }
    abre(nro);
    // Five rows fit without a scroll bar, so the list keeps its plain width. The sixth adds 256
    // twips, which leaves the columns their room beside the bar.
    EXPECT_EQ(lista()->width(), platform::twipsToPixels(10970));
    estado(nro, QStringLiteral("6.101"), QStringLiteral("06"));
    mostraDeNovo();
    EXPECT_EQ(lista()->width(), platform::twipsToPixels(10970 + 256));
}

TEST_F(PaginaSaidas, ADeclarationWithoutInterstateExitLinesShowsNothingToDetail)
{
    const auto nro = declaracaoDoMes(QStringLiteral("03/2005"));
    // The only line is no interstate exit, so the declaration has data and yet nothing this page
    // can show.
    linha(nro, QStringLiteral("5.101"), {{u"ValorContábil", reais(3)}});
    abre(nro);
    EXPECT_EQ(comboCFOP()->count(), 0);
    EXPECT_TRUE(pagina->CFOP().textOrEmpty().isEmpty());
    // Every amount of the page reads as every other amount of the program does.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(texto(QStringLiteral("txtDet%1").arg(i)), QStringLiteral("0,00")) << i;
        EXPECT_EQ(texto(QStringLiteral("lblValor%1").arg(i)), QStringLiteral("0,00")) << i;
    }
    // Not even the placeholder row appears, because that belongs to a chosen line without states,
    // and here no line can be chosen.
    EXPECT_EQ(lista()->topLevelItemCount(), 0);
    EXPECT_FALSE(botao("Remover")->isEnabled());
    EXPECT_TRUE(botao("Inserir")->isEnabled());
}

// ---- The public surface

TEST_F(PaginaSaidas, BindingADeclarationTellsWhetherTheFreeZonePageHasAnythingToShow)
{
    // Both declarations have Amazonas under 6.101 and differ only in the exempt amount, so that
    // alone turns the answer from 0 to 1.
    const auto sem = declaracaoDoMes(QStringLiteral("03/2005"));
    linha(sem, QStringLiteral("6.101"));
    estado(sem, QStringLiteral("6.101"), QStringLiteral("04")); // Amazonas, but nothing exempt
    const auto com = declaracao(QStringLiteral("04/2005"));
    linha(com, QStringLiteral("6.101"), {{u"IsentasNãoTrib", reais(1)}});
    estado(com, QStringLiteral("6.101"), QStringLiteral("04"));

    pagina->setNroQOR(sem);
    pagina->setNroQOR(com);
    // The number -1 does not bind anything: the page keeps the declaration it had, as the last
    // check shows.
    pagina->setNroQOR(-1);
    EXPECT_EQ(avisos(), textos({u"ZFMALC=0", u"ZFMALC=1"})) << "-1 raises nothing";
    EXPECT_EQ(pagina->NroQOR(), platform::Value(com));
}

TEST_F(PaginaSaidas, TheKindOfThePageTakesEntradaOrSaidaOnly)
{
    EXPECT_EQ(pagina->Tipo(QStringLiteral("Entrada")), platform::Value(QStringLiteral("Entrada")));
    EXPECT_EQ(pagina->Tipo(s(u"Saída")), platform::Value(s(u"Saída")));
    // A kind other than the two known ones gives an empty value back instead of the text passed
    // in.
    EXPECT_TRUE(pagina->Tipo(QStringLiteral("Outra")).isEmpty());
}

} // namespace Restova::test

/*
 * Drives the page that hosts one editor for each code and checks what reaches those editors. The
 * fixture extends the code table and adds a declaration, then the tests set that declaration on
 * the page, move through group and code tabs, and read the editors, the headings and tblTORLU.
 * Codes that begin with 3 have a single-value editor, the others an editor by municipality, so the
 * helpers and loops branch on that first digit. Loading follows the visible tab, which is why the
 * order of setting the declaration and choosing tabs matters in every test.
 */
#include "controls/Oskavin/ctl_ListaGrid.h"
#include "editors/Gorvent/ctl_TORLU1e2.h"
#include "editors/Lavrenco/ctl_TORLU3.h"
#include "platform/Money.h"
#include "platform/db/Database.h"
#include "second/editors/Elvaskin/qvCtlTorluMain.h"
#include "second/editors/testing/QvTelaTest.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>

namespace QvTela::test {

namespace {

// The nine codes that have an editor on the page. The list has no 2.1, whose tab is hidden by a
// declaration. The last test counts one signal for each entry, so its expected 9 must change along
// with this list.
const char* const TodosOsCodigos[] = {"1.1", "1.3", "2.2", "2.3", "2.4", "2.5", "2.6", "3.7", "3.8"};

class MunicipalSharePage : public QvTelaTest {
protected:
    MunicipalSharePage()
    {
        // Two more codes in this test's fixed tables, linked again as at every opening.
        Marsolt::MantemDB().Db_close(current());
        addFixedRows(u"tblCódigosTORLU", {QStringLiteral("3.8\tDeduções\t\tCódigo 3"),
                                          QStringLiteral("1.3\tVendas\t\tCódigo 1")});
        Marsolt::MantemDB().Db_Open(current());
        declaracao = addDeclaration();
    }

    QString cabecalho(int grupo) const
    {
        return pagina.findChild<QLabel*>(QStringLiteral("lbl%1").arg(grupo))->text();
    }
    // The code an editor has loaded, or empty text while it still waits for its tab. This is how
    // the tests tell a loaded editor from one that merely knows its declaration.
    QString codigoDe(const char* codigo) const
    {
        const QString c = QString::fromLatin1(codigo);
        return (c.startsWith(u'3') ? pagina.editorValorUnico(c).CódTORLU() : pagina.editorPorMunicipio(c).CódTORLU())
            .textOrEmpty();
    }

    // Members are built before the constructor body runs, so the page already exists when the two
    // codes are added and the database is reopened. The headings the tests expect are therefore
    // read when the declaration is set, not when the page is built.
    Elvaskin::qvCtlTorluMain pagina;
    std::int32_t declaracao = 0;
};

} // namespace

TEST_F(MunicipalSharePage, MinusOneChangesNothingAndADeclarationHidesTab21AndReadsTheHeadings)
{
    platform::test::activate(&pagina);
    pagina.setDeclaração(std::int32_t{-1});
    EXPECT_TRUE(pagina.codigos2().isTabVisible(0));
    EXPECT_EQ(pagina.editorPorMunicipio(QStringLiteral("1.1")).Declaração().toLong(), -1);
    EXPECT_NE(pagina.editorValorUnico(QStringLiteral("3.7")).Declaração().toLong(), declaracao);
    EXPECT_TRUE(cabecalho(1).isEmpty());

    pagina.setDeclaração(declaracao);
    EXPECT_FALSE(pagina.codigos2().isTabVisible(0));
    // Every editor gets the declaration at once, including those whose tab has not been shown; the
    // code checks further down show that their contents come later.
    for (const char* codigo : TodosOsCodigos) {
        const QString c = QString::fromLatin1(codigo);
        const platform::Value dado = c.startsWith(u'3') ? pagina.editorValorUnico(c).Declaração()
                                                         : pagina.editorPorMunicipio(c).Declaração();
        EXPECT_EQ(dado.toLong(), declaracao) << codigo;
    }
    EXPECT_EQ(cabecalho(1), u"Código 1");
    EXPECT_TRUE(cabecalho(2).isEmpty()); // "2.2" is not in the code table
    EXPECT_EQ(cabecalho(3), u"Código 3");
    // Group 1 is shown: its first code is loaded, the others wait for their tabs.
    EXPECT_EQ(codigoDe("1.1"), u"1.1");
    EXPECT_TRUE(codigoDe("2.3").isEmpty());
    pagina.grupos().setCurrentIndex(1);
    // A hidden tab keeps its place in a QTabWidget, so index 0 is still the hidden tab, 1 is 2.2
    // and 2 is 2.3.
    pagina.codigos2().setCurrentIndex(2);
    EXPECT_EQ(codigoDe("2.3"), u"2.3");
    // Once a real declaration is set, -1 does not clear it: the page goes on answering with the
    // earlier one.
    pagina.setDeclaração(std::int32_t{-1});
    EXPECT_EQ(pagina.Declaração().toLong(), declaracao);
}

// Each code of the first group, reached by a click on its tab with the page left open, reads its
// description and takes a municipality typed in lower case.
TEST_F(MunicipalSharePage, EachCodeReachedByItsTabTakesAMunicipality)
{
    platform::test::activate(&pagina);
    pagina.setDeclaração(declaracao);
    // The columns of the first code, loaded with the declaration.
    const int colunas = pagina.editorPorMunicipio(QStringLiteral("1.1")).findChild<Lornak::qvCtlListaGrid*>()->Cols();
    struct Caso {
        int grupo;
        int aba;
        const char* codigo;
        const char16_t* descricao;
    };
    // 1.3 comes first because 1.1 is the tab already shown after loading. The second case then
    // returns to 1.1, which checks a real tab change on an editor that was loaded before.
    for (const Caso& caso : {Caso{0, 1, "1.3", u"Vendas"}, Caso{0, 0, "1.1", u"Compras"}}) {
        QTabBar& grupos = *pagina.grupos().tabBar();
        QTest::mouseClick(&grupos, Qt::LeftButton, {}, grupos.tabRect(caso.grupo).center());
        QTabWidget& codigos = caso.grupo == 0 ? pagina.codigos1() : pagina.codigos2();
        QTest::mouseClick(codigos.tabBar(), Qt::LeftButton, {}, codigos.tabBar()->tabRect(caso.aba).center());
        const QString codigo = QString::fromLatin1(caso.codigo);
        // Stops here if the click landed on another tab, since the steps below would then test the
        // wrong editor.
        ASSERT_EQ(codigos.tabText(codigos.currentIndex()), codigo);
        auto& editor = pagina.editorPorMunicipio(codigo);
        EXPECT_EQ(codigoDe(caso.codigo), codigo);
        EXPECT_EQ(editor.findChild<QLabel*>(QStringLiteral("lblDescrição"))->text(), QString::fromUtf16(caso.descricao));
        // The grid must have as many columns when loaded through its tab as the first code had
        // when loaded with the declaration.
        EXPECT_EQ(editor.findChild<Lornak::qvCtlListaGrid*>()->Cols(), colunas) << caso.codigo;

        QTest::mouseClick(editor.findChild<QPushButton*>(QStringLiteral("butInserir")), Qt::LeftButton);
        auto* municipio = editor.findChild<QComboBox*>(QStringLiteral("cmbMunicípio"));
        ASSERT_TRUE(municipio->isEnabled()) << caso.codigo;
        // The text goes to whatever holds the focus, so this also relies on the insert button
        // having moved the focus to the municipality list.
        typeText(QApplication::focusWidget(), QStringLiteral("águas claras"));
        auto* valor = editor.findChild<QWidget*>(QStringLiteral("txtValor"))->findChild<QLineEdit*>(QStringLiteral("Lbl"));
        // Clicking the value box takes the focus out of the municipality list. By then the row
        // must be stored with the municipality's code, and the list must show the name with its
        // proper capitals.
        QTest::mouseClick(valor, Qt::LeftButton);
        EXPECT_EQ(scalar(QStringLiteral("SELECT \"Município\" FROM \"tblTORLU\" WHERE \"CódTORLU\" = ?"), {codigo})
                      .textOrEmpty(),
                  u"11002")
            << caso.codigo;
        EXPECT_EQ(municipio->currentText(), u"Águas Claras");
    }
}

// Group 3 differs from the other two: both of its editors load together, without a tab click for
// 3.8. Here the group is already in view when the declaration arrives, so setting it must load
// them and put the focus in 3.7.
TEST_F(MunicipalSharePage, ADeclarationSetWhileGroup3IsShownLoadsBothOfItsCodesAtOnce)
{
    platform::test::activate(&pagina);
    pagina.grupos().setCurrentIndex(2);
    EXPECT_TRUE(codigoDe("3.7").isEmpty());
    pagina.setDeclaração(declaracao);
    EXPECT_EQ(codigoDe("3.7"), u"3.7");
    EXPECT_EQ(codigoDe("3.8"), u"3.8");
    EXPECT_EQ(pagina.editorValorUnico(QStringLiteral("3.7")).findChild<QLabel*>(QStringLiteral("lbl3"))->text(),
              u"Outro valor");
    EXPECT_TRUE(hasFocusIn(&pagina.editorValorUnico(QStringLiteral("3.7"))));
}

TEST_F(MunicipalSharePage, EachChangeOfAHostedEditorIsOneAlterou)
{
    platform::test::activate(&pagina);
    pagina.grupos().setCurrentIndex(2);
    pagina.setDeclaração(declaracao);
    QSignalSpy alterou(&pagina, &Elvaskin::qvCtlTorluMain::Alterou);
    auto& editor = pagina.editorValorUnico(QStringLiteral("3.8"));
    // The editor's own signal is counted beside the page's. Two keys give two changes, and the
    // page must pass on exactly two, neither merging nor doubling them.
    QSignalSpy proprio(&editor, &Mortavel::qvCtlTorlu3::Alterou);
    auto* caixa = editor.findChild<QLineEdit*>(QStringLiteral("Lbl"));
    caixa->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(caixa, QStringLiteral("12"));
    ASSERT_EQ(proprio.count(), 2);
    EXPECT_EQ(alterou.count(), 2);
    EXPECT_EQ(platform::formatMoney(scalar(QStringLiteral("SELECT \"Valor\" FROM \"tblTORLU\" WHERE \"CódTORLU\" = '3.8'"))
                                        .toCurrency()),
              u"12,00");
    // The second half raises the signal of every editor directly, without typing, to prove that
    // all nine are connected to the page and connected once.
    alterou.clear();
    for (const char* codigo : TodosOsCodigos) {
        const QString c = QString::fromLatin1(codigo);
        if (c.startsWith(u'3')) {
            emit pagina.editorValorUnico(c).Alterou();
        } else {
            emit pagina.editorPorMunicipio(c).Alterou();
        }
    }
    EXPECT_EQ(alterou.count(), 9);
}

} // namespace QvTela::test

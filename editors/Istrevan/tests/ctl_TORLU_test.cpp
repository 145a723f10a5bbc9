/*
 * Checks the page that holds the editors of all codes: the declaration is passed down to them, a
 * tab loads its codes when it is shown, and an edit in one of them marks the declaration. Tests
 * reach an editor by its code and the tab widgets by object name. The order matters: the
 * declaration is set first, then the page gets the focus, and then tabs are switched.
 */
#include "editors/Gorvent/ctl_TORLU1e2.h"
#include "editors/Istrevan/ctl_TORLU.h"
#include "editors/Istrevan/tests/ShareFixture.h"
#include "editors/Lavrenco/ctl_TORLU3.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace Istrevan::test {

namespace {

class PaginaTORLU : public ShareFixture {
protected:
    PaginaTORLU()
    {
        pagina = janela.add(new ctl_TORLU);
        janela.show();
    }

    QTabWidget* abas(const char* nome) const
    {
        return pagina->findChild<QTabWidget*>(QString::fromLatin1(nome));
    }
    QString cabecalho(int grupo) const
    {
        return pagina->findChild<QLabel*>(QStringLiteral("lbl%1").arg(grupo))->text();
    }

    ctl_TORLU* pagina = nullptr;
};

} // namespace

TEST_F(PaginaTORLU, TheDeclarationReachesEveryEditorAndHidesTab21)
{
    // The first tab of SSTab2 is still visible with -1, which shows that a real declaration number
    // hides it and not the construction of the page.
    pagina->setNroQOR(-1);
    EXPECT_EQ(pagina->editorPorMunicipio(QStringLiteral("2.6")).NroQOR(), platform::Value(std::int32_t{-1}));
    EXPECT_TRUE(abas("SSTab2")->isTabVisible(0));

    pagina->setNroQOR(nroQor);
    for (const char* codigo : {"1.1", "1.2", "1.3", "2.2", "2.3", "2.4", "2.5", "2.6"}) {
        EXPECT_EQ(pagina->editorPorMunicipio(QString::fromLatin1(codigo)).NroQOR(), platform::Value(nroQor))
            << codigo;
    }
    for (const char* codigo : {"3.1", "3.5", "3.6"}) {
        EXPECT_EQ(pagina->editorValorUnico(QString::fromLatin1(codigo)).NroQOR(), platform::Value(nroQor))
            << codigo;
    }
    EXPECT_FALSE(abas("SSTab2")->isTabVisible(0));
}

TEST_F(PaginaTORLU, TheFocusFillsTheHeadingsAndEachTabShownLoadsItsCodeAgain)
{
    pagina->setNroQOR(nroQor);
    pagina->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(cabecalho(1), QStringLiteral("Código 1 - Compras"));
    EXPECT_EQ(cabecalho(2), QStringLiteral("Código 2 - Prestações"));
    EXPECT_EQ(cabecalho(3), QStringLiteral("Código 3 - Ajustes"));
    EXPECT_EQ(pagina->editorPorMunicipio(QStringLiteral("1.1")).CódTORLU(),
              platform::Value(QStringLiteral("1.1")));

    abas("SSTab1")->setCurrentIndex(1);
    EXPECT_EQ(pagina->editorPorMunicipio(QStringLiteral("1.2")).Estado(), Gorvent::ctl_TORLU1e2::SemEntradas);
    // The row is stored behind the page's back while the tab of 1.2 is showing. Going to another
    // tab and back must read it, so the state moves from SemEntradas to Navegando.
    guarda(QStringLiteral("1.2"), QStringLiteral("0001"), reais(3));
    abas("SSTab1")->setCurrentIndex(0);
    abas("SSTab1")->setCurrentIndex(1);
    EXPECT_EQ(pagina->editorPorMunicipio(QStringLiteral("1.2")).Estado(), Gorvent::ctl_TORLU1e2::Navegando);

    abas("SSTabTORLU")->setCurrentIndex(2);
    for (const char* codigo : {"3.1", "3.5", "3.6"}) {
        EXPECT_EQ(pagina->editorValorUnico(QString::fromLatin1(codigo)).CódTORLU(),
                  platform::Value(QString::fromLatin1(codigo)));
    }
    // The focus sits in a child inside the editor's money box, so the test asks whether the editor
    // is an ancestor of the focused widget.
    EXPECT_TRUE(pagina->editorValorUnico(QStringLiteral("3.1")).isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(declaracao(QStringLiteral("Consistente")), platform::Value(true)) << "showing is no change";
}

TEST_F(PaginaTORLU, AChangeInAnyEditorMarksTheDeclarationNotConsistent)
{
    pagina->setNroQOR(nroQor);
    pagina->setFocus(Qt::OtherFocusReason);
    abas("SSTabTORLU")->setCurrentIndex(2);
    auto* caixa =
        pagina->editorValorUnico(QStringLiteral("3.5")).findChild<QLineEdit*>(QStringLiteral("Lbl"));
    caixa->setFocus(Qt::TabFocusReason);
    // Selecting the text makes the typed 8 replace 0,00 instead of being added to it.
    caixa->selectAll();
    QTest::keyClicks(caixa, QStringLiteral("8"));
    janela.leave();
    // The amount goes from 0 to 8, a real change, so the editor's signal reaches the page and the
    // declaration's flag drops.
    EXPECT_EQ(declaracao(QStringLiteral("Consistente")), platform::Value(false));
    EXPECT_EQ(declaracao(QStringLiteral("OrigemPrefDig")), platform::Value(QStringLiteral("1")));
}

} // namespace Istrevan::test

#include "editors/Gorvent/ctl_TORLU1e2.h"
#include "editors/Lavrenco/ctl_TORLU3.h"
#include "platform/Money.h"
#include "platform/db/Database.h"
#include "second/editors/Elvaskin/qvCtlTorluMain.h"
#include "second/editors/testing/QvTelaTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>

namespace QvTela::test {

namespace {

const char* const TodosOsCodigos[] = {"1.1", "1.3", "2.2", "2.3", "2.4", "2.5", "2.6", "3.7", "3.8"};

class MunicipalSharePage : public QvTelaTest {
protected:
    MunicipalSharePage()
    {
        // Two more codes in this test's fixed tables, linked again as at every opening.
        Marsolt::MantemDB().Db_close(current());
        const auto fixas = platform::db::Database::open(fixedTablesFile(), QString());
        fixas->execute(QStringLiteral("INSERT INTO \"tblCódigosTORLU\" VALUES ('3.8', 'Deduções', NULL, 'Código 3'), "
                                      "('1.3', 'Vendas', NULL, 'Código 1')"));
        fixas->close();
        Marsolt::MantemDB().Db_Open(current());
        declaracao = addDeclaration();
    }

    QString cabecalho(int grupo) const
    {
        return pagina.findChild<QLabel*>(QStringLiteral("lbl%1").arg(grupo))->text();
    }
    QString codigoDe(const char* codigo) const
    {
        const QString c = QString::fromLatin1(codigo);
        return (c.startsWith(u'3') ? pagina.editorValorUnico(c).CódTORLU() : pagina.editorPorMunicipio(c).CódTORLU())
            .textOrEmpty();
    }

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
    pagina.codigos2().setCurrentIndex(2);
    EXPECT_EQ(codigoDe("2.3"), u"2.3");
    pagina.setDeclaração(std::int32_t{-1});
    EXPECT_EQ(pagina.Declaração().toLong(), declaracao);
}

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
    QSignalSpy proprio(&editor, &Mortavel::qvCtlTorlu3::Alterou);
    auto* caixa = editor.findChild<QLineEdit*>(QStringLiteral("Lbl"));
    caixa->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(caixa, QStringLiteral("12"));
    ASSERT_EQ(proprio.count(), 2);
    EXPECT_EQ(alterou.count(), 2);
    EXPECT_EQ(platform::formatMoney(scalar(QStringLiteral("SELECT \"Valor\" FROM \"tblTORLU\" WHERE \"CódTORLU\" = '3.8'"))
                                        .toCurrency()),
              u"12,00");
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

/*
 * Drives the main window as a user would and checks what the assessment tabs do to the loaded
 * declaration. The fixture writes the fixed occurrence table, then each test loads a 03/2012
 * declaration, opens a modal sub-item window from a panel's button and reads the stored columns
 * back. The click does not return while that window is open, so whatever must happen inside it is
 * scheduled beforehand. A typed value has to reach the page, the occurrence table and the
 * consistency mark, while opening and closing alone must leave the mark untouched.
 */
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "controls/Oskavin/ctl_ListaGrid.h"
#include "data/fixed/testing/EscreveTabelasFixas.h"
#include "editors/Alverno/ctl_Debito.h"
#include "editors/Dovrik/ListaSubitem.h"
#include "editors/Dovrik/frmSubitem.h"
#include "editors/Nobrelt/ctl_ICMS.h"
#include "editors/Quarvel/ctl_ICMSST.h"
#include "editors/Tobrelin/ctl_ApuracaoRES.h"
#include "editors/Uvaskor/ctl_ApuracaoST.h"
#include "editors/Vendrasc/ctl_Contribuinte.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/testing/Windows.h"
#include "shell/FormMORV.h"
#include "shell/MenuContribuinte.h"
#include "shell/tests/JanelaPrincipalTest.h"
#include "utility/reference/RefInterface.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using platform::Value;

namespace {

// The main window on a declaration whose own-operations catalogue of group 002 holds 002.02.
class AssessmentTabs : public QOR::test::JanelaPrincipalTest {
protected:
    void SetUp() override
    {
        // Written as the build writes the shipped file, read-only; the declaration file links it on opening.
        ::FixedTables::test::escreveTabelasFixas(
            ambiente.dataDir() + QStringLiteral("/tblFixas.fix"),
            {{QStringLiteral("tblQuadroOcorrências"),
              QStringLiteral("CódSubItem:TEXT(6):KEY\tOpPróprias:INT_BOOLEAN:KEY\tOcorrência:TEXT_"
                             "MEMO\tFLegal:TEXT_MEMO"),
              {QStringLiteral("002.02\t-1\tDébito\tLei"), QStringLiteral("002.99\t-1\tOutras\tLei")}}});
        // The base set-up comes last because the fixed tables must already be on disk when the
        // declaration file is opened.
        JanelaPrincipalTest::SetUp();
    }

    // A loaded declaration of the taxpayer for 03/2012, the window shown; gives its number.
    std::int32_t carregada(const QString& regime = QStringLiteral("01"))
    {
        const QString ie = QStringLiteral("100000020117");
        contribuinte(ie);
        const auto numero = declaracao(ie, QStringLiteral("03/2012"), regime, 1);
        janela->show();
        carregar(ie, QStringLiteral("03/2012"));
        return numero;
    }

    // Reads one column of the declaration's row. SQL cannot bind table and column names, so they
    // are quoted into the text, and just the number is passed as a parameter.
    Value coluna(std::int32_t numero, const QString& tabela, const QString& nome,
                 platform::db::FieldType tipo)
    {
        return banco->scalar(QStringLiteral(R"(SELECT %1 FROM %2 WHERE "NroQOR" = ?)")
                                 .arg(platform::db::quoted(nome), platform::db::quoted(tabela)),
                             {numero}, tipo);
    }
};

TEST_F(AssessmentTabs, ATypedOccurrenceMarksTheLoadedDeclaration)
{
    const auto numero = carregada();
    ASSERT_TRUE(janela->Pastas().isTabEnabled(6));
    // The user chooses the tab in the active window.
    platform::test::activate(janela.get());
    janela->Pastas().setCurrentIndex(6);
    Nobrelt::ctl_ICMS& pagina = janela->ctl_ICMS();
    ASSERT_EQ(janela->pagina(6)->findChild<Nobrelt::ctl_ICMS*>(), &pagina);
    EXPECT_EQ(pagina.NroQOR(), numero);
    EXPECT_EQ(pagina.ctl_Debito().findChild<QLabel*>(QStringLiteral("txt051"))->text(), QStringLiteral(" 0,00"))
        << "choosing the tab shows the declaration";
    auto* botao = pagina.ctl_Debito().findChild<QPushButton*>(QStringLiteral("butSubitem1"));
    ASSERT_NE(botao, nullptr);

    QString titulo;
    QStringList codigos;
    // The window is modal: what the user does in it runs once it is up.
    platform::test::whenModalShown<Dovrik::frmSubitem>([&](Dovrik::frmSubitem& janelaSubitem) {
        titulo = janelaSubitem.windowTitle();
        Dovrik::ListaSubitem& lista = janelaSubitem.ctl_Subitem();
        // Grid rows count from 1 and column 1 carries the item code. The codes are gathered before
        // a row is opened; 002.02 is expected alone, although the fixed table also holds 002.99.
        for (int linha = 1; linha <= lista.grade().Rows(); ++linha) {
            codigos << lista.grade().TextMatrix(linha, 1);
        }
        std::int16_t primeira = 1;
        lista.grade().SelecionaLinha(primeira);
        lista.abreLinhaAtual();
        EXPECT_TRUE(lista.txtValor().isVisible());
        QTest::keyClicks(lista.txtValor().findChild<QLineEdit*>(QStringLiteral("Lbl")), QStringLiteral("75"));
        EXPECT_EQ(lista.txtValor().Text(), QStringLiteral("75"));
        // No Enter or Tab is sent before closing, yet the typed 75 must still be found in the
        // database afterwards.
        janelaSubitem.close();
    });
    // Returns once the modal window has closed, so the checks below see the finished edit and the
    // locals captured by reference are still alive while the lambda runs.
    botao->click();

    EXPECT_EQ(titulo, QStringLiteral("Apuração do ICMS - Outros débitos"));
    EXPECT_EQ(pagina.ctl_Debito().findChild<QLabel*>(QStringLiteral("txt052"))->text(), QStringLiteral(" 75,00"));
    // The declaration has no other amounts, so the 75 of debit is also the whole tax due.
    EXPECT_EQ(pagina.ImpostoARecolher(), platform::Currency::fromUnits(75));
    EXPECT_EQ(codigos, QStringList{QStringLiteral("002.02")});
    using platform::db::FieldType;
    EXPECT_EQ(coluna(numero, QStringLiteral("tblOcorrências"), QStringLiteral("Valor"), FieldType::Currency),
              Value(platform::Currency::fromUnits(75)));
    EXPECT_EQ(coluna(numero, QStringLiteral("tblQOR"), QStringLiteral("Consistente"), FieldType::Boolean),
              Value(false));
    EXPECT_EQ(coluna(numero, QStringLiteral("tblQOR"), QStringLiteral("OrigemPrefDig"), FieldType::Text),
              Value(QStringLiteral("1")));
}

TEST_F(AssessmentTabs, OpeningAndClosingWithoutAChangeMarksNothing)
{
    const auto numero = carregada(QStringLiteral("02"));
    QStringList titulos;
    // The ICMS tab is not the current one, so isVisible would be false; isVisibleTo asks about the
    // panel relative to its page.
    EXPECT_TRUE(janela->ctl_ICMS().ctl_ApuracaoRES().isVisibleTo(&janela->ctl_ICMS())) << "the RES regime's panel";
    for (QWidget* painel : {static_cast<QWidget*>(&janela->ctl_ICMS().ctl_ApuracaoRES()),
                            static_cast<QWidget*>(&janela->ctl_ICMSST().ctl_ApuracaoST())}) {
        // Queued before the click, this runs inside the modal window's own event loop. If no modal
        // window came up it would add no title, and the comparison of the list below would fail.
        QTimer::singleShot(0, [&titulos] {
            if (QWidget* aberta = QApplication::activeModalWidget()) {
                titulos << aberta->windowTitle();
                aberta->close();
            }
        });
        painel->findChild<QPushButton*>(QStringLiteral("butSubitem"))->click();
    }
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Apuração do ICMS - Outras"),
                                    QStringLiteral("Apuração do ICMS-ST - Deduções")}))
        << "the RES regime's own deductions";
    // Still true as at loading: no value was typed in either window.
    EXPECT_EQ(coluna(numero, QStringLiteral("tblQOR"), QStringLiteral("Consistente"),
                     platform::db::FieldType::Boolean),
              Value(true));
}

} // namespace

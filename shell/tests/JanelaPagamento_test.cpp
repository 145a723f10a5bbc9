// The payment window left open while the main window moves on to another declaration or closes the file.
#include "controls/Oskavin/FlexGrid.h"
#include "data/objects/ICMS.h"
#include "editors/Nobrelt/ctl_ICMS.h"
#include "editors/Quenlo/ctl_Pagamento.h"
#include "editors/Quenlo/frmPagamento.h"
#include "editors/Wexmoor/ctl_ApuracaoRPA.h"
#include "platform/Currency.h"
#include "platform/db/Database.h"
#include "platform/testing/Windows.h"
#include "shell/FormMORV.h"
#include "shell/MenuArquivo.h"
#include "shell/MenuContribuinte.h"
#include "shell/Menus.h"
#include "shell/frmTransmissao.h"
#include "shell/tests/JanelaPrincipalTest.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString IE = QStringLiteral("010000020117");

// Two declarations of "Comércio de Águas Claras Ltda." with a tax to pay and one payment each: March 2012
// (100,00, due 10/04/2012) and April 2012 (250,00, due 15/05/2012).
class JanelaDePagamento : public QOR::test::JanelaPrincipalTest {
protected:
    // April is created last and its number kept, since one test compares it with what the payment
    // window holds. No month is loaded here; each test does that through abrePagamentos().
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        contribuinte(IE, QStringLiteral("Comércio de Águas Claras Ltda."));
        comImposto(QStringLiteral("03/2012"), 100, QStringLiteral("10/04/2012"));
        abril = comImposto(QStringLiteral("04/2012"), 250, QStringLiteral("15/05/2012"));
        platform::test::activate(janela.get());
    }

    // Stores a declaration, one debit and one payment of the same value, and returns the
    // declaration's number. For March, 100 whole units become the tax and the payment due on
    // 10/04/2012, so a date or amount on the screen tells which month it belongs to.
    std::int32_t comImposto(const QString& mes, std::int64_t reais, const QString& vencimento)
    {
        const auto numero = declaracao(IE, mes, QStringLiteral("01"), 1);
        const auto valor = platform::Currency::fromUnits(reais);
        banco->execute(QStringLiteral(R"(INSERT INTO "tblOcorrências" ("NroQOR", "CódSubItem", "Valor",
            "OpPróprias", "Ocorrência", "FLegal") VALUES (?, '002.02', ?, -1, 'Outros débitos', 'Lei'))"),
                       {numero, valor});
        banco->execute(QStringLiteral(R"(INSERT INTO "tblPagamento" ("NroQOR", "OpPróprias", "Data", "Valor")
                                         VALUES (?, -1, ?, ?))"),
                       {numero, vencimento, valor});
        return numero;
    }

    // The month loaded, its assessment tab chosen and its payments button clicked: the window it opens.
    Quenlo::frmPagamento* abrePagamentos(const QString& mes)
    {
        // The month is loaded before the tab is chosen and the button looked up, so the click acts
        // on that month's assessment.
        carregar(IE, mes);
        janela->Pastas().setCurrentIndex(QOR::FormMORV::AbaICMS);
        auto* botao = janela->ctl_ICMS().ctl_ApuracaoRPA().findChild<QPushButton*>(QStringLiteral("butPagamento"));
        EXPECT_TRUE(botao->isEnabled());
        QTest::mouseClick(botao, Qt::LeftButton);
        // Returns null when the click opened nothing; the callers assert on it before using the
        // window.
        return aberta();
    }

    // Looks among the main window's children and skips the hidden ones, because a closed payment
    // window may still exist as a child. With none visible the result is null.
    Quenlo::frmPagamento* aberta() const
    {
        for (auto* janelaPagamento : janela->findChildren<Quenlo::frmPagamento*>()) {
            if (janelaPagamento->isVisible()) {
                return janelaPagamento;
            }
        }
        return nullptr;
    }

    static QString vencimento(const Quenlo::frmPagamento& janelaPagamento)
    {
        // Row 1 is the single payment each declaration has here, and column 2 its due date.
        return janelaPagamento.ctl_Pagto().ListaGrid().TextMatrix(1, 2);
    }

    std::int32_t abril = 0;
};

TEST_F(JanelaDePagamento, LeavesWithTheDeclarationOrTheFileItWasOpenedFor)
{
    // Four ways of leaving March, each run from a freshly opened payment window. Closing the file
    // comes last because the earlier steps still need the database to load March again.
    const std::pair<const char*, std::function<void()>> passos[] = {
        {"another month loaded", [this] { carregar(IE, QStringLiteral("04/2012")); }},
        {"the declaration hidden", [this] { QOR::MenuContribuinte(*janela).OcultarDeclaracao(); }},
        {"the transmission window opened",
         [this] {
             // Registered before the menu is triggered. Its expectations run while the
             // transmission window is up, and reject() then lets the command return.
             platform::test::whenModalShown<QOR::frmTransmissao>([this](QOR::frmTransmissao& transmissao) {
                 EXPECT_FALSE(janela->Pastas().isVisible()) << "the declaration is hidden behind it";
                 EXPECT_EQ(janela->estado().NroQORAtual, 0);
                 transmissao.reject();
             });
             janela->menus().mnTransmitir->trigger();
         }},
        {"the file closed", [this] { janela->arquivo().FecharArquivo(); }},
    };
    for (const auto& [passo, acao] : passos) {
        // March is loaded again on every pass, whatever the previous step left behind.
        auto* marcoAberta = abrePagamentos(QStringLiteral("03/2012"));
        ASSERT_NE(marcoAberta, nullptr) << passo;
        EXPECT_EQ(vencimento(*marcoAberta), QStringLiteral("10/04/2012")) << passo;
        acao();
        // Lets pending events run, so that a close that was only queued has taken place before the
        // search.
        QCoreApplication::processEvents();
        EXPECT_EQ(aberta(), nullptr) << passo << ": March's payments are no longer on the screen";
    }
}

TEST_F(JanelaDePagamento, TheNextDeclarationsButtonShowsItsOwnPayments)
{
    // March's window is deliberately left open, so April's is asked for while an older one is on
    // the screen.
    ASSERT_NE(abrePagamentos(QStringLiteral("03/2012")), nullptr);
    auto* abrilAberta = abrePagamentos(QStringLiteral("04/2012"));
    ASSERT_NE(abrilAberta, nullptr);
    // The date, the amount and the number must all be April's: a window that kept March would show
    // 10/04/2012 and 100,00.
    EXPECT_EQ(vencimento(*abrilAberta), QStringLiteral("15/05/2012"));
    EXPECT_EQ(abrilAberta->ctl_Pagto().ImpostoARecolher(), QStringLiteral("250,00"));
    EXPECT_EQ(abrilAberta->ctl_Pagto().NroQOR(), abril);

    // Leaving it keeps the assessment on April.
    QTest::mouseClick(&abrilAberta->ctl_Pagto().btSair(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(aberta(), nullptr);
    // A newly made ICMS object still reports April, so closing the payment window has not moved
    // the assessment to another declaration.
    EXPECT_EQ(Fenlow::ICMS().NroQOR(), platform::Value(abril));
    // The whole passage from March to April must raise no message; any that appears is printed
    // with the failure.
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

} // namespace

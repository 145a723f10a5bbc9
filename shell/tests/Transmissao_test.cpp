/*
 * Drives the transmission window, the batch check window and the main window together by mouse
 * clicks, and compares what they show with the Consistente column in the database. The fixture
 * stores four declarations in known states and keeps their numbers for the cases to compare with.
 * Modal windows block the code that opens them, so a case first arms quandoAberta with what to do
 * in the window and then opens it; a window that leads to another arms the next one from inside
 * its own handler. Cases that need no modal window build the batch window directly.
 */
#include "checks/core/Contexto.h"
#include "checks/core/GruposRegras.h"
#include "checks/ctl_Consistir.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Installation.h"
#include "platform/Settings.h"
#include "platform/Value.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/testing/ClippedTexts.h"
#include "platform/testing/Windows.h"
#include "platform/ui/Ui.h"
#include "shell/FormMORV.h"
#include "shell/Menus.h"
#include "shell/QuadroFixo.h"
#include "shell/frmConsistirLote.h"
#include "shell/frmTransmissao.h"
#include "shell/tests/JanelaPrincipalTest.h"
#include "transmit/Nestrel/ListaDeclaracoes.h"
#include "transmit/Nestrel/ctl_Transmissao.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::Value;

// The last digits matter: the lists start out ordered by them, so rows of IeB, ending in 2, come
// before those of IeA, ending in 9.
const QString IeA = QStringLiteral("123456785119");
const QString IeB = QStringLiteral("100000000012");

// Acts on the next modal window of type D once it is the active one, waiting for it while an earlier
// window closes.
template <typename D> void quandoAberta(std::function<void(D&)> acao, bool* aberta)
{
    // A lambda cannot change what it captured by value, so the count sits behind a shared pointer.
    auto tentativas = std::make_shared<int>(0);
    auto* relogio = new QTimer;
    // Every 5 ms for up to 400 tries gives the window about two seconds to appear.
    relogio->setInterval(5);
    QObject::connect(relogio, &QTimer::timeout, [relogio, tentativas, acao, aberta] {
        auto* janela = qobject_cast<D*>(QApplication::activeModalWidget());
        if (janela == nullptr || !janela->isVisible()) {
            // After the last try it gives up without a failure of its own. *aberta then stays
            // false, and the caller has to check it.
            if (++*tentativas > 400) {
                // deleteLater() and not delete, because this code runs inside the timer's own
                // signal.
                relogio->deleteLater();
                relogio->stop();
            }
            return;
        }
        // Stopped before acao runs: acao may open further windows, whose event loops would let the
        // timer fire again and start it a second time.
        relogio->stop();
        relogio->deleteLater();
        *aberta = true;
        platform::test::activate(janela);
        acao(*janela);
        // A window left open would keep its caller blocked and hang the test, so it is reported
        // and closed here. This also covers an ASSERT that fails inside acao, since that leaves
        // only acao.
        if (janela->isVisible()) {
            ADD_FAILURE() << "the window stayed open";
            janela->reject();
        }
    });
    relogio->start();
}

void clica(QWidget* alvo)
{
    QTest::mouseClick(alvo, Qt::LeftButton);
}

void abreAba(QTabWidget* abas, int aba)
{
    QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(aba).center());
}

// The row counts in the order now shown, so it changes when the list is sorted. The rectangle is
// in viewport coordinates, which is why the viewport gets the click and not the list.
void clicaLinha(QTreeWidget* lista, int linha, bool duplo = false)
{
    const QPoint lugar = lista->visualItemRect(lista->topLevelItem(linha)).center();
    // A double click reaches the list as a click and then the double click.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lugar);
    if (duplo) {
        QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, lugar);
    }
}

void clicaCabecalho(QTreeWidget* lista, int coluna)
{
    QHeaderView* cabecalho = lista->header();
    // Five pixels into the section, because a press right on its edge could start resizing a
    // column instead of sorting.
    QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                      QPoint(cabecalho->sectionViewportPosition(coluna) + 5, cabecalho->height() / 2));
}

// Reads the rows in the order shown, so one comparison checks both which rows are there and how
// they are sorted.
QStringList coluna(const QTreeWidget& lista, int indice)
{
    QStringList textos;
    for (int i = 0; i < lista.topLevelItemCount(); ++i) {
        textos.append(lista.topLevelItem(i)->text(indice));
    }
    return textos;
}

// The main window on a file with two taxpayers: a consistent RES declaration, consistent normal ones, one
// not consistent and one never checked (Null).
class Transmission : public QOR::test::JanelaPrincipalTest {
protected:
    // Only two rows have Consistente changed here; res and normalB keep the value declaracao()
    // gave them, which the cases expect to count as consistent. The unfiltered update of the other
    // columns must not touch Consistente.
    void SetUp() override
    {
        JanelaPrincipalTest::SetUp();
        chavesDeAutenticacao();
        contribuinte(IeA, QStringLiteral("Zeta Comércio Ltda."));
        contribuinte(IeB, QStringLiteral("Alfa Indústria S.A."));
        banco->execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "CNPJ" = ?)"),
                       {QStringLiteral("11.222.333/0001-81")});
        res = declaracao(IeA, QStringLiteral("06/2003"), QStringLiteral("02"), 1, QStringLiteral("01/2003"));
        normalB = declaracao(IeB, QStringLiteral("05/2003"), QStringLiteral("01"), 1);
        naoConsistente = declaracao(IeA, QStringLiteral("03/2012"), QStringLiteral("01"), 1);
        nova = declaracao(IeB, QStringLiteral("04/2012"), QStringLiteral("01"), 2);
        banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "OrigemPrefDig" = '0', "Movimento" = 0)"));
        banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Consistente" = 0 WHERE "NroQOR" = ?)"),
                       {naoConsistente});
        // Null is kept apart from 0: the lists treat both as not consistent, but a case checks
        // that a row never checked stays Null.
        banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Consistente" = NULL WHERE "NroQOR" = ?)"),
                       {nova});
        platform::test::activate(janela.get());
    }

    // Reads the row from the database and not from a window, so it shows what was really stored.
    Value consistente(std::int32_t nro) const
    {
        return platform::db::Recordset::matching(banco, QStringLiteral("tblQOR"),
                                                 {{QStringLiteral("NroQOR"), nro}})
            .field(QStringLiteral("Consistente"));
    }

    // trigger() comes back only once the modal window has closed, so quandoAberta must be armed
    // before this call. A failed ASSERT leaves only this helper; the caller notices through its
    // flag, which stays false.
    void gerarQors()
    {
        ASSERT_TRUE(janela->menus().mnTransmitir->isEnabled());
        janela->menus().mnTransmitir->trigger();
    }

    std::int32_t res = 0, normalB = 0, naoConsistente = 0, nova = 0;
};

TEST_F(Transmission, EditingARowOpensItsDeclarationInTheMainWindow)
{
    bool aberta = false;
    quandoAberta<QOR::frmTransmissao>(
        [](QOR::frmTransmissao& transmissao) {
            EXPECT_EQ(transmissao.windowTitle(), QStringLiteral("Gerar QORs para Transmissão"));
            EXPECT_LE(transmissao.frameGeometry().width(), 800);
            Nestrel::ctl_Transmissao& tela = *transmissao.ctl_Transmissao1;
            const QStringList cortados = platform::test::clippedTexts(transmissao);
            EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u'\n').toStdString();
            // The normal list holds the RES declaration of 06/2003 after the one of 05/2003 (IE ending 2).
            ASSERT_EQ(coluna(*tela.ListViewTransmissão, Nestrel::ListaDeclaracoes::ColReferencia),
                      (QStringList{QStringLiteral("05/2003"), QStringLiteral("06/2003 (JAN/JUN)")}));
            clicaLinha(tela.ListViewTransmissão, 1);
            clica(tela.EditaNormais);
            EXPECT_FALSE(transmissao.isVisible());
        },
        &aberta);
    gerarQors();
    EXPECT_TRUE(aberta);
    // The number proves that the row clicked, and not just any declaration, was loaded. The frame
    // shows its reference without the period suffix.
    EXPECT_EQ(janela->estado().NroQORAtual, res);
    EXPECT_TRUE(janela->Pastas().isVisible());
    EXPECT_EQ(janela->quadro().IESel->text(), IeA);
    EXPECT_EQ(janela->quadro().RefSel->text(), QStringLiteral("06/2003"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

// Three windows follow one another: transmission, batch check and transmission again. Each handler
// is armed inside the one before it, and the three flags at the end prove that all of them ran,
// since checks in a handler that never started would fail silently.
TEST_F(Transmission, TheBatchCheckComesFromTheTransmissionWindowAndLeadsBackToIt)
{
    bool transmissaoAberta = false;
    bool loteAberto = false;
    bool transmissaoDeNovo = false;
    quandoAberta<QOR::frmTransmissao>(
        [&](QOR::frmTransmissao& transmissao) {
            Nestrel::ctl_Transmissao& tela = *transmissao.ctl_Transmissao1;
            abreAba(tela.SSTab1, Nestrel::ctl_Transmissao::AbaInconsistentes);
            // This handler may run after the outer one has returned, so it uses only the fixture
            // and the test's own variables, never tela or transmissao.
            quandoAberta<QOR::frmConsistirLote>(
                [&](QOR::frmConsistirLote& lote) {
                    EXPECT_EQ(lote.windowTitle(), QStringLiteral("Consistir Lote"));
                    // Where it is placed, it fits the smallest screen.
                    EXPECT_LE(50 + lote.frameGeometry().width(), 800);
                    EXPECT_LE(18 + lote.frameGeometry().height(), 600);
                    const QStringList cortados = platform::test::clippedTexts(lote);
                    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u'\n').toStdString();
                    EXPECT_FALSE(janela->Pastas().isVisible());
                    // The lists follow Consistente; one never checked is not consistent.
                    EXPECT_EQ(coluna(*lote.LvNaoConsistidas, QOR::frmConsistirLote::ColNroQOR),
                              (QStringList{QString::number(nova), QString::number(naoConsistente)}));
                    EXPECT_EQ(coluna(*lote.LvConsistidas, QOR::frmConsistirLote::ColReferencia),
                              (QStringList{QStringLiteral("05/2003"), QStringLiteral("06/2003 (JAN/JUN)")}));
                    EXPECT_EQ(platform::pixelsToTwips(lote.LvNaoConsistidas->width()), 9930);
                    // Sorted by reference, then back to the last IE digit.
                    clicaCabecalho(lote.LvNaoConsistidas, QOR::frmConsistirLote::ColReferencia);
                    // By reference the order turns round: 03/2012 before 04/2012.
                    EXPECT_EQ(coluna(*lote.LvNaoConsistidas, QOR::frmConsistirLote::ColNroQOR),
                              (QStringList{QString::number(naoConsistente), QString::number(nova)}));
                    clicaCabecalho(lote.LvNaoConsistidas, QOR::frmConsistirLote::ColRazaoSocial);
                    EXPECT_EQ(coluna(*lote.LvNaoConsistidas, QOR::frmConsistirLote::ColNroQOR),
                              (QStringList{QString::number(nova), QString::number(naoConsistente)}));
                    // A click hands the row to the screen, which checks it.
                    clicaLinha(lote.LvNaoConsistidas, 1);
                    // Row 1 is naoConsistente again after the second sort, and its reference is
                    // now the current one in the settings.
                    EXPECT_EQ(platform::Settings::read(platform::context::RefAtual),
                              QStringLiteral("03/2012"));
                    EXPECT_EQ(platform::Settings::read(platform::context::IndiceEntradas),
                              QStringLiteral("2"));
                    EXPECT_EQ(lote.ctl_Consistir1->Mensagem->toPlainText(),
                              QStringLiteral("Esta referência de QOR está Consistente!"));
                    clica(lote.Consistir);
                    EXPECT_EQ(dialogs.texts(),
                              QStringList{QStringLiteral("Consistência efetuada com sucesso!")});
                    // The click on the row only checked the declaration; "Consistir" is what
                    // stores the result.
                    EXPECT_EQ(consistente(naoConsistente), Value(true));
                    EXPECT_EQ(coluna(*lote.LvNaoConsistidas, QOR::frmConsistirLote::ColNroQOR),
                              QStringList{QString::number(nova)});
                    // The two that were consistent from the start and the one just stamped.
                    EXPECT_EQ(lote.LvConsistidas->topLevelItemCount(), 3);
                    EXPECT_EQ(lote.ctl_Consistir1->ListaDeLocais->topLevelItemCount(), 0);
                    // A second "Consistir" has no declaration handed: nothing happens.
                    dialogs.clear();
                    clica(lote.Consistir);
                    EXPECT_TRUE(dialogs.messages().isEmpty());
                    // Armed before the batch window is closed, because closing it is what brings
                    // the transmission window back.
                    quandoAberta<QOR::frmTransmissao>(
                        [&](QOR::frmTransmissao& outra) {
                            Nestrel::ctl_Transmissao& nova_tela = *outra.ctl_Transmissao1;
                            // It comes back as a new window on the normal list, not on the
                            // inconsistent one that was left. The list has grown from two rows to
                            // three with the declaration just stamped.
                            EXPECT_EQ(nova_tela.SSTab1->currentIndex(), Nestrel::ctl_Transmissao::AbaNormais);
                            EXPECT_EQ(nova_tela.ListViewTransmissão->topLevelItemCount(), 3);
                            clica(nova_tela.ButFechar[0]);
                        },
                        &transmissaoDeNovo);
                    clica(lote.ctl_Consistir1->butFechar);
                    EXPECT_FALSE(lote.isVisible());
                    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
                },
                &loteAberto);
            ASSERT_TRUE(tela.VerificaConsis->isEnabled());
            clica(tela.VerificaConsis);
            EXPECT_FALSE(transmissao.isVisible());
        },
        &transmissaoAberta);
    gerarQors();
    EXPECT_TRUE(transmissaoAberta);
    EXPECT_TRUE(loteAberto);
    EXPECT_TRUE(transmissaoDeNovo);
}

// The declaration whose rule run a locked file stops.
std::int32_t declaracaoTravada = 0;
// Takes no arguments, so it learns which declaration to stop from declaracaoTravada and which one
// is being checked from the shared context. For any other declaration it returns without effect.
void arquivoEmUsoNaDeclaracaoTravada()
{
    if (Hulvane::contexto().NroQOR.textOrEmpty() == QString::number(declaracaoTravada)) {
        throw platform::Error(3356, QStringLiteral("teste"), QStringLiteral("O arquivo está em uso."));
    }
}

TEST_F(Transmission, ABatchCheckThatAnErrorStoppedStampsNothing)
{
    // A copy of the rule groups, in which only the group at index 4 is replaced; the others still
    // run their own rules.
    std::array<Hulvane::GrupoRegras, 8> grupos = Hulvane::gruposRegras();
    grupos[4].consiste = &arquivoEmUsoNaDeclaracaoTravada;
    // A named object, so that it lives until the end of the test and covers every check made in
    // it.
    const Hulvane::GruposParaTestes emTeste(grupos);
    declaracaoTravada = naoConsistente;
    // Shown without exec(), so the test keeps control and can click straight away, with no handler
    // to arm.
    QOR::frmConsistirLote lote(*janela);
    lote.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lote));
    ASSERT_EQ(coluna(*lote.LvNaoConsistidas, QOR::frmConsistirLote::ColNroQOR),
              (QStringList{QString::number(nova), QString::number(naoConsistente)}));
    // The first row checks whole; the next one is stopped, with the first one's tree just gone.
    clicaLinha(lote.LvNaoConsistidas, 0);
    EXPECT_EQ(lote.ctl_Consistir1->Mensagem->toPlainText(),
              QStringLiteral("Esta referência de QOR está Consistente!"));
    // The thrown error ends up as a message to the user and does not leave the click.
    clicaLinha(lote.LvNaoConsistidas, 1);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("O arquivo está em uso.")});
    dialogs.clear();
    clica(lote.Consistir);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("A verificação desta referência de QOR não foi concluída!\r\n"
                             "Não será possível fazer sua transmissão."));
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
    // Neither row has changed. The stopped one keeps its 0, and the first one, though checked to
    // the end, stays Null because "Consistir" was not pressed while it was the row handed over.
    EXPECT_EQ(consistente(naoConsistente), Value(false));
    EXPECT_EQ(consistente(nova), Value::null());
    EXPECT_EQ(lote.LvNaoConsistidas->topLevelItemCount(), 2);
    lote.reject();
}

TEST_F(Transmission, ABatchListIsWiderWithItsScrollBar)
{
    // Four new rows, with the fixture's two, make six that are not consistent.
    for (int mes = 1; mes <= 4; ++mes) {
        banco->execute(QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib", "Ref1", "Consistente")
                                         VALUES (?, 1, '01', ?, 0))"),
                       {IeA, QDate(2013, mes, 20)});
    }
    // Five rows still leave the bar out.
    for (int mes = 1; mes <= 3; ++mes) {
        // Here -1 stands for true. Three new rows and the fixture's two make five.
        banco->execute(QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib", "Ref1", "Consistente")
                                         VALUES (?, 1, '01', ?, -1))"),
                       {IeB, QDate(2014, mes, 20)});
    }
    // Never shown: the lists are filled and given their width by the constructor.
    QOR::frmConsistirLote lote(*janela);
    EXPECT_EQ(lote.LvNaoConsistidas->topLevelItemCount(), 6);
    // At 15 twips a pixel this is 676 pixels against 662 for the list without a bar, so the bar
    // adds 14.
    EXPECT_EQ(platform::pixelsToTwips(lote.LvNaoConsistidas->width()), 10140);
    EXPECT_EQ(lote.LvConsistidas->topLevelItemCount(), 5);
    EXPECT_EQ(platform::pixelsToTwips(lote.LvConsistidas->width()), 9930);
}

TEST_F(Transmission, ADoubleClickInTheBatchWindowLandsOnTheDeclaration)
{
    // A check made elsewhere left its declaration in the shared context: the batch window does not stamp it.
    Hulvane::contexto().NroQOR = naoConsistente;
    bool aberta = false;
    quandoAberta<QOR::frmConsistirLote>(
        [&](QOR::frmConsistirLote& lote) {
            // No row has been clicked in this window yet, so the button must do nothing, whatever
            // the shared context holds.
            clica(lote.Consistir);
            EXPECT_TRUE(dialogs.messages().isEmpty());
            EXPECT_EQ(consistente(naoConsistente), Value(false));
            abreAba(lote.SSTab1, 1);
            EXPECT_FALSE(lote.Consistir->isVisible());
            // Row 1 of the consistent list is the RES declaration of 06/2003, after the one of
            // IeB.
            clicaLinha(lote.LvConsistidas, 1, true);
            EXPECT_FALSE(lote.isVisible());
        },
        &aberta);
    QOR::frmConsistirLote lote(*janela);
    lote.exec();
    EXPECT_TRUE(aberta);
    // The window object outlives exec(), so it can still be asked how it ended: a double click
    // leads to the declaration and not back to the transmission window.
    EXPECT_FALSE(lote.voltarATransmissao());
    EXPECT_EQ(janela->estado().NroQORAtual, res);
    EXPECT_TRUE(janela->Pastas().isVisible());
    EXPECT_EQ(janela->quadro().RefSel->text(), QStringLiteral("06/2003"));
}

} // namespace

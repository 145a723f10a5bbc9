/*
 * Drives the real screen over a fixture declaration, with message boxes answered by scripted
 * dialogs, and checks three things together: the tree, the messages and the columns left in the
 * database. mostra() hands over the values while the screen is hidden, so the single rule run
 * comes from show(). Findings come either from rows a test alters or from a substitute rule group
 * put in force before the screen is shown. An Autenticação of 32 letters A is the fixture's
 * starting value, so finding it unchanged means that no code was written.
 */
#include "checks/core/ArvoreInconsistencias.h"
#include "checks/core/Contexto.h"
#include "checks/core/GruposRegras.h"
#include "checks/core/Inconsistencias.h"
#include "checks/core/tests/DeclaracaoFixture.h"
#include "checks/ctl_Consistir.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Installation.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/testing/ScriptedDialogs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using namespace Hulvane;
using platform::Value;

constexpr auto Ie = u"123456785119";

// Items of other tabs, each raising the permission its letter needs when asked to; a click on an item
// whose group explains it leaves the permission as that explanation sets it.
bool permitir = false;
// Reads permitir each time it runs, so a test must set the flag before the screen starts its
// check.
void itensDeOutrasAbas()
{
    GrupoInconsistencias cfops(QStringLiteral("Lançamento de CFOPs"));
    cfops.adiciona(QStringLiteral("A:5.102"), QStringLiteral("5.102"));
    GrupoInconsistencias torlu(QStringLiteral("TORLU-B"));
    torlu.adiciona(QStringLiteral("E:TORLU-B 2.3 zeros"), QStringLiteral("2.3"));
    GrupoInconsistencias apuracao(QStringLiteral("Apuração"));
    // For a "1:" key the visible text comes from the key and the second argument names the group
    // above it, whereas in the other tabs that argument is the item's own text.
    apuracao.adiciona(QStringLiteral("1:Imposto a recolher"), QStringLiteral("Apuração ICMS"));
    contexto().permissoes.cfops = permitir;
}

void itemQueBloqueia()
{
    // One ordinary item together with the block: the item gives the tree something to draw, and
    // the block forces it to be drawn open.
    GrupoInconsistencias(QStringLiteral("TORLU-B"))
        .adiciona(QStringLiteral("E:TORLU-B 1.1"), QStringLiteral("1.1"));
    contexto().bloqueio = true;
}

class ConsistencyScreen : public ::testing::Test {
protected:
    // Leaves a taxpayer and a March 2012 declaration that raise no findings, so any item in a test
    // comes from what that test changes.
    void SetUp() override
    {
        fixture.contribuinte(ie());
        nro = fixture.declaracao(ie(), QStringLiteral("01"), QDate(2012, 3, 20));
        platform::Settings::write(platform::context::RefAtual, QStringLiteral("03/2012"));
    }

    static QString ie() { return QString::fromUtf16(Ie); }

    // The screen on the declaration, shown as its window shows it.
    void mostra()
    {
        tela.CarregaLabel();
        // The screen is hidden on the first call, so setting the number starts nothing; the run
        // waits for show(), when the registration number is in the context as well.
        tela.setNroQOR(nro);
        tela.setIE(ie());
        tela.RetiradbClick(false);
        tela.resize(760, 420);
        tela.show();
    }

    QTreeWidgetItem* no(const QString& chave) const
    {
        QTreeWidgetItem* achado = nullptr;
        // Walks the whole tree and keeps the last match, so a key that occurs twice needs its own
        // search. A miss is recorded as a failure but null is still returned, which the caller has
        // to guard against.
        for (QTreeWidgetItemIterator it(tela.ListaDeLocais); *it != nullptr; ++it) {
            if (ctl_Consistir::chave(**it) == chave) {
                achado = *it;
            }
        }
        EXPECT_NE(achado, nullptr) << chave.toStdString();
        return achado;
    }

    // Calls the handlers directly, so the node need not be expanded or in view. The click must
    // come first: it selects the node and lets its explanation set the permission.
    void duploClique(QTreeWidgetItem* item)
    {
        tela.ListaDeLocais_NodeClick(item);
        tela.ListaDeLocais_DblClick();
    }

    // Members are destroyed in reverse order: the screen goes first, while the dialogs and the
    // database it may use still exist.
    Hulvane::test::DeclaracaoFixture fixture;
    platform::test::ScriptedDialogs dialogs;
    std::int32_t nro = 0;
    ctl_Consistir tela;
};

TEST_F(ConsistencyScreen, ACleanDeclarationIsStampedWhenTheCheckCloses)
{
    // Attached before the screen is shown, so it would also catch a closing request sent too
    // early.
    QSignalSpy fechar(&tela, &ctl_Consistir::Fechar);
    mostra();
    EXPECT_EQ(tela.ListaDeLocais->topLevelItemCount(), 0);
    EXPECT_EQ(tela.Mensagem->toPlainText(), QStringLiteral("Esta referência de QOR está Consistente!"));

    QTest::mouseClick(tela.butFechar, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Consistência efetuada com sucesso!"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Information);
    EXPECT_EQ(fechar.count(), 1);
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Consistente")), Value(true));
    // The stamp stores more than the flag: the code must equal the one the fixture works out from
    // the registration number and the declaration date.
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Autenticação")),
              Value(QString::fromLatin1(fixture.codigoEsperado(
                  ie(), QDate(2012, 3, 20), Hulvane::test::DeclaracaoFixture::ChaveDepois2002))));
}

TEST_F(ConsistencyScreen, AnOpenItemGivesTheCriticalMessageAndNotConsistent)
{
    // A single missing CNPJ gives one tab with one item, for which no permission is granted.
    fixture.banco->execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "CNPJ" = NULL)"));
    QSignalSpy fechar(&tela, &ctl_Consistir::Fechar);
    mostra();
    EXPECT_EQ(tela.Mensagem->toPlainText(), QStringLiteral("Esta referência de QOR está Inconsistente!"));
    ASSERT_EQ(tela.ListaDeLocais->topLevelItemCount(), 1);
    EXPECT_EQ(tela.ListaDeLocais->topLevelItem(0)->text(0), QStringLiteral("Contribuinte"));
    QTreeWidgetItem* cnpj = no(QStringLiteral("H:CNPJ"));
    ASSERT_NE(cnpj, nullptr);
    EXPECT_EQ(cnpj->text(0), QStringLiteral("CNPJ"));
    EXPECT_EQ(ctl_Consistir::imagemDe(*cnpj), Imagem::Aberto);

    // Through the tree's own signals: the click explains, the double click finds no permission.
    tela.ListaDeLocais->expandAll();
    // A node inside a collapsed branch has no visible rectangle, so the tree is expanded before
    // the click position is computed.
    QTest::mouseClick(tela.ListaDeLocais->viewport(), Qt::LeftButton, {},
                      tela.ListaDeLocais->visualItemRect(cnpj).center());
    EXPECT_EQ(tela.Mensagem->toPlainText(), QStringLiteral("Preencha o CNJP!"));
    // Goes through the real signal, and the node stays open because its finding cannot be
    // accepted.
    QTest::mouseDClick(tela.ListaDeLocais->viewport(), Qt::LeftButton, {},
                       tela.ListaDeLocais->visualItemRect(cnpj).center());
    EXPECT_EQ(ctl_Consistir::imagemDe(*cnpj), Imagem::Aberto);

    QTest::mouseClick(tela.butFechar, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Esta referência de QOR possui inconsistências!\r\n"
                                                         "Não será possível fazer sua transmissão."));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
    // Closing with open items still asks the window to close; the refusal lies in the flag and the
    // message, not in keeping the screen open.
    EXPECT_EQ(fechar.count(), 1);
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Consistente")), Value(false));
    // Only the flag is written on this path; the authentication code is left alone.
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Autenticação")), Value(QString(32, u'A')));
}

TEST_F(ConsistencyScreen, ADeclarationAlreadyConsistentShowsItsItemsAccepted)
{
    fixture.banco->execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "CNAE" = NULL)"));
    // -1 reads as true here, so the declaration counts as stamped although the missing CNAE still
    // raises an item.
    fixture.banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Consistente" = -1)"));
    mostra();
    EXPECT_EQ(tela.Mensagem->toPlainText(), QStringLiteral("Esta referência de QOR está Consistente!"));
    EXPECT_EQ(ctl_Consistir::imagemDe(*no(QStringLiteral("I:CNAE"))), Imagem::Aceito);
    // Nothing open: closing stamps again.
    QTest::mouseClick(tela.butFechar, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts(), QStringList{QStringLiteral("Consistência efetuada com sucesso!")});
    // The starting code is gone, which shows that closing wrote a new stamp and did not merely
    // keep the flag.
    EXPECT_NE(fixture.coluna(nro, QStringLiteral("Autenticação")), Value(QString(32, u'A')));
}

TEST_F(ConsistencyScreen, TheRuleGroupsItemsAreExplainedAndAcceptedAsTheirPermissionsSay)
{
    const auto reais = [](std::int64_t unidades) {
        return Value(platform::Currency::fromUnits(unidades));
    };
    // Three rows, three findings: a CFOP line without values, an interstate line whose amounts
    // have no state detail, and a TORLU-B line. Each lands in its own tab under its own key
    // letter.
    fixture.linhaCFOP(nro, QStringLiteral("5.101"));
    fixture.linhaCFOP(
        nro, QStringLiteral("6.101"),
        {{QStringLiteral("ValorContábil"), reais(100)}, {QStringLiteral("BaseCálculo"), reais(100)}});
    fixture.torlu(nro, QStringLiteral("1.2"), QStringLiteral("1"), reais(5));
    mostra();
    QStringList abas;
    for (int i = 0; i < tela.ListaDeLocais->topLevelItemCount(); ++i) {
        abas.append(tela.ListaDeLocais->topLevelItem(i)->text(0));
    }
    EXPECT_EQ(abas, (QStringList{QStringLiteral("Lançamento de CFOPs"),
                                 QStringLiteral("Saídas Interestaduais"), QStringLiteral("TORLU-B")}));
    QTreeWidgetItem* cfop = no(QStringLiteral("A:5.101"));
    QTreeWidgetItem* saida = no(QStringLiteral("C:6.101"));
    QTreeWidgetItem* torlu = no(QStringLiteral("J:TORLU-B 1.2"));
    ASSERT_TRUE(cfop && saida && torlu);
    EXPECT_EQ(torlu->text(0), QStringLiteral("TORLU-B 1.2"));

    tela.ListaDeLocais->expandAll();
    QTest::mouseClick(tela.ListaDeLocais->viewport(), Qt::LeftButton, {},
                      tela.ListaDeLocais->visualItemRect(saida).center());
    // The rule's text uses CR LF while the box holds LF alone, hence the plain line breaks in the
    // expected text.
    EXPECT_EQ(
        tela.Mensagem->toPlainText(),
        QStringLiteral("A Somatória dos detalhamento por UF não corresponde(m) ao(s) valor(es) lançados "
                       "para este CFOP. Verifique o(s) seguinte(s) campo(s):\n - Valor Contábil.\n"
                       " - Base de Cálculo.\n\n\n"));
    // Each double click is preceded by that node's own explanation, so one node's permission does
    // not decide for the next. Only the TORLU-B item may be accepted.
    duploClique(saida);
    duploClique(cfop);
    duploClique(torlu);
    EXPECT_EQ(ctl_Consistir::imagemDe(*saida), Imagem::Aberto);
    EXPECT_EQ(ctl_Consistir::imagemDe(*cfop), Imagem::Aberto);
    EXPECT_EQ(ctl_Consistir::imagemDe(*torlu), Imagem::Aceito);

    // Items still open: the declaration is not stamped.
    QTest::mouseClick(tela.butFechar, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
    // One accepted item does not help while two others are open: the stamp needs every node
    // closed.
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Consistente")), Value(false));
}

TEST_F(ConsistencyScreen, DoubleClicksToggleOnlyWhatThePermissionsAllowAndARepaintKeepsThem)
{
    // Starts from the real groups and replaces one entry, so the remaining rules still run on the
    // fixture's rows.
    std::array<GrupoRegras, 8> grupos = gruposRegras();
    grupos[1].consiste = &itensDeOutrasAbas;
    // Has to exist before mostra(), whose run is the one that should use the altered groups.
    const GruposParaTestes emTeste(grupos);
    permitir = false;
    // The click explains the CFOP item from its line, which has no values: it may not be accepted.
    fixture.linhaCFOP(nro, QStringLiteral("5.102"));
    mostra();
    QTreeWidgetItem* cfop = no(QStringLiteral("A:5.102"));
    QTreeWidgetItem* torlu = no(QStringLiteral("E:TORLU-B 2.3 zeros"));
    QTreeWidgetItem* recolher = no(QStringLiteral("1:Imposto a recolher"));
    ASSERT_TRUE(cfop && torlu && recolher);
    // The node's text is the part of the key after "1:", and its parent is the group named when
    // the item was added.
    EXPECT_EQ(recolher->text(0), QStringLiteral("Imposto a recolher"));
    EXPECT_EQ(recolher->parent()->text(0), QStringLiteral("Apuração ICMS"));

    duploClique(cfop);
    duploClique(torlu);
    duploClique(recolher);
    EXPECT_EQ(ctl_Consistir::imagemDe(*cfop), Imagem::Aberto);
    EXPECT_EQ(ctl_Consistir::imagemDe(*torlu), Imagem::Aberto);
    // "1:" items always toggle, and back.
    EXPECT_EQ(ctl_Consistir::imagemDe(*recolher), Imagem::Aceito);
    // The second double click goes back from accepted to open, so accepting can be undone.
    duploClique(recolher);
    EXPECT_EQ(ctl_Consistir::imagemDe(*recolher), Imagem::Aberto);
    // Tab and group nodes carry the dot: nothing to toggle.
    duploClique(recolher->parent());
    EXPECT_EQ(ctl_Consistir::imagemDe(*recolher->parent()), Imagem::Ponto);

    // Handed another declaration, the screen checks again: this time the CFOP item has no line, and so may
    // be accepted.
    permitir = true;
    const std::int32_t outra = fixture.declaracao(ie(), QStringLiteral("01"), QDate(2012, 4, 20));
    // The screen is visible and the number differs, so this call runs the rules at once. permitir
    // had to be set before it, and the tree's earlier nodes are deleted by it.
    tela.setNroQOR(outra);
    // The old pointer died with the previous tree, so the node is looked up again.
    cfop = no(QStringLiteral("A:5.102"));
    duploClique(cfop);
    EXPECT_EQ(ctl_Consistir::imagemDe(*cfop), Imagem::Aceito);

    // Repaints check nothing again.
    tela.repaint();
    tela.ListaDeLocais->viewport()->repaint();
    tela.update();
    // update() only schedules a paint; the wait lets the event loop deliver it, so that a check
    // wrongly tied to painting would have run by now.
    QTest::qWait(20);
    // A new run would have drawn the item open again, so the surviving tick shows that none took
    // place.
    EXPECT_EQ(ctl_Consistir::imagemDe(*no(QStringLiteral("A:5.102"))), Imagem::Aceito);

    // With the double click taken away, nothing toggles.
    tela.RetiradbClick(true);
    // The item would otherwise switch back to open, so its unchanged tick shows that the double
    // click was ignored.
    duploClique(cfop);
    EXPECT_EQ(ctl_Consistir::imagemDe(*cfop), Imagem::Aceito);
}

TEST_F(ConsistencyScreen, ABlockingFindingShowsEveryItemOpenEvenInAConsistentDeclaration)
{
    std::array<GrupoRegras, 8> grupos = gruposRegras();
    grupos[5].consiste = &itemQueBloqueia;
    const GruposParaTestes emTeste(grupos);
    // Without the block, this flag would make the item appear accepted, as in the test of an
    // already consistent declaration.
    fixture.banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Consistente" = -1)"));
    mostra();
    EXPECT_EQ(tela.Mensagem->toPlainText(), QStringLiteral("Esta referência de QOR está Inconsistente!"));
    EXPECT_EQ(ctl_Consistir::imagemDe(*no(QStringLiteral("E:TORLU-B 1.1"))), Imagem::Aberto);
    QTest::mouseClick(tela.butFechar, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
    // Closing withdraws the earlier consistent flag, because the open item prevents a new stamp.
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Consistente")), Value(false));
}

TEST_F(ConsistencyScreen, TheReferenceOnScreenDoesNotStopTheCheckOfADeclaration)
{
    // The declaration's own month counts, whatever the setting holds.
    platform::Settings::write(platform::context::RefAtual, QStringLiteral("13/2012"));
    // There is no thirteenth month, so a run that parsed the setting would raise an error; no
    // message appears and the declaration passes.
    mostra();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_EQ(tela.Mensagem->toPlainText(), QStringLiteral("Esta referência de QOR está Consistente!"));
    QTest::mouseClick(tela.butFechar, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Consistência efetuada com sucesso!")});
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Consistente")), Value(true));
}

// Rule groups that an error stops midway, as a locked file or a ledger figure that is not money does.
void arquivoEmUso()
{
    // Fails before adding anything, so the only trace of the problem is the error itself.
    throw platform::Error(3356, QStringLiteral("teste"), QStringLiteral("O arquivo está em uso."));
}

void valorQueNaoEDinheiro()
{
    // Adds an item before failing, to check that a partial result is removed from the tree and not
    // shown as the whole one.
    GrupoInconsistencias(QStringLiteral("Apuração"))
        .adiciona(QStringLiteral("1:Imposto a recolher"), QStringLiteral("Apuração ICMS"));
    throw platform::Error(platform::errc::TypeMismatch, QStringLiteral("teste"),
                          QStringLiteral("O valor \"1,2,3\" da apuração não é um valor monetário."));
}

TEST_F(ConsistencyScreen, ARunThatAnErrorStoppedIsToldAndNeverStamped)
{
    struct Case {
        const char* caso;
        void (*falha)();
        const char16_t* erro;
    };
    const Case cases[] = {
        {"a locked file before any item", &arquivoEmUso, u"O arquivo está em uso."},
        {"a figure that is not money after an item", &valorQueNaoEDinheiro,
         u"O valor \"1,2,3\" da apuração não é um valor monetário."},
    };
    const QString naoConcluida = QStringLiteral("A verificação desta referência de QOR não foi concluída!\r\n"
                                                "Não será possível fazer sua transmissão.");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caso);
        // Stamped before, then changed: the old stamp must not stand for the new rows.
        fixture.banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Consistente" = -1)"));
        // The substitute groups last for one pass of the loop, so each case brings in only its own
        // failure.
        std::array<GrupoRegras, 8> grupos = gruposRegras();
        grupos[4].consiste = c.falha;
        const GruposParaTestes emTeste(grupos);
        // A new spy in each pass starts its count at 0, so one closing request is expected per
        // case.
        QSignalSpy fechar(&tela, &ctl_Consistir::Fechar);
        dialogs.clear();
        mostra();
        // The error raised in the run is shown once by the showing itself; it does not escape into
        // the test.
        ASSERT_EQ(dialogs.texts(), QStringList{QString::fromUtf16(c.erro)});
        EXPECT_EQ(tela.ListaDeLocais->topLevelItemCount(), 0);
        EXPECT_EQ(tela.Mensagem->toPlainText(),
                  QString(naoConcluida).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

        // Drops the error message already checked, so that the closing message can be counted
        // alone.
        dialogs.clear();
        QTest::mouseClick(tela.butFechar, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].text, naoConcluida);
        EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
        EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
        EXPECT_EQ(fechar.count(), 1);
        // The old consistent flag was set before the failed run; closing clears it even though the
        // rules never finished.
        EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Consistente")), Value(false));
        EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Autenticação")), Value(QString(32, u'A')));
        // A visible widget gets no new show event, and the number stays the same, so without
        // hiding it the next case would run no check.
        tela.hide();
    }
}

TEST_F(ConsistencyScreen, ATreeOfAnotherDeclarationStampsNothing)
{
    mostra();
    ASSERT_EQ(tela.Mensagem->toPlainText(), QStringLiteral("Esta referência de QOR está Consistente!"));
    // Handed another declaration while hidden, the screen has not checked it yet.
    tela.hide();
    const std::int32_t outra = fixture.declaracao(ie(), QStringLiteral("01"), QDate(2012, 4, 20));
    // The screen is hidden, so the new number only marks the earlier result as no longer valid.
    // The tree is still empty from the clean declaration, which must not be enough to stamp this
    // one.
    tela.setNroQOR(outra);
    EXPECT_FALSE(tela.VerificacaoConcluida());
    // The refusal is silent and leaves the new declaration's code as it was.
    EXPECT_FALSE(tela.Consistir());
    EXPECT_EQ(fixture.coluna(outra, QStringLiteral("Autenticação")), Value(QString(32, u'A')));
    // The host may start a run on a hidden screen; once it completes, the same call to Consistir()
    // succeeds.
    tela.MontaInconsistencias();
    EXPECT_TRUE(tela.VerificacaoConcluida());
    EXPECT_TRUE(tela.Consistir());
    EXPECT_EQ(fixture.coluna(outra, QStringLiteral("Consistente")), Value(true));
}

TEST_F(ConsistencyScreen, InBatchModeTheCloseButtonOnlyAsksToClose)
{
    fixture.banco->execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "CNPJ" = NULL)"));
    QSignalSpy fechar(&tela, &ctl_Consistir::Fechar);
    mostra();
    // Comes after mostra(), because showing the screen ends batch mode.
    tela.FechaLote();
    QTest::mouseClick(tela.butFechar, Qt::LeftButton);
    EXPECT_EQ(fechar.count(), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Consistente")), Value(false));
    // Called directly in batch mode it gives false and shows nothing, even though an item is open.
    EXPECT_FALSE(tela.MostrouMsg());
    // Showing the screen again ends batch mode.
    tela.hide();
    // This showing clears batch mode and checks again, so the next close shows its message. It
    // adds one more closing request, for a total of 2.
    tela.show();
    QTest::mouseClick(tela.butFechar, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(fechar.count(), 2);
}

TEST_F(ConsistencyScreen, AStampWithoutACodeIsToldAndWritesNothing)
{
    // With this value in place no authentication code can be produced, although the declaration
    // itself has no findings.
    fixture.ambiente.setInstallationValue(platform::Installation::AuthenticationKey.toString(),
                                          QStringLiteral("0011"));
    QSignalSpy fechar(&tela, &ctl_Consistir::Fechar);
    mostra();
    QTest::mouseClick(tela.butFechar, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Erro na geração do código de autenticação."));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    // The error leaves the close handler before it can send the signal, so the user stays on the
    // screen and neither column changes.
    EXPECT_EQ(fechar.count(), 0);
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Autenticação")), Value(QString(32, u'A')));
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Consistente")), Value(false));
}

TEST_F(ConsistencyScreen, AssessmentAndFreeZoneItemsAreExplainedFromTheirNodes)
{
    // One real is 10000 currency units, so reais(5) passes 50000.
    const auto reais = [](std::int64_t unidades) {
        return Value(platform::Currency::fromUnits(unidades * 10000));
    };
    // An own free occurrence of value 0 and an ST one without its legal basis, one code.
    for (const bool propria : {true, false}) {
        // Two rows with the same code. The own one has a legal basis and value 0; the ST one has
        // value 5 and a blank legal basis, so each must bring a different explanation.
        fixture.banco->execute(
            QStringLiteral(R"(INSERT INTO "tblOcorrências" ("NroQOR", "CódSubItem", "Valor", "FLegal",
                              "Ocorrência", "OpPróprias") VALUES (?, ?, ?, ?, ?, ?))"),
            {nro, QStringLiteral("002.99"), propria ? reais(0) : reais(5),
             propria ? QStringLiteral("Art. 1") : QStringLiteral(" "), QStringLiteral("Texto"), propria});
    }
    // An exit to a free-zone state without its invoices.
    fixture.linhaCFOP(
        nro, QStringLiteral("6.102"),
        {{QStringLiteral("ValorContábil"), reais(100)}, {QStringLiteral("IsentasNãoTrib"), reais(100)}});
    // Gives state 03 a value but no invoices, which raises the missing-detail item.
    fixture.detalheUF(nro, QStringLiteral("6.102"), QStringLiteral("03"),
                      {{QStringLiteral("ValorContábil_1"), reais(100)}});
    mostra();

    // Both occurrences have the same key, so no() would return only the last one; both are
    // collected here in tree order.
    QList<QTreeWidgetItem*> livres;
    for (QTreeWidgetItemIterator it(tela.ListaDeLocais); *it != nullptr; ++it) {
        if (ctl_Consistir::chave(**it) == u"F:Subitem 002.99") {
            livres.append(*it);
        }
    }
    ASSERT_EQ(livres.size(), 2);
    // With equal keys and texts, the group node above is what tells the own occurrence from the ST
    // one.
    EXPECT_EQ(livres[0]->parent()->text(0), QStringLiteral("Apuração ICMS"));
    EXPECT_EQ(livres[1]->parent()->text(0), QStringLiteral("Apuração ICMS-ST-11"));
    // The own/ST flag follows the group node, whatever the assessment permission.
    contexto().permissoes.apuracao = true;
    // Two clicks in a row on nodes with one key must give two texts, so the choice has to be made
    // anew from the parent each time.
    tela.ListaDeLocais_NodeClick(livres[0]);
    EXPECT_EQ(tela.Mensagem->toPlainText(), QStringLiteral("Ocorrência não foi preenchida!\n"));
    tela.ListaDeLocais_NodeClick(livres[1]);
    EXPECT_EQ(tela.Mensagem->toPlainText(), QStringLiteral("Fundamentação Legal não foi preenchida!\n"));

    // The key joins the CFOP and the state code, "6.102" and "03", while the node shows the
    // state's abbreviation.
    QTreeWidgetItem* estado = no(QStringLiteral("B:6.10203"));
    ASSERT_NE(estado, nullptr);
    EXPECT_EQ(estado->text(0), QStringLiteral("AP"));
    EXPECT_EQ(estado->parent()->text(0), QStringLiteral("6.102"));
    // The click inside this helper explains the missing detail and grants the permission that the
    // double click then uses.
    duploClique(estado);
    EXPECT_TRUE(tela.Mensagem->toPlainText().startsWith(
        QStringLiteral("Não foi realizado qualquer detalhamento ZFM/ALC!\n\n")));
    // A missing detail may be accepted.
    EXPECT_EQ(ctl_Consistir::imagemDe(*estado), Imagem::Aceito);
}

TEST_F(ConsistencyScreen, HelpLabels)
{
    // Sets the labels without showing the screen, so no rule run is involved.
    tela.CarregaLabel();
    EXPECT_EQ(
        tela.Label1->text(),
        QStringLiteral("A geração da VUNE, a Transmissão, bem como a geração de QORs Substitutivas, somente "
                       "poderão ser efetuadas quando todas as inconsistências, apresentadas na Lista de "
                       "Inconsistências ao lado, forem eliminadas.\r\n\r\nA Lista de Inconsistências "
                       "vazia indica que o sistema não identificou quaisquer inconsistências na QOR."));
    EXPECT_EQ(
        tela.Label2->text(),
        QStringLiteral("Na maioria dos casos, as inconsistências assinaladas na lista são inconsistências "
                       "de fato. No entanto, há casos em que os lançamentos devem ser mantidos devido a "
                       "existência de exceções. Nesses casos, para que seja possível a geração da VUNE, a "
                       "Transmissão, bem como a geração de QORs Substitutivas, dê duplo-clique na "
                       "indicação de inconsistência que deseja desmarcar."));
    // Puts text in the box first, because it starts empty and the clearing would otherwise prove
    // nothing.
    tela.Mensagem->setPlainText(QStringLiteral("x"));
    tela.LimpaMensagem();
    EXPECT_TRUE(tela.Mensagem->toPlainText().isEmpty());
}

} // namespace

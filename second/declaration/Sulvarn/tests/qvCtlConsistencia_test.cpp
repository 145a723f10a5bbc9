/*
 * Drives the consistency screen against a database: a test seeds rows through the SulvarnTest
 * helpers, shows the screen, then clicks tree nodes and the close button as a user would. Nodes
 * are found by their key and judged by their image, while the outcome of a close is read from the
 * recorded dialogs, the Fechar signal and the stored fields. Seeding has to come before mostra,
 * since showing the screen is what runs the rules and builds the tree. The last test needs no
 * screen and checks how a flat list of items becomes tree nodes.
 */
#include "platform/testing/ScriptedDialogs.h"
#include "second/declaration/Sulvarn/core/ArvoreConsistencia.h"
#include "second/declaration/Sulvarn/core/ConsisteQV.h"
#include "second/declaration/Sulvarn/core/tests/SulvarnTest.h"
#include "second/declaration/Sulvarn/qvCtlConsistencia.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace Sulvarn::test {
namespace {

using platform::Value;

// The screen over the real writer and certification library.
class Screen : public SulvarnTest {
protected:

    // Hands over the declaration while the screen is still hidden, so the tree is built by show().
    // Rows changed after this call reach the tree only through MontaInconsistencias.
    void mostra(std::int32_t d)
    {
        tela.CarregaLabel();
        tela.setDeclaracao(d);
        tela.setIE(QStringLiteral("123456785119"));
        tela.RetiradbClick(false);
        tela.show();
    }

    // Walks the whole tree, groups and findings alike, and gives the first node with that key.
    QTreeWidgetItem* no(const QString& chave) const
    {
        for (QTreeWidgetItemIterator it(tela.ListaDeLocais); *it != nullptr; ++it) {
            if (qvCtlConsistencia::chave(**it) == chave) {
                return *it;
            }
        }
        // ADD_FAILURE marks the test as failed without stopping it, so the null goes on to the
        // caller.
        ADD_FAILURE() << "no node " << chave.toStdString();
        return nullptr;
    }
    // Gives 0 for a missing node; the failure is already recorded by no().
    int imagem(const char16_t* chave) const
    {
        const QTreeWidgetItem* n = no(t(chave));
        return n != nullptr ? qvCtlConsistencia::imagemDe(*n) : 0;
    }
    // ListaDeLocais_DblClick takes no node: it acts on the one clicked last, so the click has to
    // come first.
    void duploClique(const char16_t* chave)
    {
        tela.ListaDeLocais_NodeClick(no(t(chave)));
        tela.ListaDeLocais_DblClick();
    }

    // Declared before the screen, so it is built first and destroyed last, and is there for any
    // message the screen raises in its lifetime.
    platform::test::ScriptedDialogs dialogs;
    qvCtlConsistencia tela;
};

TEST_F(Screen, DoubleClicksToggleOnlyTheAcceptableKinds)
{
    // Leaves both fields with their mask and no digit; the table below looks for H:CNPJ and
    // I:CNAE.
    exec(t(uR"(UPDATE "tblContribuinte" SET "CNPJ" = '__.___.___/____-__', "CNAE" = '____-_/__')"));
    const std::int32_t d = catalogo(2001);
    entradas(d, 1, "0", "100,00", "0");       // A:Entradas1Imp
    saidas(d, 1, "100,00", "0", "0");         // B:Saídas1Imp
    // The key reads as month 2 followed by 25%, not as 225%: the month stands right after the
    // name, as in A:Entradas1Imp for month 1.
    saidas(d, 2, "100,00", "0", "30,00");     // B:Saídas225%
    regime(d, 5, 1);
    entradas(d, 5, "0", "10,00", "0,50");
    detalhe(d, 5, 0, "11", {"10,00", "0", "5,00", "0", "0,50", "0", "0", "0", "0"}); // C:525
    mostra(d);
    const struct {
        const char16_t* chave;
        bool alterna;
    } casos[] = {
        {u"A:Entradas1Imp", true}, {u"B:Saídas225%", true},  {u"C:525", true},      {u"J:TORLU 3.X", true},
        {u"B:Saídas1Imp", false},  {u"C:3VC", false},        {u"D:1025", true},     {u"E:TORLU 2.4 M=0", false},
        {u"E:TORLU 1.1 Dpl", false}, {u"F:-1", false},       {u"H:CNPJ", false},    {u"I:CNAE", false},
        {u"TORLU", false},
    };
    // A kind that may be accepted goes from open to accepted and back, so it ends as it began and
    // the cases do not affect each other. The others are compared with their own earlier image,
    // because a group node such as TORLU does not carry the open image.
    for (const auto& caso : casos) {
        const int antes = imagem(caso.chave);
        duploClique(caso.chave);
        const int depois = imagem(caso.chave);
        if (!caso.alterna) {
            EXPECT_EQ(depois, antes) << t(caso.chave).toStdString();
            continue;
        }
        EXPECT_EQ(antes, Imagem::Aberto) << t(caso.chave).toStdString();
        EXPECT_EQ(depois, Imagem::Aceito) << t(caso.chave).toStdString();
        duploClique(caso.chave);
        EXPECT_EQ(imagem(caso.chave), Imagem::Aberto) << t(caso.chave).toStdString();
    }
    // Turned off, a double click changes nothing.
    tela.RetiradbClick(true);
    // The loop left this node open, so finding it open again shows that the double click was
    // ignored.
    duploClique(u"J:TORLU 3.X");
    EXPECT_EQ(imagem(u"J:TORLU 3.X"), Imagem::Aberto);
}

// With neither regime nor entries the tree holds one group with one finding. The message box shows
// the overall state first, then the text of the finding clicked.
TEST_F(Screen, AYearWithoutEntriesShowsTheBlockingFindingAndAClickExplainsIt)
{
    const std::int32_t d = declaracao(2001, 1);
    mostra(d);
    ASSERT_EQ(tela.ListaDeLocais->topLevelItemCount(), 1);
    EXPECT_EQ(tela.ListaDeLocais->topLevelItem(0)->text(0), QStringLiteral("Exercício"));
    EXPECT_EQ(imagem(u"M:ExercícioZER"), Imagem::Aberto);
    EXPECT_EQ(tela.Mensagem->toPlainText(), t(u"Esta Declaração está Inconsistente!"));
    tela.ListaDeLocais_NodeClick(no(t(u"M:ExercícioZER")));
    EXPECT_EQ(tela.Mensagem->toPlainText(), t(u"Não deve haver exercício sem Regime Tributário."));
    // A group has no explanation of its own, so clicking it empties the box instead of leaving the
    // last finding's text.
    tela.ListaDeLocais_NodeClick(tela.ListaDeLocais->topLevelItem(0));
    EXPECT_TRUE(tela.Mensagem->toPlainText().isEmpty());
}

TEST_F(Screen, ClosingWithAnOpenFindingStoresNotConsistent)
{
    const std::int32_t d = declaracao(2001, 1);
    regime(d, 3, 1);
    entradas(d, 3, "0", "500,00", "100,00");
    // NULL equals neither true nor false, so the false read at the end must have been written by
    // the run.
    exec(t(uR"(UPDATE "tblDeclaração" SET "Consistente" = NULL)"));
    QSignalSpy fechar(&tela, &qvCtlConsistencia::Fechar);
    mostra(d);
    QTest::mouseClick(tela.butFechar, Qt::LeftButton);
    // ASSERT rather than EXPECT: with no message recorded, the index 0 below would be out of
    // range.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, t(u"Esta declaração possui inconsistências!"));
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
    EXPECT_EQ(dialogs.messages()[0].title, t(u"Atenção!"));
    EXPECT_EQ(campo(d, u"Consistente"), Value(false));
    // The window is asked to close even though the declaration was stored as not consistent.
    EXPECT_EQ(fechar.count(), 1);
}

TEST_F(Screen, ClosingWithNothingOpenStampsTheKeyAndAnAcceptanceSurvivesARepaint)
{
    const std::int32_t d = declaracao(2001, 1);
    entradas(d, 3, "1.000,00", "100,00", "0");
    QSignalSpy fechar(&tela, &qvCtlConsistencia::Fechar);
    mostra(d);
    // This is the finding that would keep the close from stamping the key; once accepted, no node
    // is open.
    duploClique(u"A:Entradas3Imp");
    // Covering and uncovering the window repaints it.
    tela.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(imagem(u"A:Entradas3Imp"), Imagem::Aceito);
    QTest::mouseClick(tela.butFechar, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{t(u"Consistência efetuada com sucesso!")});
    // value(0) gives a default entry when the list is empty, so this line can fail without a
    // crash.
    EXPECT_EQ(dialogs.messages().value(0).icon, platform::Icon::Information);
    EXPECT_EQ(campo(d, u"Consistente"), Value(true));
    const Value chave = campo(d, u"ChaveInterna");
    EXPECT_EQ(chave, Value(QString::fromLatin1(ultimos32(ConsisteQV::caminhoTemporario()))));
    EXPECT_EQ(fechar.count(), 1);

    // A second check of the same declaration stamps the same key.
    exec(t(uR"(UPDATE "tblDeclaração" SET "ChaveInterna" = NULL, "Consistente" = 0)"));
    // Consistente is set to 0 before the rebuild, so the finding comes back open and has to be
    // accepted again. Had it stayed true, the rebuild would show the finding accepted and the
    // double click would open it.
    tela.MontaInconsistencias();
    duploClique(u"A:Entradas3Imp");
    QTest::mouseClick(tela.butFechar, Qt::LeftButton);
    EXPECT_EQ(campo(d, u"ChaveInterna"), chave);
}

TEST_F(Screen, AFailedKeyShowsOnlyItsErrorAndChangesNoField)
{
    // The function given here answers 3 instead of making a key, which the close reports as a
    // failure.
    ConsisteQV::ParaTestes falha({}, [](const QByteArray&, const QByteArray&) { return 3; });
    const std::int32_t d = declaracao(2001, 1);
    entradas(d, 3, "1.000,00", "0", "0");
    // A known key is stored first, so that a field left alone can be told from one that was
    // cleared or stamped.
    exec(t(uR"(UPDATE "tblDeclaração" SET "ChaveInterna" = 'ABCDEFABCDEFABCDEFABCDEFABCDEF12')"));
    const Value consistente = campo(d, u"Consistente");
    mostra(d);
    QTest::mouseClick(tela.butFechar, Qt::LeftButton);
    // Exactly one text: neither the success message nor the one about inconsistencies may come
    // with the error.
    ASSERT_EQ(dialogs.texts(), QStringList{t(u"Erro na geração da chave interna.")});
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
    EXPECT_EQ(campo(d, u"Consistente"), consistente);
    EXPECT_EQ(campo(d, u"ChaveInterna"), Value(QStringLiteral("ABCDEFABCDEFABCDEFABCDEFABCDEF12")));
}

// The stored flag decides how acceptable findings first appear, but it cannot hide a blocking one:
// C:3VC stays open, and closing therefore turns the flag to false.
TEST_F(Screen, AStoredConsistentDeclarationShowsAcceptableFindingsAcceptedAndBlockingOnesOpen)
{
    const std::int32_t d = declaracao(2001, 1);
    regime(d, 3, 1);
    entradas(d, 3, "0", "500,00", "0");
    torlu(d, "3.7", "11001", "1,00");
    // -1 counts as true here, as the message checked below shows.
    exec(t(uR"(UPDATE "tblDeclaração" SET "Consistente" = -1)"));
    mostra(d);
    EXPECT_EQ(tela.Mensagem->toPlainText(), t(u"Esta Declaração está consistente!"));
    EXPECT_EQ(imagem(u"A:Entradas3Imp"), Imagem::Aceito);
    EXPECT_EQ(imagem(u"J:TORLU 3.X"), Imagem::Aceito);
    EXPECT_EQ(imagem(u"C:3VC"), Imagem::Aberto);
    QTest::mouseClick(tela.butFechar, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{t(u"Esta declaração possui inconsistências!")});
    EXPECT_EQ(campo(d, u"Consistente"), Value(false));
}

// The texts are compared character for character, line breaks as CR LF included, so a change of
// wording in CarregaLabel has to be made here too.
TEST_F(Screen, TheHelpTexts)
{
    tela.CarregaLabel();
    EXPECT_EQ(tela.Label1->text(),
              t(u"Na Transmissão, bem como a geração de Declarações Substitutivas, somente poderão ser efetuadas "
                u"quando todas as inconsistências, apresentadas na Lista de Inconsistências ao lado, forem "
                u"eliminadas.\r\n\r\nA Lista de Inconsistências vazia indica que o sistema não identificou "
                u"quaisquer inconsistências na Declaração do Vardeno."));
    EXPECT_EQ(tela.Label2->text(),
              t(u"Na maioria dos casos, as inconsistências assinaladas na lista são inconsistências de fato. No "
                u"entanto, há casos em que os lançamentos devem ser mantidos devido a existência de exceções. "
                u"Nesses casos, para que seja possível a Transmissão, bem como ageração de Declarações "
                u"Substitutivas, dê duplo-cliquena indicação de inconsistência que deseja desmarcar."));
}

TEST(Arvore, GroupsInTheOrderTheyRanAndUnknownGroupsLeftOut)
{
    // An item with two parts heads a group; one with four parts gives group, key, caption and a
    // number.
    const QList<ItemInconsistencia> itens{
        divideItem(QStringLiteral("Outro # Outro ")),
        divideItem(QStringLiteral("Outro # X:1 # x # 3")),
        divideItem(t(u"Enquadramento # Enquadramento ")),
        divideItem(t(u"Enquadramento # F:-1 # Enquadramento Ignorado # 2")),
        divideItem(t(u"Entradas # Entradas ")),
        divideItem(t(u"Entradas # A:Entradas3Imp # Março # 3")),
    };
    // The first field is the parent's position in this same list, -1 for a group: F:-1 hangs on
    // entry 0 and A:Entradas3Imp on entry 2. Outro leaves no entry, so it does not shift these
    // positions.
    const QList<NoArvore> esperado{
        {-1, t(u"Declaração de Enquadramento"), t(u"Declaração de Enquadramento"), Imagem::Ponto},
        {0, t(u"F:-1"), t(u"Enquadramento Ignorado"), Imagem::Aberto},
        {-1, t(u"Entradas"), t(u"Entradas"), Imagem::Ponto},
        {2, t(u"A:Entradas3Imp"), t(u"Março"), Imagem::Aceito},
    };
    // The image passed in is the one for acceptable findings: A:Entradas3Imp takes it, while F:-1
    // stays open.
    EXPECT_EQ(montaArvore(itens, Imagem::Aceito), esperado);
}

} // namespace
} // namespace Sulvarn::test

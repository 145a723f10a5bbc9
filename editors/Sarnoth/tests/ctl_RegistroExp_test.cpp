/*
 * Drives the export registration page with mouse and key events on a shown window, then reads its
 * table through a separate query, so what the list shows and what is stored are checked apart. The
 * fixture prepares the database and the page; a test puts rows in with `guarda`, loads them with
 * `setNroQOR` and acts through `insere`, `clicaLinha` or `altera`. A typed number is committed
 * when the box loses the focus or on Return, so the helpers end by leaving the box. Scripted
 * answers must be queued before the click that opens the question, and `alteracoes` counts the
 * `Alterou` signals since the page was made.
 */
#include "controls/testing/ControlWindow.h"
#include "data/database/MantemDB.h"
#include "data/objects/tests/CopiaArquivoNovo.h"
#include "editors/Sarnoth/ctl_RegistroExp.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/db/Recordset.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestEnvironment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace Sarnoth::test {

namespace {

using platform::Answer;

// A declaration file of its own with one declaration, and the page on a shown window, with its `Alterou`
// events counted.
class PaginaRE : public ::testing::Test {
protected:
    // The members are built before this body runs, so `ambiente` can already supply the user
    // folder. When the file does not open, the body stops early and `pagina` stays null, which the
    // destructor's `delete` accepts.
    PaginaRE()
    {
        Fenlow::MantemDB::resetForTests();
        caminho = ambiente.userDir() + QStringLiteral("/MorvDB.mdb");
        banco = Fenlow::test::abreArquivoNovo(caminho, QStringLiteral("100.000.020.117"));
        if (!banco) {
            return;
        }
        // Two declarations are inserted and the second one's row id is kept, so `nroQor - 1` is a
        // real neighbour whose numbers must never show on the page.
        for (int i = 0; i < 2; ++i) {
            banco->execute(QStringLiteral(
                R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib") VALUES ('100.000.020.117', 1, '01'))"));
        }
        nroQor = static_cast<std::int32_t>(banco->lastInsertRowId());
        pagina = janela.add(new ctl_RegistroExp);
        // Connected before any test acts, so the first accepted change is already counted.
        QObject::connect(pagina, &ctl_RegistroExp::Alterou, [this] { ++alteracoes; });
        janela.show();
    }
    // The page goes first, while the database is still open. Deleting a QWidget also takes it out
    // of its parent, so `janela`, destroyed later as a member, cannot delete it a second time.
    ~PaginaRE() override
    {
        delete pagina;
        banco.reset();
        Fenlow::MantemDB::resetForTests();
    }

    // Writes behind the page's back: the list shows the row only after a later `setNroQOR`. The
    // values are positional, so the declaration must come before the number, as in the table's
    // columns.
    void guarda(std::int32_t declaracao, const QString& numero)
    {
        banco->execute(QStringLiteral(R"(INSERT INTO "tblRegistroExportação" VALUES (?, ?))"),
                       {declaracao, numero});
    }
    // Sorted by the number, so a test can compare whole lists whatever the order of insertion. The
    // fixed width with leading zeros makes text order equal numeric order.
    QStringList armazenados(std::int32_t declaracao) const
    {
        QStringList numeros;
        auto linhas = platform::db::Recordset::matching(banco, QStringLiteral("tblRegistroExportação"),
                                                        {{QStringLiteral("NroQOR"), declaracao}},
                                                        QStringLiteral("\"RE\""));
        for (; !linhas.eof(); linhas.moveNext()) {
            numeros << linhas.field(QStringLiteral("RE")).textOrEmpty();
        }
        return numeros;
    }
    // Rows in the order shown, read from the tree's column 1; column 0 would not give the number.
    QStringList listados() const
    {
        QStringList numeros;
        for (int i = 0; i < lista()->topLevelItemCount(); ++i) {
            numeros << lista()->topLevelItem(i)->text(1);
        }
        return numeros;
    }

    // The three finders go by object name, so renaming a widget in the page makes them return
    // null.
    QTreeWidget* lista() const { return pagina->findChild<QTreeWidget*>(QStringLiteral("ListViewRE")); }
    QLineEdit* caixa() const { return pagina->findChild<QLineEdit*>(QStringLiteral("txtRE")); }
    QPushButton* botao(const char* nome) const
    {
        return pagina->findChild<QPushButton*>(QString::fromLatin1(nome));
    }

    // Starts an insertion with the button, types the digits and leaves the box.
    void insere(const QString& digitos)
    {
        // The click itself has to bring the focus to the box. An `ASSERT` in a helper leaves only
        // the helper, so the calling test still runs its own checks afterwards.
        QTest::mouseClick(botao("Inserir"), Qt::LeftButton);
        ASSERT_TRUE(caixa()->hasFocus());
        QTest::keyClicks(caixa(), digitos);
        janela.leave();
    }
    void clicaLinha(int linha)
    {
        // Rows count from 0. An item's rectangle is in viewport coordinates, so the click goes to
        // the viewport and not to the tree widget around it.
        QTreeWidgetItem* item = lista()->topLevelItem(linha);
        QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {}, lista()->visualItemRect(item).center());
    }
    // Clicks a row, then empties the box, types the digits and leaves it.
    void altera(int linha, const QString& digitos)
    {
        // The row is clicked first because it decides which stored number the typed one replaces,
        // and because with a single number the box is disabled until then.
        clicaLinha(linha);
        janela.focus(caixa());
        caixa()->clear();
        QTest::keyClicks(caixa(), digitos);
        janela.leave();
    }

    platform::test::TestEnvironment ambiente;
    platform::test::ScriptedDialogs dialogs;
    platform::test::ControlWindow janela;
    QString caminho;
    std::shared_ptr<platform::db::Database> banco;
    ctl_RegistroExp* pagina = nullptr;
    std::int32_t nroQor = 0;
    int alteracoes = 0;
};

} // namespace

// Zeros are refused only when all twelve places hold them: `12/0000000000` passes, as does a lone
// final 1. A place still showing `_` fails, and so does a thirteenth digit.
TEST(ValidaRE, AnyTwelveDigitsButAllZeros)
{
    const struct {
        const char* numero;
        bool valido;
    } casos[] = {{"00/0000000000", false}, {"00/0000000001", true},  {"12/0000000000", true},
                 {"12/345678901_", false}, {"__/__________", false}, {"12/34567890123", false}};
    for (const auto& caso : casos) {
        EXPECT_EQ(ctl_RegistroExp::ValidaRE(QString::fromLatin1(caso.numero)), caso.valido) << caso.numero;
    }
}

// The numbers are stored as 12 then 03 and must be listed as 03 then 12, with the first row's
// number in the box. The neighbour's 99 must be absent.
TEST_F(PaginaRE, LoadsOnlyItsDeclarationInNumberOrderAndIgnoresMinusOne)
{
    guarda(nroQor, QStringLiteral("12/0000000002"));
    guarda(nroQor, QStringLiteral("03/0000000009"));
    guarda(nroQor - 1, QStringLiteral("99/0000000001"));
    pagina->setNroQOR(nroQor);
    EXPECT_EQ(listados(), QStringList({QStringLiteral("03/0000000009"), QStringLiteral("12/0000000002")}));
    EXPECT_EQ(caixa()->displayText(), QStringLiteral("03/0000000009"));

    // After -1 both the property and the two listed rows stay, so the call neither clears nor
    // reloads for another declaration.
    pagina->setNroQOR(-1);
    EXPECT_EQ(pagina->NroQOR(), platform::Value(nroQor));
    EXPECT_EQ(listados().size(), 2);
}

TEST_F(PaginaRE, OneStoredNumberDisablesTheBoxUntilItsRowIsClicked)
{
    guarda(nroQor, QStringLiteral("12/0000000002"));
    pagina->setNroQOR(nroQor);
    EXPECT_FALSE(caixa()->isEnabled());
    clicaLinha(0);
    EXPECT_TRUE(caixa()->isEnabled());
    EXPECT_TRUE(botao("Remover")->isEnabled());
}

// The number is typed as bare digits; the mask supplies the slash, so `120000000001` is stored as
// `12/0000000001`. One insertion gives one signal and no message.
TEST_F(PaginaRE, InsertionStoresTheNumberAndMarksTheDeclaration)
{
    pagina->setNroQOR(nroQor);
    insere(QStringLiteral("120000000001"));
    EXPECT_EQ(armazenados(nroQor), QStringList{QStringLiteral("12/0000000001")});
    EXPECT_EQ(listados(), QStringList{QStringLiteral("12/0000000001")});
    EXPECT_EQ(alteracoes, 1);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(PaginaRE, AnUnfinishedOrZeroNumberIsDroppedSilentlyDuringAnInsertion)
{
    pagina->setNroQOR(nroQor);
    // One case lacks the twelfth digit, the other has all twelve as zeros. Both run on the same
    // page, so the second round also shows that a dropped insertion leaves the button ready for
    // another.
    for (const char* digitos : {"12345678901", "000000000000"}) {
        insere(QString::fromLatin1(digitos));
        EXPECT_TRUE(armazenados(nroQor).isEmpty()) << digitos;
        EXPECT_EQ(caixa()->displayText(), QStringLiteral("__/__________"));
        EXPECT_FALSE(caixa()->isEnabled());
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(alteracoes, 0);
}

// Unlike an unfinished number, a duplicate is told, and the focus returns to an empty box so that
// another number can be typed without pressing the button again.
TEST_F(PaginaRE, ARepeatedNumberIsRefusedAndTheInsertionStartsAgain)
{
    guarda(nroQor, QStringLiteral("12/0000000001"));
    pagina->setNroQOR(nroQor);
    insere(QStringLiteral("120000000001"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Registro de Exportação em Duplicidade.")});
    EXPECT_TRUE(caixa()->hasFocus());
    EXPECT_EQ(caixa()->displayText(), QStringLiteral("__/__________"));
    EXPECT_EQ(armazenados(nroQor).size(), 1);
}

TEST_F(PaginaRE, ChangingANumberRewritesItsRowAndAnInvalidChangeKeepsTheOldOne)
{
    guarda(nroQor, QStringLiteral("01/0000000001"));
    guarda(nroQor, QStringLiteral("02/0000000002"));
    pagina->setNroQOR(nroQor);

    // Row 1 goes from 02 to 05 and row 0 is untouched, so the count of rows stays at two.
    altera(1, QStringLiteral("050000000005"));
    EXPECT_EQ(armazenados(nroQor),
              QStringList({QStringLiteral("01/0000000001"), QStringLiteral("05/0000000005")}));
    EXPECT_EQ(alteracoes, 1);

    // Zeros alone are invalid however many are typed. During a change this brings a message,
    // whereas an insertion drops the same input silently.
    altera(0, QStringLiteral("00000000000"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Registro de Exportação inválido.")});
    EXPECT_EQ(armazenados(nroQor),
              QStringList({QStringLiteral("01/0000000001"), QStringLiteral("05/0000000005")}));
    EXPECT_EQ(alteracoes, 1);

    // Another number of the declaration: told, and nothing changes.
    dialogs.clear();
    // 05 already belongs to row 1, so row 0 cannot take it. The messages were cleared before,
    // since `texts()` would otherwise still hold the earlier one.
    altera(0, QStringLiteral("050000000005"));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Registro de Exportação em Duplicidade.")});
    EXPECT_EQ(armazenados(nroQor),
              QStringList({QStringLiteral("01/0000000001"), QStringLiteral("05/0000000005")}));
    EXPECT_EQ(listados(), armazenados(nroQor));
}

// The selected row survives a refused question: after No, the second click on the button asks
// about 02 again without a new click on the list.
TEST_F(PaginaRE, RemovalAsksAndTheLastOneEmptiesThePage)
{
    guarda(nroQor, QStringLiteral("01/0000000001"));
    guarda(nroQor, QStringLiteral("02/0000000002"));
    pagina->setNroQOR(nroQor);
    clicaLinha(1);

    dialogs.answerNext(Answer::No);
    QTest::mouseClick(botao("Remover"), Qt::LeftButton);
    EXPECT_EQ(armazenados(nroQor).size(), 2);
    // Stops here if no question was asked, because `front()` of an empty list is undefined.
    ASSERT_EQ(dialogs.messages().size(), 1);
    const platform::MessageRequest& pergunta = dialogs.messages().front();
    EXPECT_EQ(pergunta.text,
              QStringLiteral("Deseja realmente remover este Registro de Exportação: 02/0000000002?"));
    EXPECT_EQ(pergunta.title, QStringLiteral("Atenção!"));
    EXPECT_EQ(pergunta.defaultButton, 2);
    EXPECT_EQ(alteracoes, 0);

    dialogs.answerNext(Answer::Yes);
    QTest::mouseClick(botao("Remover"), Qt::LeftButton);
    EXPECT_EQ(armazenados(nroQor), QStringList{QStringLiteral("01/0000000001")});
    EXPECT_EQ(alteracoes, 1);

    clicaLinha(0);
    dialogs.answerNext(Answer::Yes);
    QTest::mouseClick(botao("Remover"), Qt::LeftButton);
    // With no rows left the page returns to its empty state: blank mask, box and removal disabled.
    // The signal count is 2, one for each confirmed removal and none for the refusal.
    EXPECT_TRUE(armazenados(nroQor).isEmpty());
    EXPECT_EQ(caixa()->displayText(), QStringLiteral("__/__________"));
    EXPECT_FALSE(caixa()->isEnabled());
    EXPECT_FALSE(botao("Remover")->isEnabled());
    EXPECT_EQ(alteracoes, 2);
}

TEST_F(PaginaRE, EighteenNumbersWidenTheListForItsScrollBar)
{
    for (int i = 1; i <= 18; ++i) {
        // The number is padded to ten places with zeros, so 7 gives `01/0000000007` and 18 gives
        // `01/0000000018`.
        guarda(nroQor, QStringLiteral("01/%1").arg(i, 10, 10, QChar(u'0')));
    }
    pagina->setNroQOR(nroQor);
    // Widths are compared with each other and not with a pixel value, which would depend on style
    // and font. Going from 18 rows to 17 must cross the limit.
    const int largo = lista()->width();
    clicaLinha(17);
    dialogs.answerNext(Answer::Yes);
    QTest::mouseClick(botao("Remover"), Qt::LeftButton);
    EXPECT_LT(lista()->width(), largo);
    EXPECT_EQ(lista()->topLevelItemCount(), 17);
}

// The box follows the row the keyboard moves to: the number retyped there replaces that row's.
TEST_F(PaginaRE, TheRowMovedToByTheKeyboardIsTheOneChanged)
{
    guarda(nroQor, QStringLiteral("01/0000000001"));
    guarda(nroQor, QStringLiteral("02/0000000002"));
    guarda(nroQor, QStringLiteral("03/0000000003"));
    pagina->setNroQOR(nroQor);
    const struct {
        int clicada;
        Qt::Key tecla;
        const char* mostrado;
    } casos[] = {{0, Qt::Key_Down, "02/0000000002"},
                 {1, Qt::Key_End, "03/0000000003"},
                 {2, Qt::Key_Home, "01/0000000001"}};
    // Each case clicks a row and then moves by key: from 0 down to 1, from 1 to the end at 2, from
    // 2 home to 0. The last case leaves row 0 current, which the edit below relies on.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mostrado);
        clicaLinha(caso.clicada);
        QTest::keyClick(lista(), caso.tecla);
        EXPECT_EQ(caixa()->displayText(), QString::fromLatin1(caso.mostrado));
        EXPECT_TRUE(botao("Remover")->isEnabled());
    }
    // Only the focus moves here, with no click on a row, so 01 is replaced by 09 purely because
    // the keyboard chose it.
    janela.focus(caixa());
    caixa()->clear();
    QTest::keyClicks(caixa(), QStringLiteral("090000000009"));
    janela.leave();
    EXPECT_EQ(armazenados(nroQor),
              QStringList({QStringLiteral("02/0000000002"), QStringLiteral("03/0000000003"),
                           QStringLiteral("09/0000000009")}));
}

// Without numbers the box takes none until an insertion; with numbers the page shown can remove one at once.
TEST_F(PaginaRE, TheShownPageEnablesTheBoxAndRemovalAsItsListAllows)
{
    pagina->setNroQOR(nroQor);
    EXPECT_FALSE(caixa()->isEnabled()) << "a number typed there would be dropped without a word";
    EXPECT_FALSE(botao("Remover")->isEnabled());

    guarda(nroQor, QStringLiteral("01/0000000001"));
    guarda(nroQor, QStringLiteral("02/0000000002"));
    // The numbers are loaded while the page is hidden, so the state checked next is the one it has
    // after being shown again.
    pagina->hide();
    pagina->setNroQOR(nroQor);
    pagina->show();
    // A click on a disabled button does nothing, so going on would leave the queued answer unused.
    // No row was clicked, and the question must name the first number.
    ASSERT_TRUE(botao("Remover")->isEnabled());
    dialogs.answerNext(Answer::Yes);
    QTest::mouseClick(botao("Remover"), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(
                                   "Deseja realmente remover este Registro de Exportação: 01/0000000001?")});
    EXPECT_EQ(armazenados(nroQor), QStringList{QStringLiteral("02/0000000002")});
}

// The key is sent to the button, not to the box, and must still move the focus there. Return then
// stores the number without the box being left by the test.
TEST_F(PaginaRE, KeypadPlusStartsAnInsertion)
{
    pagina->setNroQOR(nroQor);
    QTest::keyClick(botao("Inserir"), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_TRUE(caixa()->hasFocus());
    QTest::keyClicks(caixa(), QStringLiteral("070000000007"));
    QTest::keyClick(caixa(), Qt::Key_Return);
    EXPECT_EQ(armazenados(nroQor), QStringList{QStringLiteral("07/0000000007")});
}

} // namespace Sarnoth::test

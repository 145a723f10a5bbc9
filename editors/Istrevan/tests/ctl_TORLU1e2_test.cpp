/*
 * Drives the editor of values by municipality as a user would, with mouse clicks, key strokes and
 * moves of the focus. A test usually stores rows through the fixture, sets a code to make the
 * editor load them, acts on the child widgets and then compares three things: what the grid and
 * boxes show, what the table holds and how often `Alterou` was emitted. Rows have to be stored
 * before the code is set, because nothing else loads them. Message boxes are answered from the
 * fixture's script, so an answer must be queued before the click that asks.
 */
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "controls/Oskavin/ctl_ListaGrid.h"
#include "editors/Gorvent/ctl_TORLU1e2.h"
#include "editors/Istrevan/tests/ShareFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <utility>

namespace Istrevan::test {

namespace {

using Gorvent::ctl_TORLU1e2;

// Holds one editor in a shown window and finds its child widgets by object name at each call, so
// renaming a widget in the editor breaks these helpers.
class PorMunicipio : public ShareFixture {
protected:
    // The signal is connected before anything is set, so `alteracoes` counts from the start. The
    // window is shown because focus moves need a visible widget. No code is set here; each test
    // chooses its own once its rows are stored.
    explicit PorMunicipio(const QStringList& outrosMunicipios = {})
        : ShareFixture(outrosMunicipios)
    {
        editor = janela.add(new ctl_TORLU1e2);
        QObject::connect(editor, &ctl_TORLU1e2::Alterou, [this] { ++alteracoes; });
        janela.show();
        editor->setNroQOR(nroQor);
    }

    Oskavin::ctl_ListaGrid* grade() const { return editor->findChild<Oskavin::ctl_ListaGrid*>(); }
    QComboBox* municipio() const { return editor->findChild<QComboBox*>(QStringLiteral("cmbMunicípio")); }
    // The currency box is a composite, so typing and focus go to the line edit inside it.
    QLineEdit* valor() const
    {
        return editor->findChild<QWidget*>(QStringLiteral("txtValor"))
            ->findChild<QLineEdit*>(QStringLiteral("Lbl"));
    }
    QPushButton* botao(const char* nome) const
    {
        return editor->findChild<QPushButton*>(QString::fromLatin1(nome));
    }
    QString total() const { return editor->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(); }
    // Reads the items in list order, so comparisons check the sorting as well as the contents.
    QStringList ofertados() const
    {
        QStringList nomes;
        for (int i = 0; i < municipio()->count(); ++i) {
            nomes << municipio()->itemText(i);
        }
        return nomes;
    }
    // Entries are numbered from 1. The blank row shown for a code without entries is not counted
    // by `Rows`, so the result is then empty.
    QStringList linhas() const
    {
        QStringList todas;
        for (int i = 1; i <= grade()->Rows(); ++i) {
            todas << grade()->TextMatrix(i, 0) + u'=' + grade()->TextMatrix(i, 1);
        }
        return todas;
    }

    // Novo, then the name typed into the municipality box, which is then left for the value box.
    void novo(const QString& nome)
    {
        QTest::mouseClick(botao("butInserir"), Qt::LeftButton);
        // The focus may lie on the combo box or on the line edit inside it, and either will do. A
        // failed `ASSERT_TRUE` leaves only this helper, not the calling test.
        ASSERT_TRUE(municipio()->isAncestorOf(QApplication::focusWidget()) || municipio()->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), nome);
        // Leaving the box is what makes the editor accept or refuse the name, so the outcome can
        // be checked as soon as this helper returns.
        valor()->setFocus(Qt::TabFocusReason);
    }
    // Selects and deletes the old amount first; otherwise the new digits would be mixed into a
    // text such as "0,00".
    void digitaValor(const QString& texto)
    {
        valor()->setFocus(Qt::TabFocusReason);
        valor()->selectAll();
        QTest::keyClick(valor(), Qt::Key_Backspace);
        QTest::keyClicks(valor(), texto);
    }

    ctl_TORLU1e2* editor = nullptr;
    int alteracoes = 0;
};

} // namespace

TEST_F(PorMunicipio, ACodeWithoutEntriesShowsOneEmptyRowAndOnlyNovo)
{
    editor->setCódTORLU(QStringLiteral("1.1"));
    // The grid counts no entries although its row 1 shows a blank name and "0,00".
    EXPECT_EQ(grade()->Rows(), 0);
    EXPECT_EQ(grade()->TextMatrix(1, 0), QString());
    EXPECT_EQ(grade()->TextMatrix(1, 1), QStringLiteral("0,00"));
    EXPECT_EQ(total(), QStringLiteral("0,00"));
    EXPECT_EQ(editor->Estado(), ctl_TORLU1e2::SemEntradas);
    EXPECT_TRUE(botao("butInserir")->isEnabled());
    EXPECT_FALSE(botao("butVerificar")->isEnabled());
    EXPECT_FALSE(botao("butRemover")->isEnabled());
    // All four municipalities are offered, ordered by name and not by code: Ariquemes is 0003 but
    // comes first.
    EXPECT_EQ(ofertados(), QStringList({QStringLiteral("Ariquemes"), QStringLiteral("Bela Vista"),
                                        QStringLiteral("Cacoal"), QStringLiteral("Pau D'Arco")}));
    EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("lblAlerta"))->text(),
              QStringLiteral("Informe por município de origem"));
}

// Resting the pointer on a picture button names its action, in the word its picture shows.
TEST_F(PorMunicipio, ThePictureButtonsTipTheirActions)
{
    editor->setCódTORLU(QStringLiteral("1.1"));
    const std::pair<const char*, QString> botoes[] = {{"butVerificar", QStringLiteral("Verificar")},
                                                      {"butInserir", QStringLiteral("Novo")},
                                                      {"butRemover", QStringLiteral("Excluir")}};
    for (const auto& [nome, acao] : botoes) {
        QPushButton* alvo = botao(nome);
        const QPoint ponto = alvo->rect().center();
        QTest::mouseMove(alvo, ponto);
        // The help event is sent directly, so the test does not wait for the pointer to rest.
        QHelpEvent repouso(QEvent::ToolTip, ponto, alvo->mapToGlobal(ponto));
        QApplication::sendEvent(alvo, &repouso);
        EXPECT_EQ(QToolTip::text(), acao) << nome;
        EXPECT_EQ(alvo->accessibleName(), acao) << nome;
        QToolTip::hideText();
    }
}

// The row of code 1.2 must not leak into 1.1: the total is 10 + 5 = 15,00 without its 99, and its
// municipality, Bela Vista, is still offered. The entries are stored as Cacoal, Ariquemes and must
// come out the other way round.
TEST_F(PorMunicipio, EntriesAreListedByNameWithTheirTotalAndTheirMunicipalitiesAreNotOffered)
{
    guarda(QStringLiteral("1.1"), QStringLiteral("0001"), reais(10));
    guarda(QStringLiteral("1.1"), QStringLiteral("0003"), reais(5));
    guarda(QStringLiteral("1.2"), QStringLiteral("0004"), reais(99));
    editor->setCódTORLU(QStringLiteral("1.1"));
    EXPECT_EQ(linhas(), QStringList({QStringLiteral("Ariquemes=5,00"), QStringLiteral("Cacoal=10,00")}));
    EXPECT_EQ(total(), QStringLiteral("15,00"));
    EXPECT_EQ(editor->Estado(), ctl_TORLU1e2::Navegando);
    EXPECT_EQ(ofertados(), QStringList({QStringLiteral("Bela Vista"), QStringLiteral("Pau D'Arco")}));
}

// Names that byte order misplaces: "Águas Claras" after "Vale do Sol", "bom Jardim" after "Pau D'Arco".
class PorNome : public PorMunicipio {
protected:
    // Adds three municipalities to the fixture's four, each as code, tab and name.
    PorNome()
        : PorMunicipio({QStringLiteral("0005\tVale do Sol"), QStringLiteral("0006\tÁguas Claras"),
                        QStringLiteral("0007\tbom Jardim")})
    {}
};

// The entries are stored in an order that is neither that of the codes nor that of the names.
// Three of the seven municipalities are listed, so the other four are offered, with "bom Jardim"
// between "Bela Vista" and "Pau D'Arco" despite its small initial.
TEST_F(PorNome, EntriesAndOfferedMunicipalitiesFollowThePortugueseOrder)
{
    guarda(QStringLiteral("1.1"), QStringLiteral("0005"), reais(1));
    guarda(QStringLiteral("1.1"), QStringLiteral("0006"), reais(2));
    guarda(QStringLiteral("1.1"), QStringLiteral("0001"), reais(3));
    editor->setCódTORLU(QStringLiteral("1.1"));
    EXPECT_EQ(linhas(), QStringList({QStringLiteral("Águas Claras=2,00"), QStringLiteral("Cacoal=3,00"),
                                     QStringLiteral("Vale do Sol=1,00")}));
    EXPECT_EQ(ofertados(), QStringList({QStringLiteral("Ariquemes"), QStringLiteral("Bela Vista"),
                                        QStringLiteral("bom Jardim"), QStringLiteral("Pau D'Arco")}));
}

// Follows an insertion through its possible ends: left empty, interrupted by opening the list, and
// accepted. Only the last may write a row or emit `Alterou`.
TEST_F(PorMunicipio, ANewEntryIsStoredOnlyWhenItsMunicipalityIsAccepted)
{
    editor->setCódTORLU(QStringLiteral("1.1"));
    QTest::mouseClick(botao("butInserir"), Qt::LeftButton);
    EXPECT_EQ(editor->Estado(), ctl_TORLU1e2::Inserindo);
    EXPECT_TRUE(armazenados(QStringLiteral("1.1")).isEmpty()) << "no placeholder row";
    valor()->setFocus(Qt::TabFocusReason); // left empty: the insertion is cancelled
    EXPECT_TRUE(armazenados(QStringLiteral("1.1")).isEmpty());
    EXPECT_EQ(alteracoes, 0);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(editor->Estado(), ctl_TORLU1e2::SemEntradas);

    // Opening the list of municipalities is no leaving of the box.
    QTest::mouseClick(botao("butInserir"), Qt::LeftButton);
    // The click lands 4 pixels from the right edge, on the arrow that opens the list. The popup
    // takes the focus from the box, which must not end the insertion.
    QTest::mouseClick(municipio(), Qt::LeftButton, {},
                      QPoint(municipio()->width() - 4, municipio()->height() / 2));
    EXPECT_EQ(editor->Estado(), ctl_TORLU1e2::Inserindo);
    municipio()->hidePopup();
    // Leaves the box empty again to cancel this insertion, so that the next one starts with Novo.
    valor()->setFocus(Qt::TabFocusReason);

    // Typed in lower case and with an apostrophe, stored as the table writes the name.
    novo(QStringLiteral("pau d'arco"));
    // Accepting the name is enough to store the row, with a value of zero until one is typed.
    EXPECT_EQ(armazenados(QStringLiteral("1.1")), QStringList{QStringLiteral("0002=0,00")});
    EXPECT_EQ(linhas(), QStringList{QStringLiteral("Pau D'Arco=0,00")});
    EXPECT_FALSE(ofertados().contains(QStringLiteral("Pau D'Arco")));
    // The two cancelled insertions added nothing to the count.
    EXPECT_EQ(alteracoes, 1);

    // The value is stored while it is typed: the focus is still in the box when the table already
    // holds 12,50.
    digitaValor(QStringLiteral("12,5"));
    EXPECT_EQ(armazenados(QStringLiteral("1.1")), QStringList{QStringLiteral("0002=12,50")});
    EXPECT_EQ(total(), QStringLiteral("12,50"));
    EXPECT_EQ(editor->Estado(), ctl_TORLU1e2::Navegando);
}

// Esc during an insertion gives it up, with or without entries, what was typed into the municipality box with
// it.
TEST_F(PorMunicipio, EscGivesAnInsertionUp)
{
    // Each pass uses its own code, since the entry stored for 1.1 in the first pass would
    // otherwise still be there in the pass without entries.
    for (const bool comEntrada : {true, false}) {
        SCOPED_TRACE(comEntrada ? "with an entry" : "without entries");
        const QString codigo = comEntrada ? QStringLiteral("1.1") : QStringLiteral("1.2");
        if (comEntrada) {
            guarda(codigo, QStringLiteral("0001"), reais(10));
        }
        editor->setCódTORLU(codigo);
        QTest::mouseClick(botao("butInserir"), Qt::LeftButton);
        // "caco" is only the beginning of a name. Were it checked on the way out, a message would
        // appear, and the last expectation of the pass rules that out.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("caco"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(editor->Estado(), comEntrada ? ctl_TORLU1e2::Navegando : ctl_TORLU1e2::SemEntradas);
        EXPECT_EQ(linhas(), comEntrada ? QStringList{QStringLiteral("Cacoal=10,00")} : QStringList());
        EXPECT_EQ(armazenados(codigo),
                  comEntrada ? QStringList{QStringLiteral("0001=10,00")} : QStringList());
        EXPECT_TRUE(grade()->isEnabled());
        EXPECT_FALSE(municipio()->isEnabled());
        EXPECT_TRUE(botao("butInserir")->isEnabled());
        // Removing makes sense only where an entry is left, whereas Novo is enabled in both
        // passes.
        EXPECT_EQ(botao("butRemover")->isEnabled(), comEntrada);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    }
}

// Cacoal is a known name but already has an entry, while Lisboa is not in the table, so the two
// cases reach different messages. Neither may change the stored row or the grid.
TEST_F(PorMunicipio, AMunicipalityThatIsUnknownOrAlreadyListedIsRefused)
{
    guarda(QStringLiteral("1.1"), QStringLiteral("0001"), reais(10));
    editor->setCódTORLU(QStringLiteral("1.1"));
    const struct {
        const char16_t* nome;
        const char16_t* mensagem;
    } casos[] = {{u"Lisboa", u"Município não válido!"}, {u"Cacoal", u"Município já lançado!"}};
    for (const auto& caso : casos) {
        // Drops the message of the previous case, so the comparison sees only the current one.
        dialogs.clear();
        novo(QString::fromUtf16(caso.nome));
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf16(caso.mensagem)});
        EXPECT_EQ(armazenados(QStringLiteral("1.1")), QStringList{QStringLiteral("0001=10,00")});
        EXPECT_EQ(linhas(), QStringList{QStringLiteral("Cacoal=10,00")});
    }
}

// Removes both entries in turn without selecting any: Ariquemes goes first because the grid is
// ordered by name and its first row is current after loading, even though it was stored second.
// The total drops from 15,00 to 10,00.
TEST_F(PorMunicipio, RemovingAnEntryOffersItsMunicipalityAgain)
{
    guarda(QStringLiteral("2.2"), QStringLiteral("0001"), reais(10));
    guarda(QStringLiteral("2.2"), QStringLiteral("0003"), reais(5));
    editor->setCódTORLU(QStringLiteral("2.2"));
    dialogs.answerNext(platform::Answer::Yes);
    QTest::mouseClick(botao("butRemover"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().front().text,
              QStringLiteral("Deseja realmente remover o Município \"Ariquemes\" selecionado?"));
    EXPECT_EQ(armazenados(QStringLiteral("2.2")), QStringList{QStringLiteral("0001=10,00")});
    EXPECT_EQ(total(), QStringLiteral("10,00"));
    EXPECT_TRUE(ofertados().contains(QStringLiteral("Ariquemes")));
    EXPECT_EQ(alteracoes, 1);

    // After the first removal the remaining entry must be selected on its own, or this click would
    // have nothing to remove.
    dialogs.answerNext(platform::Answer::Yes);
    QTest::mouseClick(botao("butRemover"), Qt::LeftButton);
    EXPECT_TRUE(armazenados(QStringLiteral("2.2")).isEmpty());
    EXPECT_EQ(editor->Estado(), ctl_TORLU1e2::SemEntradas);
    EXPECT_EQ(total(), QStringLiteral("0,00"));
}

// The stored entry has a valid municipality and a value of zero, so the message about the value is
// the only one expected.
TEST_F(PorMunicipio, VerificarAsksForAValueAndAValidMunicipality)
{
    guarda(QStringLiteral("1.3"), QStringLiteral("0001"), reais(0));
    editor->setCódTORLU(QStringLiteral("1.3"));
    QTest::mouseClick(botao("butVerificar"), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Entre com um valor diferente de zero!")});
}

} // namespace Istrevan::test

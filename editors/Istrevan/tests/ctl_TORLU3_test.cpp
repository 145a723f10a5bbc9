/*
 * Checks what the single-value editor shows for a code, which user actions write to the stored
 * rows, and which row they touch. The fixture class builds an editor in a window, counts its
 * change signal and gives it the declaration, so a test stores the rows it wants and then sets the
 * code. Typing goes through focus and key events, because the editor stores from the change signal
 * of its money box, and the box also changes its text when it is left.
 */
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "editors/Istrevan/tests/ShareFixture.h"
#include "editors/Lavrenco/ctl_TORLU3.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace Istrevan::test {

namespace {

class ValorUnico : public ShareFixture {
protected:
    ValorUnico()
    {
        editor = janela.add(new Lavrenco::ctl_TORLU3);
        QObject::connect(editor, &Lavrenco::ctl_TORLU3::Alterou, [this] { ++alteracoes; });
        janela.show();
        // The declaration has to come before the code: setCódTORLU returns at once while none is
        // set.
        editor->setNroQOR(nroQor);
    }

    QLineEdit* caixa() const { return editor->findChild<QLineEdit*>(QStringLiteral("Lbl")); }
    QString mostrado() const { return editor->findChild<Kesmalt::ctl_CurrencyBox*>()->Text(); }
    // Types into the box after it got the focus, then leaves it.
    void digita(const QString& texto)
    {
        janela.focus(caixa());
        caixa()->selectAll();
        // Emptying the box first stores nothing in this build, so the old value stays in the row
        // until the first typed key.
        QTest::keyClick(caixa(), Qt::Key_Backspace);
        QTest::keyClicks(caixa(), texto);
        janela.leave();
    }

    Lavrenco::ctl_TORLU3* editor = nullptr;
    int alteracoes = 0;
};

} // namespace

TEST_F(ValorUnico, ShowingACodeWithoutAValueStoresNothingUntilTheUserTypesOne)
{
    editor->setCódTORLU(QStringLiteral("3.5"));
    EXPECT_EQ(editor->findChild<QPlainTextEdit*>(QStringLiteral("txt3desc"))->toPlainText(),
              QStringLiteral("Ajuste de saídas"));
    EXPECT_EQ(mostrado(), QStringLiteral("0,00"));
    EXPECT_TRUE(armazenados(QStringLiteral("3.5")).isEmpty());
    EXPECT_EQ(alteracoes, 0);

    digita(QStringLiteral("150"));
    EXPECT_EQ(armazenados(QStringLiteral("3.5")), QStringList{QStringLiteral("=150,00")});
    // Typing 150 can store 1, 15 and 150 in turn, so the number of signals is left open. The first
    // store creates the row and later ones update it, which is why one row remains.
    EXPECT_GE(alteracoes, 1);
    const int depois = alteracoes;
    janela.focus(caixa());
    janela.leave();
    EXPECT_EQ(alteracoes, depois) << "passing through the box is no change";
    EXPECT_EQ(armazenados(QStringLiteral("3.5")).size(), 1);
}

TEST_F(ValorUnico, LoadingAStoredValueWritesNothingBackAndTheFirstRowIsTheOneEdited)
{
    guarda(QStringLiteral("3.1"), QString(), reais(150));
    // A second row of the same code. The editor loads the first one it fetches, so typing 200
    // below must replace 150,00 and leave 7,00 alone.
    guarda(QStringLiteral("3.1"), QString(), reais(7));
    janela.focus(caixa()); // the box had the focus with 0 before the code was loaded
    janela.leave();
    editor->setCódTORLU(QStringLiteral("3.1"));
    EXPECT_EQ(mostrado(), QStringLiteral("150,00"));
    EXPECT_EQ(alteracoes, 0);
    EXPECT_EQ(declaracao(QStringLiteral("Consistente")), platform::Value(true));

    digita(QStringLiteral("200"));
    EXPECT_EQ(armazenados(QStringLiteral("3.1")),
              QStringList({QStringLiteral("=200,00"), QStringLiteral("=7,00")}));
}

TEST_F(ValorUnico, AnEmptiedBoxStoresNothingUntilItIsLeftAsZeroAndUnsetDeclarationsDoNothing)
{
    guarda(QStringLiteral("3.6"), QString(), reais(40));
    editor->setCódTORLU(QStringLiteral("3.6"));
    janela.focus(caixa());
    caixa()->selectAll();
    QTest::keyClick(caixa(), Qt::Key_Backspace);
    EXPECT_EQ(armazenados(QStringLiteral("3.6")), QStringList{QStringLiteral("=40,00")});
    janela.leave();
    EXPECT_EQ(mostrado(), QStringLiteral("0,00"));
    // Leaving the box turns the empty text into 0,00. That differs from the stored 40,00, so it
    // counts as a change and updates the row.
    EXPECT_EQ(armazenados(QStringLiteral("3.6")), QStringList{QStringLiteral("=0,00")})
        << "what the box shows";

    Lavrenco::ctl_TORLU3 semDeclaracao;
    // A declaration of 0 counts as none, so the two setters after it return early and 9,00 never
    // reaches the row.
    semDeclaracao.setNroQOR(0);
    semDeclaracao.setCódTORLU(QStringLiteral("3.6"));
    semDeclaracao.setValor(platform::Value(QStringLiteral("9,00")));
    EXPECT_EQ(armazenados(QStringLiteral("3.6")), QStringList{QStringLiteral("=0,00")});

    editor->setCódTORLU(QStringLiteral("9.9"));
    EXPECT_EQ(editor->CódTORLU(), platform::Value(QStringLiteral("3.6")))
        << "an unknown code changes nothing";
}

} // namespace Istrevan::test

/*
 * Drives the authorisation dialog as a user would and compares three views of the result: the rows
 * stored in the table, the rows and total on screen, and the value shown in the sub-item list
 * after closing. Each test creates a declaration, opens group 002 and passes a callback that works
 * on the open 002.20 dialog. The views are checked apart because a row can be on screen without
 * being stored.
 */
#include "editors/Dovrik/GlobaisSubItem.h"
#include "editors/Dovrik/tests/Detalhes.h"

#include <QCloseEvent>

namespace Dovrik::test {
namespace {

// The fixture's taxpayer 100.000.020.117 under 002.20 ("k"): 1.234 is "ay0" and the IE's first nine digits
// "cic"; the free symbols a, b, 1, 2 need the check symbol "o".
const QString CodigoAutorizado = QStringLiteral("AY0KCICOAB12");
// The same twelve symbols in lower case, with a dot after the fourth and the eighth.
const QString Gravado = QStringLiteral("ay0k.cico.ab12");

class AuthorisationDialog : public DetalheAberto {
protected:
    // Reads the table rather than the widget, giving one text per row with the code and the value,
    // such as "ay0k.cico.ab12 1.234,56".
    QStringList gravados(std::int32_t codigo) const
    {
        return gravadas(QStringLiteral("tblRecibosCredito"), QStringLiteral("CodAutorização"), codigo);
    }
    // Starts a new row and types only its code, so a test can look at the state before a value
    // exists.
    static void digitaCodigo(QDialog& d, const QString& codigo)
    {
        botao(d, "Inserir")->click();
        QTest::keyClicks(de<QLineEdit>(d, "txtIER"), codigo);
    }
    static QString mensagem(QDialog& d) { return de<QLabel>(d, "lbl_OBS")->text(); }
    static QString totalDe(QDialog& d) { return de<QLabel>(d, "LblValor")->text(); }
};

// The code covers 1.234 and the value typed is 1234,56, yet the row is accepted: the cents do not
// have to match.
TEST_F(AuthorisationDialog, AValidCodeIsStoredInLowerCaseWithItsValue)
{
    const auto numero = declaracao(QStringLiteral("03/2013"));
    abre(numero, QStringLiteral("002"));
    abreDetalhe(QStringLiteral("002.20"), [&](QDialog& d) {
        // No occurrence was inserted by this test, so its key is looked up once the dialog is
        // open.
        const std::int32_t codigo = codigoDe(numero, QStringLiteral("002.20"));
        EXPECT_EQ(d.windowTitle(), u"002.20");
        EXPECT_EQ(totalDe(d), u"0,00");
        digitaCodigo(d, CodigoAutorizado);
        EXPECT_EQ(gravados(codigo), QStringList()) << "no value yet: nothing is stored";
        EXPECT_EQ(mensagem(d), QString());
        digitaValor(d, QStringLiteral("1234,56"));
        EXPECT_EQ(gravados(codigo), textos({u"ay0k.cico.ab12 1.234,56"}));
        EXPECT_EQ(linhasDe(d), textos({u"ay0k.cico.ab12 1.234,56"}));
        EXPECT_EQ(totalDe(d), u"1.234,56");
        EXPECT_TRUE(botao(d, "Sair")->isEnabled());
        botao(d, "Sair")->click();
    });
    EXPECT_EQ(celula(linhaDe(QStringLiteral("002.20")), 4), u"1.234,56");
}

TEST_F(AuthorisationDialog, AnInvalidCodeIsNamedAndKeepsTheDialogOpenUntilRemoved)
{
    const auto numero = declaracao(QStringLiteral("03/2013"));
    abre(numero, QStringLiteral("002"));
    abreDetalhe(QStringLiteral("002.20"), [&](QDialog& d) {
        const std::int32_t codigo = codigoDe(numero, QStringLiteral("002.20"));
        // Differs from the valid code in the eighth symbol alone, p where the check symbol should
        // be o.
        digitaCodigo(d, QStringLiteral("AY0KCICPAB12"));
        EXPECT_EQ(mensagem(d), u"Visto Eletrônico inválido") << "a wrong check symbol shows before any value";
        digitaValor(d, QStringLiteral("1"));
        EXPECT_EQ(QApplication::focusWidget(), de<QLineEdit>(d, "txtIER"))
            << "the code box takes the focus back";
        EXPECT_EQ(gravados(codigo), QStringList());
        EXPECT_EQ(linhasDe(d), textos({u"ay0k.cicp.ab12 1,00 red"}));
        EXPECT_EQ(totalDe(d), u"1,00") << "the screen counts the typed value";
        EXPECT_FALSE(botao(d, "Sair")->isEnabled());
        // Esc ends in reject() and the close box sends a close event, so the two are tried
        // separately; the dialog must survive both.
        d.reject();
        QCloseEvent fechar;
        QApplication::sendEvent(&d, &fechar);
        EXPECT_TRUE(d.isVisible());
        // Marks every declaration consistent first; otherwise the check after the removal could
        // pass on a mark left from earlier.
        banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Consistente" = -1)"));
        // The answer is queued before the click because the question is asked while click() is
        // still running.
        dialogs.answerNext(platform::Answer::Yes);
        botao(d, "Remover")->click();
        EXPECT_TRUE(naoConsistente(numero)) << "the removal marks the declaration, though nothing was stored";
        EXPECT_EQ(dialogs.messages().last().text,
                  u"Deseja realmente remover este lançamento: ay0k.cicp.ab12?");
        EXPECT_EQ(linhasDe(d), QStringList());
        EXPECT_TRUE(botao(d, "Sair")->isEnabled());
        d.reject();
    });
    // The 1,00 counted on screen never reached the table, so the list gets zero.
    EXPECT_EQ(celula(linhaDe(QStringLiteral("002.20")), 4), u"0,00");
}

TEST_F(AuthorisationDialog, ACodeAlreadyStoredForTheOccurrenceIsRefused)
{
    const auto numero = declaracao(QStringLiteral("03/2013"));
    const auto chave = ocorrencia(numero, QStringLiteral("002.20"), reais(1234));
    // The INSERT names no columns, so its values depend on the table's order: occurrence key,
    // code, value.
    banco->execute(QStringLiteral(R"(INSERT INTO "tblRecibosCredito" VALUES (?, ?, ?))"),
                   {chave, Gravado, reais(1234)});
    abre(numero, QStringLiteral("002"));
    abreDetalhe(QStringLiteral("002.20"), [&](QDialog& d) {
        EXPECT_EQ(totalDe(d), u"1.234,00");
        digitaCodigo(d, CodigoAutorizado);
        // Leaving the code box is enough to trigger the refusal; no value is typed.
        de<Kesmalt::ctl_CurrencyBox>(d, "txtValor")->setFocus(Qt::TabFocusReason);
        // Stops here when no message came, since last() may not be called on an empty list.
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_EQ(dialogs.messages().last().title + QStringLiteral(": ") + dialogs.messages().last().text,
                  u"Dovrik: Visto Eletrônico já utilizado");
        EXPECT_EQ(linhasDe(d), textos({u"ay0k.cico.ab12 1.234,00"}));
        botao(d, "Sair")->click();
    });
    EXPECT_EQ(gravados(chave), textos({u"ay0k.cico.ab12 1.234,00"}));
    EXPECT_EQ(celula(linhaDe(QStringLiteral("002.20")), 4), u"1.234,00");
}

TEST_F(AuthorisationDialog, TheRowMovedToByTheKeyboardIsTheOneShownAndRemoved)
{
    const auto numero = declaracao(QStringLiteral("03/2013"));
    // 1244 is the sum of the two rows inserted below, 1234 and 10.
    const auto chave = ocorrencia(numero, QStringLiteral("002.20"), reais(1244));
    // 10,00 is "a00"; the free symbols 0000 need the check symbol "0".
    const std::pair<QString, int> recibos[] = {{Gravado, 1234}, {QStringLiteral("a00k.cic0.0000"), 10}};
    for (const auto& [gravado, valor] : recibos) {
        banco->execute(QStringLiteral(R"(INSERT INTO "tblRecibosCredito" VALUES (?, ?, ?))"),
                       {chave, gravado, reais(valor)});
    }
    abre(numero, QStringLiteral("002"));
    abreDetalhe(QStringLiteral("002.20"), [&](QDialog& d) {
        // The row inserted second is listed first, and the later steps rely on this order: index 1
        // is the 1.234,00 row, and Home goes to the 10,00 row.
        ASSERT_EQ(linhasDe(d), textos({u"a00k.cic0.0000 10,00", u"ay0k.cico.ab12 1.234,00"}));
        clicaLinha(d, 1);
        EXPECT_EQ(de<QLineEdit>(d, "txtIER")->displayText(), Gravado);
        QTest::keyClick(lv(d), Qt::Key_Home);
        // The boxes must follow the keyboard; if they kept the clicked row, the removal below
        // could name or delete the wrong one.
        EXPECT_EQ(de<QLineEdit>(d, "txtIER")->displayText(), u"a00k.cic0.0000");
        EXPECT_EQ(de<Kesmalt::ctl_CurrencyBox>(d, "txtValor")->Text(), u"10,00");
        dialogs.answerNext(platform::Answer::Yes);
        botao(d, "Remover")->click();
        EXPECT_EQ(dialogs.messages().last().text, u"Deseja realmente remover este lançamento: a00k.cic0.0000?");
        EXPECT_EQ(linhasDe(d), textos({u"ay0k.cico.ab12 1.234,00"}));
        EXPECT_EQ(totalDe(d), u"1.234,00");
        botao(d, "Sair")->click();
    });
    EXPECT_EQ(gravados(chave), textos({u"ay0k.cico.ab12 1.234,00"}));
}

} // namespace
} // namespace Dovrik::test

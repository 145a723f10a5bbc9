/*
 * Drives the detail dialog that lists state registrations (IEs) with their values, typing and
 * clicking as a user would, and checks what ends up on screen, in the tables and in the sub-item
 * list. Each test makes a declaration, opens its list with abre and then hands abreDetalhe a
 * script that runs while the dialog is modal. The script has to close the dialog itself, so what
 * is checked after abreDetalhe is the state once control is back in the list. Rows are stored
 * while the dialog is still open, which is why many scripts query the table between two steps. A
 * test that opens a second list first leaves the window and deletes the old list.
 */
#include "editors/Dovrik/DetalheIE.h"
#include "editors/Dovrik/GlobaisSubItem.h"
#include "editors/Dovrik/tests/Detalhes.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"

#include <QCloseEvent>

namespace Dovrik::test {
namespace {

// A third IE that the dialog accepts, used mainly for rows put straight into the tables, so that
// Valido1 and Valido2 stay free to be typed.
const QString Valido3 = QStringLiteral("300000003114");

// Turns twelve plain digits into the stored form: 300000003114 becomes 300.000.003.114. IEs are
// typed without dots but kept with them, so rows inserted by hand and comparisons with the table
// need this form.
QString pontos(const QString& ie)
{
    return ie.mid(0, 3) + u'.' + ie.mid(3, 3) + u'.' + ie.mid(6, 3) + u'.' + ie.mid(9, 3);
}

class RegistrationDialog : public DetalheAberto {};

TEST_F(RegistrationDialog, SendersAreStoredAsTypedAndTheirSumGoesBackToTheOccurrence)
{
    const auto numero = declaracao(QStringLiteral("03/2010"));
    abre(numero, QStringLiteral("007"));
    abreDetalhe(QStringLiteral("007.04"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"007.04");
        EXPECT_EQ(total(d), u"0,00");
        EXPECT_TRUE(botao(d, "Inserir")->isEnabled());
        EXPECT_TRUE(botao(d, "Sair")->isEnabled());
        EXPECT_FALSE(botao(d, "Remover")->isEnabled());
        EXPECT_TRUE(globais().DetalheAberto);
        EXPECT_EQ(globais().ValorAnterior, u"0,00");
        // This test stores no occurrence beforehand, so the key is looked up by declaration and
        // code once the dialog is open.
        const std::int32_t codigo = codigoDe(numero, QStringLiteral("007.04"));

        novaLinha(d, Valido2);
        EXPECT_EQ(gravadas(QStringLiteral("tblIEsRemetente"), QStringLiteral("IERemetente"), codigo),
                  textos({u"200.000.002.118 0,00"}))
            << "stored with value 0 once the IE is valid";
        EXPECT_FALSE(botao(d, "Sair")->isEnabled()) << "a row worth 0 keeps the dialog open";
        // The row is still worth 0 here, so both ways out must be refused. The close event is sent
        // directly to the dialog, and it must stay visible after the two attempts.
        d.reject();
        QCloseEvent fechar;
        QApplication::sendEvent(&d, &fechar);
        EXPECT_TRUE(d.isVisible()) << "neither Esc nor the close box bypasses Sair";
        digitaValor(d, QStringLiteral("10,00"));
        EXPECT_EQ(obs(d), QString());
        novaLinha(d, Valido1);
        digitaValor(d, QStringLiteral("2,5"));
        EXPECT_EQ(linhasDe(d), textos({u"110.000.004.114 2,50", u"200.000.002.118 10,00"}));
        EXPECT_EQ(total(d), u"12,50");
        // gravadas sorts by the IE column, so the second IE typed comes first whatever the order
        // of insertion. The sum is 10,00 + 2,50 = 12,50.
        EXPECT_EQ(gravadas(QStringLiteral("tblIEsRemetente"), QStringLiteral("IERemetente"), codigo),
                  textos({u"110.000.004.114 2,50", u"200.000.002.118 10,00"}));
        EXPECT_TRUE(botao(d, "Sair")->isEnabled());
        botao(d, "Sair")->click();
    });
    EXPECT_FALSE(globais().DetalheAberto);
    EXPECT_EQ(celula(linhaDe(QStringLiteral("007.04")), 4), u"12,50");
    // The list's cell could be right on screen alone, so the stored value is read too: 12,50 is
    // 1250 cents. Filtering by code is enough because this test makes a single declaration.
    EXPECT_EQ(
        banco
            ->scalar(QStringLiteral(R"(SELECT "Valor" FROM "tblOcorrências" WHERE "CódSubItem" = '007.04')"),
                     {}, platform::db::FieldType::Currency)
            .toCurrency(),
        platform::Currency::fromCents(1250));
}

// One refused IE: dialogo only labels the failure trace, codigo picks the dialog and through it
// the table, and ie is typed without dots.
struct Recusa {
    const char* dialogo;
    const char16_t* codigo;
    const char16_t* ie;
    // Removing a row of its own marks the declaration; one repeating another row's IE leaves it alone.
    bool marca = true;
};

// Each refused IE leaves the row when the IE box is left, without a message, and stores nothing.
TEST_F(RegistrationDialog, RefusedIesLeaveNoRowBehind)
{
    // 110000004115 is Valido1 with its last digit changed, 11000000 has eight digits instead of
    // twelve, and 300000003114 repeats the row stored before the dialog opens.
    const Recusa casos[] = {
        {"wrong check digit", u"007.04", u"110000004115"},
        {"begins with 8", u"007.04", u"800000008116"},
        {"too short", u"007.04", u"11000000"},
        {"repeated", u"007.04", u"300000003114", false},
        {"own IE", u"002.19", u"100000020117"},
        {"own IE", u"007.02", u"100000020117"},
        {"begins with 8", u"002.25", u"800000008116"},
    };
    for (const Recusa& caso : casos) {
        SCOPED_TRACE(std::string(caso.dialogo) + " " + QString::fromUtf16(caso.codigo).toStdString());
        const QString codigo = QString::fromUtf16(caso.codigo);
        const auto numero =
            declaracao(codigo == u"007.04" ? QStringLiteral("03/2010") : QStringLiteral("03/2013"));
        // 007.02 differs from the other codes twice: its rows live in tblIESubstituido, and it is
        // on the other side of the catalogue. The same flag must therefore reach both ocorrencia
        // and abre.
        const bool st = codigo == u"007.02";
        const auto chave = ocorrencia(numero, codigo, reais(5), !st);
        const QString tabela = st ? QStringLiteral("tblIESubstituido") : QStringLiteral("tblIEsRemetente");
        const QString coluna = st ? QStringLiteral("IESubstituido") : QStringLiteral("IERemetente");
        // For 007.02 the third and fourth placeholders add the NF column and its literal '0';
        // otherwise they are empty. The NF value is not bound, so the same three parameters serve
        // both tables.
        banco->execute(QStringLiteral(R"(INSERT INTO "%1" ("Código", "%2", "Valor"%3) VALUES (?, ?, ?%4))")
                           .arg(tabela, coluna, st ? QStringLiteral(", \"NF\"") : QString(),
                                st ? QStringLiteral(", '0'") : QString()),
                       {chave, pontos(Valido3), reais(5)});
        abre(numero, codigo.left(3), !st);
        abreDetalhe(codigo, [&](QDialog& d) {
            // Every declaration is set to consistent after the dialog has opened, so a mark found
            // below can only come from the refused row and not from the setup.
            banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Consistente" = -1)"));
            novaLinha(d, QString::fromUtf16(caso.ie));
            // novaLinha leaves the focus in the IE box, and the refused row goes only when that
            // box is left. Clicking a button from code does not move the focus, so this step
            // cannot be left to Sair.
            saiDoIE(d);
            EXPECT_EQ(linhasDe(d), textos({u"300.000.003.114 5,00"}));
            EXPECT_EQ(qobject_cast<DetalheIE*>(&d)->Estado(), 1);
            EXPECT_EQ(naoConsistente(numero), caso.marca);
            botao(d, "Sair")->click();
        });
        EXPECT_EQ(gravadas(tabela, coluna, chave), textos({u"300.000.003.114 5,00"}));
        EXPECT_TRUE(dialogs.messages().isEmpty());
        // The next pass opens another list, so this one is left and deleted first.
        janela.leave();
        delete lista;
    }
}

TEST_F(RegistrationDialog, RetypingAValidIeMovesItsStoredRow)
{
    const auto numero = declaracao(QStringLiteral("03/2013"));
    abre(numero, QStringLiteral("002"));
    abreDetalhe(QStringLiteral("002.25"), [&](QDialog& d) {
        const std::int32_t codigo = codigoDe(numero, QStringLiteral("002.25"));
        const auto armazenadas = [&] {
            return gravadas(QStringLiteral("tblIEsRemetente"), QStringLiteral("IERemetente"), codigo);
        };
        novaLinha(d, Valido1);
        auto* caixa = de<QLineEdit>(d, "txtIE");
        // Nothing is selected or erased: the new digits go in from the start and are expected to
        // take the place of the old ones.
        caixa->setCursorPosition(0);
        QTest::keyClicks(caixa, Valido2);
        EXPECT_EQ(armazenadas(), textos({u"200.000.002.118 0,00"})) << "the first IE's row moved";
        // Another retyping, through an IE that is refused, then left: nothing stays.
        caixa->setCursorPosition(0);
        QTest::keyClicks(caixa, QStringLiteral("1100"));
        EXPECT_EQ(armazenadas(), textos({u"200.000.002.118 0,00"}));
        saiDoIE(d);
        EXPECT_EQ(armazenadas(), QStringList());
        EXPECT_EQ(linhasDe(d), QStringList());

        novaLinha(d, Valido1);
        digitaValor(d, QStringLiteral("7"));
        EXPECT_EQ(armazenadas(), textos({u"110.000.004.114 7,00"}));
        // The question is asked inside the click, so its answer has to be queued before it.
        dialogs.answerNext(platform::Answer::Yes);
        botao(d, "Remover")->click();
        EXPECT_EQ(dialogs.messages().last().text,
                  u"Deseja realmente remover este IE do Destinatário: 110.000.004.114?");
        EXPECT_EQ(armazenadas(), QStringList());
        EXPECT_EQ(total(d), u"0,00");
        botao(d, "Sair")->click();
    });
    EXPECT_EQ(celula(linhaDe(QStringLiteral("002.25")), 4), u"0,00");
}

// The handed-back total is what the table holds, whichever way the dialog is left.
TEST_F(RegistrationDialog, TheTotalHandedBackIsTheStoredSumOnEveryWayOut)
{
    // No row is worth 0 in this test, so Esc and the close box are accepted here, unlike in the
    // first test.
    const std::function<void(QDialog&)> saidas[] = {
        [](QDialog& d) { botao(d, "Sair")->click(); },
        [](QDialog& d) {
            QTest::keyClick(de<QTreeWidget>(d, "LV"), Qt::Key_Escape);
            d.reject();
        },
        [](QDialog& d) { d.close(); },
    };
    for (const auto& sai : saidas) {
        const auto numero = declaracao(QStringLiteral("03/2013"));
        const auto chave = ocorrencia(numero, QStringLiteral("002.19"), reais(9));
        // No columns are named, so the values must follow the table's own order: key, IE, value.
        banco->execute(QStringLiteral(R"(INSERT INTO "tblIEsRemetente" VALUES (?, ?, ?))"),
                       {chave, pontos(Valido3), reais(9)});
        abre(numero, QStringLiteral("002"));
        abreDetalhe(QStringLiteral("002.19"), [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), u"002.19");
            EXPECT_EQ(de<QLabel>(d, "lblIE")->text(), u" IE do Centralizado ");
            EXPECT_TRUE(botao(d, "Inserir")->isEnabled()) << "any number of centralised establishments";
            novaLinha(d, Valido1);
            digitaValor(d, QStringLiteral("1"));
            // Another party's change behind the screen's back: the table has the last word.
            banco->execute(
                QStringLiteral(R"(UPDATE "tblIEsRemetente" SET "Valor" = ? WHERE "IERemetente" = ?)"),
                {reais(4), pontos(Valido3)});
            // The screen still adds the 9 it loaded to the 1 typed, giving 10,00, while the table
            // now holds 4 + 1. The 5,00 expected in the list afterwards shows that the stored rows
            // are summed again on the way out.
            EXPECT_EQ(total(d), u"10,00");
            sai(d);
        });
        EXPECT_EQ(celula(linhaDe(QStringLiteral("002.19")), 4), u"5,00");
        janela.leave();
        delete lista;
    }
}

TEST_F(RegistrationDialog, OneCentralisingEstablishmentAndTheSubstitutedTaxpayersOwnTable)
{
    const auto numero = declaracao(QStringLiteral("03/2013"));
    const auto chave = ocorrencia(numero, QStringLiteral("002.18"), reais(3));
    banco->execute(QStringLiteral(R"(INSERT INTO "tblIEsRemetente" VALUES (?, ?, ?))"),
                   {chave, pontos(Valido3), reais(3)});
    abre(numero, QStringLiteral("002"));
    abreDetalhe(QStringLiteral("002.18"), [&](QDialog& d) {
        EXPECT_EQ(de<QLabel>(d, "lblIE")->text(), u" IE do Centralizador ");
        EXPECT_FALSE(botao(d, "Inserir")->isEnabled()) << "one centralising establishment";
        // The keypad plus must respect the same limit as the disabled button, so the stored row
        // stays alone.
        QTest::keyClick(lv(d), Qt::Key_Plus, Qt::KeypadModifier);
        EXPECT_EQ(linhasDe(d), textos({u"300.000.003.114 3,00"}));
        botao(d, "Sair")->click();
    });
    janela.leave();
    delete lista;

    abre(numero, QStringLiteral("007"), false);
    abreDetalhe(QStringLiteral("007.02"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"007.02");
        novaLinha(d, Valido2);
        auto* caixa = de<QLineEdit>(d, "txtIE");
        // The box already has the focus after novaLinha, so setFocus would bring no new focus
        // event. entraPorTab sends one itself and lets pending events run before the selection is
        // read.
        entraPorTab(*caixa);
        EXPECT_EQ(caixa->selectedText(), u"200.000.002.118") << "entering the IE box selects its text";
        digitaValor(d, QStringLiteral("8"));
        // Answering No keeps the row, which the stored 8,00 confirms after the dialog closes.
        dialogs.answerNext(platform::Answer::No);
        botao(d, "Remover")->click();
        EXPECT_EQ(dialogs.messages().last().text,
                  u"Deseja realmente remover este IE do Remetente: 200.000.002.118?");
        botao(d, "Sair")->click();
    });
    const auto codigo = codigoDe(numero, QStringLiteral("007.02"));
    EXPECT_EQ(gravadas(QStringLiteral("tblIESubstituido"), QStringLiteral("IESubstituido"), codigo),
              textos({u"200.000.002.118 8,00"}));
    // The script never types an NF, yet the row must be stored with "0" in that column.
    EXPECT_EQ(coluna(QStringLiteral(R"(SELECT "NF" FROM "tblIESubstituido" WHERE "Código" = ?)"), {codigo})
                  .textOrEmpty(),
              u"0");
    EXPECT_EQ(celula(linhaDe(QStringLiteral("007.02")), 4), u"8,00");
}

TEST_F(RegistrationDialog, AZeroValueIsNamedWhenTheValueBoxIsEntered)
{
    const auto numero = declaracao(QStringLiteral("03/2010"));
    abre(numero, QStringLiteral("007"));
    abreDetalhe(QStringLiteral("007.04"), [&](QDialog& d) {
        novaLinha(d, Valido1);
        // Entering the box is enough to bring the message and turn the row red; no amount is
        // typed.
        de<Kesmalt::ctl_CurrencyBox>(d, "txtValor")->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(obs(d), u"Valor Inválido!");
        EXPECT_EQ(linhasDe(d), textos({u"110.000.004.114 0,00 red"}));
        dialogs.answerNext(platform::Answer::No);
        QTest::keyClick(de<QTreeWidget>(d, "LV"), Qt::Key_Minus, Qt::KeypadModifier);
        EXPECT_EQ(linhasDe(d), textos({u"110.000.004.114 0,00 red"})) << "the keypad minus asks first";
        dialogs.answerNext(platform::Answer::Yes);
        botao(d, "Remover")->click();
        EXPECT_EQ(linhasDe(d), QStringList());
        // With its only row removed the list is empty, so no row worth 0 holds the dialog open.
        botao(d, "Sair")->click();
    });
}

// The panel follows the row the keyboard moves to: the value typed there and the removal asked for act on
// that row, not on the one clicked before.
TEST_F(RegistrationDialog, TheRowMovedToByTheKeyboardIsTheOneEditedAndRemoved)
{
    const auto numero = declaracao(QStringLiteral("03/2010"));
    // The occurrence's value matches its rows: 1 + 2 + 3 = 6.
    const auto chave = ocorrencia(numero, QStringLiteral("007.04"), reais(6));
    for (const auto& [ie, valor] : {std::pair{Valido1, 1}, std::pair{Valido2, 2}, std::pair{Valido3, 3}}) {
        banco->execute(QStringLiteral(R"(INSERT INTO "tblIEsRemetente" VALUES (?, ?, ?))"),
                       {chave, pontos(ie), reais(valor)});
    }
    abre(numero, QStringLiteral("007"));
    abreDetalhe(QStringLiteral("007.04"), [&](QDialog& d) {
        // The click makes row 0 current, and End then moves to the last row by keyboard alone. If
        // the panel stayed with the click, the 9 would land on Valido1.
        clicaLinha(d, 0);
        QTest::keyClick(lv(d), Qt::Key_End);
        EXPECT_EQ(de<QLineEdit>(d, "txtIE")->text(), pontos(Valido3));
        digitaValor(d, QStringLiteral("9"));
        lv(d)->setFocus(Qt::TabFocusReason);
        // End left the last row current, so Home and then Down reach the middle one, Valido2.
        QTest::keyClick(lv(d), Qt::Key_Home);
        QTest::keyClick(lv(d), Qt::Key_Down);
        dialogs.answerNext(platform::Answer::Yes);
        botao(d, "Remover")->click();
        EXPECT_TRUE(dialogs.messages().last().text.endsWith(pontos(Valido2) + u'?'))
            << dialogs.messages().last().text.toStdString();
        EXPECT_EQ(linhasDe(d), textos({u"110.000.004.114 1,00", u"300.000.003.114 9,00"}));
        // The third row went from 3 to 9 and the row worth 2 was removed, leaving 1 + 9.
        EXPECT_EQ(total(d), u"10,00");
        botao(d, "Sair")->click();
    });
    EXPECT_EQ(gravadas(QStringLiteral("tblIEsRemetente"), QStringLiteral("IERemetente"), chave),
              textos({u"110.000.004.114 1,00", u"300.000.003.114 9,00"}));
}

} // namespace
} // namespace Dovrik::test

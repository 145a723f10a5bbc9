/*
 * The dialog of occurrence 007.01 on the tax-substitution side, whose rows pair an IE with an
 * invoice number and a value, is worked through its widgets and compared with table
 * tblIESubstituido. Each test makes a declaration, opens group 007 and hands abreDetalhe a lambda
 * that types into the dialog and leaves it by Sair. What the list shows and what the table holds
 * are checked apart, because a refused row can be on screen without being stored as shown. After
 * the dialog closes, the sum of its rows is looked for in the occurrence list.
 */
#include "editors/Dovrik/tests/Detalhes.h"

namespace Dovrik::test {
namespace {

// Adds a reader that goes to the table itself, so an expectation on it does not depend on what the
// dialog displays.
class InvoiceDialog : public DetalheAberto {
protected:
    // Stored rows as "IE NF value".
    QStringList gravados(std::int32_t codigo) const
    {
        // Rows come in the order of the NF text, not of the IE. The numbers are padded to nine
        // digits, so that order is also the numeric one.
        QStringList todas;
        auto linhas = platform::db::Recordset::table(banco, QStringLiteral("tblIESubstituido"),
                                                     QStringLiteral(R"("Código" = ?)"), {codigo},
                                                     QStringLiteral(R"("NF")"));
        for (; !linhas.eof(); linhas.moveNext()) {
            todas << linhas.field(QStringLiteral("IESubstituido")).textOrEmpty() + u' ' +
                         linhas.field(QStringLiteral("NF")).textOrEmpty() + u' ' +
                         platform::formatMoney(linhas.field(QStringLiteral("Valor")).toCurrency());
        }
        return todas;
    }
};

// Follows two invoices of one IE, the second of which is first given the number of the other.
TEST_F(InvoiceDialog, EachRowKeepsItsOwnStoredRowThroughARefusedNumber)
{
    const auto numero = declaracao(QStringLiteral("03/2013"));
    abre(numero, QStringLiteral("007"), false);
    abreDetalhe(QStringLiteral("007.01"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"007.01");
        const std::int32_t codigo = codigoDe(numero, QStringLiteral("007.01"));
        novaLinha(d, Valido1);
        // A valid IE is enough for a row to be stored, under nine zeros and with value 0, before a
        // number is typed.
        EXPECT_EQ(gravados(codigo), textos({u"110.000.004.114 000000000 0,00"}));
        digitaNF(d, QStringLiteral("12a"));
        EXPECT_EQ(de<QLineEdit>(d, "NroNF")->text(), u"12") << "only digits";
        // Moving on to the value box takes the focus from NroNF, and that is when the box itself
        // is padded.
        digitaValor(d, QStringLiteral("5"));
        EXPECT_EQ(de<QLineEdit>(d, "NroNF")->text(), u"000000012") << "padded when left";
        EXPECT_EQ(gravados(codigo), textos({u"110.000.004.114 000000012 5,00"}));

        novaLinha(d, Valido1);
        // The stored number follows the keystrokes. After eight digits the box holds 00000001,
        // stored as 000000001; the ninth makes 000000012, which belongs to the first row, so the
        // store stays at the last number that was free.
        digitaNF(d, QStringLiteral("000000012"));
        EXPECT_EQ(gravados(codigo),
                  textos({u"110.000.004.114 000000001 0,00", u"110.000.004.114 000000012 5,00"}))
            << "the other row's number is not taken";
        digitaValor(d, QStringLiteral("3"));
        de<QLineEdit>(d, "NroNF")->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(obs(d), u"Número da NF duplicado!");
        EXPECT_FALSE(botao(d, "Sair")->isEnabled());
        // The row stored as 000000001 is renamed, not added again: two rows remain, with 5,00 and
        // 4,00.
        digitaNF(d, QStringLiteral("13"));
        digitaValor(d, QStringLiteral("4"));
        EXPECT_EQ(gravados(codigo),
                  textos({u"110.000.004.114 000000012 5,00", u"110.000.004.114 000000013 4,00"}));
        EXPECT_TRUE(botao(d, "Sair")->isEnabled());
        botao(d, "Sair")->click();
    });
    EXPECT_EQ(celula(linhaDe(QStringLiteral("007.01")), 4), u"9,00");
}

// Four refusals: the taxpayer's own IE, one beginning with 8, one with a wrong check digit and one
// of eight digits.
TEST_F(InvoiceDialog, TheOwnIeAndAnIeBeginningWith8AreNotStored)
{
    const auto numero = declaracao(QStringLiteral("03/2013"));
    abre(numero, QStringLiteral("007"), false);
    abreDetalhe(QStringLiteral("007.01"), [&](QDialog& d) {
        const std::int32_t codigo = codigoDe(numero, QStringLiteral("007.01"));
        for (const char16_t* ie : {u"100000020117", u"800000008116", u"110000004115", u"11000000"}) {
            SCOPED_TRACE(QString::fromUtf16(ie).toStdString());
            // The mark is set again for each IE; otherwise the first removal would satisfy the
            // check for the following ones.
            banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Consistente" = -1)"));
            novaLinha(d, QString::fromUtf16(ie));
            saiDoIE(d);
            EXPECT_EQ(linhasDe(d), QStringList());
            EXPECT_TRUE(naoConsistente(numero))
                << "the removal marks the declaration, though nothing was stored";
        }
        EXPECT_EQ(gravados(codigo), QStringList());
        botao(d, "Sair")->click();
    });
}

// A second row of the same IE typed while the first still has the new rows' number cannot be stored
// under it: it is shown refused until its own number lets it be stored, with what it shows.
TEST_F(InvoiceDialog, ARowOfARepeatedIeIsStoredUnderItsOwnNumberAndShownRefusedUntilThen)
{
    const auto numero = declaracao(QStringLiteral("03/2013"));
    abre(numero, QStringLiteral("007"), false);
    abreDetalhe(QStringLiteral("007.01"), [&](QDialog& d) {
        const std::int32_t codigo = codigoDe(numero, QStringLiteral("007.01"));
        novaLinha(d, Valido1);
        digitaValor(d, QStringLiteral("3"));
        // The first row still occupies 000000000 for this IE, so the second exists on screen
        // alone, with its value 10 waiting there.
        novaLinha(d, Valido1);
        digitaValor(d, QStringLiteral("10"));
        EXPECT_EQ(gravados(codigo), textos({u"110.000.004.114 000000000 3,00"}));
        auto* nf = de<QLineEdit>(d, "NroNF");
        nf->setFocus(Qt::TabFocusReason);
        // A single 0 is padded to 000000000, the very number the first row holds, so this attempt
        // is refused as well.
        QTest::keyClick(nf, Qt::Key_0);
        EXPECT_EQ(gravados(codigo), textos({u"110.000.004.114 000000000 3,00"}))
            << "the number the first row is stored under";
        // Both rows have the same IE, so the list is sorted here to keep their display order out
        // of the expectation.
        QStringList vistas = celulasDe(d);
        vistas.sort();
        EXPECT_EQ(vistas, textos({u"110.000.004.114  3,00 red", u"110.000.004.114 000000000 10,00 red"}))
            << "the row the store refused is shown refused";
        EXPECT_FALSE(botao(d, "Sair")->isEnabled());
        // The box now reads 02, padded to 000000002. That number is free, so the row is stored
        // together with the 10,00 it already showed.
        QTest::keyClick(nf, Qt::Key_2);
        EXPECT_EQ(gravados(codigo),
                  textos({u"110.000.004.114 000000000 3,00", u"110.000.004.114 000000002 10,00"}));
        // The row is found by its text, not by a fixed position. Giving it number 1 moves its
        // stored row away from 000000000 and clears the last refusal.
        clicaLinha(d, celulasDe(d).indexOf(QStringLiteral("110.000.004.114  3,00 red")));
        digitaNF(d, QStringLiteral("1"));
        EXPECT_EQ(gravados(codigo),
                  textos({u"110.000.004.114 000000001 3,00", u"110.000.004.114 000000002 10,00"}));
        EXPECT_EQ(total(d), u"13,00");
        EXPECT_TRUE(botao(d, "Sair")->isEnabled());
        botao(d, "Sair")->click();
    });
    EXPECT_EQ(celula(linhaDe(QStringLiteral("007.01")), 4), u"13,00");
}

// The panel follows the row the keyboard moves to: the number and value typed there and the removal asked
// for act on that row, not on the one clicked before.
TEST_F(InvoiceDialog, TheRowMovedToByTheKeyboardIsTheOneEditedAndRemoved)
{
    const auto numero = declaracao(QStringLiteral("03/2013"));
    // The occurrence is stored with 6, the sum of the three rows inserted below (1 + 2 + 3), so
    // that the database is consistent when the dialog loads it.
    const auto chave = ocorrencia(numero, QStringLiteral("007.01"), reais(6), false);
    const std::tuple<QString, const char*, int> linhas[] = {
        {Valido1, "000000001", 1}, {Valido1, "000000002", 2}, {Valido2, "000000003", 3}};
    for (const auto& [ie, nf, valor] : linhas) {
        // The table keeps the IE with dots, so the twelve digits are cut in threes: 110000004114
        // becomes 110.000.004.114.
        banco->execute(
            QStringLiteral(
                R"(INSERT INTO "tblIESubstituido" ("Código", "IESubstituido", "NF", "Valor") VALUES (?, ?, ?, ?))"),
            {chave, ie.mid(0, 3) + u'.' + ie.mid(3, 3) + u'.' + ie.mid(6, 3) + u'.' + ie.mid(9, 3),
             QString::fromLatin1(nf), reais(valor)});
    }
    abre(numero, QStringLiteral("007"), false);
    abreDetalhe(QStringLiteral("007.01"), [&](QDialog& d) {
        // The click selects the third row and Home moves to the first, so number 7 and value 5
        // have to land on invoice 000000001.
        clicaLinha(d, 2);
        QTest::keyClick(lv(d), Qt::Key_Home);
        digitaNF(d, QStringLiteral("7"));
        digitaValor(d, QStringLiteral("5"));
        lv(d)->setFocus(Qt::TabFocusReason);
        // End reaches the third row and Up the second, invoice 000000002, which is the one to be
        // removed.
        QTest::keyClick(lv(d), Qt::Key_End);
        QTest::keyClick(lv(d), Qt::Key_Up);
        // The answer is queued before the click, because the question is asked and answered while
        // the click is being handled.
        dialogs.answerNext(platform::Answer::Yes);
        botao(d, "Remover")->click();
        EXPECT_EQ(dialogs.messages().last().text,
                  u"Deseja realmente remover este IE do Remetente: 110.000.004.114?");
        EXPECT_EQ(celulasDe(d),
                  textos({u"110.000.004.114 000000007 5,00", u"200.000.002.118 000000003 3,00"}));
        botao(d, "Sair")->click();
    });
    // The table is read by number, so 3 comes before 7, while the list above had the lower IE
    // first.
    EXPECT_EQ(gravados(chave),
              textos({u"200.000.002.118 000000003 3,00", u"110.000.004.114 000000007 5,00"}));
}

} // namespace
} // namespace Dovrik::test

// The payments list of a declaration of 03/2013: the dates and values it stores, its limit of five, and
// the slip of the selected payment.
#include "controls/Calvetro/ctl_MASK.h"
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "controls/Oskavin/FlexGrid.h"
#include "controls/testing/ControlWindow.h"
#include "data/database/MantemDB.h"
#include "editors/Quenlo/GuiaVUNE.h"
#include "editors/Quenlo/ctl_Pagamento.h"
#include "editors/testing/DeclaracaoFixture.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace Quenlo {
namespace {

using platform::Value;

// Answers in place of the extra-values dialog and accepts at once. It copies the date it is handed
// into a string of the fixture, which is how a test learns which payment the slip was asked for.
// The earlier values passed in are ignored.
class DialogoAceita : public PerguntaVUNE {
public:
    explicit DialogoAceita(QString* fixa)
        : fixa_(fixa)
    {}
    std::optional<ValoresAdicionais> pergunta(const std::optional<ValoresAdicionais>&,
                                              const QString& dataFixa) override
    {
        *fixa_ = dataFixa;
        // The slip test reads this "1,00" back from the JurosMora column, so changing it here
        // means changing it there.
        ValoresAdicionais v;
        v.Campo10 = QStringLiteral("1,00");
        return v;
    }

private:
    // Not owned: it points at the fixture's `fixa` and is written only inside pergunta.
    QString* fixa_;
};

// Each test gets a fresh declaration of 03/2013 and a shown list of its payments of the OpPróprias
// kind. The dialog and the slip display are replaced by recorders, so nothing waits for a user.
class ListaPagamentos : public editors::test::DeclaracaoFixture {
protected:
    ListaPagamentos()
    {
        // The date tests rest on this month: with 03/2013, 01/03/2013 and 31/05/2013 are accepted
        // while 28/02/2013 and 01/06/2013 are refused.
        platform::Settings::write(platform::context::RefAtual, QStringLiteral("03/2013"));
        numero = declaracao(QStringLiteral("03/2013"));
        lista = janela.add(new ctl_Pagamento);
        lista->setNroQOR(numero);
        lista->setOpPróprias(true);
        lista->setImpostoARecolher(QStringLiteral("300,00"));
        lista->setPergunta(std::make_unique<DialogoAceita>(&fixa));
        // Counts the slips instead of showing them; a test can then tell a refused slip (0) from a
        // produced one (1).
        lista->setExibir([this](const std::shared_ptr<platform::db::Database>&) { ++exibidas; });
        janela.show();
    }

    // Writes straight into the table, past the list's own checks. The list does not learn of the
    // row by itself, so the tests call CarregaPagamentos afterwards.
    void pagamento(bool proprias, const QString& data, std::int64_t valor)
    {
        banco->execute(QStringLiteral(R"(INSERT INTO "tblPagamento" ("NroQOR", "OpPróprias", "Data", "Valor")
                                         VALUES (?, ?, ?, ?))"),
                       {numero, proprias, data, reais(valor)});
    }

    // A new payment typed in and confirmed; whether it was stored.
    bool novo(const QString& data, const QString& valor)
    {
        // An edit still pending is settled first; if it is refused, Inserir is not pressed and
        // nothing is typed over it.
        if (!lista->ValidaPagamento()) {
            return false;
        }
        lista->btInserir().click();
        return digita(data, valor);
    }

    // Fills the editors that are already open, for a new payment or a stored one, and confirms
    // them.
    bool digita(const QString& data, const QString& valor)
    {
        lista->txtData().setText(data);
        lista->txtValor().setText(valor);
        const bool gravou = lista->ValidaPagamento();
        if (!gravou) {
            // A refused edit stays pending and would be checked again by the next call, so it is
            // dropped here. Its message remains in `dialogs` for the test to read.
            lista->Cancela();
        }
        return gravou;
    }

    // Counts rows in the table rather than lines in the grid, so it proves what was stored, for
    // one kind at a time.
    std::int32_t quantos(bool proprias) const
    {
        return contagem(QStringLiteral(R"(SELECT count(*) FROM "tblPagamento" WHERE "OpPróprias" = ?)"),
                        {proprias});
    }

    // Empty when nothing was said; the test on isEmpty is needed because last() may not be called
    // on an empty list.
    QString ultimaMensagem() const
    {
        return dialogs.messages().isEmpty() ? QString() : dialogs.messages().last().text;
    }

    platform::test::ControlWindow janela;
    ctl_Pagamento* lista = nullptr;
    std::int32_t numero = 0;
    // The date most recently given to the dialog; empty while no slip has been asked for.
    QString fixa;
    int exibidas = 0;
};

TEST_F(ListaPagamentos, DatesOutsideTheReferenceMonthAndTheTwoAfterItAreRefused)
{
    // One date for each way to fail: the day after the window, the day before it, a day February
    // does not have, and months 00 and 13.
    for (const char16_t* data : {u"01/06/2013", u"28/02/2013", u"31/02/2013", u"15/00/2013", u"15/13/2013"}) {
        dialogs.clear();
        lista->btInserir().click();
        lista->txtData().setText(QString::fromUtf16(data));
        lista->txtValor().setText(QStringLiteral("10,00"));
        EXPECT_FALSE(lista->ValidaPagamento()) << QString::fromUtf16(data).toStdString();
        lista->Cancela();
    }
    EXPECT_EQ(quantos(true), 0);
    dialogs.clear();
    lista->btInserir().click();
    // The last day of the window is a valid date, so the zero value is the only thing left to
    // refuse.
    lista->txtData().setText(QStringLiteral("31/05/2013"));
    lista->txtValor().setText(QStringLiteral("0,00"));
    EXPECT_FALSE(lista->ValidaPagamento());
    EXPECT_EQ(ultimaMensagem(),
              QStringLiteral(
                  "Para especificar uma data de pagamento, não é permitido informar valor igual a R$ 0,00"));
    lista->Cancela();
    // The later date is stored first, so the order checked below cannot come from the order of
    // insertion.
    EXPECT_TRUE(novo(QStringLiteral("31/05/2013"), QStringLiteral("100,00")));
    EXPECT_TRUE(novo(QStringLiteral("01/03/2013"), QStringLiteral("200,00")));
    EXPECT_EQ(quantos(true), 2);
    // In date order, and the sum equals the tax to pay.
    EXPECT_EQ(lista->ListaGrid().TextMatrix(1, 2), QStringLiteral("01/03/2013"));
    // Row 1 is the first payment; column 1 holds the item number, column 2 the date and column 3
    // the value.
    EXPECT_EQ(lista->ListaGrid().TextMatrix(2, 1), QStringLiteral("02"));
    EXPECT_EQ(lista->txtTotal().text(), QStringLiteral("300,00"));
}

// The user clicks Inserir, types the due date's digits alone and then the value, and clicks the list,
// which stores the edit.
TEST_F(ListaPagamentos, ADueDateTypedAsDigitsIntoTheMaskIsStored)
{
    // A real mouse click, not click(), because the rest of the test follows the keyboard focus.
    QTest::mouseClick(&lista->btInserir(), Qt::LeftButton);
    // The keys below go to whatever has the focus, so the test stops here if that is not the date
    // mask.
    ASSERT_TRUE(lista->txtData().isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(lista->txtData().Text(), QStringLiteral("__/__/____"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15042013"));
    EXPECT_EQ(lista->txtData().Text(), QStringLiteral("15/04/2013"));
    // The amount box wraps a line edit named "Lbl", and that inner widget is the one that takes
    // focus and keys.
    QWidget* valor = lista->txtValor().findChild<QLineEdit*>(QStringLiteral("Lbl"));
    EXPECT_EQ(QApplication::focusWidget(), valor) << "a full date moves on to the value";
    QTest::keyClicks(valor, QStringLiteral("300"));
    // The click is sent to the viewport because that is the part of a scrolling view that receives
    // mouse events.
    QTest::mouseClick(lista->ListaGrid().viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << ultimaMensagem().toStdString();
    EXPECT_EQ(quantos(true), 1);
    // "300" typed without decimals is stored as 300 reais, not as 3,00.
    EXPECT_EQ(banco->scalar(QStringLiteral(R"(SELECT "Valor" FROM "tblPagamento" WHERE "Data" = ?)"),
                            {QStringLiteral("15/04/2013")}, platform::db::FieldType::Currency),
              Value(reais(300)));
}

// A refused edit that has not changed is refused again on the next check, but the user is told
// only once.
TEST_F(ListaPagamentos, TheFirstRefusalOfACheckIsToldAndTheRunAfterItIsSilent)
{
    lista->btInserir().click();
    lista->txtData().setText(QStringLiteral("01/06/2013"));
    lista->txtValor().setText(QStringLiteral("10,00"));
    EXPECT_FALSE(lista->ValidaPagamento());
    // Fatal on purpose: the lines below index the first message.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Data inválida!"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
    EXPECT_FALSE(lista->ValidaPagamento());
    EXPECT_EQ(dialogs.messages().size(), 1);
}

// Four rows are planted and the fifth goes through the editors, so both sides of the limit are
// covered: the fifth is stored and the sixth is turned away.
TEST_F(ListaPagamentos, AtMostFivePaymentsAreListed)
{
    for (int dia = 1; dia <= 4; ++dia) {
        pagamento(true, QStringLiteral("0%1/03/2013").arg(dia), 10);
    }
    lista->CarregaPagamentos();
    EXPECT_TRUE(novo(QStringLiteral("05/03/2013"), QStringLiteral("10,00")));
    // Cleared so that the message read next can only come from the sixth attempt.
    dialogs.clear();
    lista->btInserir().click();
    EXPECT_EQ(ultimaMensagem(),
              QStringLiteral("O imposto a recolher pode pode ser dividido em até 5 pagamentos"));
    // The refusal comes at the button itself, before the editors open.
    EXPECT_FALSE(lista->txtData().isVisible());
    EXPECT_EQ(quantos(true), 5);
}

TEST_F(ListaPagamentos, ADateIsNotRepeatedWithinAKind)
{
    pagamento(true, QStringLiteral("10/03/2013"), 50);
    // The same date under the other kind must neither count as a repetition for the edit below nor
    // enter the total, which ends at 75,00 and not 125,00.
    pagamento(false, QStringLiteral("10/03/2013"), 50);
    lista->CarregaPagamentos();
    EXPECT_FALSE(novo(QStringLiteral("10/03/2013"), QStringLiteral("20,00")));
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Data já cadastrada!"));
    // Editing the stored payment and keeping its date is no repetition.
    lista->ListaGrid().setRow(1);
    // The double click opens the editors on the current row, which is why setRow comes first.
    emit lista->ListaGrid().DblClick();
    EXPECT_TRUE(digita(QStringLiteral("10/03/2013"), QStringLiteral("75,00")));
    // Still one row: the edit updated the stored payment instead of adding another.
    EXPECT_EQ(quantos(true), 1);
    EXPECT_EQ(lista->ListaGrid().TextMatrix(1, 3), QStringLiteral("75,00"));
    EXPECT_EQ(lista->txtTotal().text(), QStringLiteral("75,00"));
}

TEST_F(ListaPagamentos, TheSlipIsTheSelectedRowsPaymentWhateverCellIsCurrent)
{
    pagamento(true, QStringLiteral("10/03/2013"), 100);
    pagamento(true, QStringLiteral("20/03/2013"), 200);
    lista->CarregaPagamentos();
    lista->ListaGrid().setRow(2);
    // The current cell is the value, while the slip needs the date of column 2 in the same row.
    lista->ListaGrid().setCol(3);
    lista->btVUNE().click();
    EXPECT_EQ(exibidas, 1);
    EXPECT_EQ(fixa, QStringLiteral("20/03/2013"));
    EXPECT_EQ(consulta(QStringLiteral(R"(SELECT "JurosMora" FROM "tblPagamento" WHERE "Data" = ?)"),
                       {QStringLiteral("20/03/2013")}),
              Value(QStringLiteral("1,00")));
    // The accepted extra value went to the selected payment only; the other row keeps its null.
    EXPECT_TRUE(consulta(QStringLiteral(R"(SELECT "JurosMora" FROM "tblPagamento" WHERE "Data" = ?)"),
                         {QStringLiteral("10/03/2013")})
                    .isNull());
}

// The editors open over the row the arrow keys moved to, and the removal asks for that row.
TEST_F(ListaPagamentos, TheRowMovedToByTheKeyboardIsTheOneEditedAndRemoved)
{
    pagamento(true, QStringLiteral("10/03/2013"), 100);
    pagamento(true, QStringLiteral("20/03/2013"), 200);
    pagamento(true, QStringLiteral("30/03/2013"), 300);
    lista->CarregaPagamentos();
    Oskavin::FlexGrid& grade = lista->ListaGrid();
    // The centre of the first payment's date cell, worked out at each call. The model counts rows
    // from 0 and the grid from 1, so model row 0 is grid row 1.
    const auto primeira = [&grade] { return grade.visualRect(grade.model()->index(0, 2)).center(); };
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, primeira());
    ASSERT_EQ(grade.Row(), 1);
    // Two steps down from row 1 reach row 3, the payment of 30/03/2013, and Return opens its
    // editors.
    QTest::keyClick(&grade, Qt::Key_Down);
    QTest::keyClick(&grade, Qt::Key_Down);
    QTest::keyClick(&grade, Qt::Key_Return);
    ASSERT_TRUE(lista->txtData().isVisible());
    EXPECT_EQ(lista->txtData().Text(), QStringLiteral("30/03/2013"));
    QWidget* valor = lista->txtValor().findChild<QLineEdit*>(QStringLiteral("Lbl"));
    QTest::mouseClick(valor, Qt::LeftButton);
    QTest::keyClicks(valor, QStringLiteral("350"));
    // Clicking another row confirms the edit. The 350 must land on the row being edited, not on
    // the row just clicked.
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, primeira());
    const auto valorDe = [this](const char16_t* data) {
        return banco->scalar(QStringLiteral(R"(SELECT "Valor" FROM "tblPagamento" WHERE "Data" = ?)"),
                             {QString::fromUtf16(data)}, platform::db::FieldType::Currency);
    };
    EXPECT_EQ(valorDe(u"30/03/2013"), Value(reais(350)));
    EXPECT_EQ(valorDe(u"10/03/2013"), Value(reais(100)));

    // Two Ups reach row 1 from any of the three rows, and the Down then lands on row 2, so the
    // item asked about is 02.
    for (const Qt::Key tecla : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}) {
        QTest::keyClick(&grade, tecla);
    }
    // Queued before the click, because the question is asked and answered while the click is
    // handled.
    dialogs.answerNext(platform::Answer::Yes);
    QTest::mouseClick(&lista->btExcluir(), Qt::LeftButton);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Deseja realmente remover o Pagamento item 02?"));
    // A payment that no longer exists may read as empty or as null; both mean it is gone.
    EXPECT_TRUE(valorDe(u"20/03/2013").isEmpty() || valorDe(u"20/03/2013").isNull());
    EXPECT_EQ(quantos(true), 2);
}

TEST_F(ListaPagamentos, TheSlipOfAListWhoseFileWasClosedIsRefusedWithAWord)
{
    pagamento(true, QStringLiteral("10/03/2013"), 100);
    lista->CarregaPagamentos();
    lista->ListaGrid().setRow(1);
    // A row is already selected, so the closed database is the only reason left to refuse the
    // slip.
    Fenlow::MantemDB().Db_close(caminho);
    QTest::mouseClick(&lista->btVUNE(), Qt::LeftButton);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("A declaração não foi encontrada."));
    EXPECT_EQ(exibidas, 0);
}

TEST_F(ListaPagamentos, RemovingTheLastPaymentLeavesAnEmptyList)
{
    pagamento(true, QStringLiteral("10/03/2013"), 100);
    lista->CarregaPagamentos();
    // With a payment listed the slip can be asked for; once the list is empty the button must be
    // off, as checked at the end.
    EXPECT_TRUE(lista->btVUNE().isEnabled());
    lista->ListaGrid().setRow(1);
    dialogs.answerNext(platform::Answer::Yes);
    lista->btExcluir().click();
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Deseja realmente remover o Pagamento item 01?"));
    EXPECT_EQ(quantos(true), 0);
    EXPECT_EQ(lista->txtTotal().text(), QStringLiteral("0,00"));
    EXPECT_FALSE(lista->btVUNE().isEnabled());
}

} // namespace
} // namespace Quenlo

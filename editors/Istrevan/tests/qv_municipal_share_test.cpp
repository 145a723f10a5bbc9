/*
 * Runs the second application's single-value and by-municipality editors against its own database,
 * with a new declaration for each test. Input goes through the line edit inside the money box, and
 * the results are read back from the table or from the grid and total label. The declaration must
 * be set before the code, because setting the code is what loads the rows.
 */
#include "controls/Kesmalt/ctl_CurrencyBox.h"
#include "controls/Oskavin/ctl_ListaGrid.h"
#include "controls/testing/ControlWindow.h"
#include "editors/Gorvent/ctl_TORLU1e2.h"
#include "editors/Lavrenco/ctl_TORLU3.h"
#include "platform/Money.h"
#include "platform/db/Recordset.h"
#include "platform/testing/ScriptedDialogs.h"
#include "second/data/tests/QvTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

// The second application's builds of the municipal-share editors, on its own database.
namespace Istrevan::test {

namespace {

class QvMunicipalShare : public Marsolt::test::QvDatabaseTest {
protected:
    QvMunicipalShare() { declaracao = addDeclaration(); }

    // The declaration's stored values of a code, as "value;value".
    QString armazenado(const QString& codigo)
    {
        // All rows of the code are joined, so a row created twice would appear as a second value
        // after a semicolon and fail the comparison with a single amount.
        QStringList valores;
        auto linhas = platform::db::Recordset::matching(
            Marsolt::MantemDB().qvDB(current()), QStringLiteral("tblTORLU"),
            {{QStringLiteral("Declaração"), declaracao}, {QStringLiteral("CódTORLU"), codigo}});
        for (; !linhas.eof(); linhas.moveNext()) {
            valores << platform::formatMoney(linhas.field(QStringLiteral("Valor")).toCurrency());
        }
        return valores.join(u';');
    }

    platform::test::ScriptedDialogs dialogs;
    platform::test::ControlWindow janela;
    std::int32_t declaracao = 0;
};

} // namespace

TEST_F(QvMunicipalShare, TheSingleValueStoresAnEmptiedBoxAsZero)
{
    auto* editor = janela.add(new Mortavel::qvCtlTorlu3);
    janela.show();
    editor->setDeclaração(declaracao);
    editor->setCódTORLU(QStringLiteral("3.7"));
    EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("lbl3"))->text(), QStringLiteral("Outro valor"));
    auto* caixa = editor->findChild<QLineEdit*>(QStringLiteral("Lbl"));
    // A QLineEdit selects its text when it gets the focus by Tab, so the typed 25 replaces the
    // 0,00 shown.
    caixa->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(caixa, QStringLiteral("25"));
    EXPECT_EQ(armazenado(QStringLiteral("3.7")), QStringLiteral("25,00"));
    caixa->selectAll();
    QTest::keyClick(caixa, Qt::Key_Backspace);
    // In this build an empty text is read as zero. Zero differs from the stored 25,00, so the row
    // is updated while the box still has the focus, without waiting for it to be left.
    EXPECT_EQ(armazenado(QStringLiteral("3.7")), QStringLiteral("0,00"));
}

TEST_F(QvMunicipalShare, TheValuesByMunicipalityListTheDeclarationsEntries)
{
    // The rows are in the table before the code is set, as the editor lists what it finds at that
    // moment.
    exec(QStringLiteral(R"(INSERT INTO "tblTORLU" ("Declaração", "CódTORLU", "Município", "Valor")
                           VALUES (?, '1.1', '11001', ?), (?, '1.1', '11004', ?))"),
         {declaracao, platform::Currency::fromUnits(7), declaracao, platform::Currency::fromUnits(3)});
    auto* editor = janela.add(new Haskolm::qvCtlTorlu1e2);
    janela.show();
    editor->setDeclaração(declaracao);
    editor->setCódTORLU(QStringLiteral("1.1"));
    auto* grade = editor->findChild<Lornak::qvCtlListaGrid*>();
    // Stops the test here on a wrong count, before cells that may not exist are read. The entries
    // start at row 1 of the text matrix, and the total below is 7 + 3 = 10,00.
    ASSERT_EQ(grade->Rows(), 2);
    EXPECT_EQ(grade->TextMatrix(1, 0), QStringLiteral("Ariquemes"));
    EXPECT_EQ(grade->TextMatrix(2, 0), QStringLiteral("Cacoal"));
    EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), QStringLiteral("10,00"));
}

} // namespace Istrevan::test

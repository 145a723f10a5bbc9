/*
 * Tests the deletion of a taxpayer together with the declarations and CFOP lines that hang on it.
 * SetUp builds two taxpayers with different numbers of dependent rows, so the counts show whose
 * rows went. Each test registers its steps for the modal dialog, queues the answer to the question
 * where one will be asked, and then calls ExcluirContribuinte. Afterwards it checks the tables,
 * Cancelado() and the control's fields.
 */
#include "editors/Vendrasc/ctl_Contribuinte.h"
#include "editors/Vendrasc/frmtbl_ExcluiContribuinte.h"
#include "editors/Vendrasc/tests/TaxpayerFixture.h"
#include "platform/Texts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace Vendrasc::test {

namespace {

using platform::s;

// Finds the row by the exact text of its first column, so the result does not depend on the order
// of the list. A failed ASSERT returns from this helper only, and the caller goes on.
void clickRow(QTreeWidget* list, const QString& ie)
{
    const QList<QTreeWidgetItem*> rows = list->findItems(ie, Qt::MatchExactly, 0);
    ASSERT_EQ(rows.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(rows[0]).center());
}

void clickButton(QDialog& dialog, const char* name)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
}

} // namespace

class DeleteTaxpayer : public TaxpayerFixture {
protected:
    void SetUp() override
    {
        addTaxpayer(s(Ie), QStringLiteral("Comércio Teste Ltda"));
        addTaxpayer(s(OtherIe), QStringLiteral("Outro"));
        // Gives the first taxpayer 2 declarations with 2 lines each, so 2 and 4 rows; the other
        // gets 1 and 1. The tables then hold 3 declarations and 5 lines in all.
        for (int declaration = 0; declaration < 2; ++declaration) {
            const std::int32_t nroQor = addDeclaration(s(Ie));
            addCfopLine(nroQor, QStringLiteral("1.102"));
            addCfopLine(nroQor, QStringLiteral("5.102"));
        }
        addCfopLine(addDeclaration(s(OtherIe)), QStringLiteral("1.102"));
        activate(&control);
        // The control shows the taxpayer that will be deleted, so the tests can see its fields
        // being emptied.
        control.setIE(s(Ie));
    }
    ctl_Contribuinte control;
};

TEST_F(DeleteTaxpayer, ConfirmedDeletionCountsWhatGoesAndRemovesTheWholeTree)
{
    whenShown<frmtbl_ExcluiContribuinte>([this](frmtbl_ExcluiContribuinte& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Exclusão de Contribuinte"));
        // OK with no row chosen must only warn and leave the dialog open for the second attempt.
        clickButton(dialog, "cmdOK");
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Você deve selecionar um contribuinte.")});
        EXPECT_EQ(dialogs.messages().value(0).title, QStringLiteral("Atenção"));
        EXPECT_EQ(dialogs.messages().value(0).icon, platform::Icon::None);
        ASSERT_TRUE(dialog.isVisible());
        // Drops that warning, so the check after the command counts the question alone. The answer
        // is queued before the click, because the question is asked while the click is being
        // handled.
        dialogs.clear();
        dialogs.answerNext(platform::Answer::Ok);
        clickRow(dialog.findChild<QTreeWidget*>(QStringLiteral("ListViewContribuinte")), s(Ie));
        clickButton(dialog, "cmdOK");
        EXPECT_FALSE(dialog.isVisible());
    });
    control.ExcluirContribuinte();

    ASSERT_EQ(dialogs.messages().size(), 1);
    const platform::MessageRequest& question = dialogs.messages()[0];
    // The counts are those of the chosen taxpayer alone, padded to three digits: 2 declarations
    // give "002" and 4 lines give "004".
    EXPECT_EQ(question.text.toStdString(),
              QStringLiteral("A Exclusão deste Contribuinte implicará na exclusão automática de todas as "
                             "informações associadas ao mesmo: \r\n\r\n"
                             "002: Registros de Referências\r\n004: Registros de CFOPs\r\n\r\n\r\n"
                             "Deseja realmente excluir este Contribuinte?\r\n\r\n"
                             "Inscrição Estadual: 123.456.785.119\r\nRazão Social: Comércio Teste Ltda")
                  .toStdString());
    EXPECT_EQ(question.title, QStringLiteral("Atenção!"));
    EXPECT_EQ(question.icon, platform::Icon::Critical);
    EXPECT_EQ(question.buttons, platform::Buttons::OkCancel);
    // The second of the two buttons is the default, so Enter pressed without reading does not
    // delete.
    EXPECT_EQ(question.defaultButton, 2);

    // isEmpty() tells that there is no such row, where isNull() would mean a row whose column is
    // NULL.
    EXPECT_TRUE(stored(s(Ie), QStringLiteral("IE")).isEmpty()) << "the taxpayer is gone";
    EXPECT_EQ(count(QStringLiteral("tblQOR")), 1) << "only the other taxpayer's declaration is left";
    EXPECT_EQ(count(QStringLiteral("tblDetalhesCFOPs")), 1);
    EXPECT_FALSE(stored(s(OtherIe), QStringLiteral("IE")).isEmpty());
    EXPECT_FALSE(control.Cancelado());
    EXPECT_TRUE(control.IE().isEmpty()) << "the fields are left empty";
    EXPECT_TRUE(control.RS().isEmpty());
}

TEST_F(DeleteTaxpayer, DeclinedOrCancelledDeletionKeepsEverything)
{
    dialogs.answerNext(platform::Answer::Cancel);
    whenShown<frmtbl_ExcluiContribuinte>([](frmtbl_ExcluiContribuinte& dialog) {
        clickRow(dialog.findChild<QTreeWidget*>(QStringLiteral("ListViewContribuinte")), s(Ie));
        clickButton(dialog, "cmdOK");
    });
    control.ExcluirContribuinte();
    // Only closing the dialog by its own Cancel button sets Cancelado(), as the second run shows;
    // a declined question does not.
    EXPECT_FALSE(control.Cancelado()) << "declining still counts as an answer";

    whenShown<frmtbl_ExcluiContribuinte>(
        [](frmtbl_ExcluiContribuinte& dialog) { clickButton(dialog, "cmdCancelar"); });
    control.ExcluirContribuinte();
    EXPECT_TRUE(control.Cancelado());

    EXPECT_EQ(count(QStringLiteral("tblContribuinte")), 2);
    EXPECT_EQ(count(QStringLiteral("tblQOR")), 3);
    EXPECT_EQ(count(QStringLiteral("tblDetalhesCFOPs")), 5);
    // The fields end up empty although the taxpayer still exists, so it has to be loaded again to
    // be shown.
    EXPECT_TRUE(control.IE().isEmpty());
}

} // namespace Vendrasc::test

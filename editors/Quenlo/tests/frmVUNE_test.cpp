// The slip's extra-values dialog: the due date it accepts, the fixed date of a payment, the remarks limit.
#include "controls/Calvetro/ctl_MASK.h"
#include "editors/Quenlo/frmVUNE.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/testing/ClippedTexts.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestEnvironment.h"
#include "platform/ui/Ui.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace Quenlo {
namespace {

// Sets the reference month to 05/2013, which makes 31/07/2013 the last due date accepted. The
// members are built before the constructor's body runs, so the test environment already exists
// when the setting is written.
class DialogoVUNEFixture : public ::testing::Test {
protected:
    DialogoVUNEFixture() { platform::Settings::write(platform::context::RefAtual, QStringLiteral("05/2013")); }

    platform::test::TestEnvironment ambiente;
    platform::test::ScriptedDialogs dialogs;
};

TEST_F(DialogoVUNEFixture, EveryCaptionAndTheTitleShowWhole)
{
    frmVUNE dialogo;
    dialogo.show();
    EXPECT_EQ(platform::test::clippedTexts(dialogo), QStringList());
    // The dialog must also be wide enough for its title, which the search for clipped texts may
    // not cover.
    EXPECT_GE(dialogo.width(), platform::titleBarWidth(dialogo.windowTitle()));
}

TEST_F(DialogoVUNEFixture, ADateOutsideTheWindowIsRefusedAndCleared)
{
    frmVUNE dialogo;
    dialogo.show();
    // The flag starts set, so closing the dialog any way other than an accepted OK counts as a
    // cancel.
    EXPECT_TRUE(dialogo.flagCancelar);
    // One day past the window; the 31/07/2013 tried below is its last day.
    dialogo.DataVencimento().setText(QStringLiteral("01/08/2013"));
    dialogo.butOK().click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Data inválida!"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
    // A refused date empties the mask and leaves the dialog open for another try.
    EXPECT_EQ(dialogo.DataVencimento().Text(), QStringLiteral("__/__/____"));
    EXPECT_TRUE(dialogo.flagCancelar);
    EXPECT_TRUE(dialogo.isVisible());

    dialogo.DataVencimento().setText(QStringLiteral("31/07/2013"));
    dialogo.butOK().click();
    EXPECT_FALSE(dialogo.flagCancelar);
    EXPECT_FALSE(dialogo.isVisible());
    // Still the single message of the first attempt.
    EXPECT_EQ(dialogs.messages().size(), 1);
}

TEST_F(DialogoVUNEFixture, APaymentsDateIsFixedAndNeverChecked)
{
    // Years before the reference month, so OK would refuse it if a fixed date were checked.
    frmVUNE dialogo(QStringLiteral("15/01/2010"));
    dialogo.show();
    EXPECT_EQ(dialogo.DataVencimento().Text(), QStringLiteral("15/01/2010"));
    EXPECT_FALSE(dialogo.DataVencimento().isEnabled());
    dialogo.butOK().click();
    EXPECT_FALSE(dialogo.flagCancelar);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(DialogoVUNEFixture, RemarksKeepEightLinesAndCancelLeavesTheFlagSet)
{
    frmVUNE dialogo;
    dialogo.show();
    QStringList doze;
    for (int i = 1; i <= 12; ++i) {
        doze << QStringLiteral("linha %1").arg(i);
    }
    // Text set from code is cut too, not only typed text: of twelve lines the first eight remain.
    dialogo.txtObs().setPlainText(doze.join(u'\n'));
    EXPECT_EQ(dialogo.txtObs().toPlainText(), doze.mid(0, 8).join(u'\n'));
    EXPECT_EQ(dialogo.ContaLinha(), 8);
    dialogo.Cancelar().click();
    EXPECT_TRUE(dialogo.flagCancelar);
}

} // namespace
} // namespace Quenlo

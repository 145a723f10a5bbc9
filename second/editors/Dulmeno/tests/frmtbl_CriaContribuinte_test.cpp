/*
 * Drives the dialog that creates a taxpayer, opened through the screen's `NovoContribuinte`, and
 * checks the refusals, the stored row and the context settings. The tests hand `whenShown` a
 * callback before they open the dialog; it fills the boxes by simulated typing and presses OK
 * while the call is still running. Once the call returns, the tests read `Cancelado`, the table
 * and the settings.
 */
#include "controls/Calvetro/ctl_MASK.h"
#include "editors/Vendrasc/frmtbl_CriaContribuinte.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "second/editors/Dulmeno/qvCtlContribuinte.h"
#include "second/editors/testing/QvTelaTest.h"

#include <QDate>
#include <QLineEdit>

namespace QvTela::test {

namespace {

struct Typed {
    QString ie, rs, cnpj, cnae;
};

// Fills the dialog from top to bottom as a user would. An empty IE, CNPJ or CNAE leaves its box
// untouched, so a case can stand for a box that was never filled in.
void type(QDialog& dialog, const Typed& typed)
{
    if (!typed.ie.isEmpty()) {
        typeInto(dialog.findChild<Dresmond::qvCtlMask*>(QStringLiteral("MaskEdBoxIE")), typed.ie);
    }
    auto* rs = dialog.findChild<QLineEdit*>(QStringLiteral("txtRS"));
    // The focus goes to the name box even when there is no name to type, so the IE box is left and
    // its check on leaving runs here.
    rs->setFocus(Qt::TabFocusReason);
    typeText(rs, typed.rs);
    if (!typed.cnpj.isEmpty()) {
        typeInto(dialog.findChild<Dresmond::qvCtlMask*>(QStringLiteral("MaskEdBoxCNPJ")), typed.cnpj);
    }
    if (!typed.cnae.isEmpty()) {
        typeInto(dialog.findChild<Dresmond::qvCtlMask*>(QStringLiteral("MaskEdBoxCNAE")), typed.cnae);
    }
}

// Turns a value in its displayed form into the keystrokes for a masked box, which supplies the
// punctuation itself: "12.3-4" becomes "1234".
QString digitsOf(const QString& shown)
{
    QString digits;
    for (const QChar c : shown) {
        if (c.isDigit()) {
            digits.append(c);
        }
    }
    return digits;
}

} // namespace

class NewTaxpayer : public QvTelaTest {
protected:
    Dulmeno::qvCtlContribuinte screen;
};

TEST_F(NewTaxpayer, EachRefusalHasItsTextAndSendsTheFocusToItsBox)
{
    const QString ie = ieEndingIn(u'9');
    // The first case leaves every box empty and still expects the IE text alone, so the IE is
    // tested before the other boxes. The later cases have a single fault each, for example a CNAE
    // cut to six digits, so the message can come from no other box.
    const struct {
        Typed typed;
        QString message;
        const char* box;
    } cases[] = {
        {{}, QStringLiteral("Preencha a Inscrição Estadual!"), "MaskEdBoxIE"},
        {{digitsOf(ieEndingIn(u'0', u'8')), QStringLiteral("EMPRESA"), digitsOf(Cnpj), digitsOf(validCnae())},
         QStringLiteral("A Inscrição Estadual da QOR-ST-Nacional não é válida para este programa!"),
         "MaskEdBoxIE"},
        {{digitsOf(ie), QStringLiteral("EMPRESA"), digitsOf(Cnpj), digitsOf(validCnae()).left(6)},
         QStringLiteral("O CNAE digitado não está correto!"),
         "MaskEdBoxCNAE"},
        {{digitsOf(ie), QString(), digitsOf(Cnpj), digitsOf(validCnae())},
         QStringLiteral("Preencha a Razão Social!"),
         "txtRS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // The messages of the previous case must go, because the check below compares the whole
        // list with one text.
        dialogs.clear();
        whenShown<Dulmeno::frmtbl_CriaContribuinte>([&](Dulmeno::frmtbl_CriaContribuinte& dialog) {
            type(dialog, c.typed);
            clickButton(dialog, "cmdOK");
            EXPECT_EQ(dialogs.texts(), QStringList{c.message});
            ASSERT_FALSE(dialogs.messages().isEmpty());
            EXPECT_EQ(dialogs.messages().first().icon, platform::Icon::Exclamation);
            EXPECT_EQ(dialogs.messages().first().title, QStringLiteral("Atenção!"));
            // A refusal keeps the dialog open, so the user can correct the box that now has the
            // focus.
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(hasFocusIn(dialog.findChild<QWidget*>(QString::fromLatin1(c.box))));
        });
        screen.NovoContribuinte();
        EXPECT_TRUE(screen.Cancelado());
    }
    // Counted after the loop, so a row stored by any of the refused cases would show here.
    EXPECT_EQ(count(QStringLiteral("tblContribuinte")), 0);
}

// The digits are typed bare, but the row must hold the punctuated forms that `ie`, `Cnpj` and
// `validCnae()` have. The new taxpayer also becomes the current one, which the two context
// settings at the end show.
TEST_F(NewTaxpayer, AValidOneIsStoredAsDisplayedAndBecomesCurrent)
{
    const QString ie = ieEndingIn(u'9');
    whenShown<Dulmeno::frmtbl_CriaContribuinte>([&](Dulmeno::frmtbl_CriaContribuinte& dialog) {
        type(dialog, {digitsOf(ie), QStringLiteral("EMPRESA NOVA"), digitsOf(Cnpj), digitsOf(validCnae())});
        clickButton(dialog, "cmdOK");
    });
    screen.NovoContribuinte();
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_FALSE(screen.Cancelado());
    EXPECT_EQ(screen.IE(), ie);
    EXPECT_EQ(screen.RS(), QStringLiteral("EMPRESA NOVA"));
    // The column name is put into the statement text, since a parameter can stand only for a
    // value. It is read as UTF-8 because "RazãoSocial" has a letter outside ASCII.
    const auto column = [&](const char* name) {
        return scalar(QStringLiteral("SELECT \"%1\" FROM \"tblContribuinte\" WHERE \"IE\" = ?")
                          .arg(QString::fromUtf8(name)),
                      {ie})
            .textOrEmpty();
    };
    EXPECT_EQ(column("UF"), QStringLiteral("KQ"));
    EXPECT_EQ(column("CNPJ"), Cnpj);
    EXPECT_EQ(column("CNAE"), validCnae());
    EXPECT_EQ(column("RazãoSocial"), QStringLiteral("EMPRESA NOVA"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"DataCadastro\" FROM \"tblContribuinte\"")).toDate(),
              QDate::currentDate());
    EXPECT_EQ(platform::Settings::read(platform::context::QvIEAtual), ie);
    EXPECT_EQ(platform::Settings::read(platform::context::QvCNAEAtual), validCnae());
}

// The duplicate test runs in two places. Leaving the box reports the stored IE and empties the
// box; OK must repeat the test, because Enter confirms the dialog without the focus ever leaving
// the box.
TEST_F(NewTaxpayer, AStoredIeIsRefusedOnLeavingTheBoxAndOnOk)
{
    const QString ie = ieEndingIn(u'9');
    addTaxpayer(ie, QStringLiteral("ANTIGA"));
    const QString already = QStringLiteral(
        "Contribuinte já cadastrado!\r\nPara selecionar este contribuinte, cancele esta operação e vá para a "
        "opção Selecionar do menu Contribuinte. Caso contrário, digite uma outra Inscrição Estadual ainda "
        "não "
        "cadastrada.");
    whenShown<Dulmeno::frmtbl_CriaContribuinte>([&](Dulmeno::frmtbl_CriaContribuinte& dialog) {
        auto* box = dialog.findChild<Dresmond::qvCtlMask*>(QStringLiteral("MaskEdBoxIE"));
        // `type` moves on to the name box after the IE, and that move raises the message. The
        // exact comparison below also shows that filling the remaining boxes adds no second one.
        type(dialog, {digitsOf(ie), QStringLiteral("EMPRESA"), digitsOf(Cnpj), digitsOf(validCnae())});
        EXPECT_EQ(dialogs.texts(), QStringList{already});
        // After the refusal the mask shows its placeholders again, so the duplicate cannot stay
        // behind unnoticed.
        EXPECT_EQ(box->Text(), QStringLiteral("___.___.___.___"));
        // Typed again and confirmed with Enter while still in the box: OK tests it too.
        dialogs.clear();
        typeInto(box, digitsOf(ie));
        // The key goes to the line edit inside the mask, which is the widget that holds the focus.
        QTest::keyClick(box->findChild<QLineEdit*>(QStringLiteral("Mask1")), Qt::Key_Return);
        EXPECT_EQ(dialogs.texts(), QStringList{already});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(hasFocusIn(box));
    });
    screen.NovoContribuinte();
    EXPECT_TRUE(screen.Cancelado());
    // One row with the old name means the refused entry neither added a taxpayer nor overwrote the
    // stored one.
    EXPECT_EQ(count(QStringLiteral("tblContribuinte")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"RazãoSocial\" FROM \"tblContribuinte\"")).textOrEmpty(),
              QStringLiteral("ANTIGA"));
}

} // namespace QvTela::test

/*
 * Tests how a taxpayer is created, from keys typed into the dialog to the stored row. The
 * CreateTaxpayer tests open the dialog through NovoContribuinte, where it is modal, so its script
 * is registered before the call. The refusal and duplicate tests show the dialog directly and can
 * inspect it after OK. type() moves the focus from field to field, so the checks made on leaving a
 * field run as well as those made by OK. A refused or cancelled entry must leave the table as it
 * was.
 */
#include "controls/Calvetro/ctl_MASK.h"
#include "editors/Vendrasc/GlobalContrib.h"
#include "editors/Vendrasc/ctl_Contribuinte.h"
#include "editors/Vendrasc/frmtbl_CriaContribuinte.h"
#include "editors/Vendrasc/frmtbl_SelecionaContribuinte.h"
#include "editors/Vendrasc/tests/TaxpayerFixture.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/Texts.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace Vendrasc::test {

namespace {

using platform::s;

// The input for the three fields without punctuation, which the masked boxes add: 123456785119
// becomes 123.456.785.119. An empty string types nothing and leaves the field blank. The pointers
// refer to string literals, so copies of the struct stay valid.
struct Typed {
    const char16_t* ie;
    const char16_t* rs;
    const char16_t* cnpj;
};

// The masked box is a compound widget, and the line edit inside it is what takes the keys.
QLineEdit* typingFace(Calvetro::ctl_MASK* box)
{
    return box->findChild<QLineEdit*>(QStringLiteral("Mask1"));
}

// Types into the create dialog's fields as a user would, moving from field to field.
void type(QDialog& dialog, const Typed& typed)
{
    auto* ie = dialog.findChild<Calvetro::ctl_MASK*>(QStringLiteral("MaskEdBoxIE"));
    auto* rs = dialog.findChild<QLineEdit*>(QStringLiteral("txtRS"));
    auto* cnpj = dialog.findChild<Calvetro::ctl_MASK*>(QStringLiteral("MaskEdBoxCNPJ"));
    // Focusing a field takes the focus from the one before, which is what starts the checks on
    // leaving. The CNPJ box still has the focus when the function returns.
    ie->setFocus(Qt::TabFocusReason);
    typeText(typingFace(ie), s(typed.ie));
    rs->setFocus(Qt::TabFocusReason);
    typeText(rs, s(typed.rs));
    cnpj->setFocus(Qt::TabFocusReason);
    typeText(typingFace(cnpj), s(typed.cnpj));
}

void clickOk(QDialog& dialog)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
}

} // namespace

// Stores no taxpayer beforehand, so a row found in the table can only have come from the dialog.
class CreateTaxpayer : public TaxpayerFixture {};

TEST_F(CreateTaxpayer, ValidDataIsStoredAsTypedShownAndListed)
{
    ctl_Contribuinte control;
    activate(&control);
    // Registered first because NovoContribuinte does not return until the dialog has closed.
    whenShown<frmtbl_CriaContribuinte>([](frmtbl_CriaContribuinte& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Cria novo Contribuinte"));
        type(dialog, {u"123456785119", u"Comércio Teste Ltda", u"11222333000181"});
        clickOk(dialog);
        EXPECT_FALSE(dialog.isVisible()) << "the dialog closes itself";
    });
    control.NovoContribuinte();

    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_FALSE(control.Cancelado());
    const QString ie = s(Ie);
    EXPECT_EQ(stored(ie, QStringLiteral("RazãoSocial")),
              platform::Value(QStringLiteral("Comércio Teste Ltda")));
    EXPECT_EQ(stored(ie, QStringLiteral("CNPJ")), platform::Value(s(Cnpj)));
    // The dialog does not ask for these columns, so their starting values are fixed here. The CEP
    // is stored as the text of an empty mask, while the street is NULL, so code that looks for a
    // blank CEP cannot test for NULL alone.
    EXPECT_EQ(stored(ie, QStringLiteral("CNAE")), platform::Value(QStringLiteral("0000000")));
    EXPECT_EQ(stored(ie, QStringLiteral("UF")), platform::Value(QStringLiteral("KQ")));
    EXPECT_EQ(stored(ie, QStringLiteral("CEP")), platform::Value(QStringLiteral("_____-___")));
    EXPECT_TRUE(stored(ie, QStringLiteral("Localização")).isNull());
    EXPECT_EQ(stored(ie, QStringLiteral("DataCadastro")).toDate(), QDate::currentDate());
    // The new taxpayer becomes the current one at once, both in the settings and in the control,
    // without a separate selection.
    EXPECT_EQ(platform::Settings::read(platform::context::IEAtual), ie);
    EXPECT_EQ(control.IE(), ie);
    EXPECT_EQ(control.RS(), QStringLiteral("Comércio Teste Ltda"));
    EXPECT_EQ(control.CNAE(), QStringLiteral("0000000"));

    QStringList listed;
    // Capturing listed by reference works because the lambda runs while SelecionarContribuinte is
    // still waiting below, within the life of the variable.
    whenShown<frmtbl_SelecionaContribuinte>([&listed](frmtbl_SelecionaContribuinte& dialog) {
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("ListViewContribuinte"));
        // A failed ASSERT leaves only the lambda; whenShown then cancels the open dialog, so the
        // command still returns.
        ASSERT_EQ(list->topLevelItemCount(), 1);
        for (int column = 0; column < 3; ++column) {
            listed << list->topLevelItem(0)->text(column);
        }
        // OK is accepted although no row was clicked, as Cancelado() confirms below.
        clickOk(dialog);
    });
    control.SelecionarContribuinte();
    EXPECT_EQ(listed, (QStringList{ie, QStringLiteral("Comércio Teste Ltda"), s(Cnpj)}));
    EXPECT_FALSE(control.Cancelado());
}

TEST_F(CreateTaxpayer, RegistrationBeginningWith8StoresNoState)
{
    ctl_Contribuinte control;
    activate(&control);
    whenShown<frmtbl_CriaContribuinte>([](frmtbl_CriaContribuinte& dialog) {
        type(dialog, {u"876543216110", u"Produtor", u"11222333000181"});
        clickOk(dialog);
    });
    control.NovoContribuinte();
    EXPECT_TRUE(stored(s(IeWithoutState), QStringLiteral("UF")).isNull());
}

TEST_F(CreateTaxpayer, CancelStoresNothing)
{
    ctl_Contribuinte control;
    activate(&control);
    whenShown<frmtbl_CriaContribuinte>([](frmtbl_CriaContribuinte& dialog) {
        // These values would pass the checks, so it is Cancel alone that keeps the table empty.
        type(dialog, {u"123456785119", u"Comércio", u"11222333000181"});
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
    });
    control.NovoContribuinte();
    EXPECT_TRUE(control.Cancelado());
    EXPECT_EQ(count(QStringLiteral("tblContribuinte")), 0);
}

// One refused entry: what is typed, the one message expected and the object name of the field that
// must get the focus back.
struct Refusal {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    Typed typed;
    const char16_t* message;
    const char* focused;
};

class CreateRefusal : public TaxpayerFixture, public ::testing::WithParamInterface<Refusal> {};

// Several fields can be wrong at once, yet only one message may appear. "AllEmpty" and
// "WrongCnpjAndWrongIe" fix which: a fault in the registration wins over one in the CNPJ.
TEST_P(CreateRefusal, ShowsTheLastFailureFocusesItsFieldAndStoresNothing)
{
    const Refusal& refusal = GetParam();
    // The dialog is used here without ctl_Contribuinte, so the test binds the shared GlobalContrib
    // itself before showing it.
    GlobalContrib::shared().bind();
    frmtbl_CriaContribuinte dialog;
    activate(&dialog);
    type(dialog, refusal.typed);
    clickOk(dialog);

    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(dialogs.messages()[0].text, s(refusal.message));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Exclamation);
    EXPECT_EQ(dialogs.messages()[0].buttons, platform::Buttons::Ok);
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
    const QWidget* field = dialog.findChild<QWidget*>(QString::fromLatin1(refusal.focused));
    // For a masked box the focus lies on the line edit inside it, for txtRS on the field itself,
    // so both cases count.
    EXPECT_TRUE(field->isAncestorOf(QApplication::focusWidget()) || field == QApplication::focusWidget());
    EXPECT_EQ(count(QStringLiteral("tblContribuinte")), 0);
}

// The wrong values differ from the right ones in little: the registration ends in 118 for 119, or
// stops after ten of its twelve digits, and the CNPJ ends in 82 for 81. Each case apart from the
// first two has a single fault, so its message can come from one check only.
const Refusal refusals[] = {
    {"AllEmpty", {u"", u"", u""}, u"Preencha a Inscrição Estadual!", "MaskEdBoxIE"},
    {"WrongCnpjAndWrongIe",
     {u"123456785118", u"Comércio", u"11222333000182"},
     u"A Inscrição Estadual não está correta!",
     "MaskEdBoxIE"},
    {"UnfinishedIe",
     {u"1234567851", u"Comércio", u"11222333000181"},
     u"A Inscrição Estadual não está correta!",
     "MaskEdBoxIE"},
    {"NoCompanyName", {u"123456785119", u"", u"11222333000181"}, u"Preencha a Razão Social!", "txtRS"},
    {"NoCnpj", {u"123456785119", u"Comércio", u""}, u"Preencha o CNPJ!", "MaskEdBoxCNPJ"},
    {"WrongCnpj",
     {u"123456785119", u"Comércio", u"11222333000182"},
     u"O CNPJ digitado não está correto!",
     "MaskEdBoxCNPJ"},
};

INSTANTIATE_TEST_SUITE_P(Checks, CreateRefusal, ::testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Stores the taxpayer first and then shows the dialog, so the registration typed in the tests is
// already taken. The dialog is not modal here and stays usable between the steps.
class DuplicateTaxpayer : public TaxpayerFixture {
protected:
    void SetUp() override
    {
        addTaxpayer(s(Ie), QStringLiteral("Já Existe Ltda"));
        GlobalContrib::shared().bind();
        activate(&dialog);
    }
    frmtbl_CriaContribuinte dialog;
    const QString message = QStringLiteral(
        "Contribuinte já cadastrado!\r\nPara selecionar este contribuinte, cancele esta operação e vá para a "
        "opção Selecionar do menu Contribuinte. Caso contrário, digite uma outra Inscrição Estadual ainda "
        "não "
        "cadastrada.");
};

TEST_F(DuplicateTaxpayer, LeavingTheRegistrationWarnsAndBlanksIt)
{
    auto* ie = dialog.findChild<Calvetro::ctl_MASK*>(QStringLiteral("MaskEdBoxIE"));
    ie->setFocus(Qt::TabFocusReason);
    typeText(typingFace(ie), QStringLiteral("123456785119"));
    // Moving to the next field starts the duplicate check. The box is blanked to its bare mask and
    // takes the focus back, so txtRS does not keep it.
    dialog.findChild<QLineEdit*>(QStringLiteral("txtRS"))->setFocus(Qt::TabFocusReason);

    EXPECT_EQ(dialogs.texts(), QStringList{message});
    EXPECT_EQ(dialogs.messages().value(0).icon, platform::Icon::Exclamation);
    EXPECT_EQ(ie->Text(), QStringLiteral("___.___.___.___"));
    EXPECT_TRUE(ie->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(DuplicateTaxpayer, OkWhileStillInTheRegistrationIsRefusedAndKeepsWhatWasTyped)
{
    // The registration is filled last on purpose. Filled first, it would lose the focus to the
    // next field, and the check on leaving would blank it before OK was tried.
    auto* rs = dialog.findChild<QLineEdit*>(QStringLiteral("txtRS"));
    rs->setFocus(Qt::TabFocusReason);
    typeText(rs, QStringLiteral("Outra Razão"));
    auto* cnpj = dialog.findChild<Calvetro::ctl_MASK*>(QStringLiteral("MaskEdBoxCNPJ"));
    cnpj->setFocus(Qt::TabFocusReason);
    typeText(typingFace(cnpj), QStringLiteral("11222333000181"));
    auto* ie = dialog.findChild<Calvetro::ctl_MASK*>(QStringLiteral("MaskEdBoxIE"));
    ie->setFocus(Qt::TabFocusReason);
    typeText(typingFace(ie), QStringLiteral("123456785119"));
    QTest::keyClick(typingFace(ie), Qt::Key_Return); // Enter acts as OK without leaving the box

    // OK makes the duplicate check itself, since the box was never left. The message is the same,
    // but here the typed registration stays, where leaving the box would have blanked it.
    EXPECT_EQ(dialogs.texts(), QStringList{message});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ie->Text(), s(Ie));
    EXPECT_EQ(rs->text(), QStringLiteral("Outra Razão"));
    // The existing row must keep its own name: a refused entry neither overwrites it nor adds a
    // second one.
    EXPECT_EQ(stored(s(Ie), QStringLiteral("RazãoSocial")),
              platform::Value(QStringLiteral("Já Existe Ltda")));
    EXPECT_EQ(count(QStringLiteral("tblContribuinte")), 1);
}

} // namespace Vendrasc::test

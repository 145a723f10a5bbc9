/*
 * Drives the taxpayer editor with simulated keys and clicks and checks what comes of them in three
 * places: the stored row, the signals the control sends and the message boxes it raises.
 * TaxpayerEditor stores one taxpayer and shows the control; a test then loads that taxpayer with
 * setIE, types into child widgets found by name and reads the row back with stored().
 * SelectTaxpayer links the municipality file as well and goes through the modal selection dialog.
 * Where only later edits are to count, the signal spies are created after setIE.
 */
#include "controls/Calvetro/ctl_MASK.h"
#include "editors/Vendrasc/ctl_Contribuinte.h"
#include "editors/Vendrasc/frmtbl_SelecionaContribuinte.h"
#include "editors/Vendrasc/tests/TaxpayerFixture.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "platform/db/Database.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace Vendrasc::test {

namespace {

using platform::s;

} // namespace

// The control is a member of the derived class, so it is built after the fixture's environment and
// database and destroyed before them. It is on show when a test body starts, but has no current
// taxpayer until setIE is called.
class TaxpayerEditor : public TaxpayerFixture {
protected:
    void SetUp() override
    {
        addTaxpayer(s(Ie), QStringLiteral("Comércio Teste Ltda"));
        // QApplication::focusWidget() knows only the active window, so the focus checks need the
        // control activated first.
        activate(&control);
    }
    // The callers use the result unchecked, and findChild gives null for an unknown name or
    // another type, so the object names inside the control are part of what these tests rely on.
    template <typename Field> Field* field(const QString& name) { return control.findChild<Field*>(name); }

    ctl_Contribuinte control;
};

TEST_F(TaxpayerEditor, SettingTheRegistrationLoadsTheTaxpayerWithoutWritingBack)
{
    // Both spies stand before setIE because the load itself is measured here.
    QSignalSpy changedTaxpayer(&control, &ctl_Contribuinte::MudouContribuinte);
    QSignalSpy changed(&control, &ctl_Contribuinte::Alterou);
    control.setIE(s(Ie));

    EXPECT_EQ(changedTaxpayer.count(), 1);
    EXPECT_EQ(changed.count(), 0) << "loading is no change";
    EXPECT_FALSE(control.Cancelado());
    EXPECT_EQ(control.RS(), QStringLiteral("Comércio Teste Ltda"));
    EXPECT_EQ(control.CNPJ(), s(Cnpj));
    EXPECT_EQ(field<QLineEdit>(QStringLiteral("txtUF"))->text(), QStringLiteral("KQ"));
    EXPECT_FALSE(field<QLineEdit>(QStringLiteral("txtUF"))->isEnabled());
    EXPECT_EQ(control.UFX(), QStringLiteral("KQ"));

    // An unknown registration still counts as a switch, so the signal count goes from 1 to 2.
    // Emptying the fields must not be written back to the taxpayer shown before, which is why its
    // name is read from the table afterwards.
    control.setIE(QStringLiteral("999.999.999.999"));
    EXPECT_EQ(changedTaxpayer.count(), 2);
    EXPECT_TRUE(control.IE().isEmpty()) << "an unknown taxpayer empties every field";
    EXPECT_TRUE(control.RS().isEmpty());
    EXPECT_EQ(stored(s(Ie), QStringLiteral("RazãoSocial")),
              platform::Value(QStringLiteral("Comércio Teste Ltda")));
}

TEST_F(TaxpayerEditor, TypedFieldsAreStoredAtOnceAndReportedAsChanges)
{
    control.setIE(s(Ie));
    // Created after setIE, so the MudouContribuinte of the load is not counted.
    QSignalSpy changedTaxpayer(&control, &ctl_Contribuinte::MudouContribuinte);
    QSignalSpy changed(&control, &ctl_Contribuinte::Alterou);

    auto* street = field<QLineEdit>(QStringLiteral("txtLocalização"));
    street->setFocus(Qt::TabFocusReason);
    // Each key is written at once: "Rua A" has five characters, hence five Alterou, and the row
    // holds the whole text while the box still has the focus.
    typeText(street, QStringLiteral("Rua A"));
    EXPECT_EQ(stored(s(Ie), QStringLiteral("Localização")), platform::Value(QStringLiteral("Rua A")));
    EXPECT_EQ(changed.count(), 5) << "one stored change per keystroke";
    EXPECT_EQ(changedTaxpayer.count(), 0) << "typing does not make the host show the taxpayer anew";

    QTest::keyClick(street, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), field<QLineEdit>(QStringLiteral("txtNúmero"))) << "Enter moves on";

    auto* cep = field<Calvetro::ctl_MASK>(QStringLiteral("MaskEdBoxCEP"));
    cep->setFocus(Qt::TabFocusReason);
    // The masked box takes its keys through the inner line edit Mask1. The column gets the text
    // with its punctuation, so 30130100 is stored as 30130-100.
    typeText(cep->findChild<QLineEdit*>(QStringLiteral("Mask1")), QStringLiteral("30130100"));
    EXPECT_EQ(stored(s(Ie), QStringLiteral("CEP")), platform::Value(QStringLiteral("30130-100")));

    auto* notes = field<QPlainTextEdit>(QStringLiteral("txtObservação"));
    notes->setFocus(Qt::TabFocusReason);
    typeText(notes, QStringLiteral("a"));
    // In the notes Return breaks the line, where in a one-line box it moves to the next field. The
    // break is stored as CR LF, not as the single LF that a QPlainTextEdit returns.
    QTest::keyClick(notes, Qt::Key_Return);
    typeText(notes, QStringLiteral("b"));
    EXPECT_EQ(stored(s(Ie), QStringLiteral("Observação")), platform::Value(QStringLiteral("a\r\nb")));
    // Tab must leave the notes and not be typed into them; from here it wraps round to txtRS.
    QTest::keyClick(notes, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), field<QLineEdit>(QStringLiteral("txtRS")))
        << "Tab cycles in the page";

    street->setFocus(Qt::TabFocusReason);
    street->selectAll();
    QTest::keyClick(street, Qt::Key_Delete);
    // Removing all the text stores NULL. The name is checked next to show that the write touched
    // no other column.
    EXPECT_TRUE(stored(s(Ie), QStringLiteral("Localização")).isNull())
        << "an emptied field is stored empty";
    EXPECT_EQ(stored(s(Ie), QStringLiteral("RazãoSocial")),
              platform::Value(QStringLiteral("Comércio Teste Ltda")));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(TaxpayerEditor, LeavingAWrongCnpjWarnsButKeepsWhatWasStored)
{
    control.setIE(s(Ie));
    auto* cnpj = field<Calvetro::ctl_MASK>(QStringLiteral("MaskEdBoxCNPJ"));
    cnpj->setFocus(Qt::TabFocusReason);
    // The check digits for this number are 81, so 82 is wrong. The keys replace the loaded CNPJ
    // and are stored as they come, before the check that runs on leaving the box.
    typeText(cnpj->findChild<QLineEdit*>(QStringLiteral("Mask1")), QStringLiteral("11222333000182"));
    field<QLineEdit>(QStringLiteral("txtLocalização"))->setFocus(Qt::TabFocusReason);

    // ASSERT ends the test on a wrong count, because the next lines index messages()[0].
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("O CNPJ digitado está incorreto!"));
    EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Atenção!"));
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
    // The warning does not undo the write: the table keeps the wrong number, and the focus goes on
    // to the next field.
    EXPECT_EQ(stored(s(Ie), QStringLiteral("CNPJ")),
              platform::Value(QStringLiteral("11.222.333/0001-82")));
    EXPECT_EQ(QApplication::focusWidget(), field<QLineEdit>(QStringLiteral("txtLocalização")));
}

TEST_F(TaxpayerEditor, ATaxpayerWithoutStateHasItsOwnEditableState)
{
    addTaxpayer(s(IeWithoutState), QStringLiteral("Produtor"));
    // Sets the column to NULL by SQL before setIE, so the control loads a taxpayer without a state
    // whatever addTaxpayer stored.
    db->execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "UF" = NULL WHERE "IE" = ?)"),
                {s(IeWithoutState)});
    control.setIE(s(IeWithoutState));
    auto* state = field<QLineEdit>(QStringLiteral("txtUF"));
    EXPECT_TRUE(state->isEnabled());
    EXPECT_TRUE(state->text().isEmpty()) << "no stored state shows as empty";

    state->setFocus(Qt::TabFocusReason);
    // Three keys are sent and the box keeps two: X is dropped, and MG is what reaches the row.
    typeText(state, QStringLiteral("MGX"));
    EXPECT_EQ(state->text(), QStringLiteral("MG")) << "no more than the column holds";
    EXPECT_EQ(stored(s(IeWithoutState), QStringLiteral("UF")), platform::Value(QStringLiteral("MG")));
    // UFX() still gives KQ although the taxpayer's own state is now MG, so the one cannot stand in
    // for the other.
    EXPECT_EQ(control.UFX(), QStringLiteral("KQ"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

TEST_F(TaxpayerEditor, ATaxpayerWhoseStateWasNeverStoredIsEdited)
{
    db->execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "UF" = NULL WHERE "IE" = ?)"), {s(Ie)});
    control.setIE(s(Ie));
    QSignalSpy changed(&control, &ctl_Contribuinte::Alterou);
    auto* name = field<QLineEdit>(QStringLiteral("txtRS"));
    name->setFocus(Qt::TabFocusReason);
    // Focus by Tab selects the whole text of a QLineEdit, and typing would then replace the name.
    // Moving to the end without marking makes the keys append.
    name->end(false);
    typeText(name, QStringLiteral(" ME"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(s(Ie), QStringLiteral("RazãoSocial")),
              platform::Value(QStringLiteral("Comércio Teste Ltda ME")));
    // " ME" is three keys, so three changes; none of these writes may turn the NULL state into an
    // empty text.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_TRUE(stored(s(Ie), QStringLiteral("UF")).isNull()) << "the state stays as it was";
}

TEST_F(TaxpayerEditor, NothingIsWrittenWithoutATaxpayer)
{
    // setIE is not called here, so the key has no row to go to. It must be dropped without a
    // signal or a message.
    QSignalSpy changed(&control, &ctl_Contribuinte::Alterou);
    typeText(field<QLineEdit>(QStringLiteral("txtRS")), QStringLiteral("x"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(TaxpayerEditor, SelectingFromAnEmptyFileTellsTheUserAndCancels)
{
    // Removes the taxpayer that SetUp stored. No whenShown is prepared, because the command has to
    // end at the message without opening the dialog.
    db->execute(QStringLiteral("DELETE FROM \"tblContribuinte\""));
    control.SelecionarContribuinte();
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Não existe nenhum contribuinte cadastrado!\r\nPor favor, "
                                         "cadastre ao menos um contribuinte antes de executar "
                                         "esta operação.")});
    EXPECT_TRUE(control.Cancelado());
}

class SelectTaxpayer : public TaxpayerFixture {
protected:
    // Passing true links the municipality file, whose two entries the test expects in the combo
    // box.
    SelectTaxpayer()
        : TaxpayerFixture(true)
    {}
    void SetUp() override
    {
        addTaxpayer(s(Ie), QStringLiteral("Comércio Teste Ltda"));
        activate(&control);
    }
    ctl_Contribuinte control;
};

TEST_F(SelectTaxpayer, SelectingShowsTheTaxpayerLoadsTheMunicipalitiesAndWritesTheCurrentOne)
{
    addTaxpayer(s(OtherIe), QStringLiteral("Outro"));
    QSignalSpy changedTaxpayer(&control, &ctl_Contribuinte::MudouContribuinte);
    // Must be registered before the command, which shows the dialog modally and returns only once
    // it has closed.
    whenShown<frmtbl_SelecionaContribuinte>([](frmtbl_SelecionaContribuinte& dialog) {
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("ListViewContribuinte"));
        ASSERT_EQ(list->topLevelItemCount(), 2);
        EXPECT_EQ(list->topLevelItem(0)->text(0), s(OtherIe)) << "ordered by the last digit";
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the tree widget.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->topLevelItem(1)).center());
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    control.SelecionarContribuinte();

    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_FALSE(control.Cancelado());
    EXPECT_EQ(control.IE(), s(Ie));
    EXPECT_EQ(control.RS(), QStringLiteral("Comércio Teste Ltda"));
    EXPECT_EQ(platform::Settings::read(platform::context::IEAtual), s(Ie));
    // Unlike setIE, the command switches the taxpayer without sending MudouContribuinte.
    EXPECT_EQ(changedTaxpayer.count(), 0) << "the host shows the taxpayer after the command itself";
    auto* municipality = control.findChild<QComboBox*>(QStringLiteral("ComboMunicípio"));
    // A QComboBox makes the first item it receives current by itself. If that were left so, Abaeté
    // would show as this taxpayer's municipality; the column must stay NULL until the user picks
    // one.
    EXPECT_EQ(municipality->count(), 2);
    EXPECT_TRUE(municipality->currentText().isEmpty()) << "loading the list picks no municipality";
    EXPECT_TRUE(stored(s(Ie), QStringLiteral("Município")).isNull());
}

} // namespace Vendrasc::test

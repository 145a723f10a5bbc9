/*
 * Exercises the taxpayer screen against a real table: choosing, editing, cancelling and deleting.
 * Edits are made by simulated typing and then looked up in the database, which shows that each
 * change is written at once and not on some later save. The modal dialogs are answered by
 * callbacks registered before the screen's command is called. The deletion and empty-table tests
 * also follow the context settings that name the current taxpayer.
 */
#include "controls/Calvetro/ctl_MASK.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "second/editors/Dulmeno/frmtbl_ExcluiContribuinte.h"
#include "second/editors/Dulmeno/frmtbl_SelecionaContribuinte.h"
#include "editors/Vendrasc/ListaContribuintes.h"
#include "second/editors/Dulmeno/qvCtlContribuinte.h"
#include "second/editors/testing/QvTelaTest.h"

#include <QLineEdit>
#include <QSignalSpy>

namespace QvTela::test {

class TaxpayerScreen : public QvTelaTest {
protected:
    // Chooses the taxpayer through the select dialog, as the user does.
    void select(const QString& ie)
    {
        // The callback has to be in place before `SelecionarContribuinte` is called, as that call
        // does not return until the dialog closes.
        whenShown<Dulmeno::frmtbl_SelecionaContribuinte>([&](Dulmeno::frmtbl_SelecionaContribuinte& dialog) {
            const auto found = dialog.lista().findItems(ie, Qt::MatchExactly);
            // A failed ASSERT leaves only this lambda, not the test that called `select`.
            ASSERT_EQ(found.size(), 1);
            found.first()->setSelected(true);
            clickButton(dialog, "cmdOK");
        });
        screen.SelecionarContribuinte();
    }
    // Reads the CNPJ from the table and not from the screen, so a test can compare the two.
    QString storedCnpj(const QString& ie)
    {
        return scalar(QStringLiteral("SELECT \"CNPJ\" FROM \"tblContribuinte\" WHERE \"IE\" = ?"), {ie}).textOrEmpty();
    }

    Dulmeno::qvCtlContribuinte screen;
};

// Every keystroke is a change of its own: it stores the whole mask text, placeholders included,
// and raises `Alterou` once. An incomplete CNPJ is therefore stored as it stands, and the
// complaint comes only when the box is left.
TEST_F(TaxpayerScreen, TwoDigitsInTheCnpjBoxStoreItsFullTextAndRaiseAlterouTwice)
{
    const QString ie = ieEndingIn(u'1');
    addTaxpayer(ie);
    platform::test::activate(&screen);
    select(ie);
    ASSERT_FALSE(screen.Cancelado());
    // Activated a second time because the select dialog was the active window in between, and Qt
    // gives the keyboard focus only within an active window.
    platform::test::activate(&screen);
    auto* cnpj = screen.findChild<Dresmond::qvCtlMask*>(QStringLiteral("MaskEdBoxCNPJ"));
    // The box is emptied before the spies exist, so whatever this change raises is not counted
    // below.
    cnpj->setText(QStringLiteral("__.___.___/____-__"));
    QSignalSpy alterou(&screen, &Dulmeno::qvCtlContribuinte::Alterou);
    QSignalSpy mudouRS(&screen, &Dulmeno::qvCtlContribuinte::MudouRS);
    auto* face = cnpj->findChild<QLineEdit*>(QStringLiteral("Mask1"));
    face->setFocus(Qt::TabFocusReason);
    // Puts the cursor at the start without selecting anything, so the first key lands on the first
    // placeholder.
    face->home(false);
    QTest::keyClick(face, '1');
    EXPECT_EQ(storedCnpj(ie), QStringLiteral("1_.___.___/____-__"));
    QTest::keyClick(face, '2');
    EXPECT_EQ(storedCnpj(ie), QStringLiteral("12.___.___/____-__"));
    EXPECT_EQ(alterou.count(), 2);
    EXPECT_EQ(mudouRS.count(), 0);
    // Leaving the box tells the user, and lets the focus go.
    screen.findChild<QLineEdit*>(QStringLiteral("txtLocalização"))->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("O CNPJ digitado está incorreto!")});
    EXPECT_FALSE(hasFocusIn(cnpj));
}

// Unlike a wrong CNPJ, which is reported but lets the focus move on, a wrong CNAE holds the user
// in its box.
TEST_F(TaxpayerScreen, AWrongCnaeIsToldAndKeepsTheFocus)
{
    const QString ie = ieEndingIn(u'1');
    addTaxpayer(ie);
    platform::test::activate(&screen);
    select(ie);
    platform::test::activate(&screen);
    auto* cnae = screen.findChild<Dresmond::qvCtlMask*>(QStringLiteral("MaskEdBoxCNAE"));
    typeInto(cnae, QStringLiteral("1234567"));
    screen.findChild<QLineEdit*>(QStringLiteral("txtLocalização"))->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("O CNAE digitado está incorreto!")});
    EXPECT_EQ(dialogs.messages().value(0).icon, platform::Icon::Critical);
    EXPECT_TRUE(hasFocusIn(cnae));
}

// What the screen shows is what the file holds: after a cancelled choice every box still writes through.
TEST_F(TaxpayerScreen, AfterACancelledChoiceEveryBoxStillWrites)
{
    const QString ie = ieEndingIn(u'1');
    addTaxpayer(ie);
    platform::test::activate(&screen);
    select(ie);
    // A second callback, since the one registered in `select` answered the first dialog.
    whenShown<Dulmeno::frmtbl_SelecionaContribuinte>(
        [&](Dulmeno::frmtbl_SelecionaContribuinte& dialog) { clickButton(dialog, "cmdCancelar"); });
    screen.SelecionarContribuinte();
    EXPECT_TRUE(screen.Cancelado());
    typeInto(screen.findChild<Dresmond::qvCtlMask*>(QStringLiteral("MaskEdBoxCNPJ")), QStringLiteral("99"));
    // The stored value is compared with what the screen shows, so the test need not know where in
    // the filled mask the two digits land. The next check rules out that both simply kept the old
    // CNPJ.
    EXPECT_EQ(storedCnpj(ie), screen.CNPJ());
    EXPECT_NE(storedCnpj(ie), Cnpj);
    auto* rua = screen.findChild<QLineEdit*>(QStringLiteral("txtLocalização"));
    rua->setFocus(Qt::TabFocusReason);
    typeText(rua, QStringLiteral("Rua A"));
    // No IE is needed in the condition, as the table holds a single row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT \"Localização\" FROM \"tblContribuinte\"")).textOrEmpty(),
              QStringLiteral("Rua A"));
}

// A taxpayer the host loaded without a dialog (a declaration reopened): the masked boxes store what they show.
TEST_F(TaxpayerScreen, TheMaskedBoxesOfATaxpayerTheHostLoadedAreStoredAsTyped)
{
    const QString ie = ieEndingIn(u'1');
    addTaxpayer(ie);
    platform::test::activate(&screen);
    // Setting the IE is enough to load the taxpayer; no dialog opens, and the boxes must write
    // through just as after a choice.
    screen.setIE(ie);
    ASSERT_EQ(screen.IE(), ie);
    QSignalSpy alterou(&screen, &Dulmeno::qvCtlContribuinte::Alterou);
    const auto guardado = [&](const char* coluna) {
        return scalar(QStringLiteral("SELECT \"%1\" FROM \"tblContribuinte\" WHERE \"IE\" = ?").arg(QLatin1String(coluna)),
                      {ie})
            .textOrEmpty();
    };
    // Each row gives a box, its column and the bare digits to type. The CNAE is copied into a new
    // string first, because `remove` changes the string it is called on.
    const struct {
        const char* caixa;
        const char* coluna;
        QString digitado;
    } casos[] = {{"MaskEdBoxCNPJ", "CNPJ", QStringLiteral("11222333000181")},
                 {"MaskEdBoxCNAE", "CNAE", QString(validCnae()).remove(u'-').remove(u'/')},
                 {"MaskEdBoxCEP", "CEP", QStringLiteral("76800000")}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caixa);
        auto* caixa = screen.findChild<Dresmond::qvCtlMask*>(QString::fromLatin1(caso.caixa));
        // Emptied first, so the typed digits fill the mask from the start and do not mix with the
        // loaded value.
        caixa->setText(QString());
        typeInto(caixa, caso.digitado);
        EXPECT_EQ(guardado(caso.coluna), caixa->Text());
    }
    // A fixed text beside the comparison with the box: the eight digits typed are stored with the
    // mask's hyphen.
    EXPECT_EQ(guardado("CEP"), QStringLiteral("76800-000"));
    EXPECT_GT(alterou.count(), 0);
}

// Answering Cancel to the question saves the rows but still clears the current taxpayer: the
// screen's IE and the three context keys end up empty. `Cancelado` is false all the same, because
// a taxpayer was chosen in the dialog and only the question after it was declined.
TEST_F(TaxpayerScreen, CancelOnADeletionKeepsTheRowsAndEmptiesTheContext)
{
    const QString ie = ieEndingIn(u'1');
    addDeclaration(ie, 2001);
    // The keys are filled beforehand, so finding them empty at the end proves that the command
    // cleared them.
    platform::Settings::write(platform::context::QvIEAtual, ie);
    platform::Settings::write(platform::context::QvCNAEAtual, validCnae());
    platform::Settings::write(platform::context::QvExercicioAtual, QStringLiteral("2001"));
    whenShown<Dulmeno::frmtbl_ExcluiContribuinte>([&](Dulmeno::frmtbl_ExcluiContribuinte& dialog) {
        dialog.lista().topLevelItem(0)->setSelected(true);
        // The answer is queued before OK is pressed, because the question appears during that
        // click.
        dialogs.answerNext(platform::Answer::Cancel);
        clickButton(dialog, "cmdOK");
    });
    screen.ExcluirContribuinte();
    ASSERT_EQ(dialogs.messages().size(), 1);
    // Only the two ends of the text are fixed here; the list of associated information between
    // them is left open after its first number.
    EXPECT_TRUE(dialogs.messages().first().text.startsWith(
        QStringLiteral("A Exclusão deste Contribuinte implicará na exclusão automática de todas as informações "
                       "associadas ao mesmo: \r\n\r\n001: ")));
    EXPECT_TRUE(dialogs.messages().first().text.endsWith(
        QStringLiteral("\r\n\r\nDeseja realmente excluir este Contribuinte?\r\n\r\nInscrição Estadual: ") + ie +
        QStringLiteral("\r\nRazão Social: EMPRESA")));
    EXPECT_EQ(dialogs.messages().first().defaultButton, 2);
    EXPECT_EQ(count(QStringLiteral("tblContribuinte")), 1);
    EXPECT_EQ(count(QStringLiteral("tblDeclaração")), 1);
    EXPECT_FALSE(screen.Cancelado());
    EXPECT_TRUE(screen.IE().isEmpty());
    for (const auto& key : {platform::context::QvIEAtual, platform::context::QvCNAEAtual,
                            platform::context::QvExercicioAtual}) {
        EXPECT_TRUE(platform::Settings::read(key).isEmpty());
    }
}

TEST_F(TaxpayerScreen, SelectingWithNoTaxpayerSaysSoAndEmptiesTheTaxpayerKeys)
{
    // The key names a taxpayer although the table is empty. The command must report this and drop
    // the stale key, so nothing goes on using an IE that has no row.
    platform::Settings::write(platform::context::QvIEAtual, QStringLiteral("1"));
    screen.SelecionarContribuinte();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(
                                   "Não existe nenhum contribuinte cadastrado!\r\nPor favor, cadastre ao menos um "
                                   "contribuinte antes de executar esta operação.")});
    EXPECT_TRUE(screen.Cancelado());
    EXPECT_TRUE(platform::Settings::read(platform::context::QvIEAtual).isEmpty());
}

} // namespace QvTela::test

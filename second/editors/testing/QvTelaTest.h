#pragma once

#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/Windows.h"
#include "second/data/tests/QvTest.h"

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace Dresmond {
class qvCtlMask;
}

namespace QvTela::test {

// Types the text into the widget key by key, as a user would.
void typeText(QWidget* widget, const QString& typed);
// Gives the masked box the focus and types into it.
void typeInto(Dresmond::qvCtlMask* box, const QString& typed);
void clickButton(QWidget& dialog, const char* name);
// Whether the focus is in `widget` or in one of its children.
bool hasFocusIn(const QWidget* widget);

// State registrations and codes whose check digits are right for QV, found through the validation class.
QString ieEndingIn(QChar last, QChar first = u'1'); // as displayed: "123.456.781.113"
QString validCnae(); // as displayed: "1000-5/00"
inline const QString Cnpj = QStringLiteral("11.222.333/0001-81");

// The current database made and open, message boxes answered by a script, and the screens' libraries bound
// afresh to it.
class QvTelaTest : public Marsolt::test::QvDatabaseTest {
protected:
    QvTelaTest();
    ~QvTelaTest() override;

    // Runs `act` on the modal dialog of type D once it is shown, then cancels it if still open.
    template <typename D> static void whenShown(std::function<void(D&)> act)
    {
        platform::test::whenModalShown<D>(std::move(act), platform::test::LeftOpen::IsCancelled);
    }
    // A taxpayer stored as the create dialog stores it.
    void addTaxpayer(const QString& ie, const QString& rs = QStringLiteral("EMPRESA"));

    platform::test::ScriptedDialogs dialogs;
};

} // namespace QvTela::test

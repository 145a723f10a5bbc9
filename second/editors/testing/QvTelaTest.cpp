/*
 * Drives the screens under test the way a user would and supplies data that passes QV's
 * validation. Text typed into a masked box goes through its inner line edit, one key event per
 * character. Registrations and activity codes are found by trying candidates against the
 * validation class, so no check digit is computed here. The fixture resets the shared global state
 * on both sides of each test.
 */
#include "second/editors/testing/QvTelaTest.h"

#include "controls/Calvetro/ctl_MASK.h"
#include "second/data/database/BancoAtual.h"
#include "second/editors/Dulmeno/Global.h"
#include "utility/validation/Nurvalo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace QvTela::test {

void typeText(QWidget* widget, const QString& typed)
{
    for (const QChar character : typed) {
        if (character.unicode() < 0x80) {
            QTest::keyClick(widget, character.toLatin1());
        } else {
            // A character outside ASCII is sent as the event's text with an unknown key, because
            // keyClick takes a plain char.
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
    }
}

void typeInto(Dresmond::qvCtlMask* box, const QString& typed)
{
    auto* face = box->findChild<QLineEdit*>(QStringLiteral("Mask1"));
    face->setFocus(Qt::TabFocusReason);
    // Typing starts at the first position of the mask, with nothing selected.
    face->home(false);
    typeText(face, typed);
}

void clickButton(QWidget& dialog, const char* name)
{
    QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
}

bool hasFocusIn(const QWidget* widget)
{
    const QWidget* focus = QApplication::focusWidget();
    // A compound control passes the focus to an inner child, so the ancestors count too; without a
    // focused widget the answer is false.
    return focus != nullptr && (focus == widget || widget->isAncestorOf(focus));
}

QString ieEndingIn(QChar last, QChar first)
{
    const Nurvalo::Classe classe;
    for (int base = 2345678; base < 9999999; ++base) {
        for (int check = 0; check <= 9; ++check) {
            const QString digits = QString(first) + QString::number(base) + QString::number(check) +
                                   QStringLiteral("11") + last;
            if (classe.calcula_dc_inscricao(digits)) {
                return digits.left(3) + u'.' + digits.mid(3, 3) + u'.' + digits.mid(6, 3) + u'.' + digits.mid(9);
            }
        }
    }
    return {};
}

QString validCnae()
{
    const Nurvalo::Classe classe;
    for (int check = 0; check <= 9; ++check) {
        const QString digits = QStringLiteral("1000") + QString::number(check) + QStringLiteral("00");
        if (classe.Calc_CNAE(digits)) {
            return digits.left(4) + u'-' + digits.at(4) + u'/' + digits.mid(5);
        }
    }
    return {};
}

QvTelaTest::QvTelaTest()
{
    Dulmeno::Global::resetForTests();
}

QvTelaTest::~QvTelaTest()
{
    Dulmeno::Global::resetForTests();
}

void QvTelaTest::addTaxpayer(const QString& ie, const QString& rs)
{
    exec(QStringLiteral("INSERT INTO \"tblContribuinte\" (\"IE\", \"RazãoSocial\", \"CNPJ\", \"CNAE\", \"UF\") "
                        "VALUES (?, ?, ?, ?, 'KQ')"),
         {ie, rs, Cnpj, validCnae()});
}

} // namespace QvTela::test

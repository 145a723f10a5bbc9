// The second application's build of the masked box: where it differs from the main application's.
#include "controls/Calvetro/ctl_MASK.h"
#include "controls/testing/ControlWindow.h"

#include <QLineEdit>
#include <QMetaProperty>
#include <QTest>
#include <gtest/gtest.h>

using Dresmond::qvCtlMask;

namespace {

TEST(QvMask, TextIsNoDefaultMemberAndForeColorIsOnlyKept)
{
    qvCtlMask box;
    EXPECT_FALSE(box.metaObject()->userProperty().isValid());
    // The palette's colour depends on the platform, so it is read first and compared with itself
    // after the setter.
    const QColor before = box.findChild<QLineEdit*>(QStringLiteral("txt"))->palette().color(QPalette::Text);
    box.setForeColor(Qt::red);
    EXPECT_EQ(box.ForeColor(), QColor(Qt::red));
    EXPECT_EQ(box.findChild<QLineEdit*>(QStringLiteral("txt"))->palette().color(QPalette::Text), before);
}

TEST(QvMask, TypesAsTheMainBox)
{
    platform::test::ControlWindow window;
    auto* box = window.add(new qvCtlMask);
    // No "Text" is stored, so the prompts seen below come from the mask alone.
    box->readProperties({{QStringLiteral("Mask"), QStringLiteral("##/####")}});
    window.show();
    window.focus(box);
    // Four digits leave two places open, so the mask is not full and the focus stays until
    // `leave()`; the text then ends in two prompts while the clip has only "0520".
    QTest::keyClicks(box->findChild<QLineEdit*>(QStringLiteral("Mask1")), QStringLiteral("0520"));
    window.leave();
    EXPECT_EQ(box->Text(), QStringLiteral("05/20__"));
    EXPECT_EQ(box->ClipText(), QStringLiteral("0520"));
}

} // namespace

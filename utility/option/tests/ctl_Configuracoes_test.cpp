/*
 * Drives the control without showing it and finds its children by object name, so renaming a child
 * breaks these tests. They check that the property and the box agree in both directions, that the
 * restore button only signals, and that the visible texts are in place.
 */
#include "platform/testing/TestEnvironment.h"
#include "utility/option/ctl_Configuracoes.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using Quilvane::ctl_Configuracoes;

namespace {

QCheckBox* box(ctl_Configuracoes& control)
{
    return control.findChild<QCheckBox*>(QStringLiteral("chkArquivos"));
}

TEST(Configuracoes, MArquivosIsTheTickOfTheBox)
{
    ctl_Configuracoes control;
    EXPECT_FALSE(control.MArquivos());
    control.setMArquivos(true);
    EXPECT_TRUE(control.MArquivos());
    EXPECT_TRUE(box(control)->isChecked());
    control.setMArquivos(false);
    EXPECT_FALSE(box(control)->isChecked());
    // The box was cleared just above, so one click ticks it; this reaches the property without the
    // setter.
    QTest::mouseClick(box(control), Qt::LeftButton);
    EXPECT_TRUE(control.MArquivos()) << "the user's tick";
    // The box is ticked here, so the empty map has to clear it actively.
    control.readProperties({});
    EXPECT_FALSE(control.MArquivos()) << "loaded without the key";
    control.readProperties({{QStringLiteral("MArquivos"), true}});
    EXPECT_TRUE(control.MArquivos());
}

TEST(Configuracoes, RestoreButtonRaisesOriginalOnceAndChangesNothing)
{
    ctl_Configuracoes control;
    // Starting from true, the opposite of the default, lets the last check notice a button that
    // resets the option.
    control.setMArquivos(true);
    QSignalSpy original(&control, &ctl_Configuracoes::Original);
    QTest::mouseClick(control.findChild<QPushButton*>(QStringLiteral("ButOriginal")), Qt::LeftButton);
    EXPECT_EQ(original.count(), 1);
    EXPECT_TRUE(control.MArquivos());
}

TEST(Configuracoes, ShowsItsTabsAndTexts)
{
    ctl_Configuracoes control;
    auto* tabs = control.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Arquivos"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Outros"));
    EXPECT_TRUE(control.findChild<QLabel*>(QStringLiteral("lblMsg2"))
                    ->text()
                    .startsWith(QStringLiteral("ATENÇÃO: ")));
    EXPECT_EQ(control.findChild<QPushButton*>(QStringLiteral("ButOriginal"))->text(),
              QStringLiteral("Retorna à configuração original"));
}

} // namespace

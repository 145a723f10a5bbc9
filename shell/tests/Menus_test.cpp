/*
 * Checks which menu items are enabled and visible with and without an open database, in
 * single-file and multiple-files mode. Menus puts its actions into a plain QMainWindow, so neither
 * a database nor the real main window is needed. Each table row names a state and the items to
 * examine; the test brings the menus into that state and finds the actions by object name.
 */
#include "shell/Menus.h"

#include <QAction>
#include <QMainWindow>
#include <gtest/gtest.h>

using QOR::Menus;

namespace {

// The item is the object name of a QAction, not its caption. Enabled and visible are checked
// apart: a greyed item is false and true, a hidden one false and false.
struct Expected {
    const char* item;
    bool enabled;
    bool visible;
};

// A row lists only the items that matter to it, and an item left out is not checked in that state.
// The name goes into the failure messages.
struct StateCase {
    const char* name;
    bool open;
    bool multiple;
    std::vector<Expected> items;
};

// Each row runs as a test of its own with a new window and new menus, so no state carries over
// from one row to the next.
class MenuStates : public ::testing::TestWithParam<StateCase> {};

TEST_P(MenuStates, FollowTheDatabaseStateInEachFileMode)
{
    QMainWindow window;
    Menus menus(&window);
    const auto& c = GetParam();
    if (c.open) {
        // The open state is laid over the state without a file, so these rows check the result of
        // both calls in this order and not of the second alone. Both get the same file mode.
        menus.MenuSemArquivo(c.multiple);
        menus.MenuArquivoAberto(c.multiple);
    } else {
        menus.MenuSemArquivo(c.multiple);
    }
    for (const auto& e : c.items) {
        auto* action = window.findChild<QAction*>(QString::fromUtf8(e.item));
        // A name that is not found ends the row, since the null action could not be queried. The
        // two checks below do not stop it, so one run reports all wrong items of a row.
        ASSERT_NE(action, nullptr) << e.item;
        EXPECT_EQ(action->isEnabled(), e.enabled) << c.name << ": " << e.item << " enabled";
        // This is the action's own flag, not whether it is on the screen, so the window need not
        // be shown.
        EXPECT_EQ(action->isVisible(), e.visible) << c.name << ": " << e.item << " visible";
    }
}

// Among the rows that list them, mnNovoArquivo is enabled only with multiple files and none open,
// and mnFechar only with multiple files and one open. The taxpayer menu is hidden in the first row
// alone; in single-file mode it is there even before the open call. The reference menu stays
// hidden even with a file open.
INSTANTIATE_TEST_SUITE_P(Cases, MenuStates,
                         ::testing::Values(StateCase{"no file, multiple files",
                                                     false,
                                                     true,
                                                     {{"mnNovoArquivo", true, true},
                                                      {"mnAbrir", true, true},
                                                      {"mnFechar", false, true},
                                                      {"mnSalvar", false, true},
                                                      {"mnSalvarComo", false, true},
                                                      {"mnSair", true, true},
                                                      {"mnContribuinte", false, false},
                                                      {"mnReferencia", false, false},
                                                      {"mnImportarContribuinte", false, true},
                                                      {"mnExportarQORs", false, true},
                                                      {"mnTransmitir", false, true},
                                                      {"mnImprimir", false, true},
                                                      {"mnAjuda", true, true}}},
                                           StateCase{"no file, single file",
                                                     false,
                                                     false,
                                                     {{"mnNovoArquivo", false, true},
                                                      {"mnAbrir", false, true},
                                                      {"mnContribuinte", true, true},
                                                      {"mnNovoContribuinte", true, true},
                                                      {"mnReferencia", false, false},
                                                      {"mnTransmitir", true, true},
                                                      {"mnConsistir", false, true},
                                                      {"mnNormal", false, true}}},
                                           StateCase{"file open, multiple files",
                                                     true,
                                                     true,
                                                     {{"mnNovoArquivo", false, true},
                                                      {"mnFechar", true, true},
                                                      {"mnSalvar", true, true},
                                                      {"mnSalvarComo", true, true},
                                                      {"mnContribuinte", true, true},
                                                      {"mnReferencia", false, false},
                                                      {"mnImprimir", false, true},
                                                      {"mnConsistir", false, true}}},
                                           StateCase{"file open, single file",
                                                     true,
                                                     false,
                                                     {{"mnFechar", false, true},
                                                      {"mnSalvar", true, true},
                                                      {"mnSalvarComo", false, true},
                                                      {"mnContribuinte", true, true},
                                                      {"mnExportarQORs", true, true}}}));

TEST(Menus, ThePrintItemAnswersCtrlP)
{
    QMainWindow window;
    Menus menus(&window);
    // The shortcut is compared on the action itself, so no key press and no focus are needed.
    EXPECT_EQ(menus.mnImprimir->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_TRUE(menus.mnColigida->isCheckable());
}

} // namespace

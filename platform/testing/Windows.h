#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace platform::test {

// Shows a window and waits until it is the active one, so that focus moves as for a user; offscreen too.
inline void activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// What becomes of a modal dialog that the test's action leaves open: it is cancelled, and the test fails
// unless the action may leave it open.
enum class LeftOpen { Fails, IsCancelled };

// Acts on the modal dialog of type D that the next call shows, once its event loop runs.
template <typename D> void whenModalShown(std::function<void(D&)> act, LeftOpen leftOpen = LeftOpen::Fails)
{
    QTimer::singleShot(0, [act, leftOpen] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            ADD_FAILURE() << "no dialog of the expected kind was shown";
            return;
        }
        activate(dialog);
        act(*dialog);
        if (dialog->isVisible()) {
            if (leftOpen == LeftOpen::Fails) {
                ADD_FAILURE() << "the dialog stayed open";
            }
            dialog->reject();
        }
    });
}

} // namespace platform::test

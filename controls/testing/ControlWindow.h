#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace platform::test {

// A shown, active window for widget tests: the controls under test in tab order, then a plain box that
// takes the focus when a control is left. Focus changes need an active window, also offscreen.
class ControlWindow {
public:
    ControlWindow()
        : layout_(new QVBoxLayout(&window_))
    {}

    template <typename Control> Control* add(Control* control)
    {
        layout_->addWidget(control);
        return control;
    }

    // Shows the window with the box at its end and waits until it is active.
    void show()
    {
        next_ = new QLineEdit(&window_);
        next_->setObjectName(QStringLiteral("next"));
        layout_->addWidget(next_);
        window_.show();
        QApplication::setActiveWindow(&window_);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        next_->setFocus(Qt::OtherFocusReason);
    }

    void focus(QWidget* control) { control->setFocus(Qt::TabFocusReason); }
    // The focus goes to the box at the end.
    void leave() { next_->setFocus(Qt::TabFocusReason); }

    QWidget* focused() const { return QApplication::focusWidget(); }
    QLineEdit* next() const { return next_; }
    QWidget* window() { return &window_; }

private:
    QWidget window_;
    QVBoxLayout* layout_;
    QLineEdit* next_ = nullptr;
};

} // namespace platform::test

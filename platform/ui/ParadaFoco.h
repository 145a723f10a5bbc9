#pragma once

#include <QString>

class QWidget;

namespace platform {

// A focus helper of the old forms: a stop in the Tab order whose owner hands the focus on when it comes. It
// draws nothing and takes no room, wherever the old form had put it.
QWidget* focusStop(QWidget* parent, const QString& name);

} // namespace platform

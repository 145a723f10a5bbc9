#pragma once

#include <QStringList>

class QWidget;

namespace platform::test {

// The texts of a shown window that do not fit where they are shown, one line each naming the widget and
// the room it needs: labels, buttons, check and option boxes, text boxes, frame titles, and the headers
// and cells of lists. A text also counts as cut when its widget reaches beyond its parent or overlaps a
// sibling that shows a text. Texts inside a scrolled area count within the area's page.
QStringList clippedTexts(const QWidget& window);

} // namespace platform::test

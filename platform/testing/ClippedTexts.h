#pragma once

#include <QStringList>

class QScrollArea;
class QTabBar;
class QWidget;

namespace platform::test {

// The texts of a shown window that do not fit where they are shown, one line each naming the widget and
// the room it needs: labels, buttons, check and option boxes, text boxes, frame titles, and the headers
// and cells of lists. A text also counts as cut when its widget reaches beyond its parent or overlaps a
// sibling that shows a text. Texts inside a scrolled area count within the area's page.
QStringList clippedTexts(const QWidget& window);

// What of a scrolled page cannot be seen without scrolling, one line each: a scroll bar the page needs, and
// each shown box, list and button that is not whole inside what the area shows.
QStringList outOfSight(const QScrollArea& area);

// The tabs of a strip that are not whole in sight (a strip that shows its scroll arrows), one line each.
QStringList tabsOutOfSight(const QTabBar& strip);

} // namespace platform::test

/*
 * Finds texts and controls that a user could not see whole, by comparing the room each widget
 * needs with the geometry it has. clippedTexts walks the widgets of a window, sends tree lists to
 * a check of their columns, and measures the others with neededSize before checking their place
 * among parent and siblings. outOfSight and tabsOutOfSight do the same kind of check for a
 * scrolled page and a tab strip. The results are lines for a test to print, and an empty list
 * means nothing was found. Layouts must be settled beforehand, since current sizes are read.
 */
#include "platform/testing/ClippedTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>
#include <optional>

namespace platform::test {

namespace {

// A widget without an object name shows as "?", so its class is the only clue in the report.
QString nameOf(const QWidget& widget)
{
    const QString name = widget.objectName().isEmpty() ? QStringLiteral("?") : widget.objectName();
    return name + QStringLiteral(" (") + QString::fromLatin1(widget.metaObject()->className()) + u')';
}

// Gives the text as drawn: a single & marks a shortcut and takes no room, while && draws one &.
// The pairs are parked as character 1 while the single ones are removed, so "Save && &Close"
// becomes "Save & Close".
QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QString(QChar(1)));
    text.remove(u'&');
    return text.replace(QChar(1), u'&');
}

// The size a widget needs to show its whole text, or nothing for a widget that shows no text of its own.
std::optional<QSize> neededSize(const QWidget& widget)
{
    const QStyle& style = *widget.style();
    const QFontMetrics metrics = widget.fontMetrics();
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->text().isEmpty()) {
            return std::nullopt;
        }
        // Wrapped text adapts to the width it gets, so a width of 0 leaves only the height at that
        // width to be checked.
        if (label->wordWrap()) {
            return QSize(0, label->heightForWidth(label->width()));
        }
        return label->sizeHint();
    }
    // The size hint already counts the box or circle beside the text.
    if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget)) {
        return widget.sizeHint();
    }
    // Measured from the text, not from sizeHint, which may include a style's preferred minimum
    // size and would report buttons whose text fits.
    if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
        const QString text = withoutMnemonic(button->text());
        if (text.isEmpty()) {
            return std::nullopt;
        }
        // The 4 is the gap between icon and text, in pixels.
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const int frame = style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        return QSize(metrics.horizontalAdvance(text) + icon +
                         2 * (style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) + frame),
                     metrics.height());
    }
    if (const auto* box = qobject_cast<const QLineEdit*>(&widget)) {
        // displayText is what is drawn, so masked or hidden input is measured as the user sees it.
        if (box->displayText().isEmpty()) {
            return std::nullopt;
        }
        const QMargins margins = box->textMargins() + box->contentsMargins();
        const int frame = box->hasFrame() ? style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
        constexpr int TextMargin = 2; // each side, as QLineEdit keeps it
        return QSize(metrics.horizontalAdvance(box->displayText()) + 1 + margins.left() + margins.right() +
                         2 * (frame + TextMargin),
                     metrics.height());
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(&widget)) {
        if (frame->title().isEmpty()) {
            return std::nullopt;
        }
        constexpr int TitleMargins = 2 * 6;
        // A height of 0 means that only the width of the title is checked.
        return QSize(metrics.horizontalAdvance(withoutMnemonic(frame->title())) + TitleMargins, 0);
    }
    return std::nullopt;
}

void checkColumns(const QTreeView& list, QStringList& clipped)
{
    const QHeaderView& header = *list.header();
    for (int column = 0; column < header.count(); ++column) {
        // A column with no width is treated as hidden on purpose, not as cut.
        if (list.isColumnHidden(column) || list.columnWidth(column) == 0) {
            continue;
        }
        const int width = list.columnWidth(column);
        const int heading = header.isHidden() ? 0 : header.sectionSizeHint(column);
        // QTreeView makes this method protected, while the base class has it public; the call
        // through the base is virtual and still runs the tree's own version.
        const int cells = static_cast<const QAbstractItemView&>(list).sizeHintForColumn(column);
        if (heading > width || cells > width) {
            clipped << QStringLiteral("%1 column %2: needs %3, has %4")
                           .arg(nameOf(list))
                           .arg(column)
                           .arg(std::max(heading, cells))
                           .arg(width);
        }
    }
}

// Tells whether covering this widget would hide a text; an empty label or button may be overlapped
// freely.
bool showsText(const QWidget& widget)
{
    return neededSize(widget).has_value();
}

// Run for widgets that show a text. Two overlapping siblings are each checked in turn, so one
// overlap normally gives two lines, one from each side.
void checkPlace(const QWidget& widget, QStringList& clipped)
{
    const QWidget* parent = widget.parentWidget();
    if (parent == nullptr || widget.isWindow()) {
        return;
    }
    // geometry is in the parent's coordinates, as is the parent's rect, so the two compare
    // directly.
    if (!parent->rect().contains(widget.geometry())) {
        clipped << QStringLiteral("%1: reaches beyond %2").arg(nameOf(widget), nameOf(*parent));
    }
    for (const QObject* child : parent->children()) {
        // The children also include layouts and other objects that are not widgets, for which the
        // cast gives null.
        const auto* sibling = qobject_cast<const QWidget*>(child);
        // Faces laid exactly over each other (a masked box's two boxes) are one box.
        if (sibling == nullptr || sibling == &widget || sibling->isHidden() || !showsText(*sibling) ||
            sibling->geometry() == widget.geometry()) {
            continue;
        }
        if (sibling->geometry().intersects(widget.geometry())) {
            clipped << QStringLiteral("%1: overlaps %2").arg(nameOf(widget), nameOf(*sibling));
        }
    }
}

} // namespace

QStringList clippedTexts(const QWidget& window)
{
    QStringList clipped;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // Visibility is judged relative to the window, so pages hidden inside it, such as those of
        // unselected tabs, are skipped.
        if (!widget->isVisibleTo(&window)) {
            continue;
        }
        if (const auto* list = qobject_cast<const QTreeView*>(widget)) {
            checkColumns(*list, clipped);
            // Lists are checked by column alone; their place among siblings is not looked at.
            continue;
        }
        const auto needed = neededSize(*widget);
        if (!needed) {
            continue;
        }
        // Either direction is enough for a report, and the line gives both sizes so that the short
        // one can be seen.
        if (needed->width() > widget->width() || needed->height() > widget->height()) {
            clipped << QStringLiteral("%1: needs %2x%3, has %4x%5")
                           .arg(nameOf(*widget))
                           .arg(needed->width())
                           .arg(needed->height())
                           .arg(widget->width())
                           .arg(widget->height());
        }
        checkPlace(*widget, clipped);
    }
    return clipped;
}

// The area must already hold a page widget and be shown: the page is dereferenced without a check,
// and isVisible is false for the controls of a window not yet shown.
QStringList outOfSight(const QScrollArea& area)
{
    QStringList hidden;
    // A scroll bar's maximum is the distance the page can move, so 0 means it fits in that
    // direction.
    if (area.verticalScrollBar()->maximum() > 0) {
        hidden << QStringLiteral("the page scrolls %1 pixels down").arg(area.verticalScrollBar()->maximum());
    }
    if (area.horizontalScrollBar()->maximum() > 0) {
        hidden << QStringLiteral("the page scrolls %1 pixels across").arg(area.horizontalScrollBar()->maximum());
    }
    const QWidget& shown = *area.viewport();
    for (const QWidget* widget : area.widget()->findChildren<QWidget*>()) {
        const bool control = qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
                             qobject_cast<const QAbstractButton*>(widget) ||
                             qobject_cast<const QAbstractItemView*>(widget);
        // A button that shows neither text nor picture is a focus helper, which a user never sees.
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        if (!control || !widget->isVisible() || widget->rect().isEmpty() ||
            (button && button->text().isEmpty() && button->icon().isNull())) {
            continue;
        }
        // Whole in sight: inside each of its parents, up to what the area shows.
        for (const QWidget* parent = widget->parentWidget();; parent = parent->parentWidget()) {
            // The widget's rectangle is moved into the coordinates of each parent in turn. The
            // first parent that cuts it ends the climb, so a widget gives at most one line.
            if (!parent->rect().contains(QRect(widget->mapTo(parent, QPoint(0, 0)), widget->size()))) {
                hidden << nameOf(*widget) + QStringLiteral(" is cut by ") + nameOf(*parent);
                break;
            }
            // The page lies inside the viewport, so the climb reaches it before parentWidget could
            // run out.
            if (parent == &shown) {
                break;
            }
        }
    }
    return hidden;
}

QStringList tabsOutOfSight(const QTabBar& strip)
{
    QStringList hidden;
    for (int i = 0; i < strip.count(); ++i) {
        // A tab that sticks out partly counts as much as one that is scrolled away entirely.
        if (strip.isTabVisible(i) && !strip.rect().contains(strip.tabRect(i))) {
            hidden << strip.tabText(i).trimmed();
        }
    }
    // The strip's scroll arrows are tool buttons among its children. Showing one means the tabs do
    // not all fit, and one line covers both arrows.
    for (const QToolButton* arrow : strip.findChildren<QToolButton*>()) {
        if (arrow->isVisible()) {
            hidden << QStringLiteral("a scroll arrow shows");
            break;
        }
    }
    return hidden;
}

} // namespace platform::test

/*
 * Builds a grid with a MSHFlexGrid style interface on top of a QTableView. Row 0 is the heading
 * row, drawn by the horizontal header, so grid row n is row n - 1 of the view, while the texts and
 * colours in the model are addressed by grid row. The current cell and the far corner of the
 * selection are kept in the grid's own fields; `setCurrent` is where they change and where the
 * change signals are sent, and `showSelection` copies them to the view. Moves by key or mouse come
 * back through `currentChanged` into the same `setCurrent`. Sizes are taken and returned in twips
 * and converted to pixels for Qt.
 */
#include "controls/Oskavin/FlexGrid.h"

#include "platform/Currency.h"
#include "platform/Error.h"
#include "platform/Money.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Ui.h"

#include <QCollator>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

namespace OSKAVIN_NAMESPACE {

namespace {

const QString Source = QStringLiteral("MSHFlexGrid");
constexpr int DefaultColWidth = 960;

// Codes 0 to 8 run through the three vertical positions within each horizontal one: 7 gives 7 / 3
// = 2, right, and 7 % 3 = 1, centred vertically. Other codes, such as the initial 9, mean left and
// vertically centred.
Qt::Alignment alignmentOf(int code)
{
    static constexpr Qt::AlignmentFlag horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::AlignmentFlag vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    if (code < 0 || code > 8) {
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
    return horizontal[code / 3] | vertical[code % 3];
}

// A cell as a number for the numeric sorts; a text that is no number counts as zero.
platform::Currency amountOf(const QString& text)
{
    return platform::parseMoney(text).value_or(platform::Currency());
}

// The grid draws no focus rectangle around the current cell: the selected row shows where the user is.
class NoFocusRectangle : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills in the state, so the focus flag can only be taken out after it.
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~QStyle::State_HasFocus;
    }
};

} // namespace

// Starts with two columns at the default width (-1) and default alignment (9). Both vectors must
// stay as long as the number of columns, since the column methods index them after checking only
// against `Cols`.
FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent)
    , colWidths_(2, -1)
    , colAlignments_(2, 9)
{
    setModel(&model_);
    setItemDelegate(new NoFocusRectangle(this));
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setMinimumSectionSize(0);
    // Qt must not select by itself, because `showSelection` makes the highlight from the grid's
    // fields. The current cell still moves with keys and mouse, and `currentChanged` picks that
    // up.
    QTableView::setSelectionMode(QAbstractItemView::NoSelection);
    // Tab leaves the grid for the next control instead of stepping through the cells.
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
    for (int col = 0; col < Cols(); ++col) {
        setColumnWidth(col, platform::twipsToPixels(DefaultColWidth));
    }
    showSelection();
}

void FlexGrid::checkRow(int row) const
{
    if (row < 0 || row >= Rows()) {
        throw platform::Error(InvalidRow, Source, QStringLiteral("Valor de linha inválido."));
    }
}

void FlexGrid::checkCol(int col) const
{
    if (col < 0 || col >= Cols()) {
        throw platform::Error(InvalidCol, Source, QStringLiteral("Valor de coluna inválido."));
    }
}

// Counts the heading row, so 1 is the smallest size and means no data rows. The current row and
// the selection are pulled back to the new last row, but not below 1; with one row left they may
// stand at 1, which `showSelection` allows for.
void FlexGrid::setRows(int rows)
{
    if (rows < 1) {
        throw platform::Error(InvalidRow, Source, QStringLiteral("Valor de linha inválido."));
    }
    model_.setGridRows(rows);
    const int last = std::max(rows - 1, 1);
    setCurrent(std::min(row_, last), col_, std::min(rowSel_, last), colSel_);
}

// Columns that remain keep their width and alignment, and added ones get the defaults. The vectors
// are resized before the loop because `ColWidth` reads them.
void FlexGrid::setCols(int cols)
{
    if (cols < 1) {
        throw platform::Error(InvalidCol, Source, QStringLiteral("Valor de coluna inválido."));
    }
    model_.setGridCols(cols);
    colWidths_.resize(std::size_t(cols), -1);
    colAlignments_.resize(std::size_t(cols), 9);
    for (int col = 0; col < cols; ++col) {
        setColumnWidth(col, platform::twipsToPixels(ColWidth(col)));
        model_.setAlignment(col, alignmentOf(colAlignments_[std::size_t(col)]));
    }
    setCurrent(row_, std::min(col_, cols - 1), rowSel_, std::min(colSel_, cols - 1));
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    return model_.cell(row, col).text;
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    checkRow(row);
    checkCol(col);
    model_.setText(row, col, text);
}

// Numbers the cells row by row from the first heading: with 3 columns, index 7 is row 2, column 1.
QString FlexGrid::TextArray(int index) const
{
    return TextMatrix(index / Cols(), index % Cols());
}

void FlexGrid::setTextArray(int index, const QString& text)
{
    setTextMatrix(index / Cols(), index % Cols(), text);
}

// Tabs in `item` separate the cells. A position may run from 1 to `Rows()`, the latter appending,
// so nothing goes above the headings. The current row keeps its number, so an insertion at or
// above it puts another row under the highlight, and `setCurrent` is not called to report it.
void FlexGrid::AddItem(const QString& item, std::optional<int> position)
{
    const int at = position.value_or(Rows());
    if (at < 1 || at > Rows()) {
        throw platform::Error(InvalidRow, Source, QStringLiteral("Valor de linha inválido."));
    }
    FlexGridModel::Row cells;
    for (const QString& text : item.split(u'\t')) {
        cells.push_back({text, {}, {}});
    }
    model_.insertGridRow(at, std::move(cells));
    showSelection();
}

void FlexGrid::RemoveItem(int row)
{
    if (row < 1 || row >= Rows()) {
        throw platform::Error(InvalidRow, Source, QStringLiteral("Valor de linha inválido."));
    }
    // Two rows are the headings and one data row, and that last one can only be taken away with
    // `setRows`.
    if (Rows() == 2) {
        throw platform::Error(CannotRemoveRow, Source,
                              QStringLiteral("A última linha que não é fixa não pode ser removida."));
    }
    model_.removeGridRow(row);
    // `Rows` has already dropped by one here. With 4 rows and row 3 current, removing any row
    // leaves 3 rows and makes row 2 current.
    setCurrent(std::min(row_, Rows() - 1), col_, std::min(rowSel_, Rows() - 1), colSel_);
}

void FlexGrid::Clear()
{
    model_.clearTexts();
}

// Moves the current cell and draws the selection's end row along with it, while the end column
// stays. `setRowSel` moves only the end, which is how a range of rows is selected.
void FlexGrid::setRow(int row)
{
    checkRow(row);
    setCurrent(row, col_, row, colSel_);
}

void FlexGrid::setCol(int col)
{
    checkCol(col);
    setCurrent(row_, col, rowSel_, col);
}

void FlexGrid::setRowSel(int row)
{
    checkRow(row);
    setCurrent(row_, col_, row, colSel_);
}

void FlexGrid::setColSel(int col)
{
    checkCol(col);
    setCurrent(row_, col_, rowSel_, col);
}

// The view reports its topmost row from 0, or -1 when it has none, in which case the answer is 1.
int FlexGrid::TopRow() const
{
    const int shown = rowAt(0);
    return shown < 0 ? 1 : shown + 1;
}

void FlexGrid::setTopRow(int row)
{
    checkRow(row);
    // Row 0 passes the check but is never scrolled to, since the headings stay in place.
    if (row >= 1) {
        scrollTo(model_.index(row - 1, 0), QAbstractItemView::PositionAtTop);
    }
}

void FlexGrid::setRedraw(bool on)
{
    redraw_ = on;
    viewport()->setUpdatesEnabled(on);
    if (on) {
        viewport()->update();
    }
}

int FlexGrid::ColWidth(int col) const
{
    checkCol(col);
    const int twips = colWidths_[std::size_t(col)];
    return twips < 0 ? DefaultColWidth : twips;
}

// A negative width is stored as it comes and stands for the default; a width of 0 is kept and
// closes the column.
void FlexGrid::setColWidth(int col, int twips)
{
    checkCol(col);
    colWidths_[std::size_t(col)] = twips;
    setColumnWidth(col, platform::twipsToPixels(twips < 0 ? DefaultColWidth : twips));
}

int FlexGrid::ColAlignment(int col) const
{
    checkCol(col);
    return colAlignments_[std::size_t(col)];
}

void FlexGrid::setColAlignment(int col, int alignment)
{
    checkCol(col);
    colAlignments_[std::size_t(col)] = alignment;
    model_.setAlignment(col, alignmentOf(alignment));
}

int FlexGrid::RowHeight(int row) const
{
    checkRow(row);
    return platform::pixelsToTwips(row == 0 ? horizontalHeader()->height() : rowHeight(row - 1));
}

// Heights below the minimum are raised to it. Row 0 is the header, which is fixed at the height
// given.
void FlexGrid::setRowHeight(int row, int twips)
{
    checkRow(row);
    const int pixels = std::max(platform::twipsToPixels(twips), platform::twipsToPixels(rowHeightMin_));
    if (row == 0) {
        horizontalHeader()->setFixedHeight(pixels);
    } else {
        QTableView::setRowHeight(row - 1, pixels);
    }
}

void FlexGrid::setRowHeightMin(int twips)
{
    rowHeightMin_ = twips;
    verticalHeader()->setMinimumSectionSize(platform::twipsToPixels(twips));
}

// A cell without a colour of its own holds an invalid one and shows the grid's. Setting an invalid
// colour therefore gives the cell back to the grid's colour.
QColor FlexGrid::CellForeColor() const
{
    const QColor color = model_.cell(row_, col_).fore;
    return color.isValid() ? color : ForeColor();
}

void FlexGrid::setCellForeColor(const QColor& color)
{
    model_.setColors(row_, col_, color, model_.cell(row_, col_).back);
}

QColor FlexGrid::CellBackColor() const
{
    const QColor color = model_.cell(row_, col_).back;
    return color.isValid() ? color : BackColor();
}

void FlexGrid::setCellBackColor(const QColor& color)
{
    model_.setColors(row_, col_, model_.cell(row_, col_).fore, color);
}

QColor FlexGrid::ForeColor() const
{
    return palette().color(QPalette::Text);
}

void FlexGrid::setForeColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Text, color);
    setPalette(colors);
}

QColor FlexGrid::BackColor() const
{
    return palette().color(QPalette::Base);
}

void FlexGrid::setBackColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Base, color);
    setPalette(colors);
}

QColor FlexGrid::BackColorSel() const
{
    return palette().color(QPalette::Highlight);
}

void FlexGrid::setBackColorSel(const QColor& color)
{
    // The selection stays highlighted when the grid does not have the focus.
    QPalette colors = palette();
    colors.setColor(QPalette::Active, QPalette::Highlight, color);
    colors.setColor(QPalette::Inactive, QPalette::Highlight, color);
    setPalette(colors);
}

QColor FlexGrid::ForeColorSel() const
{
    return palette().color(QPalette::HighlightedText);
}

void FlexGrid::setForeColorSel(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Active, QPalette::HighlightedText, color);
    colors.setColor(QPalette::Inactive, QPalette::HighlightedText, color);
    setPalette(colors);
}

// Takes headings separated by bars and, after a semicolon, the texts of column 0. "<IE|>Valor;a|b"
// gives two columns with alignments 1 and 7, and three rows with "a" and "b" in rows 1 and 2. A
// part that is left out keeps its dimension as it was. Column widths are set anew from the
// headings, so widths of the caller's own have to be set afterwards.
void FlexGrid::setFormatString(const QString& format)
{
    formatString_ = format;
    const qsizetype semicolon = format.indexOf(u';');
    const QString columns = format.left(semicolon < 0 ? format.size() : semicolon);
    if (!columns.isEmpty()) {
        const QStringList headings = columns.split(u'|');
        setCols(static_cast<int>(headings.size()));
        for (int col = 0; col < Cols(); ++col) {
            QString heading = headings.at(col);
            int alignment = colAlignments_[std::size_t(col)];
            // The sign is removed before the heading is stored and measured. Without one the
            // column keeps its present alignment.
            if (heading.startsWith(u'<') || heading.startsWith(u'^') || heading.startsWith(u'>')) {
                alignment = heading.startsWith(u'<') ? 1 : heading.startsWith(u'^') ? 4 : 7;
                heading.remove(0, 1);
            }
            setColAlignment(col, alignment);
            model_.setText(0, col, heading);
            setColWidth(col, platform::pixelsToTwips(fontMetrics().horizontalAdvance(heading) + 8));
        }
    }
    if (semicolon >= 0) {
        const QStringList rows = format.mid(semicolon + 1).split(u'|');
        setRows(static_cast<int>(rows.size()) + 1);
        for (int row = 0; row < rows.size(); ++row) {
            model_.setText(row + 1, 0, rows.at(row));
        }
    }
}

// Sorts the data rows by the columns from the current one to the end of the selection, the
// leftmost counting first. Even settings sort downwards; 3 and 4 compare as numbers, 5 to 8 as
// text, with 7 and 8 observing case. Settings outside 1 to 8, or fewer than two data rows, only
// store the setting.
void FlexGrid::setSort(int setting)
{
    sort_ = setting;
    if (setting < 1 || setting > 8 || Rows() < 3) {
        return;
    }
    // With a single row current, all data rows are sorted, otherwise only the selected ones. The
    // lower bound of 1 keeps the headings in place.
    const int first = row_ == rowSel_ ? 1 : std::max(std::min(row_, rowSel_), 1);
    const int last = row_ == rowSel_ ? Rows() - 1 : std::max(row_, rowSel_);
    const int firstKey = std::min(col_, colSel_);
    const int lastKey = std::max(col_, colSel_);
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator.setCaseSensitivity(setting >= 7 ? Qt::CaseSensitive : Qt::CaseInsensitive);
    const bool descending = setting % 2 == 0;
    const auto compare = [&](const QString& a, const QString& b) {
        if (setting <= 4) {
            const bool numbers = platform::parseMoney(a) && platform::parseMoney(b);
            if (setting >= 3 || numbers) {
                const platform::Currency left = amountOf(a);
                const platform::Currency right = amountOf(b);
                return left < right ? -1 : right < left ? 1 : 0;
            }
        }
        return collator.compare(a, b);
    };
    model_.sortGridRows(first, last, [&](const FlexGridModel::Row& a, const FlexGridModel::Row& b) {
        for (int key = firstKey; key <= lastKey; ++key) {
            const int order = compare(a[std::size_t(key)].text, b[std::size_t(key)].text);
            if (order != 0) {
                return descending ? order > 0 : order < 0;
            }
        }
        // Equal rows must give false in both directions, as a sort's ordering requires.
        return false;
    });
    showSelection();
}

// 1 allows the horizontal bar, 2 the vertical and 3 both; any other setting turns them off.
void FlexGrid::setScrollBars(int setting)
{
    scrollBars_ = setting;
    setHorizontalScrollBarPolicy(setting == 1 || setting == 3 ? Qt::ScrollBarAsNeeded
                                                              : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(setting == 2 || setting == 3 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void FlexGrid::setSelectionMode(int mode)
{
    selectionMode_ = mode;
    showSelection();
}

// Callers pass rows and columns already checked or clamped. The fields and the highlight are
// updated before the signals go out, so a handler reads the new position. A move sends
// RowColChange and then SelChange, a change of the selection's end sends only SelChange, and
// setting the same position again sends nothing.
void FlexGrid::setCurrent(int row, int col, int rowSel, int colSel)
{
    const bool moved = row != row_ || col != col_;
    const bool selected = moved || rowSel != rowSel_ || colSel != colSel_;
    row_ = row;
    col_ = col;
    rowSel_ = rowSel;
    colSel_ = colSel;
    showSelection();
    if (moved) {
        emit RowColChange();
    }
    if (selected) {
        emit SelChange();
    }
}

void FlexGrid::showSelection()
{
    if (Rows() < 2) {
        return;
    }
    // Setting the view's current index below calls `currentChanged`, which would take it for a
    // move by the user and collapse a selected range to one row. The flag holds it off until the
    // highlight is done.
    showingSelection_ = true;
    // The ends may come in either order, and row 0 is shown as row 1. Current row 3 with the
    // selection's end at 1 highlights view rows 0 to 2.
    const int firstRow = std::max(std::min(row_, rowSel_), 1) - 1;
    const int lastRow = std::max(std::max(row_, rowSel_), 1) - 1;
    const bool wholeRows = selectionMode_ == 1;
    const int firstCol = wholeRows ? 0 : std::min(col_, colSel_);
    const int lastCol = wholeRows ? Cols() - 1 : std::max(col_, colSel_);
    selectionModel()->setCurrentIndex(model_.index(std::max(row_, 1) - 1, col_),
                                      QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(model_.index(firstRow, firstCol), model_.index(lastRow, lastCol)),
                             QItemSelectionModel::ClearAndSelect);
    showingSelection_ = false;
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (showingSelection_ || !current.isValid()) {
        return;
    }
    // The user moved: the selection follows the current cell, whole rows in row mode.
    const int row = current.row() + 1;
    // In row mode the current column goes back to 0 and the selection runs to the last column,
    // whichever cell was clicked.
    if (selectionMode_ == 1) {
        setCurrent(row, 0, row, Cols() - 1);
    } else {
        setCurrent(row, current.column(), row, current.column());
    }
}

// KeyDown goes out for every key before the grid acts on it. Handlers get pointers to local
// copies, and what they write there is not read back. Keys that give no character, such as the
// arrows, go on to the table and move the current cell.
void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    std::int16_t keyCode = static_cast<std::int16_t>(platform::virtualKeyCode(*event));
    std::int16_t shift = platform::shiftState(event->modifiers());
    emit KeyDown(&keyCode, &shift);
    if (std::int16_t character = platform::keyAscii(*event); character != 0) {
        // A character does not move the grid (no search by first letter); it goes on to the window.
        emit KeyPress(&character);
        event->ignore();
        return;
    }
    QTableView::keyPressEvent(event);
}

void FlexGrid::emitMouse(QMouseEvent* event, bool down)
{
    std::int16_t button = event->button() == Qt::LeftButton     ? 1
                          : event->button() == Qt::RightButton  ? 2
                          : event->button() == Qt::MiddleButton ? 4
                                                                : 0;
    std::int16_t shift = platform::shiftState(event->modifiers());
    // The event's position is relative to the viewport, and mapping it to the grid adds the height
    // of the headings.
    const QPointF at = viewport()->mapTo(this, event->position().toPoint());
    float x = static_cast<float>(platform::pixelsToTwips(static_cast<int>(at.x())));
    float y = static_cast<float>(platform::pixelsToTwips(static_cast<int>(at.y())));
    if (down) {
        emit MouseDown(&button, &shift, &x, &y);
    } else {
        emit MouseUp(&button, &shift, &x, &y);
    }
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    // The table handles the press first, so the clicked row is already current when MouseDown is
    // sent.
    QTableView::mousePressEvent(event);
    emitMouse(event, true);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    emitMouse(event, false);
    // Sent for whichever button was released, after MouseUp. The release that ends a double click
    // sends it once more, after DblClick.
    emit Click();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    emit DblClick();
}

} // namespace OSKAVIN_NAMESPACE

/*
 * Wraps one flex grid so that it works as a list: whole rows selected, headings kept apart from
 * the cells, and a sort setting that is applied again after each cell change made through
 * setTextMatrix. Most calls go straight to the grid. The host's row count and visible lines are
 * only stored, and take effect on the layout at the next Refresh. User input arrives through the
 * grid's signals and an event filter, which pull the selection back to a single row.
 */
#include "controls/Oskavin/ctl_ListaGrid.h"

#include "platform/Error.h"
#include "platform/ui/Ui.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPalette>

namespace OSKAVIN_NAMESPACE {

namespace {

constexpr int ScrollBarTwips = 250;
const QColor FocusedSelection(0, 0, 0x80);   // dark blue
const QColor UnfocusedSelection(0, 0x80, 0); // dark green

} // namespace

OSKAVIN_LISTA_GRID::OSKAVIN_LISTA_GRID(QWidget* parent)
    : QWidget(parent)
    , grid_(new FlexGrid(this))
{
    grid_->setObjectName(QStringLiteral("MSFG"));
    setFocusProxy(grid_);
    setFocusPolicy(Qt::StrongFocus);
    // Focus events reach the grid itself but mouse moves reach its viewport, so both are filtered.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    grid_->setSelectionMode(1);
    grid_->setSort(7);
    connect(grid_, &FlexGrid::SelChange, this, [this] { keepWholeRows(); });
    connect(grid_, &FlexGrid::RowColChange, this, &OSKAVIN_LISTA_GRID::RowColChange);
    connect(grid_, &FlexGrid::DblClick, this, &OSKAVIN_LISTA_GRID::DblClick);
    connect(grid_, &FlexGrid::KeyPress, this, &OSKAVIN_LISTA_GRID::KeyPress);
    connect(grid_, &FlexGrid::MouseDown, this, &OSKAVIN_LISTA_GRID::MouseDown);
    connect(grid_, &FlexGrid::Scroll, this, &OSKAVIN_LISTA_GRID::Scroll);
    connect(grid_, &FlexGrid::KeyDown, this, &OSKAVIN_LISTA_GRID::KeyDown);
    connect(grid_, &FlexGrid::MouseUp, this, &OSKAVIN_LISTA_GRID::MouseUp);
    connect(grid_, &FlexGrid::Click, this, &OSKAVIN_LISTA_GRID::Click);
    // An empty map gives each setting its default, so a new grid and a loaded one pass through the
    // same code.
    readProperties({});
}

void OSKAVIN_LISTA_GRID::checkHeader(int index) const
{
    if (index < 0 || index >= HeaderCount) {
        throw platform::Error(9, QStringLiteral("ctl_ListaGrid"),
                              QStringLiteral("Subscrito fora do intervalo."));
    }
}

QString OSKAVIN_LISTA_GRID::Header(int index) const
{
    checkHeader(index);
    return header_[std::size_t(index)];
}

void OSKAVIN_LISTA_GRID::setHeader(int index, const QString& heading)
{
    checkHeader(index);
    header_[std::size_t(index)] = heading;
}

void OSKAVIN_LISTA_GRID::AddItem(const QString& item, std::optional<int> position)
{
    grid_->AddItem(item, position);
}

// The written row may move at once: with setting 7, putting 250 in row 1 above rows 100 and 200
// takes it to row 3 when all rows are sorted on that column. A caller filling several cells of one
// row must allow for this or set the sort to 0 first.
void OSKAVIN_LISTA_GRID::setTextMatrix(int row, int col, const QString& text)
{
    grid_->setTextMatrix(row, col, text);
    grid_->setSort(sort_);
}

void OSKAVIN_LISTA_GRID::Clear()
{
    grid_->Clear();
    // Two rows are the heading and one data row, so a grid of five rows loses three. The lower
    // bound of 1 keeps the loop off the heading, which cannot be removed. The host's rows_ is left
    // as it was.
    while (grid_->Rows() >= 3) {
        grid_->RemoveItem(std::max(grid_->Row(), 1));
    }
}

void OSKAVIN_LISTA_GRID::Refresh()
{
    AjustaGrade();
    grid_->viewport()->update();
}

void OSKAVIN_LISTA_GRID::AjustaGrade()
{
    if (rows_ < 2) {
        grid_->setRows(2);
    }
    // Zero means not measured since the last resize. The width is taken once and kept, because the
    // code below narrows the grid, and measuring it again would take off another ScrollBarTwips at
    // every Refresh.
    if (larguraBase_ == 0) {
        larguraBase_ = platform::pixelsToTwips(grid_->width()) - ScrollBarTwips;
    }
    // With 5 lines, 6 rows get the vertical bar and the full width; 5 rows get no bar and a grid
    // narrower by ScrollBarTwips.
    if (rows_ > lines_) {
        grid_->setScrollBars(2);
        grid_->resize(platform::twipsToPixels(larguraBase_ + ScrollBarTwips), grid_->height());
    } else {
        grid_->resize(platform::twipsToPixels(larguraBase_), grid_->height());
        grid_->setScrollBars(0);
    }
    if (rows_ == 2) {
        // SelecionaLinha takes a reference it may write to, so it needs a variable.
        std::int16_t first = 1;
        SelecionaLinha(first);
    }
    for (int col = 0; col < grid_->Cols(); ++col) {
        // An empty heading leaves the cell alone, so a text set by a format string survives.
        // Writing through grid_ rather than the own setTextMatrix avoids a sort for each heading.
        // Header() accepts 0 to 20, so more than 21 columns raise its error here.
        if (!Header(col).isEmpty()) {
            grid_->setTextMatrix(0, col, Header(col));
        }
    }
    grid_->viewport()->update();
}

void OSKAVIN_LISTA_GRID::SelecionaLinha(std::int16_t& row)
{
    if (row == 0) {
        row = 1;
    }
    grid_->setTopRow(row);
    grid_->setRow(row);
    grid_->setRowSel(row);
    if (grid_->Cols() != 0) {
        // Column 0 to the last column spans the row; with two columns, Col is 0 and ColSel is 1.
        grid_->setCol(0);
        grid_->setColSel(grid_->Cols() - 1);
    }
}

void OSKAVIN_LISTA_GRID::setSort(std::int16_t setting)
{
    // Kept because setTextMatrix sorts with it again later.
    sort_ = setting;
    grid_->setSelectionMode(1);
    grid_->setSort(setting);
}

// The selection stays on whole rows while the user works the grid.
void OSKAVIN_LISTA_GRID::keepWholeRows()
{
    // A selection over several rows shrinks to the row of its far corner: from row 2 to row 5, row
    // 5 becomes current. Once both rows agree, a further SelChange changes nothing.
    if (grid_->RowSel() != grid_->Row()) {
        grid_->setRow(grid_->RowSel());
        grid_->setColSel(grid_->Cols() - 1);
    }
}

void OSKAVIN_LISTA_GRID::readProperties(const QVariantMap& stored)
{
    const auto read = [&stored](const char* key, const QVariant& fallback) {
        return stored.value(QString::fromLatin1(key), fallback);
    };
    // The columns come first because the settings below address columns that must exist.
    grid_->setCols(read("Cols", 3).toInt());
    grid_->setColWidth(0, read("ColWidth0", 1000).toInt());
    setHeader(0, read("Header0", QString()).toString());
    grid_->setColAlignment(0, read("ColAlignment0", 0).toInt());
    grid_->setTextArray(0, read("TextArray0", QString()).toString());
    grid_->setTextMatrix(0, 0, read("TextMatrix0", QString()).toString());
    // Sets only the host's count; the flex grid's own rows stay as they are.
    setRows(read("Rows", 2).toInt());
    grid_->setRedraw(read("Redraw", true).toBool());
    grid_->setTopRow(read("TopRow", 1).toInt());
    grid_->setRow(read("Row", 1).toInt());
    grid_->setRowSel(read("RowSel", 1).toInt());
    grid_->setCol(read("Col", 1).toInt());
    grid_->setColSel(read("ColSel", 1).toInt());
    setLines(read("Lines", 2).toInt());
    grid_->setRowHeightMin(read("RowHeightMin", 0).toInt());
    grid_->setWordWrap(read("WordWrap", false).toBool());
    setFixedRows(read("FixedRows", true).toBool());
    // A design that stored no heading height keeps the grid's own.
    if (stored.contains(QStringLiteral("RowHeight0"))) {
        grid_->setRowHeight(0, stored.value(QStringLiteral("RowHeight0")).toInt());
    }
    grid_->setForeColor(read("CellForeColor", palette().color(QPalette::WindowText)).value<QColor>());
    grid_->setBackColor(read("CellBackColor", palette().color(QPalette::Base)).value<QColor>());
    grid_->setBackColorSel(read("BackColorSel", palette().color(QPalette::Highlight)).value<QColor>());
    grid_->setForeColorSel(read("ForeColorSel", QColor(Qt::white)).value<QColor>());
    // "DataSource" is not read: no host binds the grid to a data source, every one fills its rows itself.
    grid_->setDataMember(read("DataMember", QString()).toString());
    grid_->setRowSizingMode(read("RowSizingMode", 0).toInt());
    if (const QString format = read("FormatString", QString()).toString(); !format.isEmpty()) {
        grid_->setFormatString(format);
    }
    setEnabled(read("Enabled", true).toBool());
    if (stored.contains(QStringLiteral("Font"))) {
        setFont(stored.value(QStringLiteral("Font")).value<QFont>());
    }
    // Only stored, not run: loading sorts nothing, and the next setTextMatrix applies it.
    sort_ = static_cast<std::int16_t>(read("Sort", 7).toInt());
}

void OSKAVIN_LISTA_GRID::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    grid_->setGeometry(rect());
    // Makes the next AjustaGrade measure the new width. Its own resizing touches the child grid
    // only, so it does not come back here.
    larguraBase_ = 0;
}

void OSKAVIN_LISTA_GRID::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    emit Atualizar();
}

bool OSKAVIN_LISTA_GRID::eventFilter(QObject* watched, QEvent* event)
{
    // Each focus change replaces the selection colour, including one the host has set.
    if (watched == grid_ && event->type() == QEvent::FocusIn) {
        grid_->setBackColorSel(FocusedSelection);
    } else if (watched == grid_ && event->type() == QEvent::FocusOut) {
        grid_->setBackColorSel(UnfocusedSelection);
    } else if (watched == grid_->viewport() && event->type() == QEvent::MouseMove &&
               static_cast<QMouseEvent*>(event)->buttons().testFlag(Qt::LeftButton) &&
               grid_->RowSel() != grid_->Row()) {
        // While the left button is dragged, the current row follows the selection's far corner.
        grid_->setRow(grid_->RowSel());
    }
    // The event is passed on, so the grid still handles it itself.
    return QWidget::eventFilter(watched, event);
}

} // namespace OSKAVIN_NAMESPACE

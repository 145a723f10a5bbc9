#include "platform/ui/Ui.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

namespace platform {

QColor colorFromBgr(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int bgrFromColor(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QRect twipsRect(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

QFont programFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

void applyProgramFont()
{
    QApplication::setFont(programFont());
}

int fitColumn(QTreeView& list, int column, int twips)
{
    const QHeaderView& header = *list.header();
    const int heading = header.isHidden() ? 0 : header.sectionSizeHint(column);
    const int cells = static_cast<const QAbstractItemView&>(list).sizeHintForColumn(column);
    const int width = std::max({twipsToPixels(twips), heading, cells});
    list.setColumnWidth(column, width);
    return width;
}

BusyCursor::BusyCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace platform

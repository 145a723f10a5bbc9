/*
 * Turns the mouse and key events of a tree used as a flat, read-only table into signals about the
 * chosen row. Two things govern this: whether the first row is blank, which keeps rows from being
 * chosen, and a flag that links a mouse press to its release. The base class handles a press or
 * movement key before ItemClick is emitted, so the selection is up to date by then.
 */
#include "editors/Orvanta/ListaLinhas.h"

#include "platform/ui/Ui.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <array>

namespace Orvanta {

namespace {

constexpr int Colunas = 8;
// Widths in twips: the code, then the accounting value and the tax base, then the others.
constexpr std::array<int, Colunas> Larguras{730, 1643, 1643, 1430, 1430, 1430, 1430, 1430};

} // namespace

ListaLinhas::ListaLinhas(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(Colunas);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    // Otherwise the last column would widen to fill the view and ignore the width set below.
    header()->setStretchLastSection(false);
    for (int coluna = 0; coluna < Colunas; ++coluna) {
        setColumnWidth(coluna, platform::twipsToPixels(Larguras[coluna]));
    }
}

bool ListaLinhas::primeiraLinhaVazia() const
{
    // A list without rows gives false.
    return topLevelItemCount() > 0 && topLevelItem(0)->text(0).isEmpty();
}

QTreeWidgetItem* ListaLinhas::adicionaLinhaVazia()
{
    // Passing the tree as parent appends the row and gives the tree ownership. Column 0 stays
    // empty, which is what marks the row as blank.
    auto* linha = new QTreeWidgetItem(this);
    for (int coluna = 1; coluna < Colunas; ++coluna) {
        linha->setText(coluna, QStringLiteral("0,00"));
        linha->setTextAlignment(coluna, Qt::AlignRight | Qt::AlignVCenter);
    }
    return linha;
}

void ListaLinhas::mousePressEvent(QMouseEvent* event)
{
    cliquePendente_ = false;
    if (primeiraLinhaVazia()) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QTreeWidget::mousePressEvent(event);
    cliquePendente_ = itemAt(event->position().toPoint()) != nullptr;
}

void ListaLinhas::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    // The row reported is the one under the pointer at release, which may differ from the one
    // pressed. Clearing the flag limits each press to one ItemClick.
    if (cliquePendente_ && event->button() == Qt::LeftButton) {
        cliquePendente_ = false;
        if (QTreeWidgetItem* linha = itemAt(event->position().toPoint())) {
            emit ItemClick(linha);
        }
    }
}

void ListaLinhas::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!primeiraLinhaVazia()) {
        QTreeWidget::mouseDoubleClickEvent(event);
    }
    // Emitted even when the first row is blank or no row lies under the pointer.
    emit DblClick();
}

void ListaLinhas::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        break;
    default:
        QTreeWidget::keyPressEvent(event);
        return;
    }
    if (primeiraLinhaVazia()) {
        return;
    }
    QTreeWidgetItem* antes = currentItem();
    QTreeWidget::keyPressEvent(event);
    // Key_Up on the first row leaves the current item unchanged, so nothing is emitted.
    if (currentItem() != nullptr && currentItem() != antes) {
        emit ItemClick(currentItem());
    }
}

} // namespace Orvanta

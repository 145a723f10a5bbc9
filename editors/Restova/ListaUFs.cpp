/*
 * A flat, single-selection tree used as a plain list, which reports the user's moves between rows
 * and stays inert while its first row has no letters. The mouse and key handlers both ask
 * primeiraLinhaVazia before passing an event to the base class.
 */
#include "editors/Restova/ListaUFs.h"

#include "platform/ui/ListaRelatorio.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace Restova {

ListaUFs::ListaUFs(QWidget* parent)
    : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    // Full-row selection and no elision: the two display options of the old list.
    setAllColumnsShowFocus(true);
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    platform::segueItemAtual(*this, this, [this](QTreeWidgetItem* item) { emit ItemClick(item); });
}

bool ListaUFs::primeiraLinhaVazia() const
{
    return topLevelItemCount() > 0 && topLevelItem(0)->text(0).isEmpty();
}

QTreeWidgetItem* ListaUFs::incluiLinhaVazia(int valores)
{
    auto* linha = new QTreeWidgetItem(this);
    // Amounts start at column 1; column 0 is left without text, which is what marks the row as a
    // placeholder.
    for (int coluna = 1; coluna <= valores; ++coluna) {
        linha->setText(coluna, QStringLiteral("0,00"));
        linha->setTextAlignment(coluna, Qt::AlignRight | Qt::AlignVCenter);
    }
    return linha;
}

int ListaUFs::linhaSelecionada() const
{
    QTreeWidgetItem* atual = currentItem();
    return atual == nullptr ? 0 : indexOfTopLevelItem(atual) + 1;
}

void ListaUFs::mousePressEvent(QMouseEvent* event)
{
    if (primeiraLinhaVazia()) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void ListaUFs::keyPressEvent(QKeyEvent* event)
{
    // Only the keys that move the current row are swallowed; the others still reach the tree.
    if (primeiraLinhaVazia() &&
        (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_PageUp ||
         event->key() == Qt::Key_PageDown || event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

} // namespace Restova

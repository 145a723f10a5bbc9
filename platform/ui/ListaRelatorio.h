#pragma once

#include <Qt>
#include <functional>
#include <span>

class QObject;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {

// A list of the old forms' report view: rows without tree decoration, one highlighted at a time, no
// editing in place, the list's own order (a heading click sorts only when its handler says so), `twips`
// high.
void asReportList(QTreeView& list, int heightTwips);

// One column of such a list as the old form drew it.
struct ColunaLista {
    const char16_t* título;
    int largura; // twips
    Qt::Alignment alinhamento;
};

// The headings, widths and alignments of the columns.
void montaColunas(QTreeWidget& list, std::span<const ColunaLista> colunas);
// Aligns a row's cells as their columns.
void alinhaLinha(QTreeWidgetItem& item, std::span<const ColunaLista> colunas);
// A heading click of the old lists: with `ordenada` off, one sort by that column (not a sorted list: rows
// keep this order until the list is filled again); with it on, `refill` restores the first order. Then
// `ordenada` flips.
void alternaOrdem(QTreeWidget& list, bool& ordenada, int coluna, const std::function<void()>& refill);

// The old lists' ItemClick: `handler` runs, guarded, whenever the list's current item becomes another
// row, whatever moved it (a click, the arrow keys, Home/End, a drag, a refill), so that a panel showing
// the current row never shows one row while acting on another; and, as the old lists did, for a click on
// the row that already is the current one. Not for a change to no row at all.
void segueItemAtual(QTreeWidget& list, QObject* context,
                    const std::function<void(QTreeWidgetItem*)>& handler);
// A move of the current row by the code itself, which then shows the row as its own step says: the
// list's followers are not told.
void poeItemAtual(QTreeWidget& list, QTreeWidgetItem* item);

} // namespace platform

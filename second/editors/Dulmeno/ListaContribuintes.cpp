#include "second/editors/Dulmeno/ListaContribuintes.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"
#include "second/data/database/BancoAtual.h"

#include <QHeaderView>

namespace Dulmeno {

namespace {

struct Coluna {
    const char16_t* título;
    int largura; // twips
    Qt::Alignment alinhamento;
};

constexpr Coluna colunas[] = {
    {u"Inscrição Estadual", 1500, Qt::AlignLeft},
    {u"Razão Social", 4800, Qt::AlignLeft},
    {u"CNPJ", 1700, Qt::AlignHCenter},
    {u"CNAE", 950, Qt::AlignLeft},
};

// From 8 rows on the vertical scroll bar needs its room.
constexpr int LinhasSemBarra = 8;

} // namespace

ListaContribuintes::ListaContribuintes(bool& ordenada, QWidget* parent)
    : QTreeWidget(parent)
    , ordenada_(ordenada)
{
    setObjectName(QStringLiteral("ListViewContribuinte"));
    MontarColunas();
    connect(header(), &QHeaderView::sectionClicked, this,
            platform::guard([this](int coluna) { cabeçalhoClicado(coluna); }));
}

void ListaContribuintes::MontarColunas()
{
    QStringList títulos;
    for (const Coluna& coluna : colunas) {
        títulos << QString::fromUtf16(coluna.título);
    }
    setHeaderLabels(títulos);
    for (int i = 0; i < columnCount(); ++i) {
        setColumnWidth(i, platform::twipsToPixels(colunas[i].largura));
        headerItem()->setTextAlignment(i, colunas[i].alinhamento | Qt::AlignVCenter);
    }
    header()->setStretchLastSection(false);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    setFixedHeight(platform::twipsToPixels(2050));
}

void ListaContribuintes::PreencherLista()
{
    clear();
    const Marsolt::BancoAtual& atual = Marsolt::AbreBancoAtual();
    platform::db::Recordset linhas = platform::db::Recordset::snapshot(
        atual.banco, QStringLiteral("SELECT substr(\"IE\", -1) AS \"ÚltimoDígito\", \"IE\", \"RazãoSocial\", "
                                    "\"CNPJ\", \"CNAE\" FROM \"tblContribuinte\" ORDER BY substr(\"IE\", -1)"));
    for (; !linhas.eof(); linhas.moveNext()) {
        auto* item = new QTreeWidgetItem(this, {linhas.field(1).textOrEmpty(), linhas.field(2).textOrEmpty(),
                                                linhas.field(3).textOrEmpty(), linhas.field(4).textOrEmpty()});
        for (int coluna = 0; coluna < columnCount(); ++coluna) {
            item->setTextAlignment(coluna, colunas[coluna].alinhamento | Qt::AlignVCenter);
        }
    }
    AjustarLargura();
}

void ListaContribuintes::AjustarLargura()
{
    int largura = 0;
    for (int i = 0; i < columnCount(); ++i) {
        largura += platform::pixelsToTwips(columnWidth(i));
    }
    largura += topLevelItemCount() < LinhasSemBarra ? 90 : 300;
    setFixedWidth(platform::twipsToPixels(largura));
}

void ListaContribuintes::cabeçalhoClicado(int coluna)
{
    if (ordenada_) {
        PreencherLista();
    } else {
        // One sort, not a sorted list: rows keep this order until the list is filled again.
        sortItems(coluna, Qt::AscendingOrder);
    }
    ordenada_ = !ordenada_;
}

QTreeWidgetItem* ListaContribuintes::selecionado() const
{
    const QList<QTreeWidgetItem*> destacados = selectedItems();
    return destacados.isEmpty() ? nullptr : destacados.first();
}

} // namespace Dulmeno

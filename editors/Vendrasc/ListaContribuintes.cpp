#include "editors/Vendrasc/ListaContribuintes.h"

#include "data/objects/Contribuintes.h"
#include "editors/Vendrasc/GlobalContrib.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"

#include <QHeaderView>

namespace Vendrasc {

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
    {u"CNAE", 0, Qt::AlignLeft},
};

// Rows from 8 on bring the vertical scroll bar, which needs its room.
constexpr int LinhasSemBarra = 8;

} // namespace

ListaContribuintes::ListaContribuintes(bool& ordenadoPorColuna, QWidget* parent)
    : QTreeWidget(parent)
    , ordenadoPorColuna_(ordenadoPorColuna)
{
    setObjectName(QStringLiteral("ListViewContribuinte"));
    MontaColunas();
    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { platform::guarded([&] { cabeçalhoClicado(coluna); }); });
}

void ListaContribuintes::MontaColunas()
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
    setColumnHidden(3, true);
    header()->setStretchLastSection(false);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting stays off (the list keeps each order it is given); switching it off makes the headings
    // unclickable, so they are made clickable afterwards.
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    setFixedHeight(platform::twipsToPixels(2050));
}

void ListaContribuintes::CarregaLista()
{
    clear();
    Fenlow::Contribuintes contribuintes;
    contribuintes.DBIndex(GlobalContrib::shared().CaminhoBancoAtual());
    contribuintes.Fetch();
    for (std::int32_t i = 1; i <= contribuintes.Count(); ++i) {
        const std::optional<Fenlow::Contribuinte> linha = contribuintes.Item(i);
        if (!linha) {
            continue;
        }
        using F = Fenlow::Contribuinte::Field;
        auto* item =
            new QTreeWidgetItem(this, {linha->get(F::IE).textOrEmpty(), linha->get(F::RS).textOrEmpty(),
                                       linha->get(F::CNPJ).textOrEmpty(), linha->get(F::CNAE).textOrEmpty()});
        for (int coluna = 0; coluna < columnCount(); ++coluna) {
            item->setTextAlignment(coluna, colunas[coluna].alinhamento | Qt::AlignVCenter);
        }
    }
    AjustaLargura();
}

void ListaContribuintes::AjustaLargura()
{
    // The columns of the old form, each widened where a text would not fit in it.
    int largura = 0;
    for (int i = 0; i < columnCount(); ++i) {
        if (!isColumnHidden(i)) {
            largura += platform::fitColumn(*this, i, colunas[i].largura);
        }
    }
    setFixedWidth(largura + platform::twipsToPixels(topLevelItemCount() < LinhasSemBarra ? 90 : 300));
}

void ListaContribuintes::cabeçalhoClicado(int coluna)
{
    if (ordenadoPorColuna_) {
        CarregaLista();
    } else {
        // One sort, not a sorted list: rows keep this order until the list is filled again.
        sortItems(coluna, Qt::AscendingOrder);
    }
    ordenadoPorColuna_ = !ordenadoPorColuna_;
}

QString ListaContribuintes::ieDestacado() const
{
    const QList<QTreeWidgetItem*> destacados = selectedItems();
    return destacados.isEmpty() ? QString() : destacados.first()->text(0);
}

} // namespace Vendrasc

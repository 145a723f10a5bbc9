#include "editors/Vendrasc/ListaContribuintes.h"

#include "data/objects/Contribuintes.h"
#include "editors/Vendrasc/GlobalContrib.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListaRelatorio.h"
#include "platform/ui/Ui.h"

#include <QHeaderView>

namespace Vendrasc {

namespace {

constexpr platform::ColunaLista colunas[] = {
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
    platform::montaColunas(*this, colunas);
    setColumnHidden(3, true);
    platform::asReportList(*this, 2050);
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
        platform::alinhaLinha(*item, colunas);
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
    platform::alternaOrdem(*this, ordenadoPorColuna_, coluna, [this] { CarregaLista(); });
}

QString ListaContribuintes::ieDestacado() const
{
    const QList<QTreeWidgetItem*> destacados = selectedItems();
    return destacados.isEmpty() ? QString() : destacados.first()->text(0);
}

} // namespace Vendrasc

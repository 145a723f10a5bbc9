/*
 * Fills a tree widget with one row per taxpayer and keeps its fixed width in step with the columns
 * and the row count. CarregaLista clears the rows, has the variant's paraCadaContribuinte hand
 * over four texts per taxpayer, then measures the result. Heading clicks go through the dialog's
 * sort flag and may call CarregaLista again. The dialogs read the choice back from the selected
 * row.
 */
#include "editors/Vendrasc/ListaContribuintes.h"

#include "platform/ui/Guard.h"
#include "platform/ui/ListaRelatorio.h"
#include "platform/ui/Ui.h"
#if VENDRASC_QV
#include "platform/db/Recordset.h"
#include "second/data/database/BancoAtual.h"
#else
#include "data/objects/Contribuintes.h"
#include "editors/Vendrasc/GlobalContrib.h"
#endif

#include <QHeaderView>

namespace VENDRASC_NAMESPACE {

namespace {

// Where the two lists differ. The first application hides the CNAE, reads the taxpayers through its entity
// collection on the current file's path, and widens a column whose heading or cells would not fit in it; the
// second shows the CNAE, reads them by its own query of the open database and keeps the columns as set.
#if VENDRASC_QV
constexpr int LarguraCNAE = 950;
constexpr bool AlargaColunas = false;

template <typename Acrescenta> void paraCadaContribuinte(const Acrescenta& acrescenta)
{
    // Ordering uses one character: an IE ending in 14 sorts under "4". Rows that share that
    // character have no order set among themselves. Field 0 carries it, so the texts shown start
    // at field 1.
    platform::db::Recordset linhas = platform::db::Recordset::snapshot(
        Marsolt::AbreBancoAtual().banco,
        QStringLiteral("SELECT substr(\"IE\", -1) AS \"ÚltimoDígito\", \"IE\", \"RazãoSocial\", "
                       "\"CNPJ\", \"CNAE\" FROM \"tblContribuinte\" ORDER BY substr(\"IE\", -1)"));
    for (; !linhas.eof(); linhas.moveNext()) {
        acrescenta({linhas.field(1).textOrEmpty(), linhas.field(2).textOrEmpty(),
                    linhas.field(3).textOrEmpty(), linhas.field(4).textOrEmpty()});
    }
}
#else
constexpr int LarguraCNAE = 0;
constexpr bool AlargaColunas = true;

template <typename Acrescenta> void paraCadaContribuinte(const Acrescenta& acrescenta)
{
    Fenlow::Contribuintes contribuintes;
    // Uses the path kept by the last bind and does not bind itself, so a bind must come before the
    // list is loaded.
    contribuintes.DBIndex(GlobalContrib::shared().CaminhoBancoAtual());
    contribuintes.Fetch();
    using F = Fenlow::Contribuinte::Field;
    // Item counts from 1, hence the inclusive bound; a position that gives no entity is skipped.
    for (std::int32_t i = 1; i <= contribuintes.Count(); ++i) {
        if (const std::optional<Fenlow::Contribuinte> c = contribuintes.Item(i)) {
            acrescenta({c->get(F::IE).textOrEmpty(), c->get(F::RS).textOrEmpty(),
                        c->get(F::CNPJ).textOrEmpty(), c->get(F::CNAE).textOrEmpty()});
        }
    }
}
#endif

constexpr platform::ColunaLista colunas[] = {
    {u"Inscrição Estadual", 1500, Qt::AlignLeft},
    {u"Razão Social", 4800, Qt::AlignLeft},
    {u"CNPJ", 1700, Qt::AlignHCenter},
    {u"CNAE", LarguraCNAE, Qt::AlignLeft},
};
// Must match both the CNAE's place in the table above and the order of the texts each
// paraCadaContribuinte passes.
constexpr int ColunaCNAE = 3;

// Rows from 8 on bring the vertical scroll bar, which needs its room.
constexpr int LinhasSemBarra = 8;

} // namespace

// The flag is held by reference and has to outlive this widget.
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
    // A width of 0 marks the column as hidden; its cells are still filled, so cnaeDestacado works
    // in both variants.
    setColumnHidden(ColunaCNAE, LarguraCNAE == 0);
    platform::asReportList(*this, 2050);
}

void ListaContribuintes::CarregaLista()
{
    clear();
    paraCadaContribuinte([this](const QStringList& textos) {
        // Constructing the item with the tree as parent appends it and gives the tree ownership;
        // clear() deletes it on the next load.
        platform::alinhaLinha(*new QTreeWidgetItem(this, textos), colunas);
    });
    // Comes last because the width depends on the cell contents and the number of rows.
    AjustaLargura();
}

void ListaContribuintes::AjustaLargura()
{
    int largura = 0;
    for (int i = 0; i < columnCount(); ++i) {
        if (!isColumnHidden(i)) {
            largura += AlargaColunas ? platform::fitColumn(*this, i, colunas[i].largura) : columnWidth(i);
        }
    }
    // Seven rows add 90 twips to the visible columns, eight add 300.
    setFixedWidth(largura + platform::twipsToPixels(topLevelItemCount() < LinhasSemBarra ? 90 : 300));
}

void ListaContribuintes::cabeçalhoClicado(int coluna)
{
    // The reload is handed over as the way back to the first order, since sorting moves the rows
    // themselves.
    platform::alternaOrdem(*this, ordenadoPorColuna_, coluna, [this] { CarregaLista(); });
}

QString ListaContribuintes::ieDestacado() const
{
    return textoDestacado(0);
}

QString ListaContribuintes::cnaeDestacado() const
{
    return textoDestacado(ColunaCNAE);
}

QString ListaContribuintes::textoDestacado(int coluna) const
{
    const QList<QTreeWidgetItem*> destacados = selectedItems();
    // Tests for an empty selection before first(), which needs an element; right after a reload
    // nothing is selected.
    return destacados.isEmpty() ? QString() : destacados.first()->text(coluna);
}

} // namespace VENDRASC_NAMESPACE

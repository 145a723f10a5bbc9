/*
 * Shows the taxpayers of the current database as a list whose width follows its contents. The
 * constructor sets up the columns but loads no rows, so the owner has to call PreencherLista. That
 * method refits the width after loading, and a heading click passes it on as the way back to the
 * first order.
 */
#include "second/editors/Dulmeno/ListaContribuintes.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListaRelatorio.h"
#include "platform/ui/Ui.h"
#include "second/data/database/BancoAtual.h"

#include <QHeaderView>

namespace Dulmeno {

namespace {

constexpr platform::ColunaLista colunas[] = {
    {u"Inscrição Estadual", 1500, Qt::AlignLeft},
    {u"Razão Social", 4800, Qt::AlignLeft},
    {u"CNPJ", 1700, Qt::AlignHCenter},
    {u"CNAE", 950, Qt::AlignLeft},
};

// From 8 rows on the vertical scroll bar needs its room.
constexpr int LinhasSemBarra = 8;

} // namespace

// The flag is held by reference, so it must outlive the list.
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
    platform::montaColunas(*this, colunas);
    platform::asReportList(*this, 2050);
}

void ListaContribuintes::PreencherLista()
{
    clear();
    const Marsolt::BancoAtual& atual = Marsolt::AbreBancoAtual();
    // Field 0 is only the sort key, so the items start at field 1. Rows whose IE ends in the same
    // character have no defined order among themselves.
    platform::db::Recordset linhas = platform::db::Recordset::snapshot(
        atual.banco, QStringLiteral("SELECT substr(\"IE\", -1) AS \"ÚltimoDígito\", \"IE\", \"RazãoSocial\", "
                                    "\"CNPJ\", \"CNAE\" FROM \"tblContribuinte\" ORDER BY substr(\"IE\", -1)"));
    for (; !linhas.eof(); linhas.moveNext()) {
        auto* item = new QTreeWidgetItem(this, {linhas.field(1).textOrEmpty(), linhas.field(2).textOrEmpty(),
                                                linhas.field(3).textOrEmpty(), linhas.field(4).textOrEmpty()});
        platform::alinhaLinha(*item, colunas);
    }
    AjustarLargura();
}

void ListaContribuintes::AjustarLargura()
{
    int largura = 0;
    for (int i = 0; i < columnCount(); ++i) {
        largura += platform::pixelsToTwips(columnWidth(i));
    }
    // Columns adding up to 8950 twips give 9040 with 7 rows and 9250 with 8.
    largura += topLevelItemCount() < LinhasSemBarra ? 90 : 300;
    setFixedWidth(platform::twipsToPixels(largura));
}

void ListaContribuintes::cabeçalhoClicado(int coluna)
{
    platform::alternaOrdem(*this, ordenada_, coluna, [this] { PreencherLista(); });
}

QTreeWidgetItem* ListaContribuintes::selecionado() const
{
    const QList<QTreeWidgetItem*> destacados = selectedItems();
    return destacados.isEmpty() ? nullptr : destacados.first();
}

} // namespace Dulmeno

/*
 * Builds the declaration list and the reference box that two windows share, and decides when the
 * typed month calls for a new list. A window places the box and an empty list first, then has
 * configuraLista give the list its columns once, adds a row per record with adicionaLinha, and
 * calls ajustaColunaRazaoSocial when the number of rows has changed. FiltroReferencia keeps the
 * last accepted month between calls.
 */
#include "transmit/troca/ListaTroca.h"

#include "controls/Calvetro/ctl_MASK.h"
#include "platform/Dates.h"
#include "platform/Value.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"
#include "transmit/Nestrel/ConsultaDeclaracoes.h"

#include <QTreeWidget>
#include <vector>

namespace Troca {

namespace {

// Widths and heights in twips. The narrow company name is 255 twips less than the wide one (6840 -
// 6585), which is the room left for the scroll bar.
constexpr int RazaoSocialLarga = 6840;
constexpr int RazaoSocialEstreita = 6585;
constexpr int LinhasSemRolagem = 18;
constexpr int AlturaLista = 4155;
constexpr int Margem = 90;

} // namespace

Calvetro::ctl_MASK* caixaReferencia(QWidget& janela, const QRect& lugar)
{
    auto* caixa = platform::place(new Calvetro::ctl_MASK(&janela), QStringLiteral("txtRef"), lugar);
    // The empty box still has a text, "__/____", which is why FiltroReferencia::aplica takes the
    // typed characters apart from the text.
    caixa->readProperties({{QStringLiteral("Mask"), QStringLiteral("##/####")},
                           {QStringLiteral("AutoTab"), false},
                           {QStringLiteral("Text"), QStringLiteral("__/____")}});
    return caixa;
}

QTreeWidget* listaDeclaracoes(QWidget& janela, const QRect& lugar)
{
    auto* lista = platform::place(new QTreeWidget(&janela), QStringLiteral("ListViewQORs"), lugar);
    lista->setColumnCount(0);
    // The hidden header also marks a list without columns: configuraLista does nothing on a list
    // whose header is showing.
    lista->setHeaderHidden(true);
    return lista;
}

void configuraLista(QTreeWidget& lista, std::span<const platform::ColunaLista> extras)
{
    // The headings come with the columns.
    if (!lista.isHeaderHidden()) {
        return;
    }
    std::vector<platform::ColunaLista> colunas{
        {u"Inscrição Estadual", 1600, Qt::AlignLeft},
        {u"Razão Social", RazaoSocialLarga, Qt::AlignLeft},
        {u"Referência", 1700, Qt::AlignLeft},
        {u"NroQOR", 0, Qt::AlignLeft},
    };
    // The extras go after the four fixed columns, so the Coluna values stay valid as indexes in
    // every window.
    colunas.insert(colunas.end(), extras.begin(), extras.end());
    platform::montaColunas(lista, colunas);
    lista.setHeaderHidden(false);
    platform::asReportList(lista, AlturaLista);
    lista.setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int i = 0; i < static_cast<int>(colunas.size()); ++i) {
        // NroQOR has width 0 and is hidden, yet its text stays in the row, where the declaration's
        // number can be read back.
        lista.setColumnHidden(i, colunas[static_cast<std::size_t>(i)].largura == 0);
    }
    // Fixed at 1600 + 6840 + 1700 + 90 = 10230 twips, with the wide company name. The list keeps
    // this width when that column narrows, and extra columns do not widen it.
    lista.setFixedWidth(platform::twipsToPixels(1600 + RazaoSocialLarga + 1700 + Margem));
}

void ajustaColunaRazaoSocial(QTreeWidget& lista)
{
    // 18 rows keep the wide column and the 19th narrows it. The count is taken at the call, so
    // call this after adding or removing rows.
    const bool rola = lista.topLevelItemCount() > LinhasSemRolagem;
    lista.setColumnWidth(ColRazaoSocial,
                         platform::twipsToPixels(rola ? RazaoSocialEstreita : RazaoSocialLarga));
}

QTreeWidgetItem* adicionaLinha(QTreeWidget& lista, const platform::db::Recordset& linha)
{
    // Passing the list as parent appends the row at its end and gives the list ownership of it.
    auto* item = new QTreeWidgetItem(&lista);
    item->setText(ColIE, linha.field(QStringLiteral("IE")).textOrEmpty());
    item->setText(ColRazaoSocial, linha.field(QStringLiteral("RazãoSocial")).textOrEmpty());
    item->setText(ColReferencia, Nestrel::textoReferencia(linha.field(QStringLiteral("RegTrib")),
                                                          linha.field(QStringLiteral("Ref1")),
                                                          linha.field(QStringLiteral("Ref2"))));
    item->setText(ColNroQOR, linha.field(QStringLiteral("NroQOR")).textOrEmpty());
    return item;
}

platform::FileRequest pedidoArquivo()
{
    platform::FileRequest pedido;
    pedido.filter = QStringLiteral("Todos os arquivos (*);;(*.mdb)");
    // Has to match one entry of the filter string exactly to be preselected.
    pedido.selectedFilter = QStringLiteral("(*.mdb)");
    return pedido;
}

// False means either the same month as before or a text that is no month; the caller cannot tell
// them apart. With an empty box, the first call gives true and the second false; "06/2003" then
// gives true and stores 20 June 2003.
bool FiltroReferencia::aplica(const QString& digitado, const QString& texto)
{
    std::optional<QDate> mes;
    if (!digitado.isEmpty()) {
        const auto mesAno = platform::parseMonthYear(texto);
        if (!mesAno) {
            // Returns before feito_ is set, so a bad text on the first call does not use up the
            // "first call" answer: the next good one still gives true.
            return false;
        }
        mes = QDate(mesAno->year(), mesAno->month(), 20);
    }
    // Without feito_, a first call with an empty box would compare no month with no month and
    // report no change, and the list would not be asked for.
    const bool mudou = !feito_ || mes != mes_;
    feito_ = true;
    mes_ = mes;
    return mudou;
}

} // namespace Troca

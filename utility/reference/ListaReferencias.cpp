/*
 * Turns the declarations of the current taxpayer into rows of three texts. Month order is the
 * order in which Fetch delivers them, so going back to it after a sort means loading again. Moves
 * of the current row raise ItemClick, except while carregando_ mutes the changes that loading
 * itself causes. ConfiguraLista has to run first and AjustaLarguraLista after the loading, since
 * it measures the rows.
 */
#include "utility/reference/ListaReferencias.h"

#include "data/objects/Referencia.h"
#include "data/objects/Referencias.h"
#include "platform/Dates.h"
#include "platform/MonthDays.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"
#include "utility/reference/GlobalRef.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <array>

namespace Wolvane {

namespace {

using F = Fenlow::Referencia::Field;

// One width for each column in order, used for the first setup and again as the base for fitting.
constexpr std::array larguras{1800, 1450, 1000}; // twips

// Codes are compared as text, leading zero included: "02" gives RES, while "2" or an unknown code
// gives an empty cell.
QString textoRegime(const QString& codigo)
{
    if (codigo == QStringLiteral("01")) {
        return QStringLiteral("RPA");
    }
    if (codigo == QStringLiteral("02")) {
        return QStringLiteral("RES");
    }
    if (codigo == QStringLiteral("03")) {
        return QStringLiteral("DISPENSADO");
    }
    return codigo == QStringLiteral("04") ? QStringLiteral("Vardeno-ST") : QString();
}

// The half-year is added only for regime "02" and only when Ref2 holds a date. This text is also
// what textoEscolhido hands out, so a change of format reaches the dialogs that use it.
QString textoReferencia(const Fenlow::Referencia& referencia)
{
    QString texto = platform::formatMonthYear(referencia.get(F::Ref1).toDate());
    const platform::Value inicial = referencia.get(F::Ref2);
    if (referencia.get(F::RegTrib).textOrEmpty() == QStringLiteral("02") &&
        inicial.type() == platform::ValueType::Date) {
        texto += QStringLiteral("    (") + platform::halfYearText(inicial.toDate()) + u')';
    }
    return texto;
}

QString textoTipo(const platform::Value& tipo)
{
    return tipo.isNumeric() ? TextoTipoQOR(static_cast<std::int16_t>(tipo.toLong())) : QString();
}

} // namespace

ListaReferencias::ListaReferencias(bool& ordenadoPorColuna, QWidget* parent)
    : QTreeWidget(parent)
    , ordenadoPorColuna_(ordenadoPorColuna)
{
    setObjectName(QStringLiteral("ListView1"));
    // The reload behind a click may raise, and an exception must not travel through Qt's event
    // handling, hence the guard.
    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { platform::guarded([&] { cabecalhoClicado(coluna); }); });
    connect(this, &QTreeWidget::itemClicked, this, &ListaReferencias::ItemClick);
    // A click on another row raises ItemClick twice, once for the move and once for the click, so
    // handlers must bear repetition. The item is null when the list loses its current row.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && !carregando_) {
            emit ItemClick();
        }
    });
}

void ListaReferencias::ConfiguraLista()
{
    setColumnCount(3);
    setHeaderLabels(
        {QStringLiteral("Referência"), QStringLiteral("Regime Tributário"), QStringLiteral("Tipo")});
    for (int coluna = 0; coluna < 3; ++coluna) {
        setColumnWidth(coluna, platform::twipsToPixels(larguras[static_cast<std::size_t>(coluna)]));
        headerItem()->setTextAlignment(coluna,
                                       coluna == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
    // Sorting stays off: a header click sorts once. Switching it off also makes the headers unclickable.
    setSortingEnabled(false);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void ListaReferencias::CarregaLista()
{
    // The rollback also restores the flag when the loading raises; otherwise the list would stay
    // mute.
    const QScopedValueRollback<bool> carregando(carregando_, true);
    clear();
    auto& global = GlobalRef::instance();
    // Called for its effect: it rereads the path that CaminhoBanco gives two lines on and opens
    // the database.
    global.BancoAtual();
    Fenlow::Referencias referencias;
    referencias.DBIndex(global.CaminhoBanco());
    referencias.Fetch(global.ReferenciaAtual().get(F::IE).textOrEmpty());
    for (auto referencia = referencias.MoveFirst(); referencia; referencia = referencias.MoveNext()) {
        // Giving the tree as parent appends the row and hands over its ownership; with sorting off
        // the fetched order stays.
        auto* item = new QTreeWidgetItem(this, {textoReferencia(*referencia),
                                                textoRegime(referencia->get(F::RegTrib).textOrEmpty()),
                                                textoTipo(referencia->get(F::Tipo))});
        item->setTextAlignment(1, Qt::AlignCenter);
        item->setTextAlignment(2, Qt::AlignCenter);
    }
    if (topLevelItemCount() > 0) {
        setCurrentItem(topLevelItem(0));
    }
}

void ListaReferencias::AjustaLarguraLista()
{
    // The columns of the old form, each widened where a text would not fit in it.
    int largura = 0;
    for (int coluna = 0; coluna < 3; ++coluna) {
        // The sum is in pixels, so the margin below is converted before it is added.
        largura += platform::fitColumn(*this, coluna, larguras[static_cast<std::size_t>(coluna)]);
    }
    // Up to 12 rows get 90 twips of slack, 6 pixels at 96 dots per inch; from the 13th row on 310
    // twips, about 21 pixels, leave room for the scroll bar.
    setFixedWidth(largura + platform::twipsToPixels(topLevelItemCount() <= 12 ? 90 : 310));
}

std::optional<QString> ListaReferencias::textoEscolhido() const
{
    // A row can be current without being selected, for instance after a Ctrl+click on it, and then
    // counts as no choice.
    if (const QTreeWidgetItem* item = currentItem(); item && item->isSelected()) {
        return item->text(0);
    }
    return std::nullopt;
}

void ListaReferencias::cabecalhoClicado(int coluna)
{
    if (!ordenadoPorColuna_) {
        // Rows compare by their shown text, so "01/2003" comes before "02/2001"; sorting column 0
        // is thus no way back to month order.
        sortItems(coluna, Qt::AscendingOrder);
    } else {
        CarregaLista();
    }
    // Flipped after the work, so a reload that raises leaves the flag as it was.
    ordenadoPorColuna_ = !ordenadoPorColuna_;
}

} // namespace Wolvane

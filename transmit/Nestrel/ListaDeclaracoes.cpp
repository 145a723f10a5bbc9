/*
 * Fills the lists of declarations and puts them in order. The filter and the boxes are only stored
 * or pointed to, so a change in them shows at the next fill, when `preenche` clears the list,
 * queries the current database and drops the rows that the boxes exclude. The two public fills
 * differ in the order they ask of the query, and a heading click can switch between them.
 * `MontaColunas` has to run before the list can show its headings.
 */
#include "transmit/Nestrel/ListaDeclaracoes.h"

#include "platform/Dates.h"
#include "platform/Value.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListaRelatorio.h"
#include "platform/ui/Ui.h"
#include "transmit/Nestrel/ConsultaDeclaracoes.h"
#include "transmit/Nestrel/ExportQOR.h"

#include <QCheckBox>
#include <QHeaderView>
#include <array>

namespace Nestrel {

namespace {

// The room the old list kept beside its columns.
constexpr int Margem = 90;

// Must equal the heading given in `MontaColunas`, because `cabecalhoClicado` recognises the column
// by this text.
const QString Referencia = QStringLiteral("Referência");

// A null or empty value gives an empty cell; a time of 9:30:15 is shown as 09:30:15 after the
// date.
QString textoDataHora(const platform::Value& valor)
{
    if (valor.isNull() || valor.isEmpty()) {
        return {};
    }
    const QDateTime momento = valor.toDateTime();
    return platform::formatDate(momento.date()) + u' ' + momento.time().toString(QStringLiteral("HH:mm:ss"));
}

// The column that holds a consistent list's date of generation.
QString colunaGeracao(ListaDeclaracoes::Tipo tipo)
{
    // The list of inconsistent declarations has no such column and gets an empty name, so callers
    // test `consistente()` before using it.
    switch (tipo) {
    case ListaDeclaracoes::Tipo::Normais:
        return QStringLiteral("DataTransmissão");
    case ListaDeclaracoes::Tipo::Substitutivas:
        return QStringLiteral("DataGeraçãoSubstitutiva");
    case ListaDeclaracoes::Tipo::Coligidas:
        return QStringLiteral("DataGeraçãoColigida");
    case ListaDeclaracoes::Tipo::Inconsistentes:
        break;
    }
    return {};
}

} // namespace

ListaDeclaracoes::ListaDeclaracoes(Tipo tipo, QWidget* parent)
    : QTreeWidget(parent)
    , tipo_(tipo)
{
    setColumnCount(0);
    setHeaderHidden(true);
    connect(header(), &QHeaderView::sectionClicked, this,
            platform::guard([this](int coluna) { cabecalhoClicado(coluna); }));
}

// The boxes are not owned. A box left null counts as checked and hides nothing.
void ListaDeclaracoes::setCaixas(QCheckBox* geradas, QCheckBox* naoGeradas)
{
    geradas_ = geradas;
    naoGeradas_ = naoGeradas;
}

void ListaDeclaracoes::MontaColunas()
{
    if (colunasMontadas_) {
        return;
    }
    colunasMontadas_ = true;
    // Without the date column the company name takes its room: 4800 + 2000 = 6800, so both layouts
    // ask for the same total width.
    const int larguraRazao = consistente() ? 4800 : 6800;
    const int larguraData = consistente() ? 2000 : 0;
    const std::array<platform::ColunaLista, Colunas> colunas{{
        {u"Inscrição Estadual", 1600, Qt::AlignLeft},
        {u"Razão Social", larguraRazao, Qt::AlignLeft},
        {u"Referência", 1700, Qt::AlignLeft},
        {u"Data:Hora", larguraData, Qt::AlignLeft},
        {u"NroQOR", 0, Qt::AlignLeft},
    }};
    platform::montaColunas(*this, colunas);
    setHeaderHidden(false);
    platform::asReportList(*this, 4155);
    // Substitutive and coligida declarations are selected one at a time; the substitutive
    // generation relies on this when it exports only the first number.
    const bool varias = tipo_ == Tipo::Normais || tipo_ == Tipo::Inconsistentes;
    setSelectionMode(varias ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    int largura = 0;
    for (int i = 0; i < Colunas; ++i) {
        // A width of zero marks a hidden column, which adds nothing to the fixed width of the
        // list. NroQOR is hidden this way, but its text can still be read.
        const bool visivel = colunas[static_cast<std::size_t>(i)].largura > 0;
        setColumnHidden(i, !visivel);
        if (visivel) {
            largura += platform::fitColumn(*this, i, colunas[static_cast<std::size_t>(i)].largura);
        }
    }
    setFixedWidth(largura + platform::twipsToPixels(Margem));
}

void ListaDeclaracoes::Carrega()
{
    preenche(false);
    if (tipo_ == Tipo::Normais) {
        clearSelection();
    }
}

void ListaDeclaracoes::CarregaPorReferencia()
{
    preenche(true);
}

void ListaDeclaracoes::preenche(bool porReferencia)
{
    clear();
    SelecaoDeclaracoes selecao;
    // The enum values 1 to 3 go to the query as the type. The inconsistent list covers all types,
    // so its own value is never sent.
    if (consistente()) {
        selecao.tipo = static_cast<int>(tipo_);
    }
    selecao.consistentes = consistente();
    selecao.mes = filtro_;
    selecao.ordem =
        porReferencia ? SelecaoDeclaracoes::Ordem::AnoMes : SelecaoDeclaracoes::Ordem::UltimoDigitoIE;
    const auto banco = BancoAtual();
    // The list was cleared above, so without a database it stays empty instead of showing old
    // rows.
    if (!banco) {
        return;
    }
    auto linhas = consultaDeclaracoes(banco, selecao);
    const QString geracao = colunaGeracao(tipo_);
    const bool comGeradas = geradas_ == nullptr || geradas_->isChecked();
    const bool comNaoGeradas = naoGeradas_ == nullptr || naoGeradas_->isChecked();
    for (; !linhas.eof(); linhas.moveNext()) {
        QString dataHora;
        if (consistente()) {
            const platform::Value data = linhas.field(geracao);
            const bool gerada = !data.isNull() && !data.isEmpty();
            // With only "Geradas" checked, a row without a date is skipped; with neither box
            // checked, every consistent row is.
            if ((gerada && !comGeradas) || (!gerada && !comNaoGeradas)) {
                continue;
            }
            dataHora = textoDataHora(data);
        }
        auto* linha = new QTreeWidgetItem(this);
        linha->setText(ColIE, linhas.field(QStringLiteral("IE")).textOrEmpty());
        linha->setText(ColRazaoSocial, linhas.field(QStringLiteral("RazãoSocial")).textOrEmpty());
        linha->setText(ColReferencia, textoReferencia(linhas.field(QStringLiteral("RegTrib")),
                                                      linhas.field(QStringLiteral("Ref1")),
                                                      linhas.field(QStringLiteral("Ref2"))));
        linha->setText(ColDataHora, dataHora);
        linha->setText(ColNroQOR, linhas.field(QStringLiteral("NroQOR")).textOrEmpty());
    }
}

// Walks the rows by position because the generation needs them from top to bottom, an order that
// Qt's own `selectedItems` does not promise.
QList<QTreeWidgetItem*> ListaDeclaracoes::linhasSelecionadas() const
{
    QList<QTreeWidgetItem*> linhas;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->isSelected()) {
            linhas.append(topLevelItem(i));
        }
    }
    return linhas;
}

void ListaDeclaracoes::cabecalhoClicado(int coluna)
{
    // The reference heading orders by year and month, not by the text of the column.
    if (!ordemColuna_ && headerItem()->text(coluna) == Referencia) {
        ordemColuna_ = true;
        CarregaPorReferencia();
        return;
    }
    // A second click on the reference heading also arrives here, because the flag is then set.
    // `Carrega` is handed over as the way back to the first order.
    platform::alternaOrdem(*this, ordemColuna_, coluna, [this] { Carrega(); });
}

} // namespace Nestrel

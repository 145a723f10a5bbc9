/*
 * Loads declarations into the list under a fiscal-year pattern, copies the chosen ones to another
 * database as one batch and then removes the finished rows. The pattern is kept between calls, so
 * it has to be set before the rows are loaded for it to count. A transfer deletes no row itself:
 * it sorts the chosen rows into finished ones and failure texts, and the closing step deletes the
 * rows it is handed. The result holds pointers to the list's own items, so it must be used before
 * the list is loaded again.
 */
#include "second/shell/ListaTransferencia.h"

#include "platform/Error.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/BarraProgresso.h"
#include "platform/ui/ListaRelatorio.h"
#include "platform/ui/Ui.h"
#include "second/declaration/Vorlaine/ImportaExporta.h"

namespace QV {

namespace {

// Widths are in twips, 1440 to the inch. The narrower one gives up 6800 - 6545 = 255 twips, which
// is 17 pixels at 96 dpi.
constexpr int LarguraRazaoSocial = 6800;
// Room left for the vertical scroll bar once the rows no longer fit.
constexpr int LarguraRazaoSocialComBarra = 6545;
constexpr int LinhasSemBarra = 18;

QString rotuloDeclaracao(const QTreeWidgetItem& item)
{
    return item.text(ListaTransferencia::ColunaIE) + QStringLiteral(" - ") +
           item.text(ListaTransferencia::ColunaExercicio);
}

} // namespace

ListaTransferencia::ListaTransferencia(QWidget* parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("LV"));
}

void ListaTransferencia::MontarColunasLista()
{
    // A new QTreeWidget has one column, so four means the set-up below has already run.
    if (columnCount() == 4) {
        return;
    }
    const platform::ColunaLista colunas[] = {
        {u"Inscrição Estadual", 1600, Qt::AlignLeft},
        {u"Razão Social", LarguraRazaoSocial, Qt::AlignLeft},
        {u"Exercício", 1700, Qt::AlignLeft},
        {u"Declaração", 0, Qt::AlignLeft},
    };
    platform::montaColunas(*this, colunas);
    // Hidden, but its text stays readable: Transferir takes the declaration's number from it.
    setColumnHidden(ColunaDeclaracao, true);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The visible columns plus 90 twips make 10190; the hidden column adds nothing.
    setFixedWidth(platform::twipsToPixels(1600 + LarguraRazaoSocial + 1700 + 90));
}

bool ListaTransferencia::AplicarFiltro(const QString& texto)
{
    const QString filtro = texto.isEmpty() ? QStringLiteral("*") : texto;
    // The comparison comes after the empty text has become "*", so an empty box followed by a
    // typed "*" counts as no change.
    if (filtroDefinido_ && filtro == filtro_) {
        return false;
    }
    filtro_ = filtro;
    filtroDefinido_ = true;
    return true;
}

void ListaTransferencia::CarregarListaDeclaracoes(platform::db::Database& banco)
{
    // Deletes the items, so row pointers kept from an earlier load are invalid from here on.
    clear();
    // The year the user typed is a bound value, never part of the query's text, read as the old engine's
    // pattern ("200#", "19??", "20[01]*").
    platform::db::Statement consulta(
        banco,
        QStringLiteral("SELECT DISTINCT c.\"IE\", c.\"RazãoSocial\", d.\"Exercício\", d.\"Declaração\" "
                       "FROM \"tblContribuinte\" c LEFT JOIN \"tblDeclaração\" d ON c.\"IE\" = d.\"IE\" "
                       "WHERE PATTERN_MATCH(CAST(d.\"Exercício\" AS TEXT), ?) "
                       "ORDER BY c.\"IE\", d.\"Exercício\", d.\"Declaração\""));
    // Before the first AplicarFiltro there is no pattern, and "*" stands in for it.
    consulta.bind(1, filtroDefinido_ ? filtro_ : QStringLiteral("*"));
    while (consulta.step()) {
        auto* item = new QTreeWidgetItem(this);
        item->setText(ColunaIE, consulta.value(0).toText());
        item->setText(ColunaRazaoSocial, consulta.value(1).isNull() ? QString() : consulta.value(1).toText());
        item->setText(ColunaExercicio, consulta.value(2).toText());
        item->setText(ColunaDeclaracao, consulta.value(3).toText());
    }
}

void ListaTransferencia::AjustarLarguraRazaoSocial()
{
    // 18 rows keep the full width and 19 get the narrower one. The count is read at the call, so
    // call this again after rows are added or removed.
    setColumnWidth(ColunaRazaoSocial,
                   platform::twipsToPixels(topLevelItemCount() > LinhasSemBarra ? LarguraRazaoSocialComBarra
                                                                                : LarguraRazaoSocial));
}

ListaTransferencia::Resultado ListaTransferencia::Transferir(const QList<QTreeWidgetItem*>& escolhidas,
                                                             const Percurso& percurso,
                                                             Vorlaine::ImportaExporta& copia,
                                                             platform::BarraProgresso& barra)
{
    Resultado feito;
    // The rows copied leave the list only once the batch is kept.
    QList<QTreeWidgetItem*> copiadas;
    // The bar advances once here, once for each row and once more for each chosen row: with 10
    // rows and 3 chosen, 14 times in this method. Concluir adds the last step.
    barra.Iniciar();
    barra.Avancar();
    Vorlaine::Lote lote(percurso.destino);
    QString anterior;
    const int total = topLevelItemCount();
    // Walking the list instead of `escolhidas` keeps the query's order, which puts a taxpayer's
    // declarations next to each other as the chaining through `anterior` needs. No row is removed
    // in the loop, so `total` stays right.
    for (int i = 0; i < total; ++i) {
        barra.Avancar();
        QTreeWidgetItem* item = topLevelItem(i);
        if (!escolhidas.contains(item)) {
            continue;
        }
        barra.Avancar();
        // Once the batch has been undone, the remaining chosen rows are recorded as failures
        // without a copy being tried.
        if (lote.Desfeito()) {
            feito.falhas << rotuloDeclaracao(*item) + QStringLiteral(": ") + Vorlaine::Lote::MotivoDesfeito();
            continue;
        }
        const QString ie = item->text(ColunaIE);
        const Vorlaine::Resultado copiada = copia.ImportarExportar(
            percurso.origem, percurso.destino, item->text(ColunaDeclaracao), ie, percurso.modo,
            item->text(ColunaExercicio), percurso.encadeiaContribuinte ? anterior : QString());
        // With chaining on, chosen rows of registrations 1, 1 and 2 pass an empty text, 1 and 1 as
        // the one before.
        anterior = ie;
        if (copiada.fim == Vorlaine::Resultado::Fim::Falhou) {
            feito.falhas << rotuloDeclaracao(*item) + QStringLiteral(": ") + copiada.motivo;
        } else if (copiada.copiada()) {
            copiadas << item;
        } else {
            // Neither failed nor copied: the row does not depend on the batch being kept, so it is
            // finished at once.
            feito.concluidas << item;
        }
    }
    try {
        // When this throws, the two lines after it are skipped: the copied rows become failures
        // and `algumaCopiada` stays false.
        lote.Concluir();
        feito.concluidas << copiadas;
        feito.algumaCopiada = !copiadas.isEmpty();
    } catch (const platform::Error& erro) {
        for (const QTreeWidgetItem* item : std::as_const(copiadas)) {
            feito.falhas << rotuloDeclaracao(*item) + QStringLiteral(": ") + erro.message();
        }
    }
    return feito;
}

void ListaTransferencia::Concluir(const QList<QTreeWidgetItem*>& saem, platform::BarraProgresso& barra)
{
    // Deleting a QTreeWidgetItem also takes it out of its tree; the pointers in `saem` must not be
    // used afterwards.
    qDeleteAll(saem);
    barra.Avancar();
    barra.Terminar();
}

QString ListaTransferencia::MensagemFalhas(const QString& acao, const QStringList& falhas)
{
    // The action is filled in before the failures are appended, so a "%1" inside a failure's
    // reason is left as it is.
    return QStringLiteral("Não foi possível %1 as declarações abaixo, que continuam na lista:\r\n\r\n")
               .arg(acao) +
           falhas.join(QStringLiteral("\r\n"));
}

} // namespace QV

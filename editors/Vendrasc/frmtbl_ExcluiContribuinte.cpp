/*
 * Deletes the taxpayer picked in the list, in two stages: the row must first count as the user's
 * own choice, then a question naming the taxpayer must be accepted. OK loads the chosen row into
 * the taxpayer shared through GlobalContrib, and both the question and the deletion work on that
 * record. Cancelling clears it instead.
 */
#include "editors/Vendrasc/frmtbl_ExcluiContribuinte.h"

#include "editors/Vendrasc/GlobalContrib.h"
#include "editors/Vendrasc/ListaContribuintes.h"
#include "platform/ui/Dialogs.h"
#include "utility/deletion/msgApaga.h"

namespace Vendrasc {

namespace {
using F = Fenlow::Contribuinte::Field;
}

frmtbl_ExcluiContribuinte::frmtbl_ExcluiContribuinte(QWidget* parent)
    : DialogoLista(QStringLiteral("Exclusão de Contribuinte"),
                   QStringLiteral("Selecione o Contribuinte que deseja Excluir:"),
                   GlobalContrib::shared().ExclusãoOrdenadaPorColuna, parent)
{
    setObjectName(QStringLiteral("frmtbl_ExcluiContribuinte"));
    // A row counts as chosen only once the user has picked it, by a click or by moving to it.
    connect(ListViewContribuinte_, &QTreeWidget::itemClicked, this,
            [this] { ContribuinteEscolhido_ = true; });
    connect(ListViewContribuinte_, &QTreeWidget::itemActivated, this,
            [this] { ContribuinteEscolhido_ = true; });
    connect(ListViewContribuinte_, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Covers moves by keyboard. A selection that changes while the list has no focus was not
        // made there by the user, and must not let OK go on to a deletion.
        if (ListViewContribuinte_->hasFocus() && !ListViewContribuinte_->ieDestacado().isEmpty()) {
            ContribuinteEscolhido_ = true;
        }
    });
}

void frmtbl_ExcluiContribuinte::cmdOK_Click()
{
    const QString ie = ListViewContribuinte_->ieDestacado();
    if (!ContribuinteEscolhido_ || ie.isEmpty()) {
        platform::msgBox(QStringLiteral("Você deve selecionar um contribuinte."), platform::Buttons::Ok,
                         platform::Icon::None, QStringLiteral("Atenção"));
        return;
    }
    GlobalContrib& global = GlobalContrib::shared();
    // Delete acts on the record held, so the chosen taxpayer must be loaded first; if that fails,
    // the dialog stays open.
    if (!global.carrega(ie)) {
        return;
    }
    Fenlow::Contribuinte& atual = global.ContribuinteAtual();
    const QString texto = pergunta(atual.get(F::IE).textOrEmpty(), atual.get(F::RS).textOrEmpty());
    if (platform::msgBox(texto, platform::Buttons::OkCancel, platform::Icon::Critical,
                         QStringLiteral("Atenção!"), 2) == platform::Answer::Ok) {
        atual.Delete();
    }
    // Reached also when the question is refused: the dialog closes either way, and after a refusal
    // the taxpayer chosen stays loaded.
    global.FlagCancelado = false;
    fecha();
}

QString frmtbl_ExcluiContribuinte::pergunta(const QString& ie, const QString& rs)
{
    const QString dependentes = Jorvantel::msgApaga().msgApagaContribuinte(ie);
    QString texto =
        QStringLiteral("Deseja realmente excluir este Contribuinte?\r\n\r\nInscrição Estadual: ") + ie +
        QStringLiteral("\r\nRazão Social: ") + rs;
    // With nothing attached to the taxpayer, the text is the plain question with IE and name;
    // otherwise the warning and the list of dependants go before it.
    if (!dependentes.isEmpty()) {
        texto = QStringLiteral("A Exclusão deste Contribuinte implicará na exclusão automática de "
                               "todas as informações associadas ao mesmo: \r\n\r\n") +
                dependentes + QStringLiteral("\r\n\r\n") + texto;
    }
    return texto;
}

void frmtbl_ExcluiContribuinte::cmdCancelar_Click()
{
    // ExcluirContribuinte has already emptied the page, so the record is cleared to match;
    // otherwise text typed there later could be written to a taxpayer no longer shown.
    GlobalContrib::shared().ContribuinteAtual().Clear();
    DialogoContribuinte::cmdCancelar_Click();
}

} // namespace Vendrasc

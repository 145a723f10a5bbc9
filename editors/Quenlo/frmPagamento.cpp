/*
 * Wraps one ctl_Pagamento in a small non-modal window: its Sair signal closes the window and its
 * Alterou signal runs the `marca` callback. A panel goes through exibe, which reuses its window
 * while eDe still matches the declaration, the kind of operations and the current file, and
 * otherwise closes it and builds a new one. An ordinary close hides the window and deletes it
 * later, and the panel's QPointer then turns null by itself. fechaTodas deletes at once instead of
 * waiting for the event loop.
 */
#include "editors/Quenlo/frmPagamento.h"

#include "editors/Quenlo/ctl_Pagamento.h"
#include "platform/ContextKeys.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"

#include <functional>

namespace Quenlo {

frmPagamento::frmPagamento(const Estado& estado, platform::Currency ImpostoApurado, std::function<void()> marca,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , estado_(estado)
    , arquivo_(platform::Settings::read(platform::context::DbAtual))
    , impostoApurado_(ImpostoApurado)
    , pagto_(new ctl_Pagamento(this))
{
    setObjectName(estado.opPróprias ? QStringLiteral("frmPagamentoRPA") : QStringLiteral("frmPagamentoST"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    pagto_->setObjectName(QStringLiteral("ctl_Pagto"));
    pagto_->move(0, 0);
    if (estado.opPróprias) {
        setFixedSize(platform::twipsToPixels(6285), platform::twipsToPixels(2805));
    } else {
        setFixedSize(platform::twipsToPixels(6270), platform::twipsToPixels(2820));
    }
    pagto_->setNroQOR(estado.NroQOR);
    pagto_->setOpPróprias(estado.opPróprias);
    // As the tax was handed over: no grouping, the decimal comma.
    pagto_->setImpostoARecolher(platform::formatMoney(ImpostoApurado).remove(u'.'));
    setWindowTitle(estado.Caption);
    connect(pagto_, &ctl_Pagamento::Sair, this, &QDialog::close);
    // `marca` is captured by copy, so it outlives the constructor call. The test is needed because
    // calling an empty std::function throws.
    connect(pagto_, &ctl_Pagamento::Alterou, this, platform::guard([marca] {
                if (marca) {
                    marca();
                }
            }));
}

void frmPagamento::exibe(QPointer<QDialog>& janela, QWidget* painel, const Estado& estado,
                         platform::Currency ImpostoApurado, std::function<void()> marca)
{
    auto* aberta = qobject_cast<frmPagamento*>(janela.data());
    if (aberta && !aberta->eDe(estado)) {
        // Closing only hides the old window and schedules its deletion, so `janela` may still
        // point to it until the new window is assigned below.
        aberta->close();
        aberta = nullptr;
    }
    if (!aberta) {
        // The parent is the panel's top-level window, not the panel, because fechaTodas looks only
        // among the direct children of the window it is given.
        janela = new frmPagamento(estado, ImpostoApurado, std::move(marca), painel->window());
    }
    janela->show();
    janela->raise();
    janela->activateWindow();
}

bool frmPagamento::eDe(const Estado& estado) const
{
    // A closed window waits to be deleted: it is no longer the panel's.
    return isVisible() && estado_.NroQOR == estado.NroQOR && estado_.opPróprias == estado.opPróprias &&
           arquivo_ == platform::Settings::read(platform::context::DbAtual);
}

void frmPagamento::fechaTodas(QWidget* dono)
{
    // findChildren returns a separate list, so deleting a window inside the loop does not disturb
    // the iteration.
    for (frmPagamento* janela : dono->findChildren<frmPagamento*>(Qt::FindDirectChildrenOnly)) {
        // Its list and buttons go with it now, before anything else reaches them.
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
        janela->close();
        delete janela;
    }
}

} // namespace Quenlo

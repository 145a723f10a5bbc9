#include "editors/Quenlo/frmPagamento.h"

#include "editors/Quenlo/ctl_Pagamento.h"
#include "platform/Money.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"

#include <functional>

namespace Quenlo {

frmPagamento::frmPagamento(const Estado& estado, platform::Currency ImpostoApurado, std::function<void()> marca,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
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
    connect(pagto_, &ctl_Pagamento::Alterou, this, platform::guard([marca] {
                if (marca) {
                    marca();
                }
            }));
}

void frmPagamento::exibe(QPointer<QDialog>& janela, QWidget* painel, const Estado& estado,
                         platform::Currency ImpostoApurado, std::function<void()> marca)
{
    if (!janela) {
        janela = new frmPagamento(estado, ImpostoApurado, std::move(marca), painel->window());
    }
    janela->show();
    janela->raise();
    janela->activateWindow();
}

} // namespace Quenlo

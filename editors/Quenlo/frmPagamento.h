#pragma once

#include "platform/Currency.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <cstdint>

namespace Quenlo {

class ctl_Pagamento;

// The payment window of an assessment panel: the payments list of the declaration's own operations
// ("Apuração do ICMS - Pagamento") or of its tax substitution ("Apuração do ICMS-ST - Pagamento"), not
// modal. Every stored change marks the declaration through `marca`.
class frmPagamento : public QDialog {
public:
    struct Estado {
        std::int32_t NroQOR = 0;
        bool opPróprias = true;
        QString Caption;
    };

    frmPagamento(const Estado& estado, platform::Currency ImpostoApurado, std::function<void()> marca,
                 QWidget* parent = nullptr);

    // The panel's window shown, created first when it is not open: a window already open is shown again
    // as it is, with the tax it was opened with.
    static void exibe(QPointer<QDialog>& janela, QWidget* painel, const Estado& estado,
                      platform::Currency ImpostoApurado, std::function<void()> marca);

    platform::Currency ImpostoApurado() const { return impostoApurado_; }
    ctl_Pagamento& ctl_Pagto() const { return *pagto_; }

private:
    platform::Currency impostoApurado_;
    ctl_Pagamento* pagto_;
};

} // namespace Quenlo

#pragma once

// moc cannot read the C++20 library headers behind platform/Currency.h; the members need the full types.
#ifndef Q_MOC_RUN
#include "platform/Currency.h"
#endif

#include <QDialog>
#include <QPointer>
#include <functional>
#include <cstdint>

namespace Quenlo {

class ctl_Pagamento;

// The payment window of an assessment panel: the payments list of the declaration's own operations
// ("Apuração do ICMS - Pagamento") or of its tax substitution ("Apuração do ICMS-ST - Pagamento"), not
// modal. Every stored change marks the declaration through `marca`. A window belongs to the declaration and
// the file it was opened for: the main window closes it when either goes.
class frmPagamento : public QDialog {
    Q_OBJECT

public:
    struct Estado {
        std::int32_t NroQOR = 0;
        bool opPróprias = true;
        QString Caption;
    };

    frmPagamento(const Estado& estado, platform::Currency ImpostoApurado, std::function<void()> marca,
                 QWidget* parent = nullptr);

    // The panel's window shown, created first when it is not open: a window already open for the same
    // declaration and file is shown again as it is, with the tax it was opened with; one left open for
    // another is closed and a new one opened.
    static void exibe(QPointer<QDialog>& janela, QWidget* painel, const Estado& estado,
                      platform::Currency ImpostoApurado, std::function<void()> marca);
    // Closes every payment window of the main window `dono` at once.
    static void fechaTodas(QWidget* dono);

    platform::Currency ImpostoApurado() const { return impostoApurado_; }
    ctl_Pagamento& ctl_Pagto() const { return *pagto_; }

private:
    bool eDe(const Estado& estado) const;

    Estado estado_;
    QString arquivo_;
    platform::Currency impostoApurado_;
    ctl_Pagamento* pagto_;
};

} // namespace Quenlo

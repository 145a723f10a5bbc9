#pragma once

#include "editors/saldos/PainelSaldos.h"

namespace Wexmoor {

// The closing lines of the own-operations assessment under the periodic regime: the debit balance (063),
// the deductions of group 014 (064), stored in the declaration as they are shown, the tax to pay (065) and
// the credit to carry forward (066); 063 to 065 are read as "#,##0.00".
class ctl_ApuracaoRPA : public editors::saldos::PainelSaldos {
    Q_OBJECT

public:
    explicit ctl_ApuracaoRPA(QWidget* parent = nullptr);
};

} // namespace Wexmoor

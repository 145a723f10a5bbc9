#pragma once

#include "editors/saldos/PainelSaldos.h"

namespace Uvaskor {

// The closing lines of the tax-substitution assessment: the debit balance (063), the ST deductions of
// group 014 (064), the tax to pay (065) and the credit to carry forward (066). The deductions are stored
// in the declaration when their list closes; 063 to 065 are read as shown.
class ctl_ApuracaoST : public editors::saldos::PainelSaldos {
    Q_OBJECT

public:
    explicit ctl_ApuracaoST(QWidget* parent = nullptr);
};

} // namespace Uvaskor

#pragma once

#include "editors/blocos/BlocoCredito.h"

class QPushButton;

namespace Zandroth {

// The credit half of the tax-substitution assessment: ST fields 056, 057 (group 007), 058 (group 008), the
// subtotal 060, the ST credit carried from the previous period (061), typed and stored through the ICMS
// ledger as it is typed, and the total 062. The ledger's declaration is the one the main window set.
class ctl_CreditoST : public editors::blocos::BlocoCredito {
    Q_OBJECT

public:
    explicit ctl_CreditoST(QWidget* parent = nullptr);

    QPushButton& PassaFoco() const { return *passaFoco_; }

private:
    QPushButton* passaFoco_;
};

} // namespace Zandroth

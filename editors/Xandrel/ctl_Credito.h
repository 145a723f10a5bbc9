#pragma once

#include "editors/blocos/BlocoCredito.h"

namespace Xandrel {

// The credit half of the own-operations assessment of one declaration: the tax of the entries (056), the
// other credits (057, group 007), the debit reversals (058, group 008), their subtotal (060), the credit
// carried from the previous period (061), which the user types and the block stores in the declaration's
// row as it is typed, and the total (062).
class ctl_Credito : public editors::blocos::BlocoCredito {
    Q_OBJECT

public:
    explicit ctl_Credito(QWidget* parent = nullptr);
};

} // namespace Xandrel

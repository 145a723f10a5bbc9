#pragma once

#include "editors/blocos/BlocoDebito.h"

namespace Harlomb {

// The debit half of the tax-substitution assessment: ST fields 051, 052 (group 002), 053 (group 003) and
// 055, read from the ICMS ledger, whose declaration the main window sets. The block's own number is the
// one its sub-item lists open.
class ctl_DebitoST : public editors::blocos::BlocoDebito {
    Q_OBJECT

public:
    explicit ctl_DebitoST(QWidget* parent = nullptr);
};

} // namespace Harlomb

#pragma once

#include "editors/blocos/BlocoDebito.h"

namespace Alverno {

// The debit half of the own-operations assessment of one declaration: the tax of the exits (051), the
// other debits (052, group 002), the credit reversals (053, group 003) and their total (055), summed from
// the declaration's rows, the total from what the rows show.
class ctl_Debito : public editors::blocos::BlocoDebito {
    Q_OBJECT

public:
    explicit ctl_Debito(QWidget* parent = nullptr);
};

} // namespace Alverno

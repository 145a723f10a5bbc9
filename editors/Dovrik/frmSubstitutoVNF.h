#pragma once

#include "editors/Dovrik/DetalheNF.h"

namespace Dovrik {

// The substitute taxpayers' invoices behind the own-operations occurrence 002.10, each with the first and
// last month of the period the invoice covers and its value, stored in the substitute taxpayers' table. One
// substitute may have several invoices; the taxpayer's own IE is refused.
class frmSubstitutoVNF : public DetalheNF {
    Q_OBJECT

public:
    explicit frmSubstitutoVNF(const platform::Value& código, QWidget* pai = nullptr);
};

} // namespace Dovrik

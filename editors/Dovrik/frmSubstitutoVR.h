#pragma once

#include "editors/Dovrik/DetalheNF.h"

namespace Dovrik {

// The reimbursements claimed per substitute taxpayer behind the own-operations occurrence 002.11: one row
// per IE (never twice, never the taxpayer's own) with the first and last month of its period and the value,
// stored in the substitute taxpayers' table under invoice number 0.
class frmSubstitutoVR : public DetalheNF {
    Q_OBJECT

public:
    explicit frmSubstitutoVR(const platform::Value& código, QWidget* pai = nullptr);
};

} // namespace Dovrik

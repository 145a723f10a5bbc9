#pragma once

#include "editors/Dovrik/DetalheNF.h"

namespace Dovrik {

// The substituted taxpayers' invoices behind the tax-substitution occurrence 007.01, each with the
// invoice's value, stored in the substituted taxpayers' table. The taxpayer's own IE, and an IE beginning
// with 8, are refused.
class frmSubstituidoNroNF : public DetalheNF {
    Q_OBJECT

public:
    explicit frmSubstituidoNroNF(const platform::Value& código, QWidget* pai = nullptr);
};

} // namespace Dovrik

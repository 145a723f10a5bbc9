#pragma once

#include "editors/Dovrik/DetalheIE.h"

namespace Dovrik {

// The substituted taxpayers behind the tax-substitution occurrence 007.02, each with the value of its
// bank-deposit authorisation, stored in the substituted taxpayers' table. The taxpayer's own IE is refused.
class frmSubstituido : public DetalheIE {
    Q_OBJECT

public:
    frmSubstituido(const platform::Value& código, QWidget* pai = nullptr);
};

} // namespace Dovrik

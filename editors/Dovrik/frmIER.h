#pragma once

#include "editors/Dovrik/DetalheIE.h"

namespace Dovrik {

// The senders' registrations behind an occurrence of 007.04 to 007.07 and 007.47, each with the value of its
// invoices, stored in the senders' table.
class frmIER : public DetalheIE {
    Q_OBJECT

public:
    frmIER(const platform::Value& código, QWidget* pai = nullptr);
};

} // namespace Dovrik

#pragma once

#include "editors/Dovrik/DetalheIE.h"

namespace Dovrik {

// The recipients' registrations behind an occurrence of 002.25, each with the value of its invoices, kept in
// the senders' table as the centralising establishments are. The taxpayer's own IE is a recipient like any
// other.
class frmIED : public DetalheIE {
    Q_OBJECT

public:
    frmIED(const platform::Value& código, QWidget* pai = nullptr);
};

} // namespace Dovrik

#pragma once

#include "editors/Dovrik/DetalheIE.h"

namespace Dovrik {

// The establishments of a centralised assessment behind an occurrence of 002.18, 002.19, 007.29, 007.30,
// 002.26 or 007.48, each with the value transferred, stored in the senders' table: the one centralising
// establishment (002.18, 007.29, 002.26) or the centralised ones (002.19, 007.30, 007.48).
class frmCentralizador : public DetalheIE {
    Q_OBJECT

public:
    frmCentralizador(const platform::Value& código, QWidget* pai = nullptr);
};

} // namespace Dovrik

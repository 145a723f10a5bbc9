#pragma once

// These sources build the money entry box of both applications: Kesmalt::ctl_CurrencyBox, and with QOR_QV
// the second application's Fornalt::qvCtlCurrencyBox, which differs where the code tests KESMALT_QV.
#ifdef QOR_QV
#define KESMALT_QV 1
#define KESMALT_NAMESPACE Fornalt
#define KESMALT_CURRENCY_BOX qvCtlCurrencyBox
#else
#define KESMALT_QV 0
#define KESMALT_NAMESPACE Kesmalt
#define KESMALT_CURRENCY_BOX ctl_CurrencyBox
#endif

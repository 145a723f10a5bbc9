#pragma once

// These sources build the register boxes of the taxpayer screens of both applications: Vendrasc's for
// ctl_Contribuinte, and with QOR_QV the second application's Dulmeno's for qvCtlContribuinte, which differ
// where the code tests VENDRASC_QV.
#ifdef QOR_QV
#define VENDRASC_QV 1
#define VENDRASC_NAMESPACE Dulmeno
#else
#define VENDRASC_QV 0
#define VENDRASC_NAMESPACE Vendrasc
#endif

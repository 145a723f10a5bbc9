#pragma once

// These sources build the masked entry box of both applications: Calvetro::ctl_MASK, and with QOR_QV the
// second application's Dresmond::qvCtlMask, which differs where the code tests CALVETRO_QV.
#ifdef QOR_QV
#define CALVETRO_QV 1
#define CALVETRO_NAMESPACE Dresmond
#define CALVETRO_MASK qvCtlMask
#else
#define CALVETRO_QV 0
#define CALVETRO_NAMESPACE Calvetro
#define CALVETRO_MASK ctl_MASK
#endif

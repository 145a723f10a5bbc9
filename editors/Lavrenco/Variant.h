#pragma once

// These sources build the municipal-share single value of both applications: Lavrenco::ctl_TORLU3, and with
// QOR_QV the second application's Mortavel::qvCtlTorlu3, which differs where the code tests LAVRENCO_QV.
// The declaration property is `NroQOR` in the first and `Declaração` in the second.
#ifdef QOR_QV
#define LAVRENCO_QV 1
#define LAVRENCO_NAMESPACE Mortavel
#define LAVRENCO_CONTROL qvCtlTorlu3
#define LAVRENCO_DECLARACAO Declaração
#define LAVRENCO_SET_DECLARACAO setDeclaração
#else
#define LAVRENCO_QV 0
#define LAVRENCO_NAMESPACE Lavrenco
#define LAVRENCO_CONTROL ctl_TORLU3
#define LAVRENCO_DECLARACAO NroQOR
#define LAVRENCO_SET_DECLARACAO setNroQOR
#endif

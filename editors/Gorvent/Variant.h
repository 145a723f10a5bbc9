#pragma once

// These sources build the municipal-share values by municipality of both applications: Gorvent::ctl_TORLU1e2,
// and with QOR_QV the second application's Haskolm::qvCtlTorlu1e2, which differs where the code tests
// GORVENT_QV. The declaration property is `NroQOR` in the first and `Declaração` in the second.
#ifdef QOR_QV
#define GORVENT_QV 1
#define GORVENT_NAMESPACE Haskolm
#define GORVENT_CONTROL qvCtlTorlu1e2
#define GORVENT_DECLARACAO Declaração
#define GORVENT_SET_DECLARACAO setDeclaração
#else
#define GORVENT_QV 0
#define GORVENT_NAMESPACE Gorvent
#define GORVENT_CONTROL ctl_TORLU1e2
#define GORVENT_DECLARACAO NroQOR
#define GORVENT_SET_DECLARACAO setNroQOR
#endif

#pragma once

#include "checks/core/RegrasComuns.h"

#include <QString>

namespace Hulvane {

// The free-zone rules, under the tab "ZFM/ALC": every exit to another state (CFOP beginning with 6) to one
// of the five states with free-zone municipalities ("01", "03", "04", "23", "24"), whose CFOP line has
// exempt or non-taxed values, needs its free-zone invoices: dated in the declaration's month, complete,
// without a repeated invoice number within the CFOP, and adding up to the state's accounting value (the
// column "Contribuinte"). Each state line that fails is one item "B:" + CFOP + state code. Sets the
// free-zone movement flag when some line is examined.
void ConsisteZFMALC();

// The faults of the item of that CFOP (the text of the item's parent node) and state code, all of them;
// raises the free-zone double-click permission when the first fault is one the user may accept (no detail,
// a short total, a repeated number) and clears it otherwise.
QString ExplicaZFMALC(const QString& cfop, const QString& uf);

// The queries of the group for the declaration under check. Without an open file: False, 0, 0 and the
// empty text.
bool DatasNaReferencia(const QString& cfop, const QString& uf);
// The number of invoices of the CFOP, over all states, that share the first repeated number; 0 when none.
int ContaNFRepetida(const QString& cfop);
platform::Currency SomaZFMALC(const QString& cfop, const QString& uf);
// The first invalid field of the invoices, as a message followed by two line breaks, or the empty text.
QString ValidaNotasZFMALC(const QString& cfop, const QString& uf);
// The value's text reads as a date.
bool DataValida(const platform::Value& valor);
// The state's abbreviation; the empty text for a code without a row.
QString ObtemSiglaUF(const QString& codigo);

} // namespace Hulvane

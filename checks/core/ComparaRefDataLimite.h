#pragma once

#include <QDate>

namespace Hulvane {

// The current reference month (NovaQor/pRef/RefAtual) against the cut-over month (NovaQor/Data/DataLimite,
// "01/2002" when the setting is missing or empty): 1 when the reference is earlier, 2 when later, 0 when it
// is that month. Export registrations are checked from the cut-over month on. A reference (or limit) that
// does not read as a month raises 13 with a message for the user.
int ComparaRefDataLimite();
// The same for the month of `referencia` (any day of it), as the rule groups compare the month of the
// declaration under check.
int ComparaRefDataLimite(QDate referencia);

} // namespace Hulvane

#pragma once

#include <QString>

namespace Hulvane {

// The CFOP line rules, the second group of every run, under the tab "Lançamento de CFOPs". Each line of the
// declaration under check must carry a code of a set valid for its reference year (a code that
// tblTodosCFOPs does not hold is invalid too), must have values, its accounting value must equal the sum of
// its parts and its tax may not exceed a quarter of its base; each failing line gives one item "A:" + CFOP.
// An invalid code raises the stop flag: the later groups add nothing, while the remaining lines are still
// checked. From 2001 on, lines of old codes ending in ".99" give one item "O:X.99" together. Sets the CFOP
// movement flag when the declaration has lines. Does nothing without an open file or a declaration row.
void ConsisteCFOPs();

// The explanation of the item of the line of that CFOP, rebuilt from the database; sets the CFOP
// double-click permission when the line may be accepted (or no longer exists) and clears it otherwise.
QString ExplicaCFOPs(const QString& cfop);

// The explanation of the X.99 item: the lines of codes ending in ".99"; clears the CFOP double-click
// permission when there is such a line.
QString ExplicaCFOPsX99();

} // namespace Hulvane

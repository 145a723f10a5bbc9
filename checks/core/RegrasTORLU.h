#pragma once

#include "platform/Currency.h"

#include <QString>
#include <QStringList>

namespace Hulvane {

// The municipal-share rules, under the tab "TORLU-B": rows of value 0 ("M=0") and a municipality entered
// twice under one code ("Dpl"), the sums of the codes against the sums of base, exempt and other values of
// the CFOP lines they distribute ("Y>X", "Y=0", "X=0", "1.X Y>X", "2.X"), and the informative codes 1.2 and
// 3.x that the user confirms ("J:"). Runs from 01/2001 on, for every regime but "04", both taken from the
// declaration's own row. Empty values count as 0 in every sum. Clears the municipal-share double-click
// permission and sets the movement flag when some code has a value.
void ConsisteTORLU();

// The explanation of an item by its code (the key without "E:TORLU-B " or "J:TORLU-B "); sets the
// double-click permission after the 1.2 text with values and after the 3.X text, clears it otherwise.
QString ExplicaTORLU(const QString& codigo);

// The queries of the group for the declaration under check; a code is compared as that one code. Without
// an open file they give 0 or False.
platform::Currency SomaCodigoTORLU(const QString& codigo);
bool ExisteZeroTORLU(const QString& codigo);
bool ExisteValorTORLU(const QString& codigo);
bool ExisteDuplicidadeTORLU(const QString& codigo);
// Base + exempt + other of the lines whose CFOP is one of `cfops`.
platform::Currency SomaCFOPsLista(const QStringList& cfops);

} // namespace Hulvane

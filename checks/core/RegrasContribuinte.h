#pragma once

#include <QString>

namespace Hulvane {

// The taxpayer rules, the first group of every run: a regime that cannot exist in the declaration's month
// (items X and Y, which stop the run), then a registration without CNPJ or CNAE (H, I, or V for a taxpayer
// of the national ST registry). The regime and the month are the declaration's own (tblQOR.RegTrib and
// Ref1), whichever declaration is selected elsewhere. Adds nothing when no database is open or the
// declaration has no row.
void ConsisteContribuinte();

// The explanation of the item whose key begins with `letra` (H, I, Q, V, X, Y); the empty text for any
// other letter.
QString ExplicaContribuinte(const QString& letra);

} // namespace Hulvane

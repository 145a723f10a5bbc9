#pragma once

#include "platform/Value.h"

#include <QString>

namespace Fenlow {

// A stored change of a declaration's data: the declaration is no longer consistent, and its data are now
// the user's typing ("1" in `OrigemPrefDig`). Errors of the database reach the caller; a declaration or a
// file that is not there marks nothing.
void MarcaDeclaracaoAlterada(const QString& databaseName, const platform::Value& NroQOR);

} // namespace Fenlow

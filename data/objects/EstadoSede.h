#pragma once

#include <QString>

namespace Fenlow {

// The state whose taxpayers both programs keep declarations for: the state of every taxpayer of their own,
// and the one the lists of other states leave out.
inline const QString UFSede = QStringLiteral("KQ");

} // namespace Fenlow

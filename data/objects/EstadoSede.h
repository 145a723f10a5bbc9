#pragma once

#include <QString>
#include <QStringView>

namespace Fenlow {

// The state whose taxpayers both programs keep declarations for: the state of every taxpayer of their own,
// and the one the lists of other states leave out.
inline const QString UFSede = QStringLiteral("KQ");

// A taxpayer whose IE begins with 8 belongs to no state of its own: none is stored for it unless typed.
inline bool semEstadoProprio(QStringView ie)
{
    return ie.startsWith(u'8');
}

} // namespace Fenlow

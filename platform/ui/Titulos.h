#pragma once

#include <QString>

namespace platform {

// The title of the box that warns the user or refuses what was typed.
inline QString atencao()
{
    return QStringLiteral("Atenção!");
}

} // namespace platform

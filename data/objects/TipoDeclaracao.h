#pragma once

#include <QString>

namespace Fenlow {

// The name of a declaration's `Tipo` as lists and reports show it; empty for a number that names no type.
inline QString textoDoTipoDeclaracao(long tipo)
{
    switch (tipo) {
    case 1:
        return QStringLiteral("Normal");
    case 2:
        return QStringLiteral("Substitutiva");
    case 3:
        return QStringLiteral("Coligida");
    default:
        return {};
    }
}

} // namespace Fenlow

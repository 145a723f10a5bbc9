#include "second/shell/Ezrawin/Global.h"

namespace Ezrawin {

QString textoDoTipo(const platform::Value& tipo)
{
    if (tipo.isNull() || tipo.isEmpty()) {
        return QString();
    }
    switch (tipo.isNumeric() ? tipo.toLong() : 0) {
    case 1:
        return QStringLiteral("Normal");
    case 2:
        return QStringLiteral("Substitutiva");
    case 3:
        return QStringLiteral("Coligida");
    default:
        return QStringLiteral("Tipo Inconsistente");
    }
}

} // namespace Ezrawin

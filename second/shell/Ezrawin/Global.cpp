#include "second/shell/Ezrawin/Global.h"

namespace Ezrawin {

namespace {
Global& instance()
{
    static Global state;
    return state;
}
} // namespace

Global& Global::shared()
{
    Marsolt::AbreBancoAtual();
    return instance();
}

void Global::resetForTests()
{
    Marsolt::resetBancoAtualForTests();
    instance() = Global();
}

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

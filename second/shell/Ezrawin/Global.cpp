#include "second/shell/Ezrawin/Global.h"

#include "platform/db/Database.h"
#include "second/data/database/BancoAtual.h"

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

bool Global::bound() const
{
    const auto& banco = Marsolt::AbreBancoAtual().banco;
    return banco && banco->isOpen();
}

const QString& Global::caminho() const
{
    return Marsolt::AbreBancoAtual().nome;
}

Marsolt::declaracao& Global::declaracao()
{
    if (!ligada_ && bound()) {
        declaracao_.DBIndex(caminho());
        ligada_ = true;
    }
    return declaracao_;
}

void Global::liberaDeclaracao()
{
    declaracao_ = Marsolt::declaracao();
    ligada_ = false;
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

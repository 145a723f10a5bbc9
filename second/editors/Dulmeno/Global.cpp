#include "second/editors/Dulmeno/Global.h"

#include "platform/db/Database.h"
#include "second/data/database/BancoAtual.h"

namespace Dulmeno {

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

Marsolt::Contribuinte& Global::contribuinte()
{
    if (!contribuinteLigado_ && bound()) {
        contribuinte_.DBIndex(caminho());
        contribuinteLigado_ = true;
    }
    return contribuinte_;
}

} // namespace Dulmeno

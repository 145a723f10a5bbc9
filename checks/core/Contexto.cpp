#include "checks/core/Contexto.h"

#include "data/database/MantemDB.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"

namespace Hulvane {

namespace {

std::unique_ptr<Contexto>& unico()
{
    static std::unique_ptr<Contexto> contexto;
    return contexto;
}

} // namespace

Contexto& Contexto::instance()
{
    auto& contexto = unico();
    if (!contexto) {
        contexto.reset(new Contexto);
    }
    return *contexto;
}

void Contexto::resetForTests()
{
    unico().reset();
}

std::shared_ptr<platform::db::Database> Contexto::leBanco()
{
    caminhoBanco = platform::Settings::read(platform::context::DbAtual);
    banco = Fenlow::MantemDB().morvDB(caminhoBanco);
    return banco;
}

} // namespace Hulvane

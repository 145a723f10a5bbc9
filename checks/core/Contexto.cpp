/*
 * Keeps the process's single run context in a static pointer, created at the first use. A reset
 * destroys the object, so a reference taken before it must not be used afterwards.
 */
#include "checks/core/Contexto.h"

#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "utility/common/CurrentDatabase.h"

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
    // Path and database are replaced together, so they describe the same moment.
    caminhoBanco = platform::Settings::read(platform::context::DbAtual);
    banco = utility::CurrentDatabase::find();
    return banco;
}

} // namespace Hulvane

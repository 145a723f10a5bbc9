/*
 * Keeps one process-wide state that ties the path in the settings to an open database; carrega
 * goes through bind, and both report success through bound.
 */
#include "editors/Vendrasc/GlobalContrib.h"

#include "data/database/MantemDB.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"

namespace Vendrasc {

namespace {
GlobalContrib& instance()
{
    static GlobalContrib state;
    return state;
}
} // namespace

GlobalContrib& GlobalContrib::shared()
{
    return instance();
}

void GlobalContrib::resetForTests()
{
    // Assigns over the static object instead of replacing it, so references already obtained from
    // shared() stay valid.
    instance() = GlobalContrib();
}

bool GlobalContrib::bind()
{
    caminhoBancoAtual_ = platform::Settings::read(platform::context::DbAtual);
    Fenlow::MantemDB mantem;
    // A file the user closed is no file held: the one now named is opened if need be.
    if (!bound() && !caminhoBancoAtual_.isEmpty() && !mantem.morvDB(caminhoBancoAtual_)) {
        mantem.Db_Open(caminhoBancoAtual_);
    }
    // Looked up again after the possible open, whose own result is not used; bound() then tests
    // both the pointer and its open state.
    bancoContribuintes_ = mantem.morvDB(caminhoBancoAtual_);
    return bound();
}

bool GlobalContrib::carrega(const QString& ie)
{
    if (!bind()) {
        return false;
    }
    contribuinteAtual_.DBIndex(caminhoBancoAtual_);
    contribuinteAtual_.Fetch(ie);
    FlagCancelado = false;
    return true;
}

bool GlobalContrib::bound() const
{
    return bancoContribuintes_ && bancoContribuintes_->isOpen();
}

} // namespace Vendrasc

/*
 * Keeps the one state of the process, made on first use, and looks up the current database from
 * the settings on each request. The declaration inside it is made just as late and can be dropped
 * alone.
 */
#include "utility/reference/GlobalRef.h"

#include "data/database/AbreBanco.h"
#include "data/objects/Referencia.h"
#include "data/objects/TipoDeclaracao.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/ui/Dialogs.h"

namespace Wolvane {

namespace {

// A pointer rather than a plain static object, so reset can destroy the state and the next
// instance() build a new one; references taken before that dangle.
std::unique_ptr<GlobalRef>& holder()
{
    static std::unique_ptr<GlobalRef> state;
    return state;
}

} // namespace

// Defined here because unique_ptr needs the complete Referencia to destroy it.
GlobalRef::GlobalRef() = default;
GlobalRef::~GlobalRef() = default;

GlobalRef& GlobalRef::instance()
{
    auto& state = holder();
    if (!state) {
        state.reset(new GlobalRef);
    }
    return *state;
}

void GlobalRef::reset()
{
    holder().reset();
}

Fenlow::Referencia& GlobalRef::ReferenciaAtual()
{
    if (!referenciaAtual_) {
        referenciaAtual_ = std::make_unique<Fenlow::Referencia>();
    }
    return *referenciaAtual_;
}

void GlobalRef::descartaReferenciaAtual()
{
    referenciaAtual_.reset();
}

std::shared_ptr<platform::db::Database> GlobalRef::BancoAtual()
{
    // Stored before the opening, so CaminhoBanco names the file even when that fails.
    caminhoBanco_ = platform::Settings::read(platform::context::DbAtual);
    // A file that cannot be opened is no current database; why is told here, whoever needs one says so.
    std::optional<platform::Error> falha;
    auto banco = Fenlow::AbreBanco(caminhoBanco_, falha);
    if (falha) {
        platform::msgBox(falha->message(), platform::Buttons::Ok, platform::Icon::Exclamation,
                         QStringLiteral("Atenção!"));
    }
    return banco;
}

QString TextoTipoQOR(std::int16_t tipo)
{
    return Fenlow::textoDoTipoDeclaracao(tipo);
}

} // namespace Wolvane

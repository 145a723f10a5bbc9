/*
 * Reads the current path from the settings, looks up the file open under it, and holds the pair in
 * a function-local optional that stays empty until AbreBancoAtual first fills it.
 */
#include "second/data/database/BancoAtual.h"

#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "second/data/database/MantemDB.h"

#include <optional>

namespace Marsolt {

namespace {
std::optional<BancoAtual>& kept()
{
    static std::optional<BancoAtual> current;
    return current;
}
} // namespace

bool BancoAtual::aberto() const
{
    return banco && banco->isOpen();
}

BancoAtual LeBancoAtual()
{
    BancoAtual atual;
    atual.nome = platform::Settings::read(platform::context::QvDbAtual);
    atual.banco = ObtemBancoAberto(atual.nome);
    return atual;
}

const BancoAtual& AbreBancoAtual()
{
    if (!kept()) {
        kept() = LeBancoAtual();
    }
    return *kept();
}

void resetBancoAtualForTests()
{
    // References handed out earlier by AbreBancoAtual must not be used after this.
    kept().reset();
}

} // namespace Marsolt

/*
 * Hands out an open database for a path and turns exceptions into an optional error for the
 * caller. A failure is compared with the last one recorded, and only a different path, number or
 * text is reported.
 */
#include "data/database/AbreBanco.h"

#include "data/database/MantemDB.h"

#include <exception>

namespace Fenlow {

namespace {

// The last failure handed out: the same one is not handed out again.
struct FalhaContada {
    QString caminho;
    int numero = 0;
    QString texto;
};

// One record serves all calls and holds only the latest failure: failing on A, then B, then A
// again reports all three.
std::optional<FalhaContada>& contada()
{
    static std::optional<FalhaContada> falha;
    return falha;
}

} // namespace

std::shared_ptr<platform::db::Database> AbreBanco(const QString& caminho,
                                                  std::optional<platform::Error>& falha)
{
    falha.reset();
    if (caminho.isEmpty()) {
        return nullptr;
    }
    const auto conta = [&](const platform::Error& erro) {
        const FalhaContada esta{caminho, erro.number(), erro.message()};
        const auto& anterior = contada();
        if (!anterior || anterior->caminho != esta.caminho || anterior->numero != esta.numero ||
            anterior->texto != esta.texto) {
            contada() = esta;
            falha = erro;
        }
    };
    try {
        MantemDB mantem;
        // Asked first without opening; null leads to Db_Open and a second request.
        auto aberto = mantem.morvDB(caminho);
        if (!aberto) {
            mantem.Db_Open(caminho);
            aberto = mantem.morvDB(caminho);
        }
        // Success on another path leaves the record alone.
        if (aberto && contada() && contada()->caminho == caminho) {
            contada().reset();
        }
        return aberto;
    } catch (const platform::Error& erro) {
        conta(erro);
    } catch (const std::exception& erro) {
        conta(platform::Error(platform::errc::PathFileAccess, QStringLiteral("Fenlow.AbreBanco"),
                              QString::fromLocal8Bit(erro.what())));
    }
    return nullptr;
}

} // namespace Fenlow

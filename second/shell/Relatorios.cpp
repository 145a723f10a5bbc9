/*
 * Keeps one report factory for the whole process; until one is installed, creating gives null
 * instead of calling it.
 */
#include "second/shell/Relatorios.h"

namespace QV {

namespace {
Relatorios::Fabrica& fabrica()
{
    static Relatorios::Fabrica instalada;
    return instalada;
}
} // namespace

void Relatorios::instalar(Fabrica nova)
{
    fabrica() = std::move(nova);
}

std::unique_ptr<Relatorios> Relatorios::criar()
{
    return fabrica() ? fabrica()() : nullptr;
}

} // namespace QV

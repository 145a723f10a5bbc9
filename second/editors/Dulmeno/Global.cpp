/*
 * Hands out one process-wide state, calling AbreBancoAtual on each access before the state is
 * returned.
 */
#include "second/editors/Dulmeno/Global.h"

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

} // namespace Dulmeno

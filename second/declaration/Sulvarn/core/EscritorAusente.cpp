#include "second/declaration/Sulvarn/core/EscritorAutenticacao.h"

#include "second/declaration/Sulvarn/core/ConsisteQV.h"

namespace Sulvarn {

// Built while the declaration file writer is not part of the tree: no internal key can be made.
void escreveAutenticacao(const QString&, std::int32_t)
{
    throw FalhaChaveInterna();
}

} // namespace Sulvarn

/*
 * Writes one declaration's authentication file through a single qvCtlGeraPrf: record 01 first,
 * then record 55, then the close.
 */
#include "second/declaration/Sulvarn/core/EscritorAutenticacao.h"

#include "second/prefile/writer/qvCtlGeraPrf.h"

namespace Sulvarn {

void escreveAutenticacao(const QString& caminho, std::int32_t numero)
{
    Yeltrav::qvCtlGeraPrf escritor;
    escritor.GravaCR01(caminho, 1, true);
    escritor.GravaCR55(numero, true);
    escritor.close();
}

} // namespace Sulvarn

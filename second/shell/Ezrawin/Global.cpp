/*
 * Turns a stored type into list text: null or empty gives "", and a value that is not numeric is
 * looked up as 0.
 */
#include "second/shell/Ezrawin/Global.h"

#include "data/objects/TipoDeclaracao.h"

namespace Ezrawin {

QString textoDoTipo(const platform::Value& tipo)
{
    if (tipo.isNull() || tipo.isEmpty()) {
        return QString();
    }
    const QString texto = Fenlow::textoDoTipoDeclaracao(tipo.isNumeric() ? tipo.toLong() : 0);
    return texto.isEmpty() ? QStringLiteral("Tipo Inconsistente") : texto;
}

} // namespace Ezrawin

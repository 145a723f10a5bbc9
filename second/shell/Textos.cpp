#include "second/shell/Textos.h"

#include "platform/Error.h"
#include "platform/Installation.h"

namespace QV {

QString textoDaInstalacao(QStringView chave)
{
    try {
        // The configuration keeps line breaks as "\n".
        return platform::Installation::value(chave).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    } catch (const platform::Error&) {
        return QString();
    }
}

} // namespace QV

/*
 * Loads the picture by its data-folder path; a failed load gives a null QPixmap, not an error.
 */
#include "shell/Figura.h"

#include "platform/Paths.h"

namespace QOR {

QPixmap figuraDoPrograma()
{
    return QPixmap(platform::Paths::dataFile(QStringLiteral("QOR.png")));
}

} // namespace QOR

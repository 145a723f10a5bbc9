/*
 * Looks up one text in the installation's INI data file, opening the settings on each call. The
 * caller gets a non-empty value or an Error.
 */
#include "platform/Installation.h"

#include "platform/Error.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace platform {

QString Installation::value(QStringView key)
{
    const QString path = Paths::dataFile(FileName.toString());
    if (!QFileInfo(path).isReadable()) {
        throw Error(errc::FileNotFound, QStringLiteral("Installation"),
                    QStringLiteral("O arquivo de configuração da instalação não foi encontrado: %1.")
                        .arg(QDir::toNativeSeparators(path)));
    }
    const QSettings file(path, QSettings::IniFormat);
    const QString value = file.value(key.toString()).toString();
    // An absent key and a key with a blank value both arrive here as an empty text, so both raise.
    if (value.isEmpty()) {
        throw Error(errc::FileNotFound, QStringLiteral("Installation"),
                    QStringLiteral("A configuração da instalação não tem o valor %1.").arg(key));
    }
    return value;
}

} // namespace platform

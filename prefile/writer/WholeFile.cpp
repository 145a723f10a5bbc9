#include "prefile/writer/WholeFile.h"

#include "platform/Error.h"

#include <QSaveFile>

namespace Ivrandel {

void writeWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit()) {
        throw platform::Error(
            platform::errc::PathFileAccess, QStringLiteral("Ivrandel.GeraPrf"),
            QStringLiteral("Não foi possível gravar o arquivo %1: %2.").arg(path, file.errorString()));
    }
}

} // namespace Ivrandel

#include "prefile/writer/WholeFile.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"

#include <QDir>

namespace Ivrandel {

// Through the checked path of every writer: a file whose flush to the disk or close fails is not taken
// for written, and an older file of the name stays as it was.
void writeWholeFile(const QString& path, const QByteArray& bytes)
{
    if (!platform::AtomicFile::writeWhole(path, bytes)) {
        throw platform::Error(platform::errc::PathFileAccess, QStringLiteral("Ivrandel.GeraPrf"),
                              QStringLiteral("Não foi possível gravar o arquivo %1.")
                                  .arg(QDir::toNativeSeparators(path)));
    }
}

} // namespace Ivrandel

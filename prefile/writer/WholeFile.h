#pragma once

#include <QByteArray>
#include <QString>

namespace Ivrandel {

// Writes `bytes` as the file `path`, through a temporary file beside it that takes the name only when
// every byte is on disk: a failure leaves whatever was at `path` before. Raises 75 with the reason.
void writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace Ivrandel

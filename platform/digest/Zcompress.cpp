/*
 * Compresses one block in memory with a single zlib call and hands back the whole stream or
 * nothing.
 */
#include "platform/digest/Zcompress.h"

#include <zlib.h>

namespace platform {

std::optional<QByteArray> Zcompress(QByteArrayView block, qsizetype capacity)
{
    if (capacity <= 0) {
        return std::nullopt;
    }
    QByteArray out(capacity, Qt::Uninitialized);
    // Goes in as the room available and comes back as the bytes written, which truncate relies on.
    uLongf outLength = static_cast<uLongf>(capacity);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &outLength,
                  reinterpret_cast<const Bytef*>(block.data()), static_cast<uLong>(block.size()),
                  9) != Z_OK) {
        return std::nullopt;
    }
    out.truncate(static_cast<qsizetype>(outLength));
    return out;
}

} // namespace platform

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace platform {

// One block of a certification container, compressed with zlib at level 9 into at most `capacity` bytes.
// Nothing when the compressed form would not fit: the block is never cut or written past the capacity.
std::optional<QByteArray> Zcompress(QByteArrayView block, qsizetype capacity);

} // namespace platform

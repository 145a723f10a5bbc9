/*
 * Packs data into compressed blocks behind a length prefix, cutting a source at fixed byte counts
 * or along line ends. Both ways go through add() and stop at the first block it refuses, with the
 * earlier blocks still in place.
 */
#include "certify/Certifica/Container.h"

#include "platform/digest/Zcompress.h"

namespace Certifica {

bool Container::add(QByteArrayView block)
{
    const auto compressed = platform::Zcompress(block, capacity_);
    // The prefix has room for six digits: 345 compressed bytes are written as 000345, and a
    // seventh digit would shift all that follows.
    if (!compressed || compressed->size() > 999999) {
        return false;
    }
    bytes_ += QByteArray::number(compressed->size()).rightJustified(6, '0') + *compressed;
    return true;
}

bool Container::addPieces(Arquivo& source, qsizetype pieceLength)
{
    for (QByteArray piece = source.read(pieceLength); !piece.isEmpty(); piece = source.read(pieceLength)) {
        if (!add(piece)) {
            return false;
        }
    }
    return true;
}

bool Container::addLines(Arquivo& source, qsizetype blockLength)
{
    QByteArray block;
    for (QByteArray line = source.readLine(blockLength); !line.isEmpty();
         line = source.readLine(blockLength)) {
        // A line has at most blockLength characters, so this cannot be true while the block is
        // empty, and add() gets no empty block.
        if (block.size() + line.size() > blockLength) {
            if (!add(block)) {
                return false;
            }
            block.clear();
        }
        block += line;
    }
    return block.isEmpty() || add(block);
}

} // namespace Certifica

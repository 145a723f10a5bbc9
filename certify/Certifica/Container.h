#pragma once

#include "certify/Certifica/Arquivo.h"

#include <QByteArray>
#include <QByteArrayView>

namespace Certifica {

// The transmission container: compressed blocks, each preceded by its length in six decimal digits, with
// no header, separator or trailer. Every certification library writes this format.
class Container {
public:
    // `capacity` bounds the compressed form of one block.
    explicit Container(qsizetype capacity)
        : capacity_(capacity)
    {}

    // False when the block does not compress into the capacity; the container is then unchanged.
    bool add(QByteArrayView block);
    // The rest of the source cut into pieces of `pieceLength` bytes, one block each, the last one short.
    bool addPieces(Arquivo& source, qsizetype pieceLength);
    // The rest of the source's lines gathered into blocks of at most `blockLength` characters: the line
    // that would pass that starts the next block.
    bool addLines(Arquivo& source, qsizetype blockLength);

    const QByteArray& bytes() const { return bytes_; }

private:
    qsizetype capacity_;
    QByteArray bytes_;
};

} // namespace Certifica

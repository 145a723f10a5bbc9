#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace Certifica {

// The transmission container: compressed blocks, each preceded by its length in six decimal digits, with
// no header, separator or trailer. Every certification library writes this format.
class Container {
public:
    // `capacity` bounds the compressed form of one block.
    explicit Container(qsizetype capacity)
        : capacity_(capacity) {}

    // False when the block does not compress into the capacity; the container is then unchanged.
    bool add(QByteArrayView block);

    const QByteArray& bytes() const { return bytes_; }

private:
    qsizetype capacity_;
    QByteArray bytes_;
};

} // namespace Certifica

#pragma once

#include <QByteArray>
#include <QString>

namespace Rastovel {

// Turns a finished declaration file into the transmission container: the header extract (extension HDR:
// the lines that begin "01", "05" or "55"), the digest of each file appended to it, and the container
// (extension KWT) of the compressed 10,000-byte pieces of the header extract, then of the declaration.
class TransmissionContainer {
public:
    static constexpr int Failed = static_cast<int>(0x80004005u);

    // 0 on success, else Failed. The declaration file is never deleted or overwritten (one named like its
    // header extract or container is refused); on failure neither the header extract nor the container
    // stays.
    static int build(const QString& path, const QByteArray& key);

private:
    static constexpr qsizetype PieceLength = 10000;
    static constexpr qsizetype LineLength = 9999;
};

} // namespace Rastovel

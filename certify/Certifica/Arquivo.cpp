/*
 * Loads a file into memory in one go and hands it out from a position that read() alone advances;
 * readLine() only works out a length and leaves the move to it.
 */
#include "certify/Certifica/Arquivo.h"

#include "platform/AtomicFile.h"
#include "platform/TextLines.h"

#include <QFile>
#include <algorithm>

namespace Certifica {

std::optional<Arquivo> Arquivo::open(const QString& path, Mode mode)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return Arquivo(mode == Mode::Text ? platform::fromTextMode(bytes) : std::move(bytes));
}

bool Arquivo::write(const QString& path, const QByteArray& bytes)
{
    return platform::AtomicFile::writeWhole(path, bytes);
}

QByteArray Arquivo::read(qsizetype count)
{
    const QByteArray piece = bytes_.mid(position_, count);
    position_ += piece.size();
    return piece;
}

QByteArray Arquivo::readLine(qsizetype maxChars)
{
    // With no LF left, the line ends with the file. At the end of the file the length is then 0
    // and the piece empty, which is what ends the callers' loops.
    const qsizetype lineFeed = bytes_.indexOf('\n', position_);
    const qsizetype lineEnd = lineFeed < 0 ? bytes_.size() : lineFeed + 1;
    return read(std::min(lineEnd - position_, maxChars));
}

} // namespace Certifica

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace Certifica {

// A file read whole, as bytes (binary) or as the old run time's text mode read it (CR LF as LF), with the
// two reads certification makes: a fixed count of bytes, or a line of at most a given length.
class Arquivo {
public:
    enum class Mode { Binary, Text };

    // Nothing when the file cannot be read.
    static std::optional<Arquivo> open(const QString& path, Mode mode);
    // Writes a whole file at once; on failure nothing of it is left, and an older file of the name stays.
    static bool write(const QString& path, const QByteArray& bytes);

    // The next `count` bytes; fewer at the end of the file.
    QByteArray read(qsizetype count);
    // The next line with its LF, or only its first `maxChars` characters when it is longer, the rest
    // coming with the next read; empty at the end of the file.
    QByteArray readLine(qsizetype maxChars);

private:
    explicit Arquivo(QByteArray bytes)
        : bytes_(std::move(bytes))
    {}

    QByteArray bytes_;
    qsizetype position_ = 0;
};

} // namespace Certifica

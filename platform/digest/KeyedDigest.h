#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace platform {

// The keyed digests that certify declaration files: HMAC-MD5 under the 32 characters of a key, written as
// 32 upper-case hexadecimal characters. Codes stored in declarations and sent to the tax office depend on
// this rule and on what the calls append to the files: never change either.
class KeyedDigest {
public:
    static constexpr qsizetype KeyLength = 32;
    static constexpr qsizetype TextLength = 32;

    explicit KeyedDigest(QByteArray key);

    // The digest text of some bytes; nothing when the key is not exactly 32 characters long.
    std::optional<QByteArray> digest(QByteArrayView bytes) const;

    // The digest of the named file's bytes as they stand, then appended to that file with no line end
    // (the file is rewritten whole and renamed over itself: it gains the whole digest or nothing).
    std::optional<QByteArray> MDArquivo(const QString& path) const;
    // The digest of a text, then appended to the named file, which must exist, with no line end.
    std::optional<QByteArray> MDPalavra(QByteArrayView text, const QString& path) const;

    // The three calls that stamp a file: MDArquivo, MDPalavra on the field text, MDPalavra on the two
    // digests joined. Stops at the first failure. On success the file ends with the two digests and the
    // code, the digest of both, so its last 32 characters are the code. The three are written at once:
    // on failure the file is as it was.
    bool certify(const QString& path, QByteArrayView fieldText) const;
    // What certify appends to a file of these bytes, computed in memory: the two digests and the code.
    std::optional<QByteArray> stampOf(QByteArrayView bytes, QByteArrayView fieldText) const;

private:
    QByteArray key_;
};

} // namespace platform

#include "platform/digest/KeyedDigest.h"

#include "platform/AtomicFile.h"

#include <QFile>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace platform {

KeyedDigest::KeyedDigest(QByteArray key)
    : key_(std::move(key))
{}

std::optional<QByteArray> KeyedDigest::digest(QByteArrayView bytes) const
{
    if (key_.size() != KeyLength) {
        return std::nullopt;
    }
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int macLength = 0;
    static const unsigned char nothing = 0;
    const auto* data = bytes.isEmpty() ? &nothing : reinterpret_cast<const unsigned char*>(bytes.data());
    if (HMAC(EVP_md5(), key_.constData(), static_cast<int>(key_.size()), data,
             static_cast<size_t>(bytes.size()), mac, &macLength) == nullptr) {
        return std::nullopt;
    }
    return QByteArray(reinterpret_cast<const char*>(mac), macLength).toHex().toUpper();
}

namespace {

std::optional<QByteArray> contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

// The file with `tail` added, as a new file that replaces it by rename: a stamp is whole or absent.
bool rewrittenWith(const QString& path, const QByteArray& bytes, const QByteArray& tail)
{
    return AtomicFile::writeWhole(path, bytes + tail);
}

} // namespace

std::optional<QByteArray> KeyedDigest::MDArquivo(const QString& path) const
{
    const auto bytes = contents(path);
    if (!bytes) {
        return std::nullopt;
    }
    const auto code = digest(*bytes);
    if (!code || !rewrittenWith(path, *bytes, *code)) {
        return std::nullopt;
    }
    return code;
}

std::optional<QByteArray> KeyedDigest::MDPalavra(QByteArrayView text, const QString& path) const
{
    const auto code = digest(text);
    const auto bytes = code ? contents(path) : std::nullopt;
    if (!bytes || !rewrittenWith(path, *bytes, *code)) {
        return std::nullopt;
    }
    return code;
}

bool KeyedDigest::certify(const QString& path, QByteArrayView fieldText) const
{
    // The three digests are those of the three calls in turn, stamped at once: an interruption leaves
    // the file unstamped, never with one or two digests that a retry would stamp over.
    const auto bytes = contents(path);
    const auto stamp = bytes ? stampOf(*bytes, fieldText) : std::nullopt;
    return stamp && rewrittenWith(path, *bytes, *stamp);
}

std::optional<QByteArray> KeyedDigest::stampOf(QByteArrayView bytes, QByteArrayView fieldText) const
{
    const auto first = digest(bytes);
    const auto second = digest(fieldText);
    if (!first || !second) {
        return std::nullopt;
    }
    const auto code = digest(*first + *second);
    if (!code) {
        return std::nullopt;
    }
    return *first + *second + *code;
}

} // namespace platform

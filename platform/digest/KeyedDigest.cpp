#include "platform/digest/KeyedDigest.h"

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

std::optional<QByteArray> KeyedDigest::MDArquivo(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    file.close();
    return appended(digest(bytes), path);
}

std::optional<QByteArray> KeyedDigest::MDPalavra(QByteArrayView text, const QString& path) const
{
    return appended(digest(text), path);
}

bool KeyedDigest::certify(const QString& path, QByteArrayView fieldText) const
{
    const auto first = MDArquivo(path);
    if (!first) {
        return false;
    }
    const auto second = MDPalavra(fieldText, path);
    return second && MDPalavra(*first + *second, path);
}

std::optional<QByteArray> KeyedDigest::appended(std::optional<QByteArray> digest, const QString& path) const
{
    if (!digest) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::ExistingOnly)) {
        return std::nullopt;
    }
    // A digest only partly written would leave a file that no later check can read: put the file back.
    const qint64 sizeBefore = file.size();
    if (file.write(*digest) != digest->size() || !file.flush()) {
        file.resize(sizeBefore);
        return std::nullopt;
    }
    return digest;
}

} // namespace platform

/*
 * Turns a password or an already raw key into the key text handed to SQLCipher. forFile passes a
 * raw key through unchanged; otherwise it reads the salt from the head of the file and asks a
 * process-wide, mutex-guarded cache, which derives on a miss. rekey takes the same path before
 * re-encrypting an open database, while fresh makes a random key that skips derivation. The
 * old-format probe bypasses the cache and lets the engine derive.
 */
#include "platform/db/CipherKey.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"

#include <QFile>
#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>
#include <utility>

namespace platform::db {

namespace {

constexpr int SaltSize = 16;
constexpr int KeySize = 32;
constexpr int Rounds = 256000;

[[noreturn]] void failed()
{
    throw DatabaseError(errc::EngineFailure,
                        QStringLiteral("Não foi possível preparar a chave de acesso ao banco de dados."));
}

class KeyCache {
public:
    static KeyCache& instance()
    {
        static KeyCache cache;
        return cache;
    }

    // The lock is held through the derivation, so a second thread asking for the same pair waits
    // and then finds the entry instead of deriving again.
    QByteArray rawKey(const QByteArray& password, const QByteArray& fileSalt)
    {
        const std::lock_guard lock(mutex_);
        const QByteArray salt = fileSalt.size() == SaltSize ? fileSalt : newFileSalt(password);
        auto found = keys_.find({password, salt});
        if (found == keys_.end()) {
            found = keys_.emplace(std::pair{password, salt}, derive(password, salt)).first;
        }
        return found->second;
    }

private:
    // Called with mutex_ already held; locking it again here would deadlock, since std::mutex is
    // not recursive.
    QByteArray newFileSalt(const QByteArray& password)
    {
        auto found = newFileSalts_.find(password);
        if (found == newFileSalts_.end()) {
            QByteArray salt(SaltSize, '\0');
            if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), SaltSize) != 1) {
                failed();
            }
            found = newFileSalts_.emplace(password, salt).first;
        }
        return found->second;
    }

    static QByteArray derive(const QByteArray& password, const QByteArray& salt)
    {
        QByteArray key(KeySize, '\0');
        if (PKCS5_PBKDF2_HMAC(password.constData(), static_cast<int>(password.size()),
                              reinterpret_cast<const unsigned char*>(salt.constData()), SaltSize, Rounds,
                              EVP_sha512(), KeySize, reinterpret_cast<unsigned char*>(key.data())) != 1) {
            failed();
        }
        // 64 key digits and 32 salt digits plus x'' make 99 characters, a form isRawKey accepts.
        return "x'" + key.toHex() + salt.toHex() + '\'';
    }

    std::mutex mutex_;
    std::map<std::pair<QByteArray, QByteArray>, QByteArray> keys_;
    std::map<QByteArray, QByteArray> newFileSalts_;
};

// The engine's own test: "x'", the key (and the salt) in hex digits, "'".
bool isRawKey(const QString& key)
{
    // 99 characters leave 96 digits and 67 leave 64; a shorter string, even one giving a negative
    // count, matches neither and returns before the iterator arithmetic below.
    const qsizetype digits = key.size() - 3;
    if ((digits != 2 * KeySize && digits != 2 * (KeySize + SaltSize)) || !key.startsWith(u"x'") ||
        !key.endsWith(u'\'')) {
        return false;
    }
    // The bound of 128 comes first because isxdigit is undefined for values outside unsigned char.
    return std::all_of(key.begin() + 2, key.end() - 1,
                       [](QChar c) { return c.unicode() < 128 && std::isxdigit(c.unicode()) != 0; });
}

} // namespace

QString CipherKey::fresh()
{
    QByteArray key(KeySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), KeySize) != 1) {
        failed();
    }
    return QStringLiteral("x'") + QString::fromLatin1(key.toHex()) + u'\'';
}

void CipherKey::rekey(Database& database, const QString& key)
{
    const QByteArray rawKey = forFile(database.path(), key);
    DatabaseError::check(sqlite3_rekey(database.handle(), rawKey.constData(), static_cast<int>(rawKey.size())),
                         database.handle());
    // Drops the cached table layouts and notifies the statement cache.
    database.schemaChanged();
}

QByteArray CipherKey::forFile(const QString& path, const QString& password)
{
    if (isRawKey(password)) {
        return password.toLatin1();
    }
    QFile file(path);
    QByteArray salt;
    // A file that cannot be read raises nothing here: the salt stays empty and the cache supplies
    // its new-file salt.
    if (file.open(QIODevice::ReadOnly)) {
        salt = file.read(SaltSize);
    }
    return KeyCache::instance().rawKey(password.toUtf8(), salt);
}

bool CipherKey::opensInOldFormat(const QString& path, const QString& password)
{
    sqlite3* handle = nullptr;
    const QByteArray passwordBytes = password.toUtf8();
    // The order matters: the compatibility setting must follow the key and precede the first read,
    // and only that read shows whether the key fits.
    const bool opens =
        sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_key(handle, passwordBytes.constData(), static_cast<int>(passwordBytes.size())) == SQLITE_OK &&
        sqlite3_exec(handle, "PRAGMA cipher_compatibility = 3", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Runs after a failed open too, since SQLite usually returns a handle even then; closing null
    // does nothing.
    sqlite3_close_v2(handle);
    return opens;
}

} // namespace platform::db

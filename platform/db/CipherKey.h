#pragma once

#include <QByteArray>
#include <QString>

namespace platform::db {

class Database;

// The key that the engine opens an encrypted file with, in its raw form: SQLCipher 4's own derivation of
// the password (PBKDF2-HMAC-SHA512, 256 000 rounds, 32 bytes) with the file's salt, which is the file's
// first 16 bytes. Deriving costs tens of milliseconds, so each password and salt is derived once per
// process and kept in memory only (never logged, never written); the engine then takes the key and the
// salt as they are and derives nothing. Files are SQLCipher 4's own, openable with the password alone.
class CipherKey {
public:
    // "x'<key><salt>'" for the file at `path` with `password`. A file that does not exist yet (or is too
    // short to hold a salt) takes the salt this process uses for every new file with that password, so a
    // process derives once for all the files it creates; the engine writes that salt into the new file.
    // A key given in that raw form already ("x'" and 64 hex digits, or 96 with the salt, and "'", as the
    // engine itself reads a key) is the key as it is: nothing is derived.
    static QByteArray forFile(const QString& path, const QString& password);

    // A new key in the raw form, 32 random bytes, for a file that lives only inside one run of the process
    // (a scratch file): opening it derives nothing, and it is encrypted at rest all the same. Whoever made
    // the key keeps it in memory and hands it to whatever opens that file; it is never written or logged.
    static QString fresh();
    // Encrypts the whole file open in `database` anew with `key` (a password, or a raw key from fresh());
    // from then on only that key opens it. Not inside a transaction.
    static void rekey(Database& database, const QString& key);

    // Whether `password` opens the file as SQLCipher 3 wrote it (the format of the earlier engine, which
    // this system no longer opens). Costs that format's own derivation; meant only for a file that failed.
    static bool opensInOldFormat(const QString& path, const QString& password);
};

} // namespace platform::db

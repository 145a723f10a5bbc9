#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace certifytest {

// The key the tests certify with, and the digests of the fixtures under it, computed apart with
// `openssl dgst -md5 -hmac <key>`.
inline const QByteArray Key = "TESTKEY-0123456789abcdefghijklmn";

QByteArray contents(const QString& path);
void write(const QString& path, const QByteArray& bytes);
// A fixture of tests/data.
QByteArray fixture(const QString& name);
QString copyFixture(const QString& name, const QString& path);

// The blocks of a container, each inflated; nothing when a length is not six digits, a block is cut short
// or does not inflate.
std::optional<QList<QByteArray>> blocks(const QByteArray& container);

// The bytes with `count` of them removed at `at`, or overwritten there by `text`.
QByteArray without(QByteArray bytes, qsizetype at, qsizetype count);
QByteArray with(QByteArray bytes, qsizetype at, const QByteArray& text);
// Bytes that do not compress.
QByteArray randomBytes(qsizetype count, quint32 seed);

// A record of `length` characters (line end included): the code, zeros, the given texts at their columns
// and the line end.
QByteArray record(const char* code, int length, const QList<std::pair<int, QByteArray>>& fields = {},
                  const QByteArray& lineEnd = "\r\n");

} // namespace certifytest

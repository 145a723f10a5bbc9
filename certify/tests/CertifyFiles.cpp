/*
 * Gives the certification tests their file access, their altered inputs and a reader for
 * containers. Inputs start as a fixture or as built records, are changed by functions that return
 * a copy, and are written to disk for the call under test. Afterwards contents reads the results
 * and blocks unpacks the container.
 */
#include "CertifyFiles.h"

#include "platform/testing/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <zlib.h>

namespace certifytest {

// A file that cannot be opened gives the same empty bytes as an empty file, so tests check absence
// with QFile::exists.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates missing folders and replaces an existing file. A failed ASSERT here leaves only this
// function; the calling test goes on.
void write(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray fixture(const QString& name)
{
    return contents(platform::test::sourceDir() + QStringLiteral("/data/") + name);
}

QString copyFixture(const QString& name, const QString& path)
{
    write(path, fixture(name));
    return path;
}

// Walks the container from length to length: "000012" at 0 means 12 compressed bytes from 6, and
// the next block at 18. An empty container gives an empty list, not nullopt.
std::optional<QList<QByteArray>> blocks(const QByteArray& container)
{
    QList<QByteArray> inflated;
    for (qsizetype at = 0; at < container.size();) {
        bool isNumber = false;
        const QByteArray prefix = container.mid(at, 6);
        const int length = prefix.toInt(&isNumber);
        if (prefix.size() != 6 || !isNumber || at + 6 + length > container.size()) {
            return std::nullopt;
        }
        // Room for the inflated block. The pieces the tests expect are at most 10,000 bytes; one
        // over 100,000 would make uncompress fail.
        QByteArray out(100000, Qt::Uninitialized);
        uLongf outLength = static_cast<uLongf>(out.size());
        if (uncompress(reinterpret_cast<Bytef*>(out.data()), &outLength,
                       reinterpret_cast<const Bytef*>(container.constData() + at + 6),
                       static_cast<uLong>(length)) != Z_OK) {
            return std::nullopt;
        }
        out.truncate(static_cast<qsizetype>(outLength));
        inflated.append(out);
        at += 6 + length;
    }
    return inflated;
}

QByteArray without(QByteArray bytes, qsizetype at, qsizetype count)
{
    return bytes.remove(at, count);
}

// Overwrites as many bytes as the text has, so the record starts behind it stay valid.
QByteArray with(QByteArray bytes, qsizetype at, const QByteArray& text)
{
    return bytes.replace(at, text.size(), text);
}

QByteArray randomBytes(qsizetype count, quint32 seed)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    for (char& c : bytes) {
        c = static_cast<char>(generator.bounded(256));
    }
    return bytes;
}

// Columns count from 1, so a field at 5 starts at index 4. A value must end before the line end,
// or the record grows beyond its length.
QByteArray record(const char* code, int length, const QList<std::pair<int, QByteArray>>& fields,
                  const QByteArray& lineEnd)
{
    QByteArray text = QByteArray(code) + QByteArray(length - 2 - lineEnd.size(), '0');
    for (const auto& [column, value] : fields) {
        text.replace(column - 1, value.size(), value);
    }
    return text + lineEnd;
}

} // namespace certifytest

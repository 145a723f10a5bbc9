/*
 * Helpers shared by the database tests for making files and looking into them. newFile() takes its
 * file from NovoArquivo, and connect() opens one with the password MantemDB supplies.
 */
#include "data/database/tests/DatabaseTest.h"

#include "data/database/tests/SchemaDescription.h"
#include "platform/db/FieldDef.h"

#include <QDir>
#include <QFile>

namespace Fenlow::test {

QString DatabaseTest::newFile(const QString& name)
{
    const QString path = env.userDir() + u'/' + name;
    // QFile::rename does not replace an existing file, so an earlier one of that name has to go
    // first.
    QFile::remove(path);
    if (!QFile::rename(mantem.NovoArquivo(), path)) {
        // Records the failure without stopping, and the path is returned all the same.
        ADD_FAILURE() << "the new file could not be moved";
    }
    return path;
}

std::shared_ptr<platform::db::Database> DatabaseTest::connect(const QString& path)
{
    return platform::db::Database::open(path, MantemDB::databasePassword());
}

qint64 DatabaseTest::count(platform::db::Database& db, const QString& table, const QString& condition)
{
    // The condition is inserted as raw SQL, so callers write it with its own quoting.
    return db
        .scalar(QStringLiteral("SELECT count(*) FROM \"%1\"%2")
                    .arg(table, condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition),
                {}, platform::db::FieldType::Long)
        .toLong();
}

QByteArray DatabaseTest::contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same result as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList DatabaseTest::filesIn(const QString& folder)
{
    // Sorted by name, so tests can compare whole lists.
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

QString describeFile(const QString& path)
{
    return describeSchema(*platform::db::Database::open(path, MantemDB::databasePassword()));
}

} // namespace Fenlow::test

#include "data/database/tests/DatabaseTest.h"

#include <QFile>

namespace Fenlow::test {

QString DatabaseTest::newFile(const QString& name) {
    const QString path = env.userDir() + u'/' + name;
    QFile::remove(path);
    if (!QFile::rename(mantem.NovoArquivo(), path)) {
        ADD_FAILURE() << "the new file could not be moved";
    }
    return path;
}

std::unique_ptr<SqlConnection> DatabaseTest::connect(const QString& path) {
    return std::make_unique<SqlConnection>(path, MantemDB::databasePassword(),
                                           SqlConnection::Mode::OpenExisting);
}

qint64 DatabaseTest::count(SqlConnection& db, const QString& table) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toLongLong();
}

QByteArray DatabaseTest::contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace Fenlow::test

#include "data/fixed/FixedTableFile.h"

#include "platform/Error.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>
#include <memory>
#include <sqlite3.h>

namespace FixedTables {

namespace {

const QString Source = QStringLiteral("FixedTables.FixedTableFile");

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

[[noreturn]] void fail(const QString& what, sqlite3* db)
{
    throw platform::Error(platform::errc::PathFileAccess, Source,
                          QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db))));
}

QString quoted(const QString& name)
{
    return u'"' + name + u'"';
}

void execute(sqlite3* db, const QString& sql, const QString& what)
{
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(what, db);
}

QString createStatement(const TableSource& table)
{
    QStringList definitions;
    QStringList key;
    for (const Column& column : table.columns()) {
        definitions.append(quoted(column.name) + u' ' + column.declaredType +
                           (column.key ? QStringLiteral(" NOT NULL") : QString()));
        if (column.key)
            key.append(quoted(column.name));
    }
    if (!key.isEmpty())
        definitions.append(QStringLiteral("PRIMARY KEY (") + key.join(u", ") + u')');
    return QStringLiteral("CREATE TABLE ") + quoted(table.name()) + QStringLiteral(" (") +
           definitions.join(u", ") + u')';
}

QString insertStatement(const TableSource& table)
{
    QStringList names;
    QStringList parameters;
    for (const Column& column : table.columns()) {
        names.append(quoted(column.name));
        parameters.append(QStringLiteral("?"));
    }
    return QStringLiteral("INSERT INTO ") + quoted(table.name()) + QStringLiteral(" (") + names.join(u", ") +
           QStringLiteral(") VALUES (") + parameters.join(u", ") + u')';
}

void bind(sqlite3_stmt* statement, int index, const Cell& cell)
{
    if (const auto* number = std::get_if<qint64>(&cell)) {
        sqlite3_bind_int64(statement, index, *number);
    } else if (const auto* text = std::get_if<QString>(&cell)) {
        const QByteArray utf8 = text->toUtf8();
        sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(statement, index);
    }
}

void fill(sqlite3* db, const TableSource& table)
{
    execute(db, createStatement(table), table.fileName() + QStringLiteral(": a tabela não pôde ser criada"));
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, insertStatement(table).toUtf8().constData(), -1, &raw, nullptr) != SQLITE_OK)
        fail(table.fileName(), db);
    const Statement insert(raw);
    for (const Row& row : table.rows()) {
        sqlite3_reset(insert.get());
        for (int i = 0; i < row.cells.size(); ++i)
            bind(insert.get(), i + 1, row.cells[i]);
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            fail(QStringLiteral("%1, linha %2").arg(table.fileName()).arg(row.line), db);
    }
}

void build(const QString& path, const QList<TableSource>& tables)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const Database db(raw);
    if (opened != SQLITE_OK)
        fail(QStringLiteral("%1: o arquivo não pôde ser criado").arg(path), db.get());
    execute(db.get(), QStringLiteral("BEGIN"), path);
    for (const TableSource& table : tables)
        fill(db.get(), table);
    execute(db.get(), QStringLiteral("COMMIT"), path);

    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check", -1, &check, nullptr) != SQLITE_OK)
        fail(path, db.get());
    const Statement integrity(check);
    if (sqlite3_step(integrity.get()) != SQLITE_ROW ||
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(integrity.get(), 0))) != u"ok")
        fail(QStringLiteral("%1: o arquivo gerado não passou na verificação de integridade").arg(path),
             db.get());
}

} // namespace

void FixedTableFile::write(const QString& path, const QList<TableSource>& tables)
{
    for (qsizetype i = 0; i < tables.size(); ++i) {
        for (qsizetype j = 0; j < i; ++j) {
            if (tables[i].name().compare(tables[j].name(), Qt::CaseInsensitive) == 0)
                throw platform::Error(platform::errc::FileAlreadyExists, Source,
                                      QStringLiteral("a tabela %1 aparece duas vezes").arg(tables[i].name()));
        }
    }

    // A unique name beside the target, so the final rename stays within one file system.
    const QFileInfo target(path);
    QTemporaryFile scratch(target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX")));
    if (!scratch.open())
        throw platform::Error(platform::errc::PathFileAccess, Source,
                              QStringLiteral("%1: não foi possível criar o arquivo temporário (%2)")
                                  .arg(path, scratch.errorString()));
    scratch.close();
    build(scratch.fileName(), tables);

    if (!scratch.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther))
        throw platform::Error(platform::errc::PathFileAccess, Source,
                              QStringLiteral("%1: não foi possível torná-lo somente leitura").arg(path));
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(scratch.fileName()).toStdString(),
                            QFile::encodeName(target.absoluteFilePath()).toStdString(), error);
    if (error)
        throw platform::Error(platform::errc::PathFileAccess, Source,
                              QStringLiteral("%1: não foi possível substituir o arquivo (%2)")
                                  .arg(path, QString::fromStdString(error.message())));
    scratch.setAutoRemove(false);
}

} // namespace FixedTables

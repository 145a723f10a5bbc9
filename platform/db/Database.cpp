#include "platform/db/Database.h"

#include "platform/db/CipherKey.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/FileInUse.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementCache.h"
#include "platform/db/TableLayout.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

namespace platform::db {

namespace {

constexpr qint64 PageSize = 1024;

[[noreturn]] void refuse(int number, const QString& message, int rc = 0)
{
    throw DatabaseError(number, message, rc & 0xff, rc);
}

// SQLCipher says "not a database" both for a wrong key and for a file that is no database at all.
[[noreturn]] void refuseUnreadable(const QString& path, int rc)
{
    QFile file(path);
    const qint64 size = QFileInfo(path).size();
    QByteArray header;
    if (file.open(QIODevice::ReadOnly)) {
        header = file.read(16);
    }
    if (size % PageSize != 0 || header == QByteArray("SQLite format 3", 16)) {
        refuse(
            errc::UnrecognizedFormat,
            QStringLiteral("O arquivo '%1' não é um banco de dados reconhecido por este sistema.").arg(path),
            rc);
    }
    refuse(errc::InvalidPassword, QStringLiteral("Senha inválida para o arquivo '%1'.").arg(path), rc);
}

[[noreturn]] void refuseOpen(const QString& path, int rc, sqlite3* handle)
{
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
        refuseUnreadable(path, rc);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        refuse(errc::FileInUse, fileInUseText(path), rc);
    case SQLITE_CORRUPT:
        refuse(errc::Corrupt, QStringLiteral("O arquivo '%1' está danificado.").arg(path), rc);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        refuse(errc::CannotOpen, QStringLiteral("Não foi possível abrir o arquivo '%1'.").arg(path), rc);
    default:
        DatabaseError::raise(rc, handle);
    }
}

// The engine reads names as URIs (for the read-only attach), so every name is made one, with the path
// percent-encoded: a path that begins with "file:" or holds '?' or '#' still names its own file.
QByteArray fileUri(const QString& path)
{
    return QByteArrayLiteral("file:") + QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/");
}

} // namespace

QString quoted(const QString& identifier)
{
    QString sql;
    sql.reserve(identifier.size() + 2);
    sql += u'"';
    if (identifier.contains(u'"')) {
        sql += QString(identifier).replace(u'"', QStringLiteral("\"\""));
    } else {
        sql += identifier;
    }
    sql += u'"';
    return sql;
}

Database::Database(sqlite3* handle, QString path, std::unique_ptr<FileLock> lock)
    : handle_(handle)
    , path_(std::move(path))
    , lock_(std::move(lock))
    , statements_(std::make_shared<StatementCache>())
{}

Database::~Database()
{
    close();
}

void Database::close()
{
    if (handle_ != nullptr) {
        // A statement still in use is finalised when it comes back; the engine lets go of the file then.
        statements_->close();
        layouts_.clear();
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
    }
    lock_.reset();
}

sqlite3* Database::handle() const
{
    if (handle_ == nullptr) {
        throw DatabaseError(errc::ObjectClosed,
                            QStringLiteral("O banco de dados '%1' não está aberto.").arg(path_));
    }
    return handle_;
}

std::shared_ptr<Database> Database::open(const QString& path, const QString& key, Options options)
{
    const QFileInfo file(path);
    if (!file.exists() || !file.isFile()) {
        refuse(errc::FileNotFound, QStringLiteral("O arquivo '%1' não foi encontrado.").arg(path));
    }
    if (file.size() == 0) {
        refuse(
            errc::UnrecognizedFormat,
            QStringLiteral("O arquivo '%1' não é um banco de dados reconhecido por este sistema.").arg(path));
    }
    return connect(path, key, options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, options);
}

std::shared_ptr<Database> Database::create(const QString& path, const QString& key)
{
    if (QFileInfo::exists(path)) {
        refuse(errc::DatabaseExists, QStringLiteral("O arquivo '%1' já existe.").arg(path));
    }
    auto database = connect(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, {});
    // A new file is written only with its first page; write it now, so that the file is whole at once.
    database->execute(QStringLiteral("PRAGMA user_version = 0"));
    return database;
}

std::shared_ptr<Database> Database::connect(const QString& path, const QString& key, int flags,
                                            Options options)
{
    auto lock = FileLock::acquire(path, FileLock::Mode::Shared, options.readOnly);
    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(fileUri(path).constData(), &raw, flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    std::shared_ptr<Database> database(new Database(raw, path, std::move(lock)));
    if (opened != SQLITE_OK) {
        refuseOpen(path, opened, raw);
    }
    sqlite3_extended_result_codes(raw, 1);
    // No key at all for an unencrypted file (SQLCipher refuses an empty one); the raw key derives nothing.
    if (!key.isEmpty()) {
        const QByteArray rawKey = CipherKey::forFile(path, key);
        DatabaseError::check(sqlite3_key(raw, rawKey.constData(), static_cast<int>(rawKey.size())), raw);
    }
    sqlite3_busy_timeout(raw, options.busyTimeoutMs);
    SqlFunctions::install(raw);
    // The cheapest read that needs the key: the schema.
    const int checked = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (checked != SQLITE_OK) {
        // Nothing was ever installed with SQLCipher 3's format; such a file is told apart from a wrong key.
        if ((checked & 0xff) == SQLITE_NOTADB && !key.isEmpty() && CipherKey::opensInOldFormat(path, key)) {
            refuse(errc::CannotOpen, QStringLiteral("Não foi possível abrir o arquivo '%1'.").arg(path),
                   checked);
        }
        refuseOpen(path, checked, raw);
    }
    database->execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    if (!options.readOnly) {
        Statement journal(*database, QStringLiteral("PRAGMA journal_mode = DELETE"));
        journal.step();
    }
    return database;
}

int Database::execute(const QString& sql, const QList<Value>& parameters)
{
    Statement statement(*this, sql);
    statement.bindAll(parameters);
    statement.execute();
    return sqlite3_changes(handle());
}

Value Database::scalar(const QString& sql, const QList<Value>& parameters, FieldType type)
{
    Statement statement(*this, sql);
    statement.bindAll(parameters);
    statement.setResultType(0, type);
    return statement.step() ? statement.value(0) : Value::null();
}

std::int64_t Database::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(handle());
}

void Database::attachReadOnly(const QString& path, const QString& schemaName)
{
    if (!QFileInfo(path).isFile()) {
        refuse(errc::FileNotFound, QStringLiteral("O arquivo '%1' não foi encontrado.").arg(path));
    }
    const QString uri = QString::fromLatin1(fileUri(path)) + QStringLiteral("?mode=ro");
    // An empty key: the attached file is not encrypted (without KEY it would take this file's key).
    execute(QStringLiteral("ATTACH DATABASE ? AS %1 KEY ?").arg(quoted(schemaName)), {uri, QString()});
}

void Database::detach(const QString& schemaName)
{
    execute(QStringLiteral("DETACH DATABASE %1").arg(quoted(schemaName)));
}

std::shared_ptr<const TableLayout> Database::tableLayout(const QString& table)
{
    if (layoutsGeneration_ != statements_->generation()) {
        layouts_.clear();
        layoutsGeneration_ = statements_->generation();
    }
    if (const auto found = layouts_.constFind(table); found != layouts_.cend()) {
        return *found;
    }
    auto layout = TableLayout::read(*this, table);
    // Reading it may have been what showed the schema changed: keep only a layout of the current schema.
    if (layoutsGeneration_ == statements_->generation()) {
        layouts_.insert(table, layout);
    }
    return layout;
}

void Database::schemaChanged()
{
    statements_->schemaChanged();
    layouts_.clear();
}

bool Database::inTransaction() const
{
    return sqlite3_get_autocommit(handle()) == 0;
}

} // namespace platform::db

/*
 * Wraps one SQLCipher handle: the constructor opens and keys the file, query() runs a statement,
 * and engine failures leave as platform::Error with a mapped number and message. execute() and
 * scalar() both go through query(), so binding, stepping and error mapping are written once.
 * errorNumber() picks the number and messageFor() turns it into text. SqlTransaction works on top
 * of an open connection and must not outlive it, because it holds a reference.
 */
#include "data/database/SqlConnection.h"

#include "platform/Error.h"

#include <QFileInfo>
#include <sqlcipher/sqlite3.h>

namespace Fenlow {

namespace {

const QString Source = QStringLiteral("Fenlow.MantemDB");

// Case-insensitive order of names, as the old engine's text comparisons were.
int comparePtbr(void*, int lengthA, const void* a, int lengthB, const void* b) {
    // The engine passes byte lengths and promises no terminating zero, so the lengths must go into
    // the conversion.
    const QString left = QString::fromUtf8(static_cast<const char*>(a), lengthA);
    const QString right = QString::fromUtf8(static_cast<const char*>(b), lengthB);
    const int order = QString::compare(left, right, Qt::CaseInsensitive);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// The extended code is tested first, because the primary code is the same for every kind of
// constraint failure. A failed CHECK is told apart by a marker in the engine's text: ":vazio"
// gives 3315, ":faixa" gives Overflow, and neither gives 3163. If both are present, ":vazio" wins.
int errorNumber(int rc, int extended, const QString& engineText = {}) {
    switch (extended) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        return platform::errc::DuplicateKey;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return 3201;
    case SQLITE_CONSTRAINT_NOTNULL:
        return 3058;
    case SQLITE_CONSTRAINT_CHECK:
        if (engineText.contains(QStringLiteral(":vazio"))) {
            return 3315;
        }
        return engineText.contains(QStringLiteral(":faixa")) ? platform::errc::Overflow : 3163;
    default:
        break;
    }
    switch (rc) {
    case SQLITE_NOTADB:
        return 3031;
    case SQLITE_CANTOPEN:
        return 3024;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return platform::errc::FileInUse;
    case SQLITE_READONLY:
        return 3027;
    case SQLITE_CORRUPT:
        return 3049;
    default:
        return 3000;
    }
}

// Numbers without a text of their own, such as Overflow or 3027, show the engine's message.
QString messageFor(int number, const QString& engineText) {
    switch (number) {
    case platform::errc::DuplicateKey:
        return QStringLiteral("Registro duplicado: já existe um registro com esta chave.");
    case 3201:
        return QStringLiteral("Registro relacionado ausente ou existente: a alteração viola uma relação.");
    case 3058:
        return QStringLiteral("O campo da chave não pode ser nulo.");
    case 3163:
        return QStringLiteral("O texto é maior que o tamanho do campo.");
    case 3315:
        return QStringLiteral("O campo não pode ser um texto vazio.");
    case 3031:
        return QStringLiteral("Senha inválida ou arquivo que não é um banco de dados.");
    case 3024:
        return QStringLiteral("Não foi possível abrir o arquivo.");
    case platform::errc::FileInUse:
        return QStringLiteral("O arquivo está em uso.");
    default:
        return engineText;
    }
}

void bind(sqlite3_stmt* statement, int index, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(statement, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(statement, index, value.toDouble());
        break;
    default: {
        // Dates arrive here too: a QDate turns into ISO text, so 1 March 2003 is stored as
        // 2003-03-01. The byte array ends with this block, so SQLITE_TRANSIENT makes the engine
        // take its own copy.
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        break;
    }
    }
}

QVariant column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qint64>(sqlite3_column_int64(statement, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, index));
    case SQLITE_NULL:
        return {};
    default:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
                              sqlite3_column_bytes(statement, index)));
    }
}

} // namespace

SqlConnection::SqlConnection(const QString& path, const QString& key, Mode mode)
    : path_(path) {
    if (mode == Mode::OpenExisting && !QFileInfo::exists(path)) {
        throw platform::Error(3024, Source, QStringLiteral("O arquivo %1 não foi encontrado.").arg(path));
    }
    // The engine's create flag opens an existing file without complaint, so refusing one has to
    // happen here.
    if (mode == Mode::Create && QFileInfo::exists(path)) {
        throw platform::Error(3204, Source, QStringLiteral("O arquivo %1 já existe.").arg(path));
    }
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still leave a handle that must be closed. The destructor does not run
        // when the constructor throws, so it is closed here, after its error code has been read.
        const int number = errorNumber(rc, sqlite3_extended_errcode(db_));
        sqlite3_close(db_);
        db_ = nullptr;
        throw platform::Error(number, Source,
                              QStringLiteral("Não foi possível abrir o arquivo %1.").arg(path));
    }
    const QByteArray secret = key.toUtf8();
    rc = sqlite3_key(db_, secret.constData(), static_cast<int>(secret.size()));
    if (rc == SQLITE_OK) {
        // Setting the key does not test it; a wrong one shows when the first page is read. This
        // query forces that read, and a wrong key then ends as SQLITE_NOTADB, number 3031.
        rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        const int number = errorNumber(rc, sqlite3_extended_errcode(db_));
        sqlite3_close(db_);
        db_ = nullptr;
        throw platform::Error(number, Source, messageFor(number, QString()));
    }
    // Another connection's lock is waited for up to two seconds before it is reported as
    // FileInUse.
    sqlite3_busy_timeout(db_, 2000);
    // Collations belong to the connection, not to the file, so each new connection registers PTBR
    // before SQL can name it.
    sqlite3_create_collation(db_, "PTBR", SQLITE_UTF8, nullptr, comparePtbr);
    // SQLite keeps this setting per connection as well, and ignores a change to it inside a
    // transaction.
    execute(QStringLiteral("PRAGMA foreign_keys = ON"));
}

SqlConnection::~SqlConnection() {
    close();
}

// Can be called again after closing, as the destructor does; the null handle is also what isOpen()
// and query() test.
void SqlConnection::close() {
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// Reads the handle's last error, so no other engine call may come between the failure and this
// one.
void SqlConnection::raise(int rc) const {
    const QString engineText = QString::fromUtf8(sqlite3_errmsg(db_));
    const int number = errorNumber(rc, sqlite3_extended_errcode(db_), engineText);
    throw platform::Error(number, Source, messageFor(number, engineText));
}

// Collects the whole result in memory before returning; a statement that yields no rows gives an
// empty list. The position where the engine stopped reading is not asked for, so just the first
// statement in the text runs.
QList<QVariantList> SqlConnection::query(const QString& sql, const QVariantList& parameters) {
    if (db_ == nullptr) {
        throw platform::Error(3420, Source, QStringLiteral("O banco de dados está fechado."));
    }
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (const int rc = sqlite3_prepare_v2(db_, text.constData(), -1, &statement, nullptr); rc != SQLITE_OK) {
        raise(rc);
    }
    for (int i = 0; i < parameters.size(); ++i) {
        // The engine numbers parameters from 1, the list from 0.
        bind(statement, i + 1, parameters[i]);
    }
    QList<QVariantList> rows;
    const int columns = sqlite3_column_count(statement);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            row.append(column(statement, c));
        }
        rows.append(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        // Code and text are copied before the statement is finalized, since later engine calls may
        // replace them; finalizing before the throw keeps the statement from leaking.
        const int failed = sqlite3_extended_errcode(db_);
        const QString engineText = QString::fromUtf8(sqlite3_errmsg(db_));
        const int number = errorNumber(rc, failed, engineText);
        sqlite3_finalize(statement);
        throw platform::Error(number, Source, messageFor(number, engineText));
    }
    sqlite3_finalize(statement);
    return rows;
}

void SqlConnection::execute(const QString& sql, const QVariantList& parameters) {
    query(sql, parameters);
}

QVariant SqlConnection::scalar(const QString& sql, const QVariantList& parameters) {
    const auto rows = query(sql, parameters);
    // A stored NULL and a missing row both come back as an invalid QVariant.
    return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().first();
}

SqlTransaction::SqlTransaction(SqlConnection& connection)
    : connection_(connection) {
    // IMMEDIATE takes the write lock now, so a competing writer shows up here and not halfway
    // through the changes. If this throws, the destructor does not run and there is nothing to
    // roll back.
    connection_.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

SqlTransaction::~SqlTransaction() {
    if (open_ && connection_.isOpen()) {
        // Sent straight to the engine with its result ignored, because execute() could throw out
        // of a destructor.
        sqlite3_exec(connection_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SqlTransaction::commit() {
    connection_.execute(QStringLiteral("COMMIT"));
    // Cleared after COMMIT has succeeded, so a COMMIT that throws still leads to the rollback.
    open_ = false;
}

} // namespace Fenlow

/*
 * Turns a failed SQLite call into a DatabaseError that carries an old-engine number and a
 * Portuguese message. Control runs from raise, which collects the codes and the engine's text,
 * through mapped, which chooses by primary code, to constraintFailure and checkFailure for refused
 * constraints or generalError for codes without a case of their own. The helpers keep no state and
 * only build a Mapped pair; raise alone throws. Where a result code is too coarse, the choice
 * rests on the engine's English wording, so a change in that wording or in constraint names
 * changes the number raised.
 */
#include "platform/db/DatabaseError.h"

#include <sqlite3.h>

namespace platform::db {

namespace {

// The half of the error that is chosen here; raise adds the engine's codes and raw text untouched,
// so no detail is lost when several causes share one number.
struct Mapped {
    int number;
    QString message;
};

QString inQuotes(const QString& name)
{
    return QStringLiteral("'%1'").arg(name);
}

// A CHECK constraint of the layer is named "<field>:vazio", "<field>:tamanho" or "<field>:faixa".
Mapped checkFailure(const QString& engineMessage)
{
    // The last colon is taken so that a field name may itself contain one. In "CHECK constraint
    // failed: Nome:tamanho", "failed: " starts at 17 and the colon is at 29, so the name is the 4
    // characters from 25, "Nome", and the kind is "tamanho". The 8 is the length of "failed: ".
    const qsizetype colon = engineMessage.lastIndexOf(u':');
    const qsizetype nameStart = engineMessage.indexOf(QStringLiteral("failed: "));
    const QString field = nameStart >= 0 && colon > nameStart
                              ? engineMessage.mid(nameStart + 8, colon - nameStart - 8)
                              : QString();
    const QString kind = colon >= 0 ? engineMessage.mid(colon + 1) : QString();
    // The suffixes lead to the same numbers that FieldDef::convert raises, so a caller handles one
    // number whether the value was refused before reaching SQL or by the table itself.
    if (kind == u"vazio") {
        return {errc::ZeroLengthText,
                QStringLiteral("O campo %1 não pode conter um texto vazio.").arg(inQuotes(field))};
    }
    if (kind == u"tamanho") {
        return {errc::FieldTooSmall,
                QStringLiteral("O campo %1 é pequeno demais para o texto que se tentou gravar.")
                    .arg(inQuotes(field))};
    }
    if (kind == u"tipo") {
        return {errc::TypeMismatch,
                QStringLiteral("O valor não é do tipo do campo %1.").arg(inQuotes(field))};
    }
    if (kind == u"faixa") {
        return {errc::Overflow, QStringLiteral("O valor não cabe no campo %1.").arg(inQuotes(field))};
    }
    // A constraint named without a suffix ends up here: the last colon is then the one in
    // "failed:", so the kind starts with a space and equals none of the words above.
    return {errc::EngineFailure, QStringLiteral("O valor não é aceito por uma regra de validação.")};
}

// Needs the extended code, because the primary one says only that some constraint failed. Only the
// CHECK case reads the engine's text, and only a foreign key failure looks at `deleting`.
Mapped constraintFailure(int extended, const QString& engineMessage, bool deleting)
{
    switch (extended) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
        return {errc::DuplicateKey,
                QStringLiteral("A alteração não foi feita porque criaria valores duplicados "
                               "na chave primária ou num índice único.")};
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        // SQLite reports a broken foreign key alike from both sides, so the caller has to say
        // which side it was on: removing a parent still in use gives 3200, adding a child without
        // its parent gives 3201. DatabaseError::check leaves the flag false and so always yields
        // 3201 here.
        if (deleting) {
            return {errc::RelatedRecordsExist,
                    QStringLiteral("O registro não pode ser excluído ou alterado porque "
                                   "há registros relacionados em outra tabela.")};
        }
        return {errc::RelatedRecordRequired,
                QStringLiteral("O registro não pode ser incluído ou alterado porque "
                               "falta o registro relacionado em outra tabela.")};
    case SQLITE_CONSTRAINT_NOTNULL:
        return {errc::NullInIndex, QStringLiteral("A chave primária não pode conter um valor nulo.")};
    case SQLITE_CONSTRAINT_CHECK:
        return checkFailure(engineMessage);
    default:
        return {errc::EngineFailure, QStringLiteral("O banco de dados recusou a alteração.")};
    }
}

// SQLite gives one generic code for many mistakes in a statement, so they are told apart by text.
// The tests run in order and the first match wins; a text that matches none becomes 3000.
Mapped generalError(const QString& engineMessage)
{
    if (engineMessage.startsWith(QStringLiteral("no such table"))) {
        return {errc::TableNotFound, QStringLiteral("A tabela não foi encontrada no banco de dados.")};
    }
    if (engineMessage.startsWith(QStringLiteral("no such column"))) {
        return {errc::UnknownName,
                QStringLiteral("Um nome de campo da consulta não existe no banco de dados.")};
    }
    // The object's name stands between the two fixed parts, as in "table tblQOR already exists",
    // so both ends are tested and the middle is ignored.
    if (engineMessage.startsWith(QStringLiteral("table")) &&
        engineMessage.endsWith(QStringLiteral("already exists"))) {
        return {errc::TableExists, QStringLiteral("A tabela já existe no banco de dados.")};
    }
    if (engineMessage.startsWith(QStringLiteral("index")) &&
        engineMessage.endsWith(QStringLiteral("already exists"))) {
        return {errc::IndexExists, QStringLiteral("O índice já existe na tabela.")};
    }
    // A failure inside an SQL function (the export of a compaction) reaches here as a general error
    // with the engine's text of the disk's failure.
    if (engineMessage.contains(QStringLiteral("disk is full")) ||
        engineMessage.contains(QStringLiteral("disk I/O error"))) {
        return {errc::DiskError, QStringLiteral("Erro de disco ao ler ou gravar o banco de dados.")};
    }
    if (engineMessage.contains(QStringLiteral("unable to open database file"))) {
        return {errc::CannotOpen, QStringLiteral("Não foi possível abrir o arquivo do banco de dados.")};
    }
    if (engineMessage.contains(QStringLiteral("syntax error"))) {
        return {errc::SyntaxError, QStringLiteral("Erro de sintaxe na consulta.")};
    }
    return {errc::EngineFailure, QStringLiteral("Erro do mecanismo de banco de dados.")};
}

Mapped mapped(int rc, int extended, const QString& engineMessage, bool deleting)
{
    // The low byte of an extended code is its primary code: 2067, a unique violation, gives 19,
    // SQLITE_CONSTRAINT. The switch therefore works whether or not the connection returns extended
    // codes.
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        return constraintFailure(extended, engineMessage, deleting);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {errc::FileInUse,
                QStringLiteral("O banco de dados está em uso ou bloqueado por outro usuário.")};
    // A wrong key arrives with this same code, and nothing here can tell the two apart; code that
    // must raise 3031 has to decide that before calling raise.
    case SQLITE_NOTADB:
        return {errc::UnrecognizedFormat, QStringLiteral("O arquivo não é um banco de dados reconhecido.")};
    case SQLITE_CORRUPT:
        return {errc::Corrupt, QStringLiteral("O banco de dados está danificado.")};
    case SQLITE_CANTOPEN:
        return {errc::CannotOpen, QStringLiteral("Não foi possível abrir o arquivo do banco de dados.")};
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return {errc::ReadOnly,
                QStringLiteral("Não é possível atualizar: o banco de dados ou o objeto é somente leitura.")};
    case SQLITE_IOERR:
    case SQLITE_FULL:
        return {errc::DiskError, QStringLiteral("Erro de disco ao ler ou gravar o banco de dados.")};
    case SQLITE_MISUSE:
        return {errc::ObjectClosed, QStringLiteral("O banco de dados não está aberto.")};
    case SQLITE_RANGE:
        return {errc::InvalidArgument, QStringLiteral("Número de parâmetros incorreto na consulta.")};
    default:
        return generalError(engineMessage);
    }
}

} // namespace

DatabaseError::DatabaseError(int number, QString message, int engineCode, int extendedCode,
                             QString engineMessage)
    : Error(number, QStringLiteral("Banco de dados"), std::move(message))
    , engineCode_(engineCode)
    , extendedCode_(extendedCode)
    , engineMessage_(std::move(engineMessage))
{}

void DatabaseError::raise(int rc, sqlite3* db, bool deleting)
{
    // The connection remembers only its latest failure, so raise must run before any other call on
    // the same handle, such as a rollback, or the detail would describe that call. Without a
    // handle, `rc` serves as the extended code and the text is the generic one for that code.
    const int extended = db != nullptr ? sqlite3_extended_errcode(db) : rc;
    const QString engineMessage = QString::fromUtf8(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    const Mapped error = mapped(rc, extended, engineMessage, deleting);
    throw DatabaseError(error.number, error.message, rc & 0xff, extended, engineMessage);
}

} // namespace platform::db

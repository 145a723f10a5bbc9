#pragma once

#include "platform/Error.h"

#include <QString>

struct sqlite3;

namespace platform::db {

// The old database engine's error numbers that this layer raises, beside those of platform/Error.h
// (3021 no current record, 3022 duplicate key, 3356 file in use, 13 type mismatch, 6 overflow).
namespace errc {
using namespace platform::errc;
inline constexpr int InvalidArgument = 3001;
inline constexpr int TableExists = 3010;
inline constexpr int ObjectExists = 3012;
inline constexpr int UpdateWithoutAddNewOrEdit = 3020;
inline constexpr int FileNotFound = 3024;
inline constexpr int ReadOnly = 3027;
inline constexpr int InvalidPassword = 3031;
inline constexpr int DiskError = 3043;
inline constexpr int Corrupt = 3049;
inline constexpr int CannotOpen = 3051;
inline constexpr int NullInIndex = 3058;
inline constexpr int UnknownName = 3061;
inline constexpr int TableNotFound = 3078;
inline constexpr int SyntaxError = 3075;
inline constexpr int InvalidStatement = 3129;
inline constexpr int FieldTooSmall = 3163;
inline constexpr int RecordDeleted = 3167;
inline constexpr int RelatedRecordsExist = 3200;
inline constexpr int RelatedRecordRequired = 3201;
inline constexpr int DatabaseExists = 3204;
inline constexpr int ItemNotFound = 3265;
inline constexpr int FieldInIndex = 3280;
inline constexpr int IndexExists = 3284;
inline constexpr int ZeroLengthText = 3315;
inline constexpr int UnrecognizedFormat = 3343;
inline constexpr int ObjectClosed = 3420;
inline constexpr int EngineFailure = 3000;
} // namespace errc

// The one error type of the layer: a platform::Error whose number is the old engine's, whose message is
// fit for the user (Portuguese), plus the engine's own primary and extended result codes and its text for
// whoever needs to tell finer cases apart. Codes are 0 when the layer itself refused.
class DatabaseError : public Error {
public:
    DatabaseError(int number, QString message, int engineCode = 0, int extendedCode = 0,
                  QString engineMessage = {});

    int engineCode() const { return engineCode_; }
    int extendedCode() const { return extendedCode_; }
    const QString& engineMessage() const { return engineMessage_; }

    // Raises the error for a failed engine call: maps its result code (and, for constraints, the
    // constraint that failed) to the old engine's number. `rc` is the call's result; `db` may be null.
    [[noreturn]] static void raise(int rc, sqlite3* db, bool deleting = false);
    // Raises when `rc` is not SQLITE_OK (nor SQLITE_ROW/SQLITE_DONE).
    static void check(int rc, sqlite3* db)
    {
        if (rc != 0 && rc != 100 && rc != 101) {
            raise(rc, db);
        }
    }

private:
    int engineCode_;
    int extendedCode_;
    QString engineMessage_;
};

} // namespace platform::db

#pragma once

#include "platform/Value.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

namespace platform::db {
class Database;
}

namespace utility {

// The declaration file the user works on: the one named by the setting NovaQor/DB/DbAtual, as long as it is
// open in the shared workspace. Nothing here opens a file.
class CurrentDatabase {
public:
    // The open file, or nullptr when there is none or it cannot be found.
    static std::shared_ptr<platform::db::Database> find();

    // The open file; raises, in the name of `source`, when there is none (91).
    static std::shared_ptr<platform::db::Database> open(const QString& source);

    // Runs one query whose single row holds a count, with its values bound. Raises, in the name of
    // `source`, when no file is open (91), when the query fails, or when the count does not fit 32 bits (6).
    static std::int32_t count(const QString& source, const QString& sql,
                              const QList<platform::Value>& parameters);
    // The same count in `file`, which the caller holds: raises as above, except for the missing file.
    static std::int32_t count(platform::db::Database& file, const QString& source, const QString& sql,
                              const QList<platform::Value>& parameters);
};

} // namespace utility

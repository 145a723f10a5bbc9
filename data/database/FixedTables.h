#pragma once

#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
}

namespace Fenlow {

// The eight reference tables of the installation's fixed-table file, linked into an open declaration file
// read-only and unencrypted; unqualified names then resolve to them.
class FixedTables {
public:
    static const QStringList& names();
    static QString fileName() { return QStringLiteral("tblFixas.fix"); }
    static QString schemaName() { return QStringLiteral("tblFixas"); }

    // Removes the link of the connection, if any, then links the installed file afresh. A missing or
    // unreadable file leaves the connection without fixed tables, silently: their readers fail in their
    // own place.
    static void relink(platform::db::Database& db);
    // The same with the fixed-table file at `path` (the second program keeps its own).
    static void relink(platform::db::Database& db, const QString& path);
    // The fixed tables that the connection can read.
    static QStringList linked(platform::db::Database& db);
    // Those of `tables` that the connection can read from its linked file, in the order given.
    static QStringList linked(platform::db::Database& db, const QStringList& tables);
};

} // namespace Fenlow

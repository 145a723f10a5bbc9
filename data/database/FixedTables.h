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
    // The fixed tables that the connection can read.
    static QStringList linked(platform::db::Database& db);
};

} // namespace Fenlow

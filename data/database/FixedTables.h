#pragma once

#include <QString>
#include <QStringList>

namespace Fenlow {

class SqlConnection;

// The eight reference tables of the installation's fixed-table file, linked into an open declaration file
// read-only and unencrypted; unqualified names then resolve to them.
class FixedTables {
public:
    static const QStringList& names();
    static QString fileName() { return QStringLiteral("tblFixas.fix"); }
    static QString schemaName() { return QStringLiteral("tblFixas"); }

    // Removes a link left on the connection, then links the installed file afresh. A missing or unreadable
    // file leaves the connection without its fixed tables, silently: their readers fail in their own place.
    static void relink(SqlConnection& db);
    // The fixed tables that the connection can read.
    static QStringList linked(SqlConnection& db);
};

} // namespace Fenlow

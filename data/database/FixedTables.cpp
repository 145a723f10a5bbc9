#include "data/database/FixedTables.h"

#include "data/database/SqlConnection.h"
#include "platform/Error.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <QUrl>

namespace Fenlow {

const QStringList& FixedTables::names() {
    static const QStringList all{QStringLiteral("tblEstados"),
                                 QStringLiteral("tblMunicípios"),
                                 QStringLiteral("tblMunicípiosZFM_ALC"),
                                 QStringLiteral("tblQuadroCFOPs"),
                                 QStringLiteral("tblQuadroOcorrências"),
                                 QStringLiteral("tblTodosCFOPs"),
                                 QStringLiteral("tblCNAEsRegimeDispensado"),
                                 QStringLiteral("tblCódigosTORLU")};
    return all;
}

void FixedTables::relink(SqlConnection& db) {
    try {
        for (const auto& row : db.query(QStringLiteral("PRAGMA database_list"))) {
            if (row[1].toString() == schemaName()) {
                db.execute(QStringLiteral("DETACH DATABASE \"tblFixas\""));
            }
        }
        const QString path = platform::Paths::dataFile(fileName());
        if (!QFileInfo(path).isReadable()) {
            return;
        }
        // Read-only through the address form; an empty key keeps the attached file unencrypted.
        const QString address =
            QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
            QStringLiteral("?mode=ro");
        db.execute(QStringLiteral("ATTACH DATABASE ? AS \"tblFixas\" KEY ''"), {address});
        // A file that is not a database fails here, at its first read, and is not kept.
        db.query(QStringLiteral("SELECT count(*) FROM \"tblFixas\".sqlite_master"));
    } catch (const platform::Error&) {
        try {
            db.execute(QStringLiteral("DETACH DATABASE \"tblFixas\""));
        } catch (const platform::Error&) {
            // Nothing was attached.
        }
    }
}

QStringList FixedTables::linked(SqlConnection& db) {
    QStringList found;
    try {
        for (const QString& name : names()) {
            if (db.scalar(QStringLiteral("SELECT count(*) FROM \"tblFixas\".sqlite_master WHERE type IN "
                                         "('table', 'view') AND name = ?"),
                          {name})
                    .toInt() > 0) {
                found.append(name);
            }
        }
    } catch (const platform::Error&) {
        // No fixed-table file is linked.
    }
    return found;
}

} // namespace Fenlow

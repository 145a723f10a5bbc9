#pragma once

#include "platform/Value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <map>
#include <memory>

namespace platform::db {
class Database;
class Statement;
}

namespace Grasko {

// The reader's look-ups in the installed fixed-table file tblFixas.fix, opened read-only on the first
// look-up and kept for the reading. Every code from the file reaches SQL as a bound parameter: a field
// holding quotes or wildcards finds nothing rather than widening the query. A missing file or table raises
// platform::Error.
class FixedLookups {
public:
    FixedLookups();
    ~FixedLookups();

    // True when the code of a record's field is NOT in the record's fixed table:
    //   "05" CNAE of the waived regime; "10" CFOP not of a group, of the set `qualificador` ("3": any set
    //   above 1); "14" state code; "18" free-zone municipality; "20" sub-item of own operations (qualifier
    //   "0") or of tax substitution (any other); "30" municipal-share code (3 characters at most) or
    //   municipality.
    bool ConsultaTabelaFixa(const QString& registro, const QString& codigo, const QString& qualificador);
    // True when the board of CFOPs holds the dotted CFOP in one of its groups for that set.
    bool quadroTem(const QString& cfopMascarado, const QString& conjunto);

private:
    platform::db::Database& database();
    // The first column of the first row of a query, Null without a row; each query is prepared once.
    platform::Value first(const QString& sql, const QList<platform::Value>& parameters);

    std::shared_ptr<platform::db::Database> database_;
    std::map<QString, std::unique_ptr<platform::db::Statement>> statements_;
    // The file is read-only and a reader serves one reading: an answer once found is kept, so that the
    // codes that recur record after record (CFOPs, states, municipalities) cost no query and no lock of the
    // file again. By the query and its parameters.
    QHash<QString, platform::Value> answers_;
};

} // namespace Grasko

/*
 * Answers whether a code stands in one of the fixed tables. ConsultaTabelaFixa and quadroTem only
 * build the query text and its parameters; first then runs it, looking for a kept answer, then for
 * a prepared statement, and only then preparing one, which opens the database if need be. The
 * queries select the constant 1, so a Null answer can only mean that no row matched.
 */
#include "prefile/reader/FixedLookups.h"

#include "data/database/FixedTables.h"
#include "platform/Paths.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/db/Statement.h"

#include <QStringLiteral>
#include <stdexcept>

namespace Grasko {

using platform::Value;
using platform::db::Database;
using platform::db::FieldType;

FixedLookups::FixedLookups() = default;
// Defined here because the header only forward-declares Statement, which the map's unique_ptr must
// see whole to destroy. The statements go before the database, being declared after it.
FixedLookups::~FixedLookups() = default;

Value FixedLookups::first(const QString& sql, const QList<Value>& parameters)
{
    QString key = sql;
    for (const Value& parameter : parameters) {
        // The separator keeps neighbouring parameters apart: without it "1","23" and "12","3"
        // would share a key.
        key += u'\x1f' + parameter.textOrEmpty();
    }
    const auto answered = answers_.constFind(key);
    if (answered != answers_.cend()) {
        return *answered;
    }
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        found = statements_.emplace(sql, std::make_unique<platform::db::Statement>(database(), sql)).first;
    }
    platform::db::Statement& statement = *found->second;
    // Clears whatever a run cut short by an exception may have left, before new values are bound.
    statement.reset();
    statement.bindAll(parameters);
    // A column without a field definition, as a constant has, is read as a Long.
    if (!statement.columnField(0)) {
        statement.setResultType(0, FieldType::Long);
    }
    const Value value = statement.step() ? statement.value(0) : Value::null();
    statement.reset();
    answers_.insert(key, value);
    return value;
}

Database& FixedLookups::database()
{
    if (!database_) {
        database_ = Database::open(platform::Paths::dataFile(Fenlow::FixedTables::fileName()), QString(),
                                   {.busyTimeoutMs = 5000, .readOnly = true});
    }
    return *database_;
}

bool FixedLookups::ConsultaTabelaFixa(const QString& registro, const QString& codigo,
                                      const QString& qualificador)
{
    QString sql;
    QList<Value> parameters{codigo};
    if (registro == u"05") {
        sql = QStringLiteral("SELECT 1 FROM \"tblCNAEsRegimeDispensado\" WHERE \"CNAE\" = ?");
    } else if (registro == u"10") {
        sql = QStringLiteral("SELECT 1 FROM \"tblTodosCFOPs\" WHERE \"CFOP\" = ? AND \"GRUPO\" = 0");
        // Compared as text. "3" adds no placeholder and therefore no parameter; an empty or "0"
        // qualifier leaves the set open.
        if (qualificador > u"2") {
            sql += QStringLiteral(" AND \"Conjunto\" > '1'");
        } else if (!qualificador.isEmpty() && qualificador != u"0") {
            sql += QStringLiteral(" AND \"Conjunto\" = ?");
            parameters.append(qualificador);
        }
    } else if (registro == u"14") {
        sql = QStringLiteral("SELECT 1 FROM \"tblEstados\" WHERE \"Código\" = ?");
    } else if (registro == u"18") {
        sql = QStringLiteral("SELECT 1 FROM \"tblMunicípiosZFM_ALC\" WHERE \"CódMunicípio\" = ?");
    } else if (registro == u"20") {
        sql = QStringLiteral("SELECT 1 FROM \"tblQuadroOcorrências\" WHERE \"CódSubItem\" = ?");
        // An empty qualifier accepts the sub-item for either kind of operation.
        if (qualificador == u"0") {
            sql += QStringLiteral(" AND \"OpPróprias\" <> 0");
        } else if (!qualificador.isEmpty()) {
            sql += QStringLiteral(" AND \"OpPróprias\" = 0");
        }
    } else if (registro == u"30") {
        sql = codigo.size() > 3 ? QStringLiteral("SELECT 1 FROM \"tblMunicípios\" WHERE \"CódMunicípio\" = ?")
                                : QStringLiteral("SELECT 1 FROM \"tblCódigosTORLU\" WHERE \"Código\" = ?");
    } else {
        throw std::logic_error("no fixed table for that record");
    }
    return first(sql, parameters).isNull();
}

bool FixedLookups::quadroTem(const QString& cfopMascarado, const QString& conjunto)
{
    // ?1 stands three times but is bound once; ?2 is bound only when the set is compared for
    // equality.
    QString sql = QStringLiteral("SELECT 1 FROM \"tblQuadroCFOPs\" WHERE (\"Grupo 15\" = ?1 OR \"Grupo 26\" = ?1 "
                                 "OR \"Grupo 37\" = ?1) AND ");
    QList<Value> parameters{cfopMascarado};
    if (conjunto > u"2") {
        sql += QStringLiteral("\"Conjunto\" > '1'");
    } else {
        sql += QStringLiteral("\"Conjunto\" = ?2");
        parameters.append(conjunto);
    }
    return !first(sql, parameters).isNull();
}

} // namespace Grasko

#pragma once

#include "platform/Value.h"
#include "platform/db/FieldDef.h"
#include "platform/db/Recordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace platform::db {
class Database;
}

namespace Sulvarn::detalhe {

// What every rule reads through: the current database, taken again, and read-only row sets with the
// declaration's number bound first.
std::shared_ptr<platform::db::Database> banco();
platform::Value declaracao();
// nullopt when the database is not open.
std::optional<platform::db::Recordset> consulta(const QString& sql, const QList<platform::Value>& parametros = {},
                                                const QHash<QString, platform::db::FieldType>& tipos = {});
// The month number of a text key part ("3", "12"); Null when it is none.
platform::Value mes(const QString& texto);

} // namespace Sulvarn::detalhe

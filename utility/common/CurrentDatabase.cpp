#include "utility/common/CurrentDatabase.h"

#include "data/database/MantemDB.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"

#include <limits>

namespace utility {

namespace {

// The old run time's "object variable not set": what a count on no database raised.
constexpr int NoDatabase = 91;

} // namespace

std::shared_ptr<platform::db::Database> CurrentDatabase::find()
{
    return Fenlow::ObtemBancoAberto(platform::Settings::read(platform::context::DbAtual));
}

std::shared_ptr<platform::db::Database> CurrentDatabase::open(const QString& source)
{
    auto db = find();
    if (db == nullptr) {
        throw platform::Error(NoDatabase, source,
                              QStringLiteral("Nenhum banco de dados de declarações está aberto."));
    }
    return db;
}

std::int32_t CurrentDatabase::count(const QString& source, const QString& sql,
                                    const QList<platform::Value>& parameters)
{
    return count(*open(source), source, sql, parameters);
}

std::int32_t CurrentDatabase::count(platform::db::Database& file, const QString& source, const QString& sql,
                                    const QList<platform::Value>& parameters)
{
    // Read wide, so that a count past 32 bits is told as such rather than wrapped.
    const double rows = file.scalar(sql, parameters, platform::db::FieldType::Double).toDouble();
    if (rows > std::numeric_limits<std::int32_t>::max()) {
        throw platform::Error(platform::errc::Overflow, source, QStringLiteral("Estouro de capacidade."));
    }
    return static_cast<std::int32_t>(rows);
}

} // namespace utility

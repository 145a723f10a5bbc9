#include "utility/common/CurrentDatabase.h"

#include "data/database/MantemDB.h"
#include "data/database/SqlConnection.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Settings.h"

#include <limits>

namespace utility {

namespace {

// The old run time's "object variable not set": what a count on no database raised.
constexpr int NoDatabase = 91;

} // namespace

Fenlow::SqlConnection* CurrentDatabase::find() {
    try {
        return Fenlow::MantemDB().morvDB(platform::Settings::read(platform::context::DbAtual));
    } catch (const std::exception&) {
        return nullptr;
    }
}

Fenlow::SqlConnection& CurrentDatabase::open(const QString& source) {
    Fenlow::SqlConnection* db = find();
    if (db == nullptr) {
        throw platform::Error(NoDatabase, source,
                              QStringLiteral("Nenhum banco de dados de declarações está aberto."));
    }
    return *db;
}

std::int32_t CurrentDatabase::count(const QString& source, const QString& sql,
                                    const QVariantList& parameters) {
    const qint64 rows = open(source).scalar(sql, parameters).toLongLong();
    if (rows > std::numeric_limits<std::int32_t>::max()) {
        throw platform::Error(platform::errc::Overflow, source, QStringLiteral("Estouro de capacidade."));
    }
    return static_cast<std::int32_t>(rows);
}

} // namespace utility

#include "second/prefile/reader/TabelasFixas.h"

#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"

#include <stdexcept>

namespace Tarvello {

TabelasFixas::TabelasFixas() = default;
TabelasFixas::~TabelasFixas() = default;

platform::db::Database& TabelasFixas::banco()
{
    if (!banco_) {
        banco_ = platform::db::Database::open(platform::Settings::read(platform::context::QvTblFixas),
                                              QString(), {.busyTimeoutMs = 5000, .readOnly = true});
    }
    return *banco_;
}

bool TabelasFixas::ConsultaTabelaFixa(QStringView CR, const QString& Valor)
{
    QString sql;
    platform::Value valor = Valor;
    if (CR == u"65" || CR == u"75") {
        sql = QStringLiteral("SELECT 1 FROM \"tblEstados\" WHERE \"Código\" = ?");
    } else if (CR == u"80" && Valor.size() <= 3) {
        sql = QStringLiteral("SELECT 1 FROM \"tblCódigosTORLU\" WHERE \"Código\" = ?");
    } else if (CR == u"80") {
        // Municipality codes are compared by their value, whatever zeros the file puts in front.
        bool numeric = false;
        const qint64 number = Valor.toLongLong(&numeric);
        if (!numeric) {
            return true;
        }
        sql = QStringLiteral("SELECT 1 FROM \"tblMunicípios\" WHERE CAST(\"CódMunicípio\" AS INTEGER) = ? "
                             "AND trim(\"CódMunicípio\", '0123456789') = ''");
        valor = static_cast<std::int32_t>(number);
    } else {
        throw std::logic_error("no fixed table for that record");
    }
    return banco().scalar(sql, {valor}, platform::db::FieldType::Long).isNull();
}

} // namespace Tarvello

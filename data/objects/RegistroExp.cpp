#include "data/objects/RegistroExp.h"

#include "data/objects/Failures.h"

namespace Fenlow {

namespace {
using F = RegistroExp::Field;
const std::vector<int> both{static_cast<int>(F::NroQOR), static_cast<int>(F::RE)};
const QString byKey = QStringLiteral("\"NroQOR\" = ? AND \"RE\" = ?");
} // namespace

const EntityLayout& RegistroExp::layout()
{
    const platform::Value zero(std::int16_t{0});
    static const EntityLayout layout{QStringLiteral("tblRegistroExportação"),
                                     {{QStringLiteral("NroQOR"), zero}, {QStringLiteral("RE"), zero}},
                                     QStringLiteral("SELECT * FROM \"tblRegistroExportação\"")};
    return layout;
}

RegistroExp::RegistroExp()
    : Entity(layout())
{}

void RegistroExp::Fetch(const platform::Value& NroQOR, const platform::Value& RE)
{
    // By key, so by equality: a typed `*`, `?` or `#` never loads another registration.
    select(byKey, {NroQOR, RE});
}

void RegistroExp::Create()
{
    insert(both);
    keep(byKey, {get(F::NroQOR), get(F::RE)});
}

void RegistroExp::Update()
{
    const RowSet* kept = keptRowSet();
    if (!kept || !hasCurrentRow(*kept)) {
        raiseNoCurrentRecord();
    }
    update(both, byKey, {kept->field(QStringLiteral("NroQOR")), kept->field(QStringLiteral("RE"))});
    forgetKeptRowSet();
}

void RegistroExp::Delete()
{
    remove(byKey, {get(F::NroQOR), get(F::RE)});
}

} // namespace Fenlow

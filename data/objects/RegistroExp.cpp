/*
 * Maps an export registration to a table whose two mapped columns are also its key. Setting `RE`
 * therefore changes the key in memory, and `Update` finds the stored row through the one kept by
 * `Fetch` or `Create`.
 */
#include "data/objects/RegistroExp.h"

#include "data/objects/Failures.h"

namespace Fenlow {

namespace {
using CampoRegistroExp = RegistroExp::Field;
const std::vector<int> both{static_cast<int>(CampoRegistroExp::NroQOR),
                            static_cast<int>(CampoRegistroExp::RE)};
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
    keep(byKey, {get(CampoRegistroExp::NroQOR), get(CampoRegistroExp::RE)});
}

void RegistroExp::Update()
{
    const RowSet* kept = keptRowSet();
    if (!kept || !hasCurrentRow(*kept)) {
        raiseNoCurrentRecord();
    }
    // If 100 was fetched and `RE` then set to 200, the condition looks for 100 and the row
    // receives 200.
    update(both, byKey, {kept->field(QStringLiteral("NroQOR")), kept->field(QStringLiteral("RE"))});
    // The kept row still carries the old key, which may no longer find anything.
    forgetKeptRowSet();
}

void RegistroExp::Delete()
{
    // The key comes from the current properties, not from the kept row.
    remove(byKey, {get(CampoRegistroExp::NroQOR), get(CampoRegistroExp::RE)});
}

} // namespace Fenlow

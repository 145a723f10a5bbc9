/*
 * Maps a municipal-share value onto `tblTORLU`, joined to `tblMunicípios` for the name. The
 * layout's selection serves `Fetch`, while the other operations write to the table alone. `Update`
 * and `Delete` find their row by the `Código` property, so `Fetch` or `Create` has to come first.
 */
#include "data/objects/MunicipalShareRow.h"

#include "data/objects/Failures.h"

namespace Fenlow {

namespace {

// These are slot numbers, so their order must match the property list in `layoutFor`: `Valor` is
// 5, the sixth entry there.
enum Property { Declaration, Código, CódTORLU, Município, CódMunicípio, Valor };
const QString table = QStringLiteral("tblTORLU");
const QString byCode = QStringLiteral("\"tblTORLU\".\"Código\" = ?");

} // namespace

EntityLayout MunicipalShareRow::layoutFor(const QString& declaration)
{
    const platform::Value zero(std::int16_t{0});
    const platform::Value null = platform::Value::null();
    // The aliases swap two names: the table's own `Município` comes out as `CódMunicípio`, and the
    // joined name as `Município`. The left join keeps a row whose code has no match, with a null
    // name.
    return {table,
            {{declaration, zero},
             {QStringLiteral("Código"), zero},
             {QStringLiteral("CódTORLU"), null},
             {QStringLiteral("Município"), null},
             {QStringLiteral("CódMunicípio"), null},
             {QStringLiteral("Valor"), zero}},
            QStringLiteral(
                "SELECT %1 AS %2, \"tblTORLU\".\"Código\" AS \"Código\", "
                "\"tblTORLU\".\"CódTORLU\" AS \"CódTORLU\", \"tblTORLU\".\"Município\" AS \"CódMunicípio\", "
                "\"tblMunicípios\".\"Município\" AS \"Município\", \"tblTORLU\".\"Valor\" AS \"Valor\" "
                "FROM \"tblTORLU\" LEFT JOIN \"tblMunicípios\" "
                "ON \"tblTORLU\".\"Município\" = \"tblMunicípios\".\"CódMunicípio\"")
                .arg(qualified(table, declaration), quoted(declaration))};
}

void MunicipalShareRow::Fetch(const platform::Value& sCódigo)
{
    select(byCode, {sCódigo});
}

void MunicipalShareRow::Create()
{
    // The municipality's code is stored in the column "Município"; the property of that name holds the
    // municipality's name, which only the selection's join reads.
    const auto code = insert({column(Declaration), QStringLiteral("CódTORLU"), QStringLiteral("Município"),
                              QStringLiteral("Valor")},
                             {Declaration, CódTORLU, CódMunicípio, Valor});
    setValue(Código, static_cast<std::int32_t>(code));
}

void MunicipalShareRow::Update()
{
    // Only these two columns are written; a changed declaration number or `CódTORLU` stays in the
    // object.
    if (database().update(
            table,
            {{QStringLiteral("Município"), value(CódMunicípio)}, {QStringLiteral("Valor"), value(Valor)}},
            byCode, {value(Código)}) == 0) {
        raiseNoCurrentRecord();
    }
}

void MunicipalShareRow::Delete()
{
    remove(byCode, {value(Código)});
}

} // namespace Fenlow

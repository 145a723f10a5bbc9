/*
 * Maps one declaration to `tblQOR`. `Fetch` and `Create` leave a kept row behind, and `Update` and
 * `Delete` build their condition from that row's number, so they need one of the two first.
 * `referenceDate` turns reference text into the date that is compared with `Ref1`, here and in the
 * list of declarations.
 */
#include "data/objects/Referencia.h"

#include "data/objects/Failures.h"
#include "platform/Dates.h"

namespace Fenlow {

namespace {
using CampoReferencia = Referencia::Field;

// Every property but the number, which the engine assigns.
std::vector<int> writtenFields()
{
    std::vector<int> fields;
    // The range is slots 1 to 13. A field inserted between the two ends is written without further
    // change, but one appended after `IcmsFixPerRES` needs a new upper bound.
    for (int i = static_cast<int>(CampoReferencia::IE); i <= static_cast<int>(CampoReferencia::IcmsFixPerRES);
         ++i) {
        fields.push_back(i);
    }
    return fields;
}
} // namespace

const EntityLayout& Referencia::layout()
{
    const platform::Value zero(std::int16_t{0});
    const platform::Value null = platform::Value::null();
    // The order must match `Field`; `Referencias::fill` also looks up column names here by field
    // number.
    static const EntityLayout layout{QStringLiteral("tblQOR"),
                                     {{QStringLiteral("NroQOR"), zero},
                                      {QStringLiteral("IE"), null},
                                      {QStringLiteral("Tipo"), platform::Value(std::int16_t{1})},
                                      {QStringLiteral("RegTrib"), null},
                                      {QStringLiteral("Ref1"), null},
                                      {QStringLiteral("Ref2"), null},
                                      {QStringLiteral("Movimento"), false},
                                      {QStringLiteral("SaldoCredor"), zero},
                                      {QStringLiteral("SaldoCredAntDig"), zero},
                                      {QStringLiteral("SaldoCredAntDigST"), zero},
                                      {QStringLiteral("Transmitida"), zero},
                                      {QStringLiteral("Origem"), null},
                                      {QStringLiteral("OrigemPrefDig"), null},
                                      {QStringLiteral("ICMSFixPerRES"), null}},
                                     QStringLiteral("SELECT * FROM \"tblQOR\"")};
    return layout;
}

Referencia::Referencia()
    : Entity(layout())
{}

platform::Value Referencia::referenceDate(const platform::Value& text)
{
    // Text after the tenth character is ignored, so "20/03/2012 00:00" is read as "20/03/2012".
    const auto date = platform::parseDate(text.textOrEmpty().left(10));
    if (!date) {
        raiseTypeMismatch();
    }
    return *date;
}

void Referencia::Fetch(const platform::Value& IE, const platform::Value& Ref)
{
    // The old row is dropped before the date is parsed. Otherwise a text that raises would leave
    // the previous declaration as the target of a later `Update` or `Delete`.
    forgetKeptRowSet();
    fetch(QStringLiteral("\"IE\" = ? AND \"Ref1\" = ?"), {IE, referenceDate(Ref)},
          QStringLiteral("\"NroQOR\""));
}

void Referencia::Create()
{
    const auto number = insert(writtenFields());
    // Reading back also makes the new declaration the kept row, so `Update` can follow directly.
    fetch(QStringLiteral("\"NroQOR\" = ?"), {static_cast<std::int32_t>(number)});
}

void Referencia::Delete()
{
    // With no kept row the call ends quietly and deletes nothing.
    if (hasKeptRow()) {
        Params params;
        const QString where = keptRow({static_cast<int>(CampoReferencia::NroQOR)}, params);
        remove(where, params);
    }
}

void Referencia::Update()
{
    Params params;
    // `keptRow` returns the condition and fills `params` with its values, so it must run before
    // the update uses both.
    const QString where = keptRow({static_cast<int>(CampoReferencia::NroQOR)}, params);
    update(writtenFields(), where, params);
}

} // namespace Fenlow

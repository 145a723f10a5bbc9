/*
 * Maps one payment to `tblPagamento`. The engine numbers a new payment, and the `PagtoID` held by
 * the object is the condition for reading back, updating and deleting.
 */
#include "data/objects/Pagamento.h"

namespace Fenlow {

namespace {
using CampoPagamento = Pagamento::Field;
// `PagtoID` is missing on purpose, since the engine assigns it and an update must not rewrite it.
const std::vector<int> writtenPayment{
    static_cast<int>(CampoPagamento::NroQOR), static_cast<int>(CampoPagamento::opPróprias),
    static_cast<int>(CampoPagamento::Data), static_cast<int>(CampoPagamento::Valor)};
const QString byPaymentId = QStringLiteral("\"PagtoID\" = ?");
} // namespace

const EntityLayout& Pagamento::layout()
{
    const platform::Value zero(std::int16_t{0});
    // The order must match `Field`, whose values index this list: `Data` is 3, the fourth entry.
    static const EntityLayout layout{QStringLiteral("tblPagamento"),
                                     {{QStringLiteral("NroQOR"), zero},
                                      {QStringLiteral("PagtoID"), platform::Value(std::int16_t{-1})},
                                      {QStringLiteral("OpPróprias"), true},
                                      {QStringLiteral("Data"), QString()},
                                      {QStringLiteral("Valor"), zero}},
                                     QStringLiteral("SELECT * FROM \"tblPagamento\"")};
    return layout;
}

Pagamento::Pagamento()
    : Entity(layout())
{}

void Pagamento::Fetch(const platform::Value& PagtoID)
{
    fetch(byPaymentId, {PagtoID});
}

void Pagamento::Create()
{
    set(CampoPagamento::PagtoID, static_cast<std::int32_t>(insert(writtenPayment)));
    // This relies on the number set just before, and it loads the payment as the table stored it.
    Fetch(get(CampoPagamento::PagtoID));
}

void Pagamento::Update()
{
    update(writtenPayment, byPaymentId, {get(CampoPagamento::PagtoID)});
}

void Pagamento::Delete()
{
    remove(byPaymentId, {get(CampoPagamento::PagtoID)});
}

} // namespace Fenlow

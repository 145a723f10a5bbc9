#include "data/objects/Pagamento.h"

namespace Fenlow {

namespace {
using F = Pagamento::Field;
const std::vector<int> written{static_cast<int>(F::NroQOR), static_cast<int>(F::opPróprias),
                               static_cast<int>(F::Data), static_cast<int>(F::Valor)};
const QString byNumber = QStringLiteral("\"PagtoID\" = ?");
} // namespace

const EntityLayout& Pagamento::layout()
{
    const platform::Value zero(std::int16_t{0});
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
    fetch(byNumber, {PagtoID});
}

void Pagamento::Create()
{
    set(F::PagtoID, static_cast<std::int32_t>(insert(written)));
    Fetch(get(F::PagtoID));
}

void Pagamento::Update()
{
    update(written, byNumber, {get(F::PagtoID)});
}

void Pagamento::Delete()
{
    remove(byNumber, {get(F::PagtoID)});
}

} // namespace Fenlow

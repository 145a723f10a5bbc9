/*
 * Turns the three forms of `Fetch` into lists of pattern conditions with matching values, which
 * `select` joins with AND and appends to the entity's own joined SELECT. When a row is read,
 * `fill` copies it into the held entity and binds that entity to the current database by setting
 * its letters.
 */
#include "second/data/objects/Interestaduais.h"

namespace Marsolt {

using F = Interestadual::Field;

namespace {

const QString sigla = QStringLiteral("\"tblEstados\".\"Sigla\"");

QString detail(const char16_t* column)
{
    return QStringLiteral("\"tblDetalhesInterUFs\".\"%1\"").arg(QString::fromUtf16(column));
}

} // namespace

Interestaduais::Interestaduais() = default;

void Interestaduais::select(QStringList conditions, Fenlow::Params params, const QString& order)
{
    open(Interestadual::layout().selection + QStringLiteral(" WHERE ") +
             conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ") + order,
         params);
}

void Interestaduais::Fetch(const platform::Value& pDeclaração)
{
    select({Fenlow::BoundDatabase::like(detail(u"Declaração"))}, {pDeclaração}, sigla);
}

void Interestaduais::Fetch(const platform::Value& pDeclaração, const platform::Value& pRef,
                           const platform::Value& pTipo, Ordem ordem)
{
    // The values follow the conditions, not the arguments: `Tipo` goes before `Ref` in both lists,
    // though `pRef` comes first in the signature.
    select({Fenlow::BoundDatabase::like(detail(u"Declaração")), Fenlow::BoundDatabase::like(detail(u"Tipo")),
            Fenlow::BoundDatabase::like(detail(u"Ref"))},
           {pDeclaração, pTipo, pRef},
           ordem == Ordem::PorUF ? detail(u"UF") + QStringLiteral(", ") + sigla : sigla);
}

void Interestaduais::Fetch(const platform::Value& pDeclaração, const platform::Value& pRef,
                           const platform::Value& pTipo, const platform::Value& pSigla)
{
    select({Fenlow::BoundDatabase::like(sigla), Fenlow::BoundDatabase::like(detail(u"Declaração")),
            Fenlow::BoundDatabase::like(detail(u"Tipo")), Fenlow::BoundDatabase::like(detail(u"Ref"))},
           {pSigla, pDeclaração, pTipo, pRef}, sigla);
}

void Interestaduais::fill(Interestadual& held, const Fenlow::RowSet& rows)
{
    held.fillFrom(rows);
    // Setting the letters binds the entity to the current database and looks their code up there.
    held.set(F::Sigla, rows.field(QStringLiteral("Sigla")));
    // This must come after the letters, whose lookup may replace `UF`; it puts back the code
    // stored in the row.
    held.set(F::UF, rows.field(QStringLiteral("UF")));
}

platform::Value Interestaduais::Declaração(Index index)
{
    return column(F::Declaração, index);
}
platform::Value Interestaduais::Tipo(Index index)
{
    return column(F::Tipo, index);
}
platform::Value Interestaduais::Ref(Index index)
{
    return column(F::Ref, index);
}

} // namespace Marsolt

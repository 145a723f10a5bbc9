/*
 * Builds the query from the entity's own column list, so each row read fits a `declaracao`, and
 * leaves the walk over the rows to the collection.
 */
#include "second/data/objects/declaracoes.h"

namespace Marsolt {

declaracoes::declaracoes()
    : Collection<declaracao>({.restartsAfterEnd = true})
{}

void declaracoes::Fetch(const platform::Value& pIE, const std::optional<platform::Value>& pExercício)
{
    QString sql = declaracao::layout().selection + QStringLiteral(" WHERE \"IE\" = ?");
    Fenlow::Params params{pIE};
    // Condition and parameter are added together, to keep placeholders and `params` in step.
    if (pExercício) {
        sql += QStringLiteral(" AND ") + Fenlow::BoundDatabase::like(QStringLiteral("\"Exercício\""));
        params.push_back(*pExercício);
    }
    open(sql + QStringLiteral(" ORDER BY \"Declaração\""), params);
}

} // namespace Marsolt

/*
 * Builds one ordered selection over tblZFM_ALC and its municipalities from two required patterns
 * and up to two optional ones, then opens it for Collection to walk. Conditions and params grow in
 * step, because each placeholder takes its value by position.
 */
#include "data/objects/DetalhesZFMALC.h"

namespace Fenlow {

void DetalhesZFMALC::Fetch(const platform::Value& pNroQOR, const platform::Value& pCFOP,
                           const std::optional<platform::Value>& pUF,
                           const std::optional<platform::Value>& pNroLançamento)
{
    QStringList conditions{BoundDatabase::like(QStringLiteral("\"tblZFM_ALC\".\"NroQOR\"")),
                           BoundDatabase::like(QStringLiteral("\"tblZFM_ALC\".\"CFOP\""))};
    Params params{pNroQOR, pCFOP};
    // Each pair points to an optional argument, so the first dereference gives the optional and
    // the second its value. With pUF alone given, three conditions and three parameters result.
    for (const auto& [argument, column] :
         {std::pair{&pUF, QStringLiteral("\"tblZFM_ALC\".\"UF\"")},
          std::pair{&pNroLançamento, QStringLiteral("\"tblZFM_ALC\".\"NroLançamento\"")}}) {
        if (*argument) {
            conditions.append(BoundDatabase::like(column));
            params.push_back(**argument);
        }
    }
    // The aliases are the column names in DetalheZFMALC's layout, by which fillFrom finds them. UF
    // is the invoice's own column, while Sigla is the UF of the municipality.
    open(QStringLiteral(
             "SELECT \"tblZFM_ALC\".\"Data\" AS \"Data\", \"tblZFM_ALC\".\"Valor\" AS \"Valor\", "
             "\"tblZFM_ALC\".\"CNPJDest\" AS \"CNPJDest\", "
             "\"tblZFM_ALC\".\"MunicípioDest\" AS \"MunicípioDest\", "
             "\"tblMunicípiosZFM_ALC\".\"Município\" AS \"Município\", "
             "\"tblMunicípiosZFM_ALC\".\"UF\" AS \"Sigla\", \"tblZFM_ALC\".\"NF\" AS \"NF\", "
             "\"tblZFM_ALC\".\"NroLançamento\" AS \"NroLançamento\", \"tblZFM_ALC\".\"UF\" AS \"UF\"") +
             DetalheZFMALC::from() + QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND ")) +
             QStringLiteral(" ORDER BY \"tblZFM_ALC\".\"NF\""),
         params);
}

} // namespace Fenlow

#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace Gelvarin {

// The texts that tell the user, before a QV deletion, how many rows of the current QV database go with
// it, and the counts behind them. A text is one line per kind of row that has any, in a fixed order: the
// count as "#000" (007, 1234), the kind's label and CR LF; an empty text means nothing goes with it. The
// members only count: the database's relations delete the rows when the caller deletes the parent. Counts
// and totals are 32-bit; every member raises when the current database (QV/DB/DbAtual) is not open or a
// query fails.
class msgApaga {
public:
    // The taxpayer's declarations, then the totals of their reference months, entries, exits, interstate
    // lines and municipal-share values; empty when it has no declaration.
    QString msgApagaContribuinte(const QString& prmIE) const;
    // The declaration's reference months, entries, exits, interstate lines and municipal-share values.
    QString msgApagaDeclaração(std::int32_t prmDeclaração) const;
    // The month's entries, exits and interstate lines.
    QString msgApagaReferência(std::int32_t prmDeclaração, std::int16_t prmRef) const;
    // The month's interstate entry lines, or exit lines.
    QString msgApagaEntrada(std::int32_t prmDeclaração, std::int16_t prmRef) const;
    QString msgApagaSaída(std::int32_t prmDeclaração, std::int16_t prmRef) const;

    std::int32_t QtdDeclarações(const QString& prmIE) const;
    std::int32_t QtdReferências(std::int32_t prmDeclaração) const;
    // The declaration's rows, or those of month `prmRef`; with `diferentesDeZeros`, only the rows with a
    // value that is not 0. (The old optional argument filtered whenever it was given, False included:
    // callers that gave it pass true.)
    std::int32_t QtdEntradas(std::int32_t prmDeclaração, std::optional<std::int16_t> prmRef = std::nullopt,
                             bool diferentesDeZeros = false) const;
    std::int32_t QtdSaídas(std::int32_t prmDeclaração, std::optional<std::int16_t> prmRef = std::nullopt,
                           bool diferentesDeZeros = false) const;
    // The declaration's interstate lines, or those of direction `prmTipo` (0 entries, 1 exits), of month
    // `prmRef`, or both.
    std::int32_t QtdInterestaduais(std::int32_t prmDeclaração,
                                   std::optional<std::int16_t> prmTipo = std::nullopt,
                                   std::optional<std::int16_t> prmRef = std::nullopt) const;
    // The declaration's municipal-share values that are not 0.
    std::int32_t QtdTORLU(std::int32_t prmDeclaração) const;

private:
    struct Dependents;
    Dependents dependentsOf(std::int32_t declaração) const;
};

} // namespace Gelvarin

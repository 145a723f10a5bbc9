#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform::db {
class Database;
}

namespace Jorvantel {

// The texts that tell the user, before a deletion, how many dependent records of the current declaration
// file go with it: one line per kind that has any, its count as "#000" (007, 1234) and its label, lines
// ended by CR LF except the last kind of each text. An empty text means nothing depends on it. Counts and
// totals are 32-bit; the texts and counts raise when no file is open or a query fails.
class msgApaga {
public:
    // Declarations of the taxpayer, then the totals of their dependent records; empty without declarations.
    QString msgApagaContribuinte(const QString& prmIE) const;
    QString msgApagaReferência(std::int32_t prmNroQOR) const;
    // Its interstate rows and free-zone invoices.
    QString msgApagaCFOP(std::int32_t prmNroQOR, const QString& prmCFOP) const;
    // The free-zone invoices of that CFOP and state.
    QString msgApagaSaídaInterestadual(std::int32_t prmNroQOR, const QString& prmCFOP,
                                       const QString& prmUF) const;
    // The sender registrations of that occurrence.
    QString msgApagaOcorrência(std::int32_t prmCódigo) const;

    std::int32_t QtdQORs(const QString& prmIE) const;
    std::int32_t QtdCFOPs(std::int32_t prmNroQOR) const;
    // Interstate rows with a state; only those of `prmCFOP` when it is given.
    std::int32_t QtdInterestaduais(std::int32_t prmNroQOR, const std::optional<QString>& prmCFOP = {}) const;
    // Free-zone invoices; only those of `prmCFOP` when it is given, and of `prmCFOP` and `prmUF` when both
    // are.
    std::int32_t QtdZFMALC(std::int32_t prmNroQOR, const std::optional<QString>& prmCFOP = {},
                           const std::optional<QString>& prmUF = {}) const;
    // Municipal-share rows whose value is not 0.
    std::int32_t QtdTORLU(std::int32_t prmNroQOR) const;
    // Sender registrations of the declaration's occurrences, or of the occurrence `prmCódigo` alone.
    std::int32_t QtdIEsRemetente(std::int32_t prmNroQOR, std::optional<std::int32_t> prmCódigo = {}) const;
    std::int32_t QtdOcorrências(std::int32_t prmNroQOR) const;
    // The current declaration file, or nullptr.
    std::shared_ptr<platform::db::Database> morv_db() const;

private:
    struct Dependents;
    Dependents dependentsOf(std::int32_t nroQor) const;
};

} // namespace Jorvantel

#pragma once

#include "platform/Value.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

namespace platform::db {
class Database;
}

namespace Brunzel {

// Counts of the rows of one declaration (`pNroQOR`, its NroQOR) in the current declaration file (or the
// file given), each by one query with its values bound; nothing is changed. A count raises when no file is
// open or the query fails. Patterns (`CFOP`, `pCFOP`) are the old engine's: "*" any run, "?" one character, "#" one digit,
// "[…]" and "[!…]" a set; a code without those characters matches itself only.
class Existe {
public:
    // Counts in the current declaration file, found again at each count.
    Existe() = default;
    // Counts in `file`, whatever file is current: for a caller that holds it already and counts many times.
    explicit Existe(std::shared_ptr<platform::db::Database> file);

    std::int32_t QtdRegExport(std::int32_t pNroQOR) const;
    std::int32_t QtdCFOP(std::int32_t pNroQOR) const;
    std::int32_t QtdOcorrências(std::int32_t pNroQOR) const;
    // Sender registrations of the declaration's occurrences of that sub-item and operation kind.
    std::int32_t QtdIER(std::int32_t pNroQOR, const QString& Subitem, bool Operação) const;
    std::int32_t QtdIESubstituto(std::int32_t pNroQOR, const QString& Subitem, bool Operação) const;
    std::int32_t QtdIESubstituído(std::int32_t pNroQOR, const QString& Subitem, bool Operação) const;
    std::int32_t QtdInterestaduaisPorCFOP(std::int32_t pNroQOR, const QString& CFOP) const;
    std::int32_t QtdCFOPGrupo2(std::int32_t pNroQOR) const;
    std::int32_t QtdCFOPGrupo6(std::int32_t pNroQOR) const;
    // Exit CFOPs (matching `pCFOP`) whose line has exempt amounts and that go to a free-zone state, each
    // once; 0 without a query unless `pCFOP` begins with "6".
    std::int32_t QtdUFcomZFMALC(std::int32_t pNroQOR, const QString& pCFOP) const;
    // Free-zone invoices of that CFOP and state; 0 without a query unless `pCFOP` begins with "6".
    std::int32_t QtdUFZFMALC(std::int32_t pNroQOR, const QString& pCFOP, const QString& pUF) const;
    // Municipal-share rows whose value is not 0.
    std::int32_t QtdTORLU(std::int32_t pNroQOR) const;
    // The file counted in: the current declaration file (or nullptr), or the one given.
    std::shared_ptr<platform::db::Database> morv_db() const;
    std::int32_t QtdPagamento(std::int32_t pNroQOR) const;
    std::int32_t QtdCreditoAcumulado(std::int32_t pNroQOR, const QString& Subitem, bool Operação) const;

private:
    std::int32_t count(const QString& sql, const QList<platform::Value>& parameters) const;
    // CFOP lines whose code begins with the group's digit.
    std::int32_t linesOfGroup(std::int32_t pNroQOR, const QString& group) const;
    std::int32_t occurrenceDetails(const QString& table, std::int32_t pNroQOR, const QString& Subitem,
                                   bool Operação) const;

    std::shared_ptr<platform::db::Database> file_;
};

} // namespace Brunzel

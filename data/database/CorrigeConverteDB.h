#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace Fenlow {

// The reference cut-over rule, the one reading every caller shares: 1, 0 or 2 as the current reference
// month (pRef/RefAtual in any form it takes: "mm/yyyy", with or without a suffix such as "(JAN/JUN)", or
// "dd/mm/yyyy") lies before, on or after the cut-over month (Data/DataLimite); nothing when either
// setting holds no month. The editors take nothing as 0.
std::optional<std::int16_t> RefDataDoContexto();

// Repair of a closed declaration file before it is opened, and the reference cut-over rule.
// No variant for the old engine's earlier file format (CorrigeDAO35) is built: this engine has one file format,
// and no component ever called that variant.
class CorrigeConverteDB {
public:
    // Compacts the closed file at `Nomedb` in place. True when the file may now be opened; false when it
    // could not be compacted (missing, damaged, open, wrong password, not writable), the file then being
    // as it was. Nothing is shown.
    bool Corrige(const QString& Nomedb) const;

    // 1, 0 or 2 as the current reference month (pRef/RefAtual, "mm/yyyy" or "dd/mm/yyyy") lies before, on
    // or after the cut-over month (Data/DataLimite). Raises a type mismatch when either is not a month.
    std::int16_t RefData() const;
    // The same rule for a given reference month (any day of it).
    std::int16_t RefData(QDate referencia) const;
};

} // namespace Fenlow

#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace Quilvane {

// The configuration file Morv.cfg in the per-user folder: fixed records of 24 bytes, record n (from 1) at
// byte (n - 1) x 24, each a 16-bit record number, a 16-bit flag (both little-endian) and a 20-character
// label in Windows-1252. Record 1 holds the multiple-files mode (flag 1), record 2 whether the opening
// screen is shown (flag 1). Every call opens the file, reads or writes one record and closes it again; a
// write replaces the file whole, so a failed write leaves the old one.
class Configuracao {
public:
    static constexpr int RecordLength = 24;
    static constexpr int TextLength = 20;

    struct Registro {
        std::int16_t flag = 0;
        QString texto; // 20 characters; 20 zero characters for a record beyond the end of the file
    };

    static QString path();
    // The label the defaults carry: "Versão " and the program's version.
    static QString versionText();

    // Creates an empty file when there is none.
    static Registro LerRegistro(std::int16_t numero);
    // An absent flag is written as 0, an absent text as 20 zero bytes; a text is cut at 20 characters
    // and padded with blanks.
    static void GravarRegistro(std::int16_t numero, std::optional<std::int16_t> flag = std::nullopt,
                               const std::optional<QString>& texto = std::nullopt);
    // The configuration of a fresh installation: single-file mode, opening screen shown.
    static void GravarPadroes();
};

} // namespace Quilvane

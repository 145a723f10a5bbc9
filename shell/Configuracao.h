#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace QOR {

// The configuration file Morv.cfg in the per-user folder: fixed 24-byte records, each a 16-bit record
// number, a 16-bit flag (both little-endian) and a 20-character label in the code page. Record 1 is the
// file mode (1 = multiple files), record 2 the opening screen (1 = show it).
class Configuracao {
public:
    struct Registro {
        std::int16_t flag = 0;
        QString texto; // the 20 characters as stored; 20 NULs for a record never written
    };

    static constexpr std::int16_t RegistroArquivos = 1;
    static constexpr std::int16_t RegistroTelaAbertura = 2;

    // A missing file is created empty; a record beyond its end reads as flag 0.
    static Registro LerRegistro(std::int16_t numero);
    static void GravarRegistro(std::int16_t numero, std::optional<std::int16_t> flag = {},
                               std::optional<QString> texto = {});
    // The configuration of a fresh installation: single file, opening screen shown.
    static void GravarPadroes();

    static QString caminho();
};

} // namespace QOR

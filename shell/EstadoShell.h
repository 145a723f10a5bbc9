#pragma once

#include <QString>
#include <cstdint>

namespace QOR {

// The main program's one set of values shared by its windows. Components never see it: what they need
// travels through the per-user settings.
struct EstadoShell {
    bool MultiplosArquivos = false;  // the user chooses database files (Morv.cfg record 1)
    bool MostraTelaAbertura = false; // the opening screen shows once at start (Morv.cfg record 2)
    QString ArquivoAtual;            // the chosen or open database; empty when none
    std::int32_t NroQORAtual = 0;    // the declaration loaded in the main window
    QString CNAEAtual;               // the CNAE of the taxpayer shown
    bool ReferenciaCancelada = false;
};

} // namespace QOR

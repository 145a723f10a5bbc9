#pragma once

#include <functional>

namespace Pradlin {

// The printer failures the user is told of, with the numbers the old printing kept for them. Each box has
// the exclamation icon and the title "Relatório"; none of them reaches the caller of a print as an error.
namespace erroImpressora {
inline constexpr int Geral = 482;
inline constexpr int Driver = 483;
inline constexpr int Indisponivel = 484;
inline constexpr int SemGraficos = 486;
} // namespace erroImpressora

class ErrosImpressora {
public:
    // Runs `operacao` until it succeeds or the user gives up on failure `codigo`; false when they gave up.
    static bool tentar(int codigo, const std::function<bool()>& operacao);

private:
    // Tells the user of failure `codigo`; true when they chose to try again (only 482 and 484 offer it).
    static bool tentarDeNovo(int codigo);
};

} // namespace Pradlin

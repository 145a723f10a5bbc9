#pragma once

#include <cstdint>

namespace Pradlin {

// The engine's enumerations, with the values the reports pass. They are plain enumerations with a fixed
// underlying type, so that a report may pass any value and the engine can refuse it with its own error.
enum OrientacaoPagina_Constantes : int { Retrato = 0, Paisagem = 1 };

enum PadroesPagina_Constantes : int {
    A4_Retrato = 0,
    A4_Paisagem = 1,
    Carta_Retrato = 2,
    Carta_Paisagem = 3
};

// Colours are 0x00BBGGRR values (red in the low byte); any value of that layout is accepted.
using ValorCor = std::int32_t;
enum Cores_Constantes : ValorCor {
    Preto = 0,
    Vermelho = 255,
    Verde = 65280,
    Amarelo = 65535,
    Azul = 16711680,
    Magenta = 16711935,
    Ciano = 16776960,
    Branco = 16777215,
};

enum AlinhamentoHorizontal_Constantes : int { Esquerda = 0, Centro = 1, Direita = 2 };

enum AlinhamentoVertical_Constantes : int { Superior = 0, Meio = 1, Inferior = 2 };

} // namespace Pradlin

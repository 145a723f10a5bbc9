#pragma once

#include "reports/engine/core/Constantes.h"

namespace Pradlin {

// Size, orientation and margins of a page, in centimetres.
struct FormatoPagina {
    OrientacaoPagina_Constantes Orientacao = Retrato;
    double Largura = 21.0;
    double Altura = 29.7;
    double MargemEsquerda = 2, MargemDireita = 2, MargemSuperior = 2, MargemInferior = 2;
};

} // namespace Pradlin

#pragma once

#include "reports/engine/core/Constantes.h"

#include <QImage>
#include <QString>
#include <variant>

namespace Pradlin {

// The six kinds of drawing element, as plain records. dblX and dblY are page coordinates in centimetres
// from the paper's top-left corner (the page added its margins when the element was added); the other
// fields are the arguments of the adding member, unchanged.

struct Linha {
    double dblX = 0, dblY = 0, dblLargura = 0, dblAltura = 0;
    bool bolInvertida = false; // from the bottom-left to the top-right corner
    ValorCor lngCor = Preto;
    int intEspessuraLinha = 1; // pixels
    int intEstiloLinha = 0; // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 invisible, 6 inside solid
};

struct Caixa {
    double dblX = 0, dblY = 0, dblLargura = 0, dblAltura = 0;
    bool bolPreenchida = false;
    ValorCor lngCor = Preto;
    ValorCor lngCorPreenchimento = Branco;
    int intEspessuraLinha = 1;
};

struct CaixaArredondada {
    double dblX = 0, dblY = 0, dblLargura = 0, dblAltura = 0;
    bool bolPreenchida = false;
    double dblRaioArredondamento = 0;
    ValorCor lngCor = Preto;
    ValorCor lngCorPreenchimento = Branco;
    int intEspessuraLinha = 1;
};

struct CamposTexto {
    double dblX = 0, dblY = 0, dblLargura = 0, dblAltura = 0;
    QString strTexto;
    AlinhamentoHorizontal_Constantes lngAlinhamentoHorizontal = Esquerda;
    AlinhamentoVertical_Constantes lngAlinhamentoVertical = Superior;
    QString strFonte;
    double dblTamanhoFonte = 10; // points
    bool bolNegrito = false, bolItalico = false, bolSublinhado = false;
    ValorCor lngCor = Preto;
};

// A single line: cut at the first CR LF, fitted to the width by dropping characters.
struct Texto : CamposTexto {};
// Split at line breaks and wrapped to the width; as many lines as the height holds.
struct TextoMultiLinhas : CamposTexto {};

struct Figura {
    double dblX = 0, dblY = 0, dblLargura = 0, dblAltura = 0;
    QImage picFigura;
    bool bolAjustarTamanho = false; // stretched to the box; otherwise at its own size
};

using Elemento = std::variant<Linha, Caixa, CaixaArredondada, Texto, TextoMultiLinhas, Figura>;

} // namespace Pradlin

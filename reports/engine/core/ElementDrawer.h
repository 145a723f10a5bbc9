#pragma once

#include "reports/engine/core/Elementos.h"
#include "reports/engine/core/InformacoesExibicao.h"
#include "reports/engine/core/Surface.h"

namespace Pradlin {

// Draws one element on a surface. Elements never change by being drawn, so the same element can be drawn
// on any number of surfaces (preview, several copies on paper, a PDF).
class ElementDrawer {
public:
    ElementDrawer(Surface& saida, const InformacoesExibicao& informacoes);

    void draw(const Elemento& elemento);

    void operator()(const Linha& linha);
    void operator()(const Caixa& caixa);
    void operator()(const CaixaArredondada& caixa);
    void operator()(const Texto& texto);
    void operator()(const TextoMultiLinhas& texto);
    void operator()(const Figura& figura);

private:
    Surface& saida_;
    const InformacoesExibicao& informacoes_;
};

} // namespace Pradlin

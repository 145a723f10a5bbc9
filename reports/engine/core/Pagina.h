#pragma once

#include "reports/engine/core/Elementos.h"
#include "reports/engine/core/FormatoPagina.h"

#include <vector>

namespace Pradlin {

// One page: the document's format when the page was made, its 1-based number and its elements in the
// order they were added. Positions given to the adding members are relative to the area inside the
// margins; nothing is clipped or validated.
class Pagina {
public:
    Pagina(const FormatoPagina& formato, int numero);

    const FormatoPagina& formato() const { return formato_; }
    int numero() const { return numero_; }
    const std::vector<Elemento>& elementos() const { return elementos_; }

    void AdicionarLinha(Linha linha);
    void AdicionarCaixa(Caixa caixa);
    void AdicionarCaixaArredondada(CaixaArredondada caixa);
    void AdicionarTexto(Texto texto);
    void AdicionarTextoMultiLinhas(TextoMultiLinhas texto);
    void AdicionarFigura(Figura figura);

private:
    template <typename T> void adicionar(T elemento);

    FormatoPagina formato_;
    int numero_;
    std::vector<Elemento> elementos_;
};

} // namespace Pradlin

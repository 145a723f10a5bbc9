/*
 * Collects the elements of a page in one list. Each adding method hands its element to the same
 * template, which shifts it by the margins before storing it.
 */
#include "reports/engine/core/Pagina.h"

namespace Pradlin {

Pagina::Pagina(const FormatoPagina& formato, int numero)
    : formato_(formato)
    , numero_(numero)
{}

template <typename T> void Pagina::adicionar(T elemento)
{
    // With a left margin of 2 cm, an element given at 1 is stored at 3, measured from the paper's
    // edge.
    elemento.dblX += formato_.MargemEsquerda;
    elemento.dblY += formato_.MargemSuperior;
    elementos_.emplace_back(std::move(elemento));
}

void Pagina::AdicionarLinha(Linha linha)
{
    adicionar(std::move(linha));
}

void Pagina::AdicionarCaixa(Caixa caixa)
{
    adicionar(std::move(caixa));
}

void Pagina::AdicionarCaixaArredondada(CaixaArredondada caixa)
{
    adicionar(std::move(caixa));
}

void Pagina::AdicionarTexto(Texto texto)
{
    adicionar(std::move(texto));
}

void Pagina::AdicionarTextoMultiLinhas(TextoMultiLinhas texto)
{
    adicionar(std::move(texto));
}

void Pagina::AdicionarFigura(Figura figura)
{
    adicionar(std::move(figura));
}

} // namespace Pradlin

#pragma once

#include <array>
#include <span>

namespace Pelmar {

// One line of a CFOP summary: its label and the codes it lists, the text range from `De` to `Ate` (equal
// for a single code) and, in some lines of the codes up to 2002, one code more that the range misses
// because "5.99.9" sorts above "5.99".
struct LinhaCatalogo {
    const char16_t* Rotulo;
    const char16_t* De;
    const char16_t* Ate;
    const char16_t* Tambem = nullptr;
};

// The lines of one direction and code generation, in print order, per section: within the state, from
// other states, from or to abroad. The labels of the codes from 2003 are bare and padded when written;
// those of the older codes are the finished 26-character texts.
struct CatalogoCFOPs {
    std::array<std::span<const LinhaCatalogo>, 3> Secoes;
    bool RotulosProntos;
};

const CatalogoCFOPs& CatalogoSaidas2003();
const CatalogoCFOPs& CatalogoEntradas2003();
const CatalogoCFOPs& CatalogoSaidasAte2002();
const CatalogoCFOPs& CatalogoEntradasAte2002();

} // namespace Pelmar

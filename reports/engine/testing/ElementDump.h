#pragma once

#include "reports/engine/core/Pagina.h"

#include <QPointF>
#include <QStringList>

namespace Pradlin::test {

// The elements of a page as a test reads them, one line each, in the order they were added: kind,
// position and size in centimetres (at most four decimals, trailing zeros dropped) measured from `origem`
// inside the margins, then the element's own settings. Texts come as they were added, before any macro
// is expanded, so a golden dump does not depend on the day it runs:
//   Texto 0.1 0.05 16.8 0.5 "Razão Social" Arial 6 negrito Esquerda Superior cor 0
QStringList descreverPagina(const Pagina& pagina, QPointF origem = {});
QString descreverElemento(const Elemento& elemento, const FormatoPagina& formato, QPointF origem = {});

// A length as the dumps write it: 5.6667, 3, 0.05.
QString centimetros(double valor);

} // namespace Pradlin::test

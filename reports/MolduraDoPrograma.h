#pragma once

// The report frame of the program a shared report source is built for (QOR_JOSTRA: the second
// application's), and the pieces that frame draws with.
#ifdef QOR_JOSTRA
#include "second/reports/MolduraRelatorio.h"
#else
#include "reports/MolduraRelatorio.h"
#endif

namespace RELATORIOS_NAMESPACE {

inline DesenhoRelatorio& desenho(MolduraRelatorio& moldura)
{
#ifdef QOR_JOSTRA
    return moldura;
#else
    return moldura.desenho();
#endif
}

} // namespace RELATORIOS_NAMESPACE

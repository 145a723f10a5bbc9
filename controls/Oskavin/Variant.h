#pragma once

// These sources build the list grid of both applications: Oskavin::ctl_ListaGrid, and with QOR_QV the
// second application's Lornak::qvCtlListaGrid, which behaves the same.
#ifdef QOR_QV
#define OSKAVIN_NAMESPACE Lornak
#define OSKAVIN_LISTA_GRID qvCtlListaGrid
#else
#define OSKAVIN_NAMESPACE Oskavin
#define OSKAVIN_LISTA_GRID ctl_ListaGrid
#endif

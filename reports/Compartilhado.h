#pragma once

// These sources build into both report libraries: QOR's Pelmar, and with QOR_JOSTRA the second
// application's Jostra, which links the report engine alone and so carries its own build of them: the
// null-safe converters, the municipal-share group heading, the pictures, the selection window, the
// report document base, the pieces the report frames are drawn with, and the interstate and
// municipal-share reports, whose differences between the programs stand at the top of their sources.
#ifdef QOR_JOSTRA
#define RELATORIOS_NAMESPACE Jostra
#define RELATORIOS_BIBLIOTECA "Jostra"
#else
#define RELATORIOS_NAMESPACE Pelmar
#define RELATORIOS_BIBLIOTECA "Pelmar"
#endif

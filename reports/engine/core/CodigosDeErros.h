#pragma once

namespace Pradlin {

// The base of the errors that objects define for themselves (hexadecimal 80040000); the engine's errors sit
// 10002 to 10005 above it.
inline constexpr int ObjectErrorBase = -2147221504;

inline constexpr int ErroRelatorioContemObjetos = ObjectErrorBase + 10002;
inline constexpr int ErroPadraoPaginaInvalido = ObjectErrorBase + 10003;
inline constexpr int ErroTamanhoPaginaInvalido = ObjectErrorBase + 10004;
inline constexpr int ErroTamanhoMargensInvalido = ObjectErrorBase + 10005;

} // namespace Pradlin

#pragma once

// Rastovel, the main application's certification library: the transmission container of a declaration
// file and the authentication code of a declaration.
//
// Callers link this library and call the functions below. The library also exports them as plain C
// functions of the same names and signatures, `int f_certifica(const char* path, const char* key)` and
// `int f_genik_qor(const char* path, const char* key)`, for callers that bind them by name (dlopen,
// QLibrary); Certifica and Lumbrin export `f_certifica` too, so a program linking more than one of them must
// call the namespaced functions, never the global names. Texts are 8-bit and NUL-ended; the keys are passed
// in by the callers, from the installation's settings.

namespace Rastovel {

// E_FAIL, the result of every failure of f_certifica.
inline constexpr int E_FAIL = static_cast<int>(0x80004005u);

// Writes <path without extension>.HDR and .KWT beside the declaration file and appends the digests of both
// files to them. 0 on success, else E_FAIL; on failure neither the header file nor the container stays.
int f_certifica(const char* path, const char* key);

// Appends the authentication code to the file, which then ends with it. 0 success; 1 the file cannot be
// read; 4 a digest call failed (a key other than 32 characters among them); 5 the fields of the file's
// records 01, 05 and 10 pass 32,767 characters, and the file is left unchanged.
int f_genik_qor(const char* path, const char* key);

} // namespace Rastovel

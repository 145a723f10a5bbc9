#pragma once

// Certifica validates and certifies declaration files of the main application's earlier layout: it writes
// the header file (extension HDR) and the container (extension KWT) beside the file and appends the keyed
// digests to both files.
//
// Callers link this library and call Certifica::f_certifica. The library also exports the plain C function
// `int f_certifica(const char* path, const char* key)` for callers that bind it by name (dlopen, QLibrary);
// Rastovel and Lumbrin export the same name, so a program linking more than one of them must call the
// namespaced functions, never the global name. Texts are 8-bit and NUL-ended; the key is passed in by the
// caller, from the installation's settings.

namespace Certifica {

// 0 success; 1 the key is not exactly 32 characters or a digest call failed; 2 the declaration file cannot
// be read; 4 the header file or the container could not be written (or would overwrite the declaration).
int f_certifica(const char* path, const char* key);

} // namespace Certifica

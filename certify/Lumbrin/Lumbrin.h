#pragma once

// Lumbrin certifies the second application's declaration files: it validates the records in the nesting
// their counts give, writes the header file (extension HDR) and the container (extension KWT) beside the
// file and appends the keyed digests to both files, so that the declaration file ends with the 32
// characters of its internal key.
//
// Callers link this library and call Lumbrin::f_certifica. The library also exports the plain C function
// `int f_certifica(const char* path, const char* key)` for callers that bind it by name (dlopen, QLibrary);
// Rastovel and Certifica export the same name, so a program linking more than one of them must call the
// namespaced functions, never the global name. Texts are 8-bit and NUL-ended; the key is passed in by the
// caller, from the installation's settings.

namespace Lumbrin {

// 0 success; 1 a digest call failed (a key other than 32 characters among them); 3 a record does not have
// the type its place expects (the header file holds the records 01 and 55 before it, and nothing is
// digested); 4 the header file or the container could not be written (or would overwrite the declaration); 12
// the declaration file cannot be read.
int f_certifica(const char* path, const char* key);

} // namespace Lumbrin

/*
 * Turns C strings into Qt types for the library's two jobs, and an exception into the failure code
 * of the job that was called, so that it does not reach a C caller.
 */
#include "certify/Rastovel/Rastovel.h"

#include "certify/Certifica/CaminhoArquivo.h"
#include "certify/Rastovel/AuthenticationCode.h"
#include "certify/Rastovel/TransmissionContainer.h"

#include <QtGlobal>

namespace Rastovel {

// build() reports a failure as Failed and the catch below as E_FAIL; equal values let callers test
// for one code.
static_assert(E_FAIL == TransmissionContainer::Failed);

int f_certifica(const char* path, const char* key)
{
    try {
        return TransmissionContainer::build(Certifica::CaminhoArquivo::fromNative(path), QByteArray(key));
    } catch (...) {
        return E_FAIL;
    }
}

int f_genik_qor(const char* path, const char* key)
{
    try {
        return AuthenticationCode::stamp(Certifica::CaminhoArquivo::fromNative(path), QByteArray(key));
    } catch (...) {
        return AuthenticationCode::DigestFailed;
    }
}

} // namespace Rastovel

extern "C" Q_DECL_EXPORT int f_certifica(const char* path, const char* key)
{
    return Rastovel::f_certifica(path, key);
}

extern "C" Q_DECL_EXPORT int f_genik_qor(const char* path, const char* key)
{
    return Rastovel::f_genik_qor(path, key);
}

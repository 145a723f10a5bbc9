/*
 * Runs the shared certification engine over the second application's layout. An exception, such as
 * one from a failed memory allocation, comes back as NotWritten and does not reach a C caller.
 */
#include "certify/Lumbrin/Lumbrin.h"

#include "certify/Certifica/CaminhoArquivo.h"
#include "certify/Certifica/CertificationEngine.h"
#include "certify/Lumbrin/QvLayout.h"

#include <QtGlobal>

namespace Lumbrin {

int f_certifica(const char* path, const char* key)
{
    try {
        return Certifica::CertificationEngine(qvLayout())
            .certify(Certifica::CaminhoArquivo::fromNative(path), QByteArray(key));
    } catch (...) {
        return Certifica::result::NotWritten;
    }
}

} // namespace Lumbrin

extern "C" Q_DECL_EXPORT int f_certifica(const char* path, const char* key)
{
    return Lumbrin::f_certifica(path, key);
}

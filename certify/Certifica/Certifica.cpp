/*
 * Runs the certification engine over the earlier layout for callers that pass plain C strings, and
 * turns an exception into NotWritten so that it does not cross the C interface.
 */
#include "certify/Certifica/Certifica.h"

#include "certify/Certifica/CaminhoArquivo.h"
#include "certify/Certifica/CertificationEngine.h"
#include "certify/Certifica/EarlierLayout.h"

#include <QtGlobal>

namespace Certifica {

int f_certifica(const char* path, const char* key)
{
    try {
        return CertificationEngine(earlierLayout())
            .certify(CaminhoArquivo::fromNative(path), QByteArray(key));
    } catch (...) {
        return result::NotWritten;
    }
}

} // namespace Certifica

extern "C" Q_DECL_EXPORT int f_certifica(const char* path, const char* key)
{
    return Certifica::f_certifica(path, key);
}

/*
 * Binds the shared field checks to the QV reader's variant of the date and time rules, and adds
 * the numeric options on top of the common number test.
 */
#include "second/prefile/reader/CamposPrf.h"

#include "prefile/fields/FieldChecks.h"

#include <algorithm>

namespace Tarvello {

bool LefRigNumChr(QByteArrayView a, bool b, bool c, bool d)
{
    if (prefile::numberRefused(a, b)) {
        return true;
    }
    // Only the first option given applies.
    if (b) {
        return false;
    }
    if (c) {
        return a.startsWith('8');
    }
    if (d) {
        const bool zero = std::all_of(a.begin(), a.end(), [](char ch) { return ch == '0'; });
        // Only digits get this far, so comparing with '6' is enough: "0123" is accepted, "0170"
        // refused for its 7.
        return zero || a.size() > 12 || !std::all_of(a.begin(), a.end(), [](char ch) { return ch <= '6'; });
    }
    return false;
}

bool DataInvalida(const QByteArray& texto)
{
    return prefile::dateRefused(texto, prefile::Reader::Qv);
}

bool HoraInvalida(const QByteArray& texto)
{
    return prefile::timeRefused(texto, prefile::Reader::Qv);
}

bool HexadecimalValido(const QByteArray& texto)
{
    return prefile::hexadecimalKey(texto);
}

} // namespace Tarvello

/*
 * Drops non-digits from its own by-value copy, leaving the caller's text unchanged.
 */
#include "platform/Texts.h"

namespace platform {

QString digitsOnly(QString text)
{
    text.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
    return text;
}

} // namespace platform

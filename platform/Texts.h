#pragma once

#include <QString>

namespace platform {

// The ASCII digits of a text, in order, everything else left out: "12.345-6" gives "123456". Other
// scripts' digits are no digits of a code, a number or an inscription.
QString digitsOnly(QString text);

// A literal written as u"…" as a QString, short enough for the tables of names and messages that hold many.
inline QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

} // namespace platform

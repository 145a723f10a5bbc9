#pragma once

#include <QString>

namespace QOR {

// The program's version and build date, as the caption, the opening screen and the About box show them.
inline QString versionText()
{
    return QStringLiteral("0800");
}

// The version through the mask "@@.@@": 08.00.
inline QString maskedVersion()
{
    const QString version = versionText();
    return version.left(2) + u'.' + version.mid(2, 2);
}

inline QString buildDateText()
{
    return QStringLiteral("01/02/2013");
}

} // namespace QOR

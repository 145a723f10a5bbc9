#pragma once

#include <QString>

namespace QV {

// The program's title, version and build date, as the caption and the About window show them.
inline QString Titulo()
{
    return QStringLiteral("Declaração do Vardeno");
}

inline QString versaoComMascara()
{
    const QString versao = QStringLiteral("0100"); // through the mask "@@.@@"
    return versao.left(2) + u'.' + versao.mid(2, 2);
}

inline QString dataDaVersao()
{
    return QStringLiteral("30/01/2002");
}

} // namespace QV

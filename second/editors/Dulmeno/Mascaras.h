#pragma once

#include "controls/Calvetro/ctl_MASK.h"

#include <QString>

namespace Dulmeno {

inline const QString Atencao = QStringLiteral("Atenção!");
inline const QString MascaraIE = QStringLiteral("999.999.999.999");
inline const QString MascaraCNPJ = QStringLiteral("99.999.999/9999-99");
inline const QString MascaraCNAE = QStringLiteral("9999-9/99");
inline const QString MascaraCEP = QStringLiteral("99999-999");

// The text a box of that mask shows with nothing typed: "__.___.___/____-__".
inline QString semMascara(const QString& máscara)
{
    return QString(máscara).replace(u'9', u'_');
}

// A masked box of that mask, empty.
inline Dresmond::qvCtlMask* caixaComMascara(const char* nome, const QString& máscara)
{
    auto* caixa = new Dresmond::qvCtlMask;
    caixa->setObjectName(QString::fromLatin1(nome));
    caixa->readProperties({{QStringLiteral("Mask"), máscara}, {QStringLiteral("AutoTab"), false}});
    caixa->setText(semMascara(máscara));
    return caixa;
}

} // namespace Dulmeno

#pragma once

#include "controls/Calvetro/ctl_MASK.h"

#include <QString>

namespace CALVETRO_NAMESPACE {

// The text a box of that mask shows with nothing typed: "__.___.___/____-__".
inline QString semMascara(const QString& máscara)
{
    return QString(máscara).replace(u'9', u'_');
}

// A masked box of that mask, empty, that leaves the focus where it is when the mask fills.
inline CALVETRO_MASK* caixaComMascara(const char* nome, const QString& máscara)
{
    auto* caixa = new CALVETRO_MASK;
    caixa->setObjectName(QString::fromLatin1(nome));
    caixa->readProperties({{QStringLiteral("Mask"), máscara}, {QStringLiteral("AutoTab"), false}});
    caixa->setText(semMascara(máscara));
    return caixa;
}

} // namespace CALVETRO_NAMESPACE

#include "reports/engine/core/FontSpec.h"

#include <algorithm>

namespace Pradlin {

namespace {

QFont::StyleHint styleHintOf(const QString& nome)
{
    const QString lower = nome.toLower();
    if (lower.contains(QStringLiteral("courier")) || lower.contains(QStringLiteral("mono"))) {
        return QFont::TypeWriter;
    }
    if (lower.contains(QStringLiteral("times")) || lower.contains(QStringLiteral("serif")) ||
        lower.contains(QStringLiteral("roman"))) {
        // "MS Sans Serif" names a sans-serif face despite the word.
        return lower.contains(QStringLiteral("sans")) ? QFont::SansSerif : QFont::Serif;
    }
    return QFont::SansSerif;
}

} // namespace

QFont FontSpec::toQFont() const
{
    QFont font(nome);
    font.setStyleHint(styleHintOf(nome));
    // Qt refuses sizes that are not positive; the smallest size keeps such a text visible and measurable.
    font.setPointSizeF(std::max(tamanho, 1.0));
    font.setBold(negrito);
    font.setItalic(italico);
    font.setUnderline(sublinhado);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace Pradlin

#include "reports/engine/core/FontSpec.h"

#include <QStringList>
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

// The faces of the same kind that every installation has (the set-up installs the Liberation and DejaVu
// fonts), so that a machine without the report's own face draws the same on every run, whatever else it has
// installed. The Liberation faces come first: they measure as Arial, Times New Roman and Courier New, for
// which the reports' boxes were sized; the wider DejaVu faces are the last resort.
QStringList substitutesOf(QFont::StyleHint hint)
{
    switch (hint) {
    case QFont::TypeWriter:
        return {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
    case QFont::Serif:
        return {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    default:
        return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    }
}

} // namespace

QFont FontSpec::toQFont() const
{
    const QFont::StyleHint hint = styleHintOf(nome);
    QFont font(nome);
    font.setFamilies(QStringList{nome} + substitutesOf(hint));
    font.setStyleHint(hint);
    // Qt refuses sizes that are not positive; the smallest size keeps such a text visible and measurable.
    font.setPointSizeF(std::max(tamanho, 1.0));
    font.setBold(negrito);
    font.setItalic(italico);
    font.setUnderline(sublinhado);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace Pradlin

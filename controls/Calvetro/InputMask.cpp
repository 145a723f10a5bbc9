/*
 * Translates an old-notation mask into Qt's once, at construction, and records for each shown
 * character whether the user types it. clipText and isFull then walk a shown text beside those
 * flags, index by index, so they expect the text as a line edit with that mask displays it.
 */
#include "controls/Calvetro/InputMask.h"

namespace CALVETRO_NAMESPACE {

namespace {

// Qt's code for a typing place of the old notation; a null character for none.
QChar qtPlace(QChar c)
{
    switch (c.unicode()) {
    case u'#':
        return u'9';
    case u'9':
        return u'0';
    case u'?':
        return u'A';
    case u'A':
        return u'N';
    case u'a':
        return u'n';
    case u'&':
        return u'X';
    case u'C':
        return u'x';
    default:
        return {};
    }
}

bool isQtSpecial(QChar c)
{
    return QStringView(u"AaNnXx90Dd#HhBb><!\\;[]{}").contains(c);
}

} // namespace

InputMask::InputMask(const QString& mask)
    : source_(mask)
{
    // For "##/##" this gives "99/99;_" and the flags true, true, false, true, true. A case mark
    // adds no flag because it takes no place on screen.
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        if (c == u'>' || c == u'<') {
            qt_.append(c);
            continue;
        }
        if (const QChar place = qtPlace(c); !place.isNull()) {
            qt_.append(place);
            places_.push_back(true);
            continue;
        }
        QChar literal = c;
        if (c == u'\\' && i + 1 < mask.size()) {
            literal = mask.at(++i);
        }
        // A literal of the old notation may be a command to Qt: "0#" becomes "\09;_", as a bare 0
        // would be a typing place.
        if (isQtSpecial(literal)) {
            qt_.append(u'\\');
        }
        qt_.append(literal);
        places_.push_back(false);
    }
    if (!places_.empty()) {
        qt_ += u';';
        qt_ += Prompt;
    }
}

QString InputMask::qtMask() const
{
    return places_.empty() ? QString() : qt_;
}

QString InputMask::clipText(const QString& shown) const
{
    if (places_.empty()) {
        return shown;
    }
    QString typed;
    // Under "##/##", "12/__" gives "12"; the text may be longer or shorter than the mask.
    for (qsizetype i = 0; i < shown.size() && i < static_cast<qsizetype>(places_.size()); ++i) {
        if (places_[static_cast<std::size_t>(i)] && shown.at(i) != Prompt) {
            typed.append(shown.at(i));
        }
    }
    return typed;
}

bool InputMask::isFull(const QString& shown) const
{
    if (places_.empty() || shown.size() < static_cast<qsizetype>(places_.size())) {
        return false;
    }
    for (std::size_t i = 0; i < places_.size(); ++i) {
        if (places_[i] && shown.at(static_cast<qsizetype>(i)) == Prompt) {
            return false;
        }
    }
    return true;
}

} // namespace CALVETRO_NAMESPACE

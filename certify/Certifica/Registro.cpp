/*
 * Turns the raw text of a record into a checked one with its child counts read out. As the
 * constructor is private, parse() is the way in, and count() and fields() can rely on its tests.
 */
#include "certify/Certifica/Registro.h"

namespace Certifica {

namespace {

// Digits are tested one by one because toInt() would also take a sign, as in -012. Empty text is
// refused too, so typeOf() gives -1 for it.
bool allDigits(const QByteArray& text)
{
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return !text.isEmpty();
}

} // namespace

std::optional<Registro> Registro::parse(const RecordType& type, QByteArray text)
{
    const qsizetype nul = text.indexOf('\0');
    if ((nul < 0 ? text.size() : nul) != type.length) {
        return std::nullopt;
    }
    std::vector<int> counts;
    for (const ChildCount& child : type.children) {
        const QByteArray digits = text.mid(child.column - 1, 4);
        if (digits.size() != 4 || !allDigits(digits)) {
            return std::nullopt;
        }
        counts.push_back(digits.toInt());
    }
    return Registro(std::move(text), std::move(counts));
}

QByteArray Registro::fields(const std::vector<Field>& fields) const
{
    QByteArray joined;
    for (const Field& field : fields) {
        // Columns count from 1 and mid() from 0: column 3 with width 12 is mid(2, 12).
        joined += text_.mid(field.column - 1, field.width);
    }
    return joined;
}

int Registro::typeOf(const QByteArray& text)
{
    const QByteArray code = text.left(2);
    return allDigits(code) ? code.toInt() : -1;
}

} // namespace Certifica

#include "certify/Rastovel/AuthenticationCode.h"

#include "certify/Certifica/Arquivo.h"
#include "platform/digest/KeyedDigest.h"

#include <algorithm>
#include <limits>

namespace Rastovel {

using Certifica::Arquivo;

QByteArray AuthenticationCode::fieldsOf(const QByteArray& line)
{
    if (line.startsWith("01")) {
        return line.mid(2, 20);
    }
    if (line.startsWith("05")) {
        return line.mid(2, 12) + line.mid(35, 2);
    }
    if (line.startsWith("10")) {
        return line.mid(2, 21) + line.mid(83, 15);
    }
    return {};
}

int AuthenticationCode::stamp(const QString& path, const QByteArray& key)
{
    auto file = Arquivo::open(path, Arquivo::Mode::Binary);
    if (!file) {
        return CannotOpen;
    }
    const QByteArray bytes = file->read(std::numeric_limits<qsizetype>::max());
    const Stamp stamped = stampOf(bytes, key);
    if (stamped.result != Success) {
        return stamped.result;
    }
    // Rewritten whole and renamed over itself: the file gains the whole stamp or nothing.
    return Arquivo::write(path, bytes + stamped.tail) ? Success : DigestFailed;
}

AuthenticationCode::Stamp AuthenticationCode::stampOf(const QByteArray& file, const QByteArray& key)
{
    QByteArray fieldText;
    // Line by line as the file is read: up to its LF, a longer line in pieces of LineLength characters.
    for (qsizetype at = 0; at < file.size();) {
        const qsizetype lineFeed = file.indexOf('\n', at);
        const qsizetype end = std::min(lineFeed < 0 ? file.size() : lineFeed + 1, at + LineLength);
        const QByteArray fields = fieldsOf(file.mid(at, end - at));
        if (fieldText.size() + fields.size() + 1 > FieldTextCapacity) {
            return {FieldTextTooLong, {}};
        }
        fieldText += fields;
        at = end;
    }
    const auto tail = platform::KeyedDigest(key).stampOf(file, fieldText);
    return tail ? Stamp{Success, *tail} : Stamp{DigestFailed, {}};
}

} // namespace Rastovel

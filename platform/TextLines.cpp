/*
 * Splits bytes into lines and converts between LF and CR LF endings. splitLines copies what
 * lineViews finds, so the rule for line ends lives in one place; fromTextMode exactly undoes
 * toTextMode.
 */
#include "platform/TextLines.h"

namespace platform {

QList<QByteArrayView> lineViews(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            continue;
        }
        lines.append(bytes.sliced(start, i - start));
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            ++i;
        }
        start = i + 1;
    }
    // A text that finishes with a line end gets no extra empty line here.
    if (start < bytes.size()) {
        lines.append(bytes.sliced(start));
    }
    return lines;
}

QList<QByteArray> splitLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    for (const QByteArrayView line : lineViews(bytes)) {
        lines.append(line.toByteArray());
    }
    return lines;
}

QByteArray toTextMode(const QByteArray& bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.count('\n'));
    for (const char c : bytes) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

QByteArray fromTextMode(const QByteArray& bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Just the CR directly before an LF goes: CR CR LF becomes CR LF, and a lone CR stays.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            continue;
        }
        out += bytes[i];
    }
    return out;
}

} // namespace platform

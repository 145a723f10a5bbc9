#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace platform {

// The lines of a text file as the old run time's line input read them: a line ends at CR LF or at a bare
// CR; a bare LF stays inside the line. A last line without an end is still a line; an empty file has none.
QList<QByteArray> splitLines(const QByteArray& bytes);
// The same lines as views into `bytes` (which must outlive them), for a reader that only looks at them.
QList<QByteArrayView> lineViews(QByteArrayView bytes);

// Windows text mode: writing turns every LF into CR LF (so a CR LF written becomes CR CR LF); reading
// turns every CR LF into LF.
QByteArray toTextMode(const QByteArray& bytes);
QByteArray fromTextMode(const QByteArray& bytes);

} // namespace platform

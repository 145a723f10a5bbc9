#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Windows-1252, the code page of every text file the system reads and writes. A character the code page
// lacks is written as '?'; the five unassigned bytes read as the C1 control of the same number.
QByteArray toCp1252(const QString& text);
QString fromCp1252(const QByteArray& bytes);

} // namespace platform

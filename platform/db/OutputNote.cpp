/*
 * Keeps a step's output files and the database marks of their rows in agreement across an
 * interrupted run. The writing side stores seven fixed lines (process, database, table, key
 * column, mark column, time, row keys) and then one line per output file. The start-up side parses
 * such a text, asks the named database about the marks, and keeps or deletes the files. Both sides
 * rely on the same line order, so a change to one needs the same change in the other.
 */
#include "platform/db/OutputNote.h"

#include "platform/AtomicFile.h"
#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>

namespace platform::db {

namespace {

const QString NoteName = QStringLiteral("Pendente.txt");

// Signal 0 delivers nothing and just tests for the process. A failure other than ESRCH, such as
// EPERM for another user's process, still means it exists. Zero and negative numbers are kept from
// kill(), which takes them as process groups.
bool running(qint64 process)
{
    return process == QCoreApplication::applicationPid() ||
           (process > 0 && (::kill(static_cast<pid_t>(process), 0) == 0 || errno != ESRCH));
}

// Whether every row of the note carries its mark.
bool marked(const OutputNote::Note& note, const QString& key)
{
    const auto database = Database::open(note.database, key);
    const QString query = QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? AND %3 = ?")
                              .arg(quoted(note.table), quoted(note.key), quoted(note.field));
    for (const std::int32_t row : note.keys) {
        if (database->scalar(query, {Value(row), Value(note.time)}, FieldType::Long).toLong() != 1) {
            return false;
        }
    }
    return true;
}

void settle(const QString& folder, const QString& key)
{
    QFile file(folder + u'/' + NoteName);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    file.close();
    if (lines.size() < 7 || running(lines[0].toLongLong())) {
        return;
    }
    OutputNote::Note note{lines[1], lines[2], lines[3], lines[4], QDateTime::fromString(lines[5], Qt::ISODateWithMs),
                          {}, lines.mid(7)};
    // A note without keys yields an empty list here, for which marked() answers true, so its files
    // stay.
    for (const QString& row : lines[6].split(u' ', Qt::SkipEmptyParts)) {
        note.keys.append(row.toInt());
    }
    try {
        if (!marked(note, key)) {
            for (const QString& path : note.files) {
                // A file that is already gone, or was not put there yet, is no obstacle; one still
                // present after the failed removal keeps the note.
                if (!QFile::remove(path) && QFileInfo(path).isFile()) {
                    return;
                }
            }
        }
    } catch (const Error&) {
        return;
    }
    QFile::remove(file.fileName());
}

} // namespace

void OutputNote::write(const QString& workFolder, const Note& note)
{
    QStringList keys;
    for (const std::int32_t row : note.keys) {
        keys.append(QString::number(row));
    }
    const QStringList lines = QStringList{QString::number(QCoreApplication::applicationPid()),
                                          note.database,
                                          note.table,
                                          note.key,
                                          note.field,
                                          note.time.toString(Qt::ISODateWithMs),
                                          keys.join(u' ')} +
                              note.files;
    const QString path = workFolder + u'/' + NoteName;
    if (!AtomicFile::writeWhole(path, lines.join(u'\n').toUtf8())) {
        throw Error(errc::PathFileAccess, QStringLiteral("OutputNote"),
                    QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QDir::toNativeSeparators(path)));
    }
}

void OutputNote::remove(const QString& workFolder)
{
    QFile::remove(workFolder + u'/' + NoteName);
}

void OutputNote::settleBelow(const QString& parent, const QString& key)
{
    for (const QString& folder : QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        settle(parent + u'/' + folder, key);
    }
}

} // namespace platform::db

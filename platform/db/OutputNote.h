#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace platform::db {

// The note that a step keeps in its work folder while it puts files in an output folder and commits the
// marks of the rows those files are made of: the two cannot change at once, so a program stopped between
// them leaves the note, and the next start makes them agree again. The marks decide: when every row
// carries the step's mark the files stay, otherwise they are taken out, since nobody was told they were
// made.
//
// The note ("Pendente.txt") names the process that wrote it; the note of a program still running is left
// alone.
class OutputNote {
public:
    struct Note {
        QString database;
        QString table;
        QString key;
        // The column whose value `time` marks the rows.
        QString field;
        QDateTime time;
        QList<std::int32_t> keys;
        // The files that go into the output folder, by their full paths.
        QStringList files;
    };

    // Writes the note, whole and on the disk, before the first file goes into the output folder; raises
    // 75 when it cannot, and then nothing went there.
    static void write(const QString& workFolder, const Note& note);
    // Removes the note once the marks are committed, or the files taken out again.
    static void remove(const QString& workFolder);
    // At a start, for each folder directly under `parent`: the note of a program that no longer runs is
    // carried out (its database opened with `key`) and removed. A database that does not open, or a file
    // that cannot be taken out, keeps the note for the next start. Never raises.
    static void settleBelow(const QString& parent, const QString& key);
};

} // namespace platform::db

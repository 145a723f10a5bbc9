#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace platform::db {

class Database;

// The mechanics both programs' generations of transmission files share: the monthly counter of a type,
// its work and output folders, the copies, the portal's address and the step that puts the files in the
// output folder together with the marks of their declarations. The steps on files raise platform::Error
// (75) with a message that names the file, fit to show the user.
namespace transmission {

// The name a generation takes from its type's counter file, or why it has none.
struct NextName {
    QString name;  // the type's code, "yyMM" of the day and a three-digit sequence: "G0503001", "DN0212001"
    QString error; // fit to show the user; empty when `name` holds the name
    int number = 0; // the error's number

    bool valid() const { return error.isEmpty(); }
};

// The name after the one the counter file holds (`content` of its first line; nothing when there is no
// file): the next sequence in the month of `today`, "001" in another month, whatever code the last name
// carries. A first line that does not end in three digits, and a month that has reached 999, give no name:
// starting again at "001" could give a name already sent, and a thousandth would no longer fit the name's
// eight or nine characters. `counter` is the path the message names.
NextName nameAfter(const QString& code, QDate today, const std::optional<QByteArray>& content,
                   const QString& counter);
// The same, reading the counter file at `counter`; a file that cannot be read gives no name.
NextName nextName(const QString& code, QDate today, const QString& counter);
// Puts `name` alone in the counter file, with no line end, whole or not at all.
void writeCounter(const QString& counter, const QString& name);

// Creates the folder and those above it.
void makeFolder(const QString& folder);
// Removes every file of the output folder: it holds only the files of the last generation of its type.
void emptyFolder(const QString& folder);
// Removes the file when it is there.
void removeFile(const QString& file);
// Copies `origin` in place of any file `target`: the target changes only to the whole copy (AtomicFile).
// A file copied onto itself (a second copy chosen in the output folder) is already there.
void copyOver(const QString& origin, const QString& target);

// The portal page's address of the installation (`key`: Portal/Address or Portal/AddressQV), or why it is
// not opened: only an https address, or a plain http one on this machine's loopback address (where the
// tests serve their page), is opened from a setting.
struct Portal {
    QString address; // as configured; empty when there is none
    QUrl url;
    QString refusal; // fit to show the user; empty when the address may be opened

    bool allowed() const { return refusal.isEmpty(); }
};
Portal portal(QStringView key);
bool portalAllowed(const QUrl& address);

// A generation's files on their way into the output folder, and the rows they are made of.
struct Delivery {
    QString workFolder;   // where the note of the step is kept (OutputNote)
    QString outputFolder; // named in the message of a failure
    QString table;        // the rows' table, their key column and the column that takes the mark's time
    QString key;
    QString field;
    QDateTime time;
    QList<std::pair<QString, QString>> files; // (origin, target in the output folder)
};

// Marks the rows and puts the files in the output folder in one step, inside one transaction of
// `database`: `mark` changes the rows and hands back their keys; the note is written, the files copied
// in, the transaction committed and the note removed. So the folder never holds a file whose declarations
// the lists still offer, which the next generation would send again under another name. On failure the
// marks are undone and the files taken out again, and the error is raised again with what became of the
// folder; a file that cannot be taken out is named, and the next start takes it out by the note.
void deliver(Database& database, const Delivery& delivery, const std::function<QList<std::int32_t>()>& mark);

} // namespace transmission
} // namespace platform::db

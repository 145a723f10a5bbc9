#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace platform {

// Message boxes and file dialogs, behind one interface so that tests can answer them and read what was
// asked. The buttons, icons and default button are those of the old message box.
enum class Buttons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class Icon { None, Critical, Question, Exclamation, Information };
enum class Answer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct MessageRequest {
    QString text;
    QString title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultButton = 1; // 1 to 3, left to right
};

struct FileRequest {
    QString title;
    QString folder;
    QString fileName;
    QString filter; // Qt form: "Bancos de dados (*.mdb);;Todos os arquivos (*.*)"
    // Added by a save dialog to a typed name without a suffix of its own, as "mdb": the name the dialog
    // hands back is the file that will be written. Empty: the extension of the filter chosen in it.
    QString defaultSuffix;
    // The entry of `filter` chosen when the dialog opens; empty: the first one.
    QString selectedFilter = {};
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer message(const MessageRequest& request) = 0;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> openFileName(const FileRequest& request) = 0;
    // A save dialog does not ask before naming an existing file: its caller does.
    virtual std::optional<QString> saveFileName(const FileRequest& request) = 0;
    // An existing folder; only the request's title and folder count.
    virtual std::optional<QString> folderName(const FileRequest& request) = 0;

    // The dialogs every screen uses: the real ones unless a test installed its own.
    static Dialogs& current();
    // Installs `dialogs` (not owned) in place of the real ones; nullptr restores them.
    static void install(Dialogs* dialogs);
};

// The name a file dialog hands back for `typed`: with `.suffix` added when its last part has no dot.
QString withDefaultSuffix(const QString& typed, const QString& suffix);

// The extension of one entry of a filter, as "mdb" of "Bancos (*.mdb)": empty for "*", "*.*" and patterns
// with wildcards in their extension.
QString filterSuffix(const QString& entry);

// The suffix a save dialog opening on `request` adds to a typed name without one.
QString saveSuffix(const FileRequest& request);

// `filter` as the dialogs list it: "*.*" means every file, as it did on Windows, so it becomes "*" (here
// "*.*" misses the names without a dot).
QString everyFileFilter(const QString& filter);

// The old MsgBox: Dialogs::current().message with the arguments in their old order. A box without a title
// of its own carries the application's name.
Answer msgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
              const QString& title = {}, int defaultButton = 1);

} // namespace platform

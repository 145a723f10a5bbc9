#include "platform/ui/Dialogs.h"

#include "platform/ui/Ui.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QTreeView>
#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Where a dialog that names no folder opens: the folder of what the user last chose in this run, else the
// documents folder, where the programs put what they write; never the folder the program was started from.
QString& lastChosenFolder()
{
    static QString folder;
    return folder;
}

QString startFolder(const FileRequest& request)
{
    if (!request.folder.isEmpty()) {
        return request.folder;
    }
    if (!lastChosenFolder().isEmpty()) {
        return lastChosenFolder();
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

struct ButtonChoice {
    Answer answer;
    QString caption;
    QMessageBox::ButtonRole role;
};

std::vector<ButtonChoice> buttonsOf(Buttons buttons)
{
    const ButtonChoice ok{Answer::Ok, QStringLiteral("OK"), QMessageBox::AcceptRole};
    const ButtonChoice cancel{Answer::Cancel, QStringLiteral("Cancelar"), QMessageBox::RejectRole};
    const ButtonChoice yes{Answer::Yes, QStringLiteral("Sim"), QMessageBox::YesRole};
    const ButtonChoice no{Answer::No, QStringLiteral("Não"), QMessageBox::NoRole};
    const ButtonChoice retry{Answer::Retry, QStringLiteral("Repetir"), QMessageBox::AcceptRole};
    switch (buttons) {
    case Buttons::Ok:
        return {ok};
    case Buttons::OkCancel:
        return {ok, cancel};
    case Buttons::AbortRetryIgnore:
        return {{Answer::Abort, QStringLiteral("Anular"), QMessageBox::RejectRole},
                retry,
                {Answer::Ignore, QStringLiteral("Ignorar"), QMessageBox::AcceptRole}};
    case Buttons::YesNoCancel:
        return {yes, no, cancel};
    case Buttons::YesNo:
        return {yes, no};
    case Buttons::RetryCancel:
        return {retry, cancel};
    }
    return {ok};
}

QMessageBox::Icon iconOf(Icon icon)
{
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Qt's file list writes its dates in the machine's own format, whatever the program's language: here they
// follow the dialog's other columns.
class DatesOfTheDefaultLocale final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        constexpr int modifiedColumn = 3;
        if (role == Qt::DisplayRole && index.column() == modifiedColumn) {
            if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel())) {
                return QLocale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// The file list's size, type and date columns show their texts whole ("dd/MM/yyyy HH:mm" is wider than the
// width Qt gives them); the name takes the room left.
void showColumnsWhole(QFileDialog& dialog)
{
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (details == nullptr) {
        return;
    }
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column) {
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

class QtDialogs final : public Dialogs {
public:
    Answer message(const MessageRequest& request) override
    {
        // Without a title of its own the box names the program, not the file it was started from.
        const QString title = request.title.isEmpty() ? QCoreApplication::applicationName() : request.title;
        QMessageBox box(iconOf(request.icon), title, request.text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        const auto choices = buttonsOf(request.buttons);
        std::vector<QPushButton*> pushButtons;
        for (const auto& choice : choices) {
            pushButtons.push_back(box.addButton(choice.caption, choice.role));
        }
        // The box sizes itself to its text and buttons; a short text must still leave its title whole.
        if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
            grid->addItem(new QSpacerItem(titleBarWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                          grid->rowCount(), 0, 1, grid->columnCount());
        }
        const auto defaultIndex = static_cast<std::size_t>(std::clamp(request.defaultButton, 1, 3) - 1);
        box.setDefaultButton(pushButtons[std::min(defaultIndex, pushButtons.size() - 1)]);
        box.exec();
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (box.clickedButton() == pushButtons[i]) {
                return choices[i].answer;
            }
        }
        // Closed without a button: the old box answered Cancel where it had one, else its only button.
        for (const auto& choice : choices) {
            if (choice.answer == Answer::Cancel) {
                return Answer::Cancel;
            }
        }
        return choices.back().answer;
    }

    std::optional<QString> openFileName(const FileRequest& request) override
    {
        QFileDialog dialog(QApplication::activeWindow(), request.title);
        prepare(dialog, request);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        return chosen(dialog);
    }

    std::optional<QString> saveFileName(const FileRequest& request) override
    {
        QFileDialog dialog(QApplication::activeWindow(), request.title);
        prepare(dialog, request);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The callers ask before a file is replaced, in the program's own words.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setDefaultSuffix(saveSuffix(request));
        if (request.defaultSuffix.isEmpty()) {
            // The name typed gets the extension of the filter the user is on.
            QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& entry) {
                dialog.setDefaultSuffix(filterSuffix(entry));
            });
        }
        return chosen(dialog);
    }

    std::optional<QString> folderName(const FileRequest& request) override
    {
        QFileDialog dialog(QApplication::activeWindow(), request.title);
        dialog.setProxyModel(new DatesOfTheDefaultLocale(&dialog));
        showColumnsWhole(dialog);
        dialog.setDirectory(startFolder(request));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        return chosen(dialog);
    }

private:
    static void prepare(QFileDialog& dialog, const FileRequest& request)
    {
        dialog.setProxyModel(new DatesOfTheDefaultLocale(&dialog));
        showColumnsWhole(dialog);
        if (!request.filter.isEmpty()) {
            dialog.setNameFilter(everyFileFilter(request.filter));
        }
        if (!request.selectedFilter.isEmpty()) {
            // The dialog keeps its filters simplified (" (*.prf)" as "(*.prf)"): the one to open on is
            // looked for so too.
            dialog.selectNameFilter(everyFileFilter(request.selectedFilter).simplified());
        }
        dialog.setDirectory(startFolder(request));
        if (!request.fileName.isEmpty()) {
            dialog.selectFile(request.fileName);
        }
        dialog.setDefaultSuffix(request.defaultSuffix);
    }

    static std::optional<QString> chosen(QFileDialog& dialog)
    {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        const QString path = dialog.selectedFiles().constFirst();
        if (path.isEmpty()) {
            return std::nullopt;
        }
        lastChosenFolder() = dialog.directory().absolutePath();
        return path;
    }
};

Dialogs*& installed()
{
    static Dialogs* dialogs = nullptr;
    return dialogs;
}

} // namespace

Dialogs& Dialogs::current()
{
    static QtDialogs real;
    return installed() ? *installed() : real;
}

void Dialogs::install(Dialogs* dialogs)
{
    installed() = dialogs;
}

QString withDefaultSuffix(const QString& typed, const QString& suffix)
{
    if (suffix.isEmpty() || typed.isEmpty() || QFileInfo(typed).fileName().contains(u'.')) {
        return typed;
    }
    return typed + u'.' + suffix;
}

QString filterSuffix(const QString& entry)
{
    static const QRegularExpression patterns(QStringLiteral(R"(\(([^)]*)\))"));
    const QRegularExpressionMatch inside = patterns.match(entry);
    const QString first =
        (inside.hasMatch() ? inside.captured(1) : entry).split(u' ', Qt::SkipEmptyParts).value(0);
    if (!first.startsWith(QStringLiteral("*."))) {
        return {};
    }
    const QString suffix = first.mid(2);
    static const QRegularExpression wildcard(QStringLiteral(R"([*?\[\]])"));
    return suffix.contains(wildcard) ? QString() : suffix;
}

QString saveSuffix(const FileRequest& request)
{
    if (!request.defaultSuffix.isEmpty()) {
        return request.defaultSuffix;
    }
    return filterSuffix(request.selectedFilter.isEmpty() ? request.filter.section(QStringLiteral(";;"), 0, 0)
                                                         : request.selectedFilter);
}

QString everyFileFilter(const QString& filter)
{
    static const QRegularExpression everyFile(QStringLiteral(R"((?<=[( ])\*\.\*(?=[) ]))"));
    return QString(filter).replace(everyFile, QStringLiteral("*"));
}

Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title, int defaultButton)
{
    return Dialogs::current().message({text, title, buttons, icon, defaultButton});
}

} // namespace platform

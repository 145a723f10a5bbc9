#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <vector>

namespace platform {

namespace {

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
        return chosen(dialog);
    }

private:
    static void prepare(QFileDialog& dialog, const FileRequest& request)
    {
        if (!request.filter.isEmpty()) {
            dialog.setNameFilter(request.filter);
        }
        if (!request.selectedFilter.isEmpty()) {
            // The dialog keeps its filters simplified (" (*.prf)" as "(*.prf)"): the one to open on is
            // looked for so too.
            dialog.selectNameFilter(request.selectedFilter.simplified());
        }
        if (!request.folder.isEmpty()) {
            dialog.setDirectory(request.folder);
        }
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
        return path.isEmpty() ? std::nullopt : std::optional(path);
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

Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title, int defaultButton)
{
    return Dialogs::current().message({text, title, buttons, icon, defaultButton});
}

} // namespace platform

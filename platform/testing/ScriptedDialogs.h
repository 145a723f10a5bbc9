#pragma once

#include "platform/ui/Dialogs.h"

#include <QList>
#include <QString>
#include <deque>
#include <optional>

namespace platform::test {

// Dialogs that answer from a script and record what they were asked. Installed for as long as the object
// lives. A message box without a scripted answer gets the default button's answer; a file dialog without
// one is cancelled; a chosen name gets the suffix the real dialog adds.
class ScriptedDialogs final : public Dialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void answerNext(Answer answer) { answers_.push_back(answer); }
    void chooseNextFile(std::optional<QString> path) { files_.push_back(std::move(path)); }

    const QList<MessageRequest>& messages() const { return messages_; }
    const QList<FileRequest>& fileRequests() const { return fileRequests_; }
    // The texts of the message boxes shown so far.
    QStringList texts() const;
    void clear();

    Answer message(const MessageRequest& request) override;
    std::optional<QString> openFileName(const FileRequest& request) override;
    std::optional<QString> saveFileName(const FileRequest& request) override;
    std::optional<QString> folderName(const FileRequest& request) override;

private:
    std::optional<QString> nextFile(const FileRequest& request);

    std::deque<Answer> answers_;
    std::deque<std::optional<QString>> files_;
    QList<MessageRequest> messages_;
    QList<FileRequest> fileRequests_;
};

} // namespace platform::test

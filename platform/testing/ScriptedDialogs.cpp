/*
 * Replaces the program's dialogs with queued answers, so that code which asks the user can run
 * unattended in a test. Answers for message boxes and for file dialogs wait in two separate
 * queues, each used first in, first out. Each request is recorded before its answer is looked up,
 * so unscripted ones show in the records too.
 */
#include "platform/testing/ScriptedDialogs.h"

#include <algorithm>
#include <map>
#include <vector>

namespace platform::test {

namespace {

// The default button counts from 1 and is held within the buttons the box has. With YesNo, 3 gives
// index 2, lowered to 1, which is No; 0 is raised to 1 and gives Yes. Each row must therefore keep
// the order of the buttons.
Answer defaultAnswer(const MessageRequest& request)
{
    static const std::map<Buttons, std::vector<Answer>> answers = {
        {Buttons::Ok, {Answer::Ok}},
        {Buttons::OkCancel, {Answer::Ok, Answer::Cancel}},
        {Buttons::AbortRetryIgnore, {Answer::Abort, Answer::Retry, Answer::Ignore}},
        {Buttons::YesNoCancel, {Answer::Yes, Answer::No, Answer::Cancel}},
        {Buttons::YesNo, {Answer::Yes, Answer::No}},
        {Buttons::RetryCancel, {Answer::Retry, Answer::Cancel}},
    };
    // A button set with no row in the table makes at throw.
    const auto& row = answers.at(request.buttons);
    const auto index = static_cast<std::size_t>(std::clamp(request.defaultButton, 1, 3) - 1);
    return row[std::min(index, row.size() - 1)];
}

} // namespace

ScriptedDialogs::ScriptedDialogs()
{
    Dialogs::install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    Dialogs::install(nullptr);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList texts;
    for (const auto& request : messages_) {
        texts.append(request.text);
    }
    return texts;
}

// Drops unused answers as well as the records, while the object stays installed.
void ScriptedDialogs::clear()
{
    answers_.clear();
    files_.clear();
    messages_.clear();
    fileRequests_.clear();
}

Answer ScriptedDialogs::message(const MessageRequest& request)
{
    messages_.append(request);
    if (answers_.empty()) {
        return defaultAnswer(request);
    }
    const Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::openFileName(const FileRequest& request)
{
    auto path = nextFile(request);
    if (path) {
        path = withDefaultSuffix(*path, request.defaultSuffix);
    }
    return path;
}

std::optional<QString> ScriptedDialogs::saveFileName(const FileRequest& request)
{
    auto path = nextFile(request);
    if (path) {
        path = withDefaultSuffix(*path, saveSuffix(request));
    }
    return path;
}

std::optional<QString> ScriptedDialogs::folderName(const FileRequest& request)
{
    return nextFile(request);
}

// Nothing comes back both for an empty queue and for a scripted empty choice, and callers treat
// the two alike, as a cancelled dialog.
std::optional<QString> ScriptedDialogs::nextFile(const FileRequest& request)
{
    fileRequests_.append(request);
    if (files_.empty()) {
        return std::nullopt;
    }
    auto path = files_.front();
    files_.pop_front();
    return path;
}

} // namespace platform::test

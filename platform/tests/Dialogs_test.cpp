#include "platform/Error.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Guard.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(ScriptedDialogs, AnswerFromTheScriptAndRecordEachRequest)
{
    test::ScriptedDialogs dialogs;
    dialogs.answerNext(Answer::No);
    EXPECT_EQ(msgBox(QStringLiteral("Deseja salvar?"), Buttons::YesNoCancel, Icon::Question,
                     QStringLiteral("Atenção!")),
              Answer::No);
    // Nothing scripted: the default button answers.
    EXPECT_EQ(msgBox(QStringLiteral("Excluir?"), Buttons::YesNo, Icon::Question, {}, 2), Answer::No);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0].title, u"Atenção!");
    EXPECT_EQ(dialogs.messages()[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Deseja salvar?"), QStringLiteral("Excluir?")}));

    dialogs.chooseNextFile(QStringLiteral("/tmp/a.mdb"));
    EXPECT_EQ(Dialogs::current().openFileName({QStringLiteral("Abrir"), {}, {}, {}}), u"/tmp/a.mdb");
    EXPECT_FALSE(Dialogs::current().saveFileName({}).has_value()) << "no scripted file cancels";
}

TEST(Guard, ShowsAnEscapedErrorInAnAttentionBox)
{
    test::ScriptedDialogs dialogs;
    EXPECT_TRUE(guarded([] {}));
    EXPECT_FALSE(
        guarded([] { throw Error(3021, QStringLiteral("t"), QStringLiteral("Nenhum registro atual.")); }));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].title, u"Atenção!");
    EXPECT_EQ(dialogs.messages()[0].text, u"Nenhum registro atual.");
}

} // namespace

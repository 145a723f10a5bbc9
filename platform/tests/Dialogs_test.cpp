#include "platform/Error.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/Windows.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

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
    EXPECT_EQ(Dialogs::current().openFileName({QStringLiteral("Abrir"), {}, {}, {}, {}}), u"/tmp/a.mdb");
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

TEST(Guard, NoKindOfErrorEscapesAHandler)
{
    test::ScriptedDialogs dialogs;
    EXPECT_FALSE(guarded([] { throw std::runtime_error("falhou"); }));
    EXPECT_FALSE(guarded([] { throw 42; }));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0].text, u"falhou");
    EXPECT_EQ(dialogs.messages()[1].title, u"Atenção!");
    EXPECT_FALSE(dialogs.messages()[1].text.isEmpty());
}

TEST(Guard, ASignalsHandlerGetsItsArgumentsAndKeepsItsErrorsToItself)
{
    test::ScriptedDialogs dialogs;
    QLineEdit box;
    QString seen;
    QObject::connect(&box, &QLineEdit::textChanged, guard([&](const QString& text) {
        seen = text;
        throw Error(3021, QStringLiteral("t"), QStringLiteral("Nenhum registro atual."));
    }));
    int clicks = 0;
    QObject::connect(&box, &QLineEdit::textChanged, guard([&] { ++clicks; }));
    box.setText(QStringLiteral("abc"));
    EXPECT_EQ(seen, u"abc");
    EXPECT_EQ(clicks, 1) << "a handler without arguments takes none";
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Nenhum registro atual.")});
}

struct SuffixCase {
    const char16_t* typed;
    const char16_t* chosen;
};

class DefaultSuffix : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(DefaultSuffix, IsAddedToANameWithoutASuffixOfItsOwn)
{
    EXPECT_EQ(withDefaultSuffix(QString::fromUtf16(GetParam().typed), QStringLiteral("mdb")),
              QString::fromUtf16(GetParam().chosen));
}

INSTANTIATE_TEST_SUITE_P(Names, DefaultSuffix,
                         ::testing::Values(SuffixCase{u"/dados/clientes", u"/dados/clientes.mdb"},
                                           SuffixCase{u"/dados/clientes.mdb", u"/dados/clientes.mdb"},
                                           SuffixCase{u"/dados/clientes.MDB", u"/dados/clientes.MDB"},
                                           SuffixCase{u"/dados/clientes.v2", u"/dados/clientes.v2"},
                                           SuffixCase{u"/pasta.2013/clientes", u"/pasta.2013/clientes.mdb"}));

TEST(ScriptedDialogs, AChosenNameGetsTheDefaultSuffixAsInTheRealDialog)
{
    test::ScriptedDialogs dialogs;
    dialogs.chooseNextFile(QStringLiteral("/tmp/clientes"));
    EXPECT_EQ(Dialogs::current().saveFileName({{}, {}, {}, {}, QStringLiteral("mdb")}), u"/tmp/clientes.mdb");
}

// The real dialogs, driven as a user would: what the modal window shows, then a typed answer.
TEST(RealDialogs, TheSaveDialogAddsTheDefaultSuffixToATypedName)
{
    QTemporaryDir pasta;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        test::activate(dialog);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->clear();
        QTest::keyClicks(name, QStringLiteral("clientes"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    const auto chosen = Dialogs::current().saveFileName({QStringLiteral("Novo"),
                                                         pasta.path(),
                                                         {},
                                                         QStringLiteral("Banco de Dados (*.mdb)"),
                                                         QStringLiteral("mdb")});
    EXPECT_EQ(chosen, pasta.path() + QStringLiteral("/clientes.mdb"));
}

TEST(RealDialogs, TheOpenDialogOpensOnTheFilterAskedForThoughItsNameHasSpacesAround)
{
    QString aberto;
    QTimer::singleShot(0, [&aberto] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        aberto = dialog->selectedNameFilter();
        dialog->reject();
    });
    FileRequest pedido;
    pedido.filter = QStringLiteral("Todos os arquivos (*.*);;(*.prf);; (*.prf)");
    pedido.selectedFilter = QStringLiteral(" (*.prf)");
    EXPECT_EQ(Dialogs::current().openFileName(pedido), std::nullopt);
    EXPECT_EQ(aberto.toStdString(), "(*.prf)");
}

TEST(RealDialogs, AMessageBoxWithoutATitleOfItsOwnNamesTheApplication)
{
    const QString before = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("QOR"));
    QString title;
    QTimer::singleShot(0, [&title] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        box->buttons().constFirst()->click();
    });
    msgBox(QStringLiteral("Nome reservado."));
    QCoreApplication::setApplicationName(before);
    EXPECT_EQ(title, u"QOR");
}

} // namespace

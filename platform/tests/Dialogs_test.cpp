#include "platform/Error.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/Windows.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

using namespace platform;

namespace {

TEST(ScriptedDialogs, AnswerFromTheScriptAndRecordEachRequest)
{
    test::ScriptedDialogs dialogs;
    // A scripted answer serves one call. The second box below has only its default left, and
    // button 2 of Yes and No is No.
    dialogs.answerNext(Answer::No);
    EXPECT_EQ(msgBox(QStringLiteral("Deseja salvar?"), Buttons::YesNoCancel, Icon::Question,
                     QStringLiteral("Atenção!")),
              Answer::No);
    // Nothing scripted: the default button answers.
    EXPECT_EQ(msgBox(QStringLiteral("Excluir?"), Buttons::YesNo, Icon::Question, {}, 2), Answer::No);
    // The record holds both boxes, whether the script or the default answered them.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0].title, u"Atenção!");
    EXPECT_EQ(dialogs.messages()[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(dialogs.texts(), (QStringList{QStringLiteral("Deseja salvar?"), QStringLiteral("Excluir?")}));

    dialogs.chooseNextFile(QStringLiteral("/tmp/a.mdb"));
    EXPECT_EQ(Dialogs::current().openFileName({QStringLiteral("Abrir"), {}, {}, {}, {}}), u"/tmp/a.mdb");
    // The call before used up the one scripted file.
    EXPECT_FALSE(Dialogs::current().saveFileName({}).has_value()) << "no scripted file cancels";
}

TEST(Guard, ShowsAnEscapedErrorInAnAttentionBox)
{
    test::ScriptedDialogs dialogs;
    // True means the action ran to its end, and no box is shown for it: the count of messages
    // below is 1, not 2.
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
    // A thrown int carries no text of its own, so the box must find some other words; the last
    // check asks only that they are not empty.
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
    // The guard wraps the lambda so that nothing it throws reaches Qt's signal code, which does
    // not support exceptions from slots.
    QObject::connect(&box, &QLineEdit::textChanged, guard([&](const QString& text) {
        seen = text;
        throw Error(3021, QStringLiteral("t"), QStringLiteral("Nenhum registro atual."));
    }));
    int clicks = 0;
    // Qt calls the slots in the order of connection, so this one runs after the handler that
    // throws. A count of 1 shows that the error did not stop the signal on its way.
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

// Any suffix counts as the name's own, so clientes.v2 stays as typed and .MDB keeps its capitals.
// Only the last part of the path is looked at: the dot in /pasta.2013/ does not keep clientes from
// getting .mdb.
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

struct SaveSuffixCase {
    const char16_t* filter;
    const char16_t* selectedFilter;
    const char16_t* defaultSuffix;
    const char16_t* added;
};

class SaveSuffix : public ::testing::TestWithParam<SaveSuffixCase> {};

TEST_P(SaveSuffix, IsTheRequestsOwnElseTheExtensionOfTheFilterOpenedOn)
{
    FileRequest pedido;
    pedido.filter = QString::fromUtf16(GetParam().filter);
    pedido.selectedFilter = QString::fromUtf16(GetParam().selectedFilter);
    pedido.defaultSuffix = QString::fromUtf16(GetParam().defaultSuffix);
    // Both sides become std::string so that a failure prints readable text.
    EXPECT_EQ(saveSuffix(pedido).toStdString(), QString::fromUtf16(GetParam().added).toStdString());
}

// A default suffix in the request comes first. Otherwise the selected filter decides, or the first
// one if none is selected, and its first pattern gives the suffix: "(*.mdb *.bak)" adds mdb. A
// pattern whose extension has a wildcard, such as *.* or *.d?b, adds nothing, since no single
// suffix follows from it.
INSTANTIATE_TEST_SUITE_P(
    Requests, SaveSuffix,
    ::testing::Values(
        SaveSuffixCase{u"Todos os arquivos (*.*);;(*.mdb)", u"(*.mdb)", u"", u"mdb"},
        SaveSuffixCase{u"Todos os arquivos (*.*);;(*.mdb)", u"Todos os arquivos (*.*)", u"", u""},
        SaveSuffixCase{u"Documentos PDF (*.pdf)", u"", u"", u"pdf"},
        SaveSuffixCase{u"Todos os arquivos (*.*);;Arquivos (*.KWT)", u"Arquivos (*.KWT)", u"KWT", u"KWT"},
        SaveSuffixCase{u"Cópias (*.mdb *.bak)", u"", u"", u"mdb"},
        SaveSuffixCase{u"Partes (*.d?b)", u"", u"", u""}, SaveSuffixCase{u"Todos (*)", u"", u"", u""}));

struct EveryFileCase {
    const char16_t* filter;
    const char16_t* listed;
};

class EveryFileFilter : public ::testing::TestWithParam<EveryFileCase> {};

TEST_P(EveryFileFilter, TakesNamesWithoutADot)
{
    EXPECT_EQ(everyFileFilter(QString::fromUtf16(GetParam().filter)).toStdString(),
              QString::fromUtf16(GetParam().listed).toStdString());
}

// Only a pattern that is exactly *.* becomes *, also when it stands beside others. In *.*.bak the
// same characters are part of a longer pattern and stay.
INSTANTIATE_TEST_SUITE_P(
    Filters, EveryFileFilter,
    ::testing::Values(EveryFileCase{u"Todos os arquivos (*.*);;(*.mdb)", u"Todos os arquivos (*);;(*.mdb)"},
                      EveryFileCase{u"Textos (*.txt *.*)", u"Textos (*.txt *)"},
                      EveryFileCase{u"Documentos PDF (*.pdf)", u"Documentos PDF (*.pdf)"},
                      EveryFileCase{u"Cópias (*.*.bak)", u"Cópias (*.*.bak)"}));

// What QV's exchange asks for: every file, or its databases, which it opens on.
FileRequest trocaEm(const QString& pasta)
{
    FileRequest troca;
    troca.folder = pasta;
    troca.filter = QStringLiteral("Todos os arquivos (*.*);;(*.mdb)");
    troca.selectedFilter = QStringLiteral("(*.mdb)");
    return troca;
}

TEST(ScriptedDialogs, ANameSavedWithoutASuffixGetsTheFiltersAsInTheRealDialog)
{
    test::ScriptedDialogs dialogs;
    const FileRequest troca = trocaEm({});
    dialogs.chooseNextFile(QStringLiteral("/tmp/troca"));
    EXPECT_EQ(Dialogs::current().saveFileName(troca), u"/tmp/troca.mdb");
    dialogs.chooseNextFile(QStringLiteral("/tmp/troca"));
    EXPECT_EQ(Dialogs::current().openFileName(troca), u"/tmp/troca") << "an open dialog names what exists";
    dialogs.chooseNextFile(QStringLiteral("/tmp/Pará"));
    // A folder's name gets no suffix either.
    EXPECT_EQ(Dialogs::current().folderName({}), u"/tmp/Pará");
}

// The real dialogs, driven as a user would: what the modal window shows, then a typed answer.
TEST(RealDialogs, TheSaveDialogAddsTheExtensionOfItsFilterToATypedName)
{
    QTemporaryDir pasta;
    // The timer has to be queued before saveFileName is called, because that call returns only
    // once the dialog is closed. The timer then fires inside the dialog's own event loop, when the
    // window is already the active modal one.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        test::activate(dialog);
        // This is the object name that Qt's own file dialog gives its name box, so the test
        // depends on that dialog being used and not a native one of the desktop.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClicks(name, QStringLiteral("troca"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(Dialogs::current().saveFileName(trocaEm(pasta.path())),
              pasta.path() + QStringLiteral("/troca.mdb"));
}

TEST(RealDialogs, EveryFileListsNamesWithoutADot)
{
    QTemporaryDir pasta;
    for (const QString& nome : {QStringLiteral("troca"), QStringLiteral("Pará.mdb")}) {
        QFile arquivo(pasta.filePath(nome));
        // Opening for writing is enough to create the file, which stays empty.
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    }
    QStringList listados;
    QTimer::singleShot(0, [&listados] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        test::activate(dialog);
        auto* tipos = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* lista = dialog->findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(tipos, nullptr);
        ASSERT_NE(lista, nullptr);
        // From "(*.mdb)" up to "Todos os arquivos".
        tipos->setFocus();
        // The dialog opens on the second filter, so one step up selects the first, which takes
        // every file.
        QTest::keyClick(tipos, Qt::Key_Up);
        // Reads the names shown under the list's current root, sorted so that the view's own order
        // does not matter.
        const auto nomes = [lista] {
            QStringList nomes;
            for (int linha = 0; linha < lista->model()->rowCount(lista->rootIndex()); ++linha) {
                nomes.append(lista->model()->index(linha, 0, lista->rootIndex()).data().toString());
            }
            nomes.sort();
            return nomes;
        };
        // Qt's file model fills and filters its rows in the background, so the list may lag behind
        // the key press. Without the wait, the names could be read while only Pará.mdb is listed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return nomes().size() == 2; }));
        // The names are taken before the dialog is rejected, as its list is gone once the call
        // returns.
        listados = nomes();
        dialog->reject();
    });
    // A rejected dialog gives no value, not an empty name.
    EXPECT_EQ(Dialogs::current().openFileName(trocaEm(pasta.path())), std::nullopt);
    EXPECT_EQ(listados, (QStringList{QStringLiteral("Pará.mdb"), QStringLiteral("troca")}));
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
        // Whatever the name box holds at the start would otherwise become part of the typed name.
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
        // The filter is read before anything is touched, so it is the one the dialog opened on.
        aberto = dialog->selectedNameFilter();
        dialog->reject();
    });
    FileRequest pedido;
    pedido.filter = QStringLiteral("Todos os arquivos (*.*);;(*.prf);; (*.prf)");
    // The request names its filter with the leading space it has in the list. Qt trims the names
    // it shows, so a search for the untrimmed text would find nothing and leave the dialog on the
    // first filter; the expected text therefore has no space.
    pedido.selectedFilter = QStringLiteral(" (*.prf)");
    EXPECT_EQ(Dialogs::current().openFileName(pedido), std::nullopt);
    EXPECT_EQ(aberto.toStdString(), "(*.prf)");
}

// A short text does not make the box narrower than its title bar needs to show the title whole.
TEST(RealDialogs, AMessageBoxIsAtLeastAsWideAsItsTitle)
{
    // The first title is short and the second much longer than its text, so in the second case the
    // title has to set the width.
    const std::pair<QString, QString> caixas[] = {
        {QStringLiteral("Atenção!"), QStringLiteral("Feito.")},
        {QStringLiteral("Os arquivos DS0212001.KWT e DS0212001.MDB foram gerados com sucesso!"),
         QStringLiteral("Deseja salvar?")},
    };
    for (const auto& [titulo, texto] : caixas) {
        // Stays 0 if no box is found, which fails the comparison below as well.
        int largura = 0;
        QTimer::singleShot(0, [&largura] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            largura = box->width();
            // Return presses the default button; without it msgBox would never come back. The
            // width has to be read before this.
            QTest::keyClick(box, Qt::Key_Return);
        });
        msgBox(texto, Buttons::Ok, Icon::Exclamation, titulo);
        EXPECT_GE(largura, titleBarWidth(titulo)) << titulo.toStdString();
    }
}

TEST(RealDialogs, AMessageBoxWithoutATitleOfItsOwnNamesTheApplication)
{
    // The application name belongs to the whole process, so it is put back for the tests that run
    // after this one.
    const QString before = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("QOR"));
    QString title;
    QTimer::singleShot(0, [&title] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        // Clicking the button ends the box's event loop, which lets msgBox return.
        box->buttons().constFirst()->click();
    });
    msgBox(QStringLiteral("Nome reservado."));
    QCoreApplication::setApplicationName(before);
    EXPECT_EQ(title, u"QOR");
}

} // namespace

// Its own program: the language is the whole process's.
#include "platform/testing/Windows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Ui.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

// The file dialog that has just opened, in front as the user sees it.
QFileDialog* dialogoAtivo()
{
    // Null when no modal widget is open or the one in front is not a file dialog; the callers
    // assert on that before they touch it.
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog != nullptr) {
        test::activate(dialog);
    }
    return dialog;
}

TEST(Language, QtsOwnWidgetsSpeakPortugueseAndTheMachineKeepsItsSettings)
{
    // Taken before speakPortuguese() so that the checks below can tell Qt's default locale, which
    // must change, from the machine's locale and LANG, which must not.
    const QLocale maquina = QLocale::system();
    const QByteArray lang = qgetenv("LANG");
    speakPortuguese();
    EXPECT_EQ(QLocale().name(), QStringLiteral("pt_BR"));
    EXPECT_EQ(QLocale::system().name(), maquina.name());
    EXPECT_EQ(qgetenv("LANG"), lang);

    // A file dialog as a user sees it: the details of a folder with a sub-folder and a file.
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("Águas Claras")));
    {
        // The block closes the file before the dialog lists the folder.
        QFile arquivo(pasta.filePath(QStringLiteral("Pará.mdb")));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    }
    QStringList titulos;
    QString tipoDaPasta;
    QString modificada;
    // openFileName() blocks until its dialog closes, so the look inside is queued beforehand. The
    // timer fires in the dialog's own event loop, and what it finds goes into the variables above,
    // to be checked after the call returns.
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = dialogoAtivo();
        ASSERT_NE(dialog, nullptr);
        auto* detalhes = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(detalhes, nullptr);
        QAbstractItemModel& modelo = *detalhes->model();
        // The file model reads a folder in the background, so the rows arrive some time after the
        // dialog opens. Two are expected: the sub-folder and the file.
        EXPECT_TRUE(QTest::qWaitFor([&] { return modelo.rowCount(detalhes->rootIndex()) == 2; }));
        for (int coluna = 0; coluna < modelo.columnCount(); ++coluna) {
            titulos.append(modelo.headerData(coluna, Qt::Horizontal).toString());
        }
        for (int linha = 0; linha < modelo.rowCount(detalhes->rootIndex()); ++linha) {
            // The row is found by its name, so the test doesn't depend on how the list is sorted.
            // Columns 2 and 3 are the type and the date, as in the titles checked below.
            if (modelo.index(linha, 0, detalhes->rootIndex()).data().toString() == u"Águas Claras") {
                tipoDaPasta = modelo.index(linha, 2, detalhes->rootIndex()).data().toString();
                modificada = modelo.index(linha, 3, detalhes->rootIndex()).data().toString();
            }
        }
        // Cancelling ends the blocking call, which then returns no file name.
        dialog->reject();
    });
    FileRequest pedido;
    pedido.folder = pasta.path();
    pedido.filter = QStringLiteral("Todos os arquivos (*.*)");
    EXPECT_EQ(Dialogs::current().openFileName(pedido), std::nullopt);
    // This also fails when the callback never got as far as the titles, since the list is then
    // empty.
    EXPECT_EQ(titulos.join(u'|').toStdString(), "Nome|Tamanho|Tipo|Data de modificação");
    EXPECT_EQ(tipoDaPasta.toStdString(), "Pasta");
    // The expected date comes from the folder itself, written in the Brazilian order and to the
    // minute.
    const QDateTime quando = QFileInfo(pasta.filePath(QStringLiteral("Águas Claras"))).lastModified();
    EXPECT_EQ(modificada.toStdString(), quando.toString(QStringLiteral("dd/MM/yyyy HH:mm")).toStdString());
}

TEST(Language, TheFileListShowsItsSizesTypesAndDatesWhole)
{
    speakPortuguese();
    // As on a machine where no dialog ran yet: Qt keeps the columns as they were last left.
    QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
        .remove(QStringLiteral("FileDialog/treeViewHeader"));
    QTemporaryDir pasta;
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("Águas Claras")));
    {
        QFile arquivo(
            pasta.filePath(QStringLiteral("Relatório de Apuração do ICMS sobre Operações Próprias.pdf")));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        // 26 KB of content gives the size column a text of some length to measure; an empty file
        // would give it a very short one.
        ASSERT_EQ(arquivo.write(QByteArray(26 * 1024, 'x')), 26 * 1024);
    }
    struct Cortada {
        int coluna;
        int largura;
        int precisa;
    };
    // Filled while the dialog is open and reported only after it has closed.
    std::vector<Cortada> cortadas;
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = dialogoAtivo();
        ASSERT_NE(dialog, nullptr);
        auto* detalhes = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(detalhes, nullptr);
        // The details, as a user opens them from the dialog's own button.
        auto* botao = dialog->findChild<QAbstractButton*>(QStringLiteral("detailModeButton"));
        ASSERT_NE(botao, nullptr);
        QTest::mouseClick(botao, Qt::LeftButton);
        QAbstractItemModel& modelo = *detalhes->model();
        EXPECT_TRUE(QTest::qWaitFor([&] { return modelo.rowCount(detalhes->rootIndex()) == 2; }));
        // Lets layout work that is still queued run before the widths are read.
        QApplication::processEvents();
        // sizeHintForColumn() is public in QAbstractItemView but protected in QTreeView, so it is
        // called through the base class.
        const QAbstractItemView& vista = *detalhes;
        // Column 0, the name, is left out: the long file name may be cut there.
        for (const int coluna : {1, 2, 3}) {
            // A column needs the wider of its title and its widest cell. With a title of 70 px, a
            // cell of 90 and a column of 80, the entry is {column, 80, 90}.
            const int precisa =
                std::max(detalhes->header()->sectionSizeHint(coluna), vista.sizeHintForColumn(coluna));
            if (detalhes->columnWidth(coluna) < precisa) {
                cortadas.push_back({coluna, detalhes->columnWidth(coluna), precisa});
            }
        }
        dialog->reject();
    });
    FileRequest pedido;
    pedido.folder = pasta.path();
    pedido.filter = QStringLiteral("Documentos PDF (*.pdf)");
    EXPECT_EQ(Dialogs::current().saveFileName(pedido), std::nullopt);
    for (const Cortada& c : cortadas) {
        ADD_FAILURE() << "coluna " << c.coluna << ": " << c.largura << " px de " << c.precisa;
    }
}

// A dialog that names no folder opens on the documents folder the first time in a run, never on the folder
// the program was started from, and then where the user last chose a file. (The tests above it only cancel.)
TEST(Language, ADialogWithoutAFolderOpensOnTheDocumentsThenWhereTheUserLastChose)
{
    QTemporaryDir inicio;
    const QString antes = QDir::currentPath();
    // The program is moved to an empty folder of its own, so a dialog that fell back on the
    // current folder would show a path that matches neither expected one.
    ASSERT_TRUE(QDir::setCurrent(inicio.path()));
    QTemporaryDir pasta;
    const QString escolhida = QDir(pasta.path()).absoluteFilePath(QStringLiteral("Águas Claras"));
    ASSERT_TRUE(QDir().mkpath(escolhida));
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A machine may have no documents folder on disk; the home folder is expected then.
    const QString esperada = QFileInfo(documentos).isDir() ? documentos : QDir::homePath();

    QStringList abertas;
    // Opens one save dialog, notes the folder it shows, and either cancels it (empty name) or
    // saves under the given name. The callback may hold the parameters by reference because
    // saveFileName() returns only after the dialog has closed, while they still live.
    const auto abre = [&](const QString& pastaPedida, const QString& nome) {
        QTimer::singleShot(0, [&] {
            QFileDialog* dialog = dialogoAtivo();
            ASSERT_NE(dialog, nullptr);
            abertas.append(dialog->directory().absolutePath());
            if (nome.isEmpty()) {
                dialog->reject();
                return;
            }
            // The name typed in the box and Enter, as the user saves.
            auto* caixa = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(caixa, nullptr);
            caixa->setText(nome);
            // Only "Pará" is typed; the ".mdb" in the expected result is added from the filter.
            QTest::keyClick(caixa, Qt::Key_Return);
        });
        FileRequest pedido;
        pedido.folder = pastaPedida;
        pedido.filter = QStringLiteral("Bancos de dados (*.mdb)");
        return Dialogs::current().saveFileName(pedido);
    };
    // The order matters. The first call must come before any accepted file, the second accepts one
    // in the folder it names, and the third names none and must open where the second one saved.
    EXPECT_EQ(abre({}, {}), std::nullopt);
    EXPECT_EQ(abre(escolhida, QStringLiteral("Pará")), escolhida + QStringLiteral("/Pará.mdb"));
    EXPECT_EQ(abre({}, {}), std::nullopt);
    EXPECT_EQ(abertas.join(u'|').toStdString(),
              QStringList({QDir(esperada).absolutePath(), escolhida, escolhida}).join(u'|').toStdString());
    // The current folder belongs to the whole process, so it is put back before the temporary one
    // is deleted at the end of the scope.
    QDir::setCurrent(antes);
}

} // namespace

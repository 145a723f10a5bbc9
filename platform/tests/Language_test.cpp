// Its own program: the language is the whole process's.
#include "platform/testing/Windows.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Ui.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Language, QtsOwnWidgetsSpeakPortugueseAndTheMachineKeepsItsSettings)
{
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
        QFile arquivo(pasta.filePath(QStringLiteral("Pará.mdb")));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    }
    QStringList titulos;
    QString tipoDaPasta;
    QString modificada;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        test::activate(dialog);
        auto* detalhes = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(detalhes, nullptr);
        QAbstractItemModel& modelo = *detalhes->model();
        EXPECT_TRUE(QTest::qWaitFor([&] { return modelo.rowCount(detalhes->rootIndex()) == 2; }));
        for (int coluna = 0; coluna < modelo.columnCount(); ++coluna) {
            titulos.append(modelo.headerData(coluna, Qt::Horizontal).toString());
        }
        for (int linha = 0; linha < modelo.rowCount(detalhes->rootIndex()); ++linha) {
            if (modelo.index(linha, 0, detalhes->rootIndex()).data().toString() == u"Águas Claras") {
                tipoDaPasta = modelo.index(linha, 2, detalhes->rootIndex()).data().toString();
                modificada = modelo.index(linha, 3, detalhes->rootIndex()).data().toString();
            }
        }
        dialog->reject();
    });
    FileRequest pedido;
    pedido.folder = pasta.path();
    pedido.filter = QStringLiteral("Todos os arquivos (*.*)");
    EXPECT_EQ(Dialogs::current().openFileName(pedido), std::nullopt);
    EXPECT_EQ(titulos.join(u'|').toStdString(), "Nome|Tamanho|Tipo|Data de modificação");
    EXPECT_EQ(tipoDaPasta.toStdString(), "Pasta");
    const QDateTime quando = QFileInfo(pasta.filePath(QStringLiteral("Águas Claras"))).lastModified();
    EXPECT_EQ(modificada.toStdString(), quando.toString(QStringLiteral("dd/MM/yyyy HH:mm")).toStdString());
}

} // namespace

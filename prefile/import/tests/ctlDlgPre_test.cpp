/*
 * Drives the import dialog through its own buttons, month field and list, while a script chooses
 * the files and answers the message boxes. Calling le reads a file; the test then compares the
 * rows from itens, the events logged in eventos and the messages kept in dialogs. Tests of a
 * second action clear both logs after the first reading, so that what they compare comes from that
 * action alone. The semester label is static and is tested without a dialog.
 */
#include "controls/Calvetro/ctl_MASK.h"
#include "prefile/import/tests/ImportacaoFixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using Corvilt::test::ImportacaoFixture;
using ReadingAndListing = ImportacaoFixture;

// Builds the sequence a finished reading must raise, as long as the one given: seven events expect
// five NoMeio between start and end. A list of none or one still gets two entries back and so
// cannot match.
QStringList leituraCompleta(const QStringList& eventos)
{
    QStringList esperado{QStringLiteral("IniciouLeitura")};
    for (int i = 1; i + 1 < eventos.size(); ++i) {
        esperado << QStringLiteral("NoMeio");
    }
    esperado << QStringLiteral("FinalizouLeitura");
    return esperado;
}

TEST_F(ReadingAndListing, ListsEveryDeclarationOfASoundFileWithItsReferenceAndNoSelection)
{
    le(tresDeclaracoes());

    // The company name is empty in every row, even for the taxpayer the current file already
    // holds. The first label comes from the declaration's initial month, January; its reference
    // month would give MAR/JUN.
    EXPECT_EQ(itens(), (QList<QStringList>{
                           {IePresente, QString(), QStringLiteral("03/2012 (JAN/JUN)"), QStringLiteral("1")},
                           {IeNovo, QString(), QStringLiteral("03/2012"), QStringLiteral("2")},
                           {IeNovo, QString(), QStringLiteral("04/2012"), QStringLiteral("3")},
                       }));
    EXPECT_TRUE(lista().selectedItems().isEmpty());
    EXPECT_TRUE(lista().isColumnHidden(3)) << "the scratch number is carried, not shown";
    EXPECT_EQ(lista().headerItem()->text(0), QStringLiteral("Inscrição Estadual"));
    EXPECT_EQ(lista().width(), (1600 + 6800 + 1700 + 90) / 15);
    EXPECT_TRUE(dialogo->findChild<QPushButton*>(QStringLiteral("butImportar"))->isEnabled());
    // leituraCompleta would also accept a start followed at once by an end, so the length is
    // checked first.
    ASSERT_GE(eventos.size(), 7);
    EXPECT_EQ(eventos, leituraCompleta(eventos));
    // The reader's own word on a sound file is the only message.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("A importação foi concluída com sucesso!")});
    const platform::FileRequest& pedido = dialogs.fileRequests().at(0);
    EXPECT_EQ(pedido.filter, QStringLiteral("Todos os arquivos (*.*);;(*.prf);; (*.prf)"));
    // The leading blank belongs to the third filter's text and tells it from the second.
    EXPECT_EQ(pedido.selectedFilter, QStringLiteral(" (*.prf)"));
}

TEST_F(ReadingAndListing, TheMonthTypedBeforeTheReadingListsOnlyItsDeclarations)
{
    const struct {
        const char* mes;
        QStringList referencias;
    } casos[] = {
        {"__/____", {QStringLiteral("03/2012 (JAN/JUN)"), QStringLiteral("03/2012"), QStringLiteral("04/2012")}},
        {"03/2012", {QStringLiteral("03/2012 (JAN/JUN)"), QStringLiteral("03/2012")}},
        {"04/2012", {QStringLiteral("04/2012")}},
        {"05/2012", {}},
        {"13/2012", {}},
    };
    // The cases share one dialog, so each reading must replace the rows of the one before. A blank
    // mask filters nothing, whereas 13/2012, which is no month, matches no declaration instead of
    // being ignored.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.mes);
        dialogo->findChild<Calvetro::ctl_MASK*>(QStringLiteral("txtRef"))->setText(QString::fromLatin1(caso.mes));
        le(tresDeclaracoes());
        QStringList referencias;
        for (const QStringList& item : itens()) {
            referencias << item[2];
        }
        EXPECT_EQ(referencias, caso.referencias);
    }
}

TEST_F(ReadingAndListing, TypingAMonthAfterTheListingOnlyClearsTheSelection)
{
    le(tresDeclaracoes());
    // This row is of 03/2012 and the month typed next is 04/2012, yet all three rows must stay,
    // because the filter applies when a file is read.
    lista().topLevelItem(1)->setSelected(true);
    auto* ref = dialogo->findChild<Calvetro::ctl_MASK*>(QStringLiteral("txtRef"));
    ref->setText(QStringLiteral("04/2012"));
    emit ref->Change();
    EXPECT_TRUE(lista().selectedItems().isEmpty());
    EXPECT_EQ(itens().size(), 3);
}

TEST_F(ReadingAndListing, AFileTheReaderRefusesListsNothingAndEnablesNoImport)
{
    QList<QByteArray> linhas = Grasko::test::validLines();
    linhas.removeLast(); // the second declaration announces a CFOP line that is not there
    le(Grasko::test::joined(linhas));

    EXPECT_TRUE(itens().isEmpty());
    EXPECT_FALSE(dialogo->findChild<QPushButton*>(QStringLiteral("butImportar"))->isEnabled());
    // A refused reading still raises the closing event, so a host that reacts to the start also
    // gets the end.
    EXPECT_EQ(eventos.first(), QStringLiteral("IniciouLeitura"));
    EXPECT_EQ(eventos.last(), QStringLiteral("FinalizouLeitura"));
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_NE(dialogs.texts().first(), QStringLiteral("A importação foi concluída com sucesso!"));
}

TEST_F(ReadingAndListing, AMissingFileIsAskedForAgainAndACancelledChoiceReadsNothing)
{
    // This reading leaves rows behind, so the empty list checked below shows that the next attempt
    // drops them.
    le(tresDeclaracoes());
    eventos.clear();
    dialogs.clear();
    dialogs.chooseNextFile(leitura.env.path(QStringLiteral("nao-existe.prf")));
    dialogs.chooseNextFile(std::nullopt);
    dialogo->findChild<QPushButton*>(QStringLiteral("butSelecionarArquivo"))->click();

    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("O nome do arquivo não existe!\r\n\r\n"
                                         "Selecione um arquivo existente para a importação do arquivo "
                                         "Pré-formatado!")});
    EXPECT_EQ(dialogs.messages().first().icon, platform::Icon::Critical);
    EXPECT_EQ(dialogs.messages().first().title, QStringLiteral("Atenção!"));
    EXPECT_EQ(dialogs.fileRequests().size(), 2);
    EXPECT_TRUE(itens().isEmpty());
    EXPECT_TRUE(eventos.isEmpty());
    EXPECT_TRUE(dialogo->findChild<QPushButton*>(QStringLiteral("butImportar"))->isEnabled());
}

TEST_F(ReadingAndListing, AFileOnANetworkPathIsReadFromALocalCopy)
{
    const QString anterior = QDir::currentPath();
    QDir::setCurrent(leitura.env.root());
    // Here a name that begins with two backslashes is a file of the current folder.
    const QString rede = QStringLiteral("\\\\servidor\\declaracoes.prf");
    QFile arquivo(rede);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(tresDeclaracoes());
    arquivo.close();
    dialogs.chooseNextFile(rede);
    dialogo->findChild<QPushButton*>(QStringLiteral("butSelecionarArquivo"))->click();
    // The name is relative to the current folder, so the file has to go before the folder is
    // restored. That folder belongs to the whole process and would otherwise carry over into later
    // tests.
    QFile::remove(rede);
    QDir::setCurrent(anterior);

    EXPECT_EQ(dialogo->findChild<QLineEdit*>(QStringLiteral("txtArqPre"))->text(), rede);
    EXPECT_EQ(itens().size(), 3);
}

TEST_F(ReadingAndListing, ImportingWithNothingSelectedOnlySaysSo)
{
    le(tresDeclaracoes());
    eventos.clear();
    dialogs.clear();
    const auto antes = retrato();
    importa({});

    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Não foi selecionado nenhum documento para ser importado!")});
    EXPECT_EQ(dialogs.messages().first().icon, platform::Icon::Critical);
    EXPECT_TRUE(eventos.isEmpty());
    EXPECT_EQ(retrato(), antes);
}

TEST_F(ReadingAndListing, TheCloseButtonAsksTheHostToClose)
{
    dialogo->findChild<QPushButton*>(QStringLiteral("cmdFim"))->click();
    EXPECT_EQ(eventos, QStringList{QStringLiteral("Fechar")});
}

TEST(SemesterLabel, NamesTheMonthAndTheSemestersLastMonth)
{
    const struct {
        int mes;
        const char* rotulo;
    } casos[] = {{1, "JAN/JUN"}, {3, "MAR/JUN"}, {6, "JUN/JUN"}, {7, "JUL/DEZ"}, {8, "AGO/DEZ"}, {12, "DEZ/DEZ"}};
    // June and July stand on either side of the semester boundary: June still ends in JUN, July
    // already in DEZ.
    for (const auto& caso : casos) {
        EXPECT_EQ(Corvilt::ctlDlgPre::RotuloSemestre(QDate(2012, caso.mes, 20)), QString::fromLatin1(caso.rotulo));
    }
}

} // namespace

/*
 * Tests the window that exchanges declarations between the current database and another QV
 * database, in its export and import modes. Most tests fill the current database, carry rows out
 * or in through the window, and compare both sides as sorted lines of text. The others cover
 * refused files, failed copies, the year filter and the layout. Dialog choices and answers wait in
 * a queue and are used in order, so they are set before the click, and the number of file requests
 * tells whether the window asked again. Databases opened by a test are shared with the window
 * through the workspace.
 */
#include "platform/ContextKeys.h"
#include "platform/Currency.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/testing/ClippedTexts.h"
#include "platform/ui/Ui.h"
#include "second/data/database/CorrigeConverteDB.h"
#include "second/editors/testing/QvTelaTest.h"
#include "second/shell/FrmImportExport.h"
#include "second/shell/ListaTransferencia.h"
#include "second/shell/tests/ExchangeWindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace QvTela::test {

namespace {

const QString Sucesso = QStringLiteral("A Exportação foi concluída com sucesso.");
const QString Importada = QStringLiteral("A Importação foi concluída com sucesso.");

} // namespace

// Takes the data through the full circle: from the current database to a new file, and from there
// into an empty database. Both ends must give the same lines as the start.
TEST_F(ExchangeWindow, ExportAndImportCarryTwoTaxpayersAndThreeDeclarationsWithAllTheirRows)
{
    addTaxpayer(ieA, QStringLiteral("EMPRESA A"));
    addTaxpayer(ieB, QStringLiteral("EMPRESA B"));
    // Filled out of order on purpose of the list check below, which expects the rows by IE and
    // then by year.
    filled(ieB, 2001);
    filled(ieA, 2002);
    filled(ieA, 2001);
    // Taken before the export, as the reference for both comparisons.
    const QStringList original = conteudo(*Marsolt::MantemDB().qvDB(current()));

    open(QStringLiteral("Exportar"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Exportar"));
    EXPECT_EQ(window->butImportar->text(), QStringLiteral("Exportar"));
    const QStringList all{ieA + QStringLiteral(" 2001"), ieA + QStringLiteral(" 2002"),
                          ieB + QStringLiteral(" 2001")};
    ASSERT_EQ(listed(), all);
    EXPECT_EQ(window->LV->topLevelItem(2)->text(1), QStringLiteral("EMPRESA B"));
    window->LV->selectAll();
    // The name typed without its extension gets the one of the dialog's filter.
    const QString troca = env.path(QStringLiteral("troca.mdb"));
    dialogs.chooseNextFile(env.path(QStringLiteral("troca")));
    window->butImportar->click();
    EXPECT_EQ(dialogs.texts(), QStringList{Sucesso});
    EXPECT_EQ(dialogs.messages().value(0).title, QStringLiteral("Sucesso!"));
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_EQ(dialogs.fileRequests()[0].selectedFilter, QStringLiteral("(*.mdb)"));
    EXPECT_EQ(listed(), QStringList()) << "the exported rows leave the list";
    EXPECT_EQ(scratchIn(env.root()), QStringList());
    EXPECT_EQ(Marsolt::MantemDB().qvDB(troca), nullptr) << "the export file is closed";
    const QStringList exportado = contentOf(troca);
    EXPECT_EQ(exportado.filter(QRegularExpression(QStringLiteral("^tblContribuinte\\|"))).size(), 2);
    EXPECT_EQ(exportado.filter(QRegularExpression(QStringLiteral("^tblDeclaração\\|"))).size(), 3);
    // Two taxpayers, and for each of the three declarations its own row, one month, one entry row,
    // one exit row, two interstate rows and two municipal shares: 2 + 3 * 8 = 26 lines.
    EXPECT_EQ(exportado.size(), 2 + 3 * (1 + 1 + 1 + 1 + 2 + 2));
    EXPECT_EQ(exportado, original);
    window.reset();

    // Into an empty database, as on another installation.
    const QString vazio = env.path(QStringLiteral("vazio.mdb"));
    Marsolt::MantemDB mantem;
    mantem.NovoArquivo(vazio);
    mantem.Db_Open(vazio);
    // The empty database must be open and named as current before the window is made, since the
    // import writes into the current one. The earlier window was closed for the same reason.
    platform::Settings::write(platform::context::QvDbAtual, vazio);
    dialogs.clear();
    open(QStringLiteral("Importar"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Importar"));
    EXPECT_EQ(listed(), QStringList()) << "nothing before a file is opened";
    dialogs.chooseNextFile(troca);
    window->butSelecionarArquivo->click();
    EXPECT_EQ(window->txtNmArqImport->text(), troca);
    ASSERT_EQ(listed(), all);
    window->LV->selectAll();
    window->butImportar->click();
    EXPECT_EQ(dialogs.texts(), QStringList{Importada});
    EXPECT_EQ(listed(), QStringList());
    EXPECT_EQ(Marsolt::MantemDB().qvDB(troca), nullptr) << "the import file is closed after the transfer";
    // Equal lines also show that the taxpayers came along, as the new database held none.
    EXPECT_EQ(conteudo(*mantem.qvDB(vazio)), original);
}

// Offers the current database as the file to exchange with, under four names: its plain path, a
// detour through the parent folder, a path with "/./" and a link. Comparing the names as text
// would catch just the first.
TEST_F(ExchangeWindow, TheCurrentDatabaseIsRefusedUnderAnySpelling)
{
    addDeclaration(ieA, 2001);
    const QFileInfo atual(current());
    const QString atalho = env.path(QStringLiteral("atalho.mdb"));
    ASSERT_TRUE(QFile::link(current(), atalho));
    // Goes up from the folder and back into it by name: "/a/b/x.mdb" becomes "/a/b/../b/x.mdb".
    const QString outraGrafia =
        atual.absolutePath() + QStringLiteral("/../") + atual.dir().dirName() + u'/' + atual.fileName();
    const QString comPonto = atual.absolutePath() + QStringLiteral("/./") + atual.fileName();
    const QStringList grafias{current(), outraGrafia, comPonto, atalho};
    const QString exportar = QStringLiteral(
        "O arquivo para onde está se tentando exportar é o mesmo do arquivo atualmente aberto!");
    const QString importar =
        QStringLiteral("O arquivo de onde está se tentando importar é o mesmo do arquivo atualmente aberto!");
    const QByteArray antes = bytes(current());

    for (const QString& modo : {QStringLiteral("Exportar"), QStringLiteral("Importar")}) {
        dialogs.clear();
        open(modo);
        for (const QString& grafia : grafias) {
            dialogs.chooseNextFile(grafia);
        }
        // The cancelled choice ends the round, as the window asks again after each refusal. Four
        // refusals and the cancel make five requests.
        dialogs.chooseNextFile(std::nullopt);
        if (modo == u"Exportar") {
            window->LV->selectAll();
            window->butImportar->click();
        } else {
            window->butSelecionarArquivo->click();
        }
        EXPECT_EQ(dialogs.texts(), QStringList(grafias.size(), modo == u"Exportar" ? exportar : importar))
            << modo.toStdString();
        EXPECT_EQ(dialogs.fileRequests().size(), grafias.size() + 1) << "the dialog comes back each time";
        // In export mode the declaration stays listed, as it was not exported; in import mode no
        // file was accepted, so there is nothing to list.
        EXPECT_EQ(listed().size(), modo == u"Exportar" ? 1 : 0) << modo.toStdString();
    }
    // Typed and entered, it is refused too.
    for (const QString& grafia : grafias) {
        dialogs.clear();
        // Uses the import window that the loop above left open. A typed name is refused with one
        // message and no dialog.
        enter(grafia);
        EXPECT_EQ(dialogs.texts(), QStringList{importar}) << grafia.toStdString();
        EXPECT_EQ(listed(), QStringList());
    }
    // Byte for byte the same, so no attempt wrote to the file, not even through the link.
    EXPECT_EQ(bytes(current()), antes);
    EXPECT_EQ(count(QStringLiteral("tblDeclaração")), 1);
}

TEST_F(ExchangeWindow, AnExistingExportFileAnsweredNoAsksAgainCancelWritesNothingAndYesReplacesIt)
{
    addDeclaration(ieA, 2001);
    const QString existente = env.path(QStringLiteral("existente.mdb"));
    QFile file(existente);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Not a database, so the old content can be recognised by its bytes and a replacement cannot
    // be mistaken for it.
    file.write("ANTIGO");
    file.close();
    open(QStringLiteral("Exportar"));
    window->LV->selectAll();
    // The queue plays two rounds in one click: the file is chosen and answered No, which brings
    // the dialog back; the same file is chosen again and answered Cancel, which ends the export.
    dialogs.chooseNextFile(existente);
    dialogs.answerNext(platform::Answer::No);
    dialogs.chooseNextFile(existente);
    dialogs.answerNext(platform::Answer::Cancel);
    window->butImportar->click();

    const QString pergunta =
        QStringLiteral("O nome do arquivo já existe! Deseja realmente salvar o arquivo com esse "
                       "nome?\r\n\r\nCaso responda Sim, as informações do arquivo existente "
                       "serão perdidas!");
    EXPECT_EQ(dialogs.texts(), (QStringList{pergunta, pergunta}));
    EXPECT_EQ(dialogs.messages().value(0).buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(dialogs.messages().value(0).icon, platform::Icon::Critical);
    EXPECT_EQ(dialogs.fileRequests().size(), 2);
    // Neither No nor Cancel may touch the file, and no scratch file may stay beside it.
    EXPECT_EQ(bytes(existente), QByteArray("ANTIGO"));
    EXPECT_EQ(scratchIn(env.root()), QStringList());
    EXPECT_EQ(listed().size(), 1);

    dialogs.clear();
    window->LV->selectAll();
    dialogs.chooseNextFile(existente);
    dialogs.answerNext(platform::Answer::Yes);
    window->butImportar->click();
    EXPECT_EQ(dialogs.texts(), (QStringList{pergunta, Sucesso}));
    // The text file could not be opened as a database; now it can and holds the one declaration.
    EXPECT_EQ(contentOf(existente).filter(QRegularExpression(QStringLiteral("^tblDeclaração\\|"))).size(), 1);
}

// Covers two targets that cannot be written: a database open in the workspace, and a name in a
// folder that does not exist. Both must end in the same message, with the declaration still
// listed.
TEST_F(ExchangeWindow, AnExportFileThatCannotBeMadeIsToldAndNothingIsWritten)
{
    addDeclaration(ieA, 2001);
    // Another QV database open in the workspace, as a file an import left open.
    const QString aberto = env.path(QStringLiteral("aberto.mdb"));
    Marsolt::MantemDB mantem;
    mantem.NovoArquivo(aberto);
    mantem.Db_Open(aberto);
    const QByteArray antes = bytes(aberto);
    open(QStringLiteral("Exportar"));
    for (const QString& alvo : {aberto, env.path(QStringLiteral("falta/novo.mdb"))}) {
        dialogs.clear();
        window->LV->selectAll();
        dialogs.chooseNextFile(alvo);
        // Meant for the open database, which exists and so brings the overwrite question; the
        // message must come in spite of the Yes.
        dialogs.answerNext(platform::Answer::Yes);
        window->butImportar->click();
        ASSERT_FALSE(dialogs.texts().isEmpty()) << alvo.toStdString();
        EXPECT_TRUE(dialogs.texts().last().startsWith(
            QStringLiteral("O arquivo %1 não pôde ser criado").arg(QDir::toNativeSeparators(alvo))))
            << dialogs.texts().last().toStdString();
        EXPECT_FALSE(dialogs.texts().contains(Sucesso));
        EXPECT_EQ(listed().size(), 1) << "the row stays to be exported";
    }
    EXPECT_EQ(bytes(aberto), antes);
    EXPECT_NE(mantem.qvDB(aberto), nullptr) << "still open";
    // The export must not create the absent folder to make its file fit.
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("falta"))));
    EXPECT_EQ(scratchIn(env.root()), QStringList());
    mantem.Db_close(aberto);
}

// Tries three unusable files: one that does not exist, a database with the right password but
// without QV's tables, and a plain text file. The first also goes through the text box, where the
// message is worded slightly differently from the dialog's.
TEST_F(ExchangeWindow, AFileToImportFromThatIsMissingOrNoQvDatabaseIsRefused)
{
    const QString texto = env.path(QStringLiteral("texto.mdb"));
    QFile file(texto);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("nenhum banco de dados");
    file.close();
    // A database of the installation's key without QV's tables.
    const QString alheio = env.path(QStringLiteral("alheio.mdb"));
    // Made with the installation's password so that it opens, and the refusal comes from the
    // tables it lacks.
    platform::db::Database::create(alheio, Marsolt::MantemDB::databasePassword())
        ->execute(QStringLiteral("CREATE TABLE \"outra\" (\"x\" INTEGER)"));
    const QString faltando = env.path(QStringLiteral("faltando.mdb"));
    const QString naoImportavel = QStringLiteral("O arquivo selecionado não pode ser importado! Selecione um "
                                                 "arquivo exportado pela Declaração do Vardeno.");
    const QString naoAbre = QStringLiteral("Não foi possível abrir o banco de dados.");
    open(QStringLiteral("Importar"));

    enter(faltando);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("O nome do arquivo não existe!\r\n\r\nSelecione um arquivo "
                                         "existente para a importação do arquivo!")});
    EXPECT_EQ(dialogs.messages().value(0).icon, platform::Icon::Critical);
    EXPECT_EQ(dialogs.messages().value(0).title, QStringLiteral("Atenção!"));

    // file chosen, the messages, whether the dialog comes back
    const struct {
        QString arquivo;
        QStringList mensagens;
        bool volta;
    } casos[] = {
        {faltando,
         {QStringLiteral(
             "O nome do arquivo não existe!\r\n\r\nSelecione um arquivo existente para a importação!")},
         true},
        {alheio, {naoImportavel}, true},
        {texto, {naoAbre}, false},
    };
    for (const auto& caso : casos) {
        dialogs.clear();
        dialogs.chooseNextFile(caso.arquivo);
        // Ends the round for the files that bring the dialog back. For the text file it stays
        // unused, as the failed open ends the choice after one request.
        dialogs.chooseNextFile(std::nullopt);
        window->butSelecionarArquivo->click();
        EXPECT_EQ(dialogs.texts(), caso.mensagens) << caso.arquivo.toStdString();
        EXPECT_EQ(dialogs.fileRequests().size(), caso.volta ? 2 : 1) << caso.arquivo.toStdString();
        EXPECT_EQ(listed(), QStringList()) << caso.arquivo.toStdString();
        // The foreign database does open before it is refused, so it has to be closed again.
        EXPECT_EQ(Marsolt::MantemDB().qvDB(caso.arquivo), nullptr) << "nothing is left open";
    }
    dialogs.clear();
    // No file was accepted, so the list is empty and the import has nothing selected.
    window->butImportar->click();
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Não foi selecionado nenhum documento para ser Importado!")});
}

// Imports two declarations from one file in two separate transfers. The file is closed after the
// first, so the second has to open it again, from the name that was listed and not from the text
// box.
TEST_F(ExchangeWindow, EachImportTransferReadsTheListedFileOpeningItAgain)
{
    const QString troca = exchangeFile(QStringLiteral("troca.mdb"), ieA, {2001, 2002});
    open(QStringLiteral("Importar"));
    enter(troca);
    ASSERT_EQ(listed(), (QStringList{ieA + QStringLiteral(" 2001"), ieA + QStringLiteral(" 2002")}));
    // An accepted file moves the focus on to the year box.
    EXPECT_TRUE(hasFocusIn(window->txtExer));

    window->LV->topLevelItem(0)->setSelected(true);
    window->butImportar->click();
    EXPECT_EQ(dialogs.texts(), QStringList{Importada});
    EXPECT_EQ(Marsolt::MantemDB().qvDB(troca), nullptr);

    // The box now names a file that is not there: the row still comes from the file listed.
    window->txtNmArqImport->setText(env.path(QStringLiteral("outro.mdb")));
    dialogs.clear();
    // Row 0 again: the first transfer took its row away, and 2002 moved up.
    window->LV->topLevelItem(0)->setSelected(true);
    window->butImportar->click();
    EXPECT_EQ(dialogs.texts(), QStringList{Importada});
    EXPECT_EQ(listed(), QStringList());
    EXPECT_EQ(count(QStringLiteral("tblDeclaração")), 2);
    // Two municipal shares for each of the two declarations; the copies made before the export
    // were deleted with theirs.
    EXPECT_EQ(count(QStringLiteral("tblTORLU")), 4);
}

// Lets the import of one taxpayer fail in the middle while the other passes.
TEST_F(ExchangeWindow, AFailedCopyKeepsItsRowNamesItAndShowsNoSuccess)
{
    // Filled before the exchange file is made, which exports all listed declarations: the file
    // then holds B 2001 as well as A 2001.
    filled(ieB, 2001);
    const QString troca = exchangeFile(QStringLiteral("troca.mdb"), ieA, {2001});
    // Set on the current database after the export, so it acts on the import alone. It fires once
    // the declaration's own row is in, at its first month.
    exec(
        QStringLiteral("CREATE TRIGGER \"falha\" BEFORE INSERT ON \"tblReferência\" WHEN (SELECT \"IE\" FROM "
                       "\"tblDeclaração\" WHERE \"Declaração\" = NEW.\"Declaração\") = '%1' "
                       "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END")
            .arg(ieB));
    open(QStringLiteral("Importar"));
    dialogs.chooseNextFile(troca);
    window->butSelecionarArquivo->click();
    ASSERT_EQ(listed().size(), 2);
    window->LV->selectAll();
    window->butImportar->click();

    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(
        dialogs.texts()[0].startsWith(QStringLiteral("Não foi possível importar as declarações abaixo")));
    EXPECT_TRUE(dialogs.texts()[0].contains(ieB + QStringLiteral(" - 2001")))
        << dialogs.texts()[0].toStdString();
    EXPECT_FALSE(dialogs.texts()[0].contains(ieA));
    EXPECT_EQ(listed(), QStringList{ieB + QStringLiteral(" 2001")});
    // One declaration and one month, both of A: the row of B written before the failure was taken
    // back.
    EXPECT_EQ(count(QStringLiteral("tblDeclaração")), 1);
    EXPECT_EQ(count(QStringLiteral("tblReferência")), 1);
}

// Checks the two layouts of the window and the width of the company column, which depends on how
// many rows are listed.
TEST_F(ExchangeWindow, ExportModeHidesTheFileRowAndNineteenRowsNarrowTheCompanyName)
{
    open(QStringLiteral("Importar"));
    // The import layout is the measure: there the year row lies below the file row, and in export
    // mode it must lie higher.
    const int linhaDoAno = window->txtExer->y();
    EXPECT_TRUE(window->txtNmArqImport->isVisible());
    EXPECT_TRUE(window->butSelecionarArquivo->isVisible());
    EXPECT_GT(linhaDoAno, window->txtNmArqImport->y());

    // The years 1990 to 2007, 18 declarations; the second pass below adds the nineteenth.
    for (int ano = 1990; ano < 2008; ++ano) {
        addDeclaration(ieA, ano);
    }
    for (const auto& [linhas, largura] : {std::pair{18, 6800}, std::pair{19, 6545}}) {
        if (linhas == 19) {
            addDeclaration(ieA, 2010);
        }
        open(QStringLiteral("Exportar"));
        EXPECT_FALSE(window->Label1->isVisible());
        EXPECT_FALSE(window->txtNmArqImport->isVisible());
        EXPECT_FALSE(window->butSelecionarArquivo->isVisible());
        EXPECT_LT(window->txtExer->y(), linhaDoAno) << "the year row takes the file row's place";
        EXPECT_LT(window->txtExer->y(), window->LV->y());
        ASSERT_EQ(window->LV->topLevelItemCount(), linhas);
        // From 18 rows to 19 the column gives up 255 twips, 6800 - 6545, while the list as a whole
        // keeps its width.
        EXPECT_EQ(window->LV->columnWidth(QV::ListaTransferencia::ColunaRazaoSocial),
                  platform::twipsToPixels(largura));
        EXPECT_EQ(window->LV->width(), platform::twipsToPixels(10190));
    }
    // Narrowed to one row, the column is wide again: the rows shown count, not the declarations in
    // the database.
    typeText(window->txtExer, QStringLiteral("2010"));
    EXPECT_EQ(listed(), QStringList{ieA + QStringLiteral(" 2010")});
    EXPECT_EQ(window->LV->columnWidth(QV::ListaTransferencia::ColunaRazaoSocial),
              platform::twipsToPixels(6800));
}

// Checks the wildcards of the year box against five declarations. A star stands for any run of
// characters, a question mark for one character, # for one digit, and brackets for one character
// of a set, or outside it after an exclamation mark.
TEST_F(ExchangeWindow, TheYearBoxTakesTheOldEnginesPatterns)
{
    addTaxpayer(ieA, QStringLiteral("Águas Claras Comércio de Grãos"));
    addTaxpayer(ieB, QStringLiteral("Pará Madeiras"));
    for (int ano : {1999, 2000, 2003}) {
        addDeclaration(ieA, ano);
    }
    for (int ano : {2009, 2010}) {
        addDeclaration(ieB, ano);
    }
    const auto aguas = [&](const char* ano) {
        return ieA + QStringLiteral(" Águas Claras Comércio de Grãos ") + QString::fromLatin1(ano);
    };
    const auto para = [&](const char* ano) {
        return ieB + QStringLiteral(" Pará Madeiras ") + QString::fromLatin1(ano);
    };
    const QStringList todas = {aguas("1999"), aguas("2000"), aguas("2003"), para("2009"), para("2010")};
    // Years are matched as whole texts: "20#0" takes 2000 and 2010 but not 2003, and "[!2]*"
    // leaves just 1999. The SQL wildcards are plain characters here: as a LIKE pattern "2_10"
    // would find 2010, but the box finds nothing.
    const struct {
        const char16_t* typed;
        QStringList rows;
    } cases[] = {
        {u"*", todas},
        {u"200?", {aguas("2000"), aguas("2003"), para("2009")}},
        {u"200#", {aguas("2000"), aguas("2003"), para("2009")}},
        {u"20#0", {aguas("2000"), para("2010")}},
        {u"200[0-3]", {aguas("2000"), aguas("2003")}},
        {u"[!2]*", {aguas("1999")}},
        {u"*[39]", {aguas("1999"), aguas("2003"), para("2009")}},
        {u"2_10", {}},
        {u"2%", {}},
        {u"", todas},
    };
    open(QStringLiteral("Exportar"));
    for (const auto& [typed, rows] : cases) {
        const QString padrao = QString::fromUtf16(typed);
        SCOPED_TRACE(padrao.toStdString());
        window->txtExer->setFocus();
        QTest::keyClick(window->txtExer, Qt::Key_End);
        // Cleared key by key like a user would, so the list follows the shrinking patterns too,
        // among them unfinished ones such as "200[0-". The last case types nothing and rests on
        // this clearing alone.
        while (!window->txtExer->text().isEmpty()) {
            QTest::keyClick(window->txtExer, Qt::Key_Backspace);
        }
        typeText(window->txtExer, padrao);
        QStringList shown;
        for (int i = 0; i < window->LV->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = window->LV->topLevelItem(i);
            // The company name is included, so accented names are checked along with the years.
            shown << row->text(0) + u' ' + row->text(1) + u' ' + row->text(2);
        }
        EXPECT_EQ(shown, rows);
    }
}

// Opens both modes with a long company name and holds them to a screen of 800 by 600 pixels.
TEST_F(ExchangeWindow, NothingIsCutOffOnTheSmallestScreen)
{
    addTaxpayer(ieA, QStringLiteral("EMPRESA COM UM NOME BEM COMPRIDO DE COMÉRCIO E INDÚSTRIA LTDA"));
    addDeclaration(ieA, 2001);
    for (const QString& modo : {QStringLiteral("Importar"), QStringLiteral("Exportar")}) {
        open(modo);
        window->IniProgressBar();
        // The frame geometry counts the title bar and borders, which the window's own size leaves
        // out.
        EXPECT_LE(window->frameGeometry().width(), 800) << modo.toStdString();
        EXPECT_LE(window->frameGeometry().height(), 600) << modo.toStdString();
        // Compared with an empty list rather than by count, so a failure prints the texts that do
        // not fit.
        EXPECT_EQ(platform::test::clippedTexts(*window), QStringList()) << modo.toStdString();
    }
}

} // namespace QvTela::test

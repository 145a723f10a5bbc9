/*
 * Drives the import control alone, with scripted dialogs, against an exchange file exported from
 * the fixture's own current file. Since that current file already holds the same taxpayers and
 * months, each import runs into the overwrite questions unless a test removes rows first. The
 * tests follow the control's path: listing and sorting, refused and failing files, closing, then
 * imports answered with Yes, No or Cancel and imports that break off midway or at the end. Results
 * are read from three sides: the texts shown, the log of raised signals and the rows of the
 * current file, the last often as a full snapshot taken before and after.
 */
#include "controls/Calvetro/ctl_MASK.h"
#include "data/database/MantemDB.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Ui.h"
#include "transmit/Bexolan/ctl_ImportarQORs.h"
#include "transmit/tests/TrocaFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using Bexolan::ctl_ImportarQORs;
using platform::Answer;
using platform::Value;
using transmit::test::TrocaFixture;

const QString IeA = TrocaFixture::IeA;
const QString IeB = TrocaFixture::IeB;
const QString Sucesso = QStringLiteral("A Importação foi concluída com sucesso.");
const QString EmUso = QStringLiteral("Este arquivo está em uso! Selecione um outro arquivo para importação.");

QDate mes(int m, int a)
{
    return TrocaFixture::mes(m, a);
}

// The question is written out here in full and compared as a whole, so a change of wording,
// spacing or line breaks in the program shows up as a failure.
QString perguntaContribuinte(const QString& ie)
{
    return QStringLiteral("Informações no cadastro do contribuinte IE: ") + ie +
           QStringLiteral(" já existem!\r\n\r\nDeseja sobrepor as informações existentes no cadastro?");
}

QString perguntaReferencia(const QString& mesAno, const QString& ie)
{
    return QStringLiteral("A Referência: ") + mesAno + QStringLiteral(" do Contribuinte com IE: ") + ie +
           QStringLiteral(
               " já existe!\r\n\r\nDeseja sobrepor todas as informações associadas a esta referência?");
}

// The import control over the exchange fixture's current file, which holds already every taxpayer and
// month of the exchange file made from it: A's March and June 2003 and B's RES declaration of May. The
// file's declarations were found consistent, so that the import's own mark shows. Every event the control
// raises is logged.
class ImportOfDeclarations : public ::testing::Test {
protected:
    ImportOfDeclarations()
    {
        // Has to come before the export: the exchange file then carries the mark too, and an
        // imported row without it can only have lost it in the import.
        banco().execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Consistente" = -1)"));
        caminho = troca.path(QStringLiteral("troca.mdb"));
        troca.exporta(caminho, {troca.marco, troca.junho, troca.res});
        // The six signals have the same signature, so their pointers share one type and a single
        // loop can connect them all to the log.
        for (const auto sinal : {&ctl_ImportarQORs::InicioLeitura, &ctl_ImportarQORs::FimLeitura,
                                 &ctl_ImportarQORs::InicioImportacao, &ctl_ImportarQORs::NoMeio,
                                 &ctl_ImportarQORs::FimImportacao, &ctl_ImportarQORs::Fechar}) {
            QObject::connect(&controle, sinal, [this, sinal] { eventos.append(nomeDe(sinal)); });
        }
        // Showing the control runs Inicializa, which finds no file held, leaves the button off and
        // raises nothing, so the log starts empty.
        controle.show();
    }

    static QString nomeDe(void (ctl_ImportarQORs::*sinal)())
    {
        // Pointers to members can be compared for equality but not ordered or used in a switch,
        // hence the search through a table. A signal missing from it would be logged as empty
        // text.
        const std::pair<void (ctl_ImportarQORs::*)(), const char*> nomes[] = {
            {&ctl_ImportarQORs::InicioLeitura, "InicioLeitura"},
            {&ctl_ImportarQORs::FimLeitura, "FimLeitura"},
            {&ctl_ImportarQORs::InicioImportacao, "InicioImportacao"},
            {&ctl_ImportarQORs::NoMeio, "NoMeio"},
            {&ctl_ImportarQORs::FimImportacao, "FimImportacao"},
            {&ctl_ImportarQORs::Fechar, "Fechar"}};
        for (const auto& [s, nome] : nomes) {
            if (s == sinal) {
                return QString::fromLatin1(nome);
            }
        }
        return {};
    }
    static QStringList passos(QString inicio, int n, QString fim = {})
    {
        // passos("InicioLeitura", 4, "FimLeitura") gives six entries. Without fim the list stops
        // at the last NoMeio, which is what a run with no end leaves in the log.
        QStringList lista{inicio};
        for (int i = 0; i < n; ++i) {
            lista << QStringLiteral("NoMeio");
        }
        if (!fim.isEmpty()) {
            lista << fim;
        }
        return lista;
    }

    platform::db::Database& banco() { return *troca.arquivo.banco; }

    // Chooses the file in the open dialog.
    void abre(const QString& arquivo)
    {
        // Queued first, because click() does the whole opening, dialogs included, before it
        // returns.
        dialogs.chooseNextFile(arquivo);
        controle.butSelecionarArquivo->click();
    }
    // Types the name and presses Enter.
    void digita(const QString& nome)
    {
        // Replaces the text instead of adding to it, so that one test can try several names in
        // turn.
        controle.txtNomeArquivo->setText(nome);
        QTest::keyClick(controle.txtNomeArquivo, Qt::Key_Return);
    }
    QStringList coluna(int c) const { return TrocaFixture::coluna(*controle.ListViewQORs, c); }
    // Selects the rows showing those references (of that taxpayer, when given) and clicks Importar.
    void importa(const QList<std::pair<QString, QString>>& linhas)
    {
        // A selection left by an earlier run would otherwise be imported along with the rows asked
        // for.
        controle.ListViewQORs->clearSelection();
        for (int i = 0; i < controle.ListViewQORs->topLevelItemCount(); ++i) {
            QTreeWidgetItem* linha = controle.ListViewQORs->topLevelItem(i);
            for (const auto& [ie, referencia] : linhas) {
                // Compares only the start of the reference, so that "05/2003" also finds the RES
                // row shown as "05/2003 (MAR/JUN)". Two rows of one taxpayer and month would both
                // be selected.
                if (linha->text(ctl_ImportarQORs::ColIE) == ie &&
                    linha->text(ctl_ImportarQORs::ColReferencia).startsWith(referencia)) {
                    linha->setSelected(true);
                }
            }
        }
        // Cleared just before the click, so the log holds the events of this import and none from
        // the opening.
        eventos.clear();
        controle.butImportar->click();
    }
    void clicaCabecalho(int c) { TrocaFixture::clicaCabecalho(*controle.ListViewQORs, c); }

    std::int32_t numero(const QString& sql, const QList<Value>& parametros = {})
    {
        return TrocaFixture::numero(banco(), sql, parametros);
    }
    // The numbers of the taxpayer's declarations of that month.
    QList<std::int32_t> declaracoes(const QString& ie, QDate ref1)
    {
        // Gives a list and not a single number, so a test can tell a replaced declaration (one)
        // from one added beside the old (two).
        QList<std::int32_t> numeros;
        auto linhas =
            platform::db::Recordset::matching(troca.arquivo.banco, QStringLiteral("tblQOR"),
                                              {{QStringLiteral("IE"), ie}, {QStringLiteral("Ref1"), ref1}});
        for (; !linhas.eof(); linhas.moveNext()) {
            numeros.append(linhas.field(QStringLiteral("NroQOR")).toLong());
        }
        return numeros;
    }
    Value campo(const QString& tabela, const QString& coluna, const QString& chave, const Value& valor)
    {
        // Takes the first matching row, and an empty Value when there is none; the keys used in
        // the tests pick out one row.
        const auto linhas = platform::db::Recordset::matching(troca.arquivo.banco, tabela, {{chave, valor}});
        return linhas.eof() ? Value() : linhas.field(coluna);
    }
    // Every row of every declaration table of the current file, in the order stored.
    QStringList retrato()
    {
        QStringList linhas;
        // Covers the taxpayer, the declaration and the tables that hang from them, so a row left
        // behind in a child table shows as well as a changed declaration.
        for (const char* tabela :
             {"tblContribuinte", "tblQOR", "tblPagamento", "tblDetalhesCFOPs", "tblDetalhesInterUFs",
              "tblZFM_ALC", "tblOcorrências", "tblIEsRemetente", "tblIESubstituido", "tblIESubstituto",
              "tblRecibosCredito", "tblTORLU", "tblRegistroExportação"}) {
            // A fixed order by rowid makes two snapshots comparable line by line. A row deleted
            // and written again under a new number counts as a difference.
            auto rs = platform::db::Recordset::table(troca.arquivo.banco, QString::fromUtf8(tabela), {}, {},
                                                     QStringLiteral("rowid"));
            for (; !rs.eof(); rs.moveNext()) {
                QStringList valores{QString::fromUtf8(tabela)};
                for (int i = 0; i < rs.fields().size(); ++i) {
                    const Value v = rs.field(i);
                    // Keeps a null apart from an empty text, which would otherwise look the same
                    // in the joined line.
                    valores << (v.isNull() ? QStringLiteral("<Null>") : v.toText());
                }
                linhas << valores.join(u'|');
            }
        }
        return linhas;
    }

    // Declared before the control and so destroyed after it: the control's destructor closes the
    // exchange file while the fixture and the dialogs still exist.
    TrocaFixture troca;
    platform::test::ScriptedDialogs dialogs;
    ctl_ImportarQORs controle;
    QString caminho;
    QStringList eventos;
};

TEST_F(ImportOfDeclarations, AnOpenedFileListsItsDeclarationsByTheLastDigitOfTheIE)
{
    EXPECT_FALSE(controle.butImportar->isEnabled()) << "nothing to import before a file";
    // A third taxpayer whose IE ends in 2: it comes first, though its IE sorts between the others.
    {
        // The block ends this connection to the file before the control repairs and opens it.
        const auto arquivo = platform::db::Database::open(caminho, Fenlow::MantemDB::databasePassword());
        // Only the IE is given, so the row appears in the list with an empty company name.
        arquivo->execute(QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE") VALUES ('110000000002'))"));
        arquivo->execute(QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib", "Ref1")
                                           VALUES ('110000000002', 1, '04', ?))"),
                         {mes(7, 2003)});
    }
    abre(caminho);

    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_EQ(dialogs.fileRequests()[0].filter, QStringLiteral("Todos os arquivos (*);;(*.mdb)"));
    EXPECT_EQ(dialogs.fileRequests()[0].selectedFilter, QStringLiteral("(*.mdb)"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // The four steps are those of the button, the columns, the filter and the filling of the list.
    EXPECT_EQ(eventos, passos(QStringLiteral("InicioLeitura"), 4, QStringLiteral("FimLeitura")));
    EXPECT_EQ(controle.txtNomeArquivo->text(), caminho);
    EXPECT_TRUE(controle.butImportar->isEnabled());
    // The last digit decides the order. As whole numbers the IEs would put this taxpayer between
    // the other two, so its first place shows that the rest of the number does not count.
    EXPECT_EQ(coluna(ctl_ImportarQORs::ColIE), QStringList({QStringLiteral("110000000002"), IeA, IeA, IeB}));
    EXPECT_EQ(coluna(ctl_ImportarQORs::ColRazaoSocial),
              QStringList({QString(), QStringLiteral("Zeta Comércio"), QStringLiteral("Zeta Comércio"),
                           QStringLiteral("Alfa Indústria")}));
    EXPECT_EQ(coluna(ctl_ImportarQORs::ColReferencia),
              QStringList({QStringLiteral("07/2003"), QStringLiteral("03/2003"), QStringLiteral("06/2003"),
                           QStringLiteral("05/2003 (MAR/JUN)")}));
    // The three exported declarations have the numbers 1 to 3 and the row inserted afterwards got
    // 4, although it is listed first.
    EXPECT_EQ(coluna(ctl_ImportarQORs::ColNroQOR), QStringList({QStringLiteral("4"), QStringLiteral("1"),
                                                                QStringLiteral("2"), QStringLiteral("3")}))
        << "the exchange file's own numbers";
    // Hidden but needed: the import reads the selected declarations' numbers from this column.
    EXPECT_TRUE(controle.ListViewQORs->isColumnHidden(ctl_ImportarQORs::ColNroQOR));
    EXPECT_EQ(controle.ListViewQORs->columnWidth(ctl_ImportarQORs::ColRazaoSocial),
              platform::twipsToPixels(6840));
    EXPECT_TRUE(controle.ListViewQORs->selectedItems().isEmpty());

    // Setting the text does not by itself mean that the box was left, so Inicializa is called to
    // take the month as the filter and fill the list again.
    controle.txtRef->setText(QStringLiteral("06/2003"));
    controle.Inicializa();
    EXPECT_EQ(coluna(ctl_ImportarQORs::ColReferencia), QStringList({QStringLiteral("06/2003")}));
    // The bare mask, with no digit typed, counts as no month and lifts the filter, so the four
    // rows come back.
    controle.txtRef->setText(QStringLiteral("__/____"));
    controle.Inicializa();
    EXPECT_EQ(controle.ListViewQORs->topLevelItemCount(), 4);
}

TEST_F(ImportOfDeclarations, TheCompanyNameNarrowsFromNineteenRows)
{
    // The two sides of the limit: 18 rows keep the full width, one more takes 255 twips off the
    // column.
    const struct {
        int linhas;
        int twips;
    } casos[] = {{18, 6840}, {19, 6585}};
    for (const auto& caso : casos) {
        {
            const auto arquivo = platform::db::Database::open(caminho, Fenlow::MantemDB::databasePassword());
            // Takes away the exported declarations, or those of the previous pass, so that the
            // number of rows is exactly the one under test.
            arquivo->execute(QStringLiteral(R"(DELETE FROM "tblQOR")"));
            // Gives each row its own month: 0 is 01/2001, 11 is 12/2001, 12 is 01/2002 and 18 is
            // 07/2002.
            for (int i = 0; i < caso.linhas; ++i) {
                arquivo->execute(QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib", "Ref1")
                                                   VALUES (?, 1, '01', ?))"),
                                 {IeA, mes(1 + i % 12, 2001 + i / 12)});
            }
        }
        // In the second pass the control still holds this same file from the first. It may be
        // opened again because podeAbrir makes an exception for the held exchange file, and abre
        // closes it before reading it anew.
        abre(caminho);
        ASSERT_EQ(controle.ListViewQORs->topLevelItemCount(), caso.linhas);
        EXPECT_EQ(controle.ListViewQORs->columnWidth(ctl_ImportarQORs::ColRazaoSocial),
                  platform::twipsToPixels(caso.twips))
            << caso.linhas << " rows";
    }
}

TEST_F(ImportOfDeclarations, AHeadingClickSortsAndTheNextBringsBackTheFilesOrder)
{
    abre(caminho);
    // The numbers identify the rows, so comparing them later proves the order itself and not just
    // equal texts.
    const QStringList doArquivo = coluna(ctl_ImportarQORs::ColNroQOR);
    clicaCabecalho(ctl_ImportarQORs::ColReferencia);
    // The sort keys are "200303", "200306" and, for the RES row, a text that begins with "JUN)".
    EXPECT_EQ(coluna(ctl_ImportarQORs::ColReferencia),
              QStringList({QStringLiteral("03/2003"), QStringLiteral("06/2003"),
                           QStringLiteral("05/2003 (MAR/JUN)")}))
        << "by year and month, a RES declaration after every plain month";
    // On a sorted list a click on any heading only restores the file's order, so this one does not
    // sort by company name yet.
    clicaCabecalho(ctl_ImportarQORs::ColRazaoSocial);
    EXPECT_EQ(coluna(ctl_ImportarQORs::ColNroQOR), doArquivo);
    // Now the list is in the file's order and the same heading does sort: "Alfa Indústria" of B
    // comes before "Zeta Comércio" of A.
    clicaCabecalho(ctl_ImportarQORs::ColRazaoSocial);
    EXPECT_EQ(coluna(ctl_ImportarQORs::ColIE), QStringList({IeB, IeA, IeA}));
}

TEST_F(ImportOfDeclarations, AFileOpenInTheProgramIsRefusedHoweverItIsNamed)
{
    const QString atual = platform::Settings::read(platform::context::DbAtual);
    // The same file under a path that differs as text, so a plain comparison of names would miss
    // it.
    const QString outraGrafia =
        QFileInfo(atual).absolutePath() + QStringLiteral("/./") + QFileInfo(atual).fileName();
    const QString ligacao = troca.path(QStringLiteral("ligacao.mdb"));
    // A second name in another place for the current file, which only a check of the file behind
    // the name can recognise.
    ASSERT_TRUE(QFile::link(atual, ligacao));
    // The contents are compared again after both refusals, because the repair in abre writes to
    // the file and must not be reached.
    const QByteArray antes = TrocaFixture::conteudo(atual);

    // One choice to be refused and then a cancel; without the cancel the control would ask again.
    dialogs.chooseNextFile(outraGrafia);
    dialogs.chooseNextFile(std::nullopt);
    controle.butSelecionarArquivo->click();
    EXPECT_EQ(dialogs.texts(), QStringList({EmUso}));
    EXPECT_EQ(dialogs.fileRequests().size(), 2) << "the user chooses again";
    // The cancelled dialog gives an empty text, which replaces the refused path in the box.
    EXPECT_TRUE(controle.txtNomeArquivo->text().isEmpty());
    // InicioLeitura belongs to abre, and a name that fails podeAbrir does not get that far.
    EXPECT_TRUE(eventos.isEmpty()) << "nothing is read";

    dialogs.clear();
    digita(ligacao);
    EXPECT_EQ(dialogs.texts(), QStringList({EmUso})) << "a typed name too";
    EXPECT_FALSE(controle.butImportar->isEnabled());
    EXPECT_EQ(TrocaFixture::conteudo(atual), antes) << "the current file is not repaired";

    // The exchange file itself may be read again.
    dialogs.clear();
    // The first call opens the file. The second names the same file in another way while it is
    // held, and passes because the paths are compared as files.
    digita(caminho);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    digita(QFileInfo(caminho).absolutePath() + QStringLiteral("/./troca.mdb"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    // Closed and read again, the file lists its three rows once, since the list is cleared before
    // it is filled.
    EXPECT_EQ(controle.ListViewQORs->topLevelItemCount(), 3);
}

TEST_F(ImportOfDeclarations, ATypedNameOpensOnEnter)
{
    // Enter in an empty box does nothing at all: no message and no event.
    digita(QString());
    EXPECT_TRUE(eventos.isEmpty());
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // The file is missing, so the check before the opening fails and no reading starts. The
    // sentence at the end of the message is the one for a typed name; the open dialog has a
    // shorter one.
    digita(troca.path(QStringLiteral("nenhum.mdb")));
    EXPECT_EQ(dialogs.texts(),
              QStringList({QStringLiteral("O nome do arquivo não existe!\r\n\r\n"
                                          "Selecione um arquivo existente para a importação do arquivo!")}));
    EXPECT_TRUE(eventos.isEmpty());

    digita(caminho);
    EXPECT_EQ(eventos, passos(QStringLiteral("InicioLeitura"), 4, QStringLiteral("FimLeitura")));
    EXPECT_EQ(controle.ListViewQORs->topLevelItemCount(), 3);
    EXPECT_TRUE(controle.butImportar->isEnabled());
}

TEST_F(ImportOfDeclarations, AFileThatDoesNotOpenEmptiesTheListAndSaysWhy)
{
    const QString texto = troca.path(QStringLiteral("texto.mdb"));
    {
        // The block closes the file, so the text is written out before the control tries to read
        // it.
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é um banco de dados");
    }
    const QString alheio = troca.path(QStringLiteral("alheio.mdb"));
    // Made with the program's own key, so it opens; what it lacks are the declaration tables. That
    // separates this case from a file that cannot be opened.
    platform::db::Database::create(alheio, Fenlow::MantemDB::databasePassword())
        ->execute(QStringLiteral(R"(CREATE TABLE "outra" ("x" INTEGER))"));

    // A good file is opened first, so that the failure has rows, an enabled button and an open
    // file to clear away.
    abre(caminho);
    ASSERT_EQ(controle.ListViewQORs->topLevelItemCount(), 3);
    ASSERT_TRUE(Fenlow::MantemDB::isOpen(caminho));

    dialogs.clear();
    eventos.clear();
    // The text file already fails at the repair, which gives no reason, so the message ends after
    // the file's name and the verdict.
    abre(texto);
    EXPECT_EQ(dialogs.texts(),
              QStringList({QStringLiteral("O arquivo ") + texto + QStringLiteral(" não pode ser aberto!")}));
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
    EXPECT_EQ(controle.ListViewQORs->topLevelItemCount(), 0);
    EXPECT_FALSE(controle.butImportar->isEnabled());
    EXPECT_FALSE(Fenlow::MantemDB::isOpen(caminho)) << "the earlier file was closed";
    EXPECT_FALSE(eventos.contains(QStringLiteral("FimLeitura")));
    EXPECT_EQ(dialogs.fileRequests().size(), 1) << "the typed path stops";

    // A file of this key without the declaration tables: the dialog is offered again.
    dialogs.clear();
    // The cancel is needed here because a file that is no exchange file sends the control back to
    // the dialog.
    dialogs.chooseNextFile(alheio);
    dialogs.chooseNextFile(std::nullopt);
    controle.butSelecionarArquivo->click();
    EXPECT_EQ(dialogs.texts(), QStringList({QStringLiteral("O arquivo selecionado não pode ser importado! "
                                                           "Selecione um arquivo exportado pela QOR.")}));
    EXPECT_EQ(dialogs.fileRequests().size(), 2);
    EXPECT_FALSE(controle.butImportar->isEnabled());
    EXPECT_FALSE(Fenlow::MantemDB::isOpen(alheio));

    dialogs.clear();
    eventos.clear();
    // click() does nothing on a disabled button. Turning it on by hand is the way to reach
    // importa's own test for an empty selection or no file.
    controle.butImportar->setEnabled(true);
    controle.butImportar->click();
    EXPECT_EQ(dialogs.texts(),
              QStringList({QStringLiteral("Não foi selecionado nenhum documento para ser importado!")}));
    // The start is raised before the selection is looked at, so it stands alone in the log.
    EXPECT_EQ(eventos, QStringList({QStringLiteral("InicioImportacao")})) << "and no end";
}

TEST_F(ImportOfDeclarations, ARepairThatFailsAtTheOpeningIsToldAndNothingIsImported)
{
    abre(caminho);
    ASSERT_EQ(controle.ListViewQORs->topLevelItemCount(), 3);
    // An exchange file whose repair at the opening (its occurrences of value 0 go) fails.
    const QString falho = troca.path(QStringLiteral("Falho à Abertura.mdb"));
    // Only the March declaration goes into this file, so the insert below, which takes its rows
    // from tblQOR, adds a single occurrence.
    troca.exporta(falho, {troca.marco});
    {
        const auto arquivo = platform::db::Database::open(falho, Fenlow::MantemDB::databasePassword());
        // An occurrence of value 0 gives the repair something to delete, and the trigger below
        // turns that delete into an error.
        arquivo->execute(QStringLiteral(R"(INSERT INTO "tblOcorrências" ("NroQOR", "CódSubItem", "Valor")
                                           SELECT "NroQOR", '002.01', 0 FROM "tblQOR")"));
        arquivo->execute(QStringLiteral(R"(CREATE TRIGGER "falha" BEFORE DELETE ON "tblOcorrências"
                                           BEGIN SELECT RAISE(ABORT, 'disco cheio'); END)"));
        // Closed by hand so that the control finds the file free, with the trigger already stored
        // in it.
        arquivo->close();
    }
    dialogs.clear();
    eventos.clear();
    // The cancel should stay unused. It is there so that a control that did ask again would end
    // and be caught by the count of requests, not wait for an answer.
    dialogs.chooseNextFile(falho);
    dialogs.chooseNextFile(std::nullopt);
    controle.butSelecionarArquivo->click();
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("O arquivo ") + falho +
                                              QStringLiteral(" não pode ser aberto!\r\n\r\n")))
        << dialogs.texts()[0].toStdString();
    // After the file's name the fixed ending takes 25 characters, line breaks included, so
    // exceeding 30 means at least six characters of reason.
    EXPECT_GT(dialogs.texts()[0].size(), (QStringLiteral("O arquivo ") + falho).size() + 30) << "and why";
    EXPECT_EQ(dialogs.messages()[0].icon, platform::Icon::Critical);
    EXPECT_EQ(dialogs.fileRequests().size(), 1) << "told, not asked again";
    EXPECT_EQ(controle.ListViewQORs->topLevelItemCount(), 0);
    EXPECT_FALSE(controle.butImportar->isEnabled());
    EXPECT_FALSE(eventos.contains(QStringLiteral("FimLeitura")));
    EXPECT_FALSE(Fenlow::MantemDB::isOpen(falho));
    // The earlier exchange file was closed before the new one was tried, and a failure does not
    // bring it back.
    EXPECT_FALSE(Fenlow::MantemDB::isOpen(caminho));

    // Nothing held: Importar, were it clicked, imports nothing and tells no success.
    const QStringList antes = retrato();
    dialogs.clear();
    controle.butImportar->setEnabled(true);
    controle.butImportar->click();
    EXPECT_FALSE(dialogs.texts().contains(Sucesso));
    EXPECT_EQ(retrato(), antes);
}

TEST_F(ImportOfDeclarations, ACurrentFileThatDoesNotOpenIsToldWithItsReason)
{
    abre(caminho);
    const QString alheio = troca.path(QStringLiteral("Alheio.mdb"));
    // Made under another key, so that opening it with the program's key fails.
    platform::db::Database::create(alheio, QStringLiteral("outra-chave"))
        ->execute(QStringLiteral(R"(CREATE TABLE "t" ("x" INTEGER))"));
    QString motivo;
    // Provokes the same error directly to learn its message, so the test does not depend on the
    // wording used by the database layer.
    try {
        platform::db::Database::open(alheio, Fenlow::MantemDB::databasePassword());
    } catch (const platform::Error& erro) {
        motivo = erro.message();
    }
    ASSERT_FALSE(motivo.isEmpty());
    const QString corrente = platform::Settings::read(platform::context::DbAtual);
    // Points the program's current file at the one that does not open, just for the length of the
    // import; the exchange file is already open and its rows can still be selected.
    platform::Settings::write(platform::context::DbAtual, alheio);
    dialogs.clear();
    importa({{IeA, QStringLiteral("03/2003")}});
    platform::Settings::write(platform::context::DbAtual, corrente);
    // Exactly once: the error leaves importa and is told by the guard around the button, with no
    // second notice on the way.
    EXPECT_EQ(dialogs.texts().count(motivo), 1) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_FALSE(dialogs.texts().contains(Sucesso));
    EXPECT_FALSE(eventos.contains(QStringLiteral("FimImportacao")));
}

TEST_F(ImportOfDeclarations, TheExchangeFileClosesWithTheControl)
{
    {
        // A second control in its own block, so that its destructor runs before the checks after
        // the block. The fixture's own control has no file open here.
        ctl_ImportarQORs outro;
        outro.show();
        dialogs.chooseNextFile(caminho);
        outro.butSelecionarArquivo->click();
        ASSERT_EQ(outro.ListViewQORs->topLevelItemCount(), 3);
        EXPECT_TRUE(Fenlow::MantemDB::isOpen(caminho));
    }
    EXPECT_FALSE(Fenlow::MantemDB::isOpen(caminho));
    // Only the exchange file is closed; the workspace still holds the current file.
    EXPECT_TRUE(Fenlow::MantemDB::isOpen(platform::Settings::read(platform::context::DbAtual)));
}

TEST_F(ImportOfDeclarations, OneTaxpayerQuestionThenAReferenceQuestionPerExistingMonth)
{
    // Gives the current file a name and a district that the exchange file does not have, so a kept
    // row and an overwritten one can be told apart.
    banco().execute(
        QStringLiteral(R"(UPDATE "tblContribuinte" SET "RazãoSocial" = 'Nome Antigo', "Bairro" = 'Centro'
                                      WHERE "IE" = ?)"),
        {IeA});
    const std::int32_t receitasAntigas =
        numero(QStringLiteral(R"(SELECT COUNT(*) FROM "tblRecibosCredito")"));
    // Stops the test if there is no credit receipt to lose, as the later check that it is gone
    // would then mean nothing.
    ASSERT_EQ(receitasAntigas, 1);
    abre(caminho);
    dialogs.clear();
    // No answers are scripted, so each question takes its default button: No for the taxpayer, Yes
    // for the months. The results below depend on that.
    importa({{IeA, QStringLiteral("03/2003")}, {IeA, QStringLiteral("06/2003")}});

    // One question for the taxpayer, one for each of the two months and the notice of success. The
    // taxpayer is not asked about again for June.
    ASSERT_EQ(dialogs.messages().size(), 4) << dialogs.texts().join(u'\n').toStdString();
    const platform::MessageRequest& contribuinte = dialogs.messages()[0];
    EXPECT_EQ(contribuinte.text, perguntaContribuinte(IeA));
    EXPECT_EQ(contribuinte.title, QStringLiteral("Atenção!"));
    EXPECT_EQ(contribuinte.buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(contribuinte.icon, platform::Icon::Critical);
    EXPECT_EQ(contribuinte.defaultButton, 2) << "No";
    EXPECT_EQ(dialogs.messages()[1].text, perguntaReferencia(QStringLiteral("03/2003"), IeA));
    EXPECT_EQ(dialogs.messages()[1].defaultButton, 1) << "Yes";
    EXPECT_EQ(dialogs.messages()[1].buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(dialogs.messages()[2].text, perguntaReferencia(QStringLiteral("06/2003"), IeA));
    EXPECT_EQ(dialogs.messages()[3].text, Sucesso);
    EXPECT_EQ(dialogs.messages()[3].title, QStringLiteral("Sucesso!"));
    // Sixteen steps are eight for each of the two replaced declarations. A declaration that is
    // kept ends after two.
    EXPECT_EQ(eventos, passos(QStringLiteral("InicioImportacao"), 16, QStringLiteral("FimImportacao")));
    EXPECT_TRUE(controle.ListViewQORs->selectedItems().isEmpty()) << "the list is set up again";
    EXPECT_EQ(controle.ListViewQORs->topLevelItemCount(), 3);

    // No to the taxpayer: its row as it was.
    EXPECT_EQ(
        campo(QStringLiteral("tblContribuinte"), QStringLiteral("RazãoSocial"), QStringLiteral("IE"), IeA),
        Value(QStringLiteral("Nome Antigo")));
    // Yes to each month: the old declaration gone with its payment and credit receipt, the new one not
    // consistent.
    EXPECT_EQ(numero(QStringLiteral(R"(SELECT COUNT(*) FROM "tblQOR" WHERE "NroQOR" IN (?, ?))"),
                     {troca.marco, troca.junho}),
              0);
    const QList<std::int32_t> junho = declaracoes(IeA, mes(6, 2003));
    ASSERT_EQ(junho.size(), 1);
    ASSERT_EQ(declaracoes(IeA, mes(3, 2003)).size(), 1);
    // The new row has a number above the RES declaration's, so it did not take over the one it
    // replaces.
    EXPECT_GT(junho[0], troca.res);
    EXPECT_EQ(
        campo(QStringLiteral("tblQOR"), QStringLiteral("Consistente"), QStringLiteral("NroQOR"), junho[0]),
        Value(false));
    // This field does not come across from the exchange file, while the one checked next arrives
    // whole, as 32 letters.
    EXPECT_EQ(
        campo(QStringLiteral("tblQOR"), QStringLiteral("ChaveInterna"), QStringLiteral("NroQOR"), junho[0]),
        Value::null());
    EXPECT_EQ(
        campo(QStringLiteral("tblQOR"), QStringLiteral("Autenticação"), QStringLiteral("NroQOR"), junho[0]),
        Value(QString(32, u'A')));
    // The only payment belonged to a replaced declaration and went with it; the import brings none
    // in its place.
    EXPECT_EQ(numero(QStringLiteral(R"(SELECT COUNT(*) FROM "tblPagamento")")), 0);
    EXPECT_EQ(numero(QStringLiteral(R"(SELECT COUNT(*) FROM "tblRecibosCredito" WHERE "Código" = ?)"),
                     {troca.ocorrencia}),
              0)
        << "the replaced occurrence's credit receipt is gone";
    struct Filhas {
        const char* tabela;
        int linhas;
    };
    // The child tables are counted under the new number, so rows still tied to the old one would
    // not be taken for imported ones.
    for (const Filhas& filhas :
         {Filhas{"tblDetalhesCFOPs", 2}, Filhas{"tblDetalhesInterUFs", 1}, Filhas{"tblZFM_ALC", 1},
          Filhas{"tblOcorrências", 1}, Filhas{"tblTORLU", 1}, Filhas{"tblRegistroExportação", 1}}) {
        EXPECT_EQ(numero(QStringLiteral(R"(SELECT COUNT(*) FROM %1 WHERE "NroQOR" = ?)")
                             .arg(platform::db::quoted(QString::fromUtf8(filhas.tabela))),
                         {junho[0]}),
                  filhas.linhas)
            << filhas.tabela;
    }
    const std::int32_t codigo =
        numero(QStringLiteral(R"(SELECT "Código" FROM "tblOcorrências" WHERE "NroQOR" = ?)"), {junho[0]});
    // The occurrence has a new code as well, and the detail tables below refer to that code
    // instead of the declaration's number. They must follow it, or they would point to an
    // occurrence that no longer exists.
    EXPECT_GT(codigo, troca.ocorrencia);
    for (const char* detalhe :
         {"tblIEsRemetente", "tblIESubstituido", "tblIESubstituto", "tblRecibosCredito"}) {
        EXPECT_EQ(numero(QStringLiteral(R"(SELECT COUNT(*) FROM %1 WHERE "Código" = ?)")
                             .arg(platform::db::quoted(QString::fromUtf8(detalhe))),
                         {codigo}),
                  1)
            << detalhe << ": under its occurrence's new code";
    }
    // A date passes through the export and the import unchanged, and a single row shows that the
    // old one was removed.
    EXPECT_EQ(numero(QStringLiteral(R"(SELECT COUNT(*) FROM "tblIESubstituto" WHERE "DataFim" = ?)"),
                     {QDate(2003, 12, 31)}),
              1);
}

TEST_F(ImportOfDeclarations, TheTaxpayerIsOverwrittenOnlyOnYesAndCancelStopsTheRun)
{
    banco().execute(
        QStringLiteral(R"(UPDATE "tblContribuinte" SET "RazãoSocial" = 'Nome Antigo', "Bairro" = 'Centro'
                                      WHERE "IE" = ?)"),
        {IeA});
    abre(caminho);
    const QStringList antes = retrato();

    // Cancel at the very first question. A sorts before B, so the question is A's, and B's row is
    // left untouched.
    dialogs.clear();
    dialogs.answerNext(Answer::Cancel);
    importa({{IeA, QStringLiteral("06/2003")}, {IeB, QStringLiteral("05/2003")}});
    EXPECT_EQ(dialogs.texts(), QStringList({perguntaContribuinte(IeA)})) << "B is not reached";
    // The step comes before its question, so one NoMeio is in the log although nothing was copied.
    EXPECT_EQ(eventos, passos(QStringLiteral("InicioImportacao"), 1)) << "no end";
    EXPECT_EQ(retrato(), antes);

    dialogs.clear();
    // Yes overwrites the taxpayer and No keeps the June declaration. The run still counts as
    // complete and ends with the notice of success.
    dialogs.answerNext(Answer::Yes);
    dialogs.answerNext(Answer::No);
    importa({{IeA, QStringLiteral("06/2003")}});
    EXPECT_EQ(dialogs.texts(), QStringList({perguntaContribuinte(IeA),
                                            perguntaReferencia(QStringLiteral("06/2003"), IeA), Sucesso}));
    EXPECT_EQ(eventos, passos(QStringLiteral("InicioImportacao"), 2, QStringLiteral("FimImportacao")))
        << "two steps for a declaration kept";
    EXPECT_EQ(
        campo(QStringLiteral("tblContribuinte"), QStringLiteral("RazãoSocial"), QStringLiteral("IE"), IeA),
        Value(QStringLiteral("Zeta Comércio")));
    // Overwriting takes over the empty fields too: 'Centro' was set above, and the exchange file
    // has nothing there.
    EXPECT_EQ(campo(QStringLiteral("tblContribuinte"), QStringLiteral("Bairro"), QStringLiteral("IE"), IeA),
              Value::null())
        << "what the file leaves empty";
    EXPECT_EQ(declaracoes(IeA, mes(6, 2003)), QList<std::int32_t>({troca.junho}))
        << "No kept the old declaration";

    dialogs.clear();
    // No for the taxpayer changes nothing, and Cancel at March ends the run before June is asked
    // about.
    dialogs.answerNext(Answer::No);
    dialogs.answerNext(Answer::Cancel);
    // A new snapshot is needed because the run before this one has overwritten the taxpayer.
    const QStringList depois = retrato();
    importa({{IeA, QStringLiteral("03/2003")}, {IeA, QStringLiteral("06/2003")}});
    EXPECT_EQ(dialogs.texts(),
              QStringList({perguntaContribuinte(IeA), perguntaReferencia(QStringLiteral("03/2003"), IeA)}));
    EXPECT_FALSE(eventos.contains(QStringLiteral("FimImportacao")));
    EXPECT_EQ(retrato(), depois);
}

TEST_F(ImportOfDeclarations, CancelAtAnExistingMonthKeepsTheTaxpayerAsAnswered)
{
    banco().execute(
        QStringLiteral(R"(UPDATE "tblContribuinte" SET "RazãoSocial" = 'Nome Antigo' WHERE "IE" = ?)"),
        {IeA});
    abre(caminho);
    dialogs.clear();
    // Cancel comes after the taxpayer was already overwritten. importa concludes the copy even
    // when the run is interrupted, so that answer is kept.
    dialogs.answerNext(Answer::Yes);
    dialogs.answerNext(Answer::Cancel);
    importa({{IeA, QStringLiteral("06/2003")}, {IeB, QStringLiteral("05/2003")}});
    // No question about B, whose row was also selected: Cancel ends the whole run and not just the
    // declaration in hand.
    EXPECT_EQ(dialogs.texts(),
              QStringList({perguntaContribuinte(IeA), perguntaReferencia(QStringLiteral("06/2003"), IeA)}));
    EXPECT_FALSE(eventos.contains(QStringLiteral("FimImportacao")));
    EXPECT_EQ(
        campo(QStringLiteral("tblContribuinte"), QStringLiteral("RazãoSocial"), QStringLiteral("IE"), IeA),
        Value(QStringLiteral("Zeta Comércio")))
        << "overwritten on Yes, kept after the Cancel that followed";
    EXPECT_EQ(declaracoes(IeA, mes(6, 2003)), QList<std::int32_t>({troca.junho}))
        << "the old declaration stays";
}

TEST_F(ImportOfDeclarations, TheSelectionIsImportedInTheOrderOfTheIE)
{
    // B's plain months around A's June, so that sorted by reference the list reads B, A, B.
    const std::int32_t abril = troca.arquivo.declaracao(IeB, QStringLiteral("01"), mes(4, 2003));
    const std::int32_t julho = troca.arquivo.declaracao(IeB, QStringLiteral("01"), mes(7, 2003));
    troca.exporta(caminho, {troca.marco, troca.junho, troca.res, abril, julho});
    abre(caminho);
    // Puts the list in month order first, so that the order of the questions cannot simply come
    // from the file's own order by IE.
    clicaCabecalho(ctl_ImportarQORs::ColReferencia);
    ASSERT_EQ(coluna(ctl_ImportarQORs::ColReferencia),
              QStringList({QStringLiteral("03/2003"), QStringLiteral("04/2003"), QStringLiteral("06/2003"),
                           QStringLiteral("07/2003"), QStringLiteral("05/2003 (MAR/JUN)")}));
    dialogs.clear();
    // Five questions are expected, two about taxpayers and three about months; each gets a No, so
    // the current file stays as it is.
    for (int i = 0; i < 5; ++i) {
        dialogs.answerNext(Answer::No);
    }
    importa({{IeB, QStringLiteral("04/2003")},
             {IeA, QStringLiteral("06/2003")},
             {IeB, QStringLiteral("07/2003")}});
    // From the top the selected rows read B April, A June, B July. They are handled as A June, B
    // April, B July, so B is asked about once and its months keep the order of the list.
    EXPECT_EQ(dialogs.texts(),
              QStringList({perguntaContribuinte(IeA), perguntaReferencia(QStringLiteral("06/2003"), IeA),
                           perguntaContribuinte(IeB), perguntaReferencia(QStringLiteral("04/2003"), IeB),
                           perguntaReferencia(QStringLiteral("07/2003"), IeB), Sucesso}));
}

TEST_F(ImportOfDeclarations, TwoDeclarationsOfOneMonthEachComeWithTheirOwnRows)
{
    const std::int32_t normal = troca.arquivo.declaracao(IeA, QStringLiteral("01"), mes(8, 2003));
    const std::int32_t substitutiva = troca.arquivo.declaracao(IeA, QStringLiteral("01"), mes(8, 2003));
    // Both declarations have the same taxpayer and month, so the type and the CFOP code of their
    // detail rows are what tells them apart.
    banco().execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Tipo" = 2 WHERE "NroQOR" = ?)"), {substitutiva});
    troca.arquivo.linhaCFOP(normal, QStringLiteral("5.101"));
    troca.arquivo.linhaCFOP(substitutiva, QStringLiteral("5.102"));
    troca.exporta(caminho, {normal, substitutiva});
    // Done after the export: the exchange file keeps both August declarations while the current
    // file has none, so there is no month to ask about.
    banco().execute(QStringLiteral(R"(DELETE FROM "tblQOR" WHERE "Ref1" = ?)"), {mes(8, 2003)});
    abre(caminho);
    ASSERT_EQ(controle.ListViewQORs->topLevelItemCount(), 2);

    // The second of the two rows, the substitutive one.
    controle.ListViewQORs->topLevelItem(1)->setSelected(true);
    controle.butImportar->click();
    const QList<std::int32_t> agosto = declaracoes(IeA, mes(8, 2003));
    ASSERT_EQ(agosto.size(), 1);
    EXPECT_EQ(
        campo(QStringLiteral("tblQOR"), QStringLiteral("Tipo"), QStringLiteral("NroQOR"), agosto[0]).toText(),
        QStringLiteral("2"));
    // The code is that of the second declaration and its detail row is alone, so the details were
    // found by the declaration's number and not by its month.
    EXPECT_EQ(campo(QStringLiteral("tblDetalhesCFOPs"), QStringLiteral("CFOP"), QStringLiteral("NroQOR"),
                    agosto[0]),
              Value(QStringLiteral("5.102")));
    EXPECT_EQ(
        numero(QStringLiteral(R"(SELECT COUNT(*) FROM "tblDetalhesCFOPs" WHERE "NroQOR" = ?)"), {agosto[0]}),
        1);
}

TEST_F(ImportOfDeclarations, AFailureInTheMiddleOfADeclarationLeavesTheOldOneWhole)
{
    abre(caminho);
    // Holds the old June with its payment and receipt, which the import has to delete before it
    // can fail.
    const QStringList antes = retrato();
    // The occurrences come fourth of the six child tables.
    banco().execute(QStringLiteral(R"(CREATE TRIGGER "falha" BEFORE INSERT ON "tblOcorrências"
                                      BEGIN SELECT RAISE(ABORT, 'falha provocada'); END)"));
    dialogs.clear();
    // Yes to both questions, so the taxpayer has been overwritten and the old month given up by
    // the time the trigger strikes.
    dialogs.answerNext(Answer::Yes);
    dialogs.answerNext(Answer::Yes);
    importa({{IeA, QStringLiteral("06/2003")}, {IeB, QStringLiteral("05/2003")}});
    banco().execute(QStringLiteral(R"(DROP TRIGGER "falha")"));

    // The failure also takes back the taxpayer's overwriting, unlike a Cancel, after which it
    // stays.
    EXPECT_EQ(retrato(), antes) << "the old June with its payment and receipt, the taxpayer as it was";
    // Two questions and the notice of failure. None is about B, so the failure ended the run.
    ASSERT_EQ(dialogs.messages().size(), 3);
    const QString aviso = dialogs.texts().last();
    EXPECT_TRUE(
        aviso.startsWith(QStringLiteral("A Referência: 06/2003 do Contribuinte com IE: ") + IeA +
                         QStringLiteral(" não foi importada; o banco de dados atual ficou como estava.")))
        << qPrintable(aviso);
    EXPECT_TRUE(aviso.contains(QStringLiteral("\r\n\r\nErro nº "))) << "and why: " << qPrintable(aviso);
    EXPECT_EQ(dialogs.messages().last().icon, platform::Icon::Critical);
    EXPECT_FALSE(eventos.contains(QStringLiteral("FimImportacao")));
}

TEST_F(ImportOfDeclarations, AFileThatRefusesTheImportAtItsEndIsToldAndKeepsNothing)
{
    abre(caminho);
    // Each declaration row leaves a pending row that points nowhere, which the file refuses only when the
    // import is written at its end.
    banco().execute(QStringLiteral(R"(CREATE TABLE "pendente" ("id" INTEGER PRIMARY KEY, "pai" INTEGER )"
                                   R"(REFERENCES "pendente" ("id") DEFERRABLE INITIALLY DEFERRED))"));
    banco().execute(QStringLiteral(R"(CREATE TRIGGER "recusa" AFTER INSERT ON "tblQOR" )"
                                   R"(BEGIN INSERT INTO "pendente" ("pai") VALUES (-1); END)"));
    // Taken after the table and trigger were added. The extra table is not among those in the
    // snapshot, so it cannot disturb the comparison.
    const QStringList antes = retrato();
    dialogs.clear();
    dialogs.answerNext(Answer::Yes);
    dialogs.answerNext(Answer::Yes);
    importa({{IeA, QStringLiteral("06/2003")}});

    EXPECT_EQ(retrato(), antes) << "the old June and the taxpayer as they were";
    // Two questions and one notice. The notice speaks of the declarations as a whole, since what
    // failed was the conclusion of the run and not the copy of one month.
    ASSERT_EQ(dialogs.messages().size(), 3) << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_TRUE(dialogs.texts().last().startsWith(
        QStringLiteral("As declarações não foram importadas; o banco de dados atual ficou como estava.\r\n\r\nErro nº ")))
        << qPrintable(dialogs.texts().last());
    EXPECT_EQ(dialogs.messages().last().icon, platform::Icon::Critical);
    EXPECT_FALSE(dialogs.texts().contains(Sucesso));
    // importa returns as soon as the conclusion reports failure, before the end event, the new
    // set-up of the list and the notice of success.
    EXPECT_FALSE(eventos.contains(QStringLiteral("FimImportacao")));
}

TEST_F(ImportOfDeclarations, TheCloseButtonAsksTheHostToClose)
{
    controle.ButFechar->click();
    // The click raises the one signal and does nothing else; whoever hosts the control decides how
    // to close. Showing the control without a file logged no event before it.
    EXPECT_EQ(eventos, QStringList({QStringLiteral("Fechar")}));
}

} // namespace

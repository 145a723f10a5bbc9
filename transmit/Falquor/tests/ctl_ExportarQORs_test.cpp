/*
 * Drives the export control through its reference box, list and export button, and checks what the
 * list shows and what the written file holds. The fixture supplies a current database with three
 * declarations of two taxpayers, and scripted dialogs stand in for the user, so a test has to
 * queue its file choices and answers before it clicks the button. Results are read back from the
 * recorded dialogs, the control's signals, the bytes of the target or queries on the new file.
 * Each test runs on a fixture object of its own, so rows it deletes or adds do not reach the next
 * one.
 */
#include "controls/Calvetro/ctl_MASK.h"
#include "data/database/MantemDB.h"
#include "platform/ContextKeys.h"
#include "platform/Dates.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Ui.h"
#include "transmit/Falquor/ctl_ExportarQORs.h"
#include "transmit/tests/TrocaFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using Falquor::ctl_ExportarQORs;
using platform::Answer;
using platform::Value;

using transmit::test::TrocaFixture;

const QString IeA = TrocaFixture::IeA;
const QString IeB = TrocaFixture::IeB;
// Both texts are compared whole with what the control shows, so a change of wording there has to
// be made here too.
const QString SemSelecao = QStringLiteral("Não foi selecionado nenhum documento para ser exportado!");
const QString Sucesso = QStringLiteral("A exportação foi concluída com sucesso.");

// Month first, then year: mes(6, 2003) is the value stored in Ref1 for June 2003, and a query can
// compare with it directly.
QDate mes(int m, int a)
{
    return TrocaFixture::mes(m, a);
}

// The export control over the two taxpayers of the exchange fixture: A with March and June 2003 (June with
// every kind of child row, a payment and an internal key that an export must leave behind), B with a RES
// declaration of May 2003 whose half-year begins in March.
class ExportOfDeclarations : public ::testing::Test {
protected:
    // Names the target without creating it; the test of the cancelled dialog relies on no file
    // being there.
    ExportOfDeclarations() { alvo = arquivo.path(QStringLiteral("troca.mdb")); }

    // The control shown, its list filled for the month typed (empty: every month).
    void mostra(const QString& texto = {})
    {
        // Showing a control that is already visible raises no show event, so a second call within
        // one test depends on the explicit Inicializa below to refill the list. An empty text
        // leaves the box as it stands; it does not clear it.
        controle.show();
        if (!texto.isEmpty()) {
            controle.txtRef->setText(texto);
        }
        controle.Inicializa();
    }
    QStringList coluna(int c) const { return TrocaFixture::coluna(*controle.ListViewQORs, c); }
    // Call it after the last refill: a list just filled has no row selected.
    void selecionaTudo()
    {
        for (int i = 0; i < controle.ListViewQORs->topLevelItemCount(); ++i) {
            controle.ListViewQORs->topLevelItem(i)->setSelected(true);
        }
    }
    void clicaCabecalho(int c) { TrocaFixture::clicaCabecalho(*controle.ListViewQORs, c); }
    static QByteArray conteudo(const QString& caminho) { return TrocaFixture::conteudo(caminho); }
    // Only the exchange file and the current database are in the folder: no scratch file left behind.
    QStringList arquivosDaPasta() const
    {
        // Hidden files are listed too, so a scratch file under a hidden name would show up. The
        // names come sorted, which lets two listings be compared directly.
        return QDir(QFileInfo(alvo).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    }

    // The order of these members matters: arquivo and the row numbers are taken from troca, which
    // must be built before them. The control comes after the database and the scripted dialogs,
    // and so is destroyed before them.
    TrocaFixture troca;
    Hulvane::test::DeclaracaoFixture& arquivo = troca.arquivo;
    platform::test::ScriptedDialogs dialogs;
    ctl_ExportarQORs controle;
    // Keys as the source file holds them: the NroQOR of three declarations and the Código of
    // June's occurrence.
    const std::int32_t marco = troca.marco, junho = troca.junho, res = troca.res,
                       ocorrencia = troca.ocorrencia;
    QString alvo;
};

TEST_F(ExportOfDeclarations, TheListShowsEveryMonthOrTheTypedOneWithTheHalfYearOfARes)
{
    mostra();
    // Before any sort A's two months stand together, which puts June ahead of May. The sorting
    // tests need this, since it differs from the order by reference.
    EXPECT_EQ(coluna(ctl_ExportarQORs::ColIE), QStringList({IeA, IeA, IeB}));
    EXPECT_EQ(coluna(ctl_ExportarQORs::ColReferencia),
              QStringList({QStringLiteral("03/2003"), QStringLiteral("06/2003"),
                           QStringLiteral("05/2003 (MAR/JUN)")}));
    // The hidden key of the RES row comes from its own month, May, not from the March that begins
    // its half-year.
    EXPECT_EQ(coluna(ctl_ExportarQORs::ColRefOculta),
              QStringList({QStringLiteral("200303"), QStringLiteral("200306"), QStringLiteral("200305")}));
    EXPECT_EQ(coluna(ctl_ExportarQORs::ColNroQOR),
              QStringList({QString::number(marco), QString::number(junho), QString::number(res)}));
    // The number column is hidden but still filled, so the tests can use it to tell which
    // declarations are listed.
    EXPECT_TRUE(controle.ListViewQORs->isColumnHidden(ctl_ExportarQORs::ColNroQOR));
    EXPECT_TRUE(controle.ListViewQORs->selectedItems().isEmpty());

    controle.txtRef->setText(QStringLiteral("06/2003"));
    controle.Inicializa();
    EXPECT_EQ(coluna(ctl_ExportarQORs::ColNroQOR), QStringList({QString::number(junho)}));
    controle.txtRef->setText(QStringLiteral("13/2003"));
    controle.Inicializa();
    EXPECT_EQ(coluna(ctl_ExportarQORs::ColNroQOR), QStringList({QString::number(junho)}))
        << "an impossible month keeps the last filter";
}

TEST_F(ExportOfDeclarations, TheCompanyNameNarrowsWhenTheListScrolls)
{
    // Eighteen rows leave the company name at its full 6840 twips; the nineteenth makes the list
    // scroll and takes 255 twips from it, leaving 6585.
    const struct {
        int linhas;
        int twips;
    } casos[] = {{18, 6840}, {19, 6585}};
    for (const auto& caso : casos) {
        // The fixture's own declarations go too, so that the list holds exactly the number of rows
        // the case asks for.
        arquivo.banco->execute(QStringLiteral(R"(DELETE FROM "tblQOR")"));
        for (int i = 0; i < caso.linhas; ++i) {
            // Gives every row a month of its own: i = 11 is December 2001, i = 12 gives 1 + 0 and
            // 2001 + 1, January 2002, and the last row of the longer case, i = 18, is July 2002.
            arquivo.declaracao(IeA, QStringLiteral("01"), mes(1 + i % 12, 2001 + i / 12));
        }
        mostra();
        ASSERT_EQ(controle.ListViewQORs->topLevelItemCount(), caso.linhas);
        EXPECT_EQ(controle.ListViewQORs->columnWidth(ctl_ExportarQORs::ColRazaoSocial),
                  platform::twipsToPixels(caso.twips))
            << caso.linhas << " rows";
    }
}

TEST_F(ExportOfDeclarations, TheReferenceSortsByYearAndMonthAndTurnsOnASecondClick)
{
    mostra();
    clicaCabecalho(ctl_ExportarQORs::ColReferencia);
    EXPECT_EQ(coluna(ctl_ExportarQORs::ColRefOculta),
              QStringList({QStringLiteral("200303"), QStringLiteral("200305"), QStringLiteral("200306")}));
    clicaCabecalho(ctl_ExportarQORs::ColReferencia);
    EXPECT_EQ(coluna(ctl_ExportarQORs::ColRefOculta),
              QStringList({QStringLiteral("200306"), QStringLiteral("200305"), QStringLiteral("200303")}));
    // By company name B comes first, the reverse of the order the list was filled in, so an
    // unsorted list could not pass this check.
    clicaCabecalho(ctl_ExportarQORs::ColRazaoSocial);
    EXPECT_EQ(coluna(ctl_ExportarQORs::ColIE), QStringList({IeB, IeA, IeA}));
}

TEST_F(ExportOfDeclarations, AListRefilledInTheFilesOrderSortsAfreshOnTheNextClick)
{
    mostra();
    clicaCabecalho(ctl_ExportarQORs::ColReferencia);
    // Another month typed, then every month again: the list is back in the file's order.
    controle.txtRef->setText(QStringLiteral("06/2003"));
    controle.Inicializa();
    controle.txtRef->setText(QString());
    controle.Inicializa();
    // The refill has to bring back the unsorted order, otherwise the click below would prove
    // nothing.
    ASSERT_EQ(coluna(ctl_ExportarQORs::ColRefOculta),
              QStringList({QStringLiteral("200303"), QStringLiteral("200306"), QStringLiteral("200305")}));
    // Were the ascending sort of the first click still remembered, this one would count as a
    // second click and turn the list to descending.
    clicaCabecalho(ctl_ExportarQORs::ColReferencia);
    EXPECT_EQ(coluna(ctl_ExportarQORs::ColRefOculta),
              QStringList({QStringLiteral("200303"), QStringLiteral("200305"), QStringLiteral("200306")}))
        << "ascending: the list showed no order by reference";
}

TEST_F(ExportOfDeclarations, NothingSelectedOrACancelledDialogWritesNothing)
{
    mostra();
    // Watches both halves of the test: neither an empty selection nor a cancelled dialog may
    // announce the start of an export.
    QSignalSpy inicios(&controle, &ctl_ExportarQORs::InicioImportacao);
    controle.butExportar->click();
    EXPECT_EQ(dialogs.texts(), QStringList({SemSelecao}));
    EXPECT_TRUE(dialogs.fileRequests().isEmpty()) << "no dialog without a selection";

    dialogs.clear();
    selecionaTudo();
    // An empty choice plays the user cancelling the file dialog.
    dialogs.chooseNextFile(std::nullopt);
    controle.butExportar->click();
    EXPECT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(alvo));
    EXPECT_EQ(inicios.count(), 0);
}

TEST_F(ExportOfDeclarations, AnExistingFileIsReplacedOnlyOnYes)
{
    // dialogos counts the file dialogs opened. No leads back to a second one, which is then
    // cancelled, so 2; Cancel ends the run and Yes goes on to write, so 1 each.
    const struct {
        const char* caso;
        QList<Answer> respostas;
        int dialogos;
        bool substituido;
    } casos[] = {
        {"No asks again, then cancelled", {Answer::No}, 2, false},
        {"Cancel", {Answer::Cancel}, 1, false},
        {"Yes", {Answer::Yes}, 1, true},
    };
    for (const auto& caso : casos) {
        // Each case starts from the same old file, because an earlier case may have left an
        // exported database in its place.
        QFile::remove(alvo);
        {
            // The inner block closes the file, so its bytes are on disk before the export finds
            // it.
            QFile antigo(alvo);
            ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
            antigo.write("antigo");
        }
        dialogs.clear();
        mostra();
        selecionaTudo();
        dialogs.chooseNextFile(alvo);
        for (const Answer r : caso.respostas) {
            dialogs.answerNext(r);
        }
        // Meant for the second file dialog, which only the answer No reaches.
        dialogs.chooseNextFile(std::nullopt);
        controle.butExportar->click();
        EXPECT_EQ(dialogs.fileRequests().size(), caso.dialogos) << caso.caso;
        ASSERT_FALSE(dialogs.messages().isEmpty()) << caso.caso;
        // The overwrite question must be the first message of the case, which is why the dialogs
        // are cleared at the top of the loop.
        EXPECT_EQ(dialogs.messages().first().buttons, platform::Buttons::YesNoCancel) << caso.caso;
        // An exported database can never equal these six bytes, so comparing the content tells
        // whether the file was replaced.
        EXPECT_EQ(conteudo(alvo) == "antigo", !caso.substituido) << caso.caso;
        EXPECT_EQ(dialogs.texts().contains(Sucesso), caso.substituido) << caso.caso;
    }
}

TEST_F(ExportOfDeclarations, TheFileHoldsTheSelectionUnderNewNumbersWithoutPayments)
{
    mostra();
    clicaCabecalho(ctl_ExportarQORs::ColReferencia); // A, B, A: A's declarations apart
    selecionaTudo();
    QSignalSpy passos(&controle, &ctl_ExportarQORs::NoMeio);
    QSignalSpy inicios(&controle, &ctl_ExportarQORs::InicioImportacao);
    QSignalSpy fins(&controle, &ctl_ExportarQORs::FimImportacao);
    dialogs.chooseNextFile(alvo);
    controle.butExportar->click();
    EXPECT_EQ(dialogs.texts(), QStringList({Sucesso}));
    // The count of progress steps is exact for this selection of three declarations; a step added
    // to or taken from the export changes it.
    EXPECT_EQ(passos.count(), 2 + 3 + 3);
    EXPECT_EQ(inicios.count(), 1);
    EXPECT_EQ(fins.count(), 1);
    EXPECT_TRUE(controle.ListViewQORs->selectedItems().isEmpty()) << "the list is set up again";

    // From here on troca is the exported file and hides the fixture member of the same name.
    auto troca = platform::db::Database::open(alvo, Fenlow::MantemDB::databasePassword());
    // Reads any single number, not just a count: the new NroQOR and Código below come through it
    // as well.
    const auto contagem = [&](const QString& sql, const QList<Value>& parametros = {}) {
        return troca->scalar(sql, parametros, platform::db::FieldType::Long).toLong();
    };
    const auto texto = [&](const QString& sql) {
        return troca->scalar(sql, {}, platform::db::FieldType::Text).textOrEmpty();
    };
    EXPECT_EQ(texto(QStringLiteral(R"(SELECT group_concat("IE", ',') FROM
                                      (SELECT "IE" FROM "tblContribuinte" ORDER BY "IE"))")),
              IeA + u',' + IeB)
        << "one row per taxpayer, though A came twice apart";
    EXPECT_EQ(contagem(QStringLiteral(R"(SELECT COUNT(*) FROM "tblQOR")")), 3);
    // With three rows, a highest number of 3 means that the target numbered them from 1.
    EXPECT_EQ(contagem(QStringLiteral(R"(SELECT MAX("NroQOR") FROM "tblQOR")")), 3)
        << "the target's own numbers";
    // A Null key is not counted either, since comparing Null with a text is never true; the check
    // passes for Null and for empty text.
    EXPECT_EQ(contagem(QStringLiteral(R"(SELECT COUNT(*) FROM "tblQOR" WHERE "ChaveInterna" <> '')")), 0);
    EXPECT_EQ(contagem(QStringLiteral(R"(SELECT COUNT(*) FROM "tblPagamento")")), 0);
    // The new number is not known beforehand, so June is found in the target by its reference.
    const std::int32_t novoJunho =
        contagem(QStringLiteral(R"(SELECT "NroQOR" FROM "tblQOR" WHERE "Ref1" = ?)"), {mes(6, 2003)});
    struct Filhas {
        const char* tabela;
        int linhas;
    };
    for (const Filhas& filhas :
         {Filhas{"tblDetalhesCFOPs", 2}, Filhas{"tblDetalhesInterUFs", 1}, Filhas{"tblZFM_ALC", 1},
          Filhas{"tblOcorrências", 1}, Filhas{"tblTORLU", 1}, Filhas{"tblRegistroExportação", 1}}) {
        const QString tabela = platform::db::quoted(QString::fromUtf8(filhas.tabela));
        EXPECT_EQ(contagem(QStringLiteral(R"(SELECT COUNT(*) FROM %1 WHERE "NroQOR" = ?)").arg(tabela),
                           {novoJunho}),
                  filhas.linhas)
            << filhas.tabela << ": the child rows follow their declaration's new number";
        // The total equals June's own count, so no child row hangs on another declaration or on a
        // number from the source.
        EXPECT_EQ(contagem(QStringLiteral(R"(SELECT COUNT(*) FROM %1)").arg(tabela)), filhas.linhas)
            << filhas.tabela;
    }
    const std::int32_t codigo = contagem(QStringLiteral(R"(SELECT "Código" FROM "tblOcorrências")"));
    // The codes must differ for the loop below to mean anything: were they equal, detail rows
    // copied under the source's code would pass it too.
    EXPECT_NE(codigo, ocorrencia);
    for (const char* detalhe :
         {"tblIEsRemetente", "tblIESubstituido", "tblIESubstituto", "tblRecibosCredito"}) {
        EXPECT_EQ(contagem(QStringLiteral(R"(SELECT COUNT(*) FROM %1 WHERE "Código" = ?)")
                               .arg(platform::db::quoted(QString::fromUtf8(detalhe))),
                           {codigo}),
                  1)
            << detalhe << ": under its occurrence's new code";
    }
    // The version row of the new file carries the source's text, not the one a new file starts
    // with.
    EXPECT_EQ(texto(QStringLiteral(R"(SELECT "Observação" FROM "tblVersão")")), QStringLiteral("da origem"));
}

TEST_F(ExportOfDeclarations, AnOpenFileIsRefusedAndAFailedRunKeepsTheExistingFile)
{
    mostra();
    selecionaTudo();
    const QString atualPath = platform::Settings::read(platform::context::DbAtual);
    ASSERT_FALSE(atualPath.isEmpty());
    // The bytes are kept so that the refusal can be shown to leave the current database untouched.
    const QByteArray atual = conteudo(atualPath);
    // The current database under another spelling of its path.
    dialogs.chooseNextFile(QFileInfo(atualPath).absolutePath() + QStringLiteral("/./") +
                           QFileInfo(atualPath).fileName());
    // After the refusal the file dialog opens again; this cancels it and ends the run.
    dialogs.chooseNextFile(std::nullopt);
    controle.butExportar->click();
    EXPECT_EQ(dialogs.fileRequests().size(), 2) << "the user chooses again";
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_NE(dialogs.messages().first().buttons, platform::Buttons::YesNoCancel) << "no overwrite question";
    EXPECT_EQ(conteudo(atualPath), atual);

    {
        QFile antigo(alvo);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }
    // Taken once the old file exists, so that any extra name found after the failed run is a
    // leftover of that run.
    const QStringList antes = arquivosDaPasta();
    dialogs.clear();
    // The list must be filled and selected before the row is deleted. A later refill would drop
    // the missing declaration, and the run would succeed.
    mostra();
    selecionaTudo();
    // A declaration gone after the list was filled: the copy fails halfway.
    arquivo.banco->execute(QStringLiteral(R"(DELETE FROM "tblQOR" WHERE "NroQOR" = ?)"), {res});
    dialogs.chooseNextFile(alvo);
    dialogs.answerNext(Answer::Yes);
    QSignalSpy fins(&controle, &ctl_ExportarQORs::FimImportacao);
    controle.butExportar->click();
    EXPECT_FALSE(dialogs.texts().contains(Sucesso));
    EXPECT_EQ(fins.count(), 1) << "the bar stops";
    EXPECT_EQ(dialogs.messages().size(), 2) << "the question, then the error";
    // The user had answered Yes, so it is the failed run alone that spares the old file.
    EXPECT_EQ(conteudo(alvo), QByteArray("antigo"));
    EXPECT_EQ(arquivosDaPasta(), antes) << "no scratch file left";
}

} // namespace

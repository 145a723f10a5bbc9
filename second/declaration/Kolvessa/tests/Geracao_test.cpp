/*
 * Runs generations from the screen's lists and checks what they leave behind: the counter and work
 * files, the output folder, the messages and the marking in the database. The fixture stores five
 * declarations and enters the screen; the tests select some, generate, and read the results back
 * from disk, from the database and from the recorded dialogs and services. A successful run takes
 * a name from the counter, writes a .prf in the work folder, has it certified into a .KWT, puts
 * that into the output folder, marks the declarations and then asks its questions. The last test
 * uses the default writer and certification instead of the recording ones.
 */
#include "platform/Installation.h"
#include "platform/TextLines.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "second/data/database/BancoAtual.h"
#include "second/data/database/CorrigeConverteDB.h"
#include "second/data/database/MantemDB.h"
#include "second/declaration/Kolvessa/tests/GerarTest.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <optional>
#include <tuple>

namespace Kolvessa::test {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

const QString Atencao = QStringLiteral("Atenção!");
const QString Falhou =
    QStringLiteral("Houve problemas na geração do arquivo. Por favor, contacte o pessoal de suporte.");

// Company names in the opposite order of their registrations.
const QString Ie1 = QStringLiteral("100.000.001.111");
const QString Ie2 = QStringLiteral("100.000.002.112");
const QString Ie3 = QStringLiteral("100.000.003.113");
const QString IeSubst = QStringLiteral("100.000.004.114");
const QString IeColig = QStringLiteral("100.000.005.115");

// Holds three normal declarations, one substitutive and one coligida, so that tabs 1 to 3 each
// have something to select. The helpers either drive a generation or read back one of its traces.
class GeracaoTest : public GerarTest {
protected:
    GeracaoTest()
    {
        // The database copies are made from the model, which the program's start learns from the repair.
        Marsolt::MantemDB mantem;
        // The repair runs with the database closed. It is opened again before the binding is reset
        // and the declarations are stored, so both work on the reopened file. The result of the
        // repair is checked with EXPECT because the ASSERT macros cannot be used in a constructor.
        mantem.Db_close(current());
        QString caminho;
        EXPECT_TRUE(Marsolt::CorrigeConverteDB().Corrige(caminho));
        mantem.Db_Open(current());
        Marsolt::resetBancoAtualForTests(); // the screen binds to the file open now
        // Stored in the order ALFA, BETA, GAMA, which is the reverse of their registrations.
        // Neither the order of creation nor that of the company names can therefore pass for the
        // order by registration, n1, n2, n3.
        n3 = declaracao(Ie3, QStringLiteral("ALFA"), 2002, 1, true);
        n2 = declaracao(Ie2, QStringLiteral("BETA"), 2002, 1, true);
        n1 = declaracao(Ie1, QStringLiteral("GAMA"), 2002, 1, true);
        nSubst = declaracao(IeSubst, QStringLiteral("DELTA"), 2002, 2, true);
        // These two months are the "tblReferência" rows that the substitutive test expects to find
        // in the copied database.
        addMonth(nSubst, 1, true);
        addMonth(nSubst, 2, true);
        nColig = declaracao(IeColig, QStringLiteral("ÉPSILON"), 2001, 3, true);
        // Must come last: the lists are read when the focus enters the screen, so declarations
        // stored later would not be on them yet.
        entra();
    }

    // Selects the declarations in the order given (the order of a user's clicks) and generates, with the
    // questions answered and the save dialog choosing as given.
    void geraCom(int aba, const QStringList& ies, std::initializer_list<Answer> respostas = {},
                 std::initializer_list<std::optional<QString>> arquivos = {})
    {
        mudaAba(aba);
        seleciona(aba, ies);
        // Drops the messages of an earlier run before the answers are queued, so a test that
        // generates several times can count its messages from 0 after each run.
        dialogs.clear();
        for (const Answer resposta : respostas) {
            dialogs.answerNext(resposta);
        }
        for (const std::optional<QString>& arquivo : arquivos) {
            dialogs.chooseNextFile(arquivo);
        }
        gera(aba);
    }
    // Whether the declaration is marked generated, with the date of the marking.
    std::optional<QDateTime> marcada(std::int32_t numero)
    {
        const platform::Value transmitida =
            scalar(QStringLiteral("SELECT \"Transmitida\" FROM \"tblDeclaração\" WHERE \"Declaração\" = ?"),
                   {numero});
        const platform::Value data =
            scalar(QStringLiteral("SELECT \"DataGeração\" FROM \"tblDeclaração\" WHERE \"Declaração\" = ?"),
                   {numero});
        // The two columns must agree: a null or false flag goes with no date, a true flag with a
        // date. As this runs on each call, a half-done marking also fails the tests that compare
        // just the date.
        EXPECT_EQ(transmitida.isNull() || !transmitida.toBool(), data.isNull()) << numero;
        return data.isNull() ? std::nullopt : std::optional<QDateTime>(data.toDateTime());
    }
    QString contador(const QString& trabalho = QStringLiteral("LogNorm"))
    {
        return QString::fromLatin1(conteudo(pasta(trabalho + QStringLiteral("/Conta.txt"))));
    }
    // Creates the parent folders first, so a test can place a file before any generation has made
    // them. A failed ASSERT leaves this helper but not the calling test. The file is closed on
    // return, so its content is complete by then.
    void escreve(const QString& caminho, const QByteArray& dados)
    {
        QDir().mkpath(QFileInfo(caminho).path());
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(dados);
    }
    // Finds the first message whose text begins with `inicio`, or gives nullptr. Use the pointer
    // before the next `geraCom`, which clears the messages.
    const platform::MessageRequest* mensagem(const QString& inicio) const
    {
        for (const platform::MessageRequest& m : dialogs.messages()) {
            if (m.text.startsWith(inicio)) {
                return &m;
            }
        }
        return nullptr;
    }

    std::int32_t n1 = 0, n2 = 0, n3 = 0, nSubst = 0, nColig = 0;
};

TEST_F(GeracaoTest, NamesComeFromTheCounterOfEachType)
{
    struct Caso {
        const char* descricao;
        int aba;
        const char* antes; // the counter's content before; nullptr: no file
        const char* nome;
    };
    // The first three rows generate the same declaration, so one that is already marked must still
    // be selectable and able to be generated again.
    const Caso casos[] = {
        {"no counter file", 1, nullptr, "DN0212001"},
        {"the next in the month", 1, "DN0212001", "DN0212002"},
        {"a new month restarts after a high number", 1, "DN0211999", "DN0212001"},
        {"substitutive", 2, nullptr, "DS0212001"},
        {"coligida", 3, "DC0212041", "DC0212042"},
    };
    // Indexed by tab number; the empty string fills place 0 because tabs count from 1.
    const QStringList ies{QString(), Ie1, IeSubst, IeColig};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        const PastasDaAba pastas = pastasDaAba(caso.aba);
        const QString arquivo = pasta(pastas.trabalho + QStringLiteral("/Conta.txt"));
        if (caso.antes != nullptr) {
            escreve(arquivo, caso.antes);
        } else {
            // Removes what an earlier row of the same tab may have left, so a row without a
            // counter does not depend on its place in the table.
            QFile::remove(arquivo);
        }
        geraCom(caso.aba, {ies[caso.aba]});
        // Nine bytes, no line end.
        EXPECT_EQ(conteudo(arquivo), QByteArray(caso.nome));
        ASSERT_FALSE(gravados.isEmpty());
        // The recorded writes pile up over the rows, so the last one belongs to this row.
        EXPECT_EQ(gravados.last().caminho,
                  pasta(pastas.trabalho + u'/' + QString::fromLatin1(caso.nome) + QStringLiteral(".prf")));
        EXPECT_TRUE(
            arquivosEm(pastas.saida).contains(QString::fromLatin1(caso.nome) + QStringLiteral(".KWT")));
    }
}

TEST_F(GeracaoTest, ThreeNormalDeclarationsInOneFileByRegistration)
{
    // An older result in the output folder is gone after the generation.
    escreve(pasta(QStringLiteral("TNormal/DN0211007.KWT")), "velho");
    // Selected in their companies' order: ALFA, BETA, GAMA.
    geraCom(1, {Ie3, Ie2, Ie1});

    ASSERT_EQ(gravados.size(), 1);
    EXPECT_EQ(gravados[0].caminho, pasta(QStringLiteral("LogNorm/DN0212001.prf")));
    EXPECT_EQ(gravados[0].anunciadas, 3);
    // The rows were selected as n3, n2, n1, so this order shows that the generation sorts by
    // registration and follows neither the clicks nor the company names.
    EXPECT_EQ(gravados[0].declaracoes, (QList<std::int32_t>{n1, n2, n3}));
    EXPECT_TRUE(gravados[0].fechado);
    EXPECT_EQ(gravados[0].data, Agora);
    EXPECT_EQ(certificador->caminhos, QStringList{pasta(QStringLiteral("LogNorm/DN0212001.prf"))});
    EXPECT_EQ(certificador->chaves, QStringList{QStringLiteral("0123456789ABCDEF0123456789ABCDEF")});
    EXPECT_EQ(arquivosEm(QStringLiteral("TNormal")), QStringList{QStringLiteral("DN0212001.KWT")});
    EXPECT_EQ(conteudo(pasta(QStringLiteral("TNormal/DN0212001.KWT"))),
              conteudo(pasta(QStringLiteral("LogNorm/DN0212001.KWT"))));
    // The .prf and .HDR stay in the work folder; the output folder checked above receives the .KWT
    // alone.
    EXPECT_EQ(arquivosEm(QStringLiteral("LogNorm")),
              (QStringList{u"Conta.txt"_qs, u"DN0212001.HDR"_qs, u"DN0212001.KWT"_qs, u"DN0212001.prf"_qs}));

    // The two questions, as asked, with the folder written with "/".
    ASSERT_EQ(dialogs.messages().size(), 2) << dialogs.texts().join(u'|').toStdString();
    const platform::MessageRequest& salvar = dialogs.messages()[0];
    EXPECT_EQ(salvar.title, QStringLiteral("O arquivo DN0212001.KWT foi gerado com sucesso!"));
    EXPECT_EQ(salvar.text,
              QStringLiteral("O arquivo DN0212001.KWT foi gerado com sucesso no diretório \r\n") +
                  env.documentsDir() + QStringLiteral("/QV/TNormal. \r\n\r\n") +
                  QStringLiteral("Deseja salvar o arquivo, também, em um outro local?"));
    EXPECT_EQ(salvar.buttons, Buttons::YesNo);
    // Button 2 is No, so saving elsewhere is not the default, while the portal question below has
    // button 1, Yes.
    EXPECT_EQ(salvar.defaultButton, 2);
    EXPECT_EQ(salvar.icon, Icon::None);
    const platform::MessageRequest& portal = dialogs.messages()[1];
    EXPECT_EQ(portal.title, Atencao);
    EXPECT_EQ(portal.text, QStringLiteral("Deseja abrir a página https://portal.example/qv, \r\n") +
                               QStringLiteral("utilizando o navegador padrão, para realizar a transmissão?"));
    EXPECT_EQ(portal.buttons, Buttons::YesNo);
    EXPECT_EQ(portal.defaultButton, 1);
    // No answer was queued for this run, and the page is opened, in line with the portal
    // question's default button.
    EXPECT_EQ(abertos, QList<QUrl>{QUrl(QStringLiteral("https://portal.example/qv"))});

    // Marked with the clock's date, and shown so on the list.
    for (const std::int32_t numero : {n1, n2, n3}) {
        EXPECT_EQ(marcada(numero), Agora) << numero;
    }
    // On another tab and not selected, so it must stay unmarked.
    EXPECT_EQ(marcada(nSubst), std::nullopt);
    EXPECT_EQ(coluna(1, 3), QStringList(3, QStringLiteral("10/12/2002 14:30:05")));
    EXPECT_FALSE(lista(1)->isSortingEnabled());
}

TEST_F(GeracaoTest, AnsweringNoToBothQuestionsStillMarks)
{
    dialogs.answerNext(Answer::No);
    dialogs.answerNext(Answer::No);
    mudaAba(1);
    seleciona(1, {Ie2});
    gera(1);
    // No to the first question means that no save dialog appears, and No to the second that no
    // address is opened. The marking does not depend on either answer.
    EXPECT_TRUE(dialogs.fileRequests().isEmpty());
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_EQ(marcada(n2), Agora);
    EXPECT_EQ(marcada(n1), std::nullopt);
}

TEST_F(GeracaoTest, APortalAddressThatIsNotHttpsIsNotOpened)
{
    for (const char* endereco : {"http://portal.example/qv", "file:///etc/passwd", "javascript:alert(1)"}) {
        SCOPED_TRACE(endereco);
        // Changed after the screen was built, and again on each pass, so the generation has to
        // read the address at the time it runs.
        env.setInstallationValue(platform::Installation::QvPortalAddress.toString(),
                                 QString::fromLatin1(endereco));
        // No declines the extra copy and Yes agrees to open the page, so what stops the opening is
        // the address and not the user. A third message, after the two questions, names the
        // refused address.
        geraCom(1, {Ie1}, {Answer::No, Answer::Yes});
        EXPECT_TRUE(abertos.isEmpty());
        ASSERT_EQ(dialogs.messages().size(), 3);
        EXPECT_TRUE(dialogs.messages()[2].text.contains(QString::fromLatin1(endereco)));
    }
}

TEST_F(GeracaoTest, AFailedCertificationMarksNothingAndKeepsItsNameTaken)
{
    certificador->resultado = 3;
    geraCom(1, {Ie1, Ie2});
    // One message means that neither question follows the failure. It has no icon, unlike the
    // failing file steps, which are told with `Icon::Critical`.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, Falhou);
    EXPECT_EQ(dialogs.messages()[0].icon, Icon::None);
    EXPECT_EQ(dialogs.messages()[0].title, Atencao);
    EXPECT_EQ(marcada(n1), std::nullopt);
    EXPECT_EQ(marcada(n2), std::nullopt);
    EXPECT_TRUE(arquivosEm(QStringLiteral("TNormal")).isEmpty());
    // The name is written to the counter before the outcome of the certification is known, and the
    // .prf stays under it. A later run therefore cannot reuse a name that already has files in the
    // work folder.
    EXPECT_EQ(contador(), QStringLiteral("DN0212001"));
    EXPECT_TRUE(QFile::exists(pasta(QStringLiteral("LogNorm/DN0212001.prf"))));
    EXPECT_EQ(coluna(1, 3), QStringList(3, QString()));

    // Any other result is a failure too (12: the file could not be read).
    certificador->resultado = 12;
    geraCom(1, {Ie1});
    EXPECT_EQ(dialogs.texts().value(0), Falhou);
    EXPECT_EQ(contador(), QStringLiteral("DN0212002"));

    certificador->resultado = 0;
    geraCom(1, {Ie1});
    // The two failed runs used up DN0212001 and DN0212002, so the first success gets 003.
    EXPECT_EQ(arquivosEm(QStringLiteral("TNormal")), QStringList{QStringLiteral("DN0212003.KWT")});
    EXPECT_EQ(marcada(n1), Agora);
}

TEST_F(GeracaoTest, ACounterThatCannotBeReadStopsBeforeAnythingIsWritten)
{
    // An empty counter, an ending that is not a number, and a month with no number left: 999 has
    // no successor in three digits.
    for (const char* antes : {"", "DN0212ABC", "DN0212999"}) {
        SCOPED_TRACE(antes);
        escreve(pasta(QStringLiteral("LogNorm/Conta.txt")), antes);
        // This older result must survive. The output folder may be emptied only once a name has
        // been obtained, or a bad counter would cost the user the previous file.
        escreve(pasta(QStringLiteral("TNormal/DN0212998.KWT")), "anterior");
        geraCom(1, {Ie1});
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(
            dialogs.messages()[0].text.contains(env.documentsDir() + QStringLiteral("/QV/LogNorm/Conta.txt")));
        EXPECT_EQ(dialogs.messages()[0].icon, Icon::Critical);
        EXPECT_EQ(contador(), QString::fromLatin1(antes));
        EXPECT_EQ(arquivosEm(QStringLiteral("TNormal")), QStringList{QStringLiteral("DN0212998.KWT")});
        EXPECT_TRUE(gravados.isEmpty());
        EXPECT_EQ(marcada(n1), std::nullopt);
    }
}

TEST_F(GeracaoTest, AFailingFileStepIsToldAndMarksNothing)
{
    struct Caso {
        const char* descricao;
        int aba;
        std::function<void()> prepara;
        QString nomeado; // the file or folder the message names
    };
    const QString programa = env.documentsDir() + QStringLiteral("/QV");
    // The rows provoke real failures by putting the wrong kind of entry in the way: a file where
    // the work folder should be, or a folder with the name of the file to be written. When the
    // copy of the .KWT fails, the message names its source in the work folder; for the database
    // copy it names the target.
    const Caso casos[] = {
        {"the work folder", 1, [&] { escreve(pasta(QStringLiteral("LogNorm")), "um arquivo"); },
         programa + QStringLiteral("/LogNorm")},
        {"the writer", 1, [&] { gravadorFalhaEm = 1; }, programa + QStringLiteral("/LogNorm/DN0212001.prf")},
        {"the copy into the output folder", 1,
         [&] { QDir().mkpath(pasta(QStringLiteral("TNormal/DN0212001.KWT"))); },
         programa + QStringLiteral("/LogNorm/DN0212001.KWT")},
        {"the database copy", 2, [&] { QDir().mkpath(pasta(QStringLiteral("TSubst/DS0212001.mdb"))); },
         programa + QStringLiteral("/TSubst/DS0212001.mdb")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // Both calls are needed: `removeRecursively` clears a folder, and `QFile::remove` takes
        // away the plain file that the first row puts in place of LogNorm. Clearing the folders
        // also removes the counter, so the numbering starts at 001 again, as the expected paths
        // require.
        for (const char* nome : {"LogNorm", "TNormal", "LogSubst", "TSubst"}) {
            QDir(pasta(QString::fromLatin1(nome))).removeRecursively();
            QFile::remove(pasta(QString::fromLatin1(nome)));
        }
        // Switches off the writer's failure, which would otherwise carry over into the rows after
        // it.
        gravadorFalhaEm = 0;
        caso.prepara();
        geraCom(caso.aba, {caso.aba == 1 ? Ie1 : IeSubst});
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_TRUE(dialogs.messages().last().text.contains(caso.nomeado))
            << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(dialogs.messages().last().icon, Icon::Critical);
        EXPECT_EQ(dialogs.messages().size(), 1) << "no question after the failure";
        EXPECT_EQ(marcada(n1), std::nullopt);
        EXPECT_EQ(marcada(nSubst), std::nullopt);
        EXPECT_TRUE(abertos.isEmpty());
    }
    // After the failed database copy, no copy without its declaration and no container without its copy
    // is left to be sent.
    EXPECT_FALSE(QFileInfo(pasta(QStringLiteral("TSubst/DS0212001.mdb"))).isFile());
    // Lists files, hidden ones included, but not folders, so the folder that the row itself put
    // there does not count.
    EXPECT_EQ(QDir(pasta(QStringLiteral("TSubst"))).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A marking the file refuses: told, with no success announced before it, and the output folder keeps
// nothing of this generation, whose declarations the lists still offer.
TEST_F(GeracaoTest, AMarkingThatFailsLeavesNothingInTheOutputFolderAndAnnouncesNoSuccess)
{
    // Makes SQLite abort any update of "Transmitida", so the marking fails while the steps that
    // write files can still succeed. The trigger stays in force for both rows.
    exec(QStringLiteral(R"(CREATE TRIGGER "recusa" BEFORE UPDATE OF "Transmitida" ON "tblDeclaração"
                           BEGIN SELECT RAISE(ABORT, 'disco cheio'); END)"));
    // One tab that puts only a .KWT into its output folder and one that adds a database copy, as
    // both kinds of file must be gone.
    for (const auto& [aba, ie, saida] : {std::tuple{1, Ie1, QStringLiteral("TNormal")},
                                        std::tuple{2, IeSubst, QStringLiteral("TSubst")}}) {
        SCOPED_TRACE(aba);
        geraCom(aba, {ie});
        ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.texts().join(u'|').toStdString();
        EXPECT_EQ(dialogs.messages().first().icon, Icon::Critical);
        EXPECT_TRUE(dialogs.texts().first().contains(QStringLiteral("nenhuma declaração foi marcada")))
            << dialogs.texts().first().toStdString();
        // Hidden files are listed too, so a leftover under a hidden temporary name would also fail
        // the test.
        EXPECT_EQ(QDir(pasta(saida)).entryList(QDir::Files | QDir::Hidden), QStringList());
        EXPECT_EQ(marcada(aba == 1 ? n1 : nSubst), std::nullopt);
        EXPECT_TRUE(abertos.isEmpty());
    }
}

TEST_F(GeracaoTest, SubstitutiveCopiesItsDeclarationIntoItsOwnDatabase)
{
    // Another taxpayer's substitutive declaration stays out of the copy.
    declaracao(QStringLiteral("100.000.009.119"), QStringLiteral("OUTRA"), 2002, 2, true);
    geraCom(2, {IeSubst}, {Answer::No});

    // `value(0)` gives a default record when nothing was written, so the test reports a mismatch
    // instead of reading past the end of the list.
    EXPECT_EQ(gravados.value(0).declaracoes, QList<std::int32_t>{nSubst});
    EXPECT_EQ(arquivosEm(QStringLiteral("TSubst")), (QStringList{u"DS0212001.KWT"_qs, u"DS0212001.mdb"_qs}));
    {
        // The inner block ends the connection to the copy, and the statements on it, before the
        // test goes on to the messages.
        const auto copia = connect(pasta(QStringLiteral("TSubst/DS0212001.mdb")));
        // Collects the first column of all rows as text, which lets a whole result be compared
        // with one list.
        const auto linhas = [&](const QString& sql) {
            platform::db::Statement consulta(*copia, sql);
            QStringList todas;
            while (consulta.step()) {
                todas.append(consulta.value(0).toText());
            }
            return todas;
        };
        // The source database holds six taxpayers by now, and one alone may reach the copy. The
        // next two checks ask the same of the declaration, joined as registration/year, and of its
        // months.
        EXPECT_EQ(linhas(QStringLiteral("SELECT \"IE\" FROM \"tblContribuinte\"")), QStringList{IeSubst});
        EXPECT_EQ(linhas(QStringLiteral("SELECT \"IE\" || '/' || \"Exercício\" FROM \"tblDeclaração\"")),
                  QStringList{IeSubst + QStringLiteral("/2002")});
        EXPECT_EQ(linhas(QStringLiteral("SELECT \"Ref\" FROM \"tblReferência\" ORDER BY \"Ref\"")),
                  (QStringList{u"1"_qs, u"2"_qs}));
    }

    const QString pastaSubst = env.documentsDir() + QStringLiteral("/QV/TSubst");
    ASSERT_EQ(dialogs.messages().size(), 2);
    // The messages write the extension as .MDB, although the file on disk ends in .mdb.
    EXPECT_EQ(dialogs.messages()[0].title,
              QStringLiteral("Os arquivos DS0212001.KWT e DS0212001.MDB foram gerados com sucesso!"));
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral(
                  "Os arquivos DS0212001.KWT e DS0212001.MDB, foram gerados com sucesso no diretório \r\n") +
                  pastaSubst +
                  QStringLiteral(". \r\n\r\nDeseja salvar os arquivos, também, em um outro local?"));
    EXPECT_EQ(dialogs.messages()[0].defaultButton, 2);
    // In place of the portal question comes a notice with just an OK button, as these files are to
    // be taken to an office. That is why one queued answer was enough and no address is opened.
    EXPECT_EQ(dialogs.messages()[1].buttons, Buttons::Ok);
    EXPECT_EQ(dialogs.messages()[1].title, Atencao);
    EXPECT_EQ(dialogs.messages()[1].text,
              QStringLiteral(
                  "Caro usuário. \r\n\r\nEncaminhe os arquivos DS0212001.KWT e DS0212001.MDB, que estão na "
                  "pasta ") +
                  pastaSubst +
                  QStringLiteral(
                      ", juntamente com os relatórios associados, para o Posto Fiscal de sua jurisdição, "
                      "a fim de obter o deferimento da Substitutiva da Declaração do Vardeno.\r\n\r\n"
                      "Os relatórios associados a essa Declaração Substitutiva, com exceção do relatório de "
                      "Cadastro do Contribuinte, devem, obrigatoriamente, possuir um código de "
                      "autenticação com 32 posições em sua parte superior."));
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_EQ(marcada(nSubst), Agora);
}

TEST_F(GeracaoTest, ColigidaAsksToOpenThePortal)
{
    geraCom(3, {IeColig}, {Answer::No, Answer::Yes});
    EXPECT_EQ(arquivosEm(QStringLiteral("TColigida")),
              (QStringList{u"DC0212001.KWT"_qs, u"DC0212001.mdb"_qs}));
    ASSERT_EQ(dialogs.messages().size(), 2);
    // Worded differently from the question on tab 1: the address stands on a line of its own and
    // there are no commas.
    EXPECT_EQ(dialogs.messages()[1].text,
              QStringLiteral("Deseja abrir a página \r\nhttps://portal.example/qv \r\n"
                             "utilizando o navegador padrão para realizar a transmissão?"));
    EXPECT_EQ(abertos.size(), 1);
    EXPECT_EQ(marcada(nColig), Agora);
}

TEST_F(GeracaoTest, SavingElsewhereTakesTheChosenFolderAndName)
{
    const QString outra = env.path(QStringLiteral("pendrive"));
    QDir().mkpath(outra);

    // Tab 2: both files under the chosen name, each with its extension.
    geraCom(2, {IeSubst}, {Answer::Yes}, {outra + QStringLiteral("/copia")});
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    const platform::FileRequest& pedido = dialogs.fileRequests()[0];
    EXPECT_EQ(pedido.folder, QDir::homePath());
    // The dialog proposes the generated name without an extension; the chosen name "copia" has
    // none either, and the copies become copia.KWT and copia.MDB.
    EXPECT_EQ(pedido.fileName, QStringLiteral("DS0212001"));
    EXPECT_EQ(pedido.defaultSuffix, QStringLiteral("KWT"));
    EXPECT_EQ(pedido.selectedFilter, QStringLiteral("Arquivos para Transmissão (*.KWT)"));
    EXPECT_EQ(QDir(outra).entryList(QDir::Files, QDir::Name),
              (QStringList{u"copia.KWT"_qs, u"copia.MDB"_qs}));
    EXPECT_EQ(conteudo(outra + QStringLiteral("/copia.MDB")),
              conteudo(pasta(QStringLiteral("TSubst/DS0212001.mdb"))));
    EXPECT_EQ(conteudo(outra + QStringLiteral("/copia.KWT")),
              conteudo(pasta(QStringLiteral("TSubst/DS0212001.KWT"))));

    // Tab 1: a file the user has is replaced only after asking; No keeps it.
    escreve(outra + QStringLiteral("/meu.KWT"), "do usuário");
    // No has to come first: it must leave the user's bytes in place, which the pass with Yes then
    // replaces.
    for (const Answer resposta : {Answer::No, Answer::Yes}) {
        // The answers are, in order, to saving elsewhere, to replacing the existing file and to
        // opening the portal.
        geraCom(1, {Ie1}, {Answer::Yes, resposta, Answer::No}, {outra + QStringLiteral("/meu.KWT")});
        // The success message also begins with "O arquivo ", followed by the generated name, so
        // the folder is needed to find the question about replacing.
        const platform::MessageRequest* pergunta = mensagem(QStringLiteral("O arquivo ") + outra);
        ASSERT_NE(pergunta, nullptr);
        EXPECT_EQ(pergunta->buttons, Buttons::YesNo);
        EXPECT_EQ(pergunta->defaultButton, 2);
        // The name differs on the two passes, DN0212001 and then DN0212002, so it is read from the
        // folder, which holds just the newest result.
        const QStringList saida = arquivosEm(QStringLiteral("TNormal"));
        ASSERT_EQ(saida.size(), 1);
        EXPECT_EQ(conteudo(outra + QStringLiteral("/meu.KWT")),
                  resposta == Answer::No ? QByteArray("do usuário")
                                         : conteudo(pasta(QStringLiteral("TNormal/")) + saida[0]));
        EXPECT_EQ(marcada(n1), Agora);
    }

    // Cancelling the dialog copies nothing and goes on.
    geraCom(1, {Ie2}, {Answer::Yes, Answer::No}, {std::nullopt});
    // The three are copia.KWT, copia.MDB and meu.KWT from the steps above.
    EXPECT_EQ(QDir(outra).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(marcada(n2), Agora);
}

TEST_F(GeracaoTest, TheWriterAndTheLibraryMakeTheTransmissionFile)
{
    // Starts from the default services and replaces two: a fixed clock keeps the name DN0212001
    // and the marking date predictable, and the opener records addresses instead of starting a
    // browser.
    Servicos reais = Servicos::padrao();
    reais.relogio = [this] { return relogio; };
    reais.abreEndereco = [this](const QUrl& url) {
        abertos.append(url);
        return true;
    };
    tela->geracao().setServicos(std::move(reais));
    // The real writer takes only declarations whose classification has been answered.
    exec(QStringLiteral(R"(UPDATE "tblDeclaração" SET "DeAcordo" = 1)"));
    // Selected in their companies' order: ALFA, BETA, GAMA.
    geraCom(1, {Ie3, Ie2, Ie1}, {Answer::No, Answer::No});

    EXPECT_EQ(dialogs.messages().value(0).title, QStringLiteral("O arquivo DN0212001.KWT foi gerado com sucesso!"))
        << dialogs.texts().join(u'|').toStdString();
    QStringList registros;
    for (const QByteArray& linha : platform::splitLines(conteudo(pasta(QStringLiteral("LogNorm/DN0212001.prf"))))) {
        if (linha.startsWith("01")) {
            registros.append(QStringLiteral("01:") + QString::fromLatin1(linha.mid(26, 4)));
        } else if (linha.startsWith("55")) {
            registros.append(QStringLiteral("55:") + QString::fromLatin1(linha.mid(2, 12)));
        }
    }
    EXPECT_EQ(registros, (QStringList{u"01:0003"_qs, u"55:100000001111"_qs, u"55:100000002112"_qs,
                                      u"55:100000003113"_qs}));
    EXPECT_EQ(arquivosEm(QStringLiteral("TNormal")), QStringList{QStringLiteral("DN0212001.KWT")});
    // The certified content is not compared with anything; it is enough that the file is not
    // empty.
    EXPECT_FALSE(conteudo(pasta(QStringLiteral("TNormal/DN0212001.KWT"))).isEmpty());
    for (const std::int32_t numero : {n1, n2, n3}) {
        EXPECT_EQ(marcada(numero), Agora) << numero;
    }
}

} // namespace
} // namespace Kolvessa::test

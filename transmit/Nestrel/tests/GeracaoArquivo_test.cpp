/*
 * Drives the transmission window as a user would and checks what a generation leaves behind: files
 * on disk, marks in the database and messages told. A test puts declarations in the file, queues
 * dialog answers, then calls gera, which selects the rows of one type and clicks its button. The
 * work folder then holds the counter, the declaration file, its header and the container, and the
 * output folder holds what is to be sent. The fixture's clock, dialogs and database are shared by
 * the helpers, so answers and clock changes must be in place before the click.
 * SubstitutiveGeneration adds a richer declaration for the tests that look inside the database
 * copy.
 */
#include "certify/tests/CertifyFiles.h"
#include "data/database/MantemDB.h"
#include "platform/Installation.h"
#include "platform/Paths.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/Value.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/Windows.h"
#include "transmit/Nestrel/GeracaoArquivo.h"
#include "transmit/Nestrel/ListaDeclaracoes.h"
#include "transmit/Nestrel/ctl_Transmissao.h"
#include "transmit/Nestrel/tests/TransmissaoFixture.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Nestrel::ctl_Transmissao;
using Nestrel::ListaDeclaracoes;
using platform::Answer;
using platform::Value;
using platform::db::FieldType;

// Paired in turn with the fixture's ie() to put a second taxpayer on the list. They are compared
// as text, where a leading 1 or 9 decides the order.
const QString IeBaixa = QStringLiteral("100000000000");
const QString IeAlta = QStringLiteral("900000000000");

// The window on a file of consistent declarations ready to be written, its clock in March 2005.
class Generation : public Nestrel::test::TransmissaoFixture {
protected:
    Generation()
    {
        // A generation needs this key for its container. CertificationFailureIsToldAndMarksNothing
        // replaces it with another to make that step fail.
        instala(platform::Installation::TransmissionKey, QString::fromLatin1(certifytest::Key));
        // The window gets a function, not a time: agora is read again at each call, so a test may
        // move the clock after the window is built.
        janela.setRelogio([this] { return agora; });
    }
    // The hook is static state of MantemDB and would outlive the test. The tests' hooks capture
    // locals by reference, so one left in place would refer to variables that are gone.
    ~Generation() override { Fenlow::MantemDB::setBuildHook({}); }

    void instala(QStringView chave, const QString& valor)
    {
        arquivo.ambiente.setInstallationValue(chave.toString(), valor);
    }

    // A declaration the writer takes: consistent, with its authentication code.
    std::int32_t pronta(int tipo, const QString& mes = QStringLiteral("02/2005"),
                        const QString& inscricao = ie())
    {
        const std::int32_t nro =
            declaracao(tipo, mes, true, Value::null(), QStringLiteral("01"), {}, inscricao);
        // The code is filler, 32 equal letters, written directly into the row once declaracao has
        // returned its number.
        arquivo.banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Autenticação" = ? WHERE "NroQOR" = ?)"),
                               {QString(32, u'A'), nro});
        return nro;
    }

    // Type 1 is the normal list, 2 the substitutive one, and any other number falls through to the
    // third. botao follows the same order, so the two must change together.
    ListaDeclaracoes* lista(int tipo) const
    {
        return tipo == 1   ? janela.ListViewTransmissão
               : tipo == 2 ? janela.ListViewSubstitutivas
                           : janela.ListViewColigidas;
    }
    QPushButton* botao(int tipo) const
    {
        return tipo == 1 ? janela.butTransmitir : tipo == 2 ? janela.ButSubstitutiva : janela.ButColigida;
    }

    // Shows the window (its set-up fills the lists), selects every row of the type and clicks its button.
    void gera(int tipo)
    {
        // A test may generate several times with the same window, so it is activated here just
        // when it is not showing yet.
        if (!janela.isVisible()) {
            platform::test::activate(&janela);
        }
        // Fills the lists again, since a test may have added declarations after the window was
        // shown. It has to come before the selection, which is made on the rows that are there
        // now.
        janela.Inicializa();
        // Tabs count from 0 and types from 1, so type 3 is on tab 2.
        janela.SSTab1->setCurrentIndex(tipo - 1);
        for (int i = 0; i < lista(tipo)->topLevelItemCount(); ++i) {
            lista(tipo)->topLevelItem(i)->setSelected(true);
        }
        // The tests read messages, files and marks as soon as this returns, so the answers the
        // dialogs need must be queued before gera is called.
        botao(tipo)->click();
    }

    // Builds a path and creates nothing. The name may be a folder, a file within one, or a file
    // directly under QOR.
    QString pasta(const QString& nome) const
    {
        return arquivo.ambiente.documentsDir() + QStringLiteral("/QOR/") + nome;
    }
    // Plain files sorted by name, so an expected list must be written in that order, .KWT before
    // .mdb. A missing folder gives an empty list too, just like an empty one.
    static QStringList arquivos(const QString& caminho)
    {
        return QDir(caminho).entryList(QDir::Files, QDir::Name);
    }
    // Empty for a file that cannot be opened as well as for an empty one. A comparison of two
    // contents therefore needs another check that the files exist or hold something.
    static QByteArray conteudo(const QString& caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Creates the folders on the way and replaces a file already there. The bytes are sure to be
    // on disk once f is closed at the end of the function.
    static void grava(const QString& caminho, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        // A failed ASSERT returns from this helper alone: the failure is recorded, but the calling
        // test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Transmitida and the date field of the type of a declaration.
    std::pair<Value, Value> marca(std::int32_t nro, const QString& campo) const
    {
        // A column name cannot be a bound parameter, so campo goes into the SQL as a quoted
        // identifier while the number is bound. An unmarked declaration gives Null in both values.
        auto& banco = *arquivo.banco;
        return {banco.scalar(QStringLiteral(R"(SELECT "Transmitida" FROM "tblQOR" WHERE "NroQOR" = ?)"),
                             {nro}, FieldType::Text),
                banco.scalar(QStringLiteral(R"(SELECT %1 FROM "tblQOR" WHERE "NroQOR" = ?)")
                                 .arg(platform::db::quoted(campo)),
                             {nro}, FieldType::DateTime)};
    }

    // Declared before janela so that it is there before the window is built and is destroyed after
    // it, since the window's clock reads it. Its year and month give the 0503 in the expected file
    // names.
    QDateTime agora{QDate(2005, 3, 14), QTime(9, 30, 15)};
    ctl_Transmissao janela;
};

// What differs from one type to the next: the first file name under the fixture's clock, the work
// folder (trabalho), the output folder (saida), the date column set by the marking (campo) and the
// texts told.
struct TipoGeracao {
    int tipo;
    const char16_t* nome;
    const char16_t* trabalho;
    const char16_t* saida;
    const char16_t* campo;
    const char16_t* semSelecao;
    const char16_t* pergunta; // the title of the second-copy question
};

// Tests look a row up as Tipos[tipo - 1], so the rows must stay in the order of tipo. The names
// end in 001 because they suppose a work folder without a counter.
const TipoGeracao Tipos[] = {
    {1, u"G0503001", u"LogNorm", u"TNormal", u"DataTransmissão",
     u"Não foi selecionado nenhum documento para gerar a QOR!",
     u"O arquivo G0503001.KWT foi gerado com sucesso!"},
    {2, u"S0503001", u"LogSubst", u"TSubst", u"DataGeraçãoSubstitutiva",
     u"Não foi selecionado nenhum documento para gerar a Substitutiva!",
     u"Os arquivos S0503001.KWT e S0503001.MDB foram gerados com sucesso!"},
    {3, u"C0503001", u"LogColig", u"TColigida", u"DataGeraçãoColigida",
     u"Não foi selecionado nenhum documento para transmissão!",
     u"O arquivo C0503001.KWT foi gerado com sucesso!"},
};

TEST_F(Generation, EachTypeWritesItsFoldersCounterContainerAndMarks)
{
    for (const TipoGeracao& t : Tipos) {
        SCOPED_TRACE(t.tipo);
        const QString nome = QString::fromUtf16(t.nome);
        const QString trabalho = pasta(QString::fromUtf16(t.trabalho));
        const QString saida = pasta(QString::fromUtf16(t.saida));
        const QString campo = QString::fromUtf16(t.campo);

        // Nothing selected: told, and nothing is made.
        dialogs.clear();
        // This part comes before the type's first generation, because the check that the work
        // folder does not exist would fail after one.
        platform::test::activate(&janela);
        janela.SSTab1->setCurrentIndex(t.tipo - 1);
        lista(t.tipo)->clearSelection();
        botao(t.tipo)->click();
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf16(t.semSelecao)});
        EXPECT_FALSE(QFileInfo::exists(trabalho));

        // A month of its own per type: the writer finds a declaration by its IE and month.
        const std::int32_t nro = pronta(t.tipo, QStringLiteral("0%1/2005").arg(t.tipo));
        // A file of an earlier generation in the output folder is cleared away.
        grava(saida + QStringLiteral("/antigo.KWT"), "velho");
        // Drops the message about the empty selection, so that the first message below belongs to
        // the generation.
        dialogs.clear();
        gera(t.tipo);

        // Guards the calls to first() below, which must not be made on an empty list.
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_EQ(dialogs.messages().first().title, QString::fromUtf16(t.pergunta));
        EXPECT_EQ(dialogs.messages().first().defaultButton, 2);
        // Two layouts are accepted: the folder following on the same line, or after a line break.
        EXPECT_TRUE(dialogs.messages().first().text.contains(QStringLiteral(" com sucesso no diretório ") +
                                                             QDir::toNativeSeparators(saida)) ||
                    dialogs.messages().first().text.contains(
                        QStringLiteral(" com sucesso no diretório \r\n") + QDir::toNativeSeparators(saida)));
        // The counter holds the bare name of the last file, with no line end after it.
        EXPECT_EQ(conteudo(trabalho + QStringLiteral("/Conta.txt")), nome.toLatin1());
        // Type 2 also delivers the database copy. Comparing the whole list shows at the same time
        // that antigo.KWT is gone.
        const QStringList esperados =
            t.tipo == 2 ? QStringList{nome + ".KWT", nome + ".mdb"} : QStringList{nome + ".KWT"};
        EXPECT_EQ(arquivos(saida), esperados);
        // Checked by presence and not as a whole list, since the work folder also holds the
        // counter and, for type 2, the database copy.
        const QStringList trabalhados = arquivos(trabalho);
        for (const QString& extensao :
             {QStringLiteral(".prf"), QStringLiteral(".HDR"), QStringLiteral(".KWT")}) {
            EXPECT_TRUE(trabalhados.contains(nome + extensao)) << qPrintable(extensao);
        }
        // The container carries the header extract and the declaration file as they were left.
        const auto blocos = certifytest::blocks(conteudo(saida + u'/' + nome + ".KWT"));
        ASSERT_TRUE(blocos);
        // Two blocks in a fixed order, header first and declaration file second, each byte for
        // byte equal to the file kept in the work folder.
        EXPECT_EQ(*blocos, (QList<QByteArray>{conteudo(trabalho + u'/' + nome + ".HDR"),
                                              conteudo(trabalho + u'/' + nome + ".prf")}));
        const auto [transmitida, data] = marca(nro, campo);
        EXPECT_EQ(transmitida.toText(), u"1");
        // Equality to the second is possible because the date comes from the clock given to the
        // window and not from the system's.
        EXPECT_EQ(data.toDateTime(), agora);
        // Nothing is left beside the folders.
        EXPECT_FALSE(QFileInfo::exists(pasta(nome + ".mdb")));
    }
}

// Conta.txt before a generation, the clock's month, and the name given (empty: refused).
struct Contagem {
    // Not the same as an empty string, which stands for a counter file that exists and is empty:
    // the first starts at 001, the second is refused.
    const char* antes; // nullptr: no counter file
    // Combined with day 1 of 2005 in the loop; the month is what decides between counting on and
    // starting again.
    int mes;
    const char16_t* nome;
};

TEST_F(Generation, CounterGivesTheMonthsNextNameAndRefusesWhatItCannotCount)
{
    // A name is a letter, two digits of year, two of month and a three-digit count. In March 2005,
    // G0503001 gives G0503002, and G0502998 starts again at G0503001. The old letter is not
    // carried over: X0503041 gives G0503042. After 999 the month is full, so G0503999 is refused
    // in March but gives G0504001 in April.
    const Contagem casos[] = {
        {nullptr, 3, u"G0503001"},
        {"G0503001", 3, u"G0503002"},
        {"G0503001", 4, u"G0504001"},
        {"G0502998", 3, u"G0503001"},
        {"X0503041", 3, u"G0503042"},
        {"G0503998", 3, u"G0503999"},
        {"G0503999", 3, u""},
        {"G0503999", 4, u"G0504001"},
        {"G05030x1", 3, u""},
        {"", 3, u""},
        {"G0503001\r\n", 3, u"G0503002"},
        // A line may end in a bare CR: what follows is not part of the last name.
        {"G0503001\rG0503009", 3, u"G0503002"},
    };
    const std::int32_t nro = pronta(1);
    const QString conta = pasta(QStringLiteral("LogNorm/Conta.txt"));
    for (const Contagem& c : casos) {
        SCOPED_TRACE(c.antes ? c.antes : "none");
        SCOPED_TRACE(c.mes);
        // Both folders go, so neither the counter nor the files of the case before can affect this
        // one.
        QDir(pasta(QStringLiteral("LogNorm"))).removeRecursively();
        QDir(pasta(QStringLiteral("TNormal"))).removeRecursively();
        // Tests the pointer and not the text, so the empty string does write an empty counter
        // file.
        if (c.antes) {
            grava(conta, c.antes);
        }
        // Tells the two outcomes apart: a generation that goes through clears this file away, a
        // refused one leaves it.
        grava(pasta(QStringLiteral("TNormal/anterior.KWT")), "anterior");
        // Takes off the marks of the case before, so that those checked below come from this
        // generation.
        arquivo.banco->execute(
            QStringLiteral(R"(UPDATE "tblQOR" SET "Transmitida" = NULL, "DataTransmissão" = NULL)"));
        agora = QDateTime(QDate(2005, c.mes, 1), QTime(8, 0));
        dialogs.clear();
        gera(1);

        const QString nome = QString::fromUtf16(c.nome);
        if (nome.isEmpty()) {
            // Told before anything is written: the counter, the output folder and the rows as they were.
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_TRUE(dialogs.texts().first().contains(QDir::toNativeSeparators(conta)));
            EXPECT_EQ(conteudo(conta), QByteArray(c.antes));
            EXPECT_EQ(arquivos(pasta(QStringLiteral("TNormal"))),
                      QStringList{QStringLiteral("anterior.KWT")});
            EXPECT_TRUE(marca(nro, QStringLiteral("DataTransmissão")).second.isNull());
        } else {
            // The whole content is the new name, also where the old counter ended in a line break
            // or had text after one.
            EXPECT_EQ(conteudo(conta), nome.toLatin1());
            EXPECT_EQ(arquivos(pasta(QStringLiteral("TNormal"))), QStringList{nome + ".KWT"});
            EXPECT_EQ(marca(nro, QStringLiteral("DataTransmissão")).first.toText(), u"1");
        }
    }
}

TEST_F(Generation, TwoTaxpayersAreWrittenInAscendingIeWhateverTheListOrder)
{
    // The list orders by the IE's last character: the lower IE comes first in one case, last in the other.
    for (const QString& outra : {IeBaixa, IeAlta}) {
        SCOPED_TRACE(outra.toStdString());
        contribuinte(outra, QStringLiteral("Outra Ltda."));
        pronta(1, QStringLiteral("02/2005"), outra);
        // Same month and type as the other declaration, so it is the IE alone that tells the two
        // apart.
        pronta(1, QStringLiteral("02/2005"), ie());
        gera(1);
        // The name is read back because the counter is not reset between passes: the first pass
        // writes G0503001 and the second G0503002.
        const QString nome = QString::fromLatin1(conteudo(pasta(QStringLiteral("LogNorm/Conta.txt"))));
        const QByteArray prf = conteudo(pasta(QStringLiteral("LogNorm/") + nome + ".prf"));
        const QString menor = std::min(outra, ie());
        const QString maior = std::max(outra, ie());
        // indexOf gives -1 for a text that is not found, which would satisfy the comparison below;
        // this rules it out for the lower IE. A missing higher IE fails that comparison by itself.
        ASSERT_GE(prf.indexOf(menor.toLatin1()), 0);
        EXPECT_LT(prf.indexOf(menor.toLatin1()), prf.indexOf(maior.toLatin1()));
        // The window's Lord list follows the same ascending order. Reading rows 0 and 1 on the
        // second pass also shows that the rows of the first were removed.
        EXPECT_EQ(janela.Lord->topLevelItem(0)->text(1), menor);
        EXPECT_EQ(janela.Lord->topLevelItem(1)->text(1), maior);
        EXPECT_EQ(janela.Lord->topLevelItem(0)->text(2), u"20/02/2005");
        // Leaves the file as the next pass expects it, without declarations and without this extra
        // taxpayer. The declarations go first because they refer to the taxpayer.
        arquivo.banco->execute(QStringLiteral(R"(DELETE FROM "tblQOR")"));
        arquivo.banco->execute(QStringLiteral(R"(DELETE FROM "tblContribuinte" WHERE "IE" = ?)"), {outra});
    }
}

TEST_F(Generation, CertificationFailureIsToldAndMarksNothing)
{
    // A key of 31 letters in place of the fixture's makes the certification step fail, by which
    // time the declaration file has already been written.
    instala(platform::Installation::TransmissionKey, QString(31, u'A'));
    const std::int32_t nro = pronta(1);
    grava(pasta(QStringLiteral("TNormal/anterior.KWT")), "anterior");
    gera(1);
    EXPECT_EQ(dialogs.texts(),
              QStringList{QStringLiteral("Houve problemas na geração do arquivo da QOR de "
                                         "transmissão. Por favor, contacte o pessoal de suporte.")});
    // The earlier file is gone although the generation failed: the output folder is cleared before
    // the container is made, so nothing old can be taken for the new file.
    EXPECT_TRUE(arquivos(pasta(QStringLiteral("TNormal"))).isEmpty());
    EXPECT_TRUE(arquivos(pasta(QStringLiteral("LogNorm"))).contains(QStringLiteral("G0503001.prf")));
    // The count has moved on too, so the name is used up even though no container was delivered.
    EXPECT_EQ(conteudo(pasta(QStringLiteral("LogNorm/Conta.txt"))), "G0503001");
    const auto [transmitida, data] = marca(nro, QStringLiteral("DataTransmissão"));
    EXPECT_TRUE(transmitida.isNull());
    EXPECT_TRUE(data.isNull());
}

// What is in the way of one step of a normal generation, and what the user answers to the second copy.
struct Obstaculo {
    const char* nome;
    const char16_t* pastaSaida; // a plain file where the output folder goes
    const char16_t* copia;      // the second copy chosen, under the test's folder
    bool contaGravada;          // the counter moved on before the failure
    bool conteinerNaSaida;      // the container reached the output folder before the failure
};

TEST_F(Generation, AFailedStepStopsWithItsMessageKeepsTheFilesAndMarksNothing)
{
    // A plain file named TNormal stands where the folder should go, so the folder cannot be made.
    // Both flags are false because this happens before the counter is written and before a
    // container reaches the output.
    const Obstaculo casos[] = {
        {"output folder", u"TNormal", nullptr, false, false},
    };
    const std::int32_t nro = pronta(1);
    for (const Obstaculo& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* pastaUsuario : {"LogNorm", "TNormal"}) {
            // The same path may be a folder or, after a blocked case, a plain file. Of the two
            // removals, the one that does not fit does nothing.
            QDir(pasta(QString::fromLatin1(pastaUsuario))).removeRecursively();
            QFile::remove(pasta(QString::fromLatin1(pastaUsuario)));
        }
        QString esperado;
        if (c.pastaSaida) {
            grava(pasta(QString::fromUtf16(c.pastaSaida)), "um arquivo");
            // The failure has to name the path that was in the way, written as the platform writes
            // paths.
            esperado = QDir::toNativeSeparators(pasta(QString::fromUtf16(c.pastaSaida)));
        }
        dialogs.clear();
        if (c.copia) {
            // Answers are taken in order: Yes to the offer of a second copy, then the file given
            // to the dialog that follows.
            dialogs.answerNext(Answer::Yes);
            const QString destino = arquivo.ambiente.path(QString::fromUtf16(c.copia));
            dialogs.chooseNextFile(destino);
            esperado = QDir::toNativeSeparators(destino);
        }
        gera(1);

        ASSERT_FALSE(dialogs.messages().isEmpty());
        // The failure is the last thing told, and nothing is asked after it.
        EXPECT_TRUE(dialogs.texts().last().contains(esperado)) << qPrintable(dialogs.texts().last());
        // One message when a step before the second copy fails. With a copy chosen there are two,
        // the offer itself and then the failure.
        EXPECT_EQ(dialogs.messages().size(), c.copia ? 2 : 1);
        EXPECT_EQ(QFileInfo::exists(pasta(QStringLiteral("LogNorm/Conta.txt"))), c.contaGravada);
        EXPECT_EQ(QFileInfo::exists(pasta(QStringLiteral("TNormal/G0503001.KWT"))), c.conteinerNaSaida);
        const auto [transmitida, data] = marca(nro, QStringLiteral("DataTransmissão"));
        EXPECT_TRUE(transmitida.isNull());
        EXPECT_TRUE(data.isNull());
    }
}

TEST_F(Generation, ASecondCopyOntoTheOutputFileItselfKeepsIt)
{
    const std::int32_t nro = pronta(1);
    // Known before the generation runs: no counter exists and the clock is in March 2005, so the
    // name must be G0503001.
    const QString saida = pasta(QStringLiteral("TNormal/G0503001.KWT"));
    dialogs.answerNext(Answer::Yes);
    dialogs.chooseNextFile(saida);
    gera(1);
    // Source and destination of the copy are the same file here, and opening it for writing first
    // would empty it. The work folder's container serves as the reference because the second copy
    // does not touch it.
    EXPECT_EQ(conteudo(saida), conteudo(pasta(QStringLiteral("LogNorm/G0503001.KWT"))));
    // Needed next to the comparison above, which would also hold if both files were empty or
    // missing.
    EXPECT_FALSE(conteudo(saida).isEmpty());
    EXPECT_EQ(marca(nro, QStringLiteral("DataTransmissão")).first.toText(), u"1");
}

// The substitutive declaration with children, a payment and an internal key; the source numbers used up so
// that the copy's are its own.
class SubstitutiveGeneration : public Generation {
protected:
    SubstitutiveGeneration()
    {
        auto& banco = arquivo.banco;
        // Takes a number and gives it up again, so that nro is not the first one. Otherwise the
        // number given in the new database could be the same as nro, and the test could not tell a
        // renumbered declaration from one copied as it was.
        const std::int32_t gasta = pronta(2, QStringLiteral("01/2005"));
        banco->execute(QStringLiteral(R"(DELETE FROM "tblQOR" WHERE "NroQOR" = ?)"), {gasta});
        nro = pronta(2);
        // The key, the line and the payment below each have a fate that the copy test checks: the
        // key comes out empty, the line follows the new number, and the payment is left out.
        banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "ChaveInterna" = ? WHERE "NroQOR" = ?)"),
                       {QString(32, u'C'), nro});
        arquivo.linhaCFOP(nro, QStringLiteral("5.102"));
        banco->execute(QStringLiteral(R"(INSERT INTO "tblPagamento" ("NroQOR", "OpPróprias", "Data", "Valor")
                                         VALUES (?, -1, '10/03/2005', 8))"),
                       {nro});
    }
    std::int32_t nro = 0;
};

// Answers the dialogs from the fixture's script; from the second copy's file dialog on, the disk is full.
class DiscoCheioNaSegundaCopia final : public platform::Dialogs {
public:
    // Takes the place of the installed dialogs for as long as it lives. The script must outlive
    // it, since it is used for the answers and put back at the end.
    explicit DiscoCheioNaSegundaCopia(platform::test::ScriptedDialogs& roteiro)
        : roteiro_(roteiro)
    {
        platform::Dialogs::install(this);
    }
    ~DiscoCheioNaSegundaCopia() override { platform::Dialogs::install(&roteiro_); }

    // Passed on to the script, so queued answers are used up and messages recorded there as if
    // this class were not in between.
    Answer message(const platform::MessageRequest& pedido) override { return roteiro_.message(pedido); }
    std::optional<QString> openFileName(const platform::FileRequest& pedido) override
    {
        return roteiro_.openFileName(pedido);
    }
    std::optional<QString> saveFileName(const platform::FileRequest& pedido) override
    {
        // The limit starts before the chosen name is handed back. The files of the generation are
        // already written by then, so it is the second copy that meets the full disk.
        cheio_.emplace(16);
        return roteiro_.saveFileName(pedido);
    }
    std::optional<QString> folderName(const platform::FileRequest& pedido) override
    {
        return roteiro_.folderName(pedido);
    }

private:
    platform::test::ScriptedDialogs& roteiro_;
    // Empty until the save dialog is asked for, then kept until this object is destroyed.
    std::optional<platform::test::FileSizeLimit> cheio_;
};

// Where the second copy goes (under the test's folder), what is there before, and whether the disk is full.
struct CopiaFalha {
    int tipo;
    const char16_t* destino;
    const char* antes; // nullptr: nothing there
    bool discoCheio;
};

// The generation is whole in the output folder and marked before the second copy is offered: a second copy
// that fails is told on its own, leaves a file of the user as it was, and the marks stay.
TEST_F(SubstitutiveGeneration, AFailedSecondCopyKeepsTheUsersFileAndTheMarksThatMatchTheOutputFolder)
{
    // Two ways to fail: the first destination lies in a folder that does not exist, the other two
    // replace a file of the user's while the disk is full. Type 2 is there because its second copy
    // is a pair of files.
    const CopiaFalha casos[] = {
        {1, u"nao/existe/G.KWT", nullptr, false},
        {1, u"usuario1/G.KWT", "cópia anterior do usuário", true},
        {2, u"usuario2/S.KWT", "cópia anterior do usuário", true},
    };
    // A month of its own: the writer finds a declaration by its IE and month.
    const std::int32_t normal = pronta(1, QStringLiteral("04/2005"));
    for (const CopiaFalha& c : casos) {
        const QString destino = arquivo.ambiente.path(QString::fromUtf16(c.destino));
        SCOPED_TRACE(destino.toStdString());
        if (c.antes) {
            grava(destino, c.antes);
            if (c.tipo == 2) {
                // For type 2 the database goes beside the container under the same name: S.KWT
                // loses its last three characters and becomes S.MDB. Both files must survive the
                // failure.
                grava(destino.chopped(3) + QStringLiteral("MDB"), c.antes);
            }
        }
        // Both declarations are reset, whatever the type of this case, so a mark found below was
        // made by this pass.
        for (const std::int32_t n : {normal, nro}) {
            arquivo.banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Transmitida" = NULL,
                                                      "DataTransmissão" = NULL,
                                                      "DataGeraçãoSubstitutiva" = NULL WHERE "NroQOR" = ?)"),
                                   {n});
        }
        dialogs.clear();
        dialogs.answerNext(Answer::Yes);
        dialogs.chooseNextFile(destino);
        {
            // Ends with the inner block, right after the generation: the script is installed again
            // and the limit is gone before the next case writes its files.
            std::optional<DiscoCheioNaSegundaCopia> cheio;
            if (c.discoCheio) {
                cheio.emplace(dialogs);
            }
            gera(c.tipo);
        }

        // Success first, then the failed copy told by itself, naming the file chosen.
        ASSERT_GE(dialogs.messages().size(), 2);
        EXPECT_TRUE(dialogs.messages().first().title.contains(QStringLiteral("com sucesso")));
        EXPECT_TRUE(dialogs.texts().at(1).contains(QDir::toNativeSeparators(destino)))
            << qPrintable(dialogs.texts().at(1));
        if (c.antes) {
            EXPECT_EQ(conteudo(destino), QByteArray(c.antes));
            // Counts the files as well as comparing them, so a partly written or temporary file
            // left beside the user's would be noticed.
            EXPECT_EQ(arquivos(QFileInfo(destino).path()).size(), c.tipo == 2 ? 2 : 1);
        }
        const TipoGeracao& t = Tipos[c.tipo - 1];
        const QString saida = pasta(QString::fromUtf16(t.saida));
        // Read from the counter because type 1 runs twice without a reset: its second case writes
        // G0503002.
        const QString nome = QString::fromLatin1(
            conteudo(pasta(QString::fromUtf16(t.trabalho) + QStringLiteral("/Conta.txt"))));
        const QStringList esperados =
            c.tipo == 2 ? QStringList{nome + ".KWT", nome + ".mdb"} : QStringList{nome + ".KWT"};
        EXPECT_EQ(arquivos(saida), esperados);
        // The failed second copy must not have touched the container in the output folder, which
        // still equals the one kept in the work folder.
        EXPECT_EQ(conteudo(saida + u'/' + nome + ".KWT"),
                  conteudo(pasta(QString::fromUtf16(t.trabalho) + u'/' + nome + ".KWT")));
        const auto [transmitida, data] = marca(c.tipo == 2 ? nro : normal, QString::fromUtf16(t.campo));
        EXPECT_EQ(transmitida.toText(), u"1");
        EXPECT_EQ(data.toDateTime(), agora);
    }
}

// A marking the file refuses: the user is told, no success is announced, and the output folder keeps
// nothing of this generation, whose declarations the lists still offer.
TEST_F(SubstitutiveGeneration, AMarkingThatFailsLeavesNothingInTheOutputFolderAndAnnouncesNoSuccess)
{
    const std::int32_t normal = pronta(1, QStringLiteral("04/2005"));
    // The SQLite trigger fires on an update that sets Transmitida, and its ABORT undoes the
    // statement and hands the text back as the error. Inserting declarations or setting other
    // columns does not fire it, so the generation gets as far as the marking.
    arquivo.banco->execute(QStringLiteral(R"(CREATE TRIGGER "recusa" BEFORE UPDATE OF "Transmitida" ON "tblQOR"
                                             BEGIN SELECT RAISE(ABORT, 'disco cheio'); END)"));
    for (const int tipo : {1, 2}) {
        SCOPED_TRACE(tipo);
        const TipoGeracao& t = Tipos[tipo - 1];
        dialogs.clear();
        gera(tipo);
        // A single message means that the failure is told and neither the second copy nor the
        // portal is offered.
        ASSERT_EQ(dialogs.messages().size(), 1) << qPrintable(dialogs.texts().join(u'|'));
        EXPECT_FALSE(dialogs.messages().first().title.contains(QStringLiteral("com sucesso")));
        EXPECT_TRUE(dialogs.texts().first().contains(QStringLiteral("nenhuma declaração foi marcada")))
            << qPrintable(dialogs.texts().first());
        EXPECT_EQ(arquivos(pasta(QString::fromUtf16(t.saida))), QStringList());
        EXPECT_TRUE(marca(tipo == 2 ? nro : normal, QString::fromUtf16(t.campo)).first.isNull());
    }
}

// The name typed in the save dialog, and the names under which the database and the container must
// then be found.
struct SegundaCopia {
    const char16_t* escolhido;
    const char16_t* mdb;
    const char16_t* kwt;
};

TEST_F(SubstitutiveGeneration, DatabaseCopyAndItsSecondCopy)
{
    // A .KWT ending, in capitals or not, is replaced by .MDB or .KWT. Another ending is kept as
    // part of the name, so Z.bak gives Z.bak.MDB and Z.bak.KWT.
    const SegundaCopia casos[] = {
        {u"X.KWT", u"X.MDB", u"X.KWT"},
        {u"Y.kwt", u"Y.MDB", u"Y.KWT"},
        {u"Z.bak", u"Z.bak.MDB", u"Z.bak.KWT"},
        {u"W", u"W.MDB", u"W.KWT"}, // the dialog gives it its .KWT
    };
    int vez = 0;
    for (const SegundaCopia& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.escolhido).toStdString());
        // A folder for each case, so that the list of its files holds that case's pair and nothing
        // else. The same number also predicts the file name below.
        const QString pastaCopia = arquivo.ambiente.path(QStringLiteral("copia%1").arg(++vez));
        QDir().mkpath(pastaCopia);
        dialogs.clear();
        dialogs.answerNext(Answer::Yes);
        dialogs.chooseNextFile(pastaCopia + u'/' + QString::fromUtf16(c.escolhido));
        gera(2);
        ASSERT_EQ(dialogs.fileRequests().size(), 1);
        EXPECT_EQ(dialogs.fileRequests().first().folder, QDir::homePath());
        EXPECT_EQ(dialogs.fileRequests().first().selectedFilter, u"Qor Substitutiva KWT (*.KWT)");
        // The count is padded to two digits after a fixed zero: vez 1 gives S0503001 and vez 4
        // gives S0503004, as the counter moves on with each pass.
        const QString nome = QStringLiteral("S05030%1").arg(vez, 2, 10, QChar(u'0'));
        EXPECT_EQ(dialogs.fileRequests().first().fileName, nome);
        EXPECT_EQ(arquivos(pastaCopia), (QStringList{QString::fromUtf16(c.kwt), QString::fromUtf16(c.mdb)}));
        EXPECT_EQ(conteudo(pastaCopia + u'/' + QString::fromUtf16(c.kwt)),
                  conteudo(pasta(QStringLiteral("TSubst/") + nome + ".KWT")));
        EXPECT_EQ(conteudo(pastaCopia + u'/' + QString::fromUtf16(c.mdb)),
                  conteudo(pasta(QStringLiteral("TSubst/") + nome + ".mdb")));
        // The copy is kept in the work folder too. That matters below, where the first one is
        // opened after three later generations have cleared the output folder.
        EXPECT_EQ(conteudo(pasta(QStringLiteral("LogSubst/") + nome + ".mdb")),
                  conteudo(pasta(QStringLiteral("TSubst/") + nome + ".mdb")));
    }

    // The first copy, made before its declaration was marked: the taxpayer, the declaration renumbered with
    // its line, no payment, no internal key, its Nulls kept.
    auto copia = platform::db::Database::open(pasta(QStringLiteral("LogSubst/S0503001.mdb")),
                                              Fenlow::MantemDB::databasePassword());
    const auto uma = [&](const QString& sql, FieldType tipo = FieldType::Long) {
        return copia->scalar(sql, {}, tipo);
    };
    // One value checks two things: a count of 1 and the IE of the taxpayer. A second taxpayer
    // would make the text start with 2.
    EXPECT_EQ(
        uma(QStringLiteral(R"(SELECT COUNT(*) || ' ' || MIN("IE") FROM "tblContribuinte")"), FieldType::Text)
            .toText(),
        QStringLiteral("1 ") + ie());
    const std::int32_t novo = uma(QStringLiteral(R"(SELECT "NroQOR" FROM "tblQOR")")).toLong();
    EXPECT_EQ(uma(QStringLiteral(R"(SELECT COUNT(*) FROM "tblQOR")")).toLong(), 1);
    EXPECT_NE(novo, nro);
    EXPECT_EQ(uma(QStringLiteral(R"(SELECT "NroQOR" FROM "tblDetalhesCFOPs")")).toLong(), novo);
    EXPECT_EQ(uma(QStringLiteral(R"(SELECT COUNT(*) FROM "tblPagamento")")).toLong(), 0);
    EXPECT_TRUE(uma(QStringLiteral(R"(SELECT "ChaveInterna" FROM "tblQOR")"), FieldType::Text)
                    .textOrEmpty()
                    .isEmpty());
    // Null here although the source row has its date by now, which shows that the copy was taken
    // before the marking.
    EXPECT_TRUE(uma(QStringLiteral(R"(SELECT "DataGeraçãoSubstitutiva" FROM "tblQOR")"), FieldType::DateTime)
                    .isNull());
    EXPECT_EQ(marca(nro, QStringLiteral("DataGeraçãoSubstitutiva")).second.toDateTime(), agora);
}

TEST_F(SubstitutiveGeneration, FailedDatabaseCopyLeavesNothingToSendAndMarksNothing)
{
    int tabelas = 0;
    // The hook is called as the new database is built, and the exception comes at the fifth call,
    // so a partly built file exists when the failure happens.
    Fenlow::MantemDB::setBuildHook([&](const QString&) {
        if (++tabelas == 5) {
            throw std::runtime_error("disco cheio");
        }
    });
    gera(2);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The next checks cover the places where a partial file could remain: the output folder, the
    // work folder and the QOR folder itself.
    EXPECT_EQ(arquivos(pasta(QStringLiteral("TSubst"))), QStringList());
    EXPECT_FALSE(arquivos(pasta(QStringLiteral("LogSubst"))).contains(QStringLiteral("S0503001.mdb")));
    EXPECT_FALSE(QFileInfo::exists(pasta(QStringLiteral("S0503001.mdb"))));
    EXPECT_TRUE(marca(nro, QStringLiteral("DataGeraçãoSubstitutiva")).second.isNull());
}

TEST_F(SubstitutiveGeneration, AFailureMidCopyLeavesNothingToSendAndMarksNothing)
{
    // A free-zone invoice of no interstate line, which an older file may hold: the new file refuses it
    // after the taxpayer, the declaration and its lines were written there.
    auto& banco = *arquivo.banco;
    // SQLite would refuse the row below for its missing parent, so checking is off for the insert
    // and on again afterwards. The row stays as it is: turning the check on does not look at what
    // is already stored.
    banco.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    banco.execute(QStringLiteral(R"(INSERT INTO "tblZFM_ALC" ("NroQOR", "CFOP", "UF", "NF", "Data", "Valor")
                                    VALUES (?, '6.101', '04', '123', ?, 10))"),
                  {nro, QDate(2005, 2, 2)});
    banco.execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    // The scratch name is asked for just to learn the folder. Its files are listed before and
    // after, so a temporary database left behind by the failure would show up.
    const QDir rascunhos = QFileInfo(platform::Paths::scratchFile(QStringLiteral("x"))).dir();
    const QStringList antes = rascunhos.entryList(QDir::Files);

    gera(2);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The message must carry the reason, the missing related record, and not just say that the
    // copy failed.
    EXPECT_TRUE(dialogs.texts().first().contains(QStringLiteral("falta o registro relacionado")));
    EXPECT_EQ(arquivos(pasta(QStringLiteral("TSubst"))), QStringList());
    EXPECT_FALSE(arquivos(pasta(QStringLiteral("LogSubst"))).contains(QStringLiteral("S0503001.mdb")));
    EXPECT_FALSE(QFileInfo::exists(pasta(QStringLiteral("S0503001.mdb"))));
    EXPECT_EQ(rascunhos.entryList(QDir::Files), antes);
    EXPECT_TRUE(marca(nro, QStringLiteral("DataGeraçãoSubstitutiva")).second.isNull());
}

// The current file's setting changed while the copy is built (another window opening another file): the
// copy and the marks still come from the file the generation started on, which the flow opened once.
TEST_F(SubstitutiveGeneration, TheFileTheGenerationStartedOnIsTheOneCopiedAndMarked)
{
    const QString atual = platform::Settings::read(platform::context::DbAtual);
    // Moves the setting while the copy is under way. A step that read it again after this point
    // would go to outro.mdb instead of the file with the declaration.
    Fenlow::MantemDB::setBuildHook([&](const QString&) {
        platform::Settings::write(platform::context::DbAtual, arquivo.ambiente.path(QStringLiteral("outro.mdb")));
    });
    gera(2);
    // The hook goes first and then the setting is put back, so it cannot write outro.mdb over the
    // restored value.
    Fenlow::MantemDB::setBuildHook({});
    platform::Settings::write(platform::context::DbAtual, atual);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().first().title.contains(QStringLiteral("com sucesso")))
        << qPrintable(dialogs.texts().join(u'|'));
    EXPECT_EQ(arquivos(pasta(QStringLiteral("TSubst"))),
              (QStringList{QStringLiteral("S0503001.KWT"), QStringLiteral("S0503001.mdb")}));
    // marca reads through the connection the fixture opened, so the date found proves that the
    // marking went to the original file.
    EXPECT_EQ(marca(nro, QStringLiteral("DataGeraçãoSubstitutiva")).second.toDateTime(), agora);
}

// Dialogs that nobody installed: they see only what the generation handed them asks.
class DialogosProprios final : public platform::Dialogs {
public:
    QList<platform::MessageRequest> mensagens;
    QList<platform::FileRequest> pedidos;

    Answer message(const platform::MessageRequest& pedido) override
    {
        // No to whatever is asked, so a generation runs to its end without making a second copy or
        // opening the portal.
        mensagens.append(pedido);
        return Answer::No;
    }
    std::optional<QString> openFileName(const platform::FileRequest& pedido) override { return pede(pedido); }
    std::optional<QString> saveFileName(const platform::FileRequest& pedido) override { return pede(pedido); }
    std::optional<QString> folderName(const platform::FileRequest& pedido) override { return pede(pedido); }

private:
    std::optional<QString> pede(const platform::FileRequest& pedido)
    {
        // Recorded, then answered as a cancelled dialog.
        pedidos.append(pedido);
        return std::nullopt;
    }
};

TEST_F(Generation, TheGenerationTakesTheClockAndTheDialogsItIsHandedIn)
{
    instala(platform::Installation::PortalAddress, QStringLiteral("https://portal.example.com/envio"));
    const std::int32_t nro = pronta(1);
    platform::test::activate(&janela);
    janela.Inicializa();
    janela.ListViewTransmissão->selectAll();
    // More than two years from the fixture's clock, so the name tells which one was used: G0711001
    // from this clock, G0503001 from the window's.
    const QDateTime novembro(QDate(2007, 11, 5), QTime(16, 45, 30));
    DialogosProprios proprios;
    // A list of the test's own in place of the window's Lord, to see that the generation fills the
    // one it was given.
    QTreeWidget lord;
    Nestrel::GeracaoArquivo geracao([&] { return novembro; }, proprios, lord);

    EXPECT_TRUE(geracao.gera(Nestrel::GeracaoArquivo::Tipo::Normal, *janela.ListViewTransmissão));
    // The fixture's installed dialogs stay silent: a question asked through them instead of the
    // ones handed in would appear here.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.texts().join(u'|'));
    // No to the second copy and to the portal.
    ASSERT_EQ(proprios.mensagens.size(), 2);
    EXPECT_EQ(proprios.mensagens.first().title, QStringLiteral("O arquivo G0711001.KWT foi gerado com sucesso!"));
    EXPECT_TRUE(proprios.mensagens.last().text.startsWith(
        QStringLiteral("Deseja abrir a página https://portal.example.com/envio")));
    // After a No to the second copy, no file dialog may be opened.
    EXPECT_TRUE(proprios.pedidos.isEmpty());
    EXPECT_EQ(conteudo(pasta(QStringLiteral("LogNorm/Conta.txt"))), "G0711001");
    EXPECT_EQ(marca(nro, QStringLiteral("DataTransmissão")).second.toDateTime(), novembro);
    ASSERT_EQ(lord.topLevelItemCount(), 1);
    EXPECT_EQ(lord.topLevelItem(0)->text(2), u"20/02/2005");

    // Nothing selected: told in the same dialogs, and nothing runs.
    janela.ListViewTransmissão->clearSelection();
    // Cleared so that the count below covers the refused run alone.
    proprios.mensagens.clear();
    EXPECT_FALSE(geracao.gera(Nestrel::GeracaoArquivo::Tipo::Normal, *janela.ListViewTransmissão));
    ASSERT_EQ(proprios.mensagens.size(), 1);
    EXPECT_EQ(proprios.mensagens.first().text, QStringLiteral("Não foi selecionado nenhum documento para gerar a QOR!"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// Records the addresses the desktop is asked to open, and fetches the plain http ones as a browser would.
class Navegador : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abertos;
public slots:
    // QDesktopServices calls this slot by its name, which is why the class needs Q_OBJECT and the
    // .moc file included at the end.
    void abre(const QUrl& endereco)
    {
        abertos.append(endereco);
        // An https address is recorded but not fetched, so the test does not depend on the
        // network. The plain http address that the test lets through is its own local server.
        if (endereco.scheme() == u"http") {
            QTcpSocket socket;
            socket.connectToHost(endereco.host(), static_cast<quint16>(endereco.port()));
            if (socket.waitForConnected(5000)) {
                socket.write("GET " + endereco.path().toLatin1() + " HTTP/1.0\r\n\r\n");
                socket.waitForBytesWritten(5000);
                socket.disconnectFromHost();
            }
        }
    }
};

struct Portal {
    const char16_t* endereco; // %1: the local server's port; empty: no setting
    // The answer to the portal question, which comes after the No to the second copy.
    Answer resposta;
    // False means that the second message is not the portal question, not that there is no second
    // message.
    bool perguntado;
    bool aberto;
};

TEST_F(Generation, PortalOpensOnlyASecureOrLocalAddressWhenAsked)
{
    QTcpServer servidor;
    // No port is given, so the system picks a free one. That is why the addresses carry %1 until
    // the server is listening.
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    Navegador navegador;
    // The handlers are registered for the whole process. The file scheme is included so that a
    // local path wrongly opened would be recorded instead of reaching the desktop.
    for (const char* esquema : {"http", "https", "file"}) {
        QDesktopServices::setUrlHandler(QString::fromLatin1(esquema), &navegador, "abre");
    }
    const Portal casos[] = {
        {u"http://127.0.0.1:%1/envio", Answer::Yes, true, true},
        {u"http://127.0.0.1:%1/envio", Answer::No, true, false},
        {u"https://portal.example.com/envio", Answer::Yes, true, true},
        {u"http://portal.example.com/envio", Answer::Yes, false, false},
        {u"http://127.0.0.1@portal.example.com/envio", Answer::Yes, false, false},
        {u"file:///etc/passwd", Answer::Yes, false, false},
        {u"", Answer::Yes, false, false},
    };
    pronta(1);
    for (const Portal& c : casos) {
        QString endereco = QString::fromUtf16(c.endereco);
        endereco.replace(QStringLiteral("%1"), QString::number(servidor.serverPort()));
        SCOPED_TRACE(endereco.toStdString());
        instala(platform::Installation::PortalAddress, endereco);
        navegador.abertos.clear();
        dialogs.clear();
        dialogs.answerNext(Answer::No); // no second copy
        dialogs.answerNext(c.resposta);
        gera(1);
        // Two messages in every case: the offer of the second copy, then the portal question or,
        // for a refused or empty address, some other text.
        ASSERT_EQ(dialogs.messages().size(), 2);
        const QString texto = dialogs.messages().at(1).text;
        // The whole sentence is compared, so the user must be shown the exact address that would
        // be opened. Where perguntado is false the text must differ.
        EXPECT_EQ(texto ==
                      QStringLiteral("Deseja abrir a página ") + endereco +
                          QStringLiteral(", \r\nutilizando o navegador padrão, para realizar a transmissão?"),
                  c.perguntado)
            << qPrintable(texto);
        EXPECT_EQ(navegador.abertos, c.aberto ? QList<QUrl>{QUrl(endereco)} : QList<QUrl>{});
        if (c.aberto && endereco.startsWith(u"http:")) {
            // The client has connected, written and hung up before this line runs. The system held
            // the connection and its bytes, and the server picks them up now.
            ASSERT_TRUE(servidor.waitForNewConnection(5000));
            QTcpSocket* pedido = servidor.nextPendingConnection();
            // Waits until a full line has arrived, and gives up when a wait times out or the
            // connection ends with nothing more to read.
            while (!pedido->canReadLine() && pedido->waitForReadyRead(5000)) {
            }
            EXPECT_EQ(pedido->readLine(), "GET /envio HTTP/1.0\r\n");
            delete pedido;
        }
        // Holds for each case: no connection beyond the expected one, and none at all where
        // nothing was to be opened.
        EXPECT_FALSE(servidor.hasPendingConnections());
    }
    // Undone before navegador is destroyed, since the registrations would otherwise outlast the
    // object they point to.
    for (const char* esquema : {"http", "https", "file"}) {
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(esquema));
    }
}

} // namespace

#include "GeracaoArquivo_test.moc"

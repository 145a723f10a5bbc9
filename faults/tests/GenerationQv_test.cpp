// QV's transmission generation (normal and substitutive), with its own writer and certification library,
// with a full or failing disk at a sample of its file-changing calls (from a seed printed with the test;
// QOR_FAULT_SEED repeats a run), on declarations with rows in their child tables. After each run: success
// is told only when the output folder holds the whole result, the declarations are marked exactly when it
// does, every row is still there, and no scratch file stays in the folders the run wrote.
#include "GenerationCalls.h"
#include "faults/Operations.h"
#include "faults/Shim.h"
#include "platform/Error.h"
#include "platform/ScratchFiles.h"
#include "platform/db/Database.h"
#include "platform/db/OutputNote.h"
#include "second/data/database/BancoAtual.h"
#include "second/data/database/CorrigeConverteDB.h"
#include "second/data/database/MantemDB.h"
#include "second/declaration/Kolvessa/tests/GerarTest.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <iostream>

namespace faults::test {
namespace {

const QString IeNormal = QStringLiteral("100.000.001.111");
const QString IeSubst = QStringLiteral("100.000.004.114");

class GenerationQvFaults : public Kolvessa::test::GerarTest {
protected:
    GenerationQvFaults()
    {
        // The database copies are made from the model, which the program's start learns from the repair.
        Marsolt::MantemDB mantem;
        mantem.Db_close(current());
        QString caminho;
        EXPECT_TRUE(Marsolt::CorrigeConverteDB().Corrige(caminho));
        mantem.Db_Open(current());
        Marsolt::resetBancoAtualForTests();
        normal = declaracao(IeNormal, QStringLiteral("Águas Claras Ltda."), 2002, 1, true);
        substitutiva = declaracao(IeSubst, QStringLiteral("Pará Comércio"), 2002, 2, true);
        for (const std::int32_t n : {normal, substitutiva}) {
            addMonth(n, 1, true);
            addMonth(n, 2, true);
        }
        exec(QStringLiteral(R"(UPDATE "tblDeclaração" SET "DeAcordo" = 1)"));
        Kolvessa::Servicos reais = Kolvessa::Servicos::padrao();
        reais.relogio = [this] { return relogio; };
        reais.abreEndereco = [](const QUrl&) { return true; };
        tela->geracao().setServicos(std::move(reais));
        entra();
        linhas = contaLinhas();
    }

    QStringList contaLinhas()
    {
        QStringList contagem;
        for (const QString& tabela : {QStringLiteral("tblDeclaração"), QStringLiteral("tblReferência"),
                                      QStringLiteral("tblEntradas"), QStringLiteral("tblSaídas")}) {
            contagem.append(tabela + u' ' + QString::number(count(tabela)));
        }
        return contagem;
    }

    void recomeca(int aba)
    {
        for (const char* nome : {"LogNorm", "TNormal", "LogSubst", "TSubst"}) {
            QDir(pasta(QString::fromLatin1(nome))).removeRecursively();
        }
        exec(QStringLiteral(R"(UPDATE "tblDeclaração" SET "Transmitida" = 0, "DataGeração" = NULL)"));
        mudaAba(aba);
        seleciona(aba, {aba == 1 ? IeNormal : IeSubst});
        dialogs.clear();
    }

    void geraArmado(int aba)
    {
        const Armed armado;
        gera(aba);
    }

    // What is wrong after the run; empty when all holds. A killed run told nothing.
    QStringList confere(int aba, bool morto = false)
    {
        QStringList problemas;
        const auto espera = [&](bool condicao, const QString& o) {
            if (!condicao) {
                problemas.append(o);
            }
        };
        espera(contaLinhas() == linhas, QStringLiteral("linhas mudaram: ") + contaLinhas().join(u','));
        const bool marcada =
            !scalar(QStringLiteral(R"(SELECT "DataGeração" FROM "tblDeclaração" WHERE "Declaração" = ?)"),
                    {aba == 1 ? normal : substitutiva})
                 .isNull();
        const bool sucesso = !dialogs.messages().isEmpty() &&
                             dialogs.messages().first().title.contains(QStringLiteral("com sucesso"));
        if (!morto) {
            espera(sucesso == marcada, QStringLiteral("sucesso relatado: %1, marcada: %2").arg(sucesso).arg(marcada));
        }

        const QString saida = pasta(aba == 1 ? QStringLiteral("TNormal") : QStringLiteral("TSubst"));
        const QString trabalho = pasta(aba == 1 ? QStringLiteral("LogNorm") : QStringLiteral("LogSubst"));
        const QStringList naSaida = QDir(saida).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        if (!marcada) {
            espera(naSaida.isEmpty(), QStringLiteral("na saída sem marca: ") + naSaida.join(u','));
        } else {
            const QString nome = QString::fromLatin1(conteudo(trabalho + QStringLiteral("/Conta.txt")));
            const QStringList esperados =
                aba == 2 ? QStringList{nome + ".KWT", nome + ".mdb"} : QStringList{nome + ".KWT"};
            espera(naSaida == esperados, QStringLiteral("na saída: ") + naSaida.join(u','));
            const QByteArray kwt = conteudo(saida + u'/' + nome + ".KWT");
            espera(!kwt.isEmpty() && kwt == conteudo(trabalho + u'/' + nome + ".KWT"),
                   QStringLiteral("contêiner incompleto na saída"));
            if (aba == 2) {
                try {
                    const auto copia = connect(saida + u'/' + nome + ".mdb");
                    espera(copia->scalar(QStringLiteral(R"(SELECT count(*) FROM "tblReferência")"), {},
                                         platform::db::FieldType::Long)
                                   .toLong() == 2,
                           QStringLiteral("cópia do banco sem as linhas"));
                } catch (const platform::Error& erro) {
                    problemas.append(QStringLiteral("cópia do banco não abre: ") + erro.message());
                }
            }
        }
        for (const QString& lugar : {trabalho, saida, env.userDir()}) {
            for (const QString& nome : QDir(lugar).entryList(QDir::Files | QDir::Hidden)) {
                espera((!nome.startsWith(u'.') && !nome.endsWith(QStringLiteral(".tmp"))) ||
                           leftByStruckRemoval(lugar + u'/' + nome),
                       QStringLiteral("sobrou %1 em %2").arg(nome, lugar));
            }
        }
        return problemas;
    }

    // The file-changing calls of an unharmed generation.
    long contaChamadas(int aba)
    {
        recomeca(aba);
        Shim::plan(Shim::Fault::Count, 0);
        geraArmado(aba);
        return Shim::calls();
    }

    // What the program's next start does with what a stopped generation left.
    void inicioSeguinte() const
    {
        const QString saida = env.documentsDir() + QStringLiteral("/QV");
        platform::db::OutputNote::settleBelow(saida, Marsolt::MantemDB::databasePassword());
        for (const QString& pasta : {env.userDir(), saida}) {
            platform::ScratchFiles::removeStaleBelow(pasta);
        }
    }

    std::int32_t normal = 0;
    std::int32_t substitutiva = 0;
    QStringList linhas;
};

TEST_F(GenerationQvFaults, AFullOrFailingDiskNeverLeavesTheOutputFolderAndTheMarksApart)
{
    ASSERT_TRUE(Shim::loaded()) << "run through ctest, which preloads the fault shim";
    announceSeed();
    for (const int aba : {1, 2}) {
        SCOPED_TRACE(aba);
        const long total = contaChamadas(aba);
        ASSERT_GT(total, 3);
        ASSERT_EQ(confere(aba).join(u';').toStdString(), "");
        ASSERT_FALSE(dialogs.messages().isEmpty());
        ASSERT_TRUE(dialogs.messages().first().title.contains(QStringLiteral("com sucesso")))
            << dialogs.texts().join(u'|').toStdString();

        for (const auto falha : {Shim::Fault::NoSpace, Shim::Fault::Failing}) {
            std::cout << "tipo " << aba << ", " << nameOf(falha).toStdString() << ": "
                      << generationCalls(total, falha).size() << " de " << total << " chamadas" << std::endl;
            for (const long chamada : generationCalls(total, falha)) {
                recomeca(aba);
                Shim::plan(falha, chamada);
                geraArmado(aba);
                SCOPED_TRACE(QStringLiteral("aba %1, %2 na chamada %3 de %4: %5")
                                 .arg(aba)
                                 .arg(nameOf(falha))
                                 .arg(chamada)
                                 .arg(total)
                                 .arg(dialogs.texts().join(u'|'))
                                 .toStdString());
                EXPECT_EQ(confere(aba).join(u';').toStdString(), "");
            }
        }
    }
}

// The program killed at a sample of the generation's calls, and always at its last ones, where the files
// go into the output folder and the mark is committed: after the next start, the output folder holds the
// whole result exactly when the declaration is marked.
TEST_F(GenerationQvFaults, AKillAtAnyCallLeavesTheOutputFolderAndTheMarksAgreeAfterTheNextStart)
{
    ASSERT_TRUE(Shim::loaded()) << "run through ctest, which preloads the fault shim";
    announceSeed();
    // The normal tab: the substitutive one puts its files in through the same step, and the copy of its
    // database makes each of its runs several times as long.
    for (const int aba : {1}) {
        SCOPED_TRACE(aba);
        const long total = contaChamadas(aba);
        ASSERT_GT(total, 3);
        const std::vector<long> chamadas = generationCalls(total, Shim::Fault::Kill);
        std::cout << "aba " << aba << ", morte: " << chamadas.size() << " de " << total
                  << " chamadas; verificado após cada: saída e marca de acordo após o início seguinte, "
                     "linhas intactas, nenhum temporário"
                  << std::endl;
        for (const long chamada : chamadas) {
            recomeca(aba);
            // A run that makes fewer calls than the first ends before the call, and the same holds.
            const bool morto = killedAt(chamada, [&] { geraArmado(aba); });
            SCOPED_TRACE(killTrace(QStringLiteral("aba %1").arg(aba), chamada, total, morto));
            inicioSeguinte();
            EXPECT_EQ(confere(aba, true).join(u';').toStdString(), "");
        }
    }
}

} // namespace
} // namespace faults::test

// The transmission generation (normal and substitutive) with a full or failing disk at its file-changing
// calls, on a declaration file with rows in every child table. After each run: success is told only when
// the output folder holds the whole result, the declarations are marked exactly when it does, the
// declaration file opens whole with every row, and no scratch file stays in the folders the run wrote.
//
// A generation makes a few thousand calls (the substitutive one builds a database): a sample of them is
// struck, from a seed printed with the test (QOR_FAULT_SEED repeats a run), and always its last ones.
#include "certify/Certifica/Certifica.h"
#include "certify/Lumbrin/Lumbrin.h"
#include "certify/Rastovel/Rastovel.h"
#include "certify/tests/CertifyFiles.h"
#include "data/database/MantemDB.h"
#include "GenerationCalls.h"
#include "faults/Operations.h"
#include "faults/Shim.h"
#include "platform/Error.h"
#include "platform/Installation.h"
#include "platform/ScratchFiles.h"
#include "platform/Value.h"
#include "platform/db/Database.h"
#include "platform/db/OutputNote.h"
#include "platform/testing/TestEnvironment.h"
#include "platform/testing/Windows.h"
#include "transmit/Nestrel/ListaDeclaracoes.h"
#include "transmit/Nestrel/ctl_Transmissao.h"
#include "transmit/Nestrel/tests/TransmissaoFixture.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <iostream>

namespace faults::test {
namespace {

using platform::Value;
using platform::db::FieldType;

struct Tipo {
    int tipo;
    const char16_t* trabalho;
    const char16_t* saida;
    const char16_t* campo;
};

const Tipo Tipos[] = {
    {1, u"LogNorm", u"TNormal", u"DataTransmissão"},
    {2, u"LogSubst", u"TSubst", u"DataGeraçãoSubstitutiva"},
};

class GenerationFaults : public Nestrel::test::TransmissaoFixture {
protected:
    GenerationFaults()
    {
        arquivo.ambiente.setInstallationValue(platform::Installation::TransmissionKey.toString(),
                                              QString::fromLatin1(certifytest::Key));
        janela.setRelogio([] { return QDateTime(QDate(2005, 3, 14), QTime(9, 30, 15)); });
        // A month of its own for each: the writer finds a declaration by its IE and month.
        for (const auto& [tipo, mes] : {std::pair{1, u"03/2005"}, std::pair{1, u"04/2005"}, std::pair{2, u"02/2005"}}) {
            const std::int32_t nro = declaracao(tipo, QString::fromUtf16(mes), true);
            arquivo.banco->execute(
                QStringLiteral(R"(UPDATE "tblQOR" SET "Autenticação" = ? WHERE "NroQOR" = ?)"),
                {QString(32, u'A'), nro});
            arquivo.filhasDeTodoTipo(nro);
            // What the writer takes of a free-zone invoice.
            arquivo.banco->execute(QStringLiteral(R"(UPDATE "tblZFM_ALC" SET "CNPJDest" = '11222333000181')"));
            (tipo == 1 ? normais : substitutivas).append(nro);
        }
        linhas = contaLinhas();
    }

    QString pasta(const char16_t* nome) const
    {
        return arquivo.ambiente.documentsDir() + QStringLiteral("/QOR/") + QString::fromUtf16(nome);
    }

    // Every row of the file, table by table.
    QStringList contaLinhas() const
    {
        QStringList contagem;
        for (const QString& tabela :
             {QStringLiteral("tblQOR"), QStringLiteral("tblDetalhesCFOPs"), QStringLiteral("tblZFM_ALC"),
              QStringLiteral("tblTORLU"), QStringLiteral("tblPagamento"), QStringLiteral("tblRegistroExportação")}) {
            contagem.append(tabela + u' ' +
                            arquivo.banco
                                ->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(platform::db::quoted(tabela)),
                                         {}, FieldType::Long)
                                .toText());
        }
        return contagem;
    }

    // The state before a run: no folders, nothing marked.
    void recomeca(const Tipo& t)
    {
        QDir(pasta(t.trabalho)).removeRecursively();
        QDir(pasta(t.saida)).removeRecursively();
        arquivo.banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Transmitida" = NULL, "DataTransmissão" = NULL,
                                                 "DataGeraçãoSubstitutiva" = NULL)"));
        dialogs.clear();
    }

    // The file-changing calls of an unharmed generation.
    long contaChamadas(const Tipo& t)
    {
        recomeca(t);
        Shim::plan(Shim::Fault::Count, 0);
        gera(t);
        return Shim::calls();
    }

    // What the program's next start does with what a stopped generation left.
    void inicioSeguinte() const
    {
        const QString saida = arquivo.ambiente.documentsDir() + QStringLiteral("/QOR");
        platform::db::OutputNote::settleBelow(saida, Fenlow::MantemDB::databasePassword());
        for (const QString& pasta : {arquivo.ambiente.userDir(), saida}) {
            platform::ScratchFiles::removeStaleBelow(pasta);
        }
    }

    void gera(const Tipo& t)
    {
        if (!janela.isVisible()) {
            platform::test::activate(&janela);
        }
        janela.Inicializa();
        janela.SSTab1->setCurrentIndex(t.tipo - 1);
        auto* lista = t.tipo == 1 ? janela.ListViewTransmissão : janela.ListViewSubstitutivas;
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            lista->topLevelItem(i)->setSelected(true);
        }
        QPushButton* botao = t.tipo == 1 ? janela.butTransmitir : janela.ButSubstitutiva;
        const Armed armado;
        botao->click();
    }

    // What is wrong after the run; empty when all holds. A killed run told nothing.
    QStringList confere(const Tipo& t, bool morto = false)
    {
        QStringList problemas;
        const auto espera = [&](bool condicao, const QString& o) {
            if (!condicao) {
                problemas.append(o);
            }
        };
        espera(contaLinhas() == linhas, QStringLiteral("linhas mudaram: ") + contaLinhas().join(u','));
        const QList<std::int32_t>& numeros = t.tipo == 1 ? normais : substitutivas;
        int marcadas = 0;
        for (const std::int32_t nro : numeros) {
            const Value data = arquivo.banco->scalar(
                QStringLiteral(R"(SELECT %1 FROM "tblQOR" WHERE "NroQOR" = ? AND "Transmitida" = '1')")
                    .arg(platform::db::quoted(QString::fromUtf16(t.campo))),
                {nro}, FieldType::DateTime);
            marcadas += data.isNull() ? 0 : 1;
        }
        espera(marcadas == 0 || marcadas == numeros.size(), QStringLiteral("marcadas %1 de %2").arg(marcadas).arg(numeros.size()));
        const bool sucesso = !dialogs.messages().isEmpty() &&
                             dialogs.messages().first().title.contains(QStringLiteral("com sucesso"));
        if (!morto) {
            espera(sucesso == (marcadas > 0),
                   QStringLiteral("sucesso relatado: %1, marcadas: %2").arg(sucesso).arg(marcadas));
        }

        // The output folder holds the whole result exactly when the declarations are marked.
        const QString saida = pasta(t.saida);
        const QStringList naSaida = QDir(saida).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        if (marcadas == 0) {
            espera(naSaida.isEmpty(), QStringLiteral("na saída sem marcas: ") + naSaida.join(u','));
        } else {
            const QString nome = QString::fromLatin1([&] {
                QFile conta(pasta(t.trabalho) + QStringLiteral("/Conta.txt"));
                return conta.open(QIODevice::ReadOnly) ? conta.readAll() : QByteArray();
            }());
            const QStringList esperados =
                t.tipo == 2 ? QStringList{nome + ".KWT", nome + ".mdb"} : QStringList{nome + ".KWT"};
            espera(naSaida == esperados, QStringLiteral("na saída: ") + naSaida.join(u','));
            const auto conteudo = [](const QString& caminho) {
                QFile f(caminho);
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            };
            const QByteArray kwt = conteudo(saida + u'/' + nome + ".KWT");
            espera(!kwt.isEmpty() && kwt == conteudo(pasta(t.trabalho) + u'/' + nome + ".KWT") &&
                       certifytest::blocks(kwt).has_value(),
                   QStringLiteral("contêiner incompleto na saída"));
            if (t.tipo == 2) {
                try {
                    const auto copia =
                        platform::db::Database::open(saida + u'/' + nome + ".mdb", Fenlow::MantemDB::databasePassword());
                    espera(copia->scalar(QStringLiteral(R"(SELECT count(*) FROM "tblDetalhesCFOPs")"), {}, FieldType::Long)
                                   .toLong() == 2,
                           QStringLiteral("cópia do banco sem as linhas"));
                } catch (const platform::Error& erro) {
                    problemas.append(QStringLiteral("cópia do banco não abre: ") + erro.message());
                }
            }
        }
        // A run in this process leaves no scratch file behind in the folders it wrote.
        for (const QString& lugar : {pasta(t.trabalho), saida, arquivo.ambiente.userDir()}) {
            for (const QString& nome : QDir(lugar).entryList(QDir::Files | QDir::Hidden)) {
                espera((!nome.startsWith(u'.') && !nome.endsWith(QStringLiteral(".tmp"))) ||
                           leftByStruckRemoval(lugar + u'/' + nome),
                       QStringLiteral("sobrou %1 em %2").arg(nome, lugar));
            }
        }
        return problemas;
    }

    Nestrel::ctl_Transmissao janela;
    QList<std::int32_t> normais;
    QList<std::int32_t> substitutivas;
    QStringList linhas;
};

TEST_F(GenerationFaults, AFullOrFailingDiskNeverLeavesTheOutputFolderAndTheMarksApart)
{
    ASSERT_TRUE(Shim::loaded()) << "run through ctest, which preloads the fault shim";
    announceSeed();
    for (const Tipo& t : Tipos) {
        SCOPED_TRACE(t.tipo);
        const long total = contaChamadas(t);
        ASSERT_GT(total, 3);
        ASSERT_EQ(confere(t).join(u';').toStdString(), "");
        ASSERT_TRUE(dialogs.messages().first().title.contains(QStringLiteral("com sucesso"))) << dialogs.texts().join(u'|').toStdString();

        for (const auto falha : {Shim::Fault::NoSpace, Shim::Fault::Failing}) {
            std::cout << "tipo " << t.tipo << ", " << nameOf(falha).toStdString() << ": "
                      << generationCalls(total, falha).size() << " de " << total << " chamadas" << std::endl;
            for (const long chamada : generationCalls(total, falha)) {
                recomeca(t);
                Shim::plan(falha, chamada);
                gera(t);
                SCOPED_TRACE(QStringLiteral("tipo %1, %2 na chamada %3 de %4: %5")
                                 .arg(t.tipo)
                                 .arg(nameOf(falha))
                                 .arg(chamada)
                                 .arg(total)
                                 .arg(dialogs.texts().join(u'|'))
                                 .toStdString());
                EXPECT_EQ(confere(t).join(u';').toStdString(), "");
            }
        }
    }
}

// The program killed at a sample of the generation's calls, and always at its last ones, where the files
// go into the output folder and the marks are committed: after the next start, the output folder holds
// the whole result exactly when the declarations are marked.
TEST_F(GenerationFaults, AKillAtAnyCallLeavesTheOutputFolderAndTheMarksAgreeAfterTheNextStart)
{
    ASSERT_TRUE(Shim::loaded()) << "run through ctest, which preloads the fault shim";
    announceSeed();
    for (const Tipo& t : Tipos) {
        SCOPED_TRACE(t.tipo);
        const long total = contaChamadas(t);
        ASSERT_GT(total, 3);
        const std::vector<long> chamadas = generationCalls(total, Shim::Fault::Kill);
        std::cout << "tipo " << t.tipo << ", morte: " << chamadas.size() << " de " << total
                  << " chamadas; verificado após cada: saída e marcas de acordo após o início seguinte, "
                     "linhas intactas, nenhum temporário"
                  << std::endl;
        for (const long chamada : chamadas) {
            recomeca(t);
            // A run that ends before the call (it finds the first one's folders made) ran through, and the
            // same holds.
            const bool morto = killedAt(chamada, [&] { gera(t); });
            SCOPED_TRACE(killTrace(QStringLiteral("tipo %1").arg(t.tipo), chamada, total, morto));
            inicioSeguinte();
            EXPECT_EQ(confere(t, true).join(u';').toStdString(), "");
        }
    }
}

// A certification library, and the declaration file it takes.
struct Biblioteca {
    const char* nome;
    int (*certifica)(const char*, const char*);
    const char* fixture;
};

const Biblioteca Bibliotecas[] = {
    {"Rastovel", &Rastovel::f_certifica, "earlier.prf"},
    {"Certifica", &Certifica::f_certifica, "earlier.prf"},
    {"Lumbrin", &Lumbrin::f_certifica, "qv.prf"},
};

// A full or failing disk at any call of a certification: a run that does not succeed leaves no header
// file or container beside the declaration, and no scratch file.
TEST(CertificationFaults, AFailedRunLeavesNoHeaderOrContainer)
{
    ASSERT_TRUE(Shim::loaded()) << "run through ctest, which preloads the fault shim";
    platform::test::TestEnvironment ambiente;
    const QString pasta = ambiente.path(QStringLiteral("certificacao"));
    const QString prf = pasta + QStringLiteral("/G0503001.prf");
    for (const Biblioteca& b : Bibliotecas) {
        SCOPED_TRACE(b.nome);
        QFile origem(QStringLiteral(QOR_CERTIFY_FIXTURES "/") + QString::fromLatin1(b.fixture));
        ASSERT_TRUE(origem.open(QIODevice::ReadOnly));
        const QByteArray declaracao = origem.readAll();
        const auto corre = [&](Shim::Fault falha, long chamada) {
            QDir(pasta).removeRecursively();
            QDir().mkpath(pasta);
            QFile f(prf);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(declaracao) == declaracao.size());
            f.close();
            Shim::plan(falha, chamada);
            const Armed armado;
            return b.certifica(QFile::encodeName(prf).constData(), certifytest::Key.constData()) == 0;
        };
        ASSERT_TRUE(corre(Shim::Fault::Count, 0));
        const long total = Shim::calls();
        ASSERT_GT(total, 3);
        for (const auto falha : {Shim::Fault::NoSpace, Shim::Fault::Failing}) {
            for (long chamada = 1; chamada <= total; ++chamada) {
                const bool certificado = corre(falha, chamada);
                SCOPED_TRACE(QStringLiteral("%1 na chamada %2 de %3")
                                 .arg(nameOf(falha))
                                 .arg(chamada)
                                 .arg(total)
                                 .toStdString());
                const QStringList restam = QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
                const QStringList esperados =
                    certificado ? QStringList{QStringLiteral("G0503001.HDR"), QStringLiteral("G0503001.KWT"),
                                              QStringLiteral("G0503001.prf")}
                                : QStringList{QStringLiteral("G0503001.prf")};
                EXPECT_EQ(restam.join(u',').toStdString(), esperados.join(u',').toStdString());
            }
        }
    }
}

} // namespace
} // namespace faults::test

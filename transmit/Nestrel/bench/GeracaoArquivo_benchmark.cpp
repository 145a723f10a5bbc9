// Generates the transmission file of 1,000 consistent declarations of 100 taxpayers as the transmission
// window does (Gerar QOR Normais with every row selected, then a second copy in another folder) and prints
// its time beside a raw baseline of the same result in the same run: every row of the declarations read once
// with raw statements, the same bytes of the pre-formatted file, its header extract and the container
// written once each and flushed, the digests and the compressed pieces computed, the container copied into
// the output folder and to the second place, the counter written and the rows marked in one transaction.
// The baseline's files are compared with the generation's. A measurement, not a test: it prints the ratio
// and never fails on it. A count on the command line replaces the 1,000 declarations (a small one suits a
// profiler).
#include "certify/tests/CertifyFiles.h"
#include "checks/core/tests/DeclaracaoFixture.h"
#include "checks/core/tests/LeiturasDeclaracao.h"
#include "platform/Installation.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/digest/KeyedDigest.h"
#include "platform/testing/ScriptedDialogs.h"
#include "transmit/Nestrel/GeracaoArquivo.h"
#include "transmit/Nestrel/ListaDeclaracoes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

using Hulvane::test::DeclaracaoFixture;

constexpr int PorContribuinte = 10;
constexpr int Rodadas = 3;
const QDateTime Agora{QDate(2005, 3, 14), QTime(9, 30, 15)};

// Declarations of taxpayers of ten months each, every one consistent, with a row in every table the file
// carries: two CFOP lines, an interstate line with a free-zone invoice, an occurrence with its four detail
// lists, a municipal-share entry, an export registration and a payment.
void preenche(DeclaracaoFixture& fixture, int quantas)
{
    platform::db::Transaction tudo(*fixture.banco);
    for (int i = 0; i < quantas; ++i) {
        const QString ie = QStringLiteral("0100000%1").arg(i / PorContribuinte, 5, 10, QLatin1Char('0'));
        const int k = i % PorContribuinte;
        if (k == 0) {
            fixture.contribuinte(ie);
        }
        fixture.filhasDeTodoTipo(fixture.declaracao(ie, QStringLiteral("01"), QDate(2003, 1 + k, 20)));
    }
    fixture.banco->execute(QStringLiteral(R"(UPDATE "tblZFM_ALC" SET "CNPJDest" = '11222333000181')"));
    fixture.banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Consistente" = ?)"), {true});
    tudo.commit();
}

QByteArray conteudo(const QString& caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

// The bytes on the disk under a scratch name, then the name: what a file that must survive a crash costs.
bool gravaDuravel(const QString& caminho, const QByteArray& bytes)
{
    const QByteArray destino = QFile::encodeName(caminho);
    const QByteArray rascunho = destino + ".tmp";
    const int fd = ::open(rascunho.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool escrito = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size() &&
                         ::fsync(fd) == 0;
    ::close(fd);
    if (!escrito || ::rename(rascunho.constData(), destino.constData()) != 0) {
        return false;
    }
    const int pasta = ::open(QFile::encodeName(QFileInfo(caminho).path()).constData(), O_RDONLY);
    ::fsync(pasta);
    ::close(pasta);
    return true;
}

// The container of the pieces: each compressed at level 9, preceded by its length in six digits.
QByteArray conteiner(const QList<QByteArray>& arquivos)
{
    constexpr qsizetype Pedaco = 10000;
    QByteArray bytes;
    std::vector<Bytef> saida(compressBound(Pedaco));
    for (const QByteArray& arquivo : arquivos) {
        for (qsizetype de = 0; de < arquivo.size(); de += Pedaco) {
            const QByteArrayView pedaco = QByteArrayView(arquivo).sliced(de, std::min(Pedaco, arquivo.size() - de));
            uLongf tamanho = static_cast<uLongf>(saida.size());
            compress2(saida.data(), &tamanho, reinterpret_cast<const Bytef*>(pedaco.data()),
                      static_cast<uLong>(pedaco.size()), 9);
            bytes += QByteArray::number(static_cast<qulonglong>(tamanho)).rightJustified(6, '0');
            bytes.append(reinterpret_cast<const char*>(saida.data()), static_cast<qsizetype>(tamanho));
        }
    }
    return bytes;
}

struct Arquivos {
    QByteArray prf;
    QByteArray hdr;
    QByteArray kwt;
};

// The raw baseline: returns the files it wrote and counts the rows it read in `linhas`.
Arquivos direto(platform::db::Database& banco, const QList<std::int32_t>& numeros, const QByteArray& declaracoes,
                const QString& pasta, const QString& segunda, qint64& linhas)
{
    const platform::KeyedDigest digesto{QByteArray(certifytest::Key)};
    platform::db::Transaction tudo(banco);
    std::vector<platform::db::Statement> leituras;
    // The file also carries the credit receipts of the occurrences.
    for (const QString& leitura : Hulvane::test::leiturasDaDeclaracao({u"tblRecibosCredito"})) {
        leituras.emplace_back(banco, leitura);
    }
    QByteArray lidas;
    for (const std::int32_t numero : numeros) {
        for (auto& leitura : leituras) {
            leitura.reset();
            leitura.bindInteger(1, numero);
            while (leitura.step()) {
                for (int c = 0; c < leitura.columnCount(); ++c) {
                    lidas += leitura.value(c).textOrEmpty().toLatin1();
                }
                lidas += "\r\n";
                ++linhas;
            }
        }
    }
    Arquivos feitos;
    feitos.prf = declaracoes + *digesto.digest(declaracoes);
    for (qsizetype de = 0; de < declaracoes.size();) {
        const qsizetype fim = declaracoes.indexOf('\n', de);
        const qsizetype ate = fim < 0 ? declaracoes.size() : fim + 1;
        const QByteArrayView linha = QByteArrayView(declaracoes).sliced(de, ate - de);
        if (linha.startsWith("01") || linha.startsWith("05") || linha.startsWith("55")) {
            feitos.hdr += linha;
        }
        de = ate;
    }
    feitos.hdr += *digesto.digest(feitos.hdr);
    feitos.kwt = conteiner({feitos.hdr, feitos.prf});
    QDir().mkpath(pasta + QStringLiteral("/saida"));
    const bool gravados = gravaDuravel(pasta + QStringLiteral("/Conta.txt"), "G0503001") &&
                          gravaDuravel(pasta + QStringLiteral("/G0503001.prf"), feitos.prf) &&
                          gravaDuravel(pasta + QStringLiteral("/G0503001.HDR"), feitos.hdr) &&
                          gravaDuravel(pasta + QStringLiteral("/G0503001.KWT"), feitos.kwt) &&
                          gravaDuravel(pasta + QStringLiteral("/saida/G0503001.KWT"), feitos.kwt) &&
                          gravaDuravel(segunda, feitos.kwt);
    if (!gravados) {
        std::printf("the baseline could not write its files in %s\n", qPrintable(pasta));
    }
    platform::db::Statement marca(
        banco, QStringLiteral(R"(UPDATE "tblQOR" SET "Transmitida" = '1', "DataTransmissão" = ? WHERE "NroQOR" = ?)"));
    for (const std::int32_t numero : numeros) {
        marca.reset();
        marca.bindAll({platform::Value(Agora), numero});
        marca.execute();
    }
    tudo.commit();
    return feitos;
}

// Every row of the list selected and generated, as the window's button does; the second copy goes to
// `segunda`. False, with what the user was told, when the generation did not run to its end.
bool gera(Nestrel::ListaDeclaracoes& lista, QTreeWidget& lord, platform::test::ScriptedDialogs& dialogos,
          const QString& segunda)
{
    lista.Carrega();
    lista.selectAll();
    dialogos.clear();
    dialogos.answerNext(platform::Answer::Yes);
    dialogos.chooseNextFile(segunda);
    Nestrel::GeracaoArquivo geracao([] { return Agora; }, dialogos, lord);
    try {
        geracao.gera(Nestrel::GeracaoArquivo::Tipo::Normal, lista);
    } catch (const std::exception& erro) {
        std::printf("the generation failed: %s\n", erro.what());
        return false;
    }
    if (dialogos.fileRequests().size() != 1) {
        std::printf("the generation stopped: %s\n", qPrintable(dialogos.texts().join(u'\n')));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication aplicacao(argc, argv);
    const int quantas = argc > 1 ? std::clamp(QByteArray(argv[1]).toInt(), 1, 9999) : 1000;
    DeclaracaoFixture fixture;
    fixture.ambiente.setInstallationValue(platform::Installation::TransmissionKey.toString(),
                                          QString::fromLatin1(certifytest::Key));
    platform::test::ScriptedDialogs dialogos;
    preenche(fixture, quantas);
    QList<std::int32_t> numeros;
    for (std::int32_t nro = 1; nro <= quantas; ++nro) {
        numeros.append(nro);
    }

    Nestrel::ListaDeclaracoes lista(Nestrel::ListaDeclaracoes::Tipo::Normais);
    lista.MontaColunas();
    QTreeWidget lord;
    const QString programa = fixture.ambiente.documentsDir() + QStringLiteral("/QOR");
    const QString segunda = fixture.path(QStringLiteral("pendrive/G0503001.KWT"));
    QDir().mkpath(fixture.path(QStringLiteral("pendrive")));
    const QString semMarcas = QStringLiteral(R"(UPDATE "tblQOR" SET "Transmitida" = NULL, "DataTransmissão" = NULL)");

    // The best of a few rounds, each from no folders and no marks: on a busy machine one round says little.
    qint64 geracao = std::numeric_limits<qint64>::max();
    qint64 base = geracao;
    qint64 linhas = 0;
    bool iguais = true;
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        QDir(programa).removeRecursively();
        QFile::remove(segunda);
        fixture.banco->execute(semMarcas);
        QElapsedTimer relogio;
        relogio.start();
        if (!gera(lista, lord, dialogos, segunda)) {
            return 1;
        }
        geracao = std::min(geracao, relogio.elapsed());
        const QString trabalho = programa + QStringLiteral("/LogNorm/G0503001");
        const Arquivos gerados{conteudo(trabalho + QStringLiteral(".prf")), conteudo(trabalho + QStringLiteral(".HDR")),
                               conteudo(programa + QStringLiteral("/TNormal/G0503001.KWT"))};

        fixture.banco->execute(semMarcas);
        const QString pasta = fixture.path(QStringLiteral("direto"));
        QDir(pasta).removeRecursively();
        QFile::remove(segunda);
        linhas = 0;
        relogio.restart();
        const Arquivos feitos = direto(*fixture.banco, numeros, gerados.prf.chopped(platform::KeyedDigest::TextLength),
                                       pasta, segunda, linhas);
        base = std::min(base, relogio.elapsed());
        iguais = iguais && feitos.prf == gerados.prf && feitos.hdr == gerados.hdr && feitos.kwt == gerados.kwt &&
                 conteudo(segunda) == gerados.kwt;
    }

    std::printf("%d declarations of %d taxpayers, best of %d rounds\n", quantas,
                (quantas + PorContribuinte - 1) / PorContribuinte, Rodadas);
    std::printf("generation of the transmission file, second copy included: %lld ms\n",
                static_cast<long long>(geracao));
    std::printf("raw read of the rows (%lld), the same files written, digested and copied: %lld ms (same "
                "bytes: %s)\n",
                static_cast<long long>(linhas), static_cast<long long>(base), iguais ? "yes" : "NO");
    std::printf("ratio: %.2f (target: within 2)\n",
                static_cast<double>(geracao) / static_cast<double>(std::max<qint64>(base, 1)));
    return 0;
}

// Exports 1,000 declarations into a new exchange file and imports that file into an empty current file,
// and prints each time beside a raw copy of the same rows into another empty file: the file read
// attached, one INSERT ... SELECT per table, one transaction. A measurement, not a test: it prints the
// ratios and never fails on them.
#include "checks/core/tests/DeclaracaoFixture.h"
#include "data/database/MantemDB.h"
#include "platform/db/CipherKey.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/testing/ScriptedDialogs.h"
#include "prefile/import/CopiaDeclaracoes.h"
#include "transmit/Nestrel/ExportQOR.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <sqlite3.h>

namespace {

using Hulvane::test::DeclaracaoFixture;

constexpr int Declaracoes = 1000;
constexpr int PorContribuinte = 10;
constexpr int Rodadas = 3;

// What the exchange carries; payments stay behind.
const char* const Tabelas[] = {"tblContribuinte",     "tblQOR",           "tblDetalhesCFOPs",
                               "tblDetalhesInterUFs", "tblZFM_ALC",       "tblOcorrências",
                               "tblIEsRemetente",     "tblIESubstituido", "tblIESubstituto",
                               "tblRecibosCredito",   "tblTORLU",         "tblRegistroExportação"};

// 1,000 declarations of 100 taxpayers, each with a row in every table the exchange carries (two CFOP lines,
// an interstate line with a free-zone invoice, an occurrence with its four detail lists, a municipal-share
// entry, an export registration) and a payment.
QList<std::int32_t> preenche(DeclaracaoFixture& fixture)
{
    platform::db::Transaction tudo(*fixture.banco);
    QList<std::int32_t> numeros;
    for (int i = 0; i < Declaracoes; ++i) {
        const QString ie = QStringLiteral("1000000%1").arg(i / PorContribuinte, 5, 10, QLatin1Char('0'));
        const int k = i % PorContribuinte;
        if (k == 0) {
            fixture.contribuinte(ie);
        }
        const std::int32_t nro =
            fixture.declaracao(ie, QStringLiteral("01"), QDate(2003 + k / 12, 1 + k % 12, 20));
        numeros.append(nro);
        fixture.filhasDeTodoTipo(nro);
    }
    tudo.commit();
    return numeros;
}

std::shared_ptr<platform::db::Database> arquivoVazio(const QString& caminho)
{
    QFile::remove(caminho);
    QFile::rename(Fenlow::MantemDB().NovoArquivo(), caminho);
    return platform::db::Database::open(caminho, Fenlow::MantemDB::databasePassword());
}

std::int64_t linhas(platform::db::Database& banco)
{
    std::int64_t total = 0;
    for (const char* tabela : Tabelas) {
        total += banco
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM %1")
                                 .arg(platform::db::quoted(QString::fromUtf8(tabela))),
                             {}, platform::db::FieldType::Long)
                     .toLong();
    }
    return total;
}

// The raw copy of the rows of `origem` into the empty file `destino`, in milliseconds; -1 when it fails.
// The file read is attached with its raw key beforehand, so that no key derivation is timed.
qint64 copiaDireta(const QString& origem, platform::db::Database& destino)
{
    {
        platform::db::Statement anexa(destino, QStringLiteral("ATTACH DATABASE ? AS origem KEY ?"));
        anexa.bind(1, origem).bind(2, QString::fromLatin1(platform::db::CipherKey::forFile(
                                          origem, Fenlow::MantemDB::databasePassword())));
        anexa.execute();
    }
    sqlite3* handle = destino.handle();
    QElapsedTimer relogio;
    relogio.start();
    sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
    for (const char* tabela : Tabelas) {
        const QByteArray sql = QStringLiteral("INSERT INTO main.\"%1\" SELECT * FROM origem.\"%1\"")
                                   .arg(QString::fromUtf8(tabela))
                                   .toUtf8();
        if (sqlite3_exec(handle, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::printf("the raw copy of %s failed: %s\n", tabela, sqlite3_errmsg(handle));
            return -1;
        }
    }
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    const qint64 ms = relogio.elapsed();
    sqlite3_exec(handle, "DETACH DATABASE origem", nullptr, nullptr, nullptr);
    return ms;
}

double razao(qint64 medido, qint64 direto)
{
    return direto > 0 ? static_cast<double>(medido) / static_cast<double>(direto) : 0.0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplicacao(argc, argv);
    DeclaracaoFixture fixture;
    platform::test::ScriptedDialogs dialogos;
    const QList<std::int32_t> numeros = preenche(fixture);
    const QString troca = fixture.path(QStringLiteral("troca.mdb"));

    // The best of a few rounds, each into fresh empty files: on a busy machine one round says little.
    qint64 exportacao = std::numeric_limits<qint64>::max();
    qint64 exportacaoDireta = exportacao;
    qint64 importacao = exportacao;
    qint64 importacaoDireta = exportacao;
    std::int64_t exportadas = 0, exportadasDireto = 0, importadas = 0, importadasDireto = 0;
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        {
            const auto alvo = arquivoVazio(troca);
            QElapsedTimer relogio;
            relogio.start();
            Nestrel::ExportQOR copia;
            copia.ExportaVersao(fixture.banco, alvo);
            for (const std::int32_t nro : numeros) {
                copia.ExportaDeclaracao(nro);
            }
            copia.Conclui();
            exportacao = std::min(exportacao, relogio.elapsed());
            exportadas = linhas(*alvo);
            alvo->close();

            const auto direto = arquivoVazio(fixture.path(QStringLiteral("exportacao-direta.mdb")));
            const qint64 ms = copiaDireta(fixture.banco->path(), *direto);
            if (ms < 0) {
                return 1;
            }
            exportacaoDireta = std::min(exportacaoDireta, ms);
            exportadasDireto = linhas(*direto);
        }
        {
            const auto origem = platform::db::Database::open(troca, Fenlow::MantemDB::databasePassword());
            const auto corrente = arquivoVazio(fixture.path(QStringLiteral("corrente.mdb")));
            QElapsedTimer relogio;
            relogio.start();
            {
                QString ultimoIE;
                Corvilt::CopiaDeclaracoes copia(origem, corrente, ultimoIE, Corvilt::Origem::Troca);
                for (std::int32_t nro = 1; nro <= Declaracoes; ++nro) {
                    if (copia.Copia(nro, [] {}) != Corvilt::Resultado::Sim) {
                        std::printf("declaration %d was not imported: %s\n", nro,
                                    qPrintable(dialogos.texts().join(u'\n')));
                        return 1;
                    }
                }
                copia.Conclui();
            }
            importacao = std::min(importacao, relogio.elapsed());
            importadas = linhas(*corrente);
            origem->close();

            const auto direto = arquivoVazio(fixture.path(QStringLiteral("importacao-direta.mdb")));
            const qint64 ms = copiaDireta(troca, *direto);
            if (ms < 0) {
                return 1;
            }
            importacaoDireta = std::min(importacaoDireta, ms);
            importadasDireto = linhas(*direto);
        }
    }

    std::printf("%d declarations of %d taxpayers, best of %d rounds\n", Declaracoes,
                Declaracoes / PorContribuinte, Rodadas);
    std::printf("export, declaration by declaration: %lld ms, %lld rows\n",
                static_cast<long long>(exportacao), static_cast<long long>(exportadas));
    std::printf("raw INSERT ... SELECT per table:    %lld ms, %lld rows\n",
                static_cast<long long>(exportacaoDireta), static_cast<long long>(exportadasDireto));
    std::printf("export ratio: %.2f (target: within 2)\n", razao(exportacao, exportacaoDireta));
    std::printf("import, declaration by declaration: %lld ms, %lld rows\n",
                static_cast<long long>(importacao), static_cast<long long>(importadas));
    std::printf("raw INSERT ... SELECT per table:    %lld ms, %lld rows\n",
                static_cast<long long>(importacaoDireta), static_cast<long long>(importadasDireto));
    std::printf("import ratio: %.2f (target: within 2)\n", razao(importacao, importacaoDireta));
    return 0;
}

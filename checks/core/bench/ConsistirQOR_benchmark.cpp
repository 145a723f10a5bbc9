// Checks 100 and then 1,000 declarations of one file with VerificaConsistencia, each with rows for every
// rule group and consistent, so that every check ends in its stamp, and prints the times beside a baseline
// of the work no check can avoid, done with raw statements in one transaction: every row of the
// declaration read once, its authentication file written into memory, the keyed digests computed and its
// tblQOR row updated. A measurement, not a test: it prints the ratio of the 1,000 to their baseline and
// whether 1,000 declarations took at most about twelve times as long as 100, and never fails on either.
// Counts given on the command line replace 100 and 1,000 (a small one suits a profiler).
#include "checks/core/ConsistirQOR.h"
#include "checks/core/Contexto.h"
#include "checks/core/tests/DeclaracaoFixture.h"
#include "checks/core/tests/LeiturasDeclaracao.h"
#include "data/objects/ICMS.h"
#include "platform/Dates.h"
#include "platform/Money.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/digest/KeyedDigest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using Hulvane::test::DeclaracaoFixture;
using Hulvane::test::leiturasDaDeclaracao;
using platform::Value;

const QString Ie = QStringLiteral("100000020117");
const QString Remetente = QStringLiteral("123456785119");

const char* const Tabelas[] = {
    "tblContribuinte",  "tblQOR",         "tblDetalhesCFOPs",      "tblDetalhesInterUFs",
    "tblZFM_ALC",       "tblOcorrências", "tblIEsRemetente",       "tblIESubstituto",
    "tblIESubstituido", "tblTORLU",       "tblRegistroExportação", "tblPagamento"};

Value reais(const char* texto)
{
    return *platform::parseMoney(QString::fromLatin1(texto));
}

std::int64_t ocorrencia(platform::db::Database& banco, std::int32_t numero, const char* codigo, bool propria,
                        const char* valor)
{
    banco.execute(QStringLiteral(R"(INSERT INTO "tblOcorrências" ("NroQOR", "CódSubItem", "Valor", "FLegal",
                                   "Ocorrência", "OpPróprias") VALUES (?, ?, ?, ?, ?, ?))"),
                  {numero, QString::fromLatin1(codigo), reais(valor), QStringLiteral("Art. 1"),
                   QStringLiteral("Texto"), propria});
    return banco.lastInsertRowId();
}

// One declaration of the month with a row in every table the groups read, all of it consistent: the
// exit's tax 18 plus the sub-items 002.19 (5) and 002.10 (2), less the deduction 8, is paid in two parts;
// the municipal share of the entries is that of their line.
std::int32_t declaracaoCompleta(DeclaracaoFixture& fixture, QDate ref1)
{
    platform::db::Database& banco = *fixture.banco;
    const std::int32_t numero = fixture.declaracao(Ie, QStringLiteral("01"), ref1);
    fixture.linhaCFOP(numero, QStringLiteral("5.102"),
                      {{QStringLiteral("ValorContábil"), reais("100")},
                       {QStringLiteral("BaseCálculo"), reais("100")},
                       {QStringLiteral("Imposto"), reais("18")}});
    fixture.linhaCFOP(
        numero, QStringLiteral("1.101"),
        {{QStringLiteral("ValorContábil"), reais("1")}, {QStringLiteral("BaseCálculo"), reais("1")}});
    fixture.linhaCFOP(
        numero, QStringLiteral("6.102"),
        {{QStringLiteral("ValorContábil"), reais("100")}, {QStringLiteral("IsentasNãoTrib"), reais("100")}});
    fixture.detalheUF(numero, QStringLiteral("6.102"), QStringLiteral("03"),
                      {{QStringLiteral("ValorContábil_1"), reais("100")}});
    banco.execute(QStringLiteral(R"(INSERT INTO "tblZFM_ALC" ("NroQOR", "CFOP", "UF", "NF", "Data", "Valor",
                                   "CNPJDest", "MunicípioDest") VALUES (?, ?, ?, ?, ?, ?, ?, ?))"),
                  {numero, QStringLiteral("6.102"), QStringLiteral("03"), QStringLiteral("1234"),
                   QDate(ref1.year(), ref1.month(), 5), reais("100"), QStringLiteral("11.222.333/0001-81"),
                   QStringLiteral("20301")});
    ocorrencia(banco, numero, "014.01", true, "8");
    const auto remetida = ocorrencia(banco, numero, "002.19", true, "5");
    banco.execute(QStringLiteral(
                      R"(INSERT INTO "tblIEsRemetente" ("Código", "IERemetente", "Valor") VALUES (?, ?, ?))"),
                  {static_cast<std::int32_t>(remetida), Remetente, reais("5")});
    const auto substituida = ocorrencia(banco, numero, "002.10", true, "2");
    banco.execute(
        QStringLiteral(R"(INSERT INTO "tblIESubstituto" ("Código", "IESubstituto", "NF", "DataInicio",
                                   "DataFim", "Valor") VALUES (?, ?, ?, ?, ?, ?))"),
        {static_cast<std::int32_t>(substituida), Remetente, QStringLiteral("123"), ref1, ref1, reais("2")});
    const auto st = ocorrencia(banco, numero, "007.01", false, "3");
    banco.execute(QStringLiteral(R"(INSERT INTO "tblIESubstituido" ("Código", "IESubstituido", "NF", "Valor")
                                   VALUES (?, ?, ?, ?))"),
                  {static_cast<std::int32_t>(st), Remetente, QStringLiteral("9"), reais("3")});
    for (const char* valor : {"10", "7"}) {
        banco.execute(QStringLiteral(R"(INSERT INTO "tblPagamento" ("NroQOR", "OpPróprias", "Data", "Valor")
                                       VALUES (?, ?, ?, ?))"),
                      {numero, true, platform::formatDate(ref1.addMonths(1)), reais(valor)});
    }
    fixture.torlu(numero, QStringLiteral("1.1"), QStringLiteral("1"), reais("1"));
    banco.execute(QStringLiteral(R"(INSERT INTO "tblRegistroExportação" ("NroQOR", "RE") VALUES (?, ?))"),
                  {numero, QStringLiteral("123456789012")});
    return numero;
}

// What a stamp cannot do without, in one transaction: each declaration's rows read once and written as
// lines of text into memory, the digest of those bytes, of their field text and of both, and the row
// updated with the code. Returns the rows read.
qint64 carimboCru(platform::db::Database& banco, const QList<std::pair<std::int32_t, QDate>>& declaracoes)
{
    const platform::KeyedDigest digestos{QByteArray(DeclaracaoFixture::ChaveDepois2002)};
    qint64 linhas = 0;
    platform::db::Transaction tudo(banco);
    std::vector<platform::db::Statement> leituras;
    for (const QString& leitura : leiturasDaDeclaracao()) {
        leituras.emplace_back(banco, leitura);
    }
    platform::db::Statement grava(banco, QStringLiteral(R"(UPDATE "tblQOR" SET "Autenticação" = ?,
                                                        "Movimento" = ?, "Consistente" = ? WHERE "NroQOR" = ?)"));
    for (const auto& declaracao : declaracoes) {
        QByteArray arquivo;
        QByteArray campos;
        for (auto& leitura : leituras) {
            leitura.reset();
            leitura.bindInteger(1, declaracao.first);
            while (leitura.step()) {
                QByteArray linha;
                for (int c = 0; c < leitura.columnCount(); ++c) {
                    linha += leitura.value(c).textOrEmpty().toLatin1();
                }
                campos += linha.left(20);
                arquivo += linha + "\r\n";
                ++linhas;
            }
        }
        const auto deArquivo = digestos.digest(arquivo);
        const auto deCampos = digestos.digest(campos);
        const auto codigo = digestos.digest(*deArquivo + *deCampos);
        arquivo += *deArquivo + *deCampos + *codigo;
        grava.reset();
        grava.bindAll({QString::fromLatin1(arquivo.right(32)), true, true, declaracao.first});
        grava.execute();
    }
    tudo.commit();
    return linhas;
}

struct Medida {
    qint64 checagem = 0;
    qint64 base = 0;
    qint64 leitura = 0;
    qint64 linhas = 0;
    qint64 linhasBase = 0;
    int comItens = 0;
    int carimbadas = 0;
};

Medida mede(int quantas)
{
    DeclaracaoFixture fixture;
    fixture.contribuinte(Ie);
    QList<std::pair<std::int32_t, QDate>> declaracoes;
    {
        platform::db::Transaction tudo(*fixture.banco);
        QDate mes(2003, 1, 20);
        for (int i = 0; i < quantas; ++i, mes = mes.addMonths(1)) {
            declaracoes.append({declaracaoCompleta(fixture, mes), mes});
        }
        tudo.commit();
    }
    Fenlow::ICMS::resetForTests();

    QList<Hulvane::ConsistirQOR::Declaracao> todas;
    for (const auto& [numero, mes] : declaracoes) {
        todas.append({Ie, platform::formatMonthYear(mes), numero});
    }
    Medida medida;
    QElapsedTimer relogio;
    relogio.start();
    // As the transmission window checks the declarations the user selected: one run over all of them.
    Hulvane::ConsistirQOR().VerificaTodas(todas);
    medida.checagem = relogio.elapsed();
    for (const auto& [numero, mes] : declaracoes) {
        if (fixture.coluna(numero, QStringLiteral("Consistente")) == Value(true)) {
            ++medida.carimbadas;
        }
    }
    // A declaration with items is left as it was, not consistent.
    medida.comItens = quantas - medida.carimbadas;
    if (medida.comItens != 0) {
        // What the first declaration with items was told, to mend the fixture by.
        Hulvane::ConsistirQOR().VerificaConsistencia(Ie, platform::formatMonthYear(declaracoes[0].second),
                                                     declaracoes[0].first);
        for (const auto& item : Hulvane::contexto().itens.partes()) {
            std::printf("  item: %s\n", qPrintable(item.join(QStringLiteral(" | "))));
        }
    }

    relogio.restart();
    medida.linhasBase = carimboCru(*fixture.banco, declaracoes);
    medida.base = relogio.elapsed();

    relogio.restart();
    for (const char* tabela : Tabelas) {
        platform::db::Statement todas(*fixture.banco, QStringLiteral("SELECT * FROM ") +
                                                          platform::db::quoted(QString::fromUtf8(tabela)));
        while (todas.step()) {
            for (int c = 0; c < todas.columnCount(); ++c) {
                (void)todas.value(c);
            }
            ++medida.linhas;
        }
    }
    medida.leitura = relogio.elapsed();
    Fenlow::ICMS::resetForTests();
    return medida;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplicacao(argc, argv);
    QList<int> quantas{100, 1000};
    if (argc > 1) {
        quantas.clear();
        for (int a = 1; a < argc; ++a) {
            quantas.append(QByteArray(argv[a]).toInt());
        }
    }
    QList<std::pair<int, Medida>> medidas;
    for (const int n : quantas) {
        const Medida m = mede(n);
        medidas.append({n, m});
        std::printf("%d declarations (%lld rows): VerificaConsistencia %lld ms, %d stamped, %d with items; "
                    "raw stamp of the same declarations (%lld rows) %lld ms; raw read of the rows %lld ms\n",
                    n, static_cast<long long>(m.linhas), static_cast<long long>(m.checagem), m.carimbadas,
                    m.comItens, static_cast<long long>(m.linhasBase), static_cast<long long>(m.base),
                    static_cast<long long>(m.leitura));
        std::fflush(stdout);
    }
    const Medida& ultima = medidas.last().second;
    std::printf("ratio: %.2f (target: within 3)\n",
                static_cast<double>(ultima.checagem) / static_cast<double>(std::max<qint64>(ultima.base, 1)));
    if (medidas.size() == 2 && medidas[0].first * 10 == medidas[1].first) {
        const double razao = medidas[0].second.checagem > 0
                                 ? static_cast<double>(medidas[1].second.checagem) /
                                       static_cast<double>(medidas[0].second.checagem)
                                 : 0.0;
        std::printf("%d against %d: %.2f times (at most about 12 expected): %s\n", medidas[1].first,
                    medidas[0].first, razao, razao <= 12.5 ? "within" : "ABOVE");
    }
    return 0;
}

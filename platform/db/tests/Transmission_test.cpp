/*
 * Checks the naming of transmission files, the copying of an output file and the rule for which
 * portal addresses may be opened. A name is a code, two digits each for year and month, and a
 * three-digit number that continues from the counter file. nameAfter works that out from content
 * it is handed, nextName reads the content from a file, and writeCounter stores the name from
 * which the following one is counted. The file tests work on paths of a TestEnvironment.
 */
#include "platform/Error.h"
#include "platform/Installation.h"
#include "platform/db/Transmission.h"
#include "platform/testing/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace platform::db::test {
namespace {

namespace tx = platform::db::transmission;

struct Caso {
    const char* descricao;
    const char* codigo;
    QDate hoje;
    // No value means that there is no counter file, which starts the month at 001. An empty array
    // means a file with nothing in it, which gives an error.
    std::optional<QByteArray> conteudo;
    const char* nome; // nullptr: no name, a message
};

// Appears as "0212" in the expected names.
const QDate Dezembro(2002, 12, 10);

// The number goes on while year and month agree and starts at 001 when they differ: in December,
// DN0211999 leads to DN0212001. The three final digits are required even then, so DN0211XYZ is an
// error and not a restart. The code in the old content is not compared with the new one: X0212041
// leads to G0212042.
const Caso casos[] = {
    {"no counter file starts the month", "DN", Dezembro, std::nullopt, "DN0212001"},
    {"the next number in the same month", "DN", Dezembro, QByteArray("DN0212001"), "DN0212002"},
    {"up to 999", "DN", Dezembro, QByteArray("DN0212998"), "DN0212999"},
    {"a new month restarts, also after a high number", "DN", Dezembro, QByteArray("DN0211999"), "DN0212001"},
    {"a new year restarts", "DN", QDate(2003, 1, 2), QByteArray("DN0212005"), "DN0301001"},
    {"only the first line counts", "DN", Dezembro, QByteArray("DN0212004\r\nDN0212009"), "DN0212005"},
    {"a bare CR ends the first line too", "G", Dezembro, QByteArray("G0212004\rG0212009"), "G0212005"},
    {"the substitutive code", "DS", Dezembro, QByteArray("DS0212001"), "DS0212002"},
    {"the coligida code", "DC", Dezembro, std::nullopt, "DC0212001"},
    {"a one-letter code reads its month after the letter", "S", Dezembro, QByteArray("S0212041"), "S0212042"},
    {"and another letter's sequence goes on", "G", Dezembro, QByteArray("X0212041"), "G0212042"},
    {"an empty file gives no name", "DN", Dezembro, QByteArray(), nullptr},
    {"a line end alone gives no name", "DN", Dezembro, QByteArray("\r\n"), nullptr},
    {"a name not ending in three digits gives no name", "DN", Dezembro, QByteArray("DN0212AB1"), nullptr},
    {"nor one of another month", "DN", Dezembro, QByteArray("DN0211XYZ"), nullptr},
    {"past 999 in the month gives no name", "DN", Dezembro, QByteArray("DN0212999"), nullptr},
    {"nor with a one-letter code", "C", Dezembro, QByteArray("C0212999"), nullptr},
};

TEST(Contador, NextNameFromTheCounter)
{
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // The content is passed in, so the path is needed only for the error message, which must
        // name it.
        const tx::NextName nome = tx::nameAfter(QString::fromLatin1(caso.codigo), caso.hoje, caso.conteudo,
                                                QStringLiteral("/pasta/LogNorm/Conta.txt"));
        if (caso.nome != nullptr) {
            EXPECT_TRUE(nome.valid()) << nome.error.toStdString();
            EXPECT_EQ(nome.name.toStdString(), caso.nome);
        } else {
            EXPECT_FALSE(nome.valid());
            EXPECT_TRUE(nome.name.isEmpty());
            EXPECT_TRUE(nome.error.contains(QStringLiteral("/pasta/LogNorm/Conta.txt")))
                << nome.error.toStdString();
        }
    }
}

TEST(Contador, TheFileHoldsTheNameAloneAndIsReadBack)
{
    const platform::test::TestEnvironment env;
    const QString arquivo = env.path(QStringLiteral("Conta.txt"));
    // The file does not exist yet, so the sequence starts at 001.
    EXPECT_EQ(tx::nextName(QStringLiteral("DN"), Dezembro, arquivo).name, QStringLiteral("DN0212001"));

    // A longer content before is replaced whole: nine bytes, no line end.
    QFile antes(arquivo);
    ASSERT_TRUE(antes.open(QIODevice::WriteOnly));
    antes.write("DN0211010\r\nrestos de outra gravação");
    antes.close();
    tx::writeCounter(arquivo, QStringLiteral("DN0212001"));
    QFile depois(arquivo);
    ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
    // Read as raw bytes, because nextName looks only at the first line and would not notice
    // remains of the longer content after it.
    EXPECT_EQ(depois.readAll(), QByteArray("DN0212001"));
    EXPECT_EQ(tx::nextName(QStringLiteral("DN"), Dezembro, arquivo).name, QStringLiteral("DN0212002"));
}

TEST(Contador, AnUnwritableCounterIsReported)
{
    const platform::test::TestEnvironment env;
    // The folder in this path is not created, so the file cannot be opened for writing.
    const QString arquivo = env.path(QStringLiteral("não existe/Conta.txt"));
    try {
        tx::writeCounter(arquivo, QStringLiteral("DN0212001"));
        // Reached only when writeCounter returns normally, which would mean that the failure went
        // unreported.
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& erro) {
        EXPECT_EQ(erro.number(), platform::errc::PathFileAccess);
        EXPECT_TRUE(erro.message().contains(QDir::toNativeSeparators(arquivo))) << erro.message().toStdString();
    }
}

// A second copy chosen onto the output file itself keeps it; any other target takes the whole copy.
TEST(Copia, OntoItselfKeepsTheFileAndElsewhereReplacesTheTarget)
{
    const platform::test::TestEnvironment env;
    const QString origem = env.path(QStringLiteral("Águas Claras/DN0212001.KWT"));
    ASSERT_TRUE(QDir().mkpath(env.path(QStringLiteral("Águas Claras"))));
    QFile arquivo(origem);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("contêiner");
    // Closing writes out the buffered bytes, so that the copy finds the whole content on disk.
    arquivo.close();
    // Names the same file by a detour through "..", so comparing the two paths as texts would not
    // reveal that source and target are one. Opening that target for writing would empty the
    // source before it was read.
    const QString outra = env.path(QStringLiteral("Águas Claras/../Águas Claras/DN0212001.KWT"));
    // The order matters: the first two targets are the source itself, and the third copy succeeds
    // only if they left its content whole.
    for (const QString& destino : {origem, outra, env.path(QStringLiteral("Pará.KWT"))}) {
        SCOPED_TRACE(destino.toStdString());
        tx::copyOver(origem, destino);
        QFile lido(destino);
        ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
        EXPECT_EQ(lido.readAll(), QByteArray("contêiner"));
    }
}

struct Endereco {
    const char* configurado; // nullptr: no setting
    bool aberto;
};

TEST(Portal, OnlyASecureOrLoopbackAddressIsOpened)
{
    const Endereco casos[] = {
        {"https://portal.example.com/envio", true},
        {"https://portal.example.com:8443/qv", true},
        {"http://127.0.0.1:8080/envio", true},
        {"http://127.0.0.9/envio", true},
        {"http://[::1]:8080/envio", true},
        {"http://portal.example.com/envio", false},
        {"http://127.0.0.1@portal.example.com/envio", false},
        {"http://127.0.0.1.example.com/envio", false},
        {"http://localhost/envio", false},
        {"ftp://127.0.0.1/envio", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https:///sem-servidor", false},
        {"", false},
        {nullptr, false},
    };
    for (const Endereco& c : casos) {
        SCOPED_TRACE(c.configurado ? c.configurado : "no setting");
        // Made anew for each case, so that the last one, which sets nothing, does not find the
        // address of an earlier case.
        platform::test::TestEnvironment env;
        if (c.configurado) {
            env.setInstallationValue(platform::Installation::PortalAddress.toString(),
                                     QString::fromLatin1(c.configurado));
        }
        const tx::Portal pagina = tx::portal(platform::Installation::PortalAddress);
        EXPECT_EQ(pagina.allowed(), c.aberto) << pagina.refusal.toStdString();
        if (c.aberto) {
            // An accepted address must come through unchanged, with its port and path.
            EXPECT_EQ(pagina.url, QUrl(QString::fromLatin1(c.configurado)));
        } else if (c.configurado) {
            // The refusal names the address the installation holds.
            EXPECT_TRUE(pagina.refusal.contains(QString::fromLatin1(c.configurado)))
                << pagina.refusal.toStdString();
        }
    }
}

} // namespace
} // namespace platform::db::test

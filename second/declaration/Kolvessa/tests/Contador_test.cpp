/*
 * Checks how the next transmission file name follows from a type code, a date and the counter's
 * last content, first in memory through `nomeSeguinte`, then on disk with `gravaContador` and
 * `leNomeSeguinte`. A name is the code, two digits of year, two of month and a three-digit number:
 * DN, 02, 12 and 001 give DN0212001. A refusal has an empty name and an error text that names the
 * counter file.
 */
#include "platform/testing/TestEnvironment.h"
#include "second/declaration/Kolvessa/Contador.h"

#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace Kolvessa::test {
namespace {

struct Caso {
    const char* descricao;
    const char* codigo;
    QDate hoje;
    // `std::nullopt` stands for a missing file, which starts the month at 001; an empty QByteArray
    // is a file with nothing in it, which is an error.
    std::optional<QByteArray> conteudo;
    const char* nome; // nullptr: no name, a message
};

const QDate Dezembro(2002, 12, 10);

// The ending is checked even when the month differs: DN0211999 restarts at DN0212001, but
// DN0211XYZ is refused. So 999 is a limit within one month alone.
const Caso casos[] = {
    {"no counter file starts the month", "DN", Dezembro, std::nullopt, "DN0212001"},
    {"the next number in the same month", "DN", Dezembro, QByteArray("DN0212001"), "DN0212002"},
    {"up to 999", "DN", Dezembro, QByteArray("DN0212998"), "DN0212999"},
    {"a new month restarts, also after a high number", "DN", Dezembro, QByteArray("DN0211999"), "DN0212001"},
    {"a new year restarts", "DN", QDate(2003, 1, 2), QByteArray("DN0212005"), "DN0301001"},
    {"only the first line counts", "DN", Dezembro, QByteArray("DN0212004\r\nDN0212009"), "DN0212005"},
    {"the substitutive code", "DS", Dezembro, QByteArray("DS0212001"), "DS0212002"},
    {"the coligida code", "DC", Dezembro, std::nullopt, "DC0212001"},
    {"an empty file gives no name", "DN", Dezembro, QByteArray(), nullptr},
    {"a line end alone gives no name", "DN", Dezembro, QByteArray("\r\n"), nullptr},
    {"a name not ending in three digits gives no name", "DN", Dezembro, QByteArray("DN0212AB1"), nullptr},
    {"nor one of another month", "DN", Dezembro, QByteArray("DN0211XYZ"), nullptr},
    {"past 999 in the month gives no name", "DN", Dezembro, QByteArray("DN0212999"), nullptr},
};

TEST(Contador, NextNameFromTheCounter)
{
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // The content comes from the row; the path is passed for the error text, where the refused
        // rows look for it.
        const NomeSeguinte nome = nomeSeguinte(QString::fromLatin1(caso.codigo), caso.hoje, caso.conteudo,
                                               QStringLiteral("/pasta/LogNorm/Conta.txt"));
        if (caso.nome != nullptr) {
            EXPECT_TRUE(nome.valido()) << nome.erro.toStdString();
            EXPECT_EQ(nome.nome.toStdString(), caso.nome);
        } else {
            EXPECT_FALSE(nome.valido());
            EXPECT_TRUE(nome.nome.isEmpty());
            EXPECT_TRUE(nome.erro.contains(QStringLiteral("/pasta/LogNorm/Conta.txt")))
                << nome.erro.toStdString();
        }
    }
}

TEST(Contador, TheFileHoldsTheNameAloneAndIsReadBack)
{
    const platform::test::TestEnvironment env;
    const QString arquivo = env.path(QStringLiteral("Conta.txt"));
    EXPECT_EQ(leNomeSeguinte(QStringLiteral("DN"), Dezembro, arquivo).nome, QStringLiteral("DN0212001"));

    // A longer content before is replaced whole: nine bytes, no line end.
    QFile antes(arquivo);
    ASSERT_TRUE(antes.open(QIODevice::WriteOnly));
    antes.write("DN0211010\r\nrestos de outra gravação");
    // Closed here so that the buffered bytes reach the disk before `gravaContador` replaces them,
    // not after.
    antes.close();
    ASSERT_TRUE(gravaContador(arquivo, QStringLiteral("DN0212001")));
    QFile depois(arquivo);
    ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
    EXPECT_EQ(depois.readAll(), QByteArray("DN0212001"));
    EXPECT_EQ(leNomeSeguinte(QStringLiteral("DN"), Dezembro, arquivo).nome, QStringLiteral("DN0212002"));
}

TEST(Contador, AnUnwritableCounterIsReported)
{
    // The folder in this path does not exist, so the write has to fail, and `gravaContador` must
    // return false without creating the folder.
    const platform::test::TestEnvironment env;
    EXPECT_FALSE(
        gravaContador(env.path(QStringLiteral("não existe/Conta.txt")), QStringLiteral("DN0212001")));
}

} // namespace
} // namespace Kolvessa::test

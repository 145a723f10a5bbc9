/*
 * Compares the file byte for byte as well as through LerRegistro, so an error made alike in
 * writing and reading would still show. Each test gets a fresh fixture, whose environment supplies
 * the user folder that holds the file.
 */
#include "platform/Error.h"
#include "platform/testing/TestEnvironment.h"
#include "utility/option/Configuracao.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using Quilvane::Configuracao;

namespace {

// A file that cannot be opened gives an empty array, so the comparison fails instead of the
// helper.
QByteArray fileBytes() {
    QFile file(Configuracao::path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both high bytes are zero, so number and flag must fit in one byte. The text is not padded: the
// caller passes exactly 20 bytes to get a record of 24.
QByteArray record(char numero, char flag, const QByteArray& text) {
    return QByteArray(1, numero) + QByteArray(1, '\0') + QByteArray(1, flag) + QByteArray(1, '\0') + text;
}

class ConfiguracaoTest : public ::testing::Test {
protected:
    platform::test::TestEnvironment environment;
};

TEST_F(ConfiguracaoTest, DefaultsAreTwoRecordsWithTheVersion) {
    Configuracao::GravarPadroes();
    // \xE3 is "ã" in Windows-1252, a single byte: 11 characters of label and 9 blanks make 20.
    const QByteArray version = QByteArray("Vers\xE3o 0800         ");
    EXPECT_EQ(fileBytes(), record(1, 0, version) + record(2, 1, version));
    EXPECT_EQ(Configuracao::path(), environment.userDir() + QStringLiteral("/Morv.cfg"));
    const Configuracao::Registro first = Configuracao::LerRegistro(1);
    EXPECT_EQ(first.flag, 0);
    EXPECT_EQ(first.texto, QStringLiteral("Versão 0800         "));
    EXPECT_EQ(Configuracao::LerRegistro(2).flag, 1);
}

TEST_F(ConfiguracaoTest, WritesOneRecordInPlaceCuttingItsText) {
    Configuracao::GravarPadroes();
    Configuracao::GravarRegistro(2, 0, QStringLiteral("Não Mostra Tela de Abertura"));
    const QByteArray bytes = fileBytes();
    // Two records of 24 bytes; the assertion ends the test before the slice below is taken.
    ASSERT_EQ(bytes.size(), 48);
    // Record 2 starts at (2 - 1) x 24 = 24, and the 20th character of the text is the "A" of
    // "Abertura".
    EXPECT_EQ(bytes.mid(24), record(2, 0, QByteArray("N\xE3o Mostra Tela de A")));
    EXPECT_EQ(Configuracao::LerRegistro(1).texto, QStringLiteral("Versão 0800         ")) << "record 1 kept";
    // 18 characters, so two blanks are added.
    Configuracao::GravarRegistro(1, 1, QStringLiteral("Multiplos Arquivos"));
    EXPECT_EQ(Configuracao::LerRegistro(1).flag, 1);
    EXPECT_EQ(Configuracao::LerRegistro(1).texto, QStringLiteral("Multiplos Arquivos  "));
}

TEST_F(ConfiguracaoTest, AbsentFlagAndTextAreWrittenCleared) {
    Configuracao::GravarRegistro(2);
    // Writing record 2 into a new file fills the place of record 1 with zeros, its record number
    // included.
    EXPECT_EQ(fileBytes(), QByteArray(24, '\0') + record(2, 0, QByteArray(20, '\0')));
}

TEST_F(ConfiguracaoTest, RecordBeyondTheEndReadsCleared) {
    const Configuracao::Registro missing = Configuracao::LerRegistro(2);
    EXPECT_TRUE(QFile::exists(Configuracao::path())) << "the first use creates the file";
    EXPECT_EQ(missing.flag, 0);
    EXPECT_EQ(missing.texto, QString(20, QChar(0)));
}

TEST_F(ConfiguracaoTest, RefusesRecordZeroAndReportsAFailedWrite) {
    EXPECT_THROW(Configuracao::LerRegistro(0), platform::Error);
    ASSERT_TRUE(QDir().mkpath(Configuracao::path())); // a folder where the file should be
    try {
        Configuracao::GravarRegistro(1, 1, QStringLiteral("Multiplos Arquivos"));
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.number(), platform::errc::PathFileAccess);
        EXPECT_TRUE(error.message().contains(QStringLiteral("Morv.cfg")));
    }
}

} // namespace

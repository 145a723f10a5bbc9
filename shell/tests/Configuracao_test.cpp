/*
 * Checks the settings file by writing and reading numbered records through Configuracao's static
 * calls and by comparing the raw bytes on disk. A record holds two bytes of number, two of flag
 * and twenty of text, 24 in all. Every test builds its TestEnvironment before touching the file.
 * The last test also takes a capability away from its own thread, so that a read-only file really
 * refuses to be written.
 */
#include "platform/testing/TestEnvironment.h"
#include "shell/Configuracao.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

using QOR::Configuracao;

namespace {

// Reads the file directly instead of through LerRegistro, so the layout is checked independently
// of the code that decodes it. If the open fails, the expectation is recorded and an empty array
// comes back.
QByteArray conteudo()
{
    QFile arquivo(Configuracao::caminho());
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
    return arquivo.readAll();
}

TEST(Configuracao, AMissingFileIsCreatedEmptyAndReadsAsFlagZero)
{
    platform::test::TestEnvironment ambiente;
    const auto registro = Configuracao::LerRegistro(1);
    EXPECT_EQ(registro.flag, 0);
    // A record that was never written reads as twenty NUL characters, while a short text that was
    // written comes back padded with blanks.
    EXPECT_EQ(registro.texto, QString(20, QChar(0)));
    EXPECT_TRUE(QFileInfo::exists(Configuracao::caminho()));
    EXPECT_EQ(QFileInfo(Configuracao::caminho()).size(), 0);
}

TEST(Configuracao, RecordsAreTwentyFourBytesLittleEndianWithTheirNumber)
{
    platform::test::TestEnvironment ambiente;
    Configuracao::GravarRegistro(2, 1, QStringLiteral("Mostra Tela de Abertura"));
    const QByteArray bytes = conteudo();
    // Record n starts at (n - 1) * 24, so record 2 fills bytes 24 to 47.
    ASSERT_EQ(bytes.size(), 48) << "record 2 starts at byte 24; record 1 stays zeros";
    EXPECT_EQ(bytes.left(24), QByteArray(24, '\0'));
    // Number 2, then flag 1, each with its low byte first. The explicit length keeps the NUL
    // bytes, which would otherwise end the literal.
    EXPECT_EQ(bytes.mid(24, 4), QByteArray("\x02\x00\x01\x00", 4));
    EXPECT_EQ(bytes.mid(28), QByteArray("Mostra Tela de Abert")) << "the label is cut at 20 characters";

    Configuracao::GravarRegistro(2, 0, QStringLiteral("Não Mostra Tela de Abertura"));
    // In the code page "ã" is the single byte E3, so twenty characters are also twenty bytes.
    EXPECT_EQ(conteudo().mid(28), QByteArray("N\xE3o Mostra Tela de A")) << "code page, cut at 20";
    EXPECT_EQ(Configuracao::LerRegistro(2).texto, QStringLiteral("Não Mostra Tela de A"));

    Configuracao::GravarRegistro(1, 1, QStringLiteral("Multiplos Arquivos"));
    EXPECT_EQ(Configuracao::LerRegistro(1).flag, 1);
    EXPECT_EQ(Configuracao::LerRegistro(1).texto, QStringLiteral("Multiplos Arquivos  "))
        << "padded with blanks";
    EXPECT_EQ(Configuracao::LerRegistro(3).flag, 0) << "a record past the end";
}

TEST(Configuracao, DefaultsAreSingleFileWithTheOpeningScreen)
{
    platform::test::TestEnvironment ambiente;
    Configuracao::GravarRegistro(1, 1, QStringLiteral("Multiplos Arquivos"));
    // Record 1 holds flag 1 here, which shows that the defaults overwrite existing records.
    Configuracao::GravarPadroes();
    EXPECT_EQ(Configuracao::LerRegistro(1).flag, 0);
    EXPECT_EQ(Configuracao::LerRegistro(2).flag, 1);
    EXPECT_EQ(Configuracao::LerRegistro(2).texto.trimmed(), QStringLiteral("Versão 0800"));
}

TEST(Configuracao, AnOmittedFlagAndTextWriteZeros)
{
    platform::test::TestEnvironment ambiente;
    Configuracao::GravarRegistro(1, 1, QStringLiteral("x"));
    // The old "x" must vanish: after the number come 2 zero bytes of flag and 20 of text, with no
    // blanks.
    Configuracao::GravarRegistro(1);
    EXPECT_EQ(conteudo(), QByteArray("\x01\x00", 2) + QByteArray(22, '\0'));
}

// For as long as it lives, this thread obeys the files' permissions as any user does: root's power to
// write any file is set aside (dropped from the effective capabilities, and given back at the end).
class SemPoderDeRoot {
public:
    SemPoderDeRoot()
    {
        // When the capabilities cannot be read, ativo_ stays false and the destructor restores
        // nothing.
        if (syscall(SYS_capget, &cabecalho_, antes_) != 0) {
            return;
        }
        __user_cap_data_struct depois[2] = {antes_[0], antes_[1]};
        // Only the effective set loses the bit. The permitted set keeps it, which is what lets the
        // destructor raise it again.
        depois[0].effective &= ~(1U << CAP_DAC_OVERRIDE);
        ativo_ = syscall(SYS_capset, &cabecalho_, depois) == 0;
    }
    ~SemPoderDeRoot()
    {
        if (ativo_) {
            syscall(SYS_capset, &cabecalho_, antes_);
        }
    }
    SemPoderDeRoot(const SemPoderDeRoot&) = delete;
    SemPoderDeRoot& operator=(const SemPoderDeRoot&) = delete;

private:
    // Version 3 of the interface passes two data structures, hence the arrays of two; pid 0 means
    // the calling thread.
    __user_cap_header_struct cabecalho_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct antes_[2] = {};
    bool ativo_ = false;
};

TEST(Configuracao, AFileTheUserMayNotWriteIsStillRead)
{
    platform::test::TestEnvironment ambiente;
    Configuracao::GravarRegistro(1, 1, QStringLiteral("Multiplos Arquivos"));
    Configuracao::GravarRegistro(2, 0, QStringLiteral("Não Mostra Tela de Abertura"));
    ASSERT_TRUE(QFile::setPermissions(
        Configuracao::caminho(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Built after the records are written and destroyed before ambiente, so the preparation and
    // the clean-up both run with full power.
    const SemPoderDeRoot comoUmUsuario;
    {
        QFile escrita(Configuracao::caminho());
        ASSERT_FALSE(escrita.open(QIODevice::ReadWrite)) << "the file cannot be written";
    }
    const auto arquivos = Configuracao::LerRegistro(1);
    const auto tela = Configuracao::LerRegistro(2);
    EXPECT_EQ(arquivos.flag, 1);
    EXPECT_EQ(arquivos.texto, QStringLiteral("Multiplos Arquivos  "));
    EXPECT_EQ(tela.flag, 0);
}

} // namespace

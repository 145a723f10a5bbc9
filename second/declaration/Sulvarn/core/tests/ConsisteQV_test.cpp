/*
 * Drives ConsisteQV against the QV test database, with the file writer and the certifier passed in
 * as callables so that each can be replaced, watched or made to fail. The writer gets the scratch
 * path and a declaration number; the certifier then gets that path and a key as bytes and answers
 * with a code. Results are read back from ChaveInterna and Consistente in the declaration's row.
 * Each test calls declaracao() first, because GeraConsistencia() takes no argument and needs a
 * current declaration.
 */
#include "certify/Lumbrin/Lumbrin.h"
#include "second/declaration/Sulvarn/core/ConsisteQV.h"
#include "second/declaration/Sulvarn/core/tests/SulvarnTest.h"

#include <QFileInfo>

namespace Sulvarn::test {
namespace {

using platform::Value;

class ConsisteQVTest : public SulvarnTest {
protected:
    // The base name's sibling of the scratch declaration file.
    static QString irmao(const char* extensao)
    {
        const QString prf = ConsisteQV::caminhoTemporario();
        // Cuts just after the last dot, so the dot stays and only the extension changes: a name
        // ending in base.abc gives base.HDR.
        return prf.left(prf.lastIndexOf(u'.') + 1) + QString::fromLatin1(extensao);
    }
};

TEST_F(ConsisteQVTest, ACleanDeclarationIsStampedWithTheLast32CharactersOfItsCertifiedFile)
{
    const std::int32_t d = declaracao(2001, 1);
    // A leftover of an earlier run goes first.
    QFile::remove(ConsisteQV::caminhoTemporario());
    QFile sobra(ConsisteQV::caminhoTemporario());
    ASSERT_TRUE(sobra.open(QIODevice::WriteOnly));
    // QFile::copy refuses to replace an existing file, so the test writer can only place its copy
    // once the check has removed these 500 bytes.
    sobra.write(QByteArray(500, 'x'));
    sobra.close();

    ConsisteQV(&escritorDeTeste, ConsisteQV::certificadorPadrao())
        .VerificaConsistencia(QStringLiteral("123456785119"), 2001, d);
    EXPECT_TRUE(itens().isEmpty());
    const QByteArray chave = ultimos32(ConsisteQV::caminhoTemporario());
    EXPECT_EQ(campo(d, u"ChaveInterna"), Value(QString::fromLatin1(chave)));
    EXPECT_EQ(campo(d, u"Consistente"), Value(true));
    EXPECT_TRUE(QFileInfo::exists(irmao("HDR")));
    EXPECT_TRUE(QFileInfo::exists(irmao("KWT")));
    // The scratch file starts as a copy of the fixture, so a larger size shows that the
    // certification appended to it.
    EXPECT_GT(QFileInfo(ConsisteQV::caminhoTemporario()).size(), QFileInfo(QString::fromUtf8(SULVARN_QV_FIXTURE)).size());

    // The same declaration gives the same key again.
    exec(t(uR"(UPDATE "tblDeclaração" SET "ChaveInterna" = NULL, "Consistente" = 0)"));
    ConsisteQV(&escritorDeTeste, ConsisteQV::certificadorPadrao()).GeraConsistencia();
    EXPECT_EQ(campo(d, u"ChaveInterna"), Value(QString::fromLatin1(chave)));
}

TEST_F(ConsisteQVTest, AnyFindingKeepsTheCheckFromStampingAndTheYearIsSavedAnyway)
{
    const std::int32_t d = declaracao(2001, 1);
    torlu(d, "3.7", "11001", "100,00");
    // declaracao() has already saved 2001, so another year replaces it; the 2001 read at the end
    // can then only come from the check.
    platform::Settings::write(platform::context::QvExercicioAtual, QStringLiteral("1999"));
    bool escreveu = false;
    ConsisteQV([&](const QString&, std::int32_t) { escreveu = true; }, ConsisteQV::certificadorPadrao())
        .VerificaConsistencia(QStringLiteral("123456785119"), 2001, d);
    EXPECT_FALSE(escreveu);
    // Entry 0 is the group header and entry 1 the finding, whose second part is its key.
    EXPECT_EQ(itens().value(1).value(1), QStringLiteral("J:TORLU 3.X"));
    EXPECT_TRUE(campo(d, u"ChaveInterna").isNull());
    EXPECT_NE(campo(d, u"Consistente"), Value(true));
    EXPECT_EQ(platform::Settings::read(platform::context::QvExercicioAtual), QStringLiteral("2001"));
}

TEST_F(ConsisteQVTest, AFailedCertificationLeavesTheRowAsItWas)
{
    const std::int32_t d = declaracao(2001, 1);
    // An earlier stamp: the -1 stored here reads back as true, and each failure below must leave
    // both columns untouched.
    exec(t(uR"(UPDATE "tblDeclaração" SET "ChaveInterna" = 'ABCDEFABCDEFABCDEFABCDEFABCDEF12', "Consistente" = -1)"));
    for (const int resultado : {3, 1, 12}) {
        ConsisteQV consiste(&escritorDeTeste, [&](const QByteArray&, const QByteArray&) { return resultado; });
        EXPECT_THROW(consiste.GeraConsistencia(), FalhaChaveInterna) << resultado;
        EXPECT_EQ(campo(d, u"ChaveInterna"), Value(QStringLiteral("ABCDEFABCDEFABCDEFABCDEFABCDEF12")));
        EXPECT_EQ(campo(d, u"Consistente"), Value(true));
    }
    // A writer that fails stops the stamp before the certification.
    bool certificou = false;
    // The certifier's comma expression raises the flag and returns 0, so if it were reached by
    // mistake the flag would tell.
    ConsisteQV falha([](const QString&, std::int32_t) { throw platform::Error(75, QString(), QStringLiteral("x")); },
                     [&](const QByteArray&, const QByteArray&) { return certificou = true, 0; });
    EXPECT_THROW(falha.GeraConsistencia(), platform::Error);
    EXPECT_FALSE(certificou);
    EXPECT_EQ(campo(d, u"ChaveInterna"), Value(QStringLiteral("ABCDEFABCDEFABCDEFABCDEFABCDEF12")));
}

TEST_F(ConsisteQVTest, TheLibraryIsGivenTheWholeWrittenFileAndTheInstallationKey)
{
    declaracao(2001, 1);
    QByteArray visto;
    QByteArray chaveVista;
    ConsisteQV(&escritorDeTeste,
               [&](const QByteArray& caminho, const QByteArray& chave) {
                   QFile arquivo(QFile::decodeName(caminho));
                   arquivo.open(QIODevice::ReadOnly);
                   // Read before the library is called, because that call appends to the file and
                   // the comparison with the fixture would fail.
                   visto = arquivo.readAll();
                   chaveVista = chave;
                   return Lumbrin::f_certifica(caminho.constData(), chave.constData());
               })
        .GeraConsistencia();
    QFile fixture(QString::fromUtf8(SULVARN_QV_FIXTURE));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    EXPECT_EQ(visto, fixture.readAll());
    EXPECT_EQ(chaveVista, QByteArray(Chave));
}

} // namespace
} // namespace Sulvarn::test

#include "certify/Lumbrin/Lumbrin.h"
#include "second/declaration/Sulvarn/core/ConsisteQV.h"
#include "second/declaration/Sulvarn/core/tests/SulvarnTest.h"

#include <QFileInfo>

namespace Sulvarn::test {
namespace {

using platform::Value;

class ComOEscritor : public SulvarnTest {};

// The real writer: the file is whole and closed under its name when the library is called, and the key
// stored is the one the library appended; a second stamp of the same declaration gives the same key.
TEST_F(ComOEscritor, TheWrittenDeclarationIsCertifiedOnlyOnceClosedAndStampedWithItsKey)
{
    const std::int32_t d = declaracao(2001, 1);
    regime(d, 3, 1);
    entradas(d, 3, "1.000,00", "0", "0");
    torlu(d, "1.1", "11001", "10,00");
    QByteArray visto;
    const auto certifica = [&](const QByteArray& caminho, const QByteArray& chave) {
        QFile arquivo(QFile::decodeName(caminho));
        if (arquivo.open(QIODevice::ReadOnly)) {
            visto = arquivo.readAll();
        }
        return Lumbrin::f_certifica(caminho.constData(), chave.constData());
    };
    ConsisteQV(ConsisteQV::escritorPadrao(), certifica).VerificaConsistencia(QStringLiteral("123456785119"), 2001, d);
    EXPECT_TRUE(itens().isEmpty());
    ASSERT_FALSE(visto.isEmpty());
    EXPECT_TRUE(visto.startsWith("0102"));
    EXPECT_TRUE(visto.contains("\r\n55"));
    EXPECT_TRUE(visto.endsWith("\r\n"));
    // Authentication mode: zero date and time, 32 zeros as the internal key.
    EXPECT_TRUE(visto.startsWith("0102" "00000000" "000000"));
    EXPECT_TRUE(visto.contains(QByteArray(32, '0')));
    const QByteArray chave = ultimos32(ConsisteQV::caminhoTemporario());
    EXPECT_EQ(campo(d, u"ChaveInterna"), Value(QString::fromLatin1(chave)));
    EXPECT_EQ(campo(d, u"Consistente"), Value(true));

    ConsisteQV().GeraConsistencia();
    EXPECT_EQ(campo(d, u"ChaveInterna"), Value(QString::fromLatin1(chave)));
}

} // namespace
} // namespace Sulvarn::test

/*
 * Checks the static conversions that turn the digits read from the file into the IE and CNPJ texts
 * that are listed and stored. Each IE case runs through both ieListado and ieGravado, because a
 * number can be listed and still have no form to store; single expectations then cover the CGC.
 */
#include "editors/Rondeval/ArquivoQOR40.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

using Rondeval::ArquivoQOR40;

TEST(ArquivoQOR40, ConversionsOfTheFileValues)
{
    struct Caso {
        QString ie, listado, gravado;
    };
    // Digits fill the groups from the right, so thirteen leave a first group of four; ieGravado
    // answers with an empty text unless there are exactly twelve.
    const QList<Caso> ies = {
        {QStringLiteral("123456785119"), QStringLiteral("123.456.785.119"),
         QStringLiteral("123.456.785.119")},
        // Eleven digits: listed with a blank in front, and no IE the table can hold.
        {QStringLiteral("12345678511"), QStringLiteral(" 12.345.678.511"), QString()},
        {QStringLiteral("1234567851190"), QStringLiteral("1234.567.851.190"), QString()},
        {QString(), QStringLiteral("   .   .   .   "), QString()},
    };
    for (const Caso& c : ies) {
        SCOPED_TRACE(c.ie.toStdString());
        EXPECT_EQ(ArquivoQOR40::ieListado(c.ie), c.listado);
        EXPECT_EQ(ArquivoQOR40::ieGravado(c.ie), c.gravado);
    }

    EXPECT_EQ(ArquivoQOR40::cnpj(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
    // Short numbers are padded on the left to fourteen digits: 191 becomes 00000000000191.
    EXPECT_EQ(ArquivoQOR40::cnpj(QStringLiteral("191")), QStringLiteral("00.000.000/0001-91"));
    EXPECT_EQ(ArquivoQOR40::cnpj(QStringLiteral("0")), QStringLiteral("00.000.000/0000-00"));
    EXPECT_EQ(ArquivoQOR40::cnpj(QString()), QString());
    EXPECT_TRUE(ArquivoQOR40::cgcCopiado(QStringLiteral("191")));
    EXPECT_FALSE(ArquivoQOR40::cgcCopiado(QStringLiteral("0")));
    EXPECT_FALSE(ArquivoQOR40::cgcCopiado(QStringLiteral("-5")));
    EXPECT_FALSE(ArquivoQOR40::cgcCopiado(QString()));
    EXPECT_TRUE(ArquivoQOR40::cgcValido(QStringLiteral("11222333000181")));
    EXPECT_FALSE(ArquivoQOR40::cgcValido(QStringLiteral("112223330001810")));
    EXPECT_FALSE(ArquivoQOR40::cgcValido(QStringLiteral("12.5")));
}

} // namespace

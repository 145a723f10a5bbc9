/*
 * Checks the catalogue of operation codes from two sides: the description a code has in a given
 * month, read from the fixture's database, and the group legend built from the code alone. The
 * description tests pass months as yyyymm numbers and expect an empty optional where nothing is
 * found. The legend test compares texts down to their line breaks and padding.
 */
#include "editors/Orvanta/CatalogoCFOP.h"
#include "editors/Orvanta/tests/CfopFixture.h"

namespace Orvanta::test {

using CfopCatalogue = CfopFixture;

// The same code is asked on both sides of a change: 1.651 has no description in 200306 but one in
// 200406, and 1.11 has one in 200106 but none in 200306.
TEST_F(CfopCatalogue, DescriptionsComeFromTheSetsOfTheMonth)
{
    const struct {
        const char16_t* codigo;
        int mes;
        const char16_t* descricao; // nullptr: none
    } casos[] = {
        {u"5.101", 200306, u"Venda de produção do estabelecimento"},
        {u"6.101", 200306, u"Venda de produção do estabelecimento"},
        {u"7.101", 200306, u"Venda de produção do estabelecimento"},
        {u"1.651", 200306, nullptr},
        {u"1.651", 200406, u"Compra de combustível para industrialização"},
        {u"1.128", 200406, nullptr},
        {u"1.128", 200506, u"Compra para serviço sujeito ao ISSQN"},
        {u"1.11", 200106, u"Compras para industrialização"},
        {u"1.11", 200306, nullptr},
        {u"5.101", 200106, nullptr},
        {u"5.100", 200506, nullptr},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(QString::fromUtf16(caso.codigo).toStdString() + " " + std::to_string(caso.mes));
        const auto descricao = CatalogoCFOP::Descricao(banco, caso.mes, QString::fromUtf16(caso.codigo));
        if (caso.descricao == nullptr) {
            EXPECT_FALSE(descricao);
        } else {
            // Comparing whole optionals makes a missing description fail the case instead of being
            // dereferenced.
            EXPECT_EQ(descricao, std::optional<QString>(QString::fromUtf16(caso.descricao)));
        }
    }
}

TEST_F(CfopCatalogue, ACodeWithAnythingButDigitsAndPointsFindsNothingAndRaisesNothing)
{
    // Quotes, wildcards and a trailing space must neither match a code nor disturb the query. An
    // exception would fail the test by itself, so none is checked for.
    for (const char16_t* codigo : {u"5.101' OR '1'='1", u"5.10_", u"5.1%", u"5.101\"", u"5.101 ", u"*"}) {
        SCOPED_TRACE(QString::fromUtf16(codigo).toStdString());
        EXPECT_FALSE(CatalogoCFOP::Descricao(banco, 200506, QString::fromUtf16(codigo)));
    }
    EXPECT_FALSE(CatalogoCFOP::Descricao(banco, 200506, QString()));
}

TEST(CfopLegend, OldAndCurrentCodesLineUpAndOtherGroupsHaveNone)
{
    EXPECT_EQ(CatalogoCFOP::LegendaGrupo(QStringLiteral("5.101")),
              QStringLiteral(
                  "5.101 - Grupo 5: Compreende as operações/prestações em que os estabelecimentos \r\n") +
                  QString(27, u' ') + QStringLiteral("envolvidos estiverem localizados no mesmo Estado."));
    // A four-character code is followed by four spaces before the dash, while 5.101 and 6.99.1
    // have one.
    EXPECT_TRUE(CatalogoCFOP::LegendaGrupo(QStringLiteral("1.11"))
                    .startsWith(QStringLiteral("1.11    - Grupo 1: (1) Compreende as operações em que o "
                                               "estabelecimento remetente estiver \r\n") +
                                QString(32, u' ') + QStringLiteral("localizado no mesmo Estado. \r\n") +
                                QString(27, u' ') + QStringLiteral("(2) Compreende")));
    EXPECT_EQ(CatalogoCFOP::LegendaGrupo(QStringLiteral("3.101")).count(QStringLiteral("\r\n")), 5);
    EXPECT_TRUE(
        CatalogoCFOP::LegendaGrupo(QStringLiteral("7.101")).endsWith(QStringLiteral("em outro país.")));
    EXPECT_TRUE(
        CatalogoCFOP::LegendaGrupo(QStringLiteral("6.99.1")).startsWith(QStringLiteral("6.99.1 - Grupo 6")));
    // Group 4 and a missing code both give an empty text, not an error.
    EXPECT_EQ(CatalogoCFOP::LegendaGrupo(QStringLiteral("4.000")), QString());
    EXPECT_EQ(CatalogoCFOP::LegendaGrupo(QString()), QString());
}

} // namespace Orvanta::test

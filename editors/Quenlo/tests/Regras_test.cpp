// The due-date window of a slip and of a payment, and the line limit of the slip's remarks.
#include "editors/Quenlo/Regras.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace Quenlo {
namespace {

// One line of the table: a reference month, the date tried against it and whether it is accepted.
struct CasoData {
    const char16_t* referencia;
    const char16_t* data;
    bool valida;
};

TEST(DataVencimento, LiesFromTheReferenceMonthToTheEndOfTheSecondMonthAfterIt)
{
    // Both ends of the window are tried with the day just outside them: for 05/2013 it runs from
    // 01/05 to 31/07. Reference 12/2013 crosses the year and ends on the last day of February.
    // Days and months that do not exist, and dates with blanks left, are refused too.
    const CasoData casos[] = {
        {u"05/2013", u"01/05/2013", true},  {u"05/2013", u"31/07/2013", true},
        {u"05/2013", u"30/04/2013", false}, {u"05/2013", u"01/08/2013", false},
        {u"12/2013", u"28/02/2014", true},  {u"12/2013", u"01/03/2014", false},
        {u"03/2013", u"01/03/2013", true},  {u"03/2013", u"31/05/2013", true},
        {u"03/2013", u"01/06/2013", false}, {u"03/2013", u"28/02/2013", false},
        {u"03/2013", u"31/02/2013", false}, {u"05/2013", u"31/06/2013", false},
        {u"03/2013", u"15/00/2013", false}, {u"03/2013", u"15/13/2013", false},
        {u"05/2013", u"15/__/2013", false}, {u"05/2013", u"__/__/____", false},
        // The context may keep the reference as a full date.
        {u"20/05/2013", u"31/07/2013", true},
    };
    for (const CasoData& caso : casos) {
        EXPECT_EQ(dataVencimentoValida(QString::fromUtf16(caso.data), QString::fromUtf16(caso.referencia)),
                  caso.valida)
            << QString::fromUtf16(caso.data).toStdString() << " for "
            << QString::fromUtf16(caso.referencia).toStdString();
    }
}

TEST(DataPagamento, MayBeLeftUntypedButNotPartlyTyped)
{
    // An untouched mask is accepted for a payment, whereas the due date of a slip refuses the same
    // text above.
    EXPECT_TRUE(dataPagamentoValida(QStringLiteral("__/__/____"), QStringLiteral("03/2013")));
    EXPECT_FALSE(dataPagamentoValida(QStringLiteral("15/__/2013"), QStringLiteral("03/2013")));
    EXPECT_FALSE(dataPagamentoValida(QStringLiteral("01/06/2013"), QStringLiteral("03/2013")));
    EXPECT_TRUE(dataPagamentoValida(QStringLiteral("31/05/2013"), QStringLiteral("03/2013")));
}

// An empty text counts as one line. The 57th character opens a second one, and 60 characters still
// fit in two.
TEST(Observacoes, ALineHoldsFiftySixCharactersAndACarriageReturnEndsOne)
{
    EXPECT_EQ(ContaLinha(QString()), 1);
    EXPECT_EQ(ContaLinha(QString(56, u'x')), 1);
    EXPECT_EQ(ContaLinha(QString(57, u'x')), 2);
    EXPECT_EQ(ContaLinha(QString(60, u'x')), 2);
    EXPECT_EQ(ContaLinha(QStringLiteral("a\r\nb")), 2);
    // A text of eight lines that ends with a line break counts as nine.
    EXPECT_EQ(ContaLinha(QStringLiteral("a\r\n").repeated(8)), 9);
}

TEST(Observacoes, AreCutToEightLinesFromTheEnd)
{
    // Eight full lines make 448 characters; one more spills into a ninth line, and only that
    // character is removed.
    const QString oito = QString(56 * 8, u'x');
    EXPECT_EQ(RemoveUltimaLinha(oito + u'y'), oito);
    // Twelve short lines lose the last four, and no line break is left at the end of the eighth.
    QStringList doze;
    for (int i = 1; i <= 12; ++i) {
        doze << QStringLiteral("linha %1").arg(i);
    }
    EXPECT_EQ(RemoveUltimaLinha(doze.join(QStringLiteral("\r\n"))),
              doze.mid(0, 8).join(QStringLiteral("\r\n")));
    EXPECT_EQ(RemoveUltimaLinha(QStringLiteral("curta")), QStringLiteral("curta"));
}

} // namespace
} // namespace Quenlo

/*
 * Checks the conversion between QString and Windows-1252 bytes in both directions, including what
 * happens to characters the code page lacks.
 */
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, EveryPortugueseLetterRoundTripsInOneByte)
{
    const QString letters = QStringLiteral("áàâãéêíóôõúüçÁÀÂÃÉÊÍÓÔÕÚÜÇªº€");
    const QByteArray bytes = platform::toCp1252(letters);
    EXPECT_EQ(bytes.size(), letters.size());
    EXPECT_EQ(platform::fromCp1252(bytes), letters);
    EXPECT_EQ(platform::toCp1252(QStringLiteral("ç")), QByteArray("\xE7"));
    EXPECT_EQ(platform::toCp1252(QStringLiteral("€")), QByteArray("\x80"));
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(platform::toCp1252(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
    // The emoji is two UTF-16 units in a QString, yet must give one question mark, not two.
    EXPECT_EQ(platform::toCp1252(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
}

TEST(Cp1252, EveryByteDecodesAndComesBack)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    // This includes 0x81, which the code page leaves unassigned.
    EXPECT_EQ(platform::toCp1252(platform::fromCp1252(all)), all);
}

} // namespace

/*
 * Runs each input through both line splitters, the one giving byte arrays and the one giving
 * views, and expects the same lines from both; a second test pins the text-mode conversion in both
 * directions.
 */
#include "platform/TextLines.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    QByteArray bytes;
    QList<QByteArray> lines;
};

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, EndAtCrLfOrBareCr)
{
    EXPECT_EQ(platform::splitLines(GetParam().bytes), GetParam().lines);
    QList<QByteArray> viewed;
    for (const QByteArrayView line : platform::lineViews(GetParam().bytes)) {
        viewed.append(line.toByteArray());
    }
    EXPECT_EQ(viewed, GetParam().lines);
}

// In "a\r\r\nb" the first CR ends "a" and the CR LF after it ends an empty line, while a lone LF
// stays inside its line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLines,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"01abc\r\n05def\r\n", {"01abc", "05def"}},
                      SplitCase{"01abc\r05def", {"01abc", "05def"}}, SplitCase{"a\r\r\nb", {"a", "", "b"}},
                      SplitCase{"a\nb\r\n", {"a\nb"}}, SplitCase{"\r\n", {""}}, SplitCase{"last", {"last"}}));

TEST(TextMode, WritingDoublesTheCrOfAWrittenCrLf)
{
    EXPECT_EQ(platform::toTextMode("a\nb\r\n"), QByteArray("a\r\nb\r\r\n"));
    EXPECT_EQ(platform::fromTextMode("a\r\nb\r\r\nc\r"), QByteArray("a\nb\r\nc\r"));
}

} // namespace

/*
 * Runs Lumbrin::f_certifica on real files and checks the declaration, the header file and the
 * container it leaves. The test class writes the input as tempXYZ.prf and makes the call. A table
 * of altered fixtures separates faults that refuse the file from those that only end the reading.
 * The last test builds a long declaration to check how whole lines are gathered into blocks.
 */
#include "CertifyFiles.h"
#include "certify/Lumbrin/Lumbrin.h"
#include "platform/TextLines.h"
#include "platform/testing/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace certifytest;

// Digests of the fixture's header file (records 01 and 55), of its header text and the code; then those of
// the declaration, whose last 32 characters are the internal key: computed apart.
constexpr auto QvHeaderDigests = "FE9F60B5C8F3370CCD79804A228F2D01"
                               "9205485B23BC2B60BD2A4F8339909194"
                               "3386052F177A50E2AECBD7CEF8141998";
constexpr auto QvDeclarationDigests = "00F32F9E5E587F9B0DB61D0B4FF3C0B9"
                                    "E59FB3132AC7A2EB98EA4F1652811281"
                                    "BC9B134D15D7B7BD377616E8A4FF2F99";

// Where the fixture's records start: 01, 55, 58 (60, 65, 70, 75), 58, 80, 80.
enum QvOffset : qsizetype {
    // Each start is the one before plus that record's length, so At58 is 32 + 112 = 144. The
    // altered inputs below depend on these sums.
    At55 = 32,
    At58 = At55 + 112,
    At60 = At58 + 17,
    At65 = At60 + 53,
    At70 = At65 + 96,
    At75 = At70 + 98,
    AtSecond58 = At75 + 111,
    At80 = AtSecond58 + 17,
    AtLast80 = At80 + 26,
};

const QByteArray QvFixture = fixture(QStringLiteral("qv.prf"));

class LumbrinTest : public ::testing::Test {
protected:
    QString path(const QString& extension) const { return env_.path(QStringLiteral("tempXYZ.") + extension); }
    int certify(const QByteArray& bytes, const QByteArray& key = Key)
    {
        write(path(QStringLiteral("prf")), bytes);
        return Lumbrin::f_certifica(QFile::encodeName(path(QStringLiteral("prf"))), key);
    }

    platform::test::TestEnvironment env_;
};

TEST_F(LumbrinTest, CertifiesAndLeavesTheInternalKeyAtTheEndOfTheDeclaration)
{
    ASSERT_EQ(certify(QvFixture), 0);
    // The header file keeps the first 144 bytes, records 01 and 55, just as they stand in the
    // declaration.
    const QByteArray header = QvFixture.left(At58) + QvHeaderDigests;
    EXPECT_EQ(contents(path(QStringLiteral("HDR"))), header);
    EXPECT_EQ(contents(path(QStringLiteral("prf"))), QvFixture + QvDeclarationDigests);
    const auto inflated = blocks(contents(path(QStringLiteral("KWT"))));
    ASSERT_TRUE(inflated);
    // The blocks hold the text as fromTextMode gives it, so they are not byte for byte what the
    // files on disk hold.
    EXPECT_EQ(*inflated, (QList<QByteArray>{platform::fromTextMode(header),
                                            platform::fromTextMode(QvFixture + QvDeclarationDigests)}));
}

struct Case {
    const char* what;
    QByteArray bytes;
    int result;
    // The header file holds the records in the first bytes of the file.
    qsizetype headerRecords;
};

class LumbrinCases : public LumbrinTest, public ::testing::WithParamInterface<Case> {};

TEST_P(LumbrinCases, RefusesARecordOfTheWrongTypeAndCertifiesWhatWasReadOtherwise)
{
    const Case& c = GetParam();
    ASSERT_EQ(certify(c.bytes), c.result) << c.what;
    const QByteArray header = contents(path(QStringLiteral("HDR")));
    // Result 3 returns early, so headerRecords is not looked at for these cases.
    if (c.result == 3) {
        // A refused file leaves nothing of its run beside it.
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("HDR")))) << c.what;
        EXPECT_EQ(contents(path(QStringLiteral("prf"))), c.bytes) << c.what;
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("KWT")))) << c.what;
        return;
    }
    EXPECT_EQ(header.left(header.size() - 96), c.bytes.left(c.headerRecords)) << c.what;
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("KWT")))) << c.what;
}

// A record of another type than the one due gives 3; a wrong length or the end of the file only
// stops the reading and gives 0. With "0003" in record 55, a record 80 stands where the third
// record 58 is due, hence 3. With "0002" in record 01, the file ends where the second record 55 is
// due, hence 0.
INSTANTIATE_TEST_SUITE_P(
    Faults, LumbrinCases,
    ::testing::Values(
        Case{"a record 58 where a record 55 is expected", without(QvFixture, At55, 112), 3, At55},
        Case{"record 55 one short", without(QvFixture, At55 + 60, 1), 0, At55},
        Case{"record 58 one long", QvFixture.left(At60 - 2) + 'X' + QvFixture.mid(At60 - 2), 0, At58},
        Case{"the last record 80 missing", QvFixture.left(AtLast80), 0, At58},
        Case{"record 55 counts three records 58", with(QvFixture, At55 + 102, "0003"), 3, At58},
        Case{"record 60 counts a record 65 that is missing", without(QvFixture, At65, 96), 3, At58},
        Case{"record 01 counts two records 55", with(QvFixture, 26, "0002"), 0, At58},
        Case{"a first record that is not 01", QvFixture.mid(At55), 3, 0}, Case{"an empty file", {}, 0, 0}));

TEST_F(LumbrinTest, OtherRefusals)
{
    EXPECT_EQ(Lumbrin::f_certifica(QFile::encodeName(env_.path(QStringLiteral("missing.prf"))), Key), 12);
    // A null path counts as a file that cannot be read and gives the same 12.
    EXPECT_EQ(Lumbrin::f_certifica(nullptr, Key), 12);
    EXPECT_EQ(certify(QvFixture, Key.left(31)), 1);
    EXPECT_EQ(contents(path(QStringLiteral("prf"))), QvFixture);

    // The header file would have the declaration's own name here, so the call must refuse and
    // leave the declaration as it was.
    const QString own = copyFixture(QStringLiteral("qv.prf"), path(QStringLiteral("HDR")));
    EXPECT_EQ(Lumbrin::f_certifica(QFile::encodeName(own), Key), 4);
    EXPECT_EQ(contents(own), QvFixture);
}

TEST_F(LumbrinTest, BlocksGatherWholeLinesUpTo1999Characters)
{
    // One declaration with 200 records 80: 25 characters each once read in text mode.
    QByteArray bytes = QvFixture.left(At80);
    // Record 55 must announce the 200 records, or the reading would not match what follows. The
    // fixture's own records 80 are already cut off.
    bytes.replace(At55 + 106, 4, "0200");
    for (int i = 0; i < 200; ++i) {
        // Each record carries its own number, so a lost, doubled or swapped line would show in the
        // joined text.
        bytes += record("80", 26, {{5, QByteArray::number(10000 + i)}});
    }
    ASSERT_EQ(certify(bytes), 0);
    const QByteArray declaration = platform::fromTextMode(contents(path(QStringLiteral("prf"))));
    const auto inflated = blocks(contents(path(QStringLiteral("KWT"))));
    ASSERT_TRUE(inflated);
    // The header's block and at least three of the declaration, so that the loop has more than one
    // block boundary to check.
    ASSERT_GT(inflated->size(), 3);

    QByteArray joined;
    // Starts at 1 because block 0 is the header.
    for (qsizetype i = 1; i < inflated->size(); ++i) {
        const QByteArray& block = inflated->at(i);
        joined += block;
        EXPECT_LE(block.size(), 1999);
        if (i + 1 < inflated->size()) {
            EXPECT_TRUE(block.endsWith('\n'));
            const QByteArray next = inflated->at(i + 1);
            // The digests have no line end, so a block without one counts as a single line.
            const qsizetype nextLine = next.contains('\n') ? next.indexOf('\n') + 1 : next.size();
            // A block may end only where the next line no longer fits. With lines of 25 characters
            // alone, 79 make 1975, and one more would make 2000, over the 1999.
            EXPECT_GT(block.size() + nextLine, 1999);
        }
    }
    EXPECT_EQ(joined, declaration);
}

} // namespace

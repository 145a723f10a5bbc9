/*
 * Runs Certifica::f_certifica on real files: a declaration goes in as decl.prf, gains three
 * digests of 32 characters, and gets a header file (HDR) and a container (KWT) beside it. The test
 * class writes the declaration and makes the call; the tests then read the files back and compare
 * them with bytes put together here. Parameterized suites cover faulty records and the cut into
 * blocks. The last test limits the file size, to see that a run that could not write its files
 * does not report success.
 */
#include "CertifyFiles.h"
#include "certify/Certifica/Certifica.h"
#include "platform/TextLines.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace certifytest;

// Digests of the fixture's header file (records 01 and 05, written in text mode), of its header text and
// the code; then those of the declaration, which equal the authentication code's: computed apart.
constexpr auto HeaderDigests = "F6E0E63DFE3FA13EAD4DD8382391D828"
                               "92B24F2CB147B67C11AC5C011203C4D1"
                               "B60F1A7E3AE90BAE31CA8F3FE304C04E";
constexpr auto DeclarationDigests = "95F61598DFCBB7A08F398233C03A3071"
                                    "079DC1FA5FF7F98B797B2B8413C9140C"
                                    "F24D4A429D2DD15BA52E6EAE1E990825";

// Where the fixture's records start.
enum Offset : qsizetype {
    // The starts add up the record lengths, line ends included: At10 is 32 + 163 = 195. A change
    // to the fixture's records moves the starts behind it and also makes the digests above out of
    // date.
    At01 = 0,
    At05 = 32,
    At10 = At05 + 163,
    At14 = At10 + 149,
    At18 = At14 + 146,
    At31 = 1290 - 19,
};

class CertificaTest : public ::testing::Test {
protected:
    QString path(const QString& extension) const { return env_.path(QStringLiteral("decl.") + extension); }
    // Writes the declaration anew before the call, so digests that an earlier call appended are
    // gone. The result is f_certifica's own number, 0 for success.
    int certify(const QByteArray& bytes, const QByteArray& key = Key)
    {
        write(path(QStringLiteral("prf")), bytes);
        return Certifica::f_certifica(QFile::encodeName(path(QStringLiteral("prf"))), key);
    }

    const QByteArray original_ = fixture(QStringLiteral("earlier.prf"));
    platform::test::TestEnvironment env_;
};

TEST_F(CertificaTest, CertifiesTheHeaderFileAndTheDeclarationAndWritesTheirBlocks)
{
    ASSERT_EQ(certify(original_), 0);
    // Only the header text goes through toTextMode; the declaration keeps its own bytes and just
    // gains its digests.
    const QByteArray header = platform::toTextMode(original_.left(At10)) + HeaderDigests;
    EXPECT_EQ(contents(path(QStringLiteral("HDR"))), header);
    EXPECT_EQ(contents(path(QStringLiteral("prf"))), original_ + DeclarationDigests);
    const auto inflated = blocks(contents(path(QStringLiteral("KWT"))));
    ASSERT_TRUE(inflated);
    EXPECT_EQ(*inflated, (QList<QByteArray>{header, original_ + DeclarationDigests}));
}

TEST_F(CertificaTest, KeyOfAnotherLengthTouchesNoFile)
{
    // One character too few and one too many: 31 and 33 against the 32 of Key.
    for (const QByteArray& key : {Key.left(31), Key + '0'}) {
        EXPECT_EQ(certify(original_, key), 1);
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("HDR"))));
        EXPECT_EQ(contents(path(QStringLiteral("prf"))), original_);
    }
    // A key of the right length with no file to read gives 2, so a caller can tell this from a bad
    // key.
    EXPECT_EQ(Certifica::f_certifica(QFile::encodeName(env_.path(QStringLiteral("missing.prf"))), Key), 2);
}

struct Stop {
    const char* what;
    QByteArray bytes;
    // The header file holds the records in the first bytes of the file.
    qsizetype headerRecords;
};

class CertificaStop : public CertificaTest, public ::testing::WithParamInterface<Stop> {};

// A fault in the records ends the validation without a refusal; the file is certified with what was read.
TEST_P(CertificaStop, EndsTheValidationAndCertifiesWhatWasRead)
{
    ASSERT_EQ(certify(GetParam().bytes), 0) << GetParam().what;
    const QByteArray header = contents(path(QStringLiteral("HDR")));
    // The three digests take the last 96 characters; what stands before them is the records that
    // were accepted. For the empty file that is nothing, so the header file holds digests alone.
    EXPECT_EQ(header.left(header.size() - 96),
              platform::toTextMode(GetParam().bytes.left(GetParam().headerRecords)))
        << GetParam().what;
    const auto inflated = blocks(contents(path(QStringLiteral("KWT"))));
    ASSERT_TRUE(inflated);
    // The digests differ with each faulty input, so they are taken from the declaration on disk.
    // This checks that the container and the declaration agree, not that the digest values are
    // right.
    EXPECT_EQ(inflated->back(), GetParam().bytes + contents(path(QStringLiteral("prf"))).right(96));
}

// Held outside the test class because the parameter list below needs the bytes before any test
// object exists.
const QByteArray Fixture = fixture(QStringLiteral("earlier.prf"));

// headerRecords shows how far the reading got. A record with a wrong length, a NUL or a bad number
// is itself left out, while a count that only disagrees with the records after it leaves its own
// record in. So "0003" as the count in record 05 keeps records 01 and 05 (At10), but "00x2" in the
// same place keeps record 01 alone (At05).
INSTANTIATE_TEST_SUITE_P(
    Faults, CertificaStop,
    ::testing::Values(Stop{"record 05 one byte short", without(Fixture, At05 + 100, 1), At05},
                      Stop{"record 10 one byte short", without(Fixture, At10 + 100, 1), At10},
                      Stop{"record 05 with a NUL", with(Fixture, At05 + 60, QByteArray(1, '\0')), At05},
                      Stop{"record 01 counts two records 05", with(Fixture, 26, "0002"), At10},
                      Stop{"record 05 counts three records 10", with(Fixture, At05 + 145, "0003"), At10},
                      Stop{"a count that is not a number", with(Fixture, At05 + 145, "00x2"), At05},
                      Stop{"record 14 missing", without(Fixture, At14, 146 + 52), At10},
                      Stop{"record 31 missing", Fixture.left(At31), At10}, Stop{"an empty file", {}, 0}));

class CertificaBlocks : public CertificaTest, public ::testing::WithParamInterface<int> {};

TEST_P(CertificaBlocks, SourcesAreCutIntoPiecesOf1999Bytes)
{
    const int size = GetParam(); // after the three digests
    ASSERT_EQ(certify(QByteArray(size - 96, 'x')), 0);
    const auto inflated = blocks(contents(path(QStringLiteral("KWT"))));
    ASSERT_TRUE(inflated);
    // The division rounds up and the 1 is the header's block: 3998 bytes make two full pieces,
    // 3999 make a third that holds a single byte.
    ASSERT_EQ(inflated->size(), 1 + (size + 1998) / 1999);
    EXPECT_EQ(inflated->front(), contents(path(QStringLiteral("HDR"))));
    EXPECT_EQ(inflated->at(1).size(), 1999);
    EXPECT_EQ(inflated->back().size(), size == 3999 ? 1 : 1999);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CertificaBlocks, ::testing::Values(3998, 3999));

TEST_F(CertificaTest, BlockThatDoesNotCompressIntoItsAreaIsAnError)
{
    const QByteArray noise = randomBytes(4000, 5);
    // An old container must go too, or it could be taken for the result of the failed run.
    write(path(QStringLiteral("KWT")), "old");
    EXPECT_EQ(certify(noise), 4);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("KWT"))));
}

// A disk that fills up at any point: either every file is whole and the result is success, or the
// result is an error, with no container or header file and the declaration whole or stamped whole.
TEST_F(CertificaTest, AFullDiskIsNeverASuccessWithACutFile)
{
    // A run without a limit supplies the whole files to compare with; they are read here because
    // the loop removes them.
    ASSERT_EQ(certify(original_), 0);
    const QByteArray container = contents(path(QStringLiteral("KWT")));
    const QByteArray header = contents(path(QStringLiteral("HDR")));
    // The limits rise from no room at all to one byte less than the container, so that the writing
    // is cut at different points.
    for (const rlim_t room : {rlim_t(0), rlim_t(100), rlim_t(300), rlim_t(600), rlim_t(1000),
                              rlim_t(1300), rlim_t(1380), rlim_t(1390), rlim_t(container.size() - 1)}) {
        SCOPED_TRACE(room);
        // What the round before left is removed, or it could pass for this round's output.
        QFile::remove(path(QStringLiteral("KWT")));
        QFile::remove(path(QStringLiteral("HDR")));
        write(path(QStringLiteral("prf")), original_);
        int result = 0;
        {
            // The limit lives only in this block, so the checks below run after it has ended.
            const platform::test::FileSizeLimit full(room);
            result = Certifica::f_certifica(QFile::encodeName(path(QStringLiteral("prf"))), Key);
        }
        const QByteArray declaration = contents(path(QStringLiteral("prf")));
        EXPECT_TRUE(declaration == original_ || declaration == original_ + DeclarationDigests);
        if (result == 0) {
            EXPECT_EQ(contents(path(QStringLiteral("KWT"))), container);
            EXPECT_EQ(contents(path(QStringLiteral("HDR"))), header);
        } else {
            EXPECT_FALSE(QFile::exists(path(QStringLiteral("KWT"))));
            EXPECT_FALSE(QFile::exists(path(QStringLiteral("HDR"))));
        }
        // Hidden files are looked for as well: a temporary file must not stay behind, whatever the
        // result.
        EXPECT_EQ(QDir(env_.root()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList());
    }
}

} // namespace

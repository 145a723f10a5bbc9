/*
 * Tests the two calls of Rastovel on real files. f_genik_qor appends three values to a
 * declaration: the digest of the file, the digest of selected columns (the field text) and the
 * authentication code. f_certifica appends only the file's digest and builds the header extract
 * and the container beside it. AuthenticationCode is also called directly, to check the column
 * choice and that its stamp in memory equals what the file gains. The refusal tests check the
 * result numbers and which files remain.
 */
#include "CertifyFiles.h"
#include "certify/Rastovel/AuthenticationCode.h"
#include "certify/Rastovel/Rastovel.h"
#include "platform/digest/KeyedDigest.h"
#include "platform/testing/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace certifytest;

// The fixture's digest, the digest of its field text (below) and the code, computed apart.
constexpr auto FixtureDigest = "95F61598DFCBB7A08F398233C03A3071";
constexpr auto FieldTextDigest = "079DC1FA5FF7F98B797B2B8413C9140C";
constexpr auto FixtureCode = "F24D4A429D2DD15BA52E6EAE1E990825";
// The digest of the fixture's header extract, its lines 01 and 05.
constexpr auto ExtractDigest = "56B124067C6E293706BB254B5E78E00B";

class RastovelTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return env_.path(QString::fromLatin1(name)); }
    QByteArray native(const QString& path) const { return QFile::encodeName(path); }

    platform::test::TestEnvironment env_;
};

TEST_F(RastovelTest, AuthenticationCodeEndsTheFileAfterTheDigestsOfFileAndFieldText)
{
    const QString file = copyFixture(QStringLiteral("earlier.prf"), path("tempXYZ.prf"));
    ASSERT_EQ(Rastovel::f_genik_qor(native(file), Key), 0);
    EXPECT_EQ(contents(file),
              fixture(QStringLiteral("earlier.prf")) + FixtureDigest + FieldTextDigest + FixtureCode);
}

TEST_F(RastovelTest, FieldTextTakesTheColumnsOfRecords01And05And10Only)
{
    // split takes the line ends away, so each line gets its "\n" back before fieldsOf sees it.
    // Other records, and the empty piece after a final line end, must add nothing.
    const QByteArray fields = fixture(QStringLiteral("earlier.prf"));
    QByteArray text;
    for (const QByteArray& line : fields.split('\n')) {
        text += Rastovel::AuthenticationCode::fieldsOf(line + '\n');
    }
    // The first line is record 01's 20 characters, the second record 05's 14, and the others 36
    // characters from each of the two records 10.
    EXPECT_EQ(text, QByteArray("01200306151030000710"
                               "12345678901201"
                               "5.102 000000000123456000000000000789"
                               "6.108 000000000654321000000000000012"));
}

TEST_F(RastovelTest, AuthenticationCodeIsStableAndFollowsEveryByte)
{
    // Writes the bytes under a name, stamps the file and returns its last 32 characters, the code.
    // It uses EXPECT because ASSERT cannot be used in a function that returns a value.
    const auto codeOf = [&](const QByteArray& bytes, const char* name) {
        write(path(name), bytes);
        EXPECT_EQ(Rastovel::f_genik_qor(native(path(name)), Key), 0);
        return contents(path(name)).right(32);
    };
    const QByteArray original = fixture(QStringLiteral("earlier.prf"));
    const QByteArray code = codeOf(original, "a.prf");
    // The same bytes under another name give the same code, so the file name has no part in it.
    EXPECT_EQ(codeOf(original, "b.prf"), code);

    QByteArray inField = original;
    inField[32 + 40] = '6'; // a digit of record 05's reference, a field the text leaves out
    // The code must change even here, although the field text stays the same.
    EXPECT_NE(codeOf(inField, "c.prf"), code);
    QByteArray value = original;
    value[32 + 163 + 12] = '9'; // a digit of the first ValorContábil
    EXPECT_NE(codeOf(value, "d.prf"), code);
}

TEST_F(RastovelTest, AuthenticationCodeRefusals)
{
    EXPECT_EQ(Rastovel::f_genik_qor(native(path("missing.prf")), Key), 1);
    EXPECT_EQ(Rastovel::f_genik_qor(nullptr, Key), 1);

    const QString file = copyFixture(QStringLiteral("earlier.prf"), path("key.prf"));
    // A short key gives 4, not the 1 of an unreadable file, and nothing is appended.
    EXPECT_EQ(Rastovel::f_genik_qor(native(file), Key.left(31)), 4);
    EXPECT_EQ(contents(file), fixture(QStringLiteral("earlier.prf")));
}

TEST_F(RastovelTest, FieldTextHoldsUpTo909CfopLines)
{
    // Builds one record 01, one record 05 and the given number of records 10, and returns the
    // bytes for comparison after the call.
    const auto fileWith = [&](int lines) {
        QByteArray bytes = record("01", 32) + record("05", 163);
        for (int i = 0; i < lines; ++i) {
            bytes += record("10", 149);
        }
        write(path("many.prf"), bytes);
        return bytes;
    };
    // With 20, 14 and 36 characters per record, 909 lines give 20 + 14 + 909 × 36 = 32,758
    // characters of field text. One line more gives 32,794 and is refused with 5, the file
    // unchanged.
    fileWith(909);
    EXPECT_EQ(Rastovel::f_genik_qor(native(path("many.prf")), Key), 0);
    const QByteArray tooMany = fileWith(910);
    EXPECT_EQ(Rastovel::f_genik_qor(native(path("many.prf")), Key), 5);
    EXPECT_EQ(contents(path("many.prf")), tooMany);
}

TEST_F(RastovelTest, EmptyFileAndLongLinesReadInPieces)
{
    const platform::KeyedDigest digest(Key);
    write(path("empty.prf"), {});
    ASSERT_EQ(Rastovel::f_genik_qor(native(path("empty.prf")), Key), 0);
    // Characters 32 to 63 are the second value. With no lines the field text is empty, and its
    // digest is that of no bytes.
    EXPECT_EQ(contents(path("empty.prf")).mid(32, 32), digest.digest({}));

    // The piece after the first 9,999 characters begins "01" and is taken like a record 01.
    const QByteArray tail = "01ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // "99" and 9,997 letters fill the first piece exactly, so the tail starts the next one.
    write(path("long.prf"), "99" + QByteArray(9997, 'x') + tail + "\r\n");
    ASSERT_EQ(Rastovel::f_genik_qor(native(path("long.prf")), Key), 0);
    // The middle value of the three. It covers only the 20 characters after the tail's "01", A to
    // T; the piece that begins "99" adds nothing.
    EXPECT_EQ(contents(path("long.prf")).right(64).left(32), digest.digest(tail.mid(2, 20)));
}

// Computed in memory, the stamp is what the call on a file of the same bytes appends, and it fails where
// that call fails, with its number.
TEST_F(RastovelTest, TheStampInMemoryIsWhatTheFileGains)
{
    QByteArray cfopLines = record("01", 32) + record("05", 163);
    for (int i = 0; i < 910; ++i) {
        cfopLines += record("10", 149);
    }
    // Each case runs once in memory and once on a file. The results 4 and 5 are a key of 31
    // characters and one record 10 too many.
    const struct {
        const char* name;
        QByteArray bytes;
        QByteArray key;
        int result;
    } cases[] = {
        {"earlier.prf", fixture(QStringLiteral("earlier.prf")), Key, 0},
        {"empty.prf", {}, Key, 0},
        {"long.prf", "99" + QByteArray(9997, 'x') + "01ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n", Key, 0},
        {"no-line-end.prf", record("01", 32) + record("05", 163).chopped(2), Key, 0},
        {"short-key.prf", fixture(QStringLiteral("earlier.prf")), Key.left(31), 4},
        {"too-many.prf", cfopLines, Key, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(path(c.name), c.bytes);
        const auto inMemory = Rastovel::AuthenticationCode::stampOf(c.bytes, c.key);
        EXPECT_EQ(inMemory.result, c.result);
        ASSERT_EQ(Rastovel::f_genik_qor(native(path(c.name)), c.key.constData()), c.result);
        // This holds for the failing cases too: the file is then unchanged, so the tail must be
        // empty.
        EXPECT_EQ(c.bytes + inMemory.tail, contents(path(c.name)));
    }
}

TEST_F(RastovelTest, ContainerHoldsTheHeaderExtractThenTheDeclarationAsTheDigestsLeftThem)
{
    const QString file = copyFixture(QStringLiteral("earlier.prf"), path("G0503001.prf"));
    ASSERT_EQ(Rastovel::f_certifica(native(file), Key), 0);

    const QByteArray original = fixture(QStringLiteral("earlier.prf"));
    // 32 + 163 bytes are records 01 and 05, followed by the digest of just those two.
    const QByteArray extract = original.left(32 + 163) + ExtractDigest;
    EXPECT_EQ(contents(path("G0503001.HDR")), extract);
    EXPECT_EQ(contents(file), original + FixtureDigest);
    const auto inflated = blocks(contents(path("G0503001.KWT")));
    ASSERT_TRUE(inflated);
    EXPECT_EQ(*inflated, (QList<QByteArray>{extract, original + FixtureDigest}));

    // A second run works on the file as the first one left it.
    ASSERT_EQ(Rastovel::f_certifica(native(file), Key), 0);
    const QByteArray again = contents(file);
    EXPECT_EQ(again.left(original.size() + 32), original + FixtureDigest);
    EXPECT_EQ(blocks(contents(path("G0503001.KWT"))),
              (QList<QByteArray>{contents(path("G0503001.HDR")), again}));
    EXPECT_EQ(contents(path("G0503001.HDR")), extract);
}

class ContainerCut : public RastovelTest, public ::testing::WithParamInterface<int> {};

TEST_P(ContainerCut, DeclarationIsCutIntoPiecesOf10000Bytes)
{
    const int size = GetParam(); // as the digest call leaves the file
    const QByteArray header = record("01", 32);
    // Filled up with records 10, which the header extract does not take, so it stays at record 01
    // whatever the size.
    QByteArray bytes = header;
    while (bytes.size() < size - 32) {
        bytes += record("10", 149);
    }
    // Leaves 32 bytes for the digest that the call appends, so that the file ends at exactly the
    // size under test.
    bytes.truncate(size - 32);
    write(path("cut.prf"), bytes);
    ASSERT_EQ(Rastovel::f_certifica(native(path("cut.prf")), Key), 0);

    const QByteArray declaration = contents(path("cut.prf"));
    ASSERT_EQ(declaration.size(), size);
    const auto inflated =
        blocks(contents(path("cut.prf").replace(QStringLiteral(".prf"), QStringLiteral(".KWT"))));
    ASSERT_TRUE(inflated);
    // Rounds up and adds the header's block: 20000 bytes give 1 + 2 blocks, 20001 give 1 + 3, the
    // last with a single byte.
    ASSERT_EQ(inflated->size(), 1 + (size + 9999) / 10000);
    EXPECT_EQ(inflated->front().size(), 32 + 32);
    for (qsizetype i = 1; i < inflated->size(); ++i) {
        EXPECT_EQ(inflated->at(i), declaration.mid((i - 1) * 10000, 10000));
    }
    EXPECT_EQ(inflated->back().size(), size == 20001 ? 1 : 10000);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ContainerCut, ::testing::Values(20000, 20001));

TEST_F(RastovelTest, ContainerNamesAndAFileWithoutHeaderLines)
{
    // The dot belongs to the folder, not to the file name, so the extensions are added to "plain"
    // and the folder keeps its name.
    write(path("dir.x/plain"), "10abc\r\n");
    ASSERT_EQ(Rastovel::f_certifica(native(path("dir.x/plain")), Key), 0);
    EXPECT_TRUE(QFile::exists(path("dir.x/plain.HDR")));
    // Without header lines the extract is just the digest of no bytes, and it still gets its own
    // block.
    EXPECT_EQ(contents(path("dir.x/plain.HDR")), platform::KeyedDigest(Key).digest({}));
    const auto inflated = blocks(contents(path("dir.x/plain.KWT")));
    ASSERT_TRUE(inflated);
    EXPECT_EQ(inflated->size(), 2);
    EXPECT_EQ(inflated->front(), contents(path("dir.x/plain.HDR")));

    // A short extension is replaced like ".prf", giving one.HDR and not one.p.HDR.
    write(path("one.p"), "01x\r\n");
    ASSERT_EQ(Rastovel::f_certifica(native(path("one.p")), Key), 0);
    EXPECT_TRUE(QFile::exists(path("one.HDR")) && QFile::exists(path("one.KWT")));
}

TEST_F(RastovelTest, ContainerFailuresLeaveNoContainer)
{
    // Places outputs of an earlier run, so the tests see that a failed call removes them and not
    // merely that it writes none.
    const auto stale = [&](const char* stem) {
        write(path(stem) + QStringLiteral(".HDR"), "old");
        write(path(stem) + QStringLiteral(".KWT"), "old");
    };
    const auto exists = [&](const char* stem, const char* extension) {
        return QFile::exists(path(stem) + QString::fromLatin1(extension));
    };

    stale("missing");
    EXPECT_EQ(Rastovel::f_certifica(native(path("missing.prf")), Key), Rastovel::E_FAIL);
    EXPECT_FALSE(exists("missing", ".HDR") || exists("missing", ".KWT"));

    // The declaration's own digest fails: neither the extract nor a container stays.
    copyFixture(QStringLiteral("earlier.prf"), path("key.prf"));
    stale("key");
    EXPECT_EQ(Rastovel::f_certifica(native(path("key.prf")), Key.left(31)), Rastovel::E_FAIL);
    EXPECT_FALSE(exists("key", ".HDR") || exists("key", ".KWT"));
    EXPECT_EQ(contents(path("key.prf")), fixture(QStringLiteral("earlier.prf")));

    // A piece that does not compress into its 10,000 bytes.
    const QByteArray noise = randomBytes(10000, 11);
    write(path("noise.prf"), noise);
    stale("noise");
    EXPECT_EQ(Rastovel::f_certifica(native(path("noise.prf")), Key), Rastovel::E_FAIL);
    EXPECT_FALSE(exists("noise", ".HDR") || exists("noise", ".KWT"));
    // The declaration must still exist. Its bytes are not compared, since the digest may already
    // be appended when the compression fails.
    EXPECT_TRUE(QFile::exists(path("noise.prf")));

    // A declaration named like its own outputs is refused before anything is written.
    for (const char* name : {"own.HDR", "own.KWT"}) {
        const QString file = copyFixture(QStringLiteral("earlier.prf"), path(name));
        EXPECT_EQ(Rastovel::f_certifica(native(file), Key), Rastovel::E_FAIL);
        EXPECT_EQ(contents(file), fixture(QStringLiteral("earlier.prf")));
    }
}

} // namespace

/*
 * Checks the digests against values computed by another tool, and checks byte for byte what each
 * call leaves in the file. The fixture gives each test its own environment, one file path and a
 * digest object with a valid key. A test writes the plain text first, makes its calls and reads
 * the file back, so that a failed call can be shown to have changed nothing.
 */
#include "platform/Cp1252.h"
#include "platform/digest/KeyedDigest.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Expected values computed apart with `openssl dgst -md5 -hmac <key>`.
const QByteArray TestKey = "TESTKEY-0123456789abcdefghijklmn";
const QByteArray FileText = "0100000000000000000800\r\n05123456789012\r\n";
constexpr auto FileDigest = "5DEBA3CBD581878095899EE24A7BB77C";
constexpr auto WordDigest = "BE9D3A798416C9DF6F37CE7CD0AE2D43"; // "Declaração de teste" in Windows-1252
constexpr auto JoinedDigest = "476DA76D2A47553D0F788DFEE440FEA0";

// Converted to Windows-1252 because the digest works on bytes: the same text in UTF-8 would give
// another value.
QByteArray word()
{
    return platform::toCp1252(QStringLiteral("Declaração de teste"));
}

class KeyedDigestTest : public ::testing::Test {
protected:
    // A file that cannot be opened reads as empty, so comparing with a non-empty text also shows
    // that the file is there.
    QByteArray contents() const
    {
        QFile file(path_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void write(const QByteArray& bytes) const
    {
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    platform::test::TestEnvironment env_;
    // Built from env_, so it must stay declared after it: members are initialised in declaration
    // order.
    QString path_ = env_.path(QStringLiteral("decl.prf"));
    platform::KeyedDigest digest_{TestKey};
};

TEST_F(KeyedDigestTest, DigestsOfTextsMatchHmacMd5InUpperCaseHex)
{
    EXPECT_EQ(digest_.digest(word()), QByteArray(WordDigest));
    // An empty text is valid input and has a digest of its own; it is not the "nothing" of a bad
    // key.
    EXPECT_EQ(digest_.digest({}), QByteArray("33D8ACC01350A090280ED3905FB68DD5"));
    EXPECT_EQ(platform::KeyedDigest("ANOTHERKEY-456789abcdefghijklmno").digest({}),
              QByteArray("EB084B1E37A05A1A4E24530C69287D7C"));
}

TEST_F(KeyedDigestTest, EachCallAppendsItsDigestWithNoLineEnd)
{
    write(FileText);
    EXPECT_EQ(digest_.MDArquivo(path_), QByteArray(FileDigest));
    EXPECT_EQ(contents(), FileText + FileDigest);
    EXPECT_EQ(digest_.MDPalavra(word(), path_), QByteArray(WordDigest));
    EXPECT_EQ(contents(), FileText + FileDigest + WordDigest);
}

TEST_F(KeyedDigestTest, CertifyLeavesBothDigestsAndTheCodeOfBoth)
{
    write(FileText);
    ASSERT_TRUE(digest_.certify(path_, word()));
    EXPECT_EQ(contents(), FileText + FileDigest + WordDigest + JoinedDigest);
}

TEST_F(KeyedDigestTest, RefusesKeysOfAnotherLengthAndMissingFilesWithoutTouchingAnything)
{
    write(FileText);
    // One character short, one too many, and no key at all.
    for (const QByteArray& key : {TestKey.left(31), TestKey + 'x', QByteArray()}) {
        const platform::KeyedDigest wrong(key);
        EXPECT_FALSE(wrong.digest(word()));
        EXPECT_FALSE(wrong.MDArquivo(path_));
        EXPECT_FALSE(wrong.certify(path_, word()));
    }
    EXPECT_EQ(contents(), FileText);

    const QString missing = env_.path(QStringLiteral("missing.prf"));
    EXPECT_FALSE(digest_.MDArquivo(missing));
    EXPECT_FALSE(digest_.MDPalavra(word(), missing));
    EXPECT_FALSE(QFile::exists(missing));
}

// A disk that fills up midway leaves the file as it was, never with one or two of its three digests (a
// retry would then stamp a wrong code).
TEST_F(KeyedDigestTest, AStampThatCannotBeWrittenWholeLeavesTheFileUnstamped)
{
    // A full stamp takes 96 bytes. These limits leave room for none of it, for exactly one digest,
    // for exactly two, and for all but the last byte.
    for (const qsizetype room : {0, 32, 64, 95}) {
        SCOPED_TRACE(room);
        write(FileText);
        {
            // The inner block ends the limit before the file is read back and written again.
            const platform::test::FileSizeLimit full(static_cast<rlim_t>(FileText.size() + room));
            EXPECT_FALSE(digest_.certify(path_, word()));
        }
        EXPECT_EQ(contents(), FileText);
    }
    write(FileText);
    {
        // Half of one digest fits, so each single call must fail too.
        const platform::test::FileSizeLimit full(static_cast<rlim_t>(FileText.size() + 16));
        EXPECT_FALSE(digest_.MDArquivo(path_));
        EXPECT_FALSE(digest_.MDPalavra(word(), path_));
    }
    EXPECT_EQ(contents(), FileText);
    // Hidden files are listed as well, so a temporary file left behind by a failed write would
    // show up here.
    EXPECT_EQ(QDir(env_.root()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("decl.prf")});
}

} // namespace

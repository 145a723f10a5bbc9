/*
 * Checks that a write through AtomicFile either replaces the target whole or leaves it as it was.
 * The fixture gives each test its own temporary folder, where a test seeds files and then runs a
 * write, copy or flush. Afterwards it compares the target's bytes, and mostly the folder listing
 * too, since a leftover scratch file shows only there. The static calls do the job in one step; an
 * AtomicFile object goes through open, write and commit, and only a successful commit may touch
 * the target.
 */
#include "platform/AtomicFile.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using platform::AtomicFile;

class AtomicFileTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("saida.dat")) const { return env.path(name); }
    static QByteArray contents(const QString& file)
    {
        QFile input(file);
        // A file that cannot be opened reads as empty, so a missing target never equals the
        // non-empty bytes the tests expect.
        return input.open(QIODevice::ReadOnly) ? input.readAll() : QByteArray();
    }
    QStringList files() const
    {
        // Hidden files are listed so that a scratch file with a leading dot is found too; sorting
        // by name lets the result be compared with a literal list.
        return QDir(env.root()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    void write(const QString& file, const QByteArray& bytes) const
    {
        QFile output(file);
        ASSERT_TRUE(output.open(QIODevice::WriteOnly));
        ASSERT_EQ(output.write(bytes), bytes.size());
    }

    platform::test::TestEnvironment env;
};

TEST_F(AtomicFileTest, WritesTheWholeFileAndReplacesAnOlderOneKeepingItsPermissions)
{
    write(path(), "antigo");
    ::chmod(QFile::encodeName(path()).constData(), 0640);
    ASSERT_TRUE(AtomicFile::writeWhole(path(), QByteArray(100000, 'n')));
    EXPECT_EQ(contents(path()), QByteArray(100000, 'n'));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(files(), QStringList{QStringLiteral("saida.dat")});
}

// A file that is already whole is flushed to the disk whatever its permissions; one that is not there is
// told as not flushed.
TEST_F(AtomicFileTest, FlushesAClosedFileEvenReadOnlyAndFailsOnAMissingOne)
{
    write(path(QStringLiteral("Águas Claras.mdb")), "dados");
    ::chmod(QFile::encodeName(path(QStringLiteral("Águas Claras.mdb"))).constData(), 0444);
    EXPECT_TRUE(AtomicFile::flush(path(QStringLiteral("Águas Claras.mdb"))));
    EXPECT_FALSE(AtomicFile::flush(path(QStringLiteral("não existe.mdb"))));
}

// A full disk at any point of the write, small files included (whose bytes a buffered writer holds until
// its flush): the write fails and the older file stays whole, with no scratch file left.
TEST_F(AtomicFileTest, AFullDiskFailsTheWriteAndLeavesTheOlderFile)
{
    for (const qsizetype size : {100, 5000, 300000}) {
        SCOPED_TRACE(size);
        // Both files are seeded before the limit is set, as it would stop these writes too.
        write(path(), "antigo");
        write(path(QStringLiteral("origem.dat")), QByteArray(size, 'c'));
        {
            // With a size of 100 the limit is 50 bytes, and it lasts until the block ends.
            const platform::test::FileSizeLimit full(static_cast<rlim_t>(size / 2));
            EXPECT_FALSE(AtomicFile::writeWhole(path(), QByteArray(size, 'n')));
            EXPECT_FALSE(AtomicFile::copy(path(QStringLiteral("origem.dat")), path()));
            AtomicFile file(path());
            EXPECT_TRUE(file.open());
            // A quarter fits (25 of 50 bytes); the next write passes the limit and must say so
            // itself, and commit must then refuse.
            EXPECT_TRUE(file.write(QByteArray(size / 4, 'n')));
            EXPECT_FALSE(file.write(QByteArray(size, 'n')));
            EXPECT_FALSE(file.commit());
        }
        EXPECT_EQ(contents(path()), QByteArray("antigo"));
        EXPECT_EQ(files(), (QStringList{QStringLiteral("origem.dat"), QStringLiteral("saida.dat")}));
    }
}

TEST_F(AtomicFileTest, ACancelledOrUncommittedFileChangesNothing)
{
    write(path(), "antigo");
    {
        // Leaving the block without a commit has to discard what was written.
        AtomicFile file(path());
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("novo"));
    }
    {
        AtomicFile file(path());
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("novo"));
        file.cancel();
        EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(contents(path()), QByteArray("antigo"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("saida.dat")});
    // A missing source and a missing target folder are plain failures, not exceptions.
    EXPECT_FALSE(AtomicFile::copy(path(QStringLiteral("nada.dat")), path()));
    EXPECT_FALSE(AtomicFile::writeWhole(path(QStringLiteral("nada/x.dat")), "x"));
}

} // namespace

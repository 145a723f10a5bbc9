/*
 * Checks compression by inflating the result with zlib itself and comparing it with the input,
 * then checks that a block too large for its capacity gives nothing.
 */
#include "platform/digest/Zcompress.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// The size is an upper bound for the inflated data; a stream that is damaged or inflates to more
// gives an empty array.
QByteArray inflated(const QByteArray& compressed, qsizetype size)
{
    QByteArray out(size, Qt::Uninitialized);
    uLongf length = static_cast<uLongf>(size);
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                   reinterpret_cast<const Bytef*>(compressed.data()),
                   static_cast<uLong>(compressed.size())) != Z_OK) {
        return {};
    }
    out.truncate(static_cast<qsizetype>(length));
    return out;
}

TEST(Zcompress, CompressesABlockThatInflatesBackToItself)
{
    QByteArray block;
    for (int i = 0; i < 200; ++i) {
        // Each line is 148 bytes, 29600 in all, so the block fits the capacity of 10000 only if it
        // really shrinks.
        block += "10" + QByteArray::number(5100 + i) + QByteArray(140, '0') + "\r\n";
    }
    const auto compressed = platform::Zcompress(block, 10000);
    ASSERT_TRUE(compressed);
    EXPECT_LT(compressed->size(), block.size());
    EXPECT_EQ(inflated(*compressed, block.size()), block);
}

TEST(Zcompress, ABlockThatDoesNotFitItsCapacityIsAnError)
{
    QByteArray noise(10000, Qt::Uninitialized);
    // The fixed seed gives the same noise on each run.
    QRandomGenerator generator(7);
    for (char& c : noise) {
        c = static_cast<char>(generator.bounded(256));
    }
    // Random bytes do not shrink, and zlib's own header and checksum push the result past the
    // input's length; 11000 below leaves room for that.
    EXPECT_FALSE(platform::Zcompress(noise, 10000));
    EXPECT_FALSE(platform::Zcompress("0123456789", 5));

    const auto roomy = platform::Zcompress(noise, 11000);
    ASSERT_TRUE(roomy);
    EXPECT_EQ(inflated(*roomy, noise.size()), noise);
}

} // namespace

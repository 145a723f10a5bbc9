#include "data/database/MantemDB.h"
#include "data/database/SharedWorkspace.h"
#include "data/database/SqlConnection.h"
#include "data/database/tests/SchemaDescription.h"
#include "platform/Error.h"
#include "platform/testing/TestEnvironment.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace Fenlow {
namespace {

class NovoArquivoTest : public ::testing::Test {
protected:
    void SetUp() override { SharedWorkspace::reset(); }
    void TearDown() override { SharedWorkspace::reset(); }

    platform::test::TestEnvironment env;
    MantemDB mantem;
};

TEST_F(NovoArquivoTest, BuildsTheWholeCurrentLayoutWithItsVersionRow) {
    const QString path = mantem.NovoArquivo();
    EXPECT_EQ(QFileInfo(path).fileName().right(10), QStringLiteral("BDTemp.mdb"));
    EXPECT_EQ(test::describeFile(path), test::readGolden(QStringLiteral("new-file.schema.txt")));
}

} // namespace
} // namespace Fenlow

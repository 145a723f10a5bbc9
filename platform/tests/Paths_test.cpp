/*
 * Checks where the user's documents and hidden data go when only HOME is set. The fixture empties
 * the related environment variables and the path overrides before the test, and puts the variables
 * back afterwards.
 */
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// A fresh home: no folder of the user exists yet, and nothing says where the documents go.
class FreshHome : public ::testing::Test {
protected:
    FreshHome()
    {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR",
                                 "QOR_USER_DIR", "QOR_DOCUMENTS_DIR"}) {
            // Saved before it is cleared; a variable that was not set is kept as a null value.
            saved_.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
        qputenv("HOME", home_.path().toUtf8());
        Paths::clearOverrides();
    }
    ~FreshHome() override
    {
        for (const auto& [name, value] : saved_) {
            // Null means it was not set, so it is removed again instead of being left as an empty
            // string.
            if (value.isNull()) {
                qunsetenv(name);
            } else {
                qputenv(name, value);
            }
        }
    }

    // Outlives the destructor's body, so HOME is restored before this folder is deleted.
    QTemporaryDir home_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

TEST_F(FreshHome, WhatTheProgramsHandToTheUserLiesInItsDocumentsAndTheirDataStaysHidden)
{
    const QString documents = home_.path() + QStringLiteral("/Documents");
    EXPECT_EQ(Paths::outputDir(QStringLiteral("QOR")), documents + QStringLiteral("/QOR"));
    EXPECT_EQ(Paths::outputDir(QStringLiteral("QV")), documents + QStringLiteral("/QV"));
    EXPECT_TRUE(QFileInfo(documents + QStringLiteral("/QOR")).isDir()) << "made when first asked for";
    // Without XDG_DATA_HOME, the data goes to the standard place under HOME.
    EXPECT_EQ(Paths::userDir(), home_.path() + QStringLiteral("/.local/share/qor"));
}

} // namespace

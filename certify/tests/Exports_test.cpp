/*
 * Loads the built libraries at run time and calls their functions by plain name, as an outside
 * caller would. Three of them export the same name, f_certifica, so the test tells them apart by
 * the number each returns for a missing file. One successful call then shows that path and key
 * arrive intact.
 */
#include "CertifyFiles.h"
#include "platform/testing/TestEnvironment.h"

#include <QFile>
#include <QLibrary>
#include <gtest/gtest.h>

namespace {

using namespace certifytest;
using Certify = int (*)(const char*, const char*);

// Gives null when the library does not load or lacks the name. The pointer stays usable after the
// QLibrary object is gone, since its destructor does not unload the library.
Certify resolve(const char* file, const char* name)
{
    QLibrary library(QString::fromUtf8(file));
    return reinterpret_cast<Certify>(library.resolve(name));
}

// Callers that bind the plain exports by name reach each library's own function.
TEST(Exports, EachLibraryExportsItsFunctionsByName)
{
    const platform::test::TestEnvironment env;
    const QByteArray missing = QFile::encodeName(env.path(QStringLiteral("missing.prf")));

    const Certify rastovel = resolve(RASTOVEL_FILE, "f_certifica");
    const Certify genik = resolve(RASTOVEL_FILE, "f_genik_qor");
    const Certify certifica = resolve(CERTIFICA_FILE, "f_certifica");
    const Certify lumbrin = resolve(LUMBRIN_FILE, "f_certifica");
    // Must stop the test here, as a null pointer would be called next.
    ASSERT_TRUE(rastovel && genik && certifica && lumbrin);

    EXPECT_EQ(rastovel(missing, Key), static_cast<int>(0x80004005u));
    EXPECT_EQ(genik(missing, Key), 1);
    EXPECT_EQ(certifica(missing, Key), 2);
    EXPECT_EQ(lumbrin(missing, Key), 12);

    const QString file = copyFixture(QStringLiteral("earlier.prf"), env.path(QStringLiteral("a.prf")));
    ASSERT_EQ(genik(QFile::encodeName(file), Key), 0);
    EXPECT_EQ(contents(file).right(32), QByteArray("F24D4A429D2DD15BA52E6EAE1E990825"));
}

} // namespace

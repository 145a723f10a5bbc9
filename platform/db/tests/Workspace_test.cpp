/*
 * Checks that the shared workspace keeps one open database per path string, and that an entry
 * appears only through a successful open on the workspace itself. Both tests count the entries of
 * the one shared instance, so each needs it empty at the start.
 */
#include "DbTesting.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Workspace.h"

namespace platform::db::test {
namespace {

using WorkspaceTest = DbTest;

TEST_F(WorkspaceTest, FindsAnOpenFileByItsExactPathOnly)
{
    createDatabase(QStringLiteral("Declaracao.qor"));
    createDatabase(QStringLiteral("declaracao.qor"));
    Workspace& workspace = Workspace::shared();

    auto first = workspace.open(path(QStringLiteral("Declaracao.qor")), testKey());
    EXPECT_EQ(workspace.open(path(QStringLiteral("Declaracao.qor")), testKey()), first) << "same path twice";
    EXPECT_EQ(workspace.count(), 1);
    EXPECT_EQ(workspace.find(path(QStringLiteral("Declaracao.qor"))), first);
    EXPECT_EQ(workspace.find(path(QStringLiteral("declaracao.qor"))), nullptr) << "letter case counts";
    EXPECT_EQ(workspace.find(QString()), nullptr);

    // The extra "/./" leads to the same file but makes a different string, and a different string
    // means a separate entry with its own connection.
    const QString otherSpelling = environment.root() + QStringLiteral("/./Declaracao.qor");
    auto second = workspace.open(otherSpelling, testKey());
    EXPECT_NE(second, first) << "another spelling of the same file is another entry";
    EXPECT_EQ(workspace.count(), 2);
    // The comparison depends on order: the path opened first is expected first.
    EXPECT_EQ(workspace.paths(), QStringList({path(QStringLiteral("Declaracao.qor")), otherSpelling}));

    EXPECT_TRUE(workspace.close(path(QStringLiteral("Declaracao.qor"))));
    // The test still holds first here, so close has to shut the database itself, not just drop the
    // workspace's reference to it.
    EXPECT_FALSE(first->isOpen()) << "holders see the file closed";
    EXPECT_FALSE(workspace.close(path(QStringLiteral("Declaracao.qor"))));
    EXPECT_EQ(workspace.count(), 1);
    EXPECT_TRUE(second->isOpen());
}

TEST_F(WorkspaceTest, PrivateConnectionsAreNotRegisteredAndFailuresRegisterNothing)
{
    createDatabase();
    // Held in a variable so that the connection is still open when find looks for its path.
    auto privateConnection = Database::open(path(), testKey());
    EXPECT_EQ(Workspace::shared().find(path()), nullptr);
    EXPECT_EQ(errorNumber([&] { Workspace::shared().open(path(), QStringLiteral("errada")); }),
              errc::InvalidPassword);
    EXPECT_EQ(Workspace::shared().count(), 0);
}

} // namespace
} // namespace platform::db::test

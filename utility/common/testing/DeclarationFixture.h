#pragma once

#include "platform/Value.h"
#include "platform/testing/TestEnvironment.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

namespace platform::db {
class Database;
}

namespace utility::test {

// A new declaration file, open in the shared workspace and named as the current one, holding:
// - taxpayer `Ie` with two declarations: `first`, with rows in every table the counts read, and `second`,
//   with a few;
// - taxpayer `OtherIe` with one declaration, `empty`, without any row below it;
// - taxpayer `IeWithoutDeclarations`.
// Every test gets its own folders and an empty workspace.
class DeclarationFixture {
public:
    static constexpr auto Ie = u"123456785119";
    static constexpr auto OtherIe = u"100000020117";
    static constexpr auto IeWithoutDeclarations = u"876543216110";

    DeclarationFixture();
    ~DeclarationFixture();
    DeclarationFixture(const DeclarationFixture&) = delete;
    DeclarationFixture& operator=(const DeclarationFixture&) = delete;

    // Closes the file and forgets it, as after the user closed it.
    void closeDatabase();

    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t empty = 0;
    // Occurrences of `first`: own 007.04 (two sender registrations), not own 007.04 (one), own 002.10
    // (none, two substitutes).
    std::int32_t ownOccurrence = 0;
    std::int32_t otherOccurrence = 0;
    std::int32_t substituteOccurrence = 0;

private:
    std::int32_t insert(const QString& sql, const QList<platform::Value>& values);
    std::int32_t declaration(const QString& ie);
    std::int32_t occurrence(std::int32_t nroQor, const QString& subItem, bool own);

    platform::test::TestEnvironment env_;
    QString path_;
    std::shared_ptr<platform::db::Database> db_;
};

} // namespace utility::test

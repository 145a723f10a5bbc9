#pragma once

#include "platform/Value.h"
#include "platform/testing/TestEnvironment.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>

namespace Fenlow::test {

// A declaration database of its own for each test, open under its path, linked read-only to a fixed-table
// file of its own as the program links the shipped one, whose tables the business objects join (states,
// municipalities) hold a few rows with names as the tax office writes them ("Pará", "Águas Claras").
class DeclarationFixture : public ::testing::Test {
protected:
    DeclarationFixture();
    ~DeclarationFixture() override;

    const QString& path() const { return path_; }
    // Runs one statement with bound values (fixtures only).
    void exec(const QString& sql, const QList<platform::Value>& params = {});
    // The single value the query gives.
    platform::Value scalar(const QString& sql, const QList<platform::Value>& params = {});

    // A taxpayer and one declaration of it for month 03/2013; gives the declaration number.
    std::int32_t addDeclaration(const QString& ie = QStringLiteral("110042490114"));

private:
    platform::test::TestEnvironment environment_;
    QString path_;
};

} // namespace Fenlow::test

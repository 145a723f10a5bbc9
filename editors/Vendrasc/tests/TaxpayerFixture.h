#pragma once

#include "platform/Value.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestEnvironment.h"
#include "platform/testing/Windows.h"

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace platform::db {
class Database;
}

namespace Vendrasc::test {

// Types the text into the widget key by key.
void typeText(QWidget* widget, const QString& typed);
using platform::test::activate;

// A new declaration file, open and named as the current one, linked on request to a read-only fixed-table
// file written as the shipped one is written, holding two municipalities ("00001" Abaeté, "00002" Belo
// Horizonte); message boxes answered by a script. Every test starts with no taxpayer state.
class TaxpayerFixture : public ::testing::Test {
protected:
    // Registrations and CNPJs whose check digits are right.
    static constexpr auto Ie = u"123.456.785.119";
    static constexpr auto OtherIe = u"100.000.020.117";
    static constexpr auto IeWithoutState = u"876.543.216.110";
    static constexpr auto Cnpj = u"11.222.333/0001-81";

    explicit TaxpayerFixture(bool withMunicipalities = false);
    ~TaxpayerFixture() override;

    // Stores a taxpayer as the create dialog would.
    void addTaxpayer(const QString& ie, const QString& rs);
    std::int32_t addDeclaration(const QString& ie);
    void addCfopLine(std::int32_t nroQor, const QString& cfop);

    // A column of the stored taxpayer; Empty when there is no such taxpayer.
    platform::Value stored(const QString& ie, const QString& column) const;
    std::int32_t count(const QString& table) const;

    // Runs `act` on the modal dialog of type `Dialog` once it is shown, then cancels it if still open.
    template <typename Dialog> static void whenShown(std::function<void(Dialog&)> act)
    {
        platform::test::whenModalShown<Dialog>(std::move(act), platform::test::LeftOpen::IsCancelled);
    }
    platform::test::TestEnvironment env;
    platform::test::ScriptedDialogs dialogs;
    QString path;
    std::shared_ptr<platform::db::Database> db;
};

} // namespace Vendrasc::test

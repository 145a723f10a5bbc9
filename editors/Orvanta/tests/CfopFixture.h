#pragma once

#include "platform/Currency.h"
#include "platform/Value.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestEnvironment.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

namespace platform::db {
class Database;
}

namespace Orvanta::test {

// A declaration file of its own, open and named as the current one, with the cut-over month of the context
// and a fixed-table file written as the shipped one is written, read-only and linked on opening, whose CFOP
// catalogue holds a few codes of every kind the page's rules tell apart:
// - set 1 (old codes): 1.10, 1.11, 1.71, 1.85, 1.96, 1.99, 1.99.1, 2.99.9, 5.11, 5.71, 5.99, 6.85;
// - set 2: Nulo, 1.101, 1.401, 1.602, 1.605, 1.949, 2.101, 5.100, 5.101, 5.109, 5.110, 5.150, 5.401,
//   5.602, 5.605, 5.927, 5.949, 6.101, 7.101;
// - set 3: 1.651, 5.699, 6.651;
// - set 4: 1.128, 1.505, 1.934, 5.360, 5.504, 5.606, 5.667, 6.360, 6.667.
// Every code but 1.10, 1.85, 5.100, 5.150 and Nulo has a description. Message boxes answer from a script.
class CfopFixture : public ::testing::Test {
protected:
    CfopFixture();
    ~CfopFixture() override;

    // A declaration of the taxpayer for the month "mm/yyyy" and the regime; gives its number.
    std::int32_t declaracao(const QString& mes, const QString& regime = QStringLiteral("01"));
    // A CFOP line with these amounts (every other one 0).
    void linha(std::int32_t nroQor, const QString& cfop,
               std::initializer_list<std::pair<const char16_t*, platform::Currency>> valores = {});
    void interestadual(std::int32_t nroQor, const QString& cfop, const QString& uf);
    void notaZFM(std::int32_t nroQor, const QString& cfop, const QString& uf);

    // A stored column of a line; Empty when there is no such line.
    platform::Value armazenado(std::int32_t nroQor, const QString& cfop, const QString& coluna) const;
    std::int32_t contagem(const QString& sql, const QList<platform::Value>& parametros) const;
    std::int32_t notasZFM(std::int32_t nroQor, const QString& cfop) const;

    static platform::Currency reais(std::int64_t valor) { return platform::Currency::fromUnits(valor); }

    platform::test::TestEnvironment ambiente;
    platform::test::ScriptedDialogs dialogs;
    QString caminho;
    std::shared_ptr<platform::db::Database> banco;
};

} // namespace Orvanta::test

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

namespace editors::test {

// A declaration file of its own, open and named as the current one, with the cut-over month of the context
// and, linked read-only as the program links the shipped one, a fixed-table file holding a few states
// (AC 01, AP 03, AM 04, BA 05, MG 14, PA 15 Pará, PB 16 Paraíba, RJ 22 Rio de Janeiro, RO 23, RR 24, SC 25
// and the home state KQ 26) and the free-zone municipalities 20101 Brasiléia (AC), 20401 Manaus and
// 20402 Presidente Figueiredo (AM) and 22401 Boa Vista (RR). Message boxes answer from a script.
class DeclaracaoFixture : public ::testing::Test {
protected:
    using Valores = std::initializer_list<std::pair<const char16_t*, platform::Currency>>;

    DeclaracaoFixture();
    ~DeclaracaoFixture() override;

    // A declaration of the taxpayer for the month "mm/yyyy", its regime and initial month; gives its number.
    std::int32_t declaracao(const QString& mes, const QString& regime = QStringLiteral("01"),
                            const QString& mesInicial = {});
    // A CFOP line with these amounts (every other one 0).
    void linha(std::int32_t nroQor, const QString& cfop, Valores valores = {});
    // An interstate line of the state code `uf` with these amounts (every other one 0).
    void interestadual(std::int32_t nroQor, const QString& cfop, const QString& uf, Valores valores = {});

    // The single value of a query.
    platform::Value consulta(const QString& sql, const QList<platform::Value>& parametros) const;
    std::int32_t contagem(const QString& sql, const QList<platform::Value>& parametros) const;
    bool consistente(std::int32_t nroQor) const;

    static platform::Currency reais(std::int64_t valor) { return platform::Currency::fromUnits(valor); }
    static platform::Currency centavos(std::int64_t valor) { return platform::Currency::fromCents(valor); }

    platform::test::TestEnvironment ambiente;
    platform::test::ScriptedDialogs dialogs;
    QString caminho;
    std::shared_ptr<platform::db::Database> banco;

private:
    void atribui(const QString& tabela, const QString& condicao, const QList<platform::Value>& chave,
                 Valores valores);
};

} // namespace editors::test

#pragma once

#include "platform/Currency.h"
#include "platform/Value.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestEnvironment.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace platform::db {
class Database;
}

namespace Dovrik::test {

// A declaration file of its own, open and named as the current one, the cut-over month "01/2002" in the
// context, message boxes answered by script, and a read-only fixed-table file written as the shipped one is
// written, linked on opening, whose occurrence catalogue holds:
// - own operations: 002.01, 002.02 (no period, no dialog), 002.10, 002.18, 002.19, 002.20, 002.24, 002.26,
// 002.99, 003.99, 007.04,
//   007.29, 007.30, 007.46, 007.48, 007.99, 014.99;
// - tax substitution: 002.99, 003.01 (its group has no other-hypothesis code), 007.01, 007.02, 007.99.
// Each code's occurrence text is "Texto " and the code, its legal basis "Lei " and the code.
class OcorrenciasFixture : public ::testing::Test {
protected:
    OcorrenciasFixture();
    ~OcorrenciasFixture() override;

    // A consistent declaration of the taxpayer for the month "mm/yyyy" and the regime, of origin "0";
    // gives its number. The month becomes the current reference.
    std::int32_t declaracao(const QString& mes, const QString& regime = QStringLiteral("01"));
    // A stored occurrence; gives its key.
    std::int32_t ocorrencia(std::int32_t nroQor, const QString& codigo, platform::Currency valor,
                            bool proprias = true, const QString& texto = QStringLiteral("Texto livre"));
    // Own-operations codes added to the catalogue, the file written again and linked afresh.
    void acrescentaAoCatalogo(std::initializer_list<const char16_t*> codigos);
    // The current taxpayer and reference month.
    void contexto(const QString& ie, const QString& mes);

    std::int32_t contagem(const QString& sql, const QList<platform::Value>& parametros) const;
    platform::Value coluna(const QString& sql, const QList<platform::Value>& parametros) const;
    // The occurrences of a declaration's code.
    std::int32_t ocorrencias(std::int32_t nroQor, const QString& codigo) const;

    static platform::Currency reais(std::int64_t valor) { return platform::Currency::fromUnits(valor); }

    platform::test::TestEnvironment ambiente;
    platform::test::ScriptedDialogs dialogs;
    QString caminho;
    std::shared_ptr<platform::db::Database> banco;
    static const QString Ie;

private:
    QString arquivoFixo() const;
    void escreveCatalogo();

    QStringList catalogo_;
};

} // namespace Dovrik::test

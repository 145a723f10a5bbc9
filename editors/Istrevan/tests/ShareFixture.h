#pragma once

#include "controls/testing/ControlWindow.h"
#include "platform/Currency.h"
#include "platform/Value.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestEnvironment.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace platform::db {
class Database;
}

namespace Istrevan::test {

// A declaration file of its own, open and named as the current one, holding one declaration, with the
// fixed-table file linked to it read-only as the program links the shipped one: the code table and four
// municipalities (0001 Cacoal, 0002 Pau D'Arco, 0003 Ariquemes, 0004 Bela Vista), and the rows
// `outrosMunicipios` lists in the table's source form ("0005\tVale do Sol"); message boxes answer from a
// script; a shown window for the controls.
class ShareFixture : public ::testing::Test {
protected:
    explicit ShareFixture(const QStringList& outrosMunicipios = {});
    ~ShareFixture() override;

    // A stored value of the declaration; gives its key.
    std::int64_t guarda(const QString& codigo, const QString& municipio, platform::Currency valor);
    // The declaration's values of a code as "municipality code=value", by municipality code.
    QStringList armazenados(const QString& codigo) const;
    platform::Value declaracao(const QString& coluna) const;

    static platform::Currency reais(std::int64_t valor) { return platform::Currency::fromUnits(valor); }

    platform::test::TestEnvironment ambiente;
    platform::test::ScriptedDialogs dialogs;
    platform::test::ControlWindow janela;
    QString caminho;
    std::shared_ptr<platform::db::Database> banco;
    std::int32_t nroQor = 0;
};

} // namespace Istrevan::test

#pragma once

#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestEnvironment.h"
#include "shell/FormMORV.h"

#include <QString>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>

namespace platform::db {
class Database;
}

namespace QOR::test {

// The main window in single-file mode on a database of its own, message boxes answered by script, and
// what the components keep for the whole process forgotten before and after.
class JanelaPrincipalTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A taxpayer as the create dialog stores one (UF "KQ"), with the CNAE 5211701 unless given.
    void contribuinte(const QString& ie, const QString& razao = QStringLiteral("Comércio de Teste Ltda."),
                      const QString& cnae = QStringLiteral("5211701"));
    // A consistent declaration of the taxpayer for the month "mm/yyyy" (and, for RES, the initial month);
    // gives its number.
    std::int32_t declaracao(const QString& ie, const QString& mes, const QString& regime, int tipo,
                            const QString& inicial = {});
    // The installation's authentication keys set to test values, so that a check can stamp.
    void chavesDeAutenticacao();
    // What the menus and dialogs do, without their windows: the taxpayer shown, then the reference chosen.
    void carregar(const QString& ie, const QString& mes);

    platform::test::TestEnvironment ambiente;
    platform::test::ScriptedDialogs dialogs;
    std::unique_ptr<FormMORV> janela;
    std::shared_ptr<platform::db::Database> banco;

private:
    static void esquecerEstado();
};

} // namespace QOR::test

/*
 * Gives the main-window tests a window over an open database and clears process-wide state on both
 * sides of each test. SetUp resets the components, builds the window and then takes the shared
 * handle of the default database. The row helpers write through that handle directly, without any
 * dialog, and carregar afterwards leads the window to what they inserted. SetUp has to run before
 * any helper, because janela and banco are null until then.
 */
#include "shell/tests/JanelaPrincipalTest.h"

#include "data/database/MantemDB.h"
#include "data/objects/ICMS.h"
#include "editors/Dovrik/GlobaisSubItem.h"
#include "editors/Vendrasc/ctl_Contribuinte.h"
#include "editors/Vendrasc/GlobalContrib.h"
#include "platform/MonthDays.h"
#include "platform/Value.h"
#include "platform/ContextKeys.h"
#include "platform/Installation.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "shell/MenuArquivo.h"
#include "shell/MenuContribuinte.h"
#include "utility/reference/RefInterface.h"

namespace QOR::test {

void JanelaPrincipalTest::esquecerEstado()
{
    Fenlow::MantemDB::resetForTests();
    Wolvane::RefInterface::resetForTests();
    Vendrasc::GlobalContrib::resetForTests();
    Fenlow::ICMS::resetForTests();
    Dovrik::reiniciaGlobais();
}

void JanelaPrincipalTest::carregar(const QString& ie, const QString& mes)
{
    // The taxpayer comes before the reference: each value is in the settings before the call that
    // acts on it. The rows must already exist, since nothing here inserts them.
    platform::Settings::write(platform::context::IEAtual, ie);
    janela->ctl_Contribuinte().setIE(ie);
    MenuContribuinte(*janela).MostrarContribuinte();
    platform::Settings::write(platform::context::RefAtual, mes);
    janela->referencias().setIE(ie);
    janela->referencias().SelecionarRefLote(ie, mes);
}

void JanelaPrincipalTest::chavesDeAutenticacao()
{
    ambiente.setInstallationValue(platform::Installation::AuthenticationKey.toString(),
                                  QStringLiteral("00112233445566778899AABBCCDDEEFF"));
    ambiente.setInstallationValue(platform::Installation::AuthenticationKeyUpTo2002.toString(),
                                  QStringLiteral("FFEEDDCCBBAA99887766554433221100"));
}

void JanelaPrincipalTest::SetUp()
{
    esquecerEstado();
    janela = std::make_unique<FormMORV>();
    // Taken only after the window exists, because its constructor opens the default database. The
    // lookup gives null for a file that is not open, which fails the setup.
    banco = Fenlow::ObtemBancoAberto(MenuArquivo::arquivoUnico());
    ASSERT_NE(banco, nullptr);
}

void JanelaPrincipalTest::TearDown()
{
    // The window goes while the database is still held here, and the handle is dropped before the
    // reset so that this fixture keeps no connection past it.
    janela.reset();
    banco.reset();
    esquecerEstado();
}

void JanelaPrincipalTest::contribuinte(const QString& ie, const QString& razao, const QString& cnae)
{
    banco->execute(
        QStringLiteral(
            R"(INSERT INTO "tblContribuinte" ("IE", "RazãoSocial", "CNAE", "UF") VALUES (?, ?, ?, ?))"),
        {ie, razao, cnae, QStringLiteral("KQ")});
}

std::int32_t JanelaPrincipalTest::declaracao(const QString& ie, const QString& mes, const QString& regime,
                                             int tipo, const QString& inicial)
{
    // A month is stored as its 20th day, so "03/2004" becomes 20 March 2004; text that yields no
    // date becomes null.
    const auto dia20 = [](const QString& mesAno) {
        const auto data = platform::day20OfMonthYear(mesAno);
        return data ? platform::Value(*data) : platform::Value::null();
    };
    banco->execute(
        QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib", "Ref1", "Ref2", "Consistente")
                                     VALUES (?, ?, ?, ?, ?, ?))"),
        {ie, std::int32_t(tipo), regime, dia20(mes), dia20(inicial), true});
    // Nothing else may insert on this connection between the INSERT and this call, or another
    // row's number would be returned.
    return static_cast<std::int32_t>(banco->lastInsertRowId());
}

} // namespace QOR::test

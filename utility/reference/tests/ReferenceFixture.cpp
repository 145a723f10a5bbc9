/*
 * Gives each test a new declaration file in its own user directory, opened and set as the current
 * database, with two taxpayers in it. The helpers then write and read that same file through its
 * path, so they need it to stay open. Process-wide state is reset on both sides of a test, so none
 * sees the declaration or open files of another.
 */
#include "utility/reference/tests/ReferenceFixture.h"

#include "data/database/MantemDB.h"
#include "data/objects/Referencia.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "utility/reference/RefInterface.h"

#include <QFile>
#include <QTest>

namespace Wolvane::test {

ReferenceFixture::ReferenceFixture()
{
    RefInterface::resetForTests();
    Fenlow::MantemDB::resetForTests();
    Fenlow::MantemDB mantem;
    path = env.userDir() + QStringLiteral("/Referências.mdb");
    // The new file takes its final name before it is opened; a result below 1 counts as a failure.
    // ASSERT macros cannot be used in a constructor, so the failure is recorded and the setup ends
    // early.
    if (!QFile::rename(mantem.NovoArquivo(), path) || mantem.Db_Open(path) < 1) {
        ADD_FAILURE() << "the declaration file could not be built and opened";
        return;
    }
    platform::Settings::write(platform::context::DbAtual, path);
    for (const char16_t* ie : {Ie, IeOito}) {
        exec(QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE", "RazãoSocial") VALUES (?, ?))"),
             {texto(ie), QStringLiteral("Comércio de Teste Ltda.")});
    }
}

ReferenceFixture::~ReferenceFixture()
{
    RefInterface::resetForTests();
    Fenlow::MantemDB::resetForTests();
}

std::int32_t ReferenceFixture::declaracao(const QString& ie, const QString& mes, const QString& regime,
                                          std::int16_t tipo, const QString& inicial)
{
    using F = Fenlow::Referencia::Field;
    Fenlow::Referencia nova;
    nova.DBIndex(path);
    nova.set(F::IE, ie);
    nova.set(F::Tipo, tipo);
    nova.set(F::RegTrib, regime);
    // Months are stored as the 20th: "03/2009" becomes "20/03/2009".
    nova.set(F::Ref1, QStringLiteral("20/") + mes);
    if (!inicial.isEmpty()) {
        nova.set(F::Ref2, QStringLiteral("20/") + inicial);
    }
    nova.Create();
    return nova.get(F::NroQOR).toLong();
}

platform::Value ReferenceFixture::valor(const QString& sql, const QList<platform::Value>& params)
{
    platform::db::Statement statement(*Fenlow::ObtemBancoAberto(path), sql);
    statement.bindAll(params);
    // A computed column such as count(*) has no table field to take a type from, so Long is
    // declared before the first step. Without a row the result is an empty Value.
    if (!statement.columnField(0)) {
        statement.setResultType(0, platform::db::FieldType::Long);
    }
    return statement.step() ? statement.value(0) : platform::Value();
}

void ReferenceFixture::exec(const QString& sql, const QList<platform::Value>& params)
{
    Fenlow::ObtemBancoAberto(path)->execute(sql, params);
}

} // namespace Wolvane::test

#include "data/objects/tests/DeclarationFixture.h"

#include "data/database/MantemDB.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

#include <QFile>

namespace Fenlow::test {

namespace {

// The fixed tables the objects join, with a few rows of their own.
const char* const fixedTables[] = {
    R"sql(CREATE TABLE "tblEstados" ("Código" TEXT(2) PRIMARY KEY, "Sigla" TEXT(2)))sql",
    R"sql(INSERT INTO "tblEstados" VALUES ('11', 'RO'), ('13', 'AM'), ('12', 'AC'), ('35', 'SP'), ('14', 'RR'))sql",
    R"sql(CREATE TABLE "tblMunicípiosZFM_ALC" ("CódMunicípio" TEXT(50) PRIMARY KEY, "Município" TEXT(50), "UF" TEXT(2)))sql",
    R"sql(INSERT INTO "tblMunicípiosZFM_ALC" VALUES ('0255', 'MANAUS', 'AM'), ('0107', 'BRASILÉIA', 'AC'))sql",
    R"sql(CREATE TABLE "tblMunicípios" ("CódMunicípio" TEXT(50) PRIMARY KEY, "Município" TEXT(50)))sql",
    R"sql(INSERT INTO "tblMunicípios" VALUES ('0001', 'PORTO VELHO'), ('0002', 'ARIQUEMES'), ('0003', 'CACOAL'))sql",
};

} // namespace

DeclarationFixture::DeclarationFixture()
{
    MantemDB::resetForTests();
    path_ = environment_.userDir() + QStringLiteral("/Declaração.mdb");
    MantemDB mantem;
    if (!QFile::rename(mantem.NovoArquivo(), path_) || mantem.Db_Open(path_) < 1) {
        ADD_FAILURE() << "the declaration file could not be built and opened";
        return;
    }
    for (const char* sql : fixedTables) {
        ObtemBancoAberto(path_)->execute(QString::fromUtf8(sql));
    }
}

DeclarationFixture::~DeclarationFixture()
{
    MantemDB::resetForTests();
}

void DeclarationFixture::exec(const QString& sql, const QList<platform::Value>& params)
{
    ObtemBancoAberto(path_)->execute(sql, params);
}

platform::Value DeclarationFixture::scalar(const QString& sql, const QList<platform::Value>& params)
{
    platform::db::Statement statement(*ObtemBancoAberto(path_), sql);
    statement.bindAll(params);
    if (!statement.columnField(0)) {
        statement.setResultType(0, platform::db::FieldType::Long); // a count or a greatest number
    }
    return statement.step() ? statement.value(0) : platform::Value();
}

std::int32_t DeclarationFixture::addDeclaration(const QString& ie)
{
    exec(QStringLiteral(
             "INSERT OR IGNORE INTO \"tblContribuinte\" (\"IE\", \"RazãoSocial\") VALUES (?, 'EMPRESA')"),
         {ie});
    exec(QStringLiteral("INSERT INTO \"tblQOR\" (\"IE\", \"Tipo\", \"Ref1\", \"SaldoCredAntDig\") "
                        "VALUES (?, 1, '2013-03-20 00:00:00', 0)"),
         {ie});
    return scalar(QStringLiteral("SELECT max(\"NroQOR\") FROM \"tblQOR\"")).toLong();
}

} // namespace Fenlow::test

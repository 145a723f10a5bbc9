#include "data/objects/tests/DeclarationFixture.h"

#include "data/database/MantemDB.h"
#include "data/database/SharedWorkspace.h"
#include "data/database/SqlConnection.h"
#include "data/objects/BoundDatabase.h"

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

DeclarationFixture::DeclarationFixture() {
    SharedWorkspace::reset();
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

DeclarationFixture::~DeclarationFixture() {
    SharedWorkspace::reset();
}

void DeclarationFixture::exec(const QString& sql, const std::vector<platform::Value>& params) {
    BoundDatabase::find(path_).select(sql, params);
}

platform::Value DeclarationFixture::scalar(const QString& sql, const std::vector<platform::Value>& params) {
    const RowSet rows = BoundDatabase::find(path_).select(sql, params);
    return rows.isEmpty() ? platform::Value() : rows.value(rows.columns().first());
}

std::int32_t DeclarationFixture::addDeclaration(const QString& ie) {
    exec(QStringLiteral(
             "INSERT OR IGNORE INTO \"tblContribuinte\" (\"IE\", \"RazãoSocial\") VALUES (?, 'EMPRESA')"),
         {ie});
    exec(QStringLiteral("INSERT INTO \"tblQOR\" (\"IE\", \"Tipo\", \"Ref1\", \"SaldoCredAntDig\") "
                        "VALUES (?, 1, '2013-03-20 00:00:00', 0)"),
         {ie});
    return scalar(QStringLiteral("SELECT max(\"NroQOR\") FROM \"tblQOR\"")).toLong();
}

} // namespace Fenlow::test

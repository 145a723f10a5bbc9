#include "editors/Istrevan/tests/ShareFixture.h"

#include "data/database/MantemDB.h"
#include "data/objects/tests/CopiaArquivoNovo.h"
#include "platform/ContextKeys.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/db/Recordset.h"

namespace Istrevan::test {

namespace {

// The fixed tables the controls read, in the fixed-table file that the opening links read-only.
const char16_t* const tabelas[] = {
    uR"sql(CREATE TABLE "tblMunicípios" ("CódMunicípio" TEXT(5) PRIMARY KEY, "Município" TEXT(50)))sql",
    uR"sql(INSERT INTO "tblMunicípios" VALUES ('00001', 'Cacoal'), ('00002', 'Pau D''Arco'),
           ('00003', 'Ariquemes'), ('00004', 'Bela Vista'))sql",
    uR"sql(CREATE TABLE "tblCódigosTORLU" ("Código" TEXT(3) PRIMARY KEY, "Descrição" TEXT_MEMO,
           "Alerta" TEXT_MEMO, "Cabeçalho" TEXT(255)))sql",
    uR"sql(INSERT INTO "tblCódigosTORLU" VALUES
           ('1.1', 'Compras de produtores', 'Informe por município de origem', 'Código 1 - Compras'),
           ('1.2', 'Compras de cooperativas', NULL, 'Código 1 - Compras'),
           ('1.3', 'Recebimentos', NULL, 'Código 1 - Compras'),
           ('2.2', 'Prestações de transporte', NULL, 'Código 2 - Prestações'),
           ('2.3', 'Energia', NULL, 'Código 2 - Prestações'), ('2.4', 'Comunicação', NULL, 'Código 2 - Prestações'),
           ('2.5', 'Água', NULL, 'Código 2 - Prestações'), ('2.6', 'Outras', NULL, 'Código 2 - Prestações'),
           ('3.1', 'Valor adicionado fora do estado', NULL, 'Código 3 - Ajustes'),
           ('3.5', 'Ajuste de saídas', NULL, 'Código 3 - Ajustes'),
           ('3.6', 'Ajuste de entradas', NULL, 'Código 3 - Ajustes'))sql",
};

} // namespace

ShareFixture::ShareFixture(const char16_t* outrosMunicipios)
{
    Fenlow::MantemDB::resetForTests();
    {
        const auto fixas =
            platform::db::Database::create(ambiente.dataDir() + QStringLiteral("/tblFixas.fix"), QString());
        for (const char16_t* sql : tabelas) {
            fixas->execute(QString::fromUtf16(sql));
        }
        if (outrosMunicipios) {
            fixas->execute(QStringLiteral("INSERT INTO \"tblMunicípios\" VALUES ") +
                           QString::fromUtf16(outrosMunicipios));
        }
        fixas->close();
    }
    caminho = ambiente.userDir() + QStringLiteral("/MorvDB.mdb");
    banco = Fenlow::test::abreArquivoNovo(caminho, QStringLiteral("100.000.020.117"));
    if (!banco) {
        return;
    }
    banco->execute(
        QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib", "Consistente", "OrigemPrefDig")
                                     VALUES ('100.000.020.117', 1, '01', ?, '0'))"),
        {true});
    nroQor = static_cast<std::int32_t>(banco->lastInsertRowId());
}

ShareFixture::~ShareFixture()
{
    banco.reset();
    Fenlow::MantemDB::resetForTests();
}

std::int64_t ShareFixture::guarda(const QString& codigo, const QString& municipio, platform::Currency valor)
{
    banco->execute(
        QStringLiteral(
            R"(INSERT INTO "tblTORLU" ("NroQOR", "CódTORLU", "Município", "Valor") VALUES (?, ?, ?, ?))"),
        {nroQor, codigo, municipio.isEmpty() ? platform::Value::null() : platform::Value(municipio), valor});
    return banco->lastInsertRowId();
}

QStringList ShareFixture::armazenados(const QString& codigo) const
{
    QStringList valores;
    auto linhas = platform::db::Recordset::matching(
        banco, QStringLiteral("tblTORLU"),
        {{QStringLiteral("NroQOR"), nroQor}, {QStringLiteral("CódTORLU"), codigo}},
        QStringLiteral(R"("Município", "Código")"));
    for (; !linhas.eof(); linhas.moveNext()) {
        valores << linhas.field(QStringLiteral("Município")).textOrEmpty() + u'=' +
                       platform::formatMoney(linhas.field(QStringLiteral("Valor")).toCurrency());
    }
    return valores;
}

platform::Value ShareFixture::declaracao(const QString& coluna) const
{
    auto linha = platform::db::Recordset::matching(banco, QStringLiteral("tblQOR"),
                                                   {{QStringLiteral("NroQOR"), nroQor}});
    return linha.field(coluna);
}

} // namespace Istrevan::test

/*
 * Prepares the database on which the control tests run and gives them direct access to its rows.
 * The constructor writes the fixed tables, creates the declaration file and inserts one
 * declaration, whose key the other methods use. `guarda` puts rows in behind a control's back,
 * while `armazenados` and `declaracao` query the tables again, so tests compare what was really
 * stored.
 */
#include "editors/Istrevan/tests/ShareFixture.h"

#include "data/database/MantemDB.h"
#include "data/fixed/testing/EscreveTabelasFixas.h"
#include "data/objects/tests/CopiaArquivoNovo.h"
#include "platform/ContextKeys.h"
#include "platform/Money.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/db/Recordset.h"

namespace Istrevan::test {

namespace {

using platform::s;

// The fixed tables the controls read, written as the build writes the shipped file, read-only; the
// opening links it.
void criaTabelasFixas(const QString& arquivo, const QStringList& outrosMunicipios)
{
    ::FixedTables::test::escreveTabelasFixas(
        arquivo,
        {{s(u"tblMunicípios"), s(u"CódMunicípio:TEXT(5):KEY\tMunicípio:TEXT(50)"),
          QStringList{s(u"0001\tCacoal"), s(u"0002\tPau D'Arco"), s(u"0003\tAriquemes"),
                      s(u"0004\tBela Vista")} +
              outrosMunicipios},
         {s(u"tblCódigosTORLU"),
          s(u"Código:TEXT(3):KEY\tDescrição:TEXT_MEMO\tAlerta:TEXT_MEMO\tCabeçalho:TEXT(255)"),
          {s(u"1.1\tCompras de produtores\tInforme por município de origem\tCódigo 1 - Compras"),
           s(u"1.2\tCompras de cooperativas\t\tCódigo 1 - Compras"),
           s(u"1.3\tRecebimentos\t\tCódigo 1 - Compras"),
           s(u"2.2\tPrestações de transporte\t\tCódigo 2 - Prestações"),
           s(u"2.3\tEnergia\t\tCódigo 2 - Prestações"), s(u"2.4\tComunicação\t\tCódigo 2 - Prestações"),
           s(u"2.5\tÁgua\t\tCódigo 2 - Prestações"), s(u"2.6\tOutras\t\tCódigo 2 - Prestações"),
           s(u"3.1\tValor adicionado fora do estado\t\tCódigo 3 - Ajustes"),
           s(u"3.5\tAjuste de saídas\t\tCódigo 3 - Ajustes"),
           s(u"3.6\tAjuste de entradas\t\tCódigo 3 - Ajustes")}}});
}

} // namespace

// The order matters: the shared database state is reset first, and the fixed tables must be on
// disk before the file is opened, because opening links them.
ShareFixture::ShareFixture(const QStringList& outrosMunicipios)
{
    Fenlow::MantemDB::resetForTests();
    criaTabelasFixas(ambiente.dataDir() + QStringLiteral("/tblFixas.fix"), outrosMunicipios);
    caminho = ambiente.userDir() + QStringLiteral("/MorvDB.mdb");
    banco = Fenlow::test::abreArquivoNovo(caminho, QStringLiteral("100.000.020.117"));
    if (!banco) {
        // Without a database there is no declaration, and `nroQor` stays 0.
        return;
    }
    // The declaration starts out consistent, so a test can see a change clear the mark.
    banco->execute(
        QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib", "Consistente", "OrigemPrefDig")
                                     VALUES ('100.000.020.117', 1, '01', ?, '0'))"),
        {true});
    nroQor = static_cast<std::int32_t>(banco->lastInsertRowId());
}

// Lets go of the fixture's own handle before the shared state is reset. Both happen while
// `ambiente` still exists, as members are destroyed after this body.
ShareFixture::~ShareFixture()
{
    banco.reset();
    Fenlow::MantemDB::resetForTests();
}

// An empty municipality is stored as null, not as empty text. The row does not show in a control
// until its code is set again.
std::int64_t ShareFixture::guarda(const QString& codigo, const QString& municipio, platform::Currency valor)
{
    banco->execute(
        QStringLiteral(
            R"(INSERT INTO "tblTORLU" ("NroQOR", "CódTORLU", "Município", "Valor") VALUES (?, ?, ?, ?))"),
        {nroQor, codigo, municipio.isEmpty() ? platform::Value::null() : platform::Value(municipio), valor});
    return banco->lastInsertRowId();
}

// A value of 12.5 for 0002 gives "0002=12,50"; a row without a municipality gives "=12,50". Rows
// of equal municipality follow their key, so the order is fixed.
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

// Expects the declaration's row to exist, as the constructor leaves it.
platform::Value ShareFixture::declaracao(const QString& coluna) const
{
    auto linha = platform::db::Recordset::matching(banco, QStringLiteral("tblQOR"),
                                                   {{QStringLiteral("NroQOR"), nroQor}});
    return linha.field(coluna);
}

} // namespace Istrevan::test

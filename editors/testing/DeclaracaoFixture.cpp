#include "editors/testing/DeclaracaoFixture.h"

#include "data/database/MantemDB.h"
#include "data/objects/tests/CopiaArquivoNovo.h"
#include "platform/ContextKeys.h"
#include "platform/Dates.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/db/Transaction.h"

namespace editors::test {

namespace {

const QString Ie = QStringLiteral("100000020117");

const char16_t* const estados[][3] = {
    {u"01", u"AC", u"Acre"},    {u"03", u"AP", u"Amapá"},          {u"04", u"AM", u"Amazonas"},
    {u"05", u"BA", u"Bahia"},   {u"14", u"MG", u"Minas Gerais"},   {u"23", u"RO", u"Rondônia"},
    {u"24", u"RR", u"Roraima"}, {u"25", u"SC", u"Santa Catarina"}, {u"26", u"KQ", u"Estado-sede (KQ)"},
};

const char16_t* const municipios[][4] = {
    {u"20101", u"Brasiléia", u"AC", u"01"},
    {u"20401", u"Manaus", u"AM", u"04"},
    {u"20402", u"Presidente Figueiredo", u"AM", u"04"},
    {u"22401", u"Boa Vista", u"RR", u"24"},
};

QString t(const char16_t* texto)
{
    return QString::fromUtf16(texto);
}

void criaTabelasFixas(const QString& arquivo)
{
    const auto fixas = platform::db::Database::create(arquivo, QString());
    platform::db::Transaction tudo(*fixas);
    fixas->execute(QStringLiteral(
        R"(CREATE TABLE "tblEstados" ("Código" TEXT(2) PRIMARY KEY, "Sigla" TEXT(2), "Estado" TEXT(50)))"));
    fixas->execute(QStringLiteral(R"(CREATE TABLE "tblMunicípiosZFM_ALC" ("CódMunicípio" TEXT(5) PRIMARY KEY,
                                     "Município" TEXT(50), "UF" TEXT(2), "CódigoUF" TEXT(2)))"));
    for (const auto& estado : estados) {
        fixas->execute(QStringLiteral(R"(INSERT INTO "tblEstados" VALUES (?, ?, ?))"),
                       {t(estado[0]), t(estado[1]), t(estado[2])});
    }
    for (const auto& municipio : municipios) {
        fixas->execute(QStringLiteral(R"(INSERT INTO "tblMunicípiosZFM_ALC" VALUES (?, ?, ?, ?))"),
                       {t(municipio[0]), t(municipio[1]), t(municipio[2]), t(municipio[3])});
    }
    tudo.commit();
    fixas->close();
}

platform::Value data(const QString& mes)
{
    const auto dia = platform::parseMonthYear(mes);
    return dia ? platform::Value(QDate(dia->year(), dia->month(), 20)) : platform::Value::null();
}

} // namespace

DeclaracaoFixture::DeclaracaoFixture()
{
    Fenlow::MantemDB::resetForTests();
    criaTabelasFixas(ambiente.dataDir() + QStringLiteral("/tblFixas.fix"));
    Fenlow::MantemDB mantem;
    caminho = ambiente.userDir() + QStringLiteral("/MorvDB.mdb");
    if (!Fenlow::test::copiaArquivoNovo(caminho) || mantem.Db_Open(caminho) < 1) {
        ADD_FAILURE() << "the declaration file could not be built and opened";
        return;
    }
    platform::Settings::write(platform::context::DbAtual, caminho);
    platform::Settings::write(platform::context::DataLimite, QStringLiteral("01/2002"));
    banco = mantem.morvDB(caminho);
    banco->execute(QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE", "RazãoSocial") VALUES (?, ?))"),
                   {Ie, QStringLiteral("Comércio de Teste Ltda.")});
}

DeclaracaoFixture::~DeclaracaoFixture()
{
    banco.reset();
    Fenlow::MantemDB::resetForTests();
}

std::int32_t DeclaracaoFixture::declaracao(const QString& mes, const QString& regime,
                                           const QString& mesInicial)
{
    banco->execute(
        QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib", "Ref1", "Ref2", "Consistente")
                                     VALUES (?, 1, ?, ?, ?, ?))"),
        {Ie, regime, data(mes), data(mesInicial.isEmpty() ? mes : mesInicial), true});
    return static_cast<std::int32_t>(banco->lastInsertRowId());
}

void DeclaracaoFixture::atribui(const QString& tabela, const QString& condicao,
                                const QList<platform::Value>& chave, Valores valores)
{
    for (const auto& [coluna, valor] : valores) {
        QList<platform::Value> parametros{valor};
        parametros.append(chave);
        banco->execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                           .arg(platform::db::quoted(tabela),
                                platform::db::quoted(QString::fromUtf16(coluna)), condicao),
                       parametros);
    }
}

void DeclaracaoFixture::linha(std::int32_t nroQor, const QString& cfop, Valores valores)
{
    banco->execute(QStringLiteral(R"(INSERT INTO "tblDetalhesCFOPs" ("NroQOR", "CFOP", "ValorContábil",
        "BaseCálculo", "Imposto", "IsentasNãoTrib", "Outras", "ImpostoRetidoST", "ImpRetSubstitutoST",
        "ImpRetSubstituido", "OutrosImpostos") VALUES (?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0))"),
                   {nroQor, cfop});
    atribui(QStringLiteral("tblDetalhesCFOPs"), QStringLiteral(R"("NroQOR" = ? AND "CFOP" = ?)"),
            {nroQor, cfop}, valores);
}

void DeclaracaoFixture::interestadual(std::int32_t nroQor, const QString& cfop, const QString& uf,
                                      Valores valores)
{
    banco->execute(
        QStringLiteral(R"(INSERT INTO "tblDetalhesInterUFs" ("NroQOR", "CFOP", "UF", "ValorContábil_1",
        "BaseCálculo_1", "ValorContábil_2", "BaseCálculo_2", "Imposto", "Outras", "ICMSCobradoST",
        "PetróleoEnergia", "OutrosProdutos") VALUES (?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0))"),
        {nroQor, cfop, uf});
    atribui(QStringLiteral("tblDetalhesInterUFs"),
            QStringLiteral(R"("NroQOR" = ? AND "CFOP" = ? AND "UF" = ?)"), {nroQor, cfop, uf}, valores);
}

platform::Value DeclaracaoFixture::consulta(const QString& sql,
                                            const QList<platform::Value>& parametros) const
{
    return banco->scalar(sql, parametros, platform::db::FieldType::Text);
}

std::int32_t DeclaracaoFixture::contagem(const QString& sql, const QList<platform::Value>& parametros) const
{
    return banco->scalar(sql, parametros, platform::db::FieldType::Long).toLong();
}

bool DeclaracaoFixture::consistente(std::int32_t nroQor) const
{
    return banco
        ->scalar(QStringLiteral(R"(SELECT "Consistente" FROM "tblQOR" WHERE "NroQOR" = ?)"), {nroQor},
                 platform::db::FieldType::Boolean)
        .toBool();
}

} // namespace editors::test

#include "checks/core/tests/DeclaracaoFixture.h"

#include "certify/Rastovel/Rastovel.h"
#include "checks/core/Contexto.h"
#include "data/database/MantemDB.h"
#include "platform/ContextKeys.h"
#include "platform/Currency.h"
#include "platform/Installation.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "prefile/writer/GeraPrf.h"

#include <QFile>
#include <gtest/gtest.h>

namespace Hulvane::test {

namespace {

const QStringList ValoresCFOP{QStringLiteral("ValorContábil"),
                              QStringLiteral("BaseCálculo"),
                              QStringLiteral("Imposto"),
                              QStringLiteral("IsentasNãoTrib"),
                              QStringLiteral("Outras"),
                              QStringLiteral("ImpostoRetidoST"),
                              QStringLiteral("ImpRetSubstitutoST"),
                              QStringLiteral("ImpRetSubstituido"),
                              QStringLiteral("OutrosImpostos")};
const QStringList ValoresUF{
    QStringLiteral("ValorContábil_1"), QStringLiteral("BaseCálculo_1"),   QStringLiteral("ValorContábil_2"),
    QStringLiteral("BaseCálculo_2"),   QStringLiteral("Imposto"),         QStringLiteral("Outras"),
    QStringLiteral("ICMSCobradoST"),   QStringLiteral("PetróleoEnergia"), QStringLiteral("OutrosProdutos")};

void criaTabelasFixas(const QString& arquivo)
{
    const auto fixas = platform::db::Database::create(arquivo, QString());
    platform::db::Transaction tudo(*fixas);
    fixas->execute(
        QStringLiteral(R"(CREATE TABLE "tblTodosCFOPs" ("CFOP" TEXT(6) PRIMARY KEY, "Conjunto" TEXT(1)))"));
    for (const QString& codigo : DeclaracaoFixture::CodigosCFOP()) {
        const QStringList partes = codigo.split(u':');
        fixas->execute(QStringLiteral(R"(INSERT INTO "tblTodosCFOPs" VALUES (?, ?))"),
                       {partes[0], partes[1]});
    }
    fixas->execute(QStringLiteral(
        R"(CREATE TABLE "tblEstados" ("Código" TEXT(2) PRIMARY KEY, "Sigla" TEXT(2), "Estado" TEXT(50)))"));
    fixas->execute(QStringLiteral(R"(CREATE TABLE "tblMunicípiosZFM_ALC" ("CódMunicípio" TEXT(5) PRIMARY KEY,
                                     "Município" TEXT(50), "UF" TEXT(2), "CódigoUF" TEXT(2)))"));
    for (const QString& estado : DeclaracaoFixture::Estados()) {
        const QStringList partes = estado.split(u':');
        fixas->execute(QStringLiteral(R"(INSERT INTO "tblEstados" VALUES (?, ?, ?))"),
                       {partes[0], partes[1], partes[1]});
        if (partes.size() > 2) {
            for (const char16_t* sufixo : {u"01", u"02"}) {
                fixas->execute(QStringLiteral(R"(INSERT INTO "tblMunicípiosZFM_ALC" VALUES (?, ?, ?, ?))"),
                               {partes[2] + QString::fromUtf16(sufixo), partes[2], partes[1], partes[0]});
            }
        }
    }
    tudo.commit();
    fixas->close();
}

// Inserts a row of `tabela` with the fixed columns, the amounts at 0 and then the given values.
void insere(platform::db::Database& banco, const QString& tabela, DeclaracaoFixture::Colunas fixas,
            const QStringList& valores, const DeclaracaoFixture::Colunas& dados)
{
    for (const QString& coluna : valores) {
        fixas.append({coluna, platform::Currency()});
    }
    for (const auto& [coluna, valor] : dados) {
        bool achou = false;
        for (auto& [nome, atual] : fixas) {
            if (nome == coluna) {
                atual = valor;
                achou = true;
            }
        }
        if (!achou) {
            ADD_FAILURE() << "unknown column " << coluna.toStdString();
        }
    }
    QStringList nomes;
    QStringList marcas;
    QList<platform::Value> parametros;
    for (const auto& [nome, valor] : fixas) {
        nomes.append(platform::db::quoted(nome));
        marcas.append(QStringLiteral("?"));
        parametros.append(valor);
    }
    banco.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(platform::db::quoted(tabela), nomes.join(u','), marcas.join(u',')),
                  parametros);
}

} // namespace

const QStringList& DeclaracaoFixture::CodigosCFOP()
{
    static const QStringList codigos{
        QStringLiteral("1.10:1"),  QStringLiteral("1.99:1"),  QStringLiteral("5.10:1"),
        QStringLiteral("5.61:1"),  QStringLiteral("5.99:1"),  QStringLiteral("6.10:1"),
        QStringLiteral("2.10:1"),  QStringLiteral("1.101:2"), QStringLiteral("2.101:2"),
        QStringLiteral("2.102:2"), QStringLiteral("5.101:2"), QStringLiteral("5.102:2"),
        QStringLiteral("5.153:2"), QStringLiteral("5.301:2"), QStringLiteral("5.351:2"),
        QStringLiteral("6.101:2"), QStringLiteral("6.102:2"), QStringLiteral("6.351:2"),
        QStringLiteral("1.651:3"), QStringLiteral("5.651:3"), QStringLiteral("5.360:4"),
    };
    return codigos;
}

const QStringList& DeclaracaoFixture::Estados()
{
    static const QStringList estados{
        QStringLiteral("01:AC:201"), QStringLiteral("03:AP:203"), QStringLiteral("04:AM:204"),
        QStringLiteral("23:RR:223"), QStringLiteral("24:RO:224"), QStringLiteral("25:SP"),
        QStringLiteral("26:SC"),
    };
    return estados;
}

DeclaracaoFixture::DeclaracaoFixture()
{
    Fenlow::MantemDB::resetForTests();
    Contexto::resetForTests();
    ambiente.setInstallationValue(platform::Installation::AuthenticationKey.toString(),
                                  QString::fromLatin1(ChaveDepois2002));
    ambiente.setInstallationValue(platform::Installation::AuthenticationKeyUpTo2002.toString(),
                                  QString::fromLatin1(ChaveAte2002));
    criaTabelasFixas(ambiente.dataDir() + QStringLiteral("/tblFixas.fix"));
    Fenlow::MantemDB mantem;
    caminho_ = ambiente.userDir() + QStringLiteral("/Declarações.mdb");
    if (!QFile::rename(mantem.NovoArquivo(), caminho_)) {
        ADD_FAILURE() << "the new declaration file could not be moved";
    }
    mantem.Db_Open(caminho_);
    platform::Settings::write(platform::context::DbAtual, caminho_);
    platform::Settings::write(platform::context::DataLimite, QStringLiteral("01/2002"));
    banco = mantem.morvDB(caminho_);
    if (!banco) {
        ADD_FAILURE() << "the declaration file did not open";
    }
}

DeclaracaoFixture::~DeclaracaoFixture()
{
    banco.reset();
    Contexto::resetForTests();
    Fenlow::MantemDB::resetForTests();
}

void DeclaracaoFixture::contribuinte(const QString& ie, const platform::Value& cnpj,
                                     const platform::Value& cnae)
{
    banco->execute(QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE", "RazãoSocial", "CNPJ", "CNAE", "UF")
                                     VALUES (?, ?, ?, ?, ?))"),
                   {ie, QStringLiteral("Comércio de Teste Ltda."), cnpj, cnae, QStringLiteral("KQ")});
}

std::int32_t DeclaracaoFixture::declaracao(const QString& ie, const QString& regime, QDate ref1)
{
    banco->execute(QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib", "Ref1", "OrigemPrefDig",
                          "Autenticação", "Consistente", "Movimento") VALUES (?, ?, ?, ?, ?, ?, ?, ?))"),
                   {ie, std::int32_t(1), regime, ref1, QStringLiteral("0"), QString(32, u'A'), false, false});
    return static_cast<std::int32_t>(banco->lastInsertRowId());
}

void DeclaracaoFixture::linhaCFOP(std::int32_t nroQor, const QString& cfop, const Colunas& valores)
{
    insere(*banco, QStringLiteral("tblDetalhesCFOPs"),
           {{QStringLiteral("NroQOR"), nroQor}, {QStringLiteral("CFOP"), cfop}}, ValoresCFOP, valores);
}

void DeclaracaoFixture::detalheUF(std::int32_t nroQor, const QString& cfop, const QString& uf,
                                  const Colunas& valores)
{
    insere(*banco, QStringLiteral("tblDetalhesInterUFs"),
           {{QStringLiteral("NroQOR"), nroQor}, {QStringLiteral("CFOP"), cfop}, {QStringLiteral("UF"), uf}},
           ValoresUF, valores);
}

std::int32_t DeclaracaoFixture::ocorrenciaDetalhada(std::int32_t nroQor)
{
    banco->execute(
        QStringLiteral(R"(INSERT INTO "tblOcorrências" ("NroQOR", "CódSubItem", "Valor", "OpPróprias")
                                     VALUES (?, '007.02', 5, 0))"),
        {nroQor});
    const auto codigo = static_cast<std::int32_t>(banco->lastInsertRowId());
    banco->execute(QStringLiteral(R"(INSERT INTO "tblIEsRemetente" VALUES (?, '111111111113', 1))"),
                   {codigo});
    banco->execute(QStringLiteral(R"(INSERT INTO "tblIESubstituido" VALUES (?, '222222222221', '9', 2))"),
                   {codigo});
    banco->execute(
        QStringLiteral(R"(INSERT INTO "tblIESubstituto" VALUES (?, '333333333332', '8', ?, ?, 3))"),
        {codigo, QDate(2003, 1, 1), QDate(2003, 12, 31)});
    banco->execute(QStringLiteral(R"(INSERT INTO "tblRecibosCredito" VALUES (?, 'ABC', 4))"), {codigo});
    return codigo;
}

std::int32_t DeclaracaoFixture::filhasDeTodoTipo(std::int32_t nroQor)
{
    linhaCFOP(nroQor, QStringLiteral("5.102"));
    linhaCFOP(nroQor, QStringLiteral("6.101"));
    detalheUF(nroQor, QStringLiteral("6.101"), QStringLiteral("04"));
    banco->execute(QStringLiteral(R"(INSERT INTO "tblZFM_ALC" ("NroQOR", "CFOP", "UF", "NF", "Data", "Valor",
                                     "MunicípioDest") VALUES (?, '6.101', '04', '123', ?, 10, '20401'))"),
                   {nroQor, QDate(2003, 6, 2)});
    const std::int32_t codigo = ocorrenciaDetalhada(nroQor);
    torlu(nroQor, QStringLiteral("2.3"), QStringLiteral("20401"), platform::Currency::fromUnits(7));
    banco->execute(QStringLiteral(R"(INSERT INTO "tblRegistroExportação" VALUES (?, '000000000000001'))"),
                   {nroQor});
    banco->execute(QStringLiteral(R"(INSERT INTO "tblPagamento" ("NroQOR", "OpPróprias", "Data", "Valor")
                                     VALUES (?, -1, '10/06/2003', 8))"),
                   {nroQor});
    return codigo;
}

void DeclaracaoFixture::torlu(std::int32_t nroQor, const QString& codigo, const QString& municipio,
                              const platform::Value& valor)
{
    banco->execute(QStringLiteral(R"(INSERT INTO "tblTORLU" ("NroQOR", "CódTORLU", "Município", "Valor")
                                     VALUES (?, ?, ?, ?))"),
                   {nroQor, codigo, municipio, valor});
}

platform::Value DeclaracaoFixture::coluna(std::int32_t nroQor, const QString& nome) const
{
    const auto linha = platform::db::Recordset::matching(banco, QStringLiteral("tblQOR"),
                                                         {{QStringLiteral("NroQOR"), nroQor}});
    return linha.eof() ? platform::Value() : linha.field(nome);
}

QByteArray DeclaracaoFixture::codigoEsperado(const QString& ie, QDate ref1, const char* chave) const
{
    const QString arquivo = ambiente.path(QStringLiteral("esperado.prf"));
    QFile::remove(arquivo);
    {
        Ivrandel::GeraPrf escritor;
        escritor.GravaRegistroMestre(arquivo, 1, true);
        escritor.GravaDocFiscal(ie, ref1, true);
    }
    EXPECT_EQ(Rastovel::f_genik_qor(QFile::encodeName(arquivo).constData(), chave), 0);
    QFile lido(arquivo);
    EXPECT_TRUE(lido.open(QIODevice::ReadOnly));
    return lido.readAll().right(32);
}

} // namespace Hulvane::test

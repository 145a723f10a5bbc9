/*
 * Sets up a throw-away declaration file for the tests and puts rows into it. The constructor has
 * to run in its order: old process state is dropped, keys and fixed tables are put in place, then
 * the file is created, opened and named as the current one. The row methods work straight on banco
 * with bound values and return the new row's number where later rows hang on it. codigoEsperado
 * goes the other way and recomputes a declaration's code through the prefile writer and Rastovel,
 * without ConsistirQOR.
 */
#include "checks/core/tests/DeclaracaoFixture.h"

#include "certify/Rastovel/Rastovel.h"
#include "checks/core/Contexto.h"
#include "data/database/MantemDB.h"
#include "data/fixed/testing/EscreveTabelasFixas.h"
#include "platform/ContextKeys.h"
#include "platform/Currency.h"
#include "platform/Installation.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "prefile/writer/GeraPrf.h"

#include <QFile>
#include <gtest/gtest.h>

namespace Hulvane::test {

namespace {

// The amount columns that insere sets to zero. A column given by a test has to be in this list or
// among the fixed ones, else insere reports a failure.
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

using platform::s;

// Written as the build writes the shipped file, read-only; the declaration file links it on opening. A few
// CFOP codes of each code set; states under codes of this fixture's own, named as the tax office names
// them, the five with free-zone municipalities among them, two each, coded as the shipped table codes them
// ("2" and the state's code, then the municipality's number).
void criaTabelasFixas(const QString& arquivo)
{
    ::FixedTables::test::escreveTabelasFixas(
        arquivo,
        {{s(u"tblTodosCFOPs"),
          s(u"CFOP:TEXT(6):KEY\tConjunto:TEXT(1)"),
          {s(u"1.10\t1"),  s(u"1.99\t1"),  s(u"5.10\t1"),  s(u"5.61\t1"),  s(u"5.99\t1"),  s(u"6.10\t1"),
           s(u"2.10\t1"),  s(u"1.101\t2"), s(u"2.101\t2"), s(u"2.102\t2"), s(u"5.101\t2"), s(u"5.102\t2"),
           s(u"5.153\t2"), s(u"5.301\t2"), s(u"5.351\t2"), s(u"6.101\t2"), s(u"6.102\t2"), s(u"6.351\t2"),
           s(u"1.651\t3"), s(u"5.651\t3"), s(u"5.360\t4")}},
         {s(u"tblEstados"),
          s(u"Código:TEXT(2):KEY\tSigla:TEXT(2)\tEstado:TEXT(50)"),
          {s(u"01\tAC\tAcre"), s(u"03\tAP\tAmapá"), s(u"04\tAM\tAmazonas"), s(u"23\tRR\tRoraima"),
           s(u"24\tRO\tRondônia"), s(u"25\tSP\tSão Paulo"), s(u"26\tSC\tSanta Catarina")}},
         {s(u"tblMunicípiosZFM_ALC"),
          s(u"CódMunicípio:TEXT(5):KEY\tMunicípio:TEXT(50)\tUF:TEXT(2)\tCódigoUF:TEXT(2)"),
          {s(u"20101\tBrasiléia\tAC\t01"), s(u"20102\tCruzeiro do Sul\tAC\t01"), s(u"20301\tMacapá\tAP\t03"),
           s(u"20302\tSantana\tAP\t03"), s(u"20401\tManaus\tAM\t04"),
           s(u"20402\tPresidente Figueiredo\tAM\t04"), s(u"22301\tBoa Vista\tRR\t23"),
           s(u"22302\tBonfim\tRR\t23"), s(u"22401\tGuajará-Mirim\tRO\t24"),
           s(u"22402\tNova Mamoré\tRO\t24")}}});
}

// Inserts a row of `tabela` with the fixed columns, the amounts at 0 and then the given values.
void insere(platform::db::Database& banco, const QString& tabela, DeclaracaoFixture::Colunas fixas,
            const QStringList& valores, const DeclaracaoFixture::Colunas& dados)
{
    for (const QString& coluna : valores) {
        fixas.append({coluna, platform::Currency()});
    }
    // A given value replaces the entry of the same name and adds none. With Imposto given as 5, a
    // CFOP line still has 11 columns: NroQOR, CFOP and nine amounts, eight of them 0.
    for (const auto& [coluna, valor] : dados) {
        bool achou = false;
        for (auto& [nome, atual] : fixas) {
            if (nome == coluna) {
                atual = valor;
                achou = true;
            }
        }
        // ADD_FAILURE does not stop the function: the row is still inserted, without the unknown
        // column.
        if (!achou) {
            ADD_FAILURE() << "unknown column " << coluna.toStdString();
        }
    }
    // Names, marks and parameters grow in the same pass, so each value is bound to the column at
    // its position.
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

DeclaracaoFixture::DeclaracaoFixture()
{
    // State left by an earlier test in the same process would otherwise still point to that test's
    // file.
    Fenlow::MantemDB::resetForTests();
    Contexto::resetForTests();
    ambiente.setInstallationValue(platform::Installation::AuthenticationKey.toString(),
                                  QString::fromLatin1(ChaveDepois2002));
    ambiente.setInstallationValue(platform::Installation::AuthenticationKeyUpTo2002.toString(),
                                  QString::fromLatin1(ChaveAte2002));
    // Has to be on disk before Db_Open below, which links it.
    criaTabelasFixas(ambiente.dataDir() + QStringLiteral("/tblFixas.fix"));
    Fenlow::MantemDB mantem;
    caminho_ = ambiente.userDir() + QStringLiteral("/Declarações.mdb");
    // ASSERT macros cannot be used in a constructor, since they return, so failures here are only
    // recorded and the constructor goes on.
    if (!QFile::rename(mantem.NovoArquivo(), caminho_)) {
        ADD_FAILURE() << "the new declaration file could not be moved";
    }
    mantem.Db_Open(caminho_);
    platform::Settings::write(platform::context::DbAtual, caminho_);
    platform::Settings::write(platform::context::DataLimite, QStringLiteral("01/2002"));
    // mantem ends with this constructor; banco keeps the shared connection for the test.
    banco = mantem.morvDB(caminho_);
    if (!banco) {
        ADD_FAILURE() << "the declaration file did not open";
    }
}

// Lets go of the database before the process state is reset. ambiente is declared before banco and
// so is destroyed after it, which leaves the test folder in place until the handle is gone.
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

// The row number of the insertion serves as NroQOR. The 32 letters A have the length of a real
// code, so tests can see whether a stamp replaced them.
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

// Adds only the per-state row, not the CFOP line it belongs to; filhasDeTodoTipo inserts that line
// first.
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
    // Read at once, because the inserts into the detail tables can change the last row number.
    const auto codigo = static_cast<std::int32_t>(banco->lastInsertRowId());
    // The detail inserts name no columns, so their values follow the column order of each table.
    // The amounts 1 to 4 differ, so a row can be recognised by its amount.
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
    // Kept for the return value, as the inserts that follow can hide it from lastInsertRowId.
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

// Reads the row anew on each call, so it shows what a check has just written. A number without a
// row gives a Null Value, not an error.
platform::Value DeclaracaoFixture::coluna(std::int32_t nroQor, const QString& nome) const
{
    const auto linha = platform::db::Recordset::matching(banco, QStringLiteral("tblQOR"),
                                                         {{QStringLiteral("NroQOR"), nroQor}});
    return linha.eof() ? platform::Value() : linha.field(nome);
}

QByteArray DeclaracaoFixture::codigoEsperado(const QString& ie, QDate ref1, const char* chave) const
{
    const QString arquivo = ambiente.path(QStringLiteral("esperado.prf"));
    // An earlier call may have left a file here that already ends in a code.
    QFile::remove(arquivo);
    {
        // The block ends the writer's life before Rastovel and the read below open the file, so
        // that its output is complete.
        Ivrandel::GeraPrf escritor;
        escritor.GravaRegistroMestre(arquivo, 1, true);
        escritor.GravaDocFiscal(ie, ref1, true);
    }
    // The call works on the file itself and returns 0 on success; the code is then its last 32
    // bytes.
    EXPECT_EQ(Rastovel::f_genik_qor(QFile::encodeName(arquivo).constData(), chave), 0);
    QFile lido(arquivo);
    EXPECT_TRUE(lido.open(QIODevice::ReadOnly));
    return lido.readAll().right(32);
}

} // namespace Hulvane::test

/*
 * Gives each test a declaration database of its own in a temporary environment, with one taxpayer
 * in it and the settings naming it as the current file. The constructor builds everything in a
 * fixed order: fixed tables, declaration file, settings, connection, taxpayer. Tests then call
 * declaracao first, since the number it returns is the key under which linha and interestadual add
 * their rows. Rows are written and read back through the one connection in banco, so a test sees
 * what the database holds and not what an editor keeps in memory.
 */
#include "editors/testing/DeclaracaoFixture.h"

#include "data/database/MantemDB.h"
#include "data/fixed/testing/EscreveTabelasFixas.h"
#include "data/objects/tests/CopiaArquivoNovo.h"
#include "platform/ContextKeys.h"
#include "platform/MonthDays.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"

namespace editors::test {

namespace {

// The only taxpayer of the fixture: the constructor inserts it, and declaracao puts the same value
// in each declaration.
const QString Ie = QStringLiteral("100000020117");

using platform::s;

// Written as the build writes the shipped file, read-only; the declaration file links it on opening.
void criaTabelasFixas(const QString& arquivo)
{
    ::FixedTables::test::escreveTabelasFixas(
        arquivo, {{s(u"tblEstados"),
                   s(u"Código:TEXT(2):KEY\tSigla:TEXT(2)\tEstado:TEXT(50)"),
                   {s(u"01\tAC\tAcre"), s(u"03\tAP\tAmapá"), s(u"04\tAM\tAmazonas"), s(u"05\tBA\tBahia"),
                    s(u"14\tMG\tMinas Gerais"), s(u"15\tPA\tPará"), s(u"16\tPB\tParaíba"),
                    s(u"22\tRJ\tRio de Janeiro"), s(u"23\tRO\tRondônia"), s(u"24\tRR\tRoraima"),
                    s(u"25\tSC\tSanta Catarina"), s(u"26\tKQ\tEstado-sede (KQ)")}},
                  {s(u"tblMunicípiosZFM_ALC"),
                   s(u"CódMunicípio:TEXT(5):KEY\tMunicípio:TEXT(50)\tUF:TEXT(2)\tCódigoUF:TEXT(2)"),
                   {s(u"20101\tBrasiléia\tAC\t01"), s(u"20401\tManaus\tAM\t04"),
                    s(u"20402\tPresidente Figueiredo\tAM\t04"), s(u"22401\tBoa Vista\tRR\t24")}}});
}

platform::Value data(const QString& mes)
{
    // A month that yields no date is bound as NULL, so a test can store a declaration without a
    // reference date.
    const auto dia = platform::day20OfMonthYear(mes);
    return dia ? platform::Value(*dia) : platform::Value::null();
}

} // namespace

DeclaracaoFixture::DeclaracaoFixture()
{
    // The state of MantemDB outlives its instances, so it is cleared before the first open as well
    // as in the destructor.
    Fenlow::MantemDB::resetForTests();
    // Has to exist before Db_Open below, which links it.
    criaTabelasFixas(ambiente.dataDir() + QStringLiteral("/tblFixas.fix"));
    Fenlow::MantemDB mantem;
    caminho = ambiente.userDir() + QStringLiteral("/MorvDB.mdb");
    // The copy comes first and Db_Open runs only if it worked; a result under 1 means not opened.
    // ASSERT macros cannot be used in a constructor, so the failure is recorded and the return
    // leaves banco null.
    if (!Fenlow::test::copiaArquivoNovo(caminho) || mantem.Db_Open(caminho) < 1) {
        ADD_FAILURE() << "the declaration file could not be built and opened";
        return;
    }
    // Written only once the file is open, so the settings do not name a file that could not be
    // built.
    platform::Settings::write(platform::context::DbAtual, caminho);
    platform::Settings::write(platform::context::DataLimite, QStringLiteral("01/2002"));
    banco = mantem.morvDB(caminho);
    banco->execute(QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE", "RazãoSocial") VALUES (?, ?))"),
                   {Ie, QStringLiteral("Comércio de Teste Ltda.")});
}

DeclaracaoFixture::~DeclaracaoFixture()
{
    // Members are destroyed after this body, so without the explicit release banco would still
    // hold the database during the reset.
    banco.reset();
    Fenlow::MantemDB::resetForTests();
}

// Ref1 takes the month and Ref2 the initial month, or the same month when none is given:
// declaracao("03/2002") stores one date in both. The declaration starts as consistent, so a test
// can see it lose the mark.
std::int32_t DeclaracaoFixture::declaracao(const QString& mes, const QString& regime,
                                           const QString& mesInicial)
{
    banco->execute(
        QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib", "Ref1", "Ref2", "Consistente")
                                     VALUES (?, 1, ?, ?, ?, ?))"),
        {Ie, regime, data(mes), data(mesInicial.isEmpty() ? mes : mesInicial), true});
    // The row id belongs to the last insert on this connection, so it is read before anything else
    // is inserted.
    return static_cast<std::int32_t>(banco->lastInsertRowId());
}

// Runs one UPDATE per pair, so an empty list changes nothing and a column named twice keeps its
// last value. The condition goes into the SQL as it is, and its placeholders must be in the order
// of the key values.
void DeclaracaoFixture::atribui(const QString& tabela, const QString& condicao,
                                const QList<platform::Value>& chave, Valores valores)
{
    for (const auto& [coluna, valor] : valores) {
        // The amount goes first because the placeholder of SET precedes those of WHERE: for
        // declaration 7 and CFOP "1101" the list is amount, 7, "1101".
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
    // Every amount starts at 0 and not NULL, so sums over the row work whichever columns the test
    // names.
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
    // The state is part of the key here, so lines of one CFOP for two states keep separate
    // amounts.
    atribui(QStringLiteral("tblDetalhesInterUFs"),
            QStringLiteral(R"("NroQOR" = ? AND "CFOP" = ? AND "UF" = ?)"), {nroQor, cfop, uf}, valores);
}

platform::Value DeclaracaoFixture::consulta(const QString& sql,
                                            const QList<platform::Value>& parametros) const
{
    // Asks for text whatever the column's type, so expected values are compared as text.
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

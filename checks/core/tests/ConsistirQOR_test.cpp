/*
 * Drives ConsistirQOR over declarations built by DeclaracaoFixture and compares the tblQOR rows it
 * leaves with codes that the fixture computes apart from it. Each declaration starts with 32
 * letters A as its code and Consistente false, so a row that was not stamped can be told from one
 * that was. Current month and file travel through platform::Settings, the declaration number and
 * flags through contexto(); both are shared by the process, so a test has to start from reset
 * state. The last tests check which rule groups run for a reference month and how the fixed tables
 * are linked.
 */
#include "checks/core/ComparaRefDataLimite.h"
#include "checks/core/ConsistirQOR.h"
#include "checks/core/Contexto.h"
#include "checks/core/GruposRegras.h"
#include "checks/core/tests/DeclaracaoFixture.h"
#include "data/database/FixedTables.h"
#include "platform/ContextKeys.h"
#include "platform/Error.h"
#include "platform/Installation.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

using namespace Hulvane;
using Hulvane::test::DeclaracaoFixture;
using platform::Value;

constexpr auto Ie = u"123456785119";

// GoogleTest builds a new Stamp, and with it a new fixture and declaration file, for each test.
// The fixture's constructor has finished when SetUp runs, so the taxpayer can be inserted at once.
class Stamp : public ::testing::Test {
protected:
    void SetUp() override { fixture.contribuinte(ie()); }
    static QString ie() { return QString::fromUtf16(Ie); }

    // What is left of the stamps' scratch files in the process's scratch folder.
    static QStringList restosTemporarios()
    {
        const QDir pasta = QFileInfo(platform::Paths::scratchFile(QStringLiteral("x"))).dir();
        return pasta.entryList({QStringLiteral("*tempXYZ.prf*")}, QDir::Files);
    }

    DeclaracaoFixture fixture;
};

TEST_F(Stamp, ADeclarationWithoutItemsGetsItsCodeAndFlags)
{
    const QDate ref1(2012, 3, 20);
    const std::int32_t nro = fixture.declaracao(ie(), QStringLiteral("01"), ref1);
    // The reference is passed as MM/yyyy and has to name the month of ref1: 20 March 2012 goes
    // with 03/2012.
    ConsistirQOR().VerificaConsistencia(ie(), QStringLiteral("03/2012"), nro);

    EXPECT_EQ(contexto().itens.Count(), 0);
    EXPECT_EQ(
        fixture.coluna(nro, QStringLiteral("Autenticação")),
        Value(QString::fromLatin1(fixture.codigoEsperado(ie(), ref1, DeclaracaoFixture::ChaveDepois2002))));
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Consistente")), Value(true));
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Movimento")), Value(false));
    EXPECT_EQ(platform::Settings::read(platform::context::IEAtual), ie());
    EXPECT_EQ(platform::Settings::read(platform::context::RefAtual), QStringLiteral("03/2012"));
    EXPECT_TRUE(restosTemporarios().isEmpty());
}

// The stamp writes no file: with a plain file where the process's scratch folder was, so that nothing can
// be made there, the declaration still gets its code.
TEST_F(Stamp, TheStampNeedsNoScratchFile)
{
    const QString pasta = QFileInfo(platform::Paths::scratchFile(QStringLiteral("x"))).absolutePath();
    const QString guardada = pasta + QStringLiteral(".guardada");
    ASSERT_TRUE(QDir().rename(pasta, guardada));
    {
        QFile tampa(pasta);
        ASSERT_TRUE(tampa.open(QIODevice::WriteOnly));
    }
    // Runs on each way out of the test, a failed assertion below included. The plain file has to
    // go first, because QDir::rename does not replace an existing entry, and the folder is back
    // before the fixture is torn down.
    const auto devolve = qScopeGuard([&] {
        QFile::remove(pasta);
        QDir().rename(guardada, pasta);
    });
    const QDate ref1(2012, 3, 20);
    const std::int32_t nro = fixture.declaracao(ie(), QStringLiteral("01"), ref1);
    EXPECT_NO_THROW(ConsistirQOR().VerificaConsistencia(ie(), QStringLiteral("03/2012"), nro));
    EXPECT_EQ(
        fixture.coluna(nro, QStringLiteral("Autenticação")),
        Value(QString::fromLatin1(fixture.codigoEsperado(ie(), ref1, DeclaracaoFixture::ChaveDepois2002))));
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Consistente")), Value(true));
}

TEST_F(Stamp, MovementIsTheOrOfTheGroupsFlagsAndAnOpenItemWritesNotConsistent)
{
    const std::int32_t nro = fixture.declaracao(ie(), QStringLiteral("01"), QDate(2012, 3, 20));
    Contexto& ctx = contexto();
    // GeraConsistencia takes no arguments: the declaration's number and the flags reach it through
    // the shared context, so the test sets them there without running the checks.
    ctx.NroQOR = nro;
    ctx.movimento.zfmAlc = true;
    ctx.itemAberto = true;
    ConsistirQOR().GeraConsistencia();
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Movimento")), Value(true));
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Consistente")), Value(false));

    // A new check clears the flags of the last run before it stamps.
    ConsistirQOR().VerificaConsistencia(ie(), QStringLiteral("03/2012"), nro);
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Movimento")), Value(false));
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Consistente")), Value(true));
}

TEST_F(Stamp, TheReferenceChoosesTheKey)
{
    struct Case {
        QDate ref1;
        const char* chave;
    };
    // The cases are neighbouring months on both sides of the change: December 2002 still takes
    // ChaveAte2002, January 2003 already ChaveDepois2002.
    for (const Case& c : {Case{QDate(2002, 12, 20), DeclaracaoFixture::ChaveAte2002},
                          Case{QDate(2003, 1, 20), DeclaracaoFixture::ChaveDepois2002}}) {
        SCOPED_TRACE(c.ref1.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(ConsistirQOR::chaveAutenticacao(c.ref1), QByteArray(c.chave));
        const std::int32_t nro = fixture.declaracao(ie(), QStringLiteral("01"), c.ref1);
        ConsistirQOR().VerificaConsistencia(ie(), c.ref1.toString(QStringLiteral("MM/yyyy")), nro);
        const QByteArray esperado = fixture.codigoEsperado(ie(), c.ref1, c.chave);
        EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Autenticação")), Value(QString::fromLatin1(esperado)));
        // The other key gives another code.
        const char* outra = c.chave == DeclaracaoFixture::ChaveAte2002 ? DeclaracaoFixture::ChaveDepois2002
                                                                       : DeclaracaoFixture::ChaveAte2002;
        // The other key is picked by comparing pointers, which works because c.chave was copied
        // from one of the two constants. Without this check the code could ignore the key and the
        // comparison above would still pass.
        EXPECT_NE(fixture.codigoEsperado(ie(), c.ref1, outra), esperado);
    }
}

TEST_F(Stamp, NoCodeNoWrite)
{
    const std::int32_t nro = fixture.declaracao(ie(), QStringLiteral("01"), QDate(2012, 3, 20));
    // This replaces the key that the fixture's constructor installed; one character of the 32 is
    // missing, so no code can be made from it.
    fixture.ambiente.setInstallationValue(platform::Installation::AuthenticationKey.toString(),
                                          QStringLiteral("00112233445566778899AABBCCDDEEF"));
    try {
        ConsistirQOR().VerificaConsistencia(ie(), QStringLiteral("03/2012"), nro);
        ADD_FAILURE() << "a key of 31 characters gave a code";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Erro na geração do código de autenticação."));
    }
    // The row still holds what declaracao() inserted, so the failure came before any write or its
    // write was undone.
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Autenticação")), Value(QString(32, u'A')));
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Consistente")), Value(false));
    EXPECT_TRUE(restosTemporarios().isEmpty());

    // Without an open file the stamp does nothing at all.
    platform::Settings::write(platform::context::DbAtual, fixture.path(QStringLiteral("nenhum.mdb")));
    // The number is set by hand, as GeraConsistencia reads it from the context. The short key is
    // still installed, so a stamp that got as far as making the code would throw.
    contexto().NroQOR = nro;
    EXPECT_NO_THROW(ConsistirQOR().GeraConsistencia());
}

TEST_F(Stamp, ARunOverSeveralKeepsTheStampsBeforeAFailureAndNothingOfTheFailedOne)
{
    // The third declaration is of 2002, whose key is one character short: its stamp fails.
    fixture.ambiente.setInstallationValue(platform::Installation::AuthenticationKeyUpTo2002.toString(),
                                          QStringLiteral("FFEEDDCCBBAA9988776655443322110"));
    // Only the month at index 2 uses the broken key. The one after it has a good key, so if it
    // stays unstamped the run stopped at the failure.
    const QList<QDate> meses{QDate(2003, 1, 20), QDate(2003, 2, 20), QDate(2002, 12, 20), QDate(2003, 3, 20)};
    QList<ConsistirQOR::Declaracao> declaracoes;
    for (const QDate& mes : meses) {
        declaracoes.append({ie(), mes.toString(QStringLiteral("MM/yyyy")),
                            fixture.declaracao(ie(), QStringLiteral("01"), mes)});
    }
    try {
        ConsistirQOR().VerificaTodas(declaracoes);
        ADD_FAILURE() << "a key of 31 characters gave a code";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Erro na geração do código de autenticação."));
    }
    // The error must not leave a transaction open on the shared connection, since the reads below
    // go through it.
    EXPECT_FALSE(fixture.banco->inTransaction());
    for (qsizetype k = 0; k < declaracoes.size(); ++k) {
        SCOPED_TRACE(k);
        const std::int32_t nro = declaracoes[k].numero.toLong();
        // Indexes 0 and 1 come before the failure and keep their stamps; 2 failed and 3 was not
        // reached, so both still show the inserted row.
        const bool antes = k < 2;
        const Value codigo = antes ? Value(QString::fromLatin1(fixture.codigoEsperado(
                                         ie(), meses[k], DeclaracaoFixture::ChaveDepois2002)))
                                   : Value(QString(32, u'A'));
        EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Autenticação")), codigo);
        EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Consistente")), Value(antes));
    }
    EXPECT_TRUE(restosTemporarios().isEmpty());
}

// A second declaration of the same taxpayer and month (a substitutive one) is stamped with the code of its
// own rows, not with that of the first one found for the month.
TEST_F(Stamp, EachDeclarationOfAMonthGetsTheCodeOfItsOwnRows)
{
    const QDate ref1(2012, 3, 20);
    const std::int32_t normal = fixture.declaracao(ie(), QStringLiteral("01"), ref1);
    const std::int32_t substitutiva = fixture.declaracao(ie(), QStringLiteral("01"), ref1);
    fixture.banco->execute(QStringLiteral(R"(UPDATE "tblQOR" SET "Tipo" = 2 WHERE "NroQOR" = ?)"),
                           {substitutiva});
    ConsistirQOR().VerificaTodas({{ie(), QStringLiteral("03/2012"), normal},
                                  {ie(), QStringLiteral("03/2012"), substitutiva}});
    // codigoEsperado is given a taxpayer and a month but no declaration number, so the row it
    // describes is the one the writer finds. While both rows exist that is the normal one.
    const Value daNormal = fixture.coluna(normal, QStringLiteral("Autenticação"));
    EXPECT_EQ(daNormal,
              Value(QString::fromLatin1(fixture.codigoEsperado(ie(), ref1, DeclaracaoFixture::ChaveDepois2002))));

    // With the normal one gone, the writer finds the substitutive one for the month.
    fixture.banco->execute(QStringLiteral(R"(DELETE FROM "tblQOR" WHERE "NroQOR" = ?)"), {normal});
    // The stamp was written in the run above; the deletion only changes which row the expected
    // code is made from.
    const Value daSubstitutiva = fixture.coluna(substitutiva, QStringLiteral("Autenticação"));
    EXPECT_NE(daSubstitutiva, daNormal);
    EXPECT_EQ(daSubstitutiva,
              Value(QString::fromLatin1(fixture.codigoEsperado(ie(), ref1, DeclaracaoFixture::ChaveDepois2002))));
    EXPECT_EQ(fixture.coluna(substitutiva, QStringLiteral("Consistente")), Value(true));
}

// The settings file ends a run holding the last declaration made current, the one that failed included.
TEST_F(Stamp, ARunLeavesItsLastDeclarationCurrentInTheSettingsFile)
{
    const QString arquivo = fixture.ambiente.settingsDir() + QStringLiteral("/NovaQor.ini");
    const auto noArquivo = [&] {
        return QSettings(arquivo, QSettings::IniFormat).value(QStringLiteral("pRef/RefAtual")).toString();
    };
    QList<ConsistirQOR::Declaracao> declaracoes;
    for (const QDate& mes : {QDate(2003, 1, 20), QDate(2003, 2, 20)}) {
        declaracoes.append({ie(), mes.toString(QStringLiteral("MM/yyyy")),
                            fixture.declaracao(ie(), QStringLiteral("01"), mes)});
    }
    ConsistirQOR().VerificaTodas(declaracoes);
    EXPECT_EQ(noArquivo(), QStringLiteral("02/2003"));

    // Only the key for 2002 is broken, so in the second run the first two declarations are stamped
    // again and the added third one fails after it was made current.
    fixture.ambiente.setInstallationValue(platform::Installation::AuthenticationKeyUpTo2002.toString(),
                                          QStringLiteral("FFEEDDCCBBAA9988776655443322110"));
    declaracoes.append({ie(), QStringLiteral("12/2002"),
                        fixture.declaracao(ie(), QStringLiteral("01"), QDate(2002, 12, 20))});
    EXPECT_THROW(ConsistirQOR().VerificaTodas(declaracoes), platform::Error);
    EXPECT_EQ(noArquivo(), QStringLiteral("12/2002"));
}

TEST_F(Stamp, ADeclarationWithAnItemIsLeftAsItWas)
{
    // No WHERE is needed, as SetUp inserted the only taxpayer. Its missing CNPJ makes the check
    // list items instead of stamping.
    fixture.banco->execute(QStringLiteral(R"(UPDATE "tblContribuinte" SET "CNPJ" = NULL)"));
    const std::int32_t nro = fixture.declaracao(ie(), QStringLiteral("01"), QDate(2012, 3, 20));
    ConsistirQOR().VerificaConsistencia(ie(), QStringLiteral("03/2012"), nro);
    EXPECT_EQ(contexto().itens.Count(), 2);
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Autenticação")), Value(QString(32, u'A')));
    EXPECT_EQ(fixture.coluna(nro, QStringLiteral("Consistente")), Value(false));
}

TEST_F(Stamp, TheCodeIsTheFilesLast32Characters)
{
    const QString arquivo = fixture.path(QStringLiteral("codigo.prf"));
    QFile escrito(arquivo);
    ASSERT_TRUE(escrito.open(QIODevice::WriteOnly));
    // The file has 38 bytes, 6 for the first line with its line end and 32 for the code, so a
    // reader that took the start of the file would fail.
    escrito.write("0101\r\n" + QByteArray("0123456789ABCDEF0123456789ABCDEF"));
    escrito.close();
    EXPECT_EQ(ConsistirQOR::LeCodigoAutenticacao(arquivo),
              QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));

    // Opening with WriteOnly alone truncates the file, so 31 bytes remain, one fewer than a code
    // needs.
    ASSERT_TRUE(escrito.open(QIODevice::WriteOnly));
    escrito.write(QByteArray(31, '0'));
    escrito.close();
    EXPECT_THROW(ConsistirQOR::LeCodigoAutenticacao(arquivo), platform::Error);
}

// Every group records that it ran.
QStringList rodados;
// Works on a copy of the rule table, in which only entries 0 and 7 are replaced by functions that
// record; 1 to 6 stay as gruposRegras() gives them. The lambdas capture nothing and write to
// rodados, so a caller has to clear it before each run.
std::array<GrupoRegras, 8> gruposQueAnotam()
{
    std::array<GrupoRegras, 8> grupos = gruposRegras();
    grupos[0].consiste = [] {
        rodados.append(QStringLiteral("Contribuinte"));
    };
    grupos[7].consiste = [] {
        rodados.append(QStringLiteral("Regs. Exportação"));
    };
    return grupos;
}

TEST(ReferenceAgainstTheCutOverMonth, ExportRegistrationsFromJanuary2002On)
{
    // No fixture is used here, so the test brings its own settings environment and resets the
    // context itself, at the start and at the end.
    const platform::test::TestEnvironment ambiente;
    Contexto::resetForTests();
    struct Case {
        const char16_t* referencia;
        const char16_t* limite; // empty: the setting is missing
        // 0 for the same month as the limit, 1 for an earlier and 2 for a later one.
        int resultado;
    };
    // 12/2001 sorts after 01/2002 as text yet is the earlier month, so the year has to count
    // first. The last three rows show that a missing limit acts as 01/2002 and that text behind
    // the month, such as (JAN/JUN), is ignored.
    const Case cases[] = {
        {u"12/2001", u"01/2002", 1}, {u"01/2002", u"01/2002", 0}, {u"02/2002", u"01/2002", 2},
        {u"12/2001", u"", 1},        {u"01/2002", u"", 0},        {u"02/2002 (JAN/JUN)", u"", 2},
    };
    const auto grupos = gruposQueAnotam();
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.referencia).toStdString());
        platform::Settings::write(platform::context::RefAtual, QString::fromUtf16(c.referencia));
        if (QString::fromUtf16(c.limite).isEmpty()) {
            platform::Settings::remove(platform::context::DataLimite);
        } else {
            platform::Settings::write(platform::context::DataLimite, QString::fromUtf16(c.limite));
        }
        EXPECT_EQ(ComparaRefDataLimite(), c.resultado);
        rodados.clear();
        executaRegras(grupos);
        QStringList esperados{QStringLiteral("Contribuinte")};
        if (c.resultado != 1) {
            esperados.append(QStringLiteral("Regs. Exportação"));
        }
        EXPECT_EQ(rodados, esperados);
    }

    // An empty text, a month of 13 and a word without digits are refused with a type mismatch and
    // are not taken for some month.
    for (const char16_t* errada : {u"", u"13/2002", u"janeiro"}) {
        platform::Settings::write(platform::context::RefAtual, QString::fromUtf16(errada));
        try {
            ComparaRefDataLimite();
            ADD_FAILURE() << "no error for " << QString::fromUtf16(errada).toStdString();
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), platform::errc::TypeMismatch);
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("A referência atual \"")))
                << e.message().toStdString();
        }
    }
    Contexto::resetForTests();
}

// The checks read their fixed tables where the program finds them: in the installation's file, linked
// read-only, not in the declaration file.
TEST(CheckFixture, ItsFixedTablesAreTheLinkedReadOnlyFile)
{
    DeclaracaoFixture fixture;
    const QStringList tabelas{QStringLiteral("tblTodosCFOPs"), QStringLiteral("tblEstados"),
                              QStringLiteral("tblMunicípiosZFM_ALC")};
    EXPECT_EQ(Fenlow::FixedTables::linked(*fixture.banco, tabelas), tabelas);
    // The name is qualified with tblFixas, the linked file, and 03 is the code that the fixture
    // gives Amapá.
    const auto amapa = platform::db::Recordset::snapshot(
        fixture.banco,
        QStringLiteral(R"(SELECT "Estado" FROM "tblFixas"."tblEstados" WHERE "Código" = '03')"));
    ASSERT_FALSE(amapa.eof());
    EXPECT_EQ(amapa.field(QStringLiteral("Estado")).textOrEmpty(), QStringLiteral("Amapá"));
    for (const QString& tabela : tabelas) {
        SCOPED_TRACE(tabela.toStdString());
        EXPECT_THROW(fixture.banco->execute(QStringLiteral("DELETE FROM ") + platform::db::quoted(tabela)),
                     platform::Error);
    }
    // The mask keeps the three write bits, so 0 means that neither owner, group nor others may
    // write the file on disk.
    EXPECT_EQ(QFileInfo(fixture.ambiente.dataDir() + QStringLiteral("/tblFixas.fix")).permissions() &
                  (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
              0);
}

} // namespace

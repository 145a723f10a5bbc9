/*
 * Builds, opens and finally releases the database behind each test, and offers small SQL helpers
 * that work on the open connection found by its path. The fixed tables are written first, then a
 * new declaration file is made, moved to the test's own path and opened there. The shared database
 * state is reset at both ends, so no test sees the connections of another.
 */
#include "data/objects/tests/DeclarationFixture.h"

#include "data/database/MantemDB.h"
#include "data/fixed/testing/EscreveTabelasFixas.h"
#include "platform/Texts.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

#include <QFile>

namespace Fenlow::test {

namespace {

using platform::s;

// The fixed tables the objects join, with a few rows of their own, in the file the program links.
void escreveTabelasFixas(const QString& arquivo)
{
    ::FixedTables::test::escreveTabelasFixas(
        arquivo,
        {{s(u"tblEstados"),
          s(u"Código:TEXT(2):KEY\tSigla:TEXT(2)\tEstado:TEXT(50)"),
          {s(u"11\tRO\tRondônia"), s(u"12\tAC\tAcre"), s(u"13\tAM\tAmazonas"), s(u"14\tRR\tRoraima"),
           s(u"15\tPA\tPará"), s(u"25\tPB\tParaíba"), s(u"33\tRJ\tRio de Janeiro"), s(u"35\tSP\tSão Paulo")}},
         {s(u"tblMunicípiosZFM_ALC"),
          s(u"CódMunicípio:TEXT(50):KEY\tMunicípio:TEXT(50)\tUF:TEXT(2)"),
          {s(u"0107\tBRASILÉIA\tAC"), s(u"0255\tMANAUS\tAM"), s(u"0260\tPresidente Figueiredo\tAM")}},
         {s(u"tblMunicípios"),
          s(u"CódMunicípio:TEXT(50):KEY\tMunicípio:TEXT(50)"),
          {s(u"0001\tPORTO VELHO"), s(u"0002\tARIQUEMES"), s(u"0003\tCACOAL"), s(u"0012\tÁguas Claras")}}});
}

} // namespace

DeclarationFixture::DeclarationFixture()
{
    // The order matters: connections left by an earlier test go first, and the fixed-table file
    // must be in place before the declaration file that links to it is built and opened.
    MantemDB::resetForTests();
    escreveTabelasFixas(environment_.dataDir() + QStringLiteral("/tblFixas.fix"));
    path_ = environment_.userDir() + QStringLiteral("/Declaração.mdb");
    MantemDB mantem;
    // The new file is moved, not copied, so it exists only under the test's path. A constructor
    // cannot return a failure, so it is recorded and the test body still runs.
    if (!QFile::rename(mantem.NovoArquivo(), path_) || mantem.Db_Open(path_) < 1) {
        ADD_FAILURE() << "the declaration file could not be built and opened";
    }
}

// Runs before the members are destroyed, so the databases are let go while the temporary
// directories still exist.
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
    // A computed column such as `count(*)` has no table field to take its type from, so it is read
    // as a Long; this is set before the first step.
    if (!statement.columnField(0)) {
        statement.setResultType(0, platform::db::FieldType::Long); // a count or a greatest number
    }
    return statement.step() ? statement.value(0) : platform::Value();
}

std::int32_t DeclarationFixture::addDeclaration(const QString& ie)
{
    // An existing taxpayer is left as it is, so several declarations can be added for one
    // registration.
    exec(QStringLiteral(
             "INSERT OR IGNORE INTO \"tblContribuinte\" (\"IE\", \"RazãoSocial\") VALUES (?, 'EMPRESA')"),
         {ie});
    exec(QStringLiteral("INSERT INTO \"tblQOR\" (\"IE\", \"Tipo\", \"Ref1\", \"SaldoCredAntDig\") "
                        "VALUES (?, 1, '2013-03-20 00:00:00', 0)"),
         {ie});
    // The engine numbers the declarations, so the greatest number is taken as that of the row just
    // inserted.
    return scalar(QStringLiteral("SELECT max(\"NroQOR\") FROM \"tblQOR\"")).toLong();
}

} // namespace Fenlow::test

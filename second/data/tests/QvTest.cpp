/*
 * Prepares the environment that the tests of this library share: a small file of fixed tables, the
 * settings that lead to it and to the model, and helpers that fill and query the current database.
 * The constructor only writes files and settings; the current database does not exist until
 * openCurrent or a repair makes it. The helpers exec, scalar and count, and the ones that add
 * rows, work on that database through the workspace, so it has to be open before they are called.
 */
#include "second/data/tests/QvTest.h"

#include "data/fixed/testing/EscreveTabelasFixas.h"
#include "platform/ContextKeys.h"
#include "platform/InstalledData.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "second/data/database/CorrigeConverteDB.h"
#include "second/data/database/MantemDB.h"

#include <QFile>
#include <QTemporaryDir>

namespace Marsolt::test {

using platform::s;

namespace {

// Five states, four municipalities in QV's form of code, three municipal-share codes.
QList<::FixedTables::test::TabelaFixa> initialFixedTables()
{
    // Columns and row values are separated by tabs, and a column reads name, type and an optional
    // KEY. Two tabs in a row leave a value empty, as with Alerta in "3.1", "Valor", "", "Código
    // 3".
    return {
        {s(u"tblEstados"), s(u"Código:TEXT(2):KEY\tSigla:TEXT(2)\tEstado:TEXT(50)"),
         texts({u"11\tRO\tRondônia", u"12\tAC\tAcre", u"13\tAM\tAmazonas", u"14\tRR\tRoraima",
                u"35\tSP\tSão Paulo"})},
        {s(u"tblMunicípios"), s(u"CódMunicípio:TEXT(5):KEY\tMunicípio:TEXT(50)"),
         texts({u"11001\tCacoal", u"11002\tÁguas Claras", u"11003\tBela Vista", u"11004\tAriquemes"})},
        {s(u"tblCódigosTORLU"),
         s(u"Código:TEXT(3):KEY\tDescrição:TEXT_MEMO\tAlerta:TEXT_MEMO\tCabeçalho:TEXT(255)"),
         texts({u"1.1\tCompras\t\tCódigo 1", u"3.1\tValor\t\tCódigo 3", u"3.7\tOutro valor\t\tCódigo 3"})}};
}

} // namespace

QStringList texts(std::initializer_list<const char16_t*> literals)
{
    QStringList all;
    for (const char16_t* literal : literals) {
        all.append(s(literal));
    }
    return all;
}

QvTest::QvTest()
    : fixedTables_(initialFixedTables())
    , fixed_(env.path(QStringLiteral("tblFixas.fix")))
    , current_(env.userDir() + QStringLiteral("/QVDB.mdb"))
{
    // MantemDB keeps static state, so whatever an earlier test of the process left is dropped
    // before the new settings are written.
    MantemDB::resetForTests();
    ::FixedTables::test::escreveTabelasFixas(fixed_, fixedTables_);
    platform::Settings::write(platform::context::QvTblFixas, fixed_);
    platform::Settings::write(platform::context::QvDbModelo, builtModel());
    platform::Settings::write(platform::context::QvDbAtual, current_);
}

QvTest::~QvTest()
{
    // The static state and the compaction hook would outlive the fixture; a hook that captured a
    // test's variables must not be called after them.
    MantemDB::resetForTests();
    CorrigeConverteDB::setCompactionHook({});
}

void QvTest::addFixedRows(const char16_t* table, const QStringList& rows)
{
    // The rows are added to the list in memory and the whole file is written again from it, so
    // earlier additions are kept. An unknown table fails the test but does not stop it.
    for (::FixedTables::test::TabelaFixa& fixed : fixedTables_) {
        if (fixed.nome == QStringView(table)) {
            fixed.linhas += rows;
            ::FixedTables::test::escreveTabelasFixas(fixed_, fixedTables_);
            return;
        }
    }
    ADD_FAILURE() << "no fixed table " << s(table).toStdString();
}

QString QvTest::builtModel()
{
    return platform::installedDataDir() + QStringLiteral("/qv/tblMod.fix");
}

QString QvTest::shippedFixedTables()
{
    return platform::installedDataDir() + QStringLiteral("/qv/tblFixas.fix");
}

void QvTest::openCurrent()
{
    // The first test of the process makes the database through the repair; the others copy that one, so
    // that each opening costs one key derivation rather than eight.
    static const QTemporaryDir made;
    const QString first = made.filePath(QStringLiteral("QVDB.mdb"));
    QString path;
    // If the kept copy exists, it is copied to the current path. Otherwise the repair makes the
    // current file and that is copied for later tests. QFile::copy does not overwrite, so the
    // current file must not exist yet when the copy is used. On that path no repair runs, so
    // MantemDB knows no model and a test that calls NovoArquivo must run the repair itself.
    if (QFile::exists(first) ? !QFile::copy(first, current_)
                             : !CorrigeConverteDB().Corrige(path) || !QFile::copy(current_, first)) {
        ADD_FAILURE() << "the current database could not be made";
    }
    if (MantemDB().Db_Open(current_) != 1) {
        ADD_FAILURE() << "the current database could not be opened";
    }
}

std::shared_ptr<platform::db::Database> QvTest::connect(const QString& path)
{
    // Opens a separate connection under the installation's password, outside the list that
    // ObtemBancoAberto searches.
    return platform::db::Database::open(path, MantemDB::databasePassword());
}

void QvTest::exec(const QString& sql, const QList<platform::Value>& params)
{
    ObtemBancoAberto(current_)->execute(sql, params);
}

platform::Value QvTest::scalar(const QString& sql, const QList<platform::Value>& params)
{
    platform::db::Statement statement(*ObtemBancoAberto(current_), sql);
    statement.bindAll(params);
    // An expression such as count(*) or max(...) has no column of a table to take its type from,
    // so it is read as a Long; this must be set before the first step. A query without a row gives
    // an Empty value.
    if (!statement.columnField(0)) {
        statement.setResultType(0, platform::db::FieldType::Long); // a count or a greatest number
    }
    return statement.step() ? statement.value(0) : platform::Value();
}

qint64 QvTest::count(const QString& table, const QString& condition)
{
    // The condition goes into the SQL as it stands, so its names and values must already be
    // quoted.
    return scalar(QStringLiteral("SELECT count(*) FROM \"%1\"%2")
                      .arg(table, condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition))
        .toLong();
}

std::int32_t QvTest::addDeclaration(const QString& ie, int year)
{
    // A taxpayer that exists is passed over, so one taxpayer can be given declarations for several
    // years.
    exec(QStringLiteral(
             "INSERT OR IGNORE INTO \"tblContribuinte\" (\"IE\", \"RazãoSocial\") VALUES (?, 'EMPRESA')"),
         {ie});
    exec(QStringLiteral("INSERT INTO \"tblDeclaração\" (\"IE\", \"Exercício\", \"Tipo\", \"DeAcordo\") "
                        "VALUES (?, ?, 1, -1)"),
         {ie, year});
    // The row just added is found by the greatest key, which relies on new declarations getting
    // higher numbers than the earlier ones.
    return scalar(QStringLiteral("SELECT max(\"Declaração\") FROM \"tblDeclaração\"")).toLong();
}

void QvTest::addMonth(std::int32_t declaration, int ref, bool withTotals)
{
    // The month has to be inserted before its entries and exits, which refer to it. Those rows
    // give only their keys and leave the amounts to the table's defaults.
    exec(QStringLiteral(
             "INSERT INTO \"tblReferência\" (\"Declaração\", \"Ref\", \"RegTrib\") VALUES (?, ?, 0)"),
         {declaration, ref});
    if (withTotals) {
        for (const char16_t* table : {u"tblEntradas", u"tblSaídas"}) {
            exec(QStringLiteral("INSERT INTO \"%1\" (\"Declaração\", \"Ref\") VALUES (?, ?)").arg(s(table)),
                 {declaration, ref});
        }
    }
}

} // namespace Marsolt::test

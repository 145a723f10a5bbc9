#include "second/data/tests/QvTest.h"

#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "second/data/database/CorrigeConverteDB.h"
#include "second/data/database/MantemDB.h"

#include <QFile>
#include <QTemporaryDir>

namespace Marsolt::test {

namespace {

const char16_t* const fixedTables[] = {
    uR"sql(CREATE TABLE "tblEstados" ("Código" TEXT(2) PRIMARY KEY, "Sigla" TEXT(2), "Estado" TEXT(50)))sql",
    uR"sql(INSERT INTO "tblEstados" VALUES ('11', 'RO', 'Rondônia'), ('12', 'AC', 'Acre'),
           ('13', 'AM', 'Amazonas'), ('14', 'RR', 'Roraima'), ('35', 'SP', 'São Paulo'))sql",
    uR"sql(CREATE TABLE "tblMunicípios" ("CódMunicípio" TEXT(5) PRIMARY KEY, "Município" TEXT(50)))sql",
    uR"sql(INSERT INTO "tblMunicípios" VALUES ('11001', 'Cacoal'), ('11002', 'Águas Claras'),
           ('11003', 'Bela Vista'), ('11004', 'Ariquemes'))sql",
    uR"sql(CREATE TABLE "tblCódigosTORLU" ("Código" TEXT(3) PRIMARY KEY, "Descrição" TEXT_MEMO,
           "Alerta" TEXT_MEMO, "Cabeçalho" TEXT(255)))sql",
    uR"sql(INSERT INTO "tblCódigosTORLU" VALUES ('1.1', 'Compras', NULL, 'Código 1'),
           ('3.1', 'Valor', NULL, 'Código 3'), ('3.7', 'Outro valor', NULL, 'Código 3'))sql",
};

} // namespace

QString text(const char16_t* literal)
{
    return QString::fromUtf16(literal);
}

QStringList texts(std::initializer_list<const char16_t*> literals)
{
    QStringList all;
    for (const char16_t* literal : literals) {
        all.append(text(literal));
    }
    return all;
}

QvTest::QvTest()
    : fixed_(env.path(QStringLiteral("tblFixas.fix")))
    , current_(env.userDir() + QStringLiteral("/QVDB.mdb"))
{
    MantemDB::resetForTests();
    const auto fixed = platform::db::Database::create(fixed_, QString());
    for (const char16_t* sql : fixedTables) {
        fixed->execute(QString::fromUtf16(sql));
    }
    fixed->close();
    platform::Settings::write(platform::context::QvTblFixas, fixed_);
    platform::Settings::write(platform::context::QvDbModelo, builtModel());
    platform::Settings::write(platform::context::QvDbAtual, current_);
}

QvTest::~QvTest()
{
    MantemDB::resetForTests();
    CorrigeConverteDB::setCompactionHook({});
}

QString QvTest::builtModel()
{
    return QString::fromUtf8(QV_MODEL_FILE);
}

QString QvTest::shippedFixedTables()
{
    return QString::fromUtf8(QV_FIXED_TABLES_FILE);
}

void QvTest::openCurrent()
{
    // The first test of the process makes the database through the repair; the others copy that one, so
    // that each opening costs one key derivation rather than eight.
    static const QTemporaryDir made;
    const QString first = made.filePath(QStringLiteral("QVDB.mdb"));
    QString path;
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
    if (!statement.columnField(0)) {
        statement.setResultType(0, platform::db::FieldType::Long); // a count or a greatest number
    }
    return statement.step() ? statement.value(0) : platform::Value();
}

qint64 QvTest::count(const QString& table, const QString& condition)
{
    return scalar(QStringLiteral("SELECT count(*) FROM \"%1\"%2")
                      .arg(table, condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition))
        .toLong();
}

std::int32_t QvTest::addDeclaration(const QString& ie, int year)
{
    exec(QStringLiteral(
             "INSERT OR IGNORE INTO \"tblContribuinte\" (\"IE\", \"RazãoSocial\") VALUES (?, 'EMPRESA')"),
         {ie});
    exec(QStringLiteral("INSERT INTO \"tblDeclaração\" (\"IE\", \"Exercício\", \"Tipo\", \"DeAcordo\") "
                        "VALUES (?, ?, 1, -1)"),
         {ie, year});
    return scalar(QStringLiteral("SELECT max(\"Declaração\") FROM \"tblDeclaração\"")).toLong();
}

void QvTest::addMonth(std::int32_t declaration, int ref, bool withTotals)
{
    exec(QStringLiteral(
             "INSERT INTO \"tblReferência\" (\"Declaração\", \"Ref\", \"RegTrib\") VALUES (?, ?, 0)"),
         {declaration, ref});
    if (withTotals) {
        for (const char16_t* table : {u"tblEntradas", u"tblSaídas"}) {
            exec(
                QStringLiteral("INSERT INTO \"%1\" (\"Declaração\", \"Ref\") VALUES (?, ?)").arg(text(table)),
                {declaration, ref});
        }
    }
}

} // namespace Marsolt::test

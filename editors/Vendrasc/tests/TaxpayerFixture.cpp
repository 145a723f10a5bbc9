/*
 * Gives each test a new declaration file of its own, made current in the settings and open through
 * `db`, with helpers that insert rows and read them back by SQL. Inserting directly keeps the
 * set-up independent of the dialogs and the page under test. The shared objects are reset at both
 * ends, so no file or taxpayer passes from one test to the next.
 */
#include "editors/Vendrasc/tests/TaxpayerFixture.h"

#include "data/database/MantemDB.h"
#include "data/fixed/testing/EscreveTabelasFixas.h"
#include "editors/Vendrasc/GlobalContrib.h"
#include "platform/ContextKeys.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/db/Recordset.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace Vendrasc::test {

TaxpayerFixture::TaxpayerFixture(bool withMunicipalities)
{
    // Reset before anything is opened, as an earlier test may have left these shared objects tied
    // to its own file.
    Fenlow::MantemDB::resetForTests();
    GlobalContrib::resetForTests();
    if (withMunicipalities) {
        // Written as the build writes the shipped file, read-only; the declaration file links it on opening.
        ::FixedTables::test::escreveTabelasFixas(
            env.dataDir() + QStringLiteral("/tblFixas.fix"),
            {{QStringLiteral("tblMunicípios"),
              QStringLiteral("CódMunicípio:TEXT(5):KEY\tMunicípio:TEXT(50)"),
              {QStringLiteral("00001\tAbaeté"), QStringLiteral("00002\tBelo Horizonte")}}});
    }
    Fenlow::MantemDB mantem;
    path = env.userDir() + QStringLiteral("/MorvDB.mdb");
    // ADD_FAILURE marks the test as failed but does not stop it, so the constructor goes on to
    // open `path` even then.
    if (!QFile::rename(mantem.NovoArquivo(), path)) {
        ADD_FAILURE() << "the new declaration file could not be moved";
    }
    mantem.Db_Open(path);
    platform::Settings::write(platform::context::DbAtual, path);
    db = mantem.morvDB(path);
}

TaxpayerFixture::~TaxpayerFixture()
{
    // The holders let go first: the taxpayer state, then this fixture's handle, and last the
    // database manager they were opened through.
    GlobalContrib::resetForTests();
    db.reset();
    Fenlow::MantemDB::resetForTests();
}

// Only the IE and the name vary. CNPJ, CNAE and state are the same for all, so tests must not tell
// taxpayers apart by them.
void TaxpayerFixture::addTaxpayer(const QString& ie, const QString& rs)
{
    db->execute(QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE", "RazãoSocial", "CNPJ", "CNAE", "UF")
                                  VALUES (?, ?, ?, ?, ?))"),
                {ie, rs, QString::fromUtf16(Cnpj), QStringLiteral("0000000"), QStringLiteral("KQ")});
}

std::int32_t TaxpayerFixture::addDeclaration(const QString& ie)
{
    db->execute(QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib") VALUES (?, ?, ?))"),
                {ie, 1, QStringLiteral("01")});
    // Must follow the insert directly, as another insert on this connection would change the
    // number. Tests pass it to addCfopLine as `nroQor`.
    return static_cast<std::int32_t>(db->lastInsertRowId());
}

void TaxpayerFixture::addCfopLine(std::int32_t nroQor, const QString& cfop)
{
    db->execute(QStringLiteral(R"(INSERT INTO "tblDetalhesCFOPs" ("NroQOR", "CFOP") VALUES (?, ?))"),
                {nroQor, cfop});
}

platform::Value TaxpayerFixture::stored(const QString& ie, const QString& column) const
{
    const auto rows = platform::db::Recordset::matching(db, QStringLiteral("tblContribuinte"),
                                                        {{QStringLiteral("IE"), ie}});
    // No match, or more than one, gives a default Value, so a missing taxpayer does not stop the
    // test here.
    return rows.recordCount() == 1 ? rows.field(column) : platform::Value();
}

std::int32_t TaxpayerFixture::count(const QString& table) const
{
    // A table name cannot be a bound parameter in SQL, so it is quoted and joined to the text.
    return db
        ->scalar(QStringLiteral("SELECT count(*) FROM ") + platform::db::quoted(table), {},
                 platform::db::FieldType::Long)
        .toLong();
}

void typeText(QWidget* widget, const QString& typed)
{
    for (const QChar character : typed) {
        // QTest knows the keys of ASCII characters only; others arrive as the text of an unnamed key.
        if (character.unicode() < 0x80) {
            QTest::keyClick(widget, character.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
    }
}

} // namespace Vendrasc::test

/*
 * Gives each test a database of its own: a catalogue of codes written as the fixed-table file, a
 * new declaration file that links to it, and the settings for the current registration. Helpers
 * then insert declarations and occurrences by SQL, without going through the list, and read counts
 * and columns back. The database manager, the shared globals and the dialog registry outlive a
 * test, so they are reset both before and after it.
 */
#include "editors/Dovrik/tests/OcorrenciasFixture.h"

#include "data/database/FixedTables.h"
#include "data/database/MantemDB.h"
#include "data/fixed/testing/EscreveTabelasFixas.h"
#include "data/objects/tests/CopiaArquivoNovo.h"
#include "editors/Dovrik/DetalhesSubitem.h"
#include "editors/Dovrik/GlobaisSubItem.h"
#include "platform/ContextKeys.h"
#include "platform/MonthDays.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"

namespace Dovrik::test {

// The declaration file is created with it and declaracao stores rows under it, even when contexto
// has made another registration current.
const QString OcorrenciasFixture::Ie = QStringLiteral("100000020117");

namespace {

struct Item {
    const char16_t* codigo;
    bool proprias;
};

// The expected rows in the list tests follow from this table, so a code added here shifts their
// numbering. The same code may stand on both sides, as 002.99 does, since the key is the code plus
// the side.
const Item catalogo[] = {
    {u"002.01", true},  {u"002.02", true},  {u"002.10", true},  {u"002.18", true},  {u"002.19", true},
    {u"002.20", true},  {u"002.24", true},  {u"002.26", true},  {u"002.99", true},  {u"003.99", true},
    {u"007.04", true},  {u"007.29", true},  {u"007.30", true},  {u"007.46", true},  {u"007.48", true},
    {u"007.99", true},  {u"014.99", true},  {u"002.99", false}, {u"003.01", false}, {u"007.01", false},
    {u"007.02", false}, {u"007.99", false},
};

// A catalogue row in the fixed table's source form: the code, whether of own operations, its texts.
QString linhaDoCatalogo(const QString& codigo, bool proprias)
{
    // Tab-separated in the column order that escreveCatalogo declares, with -1 for true and 0 for
    // false.
    return QStringList{codigo, proprias ? QStringLiteral("-1") : QStringLiteral("0"),
                       QStringLiteral("Texto ") + codigo, QStringLiteral("Lei ") + codigo}
        .join(u'\t');
}

} // namespace

OcorrenciasFixture::OcorrenciasFixture()
{
    Fenlow::MantemDB::resetForTests();
    reiniciaGlobais();
    DetalhesSubitem::limpa();
    for (const Item& item : catalogo) {
        catalogo_.append(linhaDoCatalogo(QString::fromUtf16(item.codigo), item.proprias));
    }
    // Must come before the declaration file is opened, because opening links the catalogue.
    escreveCatalogo();
    caminho = ambiente.userDir() + QStringLiteral("/MorvDB.mdb");
    banco = Fenlow::test::abreArquivoNovo(caminho, Ie);
    platform::Settings::write(platform::context::IEAtual, Ie);
}

// Runs after the members of the derived fixtures are destroyed, so a list that saves while its
// window goes still finds the database open.
OcorrenciasFixture::~OcorrenciasFixture()
{
    banco.reset();
    reiniciaGlobais();
    DetalhesSubitem::limpa();
    Fenlow::MantemDB::resetForTests();
}

// Adds codes for own operations only. The file is rewritten whole and linked again, because the
// open database was linked to the earlier one.
void OcorrenciasFixture::acrescentaAoCatalogo(std::initializer_list<const char16_t*> codigos)
{
    for (const char16_t* codigo : codigos) {
        catalogo_.append(linhaDoCatalogo(QString::fromUtf16(codigo), true));
    }
    escreveCatalogo();
    Fenlow::FixedTables::relink(*banco, arquivoFixo());
}

QString OcorrenciasFixture::arquivoFixo() const
{
    return ambiente.dataDir() + QStringLiteral("/tblFixas.fix");
}

// Written as the build writes the shipped file, read-only; the declaration file links it on opening.
void OcorrenciasFixture::escreveCatalogo()
{
    ::FixedTables::test::escreveTabelasFixas(
        arquivoFixo(), {{QStringLiteral("tblQuadroOcorrências"),
                         QStringLiteral("CódSubItem:TEXT(6):KEY\tOpPróprias:INT_BOOLEAN:KEY\t"
                                        "Ocorrência:TEXT_MEMO\tFLegal:TEXT_MEMO"),
                         catalogo_}});
}

// Changes the settings alone; stored declarations keep their registration and month.
void OcorrenciasFixture::contexto(const QString& ie, const QString& mes)
{
    platform::Settings::write(platform::context::IEAtual, ie);
    platform::Settings::write(platform::context::RefAtual, mes);
}

// Stores the month as its 20th day, so "03/2012" becomes 20/03/2012; mes has to be a real month.
// It also makes mes the current reference, so a test that needs another one writes it after this
// call.
std::int32_t OcorrenciasFixture::declaracao(const QString& mes, const QString& regime)
{
    const auto data = platform::day20OfMonthYear(mes);
    banco->execute(QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib", "Ref1", "Consistente",
                                     "OrigemPrefDig") VALUES (?, 1, ?, ?, ?, '0'))"),
                   {Ie, regime, platform::Value(*data), true});
    platform::Settings::write(platform::context::RefAtual, mes);
    return static_cast<std::int32_t>(banco->lastInsertRowId());
}

// Returns the key found in "Código". The legal basis is a fixed text, so a null in that column
// comes from the list itself. Call it before the list loads, as it does not notify an open one.
std::int32_t OcorrenciasFixture::ocorrencia(std::int32_t nroQor, const QString& codigo,
                                            platform::Currency valor, bool proprias, const QString& texto)
{
    banco->execute(QStringLiteral(R"(INSERT INTO "tblOcorrências" ("NroQOR", "CódSubItem", "Valor",
                                     "Ocorrência", "FLegal", "OpPróprias") VALUES (?, ?, ?, ?, ?, ?))"),
                   {nroQor, codigo, valor, texto, QStringLiteral("Lei livre"), proprias});
    return static_cast<std::int32_t>(banco->lastInsertRowId());
}

std::int32_t OcorrenciasFixture::contagem(const QString& sql, const QList<platform::Value>& parametros) const
{
    return banco->scalar(sql, parametros, platform::db::FieldType::Long).toLong();
}

// Read as text whatever the column's type; a null can still be told from an empty text with
// isNull.
platform::Value OcorrenciasFixture::coluna(const QString& sql, const QList<platform::Value>& parametros) const
{
    return banco->scalar(sql, parametros, platform::db::FieldType::Text);
}

// Counts the code on both sides, since it does not look at "OpPróprias".
std::int32_t OcorrenciasFixture::ocorrencias(std::int32_t nroQor, const QString& codigo) const
{
    return contagem(
        QStringLiteral(R"(SELECT count(*) FROM "tblOcorrências" WHERE "NroQOR" = ? AND "CódSubItem" = ?)"),
        {nroQor, codigo});
}

} // namespace Dovrik::test

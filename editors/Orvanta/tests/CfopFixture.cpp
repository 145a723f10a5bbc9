/*
 * Gives each test its own catalogue of codes and a new declaration file, then lets it store rows
 * by plain SQL and read them back without going through the page under test. The constructor
 * writes the fixed tables before it opens the declaration file, and the row helpers all work on
 * that one connection, banco. A test calls declaracao first and hands the number it returns to the
 * other helpers, which store or look up rows under it as NroQOR.
 */
#include "editors/Orvanta/tests/CfopFixture.h"

#include "data/database/MantemDB.h"
#include "data/fixed/testing/EscreveTabelasFixas.h"
#include "data/objects/tests/CopiaArquivoNovo.h"
#include "platform/ContextKeys.h"
#include "platform/MonthDays.h"
#include "platform/Settings.h"
#include "platform/db/Database.h"
#include "platform/db/FieldDef.h"
#include "platform/db/Recordset.h"

namespace Orvanta::test {

namespace {

// Given both to the new declaration file and to each row declaracao inserts, so the two agree on
// the taxpayer.
const QString Ie = QStringLiteral("100000020117");

struct Codigo {
    const char16_t* cfop;
    const char16_t* conjunto;
};

// CFOP is the key column, so a code may stand here only once. The catalogue test compares whole
// lists, so a code added here can change what that test has to expect.
const Codigo codigos[] = {
    {u"1.10", u"1"},  {u"1.11", u"1"},   {u"1.71", u"1"},   {u"1.85", u"1"},  {u"1.96", u"1"},
    {u"1.99", u"1"},  {u"1.99.1", u"1"}, {u"2.99.9", u"1"}, {u"5.11", u"1"},  {u"5.71", u"1"},
    {u"5.99", u"1"},  {u"6.85", u"1"},   {u"Nulo", u"2"},   {u"1.101", u"2"}, {u"1.401", u"2"},
    {u"1.602", u"2"}, {u"1.605", u"2"},  {u"1.949", u"2"},  {u"2.101", u"2"}, {u"5.100", u"2"},
    {u"5.101", u"2"}, {u"5.109", u"2"},  {u"5.110", u"2"},  {u"5.150", u"2"}, {u"5.401", u"2"},
    {u"5.602", u"2"}, {u"5.605", u"2"},  {u"5.927", u"2"},  {u"5.949", u"2"}, {u"6.101", u"2"},
    {u"7.101", u"2"}, {u"1.651", u"3"},  {u"5.699", u"3"},  {u"6.651", u"3"}, {u"1.128", u"4"},
    {u"1.505", u"4"}, {u"1.934", u"4"},  {u"5.360", u"4"},  {u"5.504", u"4"}, {u"5.606", u"4"},
    {u"5.667", u"4"}, {u"6.360", u"4"},  {u"6.667", u"4"},
};

// One text serves up to three codes that differ in their first digit: grupo15 holds a code
// starting with 1 or 5, grupo26 one with 2 or 6, grupo37 one with 3 or 7.
struct Descricao {
    const char16_t* texto;
    const char16_t* conjunto;
    const char16_t* grupo15;
    const char16_t* grupo26;
    const char16_t* grupo37;
};

// A row may name codes the catalogue lacks: 2.99.9 stands in the grupo26 column of a row whose
// other two codes, 1.99.9 and 3.99.9, are not in codigos.
const Descricao descricoes[] = {
    {u"Compras para industrialização", u"1", u"1.11", u"2.11", u"3.11"},
    {u"Vendas de produção do estabelecimento", u"1", u"5.11", u"6.11", u"7.11"},
    {u"Entradas para uso ou consumo", u"1", u"1.71", u"2.71", u""},
    {u"Saídas para uso ou consumo", u"1", u"5.71", u"6.71", u""},
    {u"Compras para o ativo", u"1", u"1.96", u"2.96", u""},
    {u"Outras entradas", u"1", u"1.99", u"2.99", u"3.99"},
    {u"Outras entradas com subdivisão", u"1", u"1.99.1", u"2.99.1", u"3.99.1"},
    {u"Outras entradas sem subdivisão", u"1", u"1.99.9", u"2.99.9", u"3.99.9"},
    {u"Outras saídas", u"1", u"5.99", u"6.99", u"7.99"},
    {u"Compra para industrialização", u"2", u"1.101", u"2.101", u"3.101"},
    {u"Compra para industrialização em operação com substituição", u"2", u"1.401", u"2.401", u""},
    {u"Devolução de venda", u"2", u"1.602", u"", u""},
    {u"Transferência de saldo devedor", u"2", u"1.605", u"", u""},
    {u"Outra entrada com substituição", u"2", u"1.949", u"2.949", u"3.949"},
    {u"Venda de produção do estabelecimento", u"2", u"5.101", u"6.101", u"7.101"},
    {u"Venda de produção efetuada fora do estabelecimento", u"2", u"5.109", u"6.109", u""},
    {u"Venda de produção com destino à Zona Franca", u"2", u"5.110", u"6.110", u""},
    {u"Venda em operação com substituição", u"2", u"5.401", u"6.401", u""},
    {u"Estorno de crédito", u"2", u"5.602", u"", u""},
    {u"Transferência de saldo credor", u"2", u"5.605", u"", u""},
    {u"Lançamento em substituição", u"2", u"5.927", u"", u""},
    {u"Outra saída com substituição", u"2", u"5.949", u"6.949", u"7.949"},
    {u"Compra de combustível para industrialização", u"3", u"1.651", u"2.651", u"3.651"},
    {u"Outra saída de combustível", u"3", u"5.699", u"6.699", u""},
    {u"Venda de combustível", u"3", u"5.651", u"6.651", u"7.651"},
    {u"Compra para serviço sujeito ao ISSQN", u"4", u"1.128", u"2.128", u"3.128"},
    {u"Entrada de devolução de lote de exportação", u"4", u"1.505", u"2.505", u""},
    {u"Entrada simbólica para depósito", u"4", u"1.934", u"2.934", u""},
    {u"Serviço de transporte a substituto", u"4", u"5.360", u"6.360", u""},
    {u"Remessa para formação de lote de exportação", u"4", u"5.504", u"6.504", u""},
    {u"Utilização de saldo credor", u"4", u"5.606", u"", u""},
    {u"Venda de combustível a consumidor", u"4", u"5.667", u"6.667", u"7.667"},
};

// Written as the build writes the shipped file, read-only; the declaration file links it on opening. An
// empty group has no code.
void criaTabelasFixas(const QString& arquivo)
{
    QStringList todos;
    for (const Codigo& codigo : codigos) {
        // The fields follow the order of the column list passed below, so a change to one needs
        // the same change to the other.
        todos.append(QString::fromUtf16(codigo.cfop) + u'\t' + QString::fromUtf16(codigo.conjunto));
    }
    QStringList quadro;
    for (const Descricao& descricao : descricoes) {
        // An empty group still takes its place between the tabs, so a row keeps five fields and
        // later groups do not shift to the left.
        quadro.append(QStringList{QString::fromUtf16(descricao.texto), QString::fromUtf16(descricao.conjunto),
                                  QString::fromUtf16(descricao.grupo15),
                                  QString::fromUtf16(descricao.grupo26),
                                  QString::fromUtf16(descricao.grupo37)}
                          .join(u'\t'));
    }
    ::FixedTables::test::escreveTabelasFixas(
        arquivo,
        {{QStringLiteral("tblTodosCFOPs"), QStringLiteral("CFOP:TEXT(6):KEY\tConjunto:TEXT(1)"), todos},
         {QStringLiteral("tblQuadroCFOPs"),
          QStringLiteral("Descrição:TEXT_MEMO\tConjunto:TEXT(1)\tGrupo 15:TEXT(6)\tGrupo 26:TEXT(6)\t"
                         "Grupo 37:TEXT(6)"),
          quadro}});
}

} // namespace

// GoogleTest builds a new fixture object for each test, so this runs before every one. The fixed
// tables have to be on disk before abreArquivoNovo, which links them as it opens the file.
CfopFixture::CfopFixture()
{
    Fenlow::MantemDB::resetForTests();
    criaTabelasFixas(ambiente.dataDir() + QStringLiteral("/tblFixas.fix"));
    caminho = ambiente.userDir() + QStringLiteral("/MorvDB.mdb");
    banco = Fenlow::test::abreArquivoNovo(caminho, Ie);
}

// This reference to the database is dropped before the reset, and both happen while ambiente still
// exists, because members are destroyed only after this body ends.
CfopFixture::~CfopFixture()
{
    banco.reset();
    Fenlow::MantemDB::resetForTests();
}

std::int32_t CfopFixture::declaracao(const QString& mes, const QString& regime)
{
    // The result is dereferenced without a check, so mes has to be a month the parser accepts,
    // such as "03/2005".
    const auto data = platform::day20OfMonthYear(mes);
    banco->execute(QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib", "Ref1", "Consistente")
                                     VALUES (?, 1, ?, ?, ?))"),
                   {Ie, regime, platform::Value(*data), true});
    // Has to follow the insert directly, since another insert on this connection would change the
    // row id.
    return static_cast<std::int32_t>(banco->lastInsertRowId());
}

// Inserts the line with zero in all nine amount columns, then runs one update for each pair in
// valores. With the default empty list the line stays at zero.
void CfopFixture::linha(std::int32_t nroQor, const QString& cfop,
                        std::initializer_list<std::pair<const char16_t*, platform::Currency>> valores)
{
    banco->execute(QStringLiteral(R"(INSERT INTO "tblDetalhesCFOPs" ("NroQOR", "CFOP", "ValorContábil",
        "BaseCálculo", "Imposto", "IsentasNãoTrib", "Outras", "ImpostoRetidoST", "ImpRetSubstitutoST",
        "ImpRetSubstituido", "OutrosImpostos") VALUES (?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0))"),
                   {nroQor, cfop});
    for (const auto& [coluna, valor] : valores) {
        // SQL cannot bind a column name as a parameter, so the name is quoted into the text, while
        // the amount and the keys are bound.
        banco->execute(
            QStringLiteral(R"(UPDATE "tblDetalhesCFOPs" SET %1 = ? WHERE "NroQOR" = ? AND "CFOP" = ?)")
                .arg(platform::db::quoted(QString::fromUtf16(coluna))),
            {valor, nroQor, cfop});
    }
}

void CfopFixture::interestadual(std::int32_t nroQor, const QString& cfop, const QString& uf)
{
    banco->execute(
        QStringLiteral(R"(INSERT INTO "tblDetalhesInterUFs" ("NroQOR", "CFOP", "UF") VALUES (?, ?, ?))"),
        {nroQor, cfop, uf});
}

// The note number is the same in every call, so notes are told apart by declaration, code and
// state only.
void CfopFixture::notaZFM(std::int32_t nroQor, const QString& cfop, const QString& uf)
{
    banco->execute(
        QStringLiteral(R"(INSERT INTO "tblZFM_ALC" ("NroQOR", "CFOP", "UF", "NF") VALUES (?, ?, ?, ?))"),
        {nroQor, cfop, uf, QStringLiteral("123")});
}

// Gives an empty value too when more than one line matches, so a duplicate is not mistaken for a
// stored amount.
platform::Value CfopFixture::armazenado(std::int32_t nroQor, const QString& cfop, const QString& coluna) const
{
    const auto linhas = platform::db::Recordset::matching(
        banco, QStringLiteral("tblDetalhesCFOPs"),
        {{QStringLiteral("NroQOR"), nroQor}, {QStringLiteral("CFOP"), cfop}});
    return linhas.recordCount() == 1 ? linhas.field(coluna) : platform::Value();
}

std::int32_t CfopFixture::contagem(const QString& sql, const QList<platform::Value>& parametros) const
{
    return banco->scalar(sql, parametros, platform::db::FieldType::Long).toLong();
}

// The state is not part of the filter: notes of one code for two states count as 2.
std::int32_t CfopFixture::notasZFM(std::int32_t nroQor, const QString& cfop) const
{
    return contagem(QStringLiteral(R"(SELECT count(*) FROM "tblZFM_ALC" WHERE "NroQOR" = ? AND "CFOP" = ?)"),
                    {nroQor, cfop});
}

} // namespace Orvanta::test

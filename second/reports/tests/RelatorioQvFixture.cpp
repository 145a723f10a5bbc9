/*
 * Sets up the database that the report tests share and gives them short helpers to fill it and to
 * read pages back. The constructor adds lookup rows, opens the database, installs the pictures and
 * settings and inserts one taxpayer. A test then calls declaracao() for a number and passes that
 * number to mes(), entradas(), saidas(), torlu() and interestadual(), which hang their rows on it.
 * The remaining methods serve the checks: they locate golden files, collect the cells of a line
 * and render a page.
 */
#include "second/reports/tests/RelatorioQvFixture.h"

#include "platform/Currency.h"
#include "platform/Installation.h"
#include "platform/db/Database.h"
#include "reports/engine/testing/Conferencia.h"
#include "reports/frmFiguras.h"
#include "second/data/database/MantemDB.h"

#include <QFile>
#include <cmath>

namespace Jostra::test {

const QString RelatorioQvFixture::Ie = QStringLiteral("123.456.785.119");
const QString RelatorioQvFixture::ChaveInterna = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");

// Amounts are given in whole cents, so -2050 stands for -20,50 and no rounding enters the tests.
platform::Value RelatorioQvFixture::reais(std::int64_t centavos)
{
    return platform::Currency::fromCents(centavos);
}

QStringList RelatorioQvFixture::EstadosConhecidos()
{
    // Ten listed codes and twenty generated ones make the thirty that the paging tests count on.
    // The constructor adds rows for all of them except 11, 12, 13, 14 and 35; its range of 51 to
    // 70 and the one here must change together.
    QStringList codigos{QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                        QStringLiteral("14"), QStringLiteral("35"), QStringLiteral("15"),
                        QStringLiteral("25"), QStringLiteral("41"), QStringLiteral("42"),
                        QStringLiteral("28")};
    for (int codigo = 51; codigo <= 70; ++codigo) {
        codigos << QString::number(codigo);
    }
    return codigos;
}

RelatorioQvFixture::RelatorioQvFixture()
{
    // The fields of a row are parted by tabs: code, abbreviation and name.
    QStringList estados = Marsolt::test::texts({u"15\tPA\tPará", u"25\tPB\tParaíba", u"41\tPR\tParaná",
                                                u"42\tSC\tSanta Catarina", u"28\tSE\tSergipe"});
    for (int codigo = 51; codigo <= 70; ++codigo) {
        // arg() replaces both marks with the same number, so 51 gives the code 51 and the name
        // "Unidade 51".
        estados << QStringLiteral("%1\tXX\tUnidade %1").arg(codigo);
    }
    addFixedRows(u"tblEstados", estados);
    addFixedRows(u"tblCódigosTORLU", Marsolt::test::texts({u"1.2\tOutras compras\t\tCódigo 1",
                                                           u"2.1\tVendas\t\tCódigo 2 - Vendas."}));
    addFixedRows(u"tblMunicípios", Marsolt::test::texts({u"11005\tCacoal", u"3550\tPequena"}));
    openCurrent();
    for (const QString& figura : frmFiguras::arquivos()) {
        // QFile::copy returns false when the source is missing or the target already exists.
        // ADD_FAILURE is used because a fatal assertion cannot stand in a constructor; it records
        // the failure and the loop goes on to the next picture.
        if (!QFile::copy(QStringLiteral(QOR_PICTURES_DIR "/") + figura, env.dataDir() + u'/' + figura)) {
            ADD_FAILURE() << "the picture " << figura.toStdString() << " could not be installed";
        }
    }
    // Fixed values for these two settings keep the pages, and so the golden files, independent of
    // any real installation.
    env.setInstallationValue(platform::Installation::ReportGovernment.toString(),
                             QStringLiteral("GOVERNO DE TESTE"));
    env.setInstallationValue(platform::Installation::ReportTaxDepartment.toString(),
                             QStringLiteral("FAZENDA DE TESTE"));
    banco = Marsolt::ObtemBancoAberto(current());
    // The columns not named here are left for the tests to fill, which the registration report's
    // test of Null columns depends on.
    exec(QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE", "RazãoSocial", "CNPJ", "CNAE")
                           VALUES (?, ?, ?, ?))"),
         {Ie, QStringLiteral("Comércio de Teste Ltda."), QStringLiteral("11.222.333/0001-81"),
          QStringLiteral("4711-3/02")});
}

RelatorioQvFixture::~RelatorioQvFixture()
{
    // The destructor's body runs before the base class is torn down, so the fixture lets go of its
    // database first.
    banco.reset();
}

std::int32_t RelatorioQvFixture::declaracao(const platform::Value& tipo, const platform::Value& exercicio,
                                            const platform::Value& consistente, const platform::Value& chave)
{
    exec(QStringLiteral(R"(INSERT INTO "tblDeclaração" ("IE", "Exercício", "Tipo", "Consistente",
                           "ChaveInterna") VALUES (?, ?, ?, ?, ?))"),
         {Ie, exercicio, tipo, consistente, chave});
    // The id must be read straight after the insert, since another insert on the same connection
    // would change it.
    return static_cast<std::int32_t>(banco->lastInsertRowId());
}

void RelatorioQvFixture::mes(std::int32_t declaracao, int ref, const platform::Value& regime)
{
    exec(QStringLiteral(R"(INSERT INTO "tblReferência" ("Declaração", "Ref", "RegTrib") VALUES (?, ?, ?))"),
         {declaracao, ref, regime});
}

void RelatorioQvFixture::entradas(std::int32_t declaracao, int ref, QList<platform::Value> valores)
{
    // The statement has five placeholders, two for the keys and three for amounts. A short list is
    // filled with Nulls at its end, so {reais(100)} sets EntradaInterna alone and {} makes a row
    // of Nulls. A longer list is not cut and would no longer match the statement.
    while (valores.size() < 3) {
        valores << platform::Value::null();
    }
    exec(QStringLiteral(R"(INSERT INTO "tblEntradas" ("Declaração", "Ref", "EntradaInterna", "EntradaInter",
                           "ImpAquisição") VALUES (?, ?, ?, ?, ?))"),
         QList<platform::Value>{declaracao, ref} + valores);
}

void RelatorioQvFixture::saidas(std::int32_t declaracao, int ref, QList<platform::Value> valores)
{
    // Works as in entradas(), with six amounts. The taxed amounts come first, then the untaxed
    // ones, and callers give them by position.
    while (valores.size() < 6) {
        valores << platform::Value::null();
    }
    exec(QStringLiteral(R"(INSERT INTO "tblSaídas" ("Declaração", "Ref", "SaídaInterna", "SaídaInter",
                           "ImpDevido", "SaídaInternaNtrib", "SaídaInterNtrib", "TribIss")
                           VALUES (?, ?, ?, ?, ?, ?, ?, ?))"),
         QList<platform::Value>{declaracao, ref} + valores);
}

void RelatorioQvFixture::torlu(std::int32_t declaracao, const QString& codigo, const QString& municipio,
                               const platform::Value& valor)
{
    // The codes and towns that have lookup rows are the ones added in the constructor, such as 1.2
    // and 3550.
    exec(QStringLiteral(R"(INSERT INTO "tblTORLU" ("Declaração", "CódTORLU", "Município", "Valor")
                           VALUES (?, ?, ?, ?))"),
         {declaracao, codigo, municipio, valor});
}

void RelatorioQvFixture::interestadual(std::int32_t declaracao, int ref, int tipo, const QString& uf,
                                       QList<platform::Value> valores)
{
    // Nine amounts after four keys fill the thirteen placeholders. The tests use a tipo of 0 for
    // entries and 1 for exits. Value and base alternate for the two kinds of customer, so the
    // third amount is ValorContábil_2.
    while (valores.size() < 9) {
        valores << platform::Value::null();
    }
    exec(QStringLiteral(
             R"(INSERT INTO "tblDetalhesInterUFs" ("Declaração", "Ref", "Tipo", "UF", "ValorContábil_1",
                           "BaseCálculo_1", "ValorContábil_2", "BaseCálculo_2", "Imposto", "Outras",
                           "ICMSCobradoST", "PetróleoEnergia", "OutrosProdutos")
                           VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
         QList<platform::Value>{declaracao, ref, tipo, uf} + valores);
}

QString RelatorioQvFixture::golden(const QString& arquivo)
{
    // The expected files are read from the source tree, not from the directory of the build.
    return platform::test::sourceDir() + QStringLiteral("/golden/") + arquivo;
}

::testing::AssertionResult RelatorioQvFixture::confereGolden(const QStringList& linhas,
                                                             const QString& arquivo)
{
    // The qualified name reaches the free function; without it the call would look up this method
    // itself.
    return Pradlin::test::confereGolden(linhas, golden(arquivo));
}

QStringList RelatorioQvFixture::linhaEm(const Pradlin::Pagina& pagina, double y)
{
    // Cells come in the order the report added them, not sorted by their horizontal place, and
    // empty texts are kept. The height is compared with a tolerance because positions such as 7.6
    // + 6 * 0.6 are not exact in binary.
    QStringList celulas;
    for (const Pradlin::Elemento& elemento : pagina.elementos()) {
        if (const auto* texto = std::get_if<Pradlin::Texto>(&elemento);
            texto != nullptr && std::abs(texto->dblY - pagina.formato().MargemSuperior - y) < 1e-6) {
            celulas << texto->strTexto;
        }
    }
    return celulas;
}

QImage RelatorioQvFixture::imagemDaPagina(const Pradlin::Documento& documento, int pagina,
                                          const QDateTime& geracao)
{
    return Pradlin::test::imagemDaPagina(documento, pagina, geracao);
}

} // namespace Jostra::test

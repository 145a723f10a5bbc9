/*
 * Sets up what a report test needs and tears it down again: pictures and heading settings, a file
 * of fixed tables, and an open declaration file with one taxpayer. The constructor does this in a
 * set order, because the declaration file links the fixed tables when it is opened. A test then
 * adds declarations, CFOP lines, invoices and occurrences through the insert helpers, which write
 * through the shared handle banco, and builds a report from them. The static helpers read pages,
 * PDFs and golden files back for comparison. MantemDB is reset at both ends, so a test starts from
 * a reset one and leaves one behind.
 */
#include "platform/Texts.h"
#include "reports/tests/RelatorioFixture.h"

#include "data/database/MantemDB.h"
#include "data/fixed/testing/EscreveTabelasFixas.h"
#include "data/objects/tests/CopiaArquivoNovo.h"
#include "platform/Installation.h"
#include "platform/db/Database.h"
#include "reports/frmFiguras.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include <functional>

namespace Pelmar::test {

// Ties the rows together: the constructor stores the taxpayer under this value and declaracao()
// writes the same value into each declaration.
const QString RelatorioFixture::Ie = QStringLiteral("123456785119");
const QString RelatorioFixture::Autenticacao = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");

namespace {

using platform::s;

// Written as the build writes the shipped file, read-only; the declaration file links it on opening.
void criaTabelasFixas(const QString& arquivo,
                      const std::function<void(RelatorioFixture::TabelasFixas&)>& extras)
{
    // Each row is code, tab, name, the field order that the tblEstados column list below declares;
    // number 1 gives "01", a tab and "Estado BD".
    QStringList estados;
    for (int codigo = 1; codigo <= RelatorioFixture::QuantidadeEstados; ++codigo) {
        estados << RelatorioFixture::codigoEstado(codigo) + u'\t' + RelatorioFixture::nomeEstado(codigo);
    }
    // Each table is a name, a tab-separated column list of name, type and optional KEY mark, and
    // rows with their fields in that column order. Two tabs in a row leave the field between them
    // empty, as Descrição is in the tblCódigosTORLU rows.
    RelatorioFixture::TabelasFixas tabelas{
        {s(u"tblCódigosTORLU"),
         s(u"Código:TEXT(3):KEY\tDescrição:TEXT_MEMO\tCabeçalho:TEXT(255)"),
         {s(u"1.1\t\tCódigo 1 - Compras de produtores."), s(u"1.2\t\tCódigo 1 - Compras de produtores."),
          s(u"2.2\t\tCódigo 2 - Vendas fora do estabelecimento..")}},
        {s(u"tblMunicípiosZFM_ALC"),
         s(u"CódMunicípio:TEXT(5):KEY\tMunicípio:TEXT(50)\tUF:TEXT(2)"),
         {s(u"13005\tManaus\tAM"), s(u"20301\tMacapá\tAP")}},
        {s(u"tblEstados"), s(u"Código:TEXT(2):KEY\tEstado:TEXT(50)"), estados},
        {s(u"tblMunicípios"), s(u"CódMunicípio:TEXT(5):KEY\tMunicípio:TEXT(50)"), {}},
        {s(u"tblQuadroOcorrências"),
         s(u"CódSubItem:TEXT(6):KEY\tOpPróprias:INT_BOOLEAN:KEY\tOcorrência:TEXT_MEMO\tFLegal:TEXT_MEMO"),
         {}},
    };
    // Runs after the standard rows are in place and before the file is written, so a test can
    // replace or remove rows as well as add them. The default constructor passes nullptr, which
    // makes an empty function that must not be called.
    if (extras) {
        extras(tabelas);
    }
    ::FixedTables::test::escreveTabelasFixas(arquivo, tabelas);
}

} // namespace

// Gives a reference into the list itself, so edits reach the file written later. Adding a table to
// `tabelas` may move the entries and invalidate a reference obtained earlier.
QStringList& RelatorioFixture::linhasDe(TabelasFixas& tabelas, const char16_t* tabela)
{
    for (::FixedTables::test::TabelaFixa& fixa : tabelas) {
        if (fixa.nome == QStringView(tabela)) {
            return fixa.linhas;
        }
    }
    // An unknown name fails the test without stopping it. A table without columns is appended so
    // that there is still a valid row list to return.
    ADD_FAILURE() << "no fixed table " << QString::fromUtf16(tabela).toStdString();
    tabelas.append({QString::fromUtf16(tabela), QString(), {}});
    return tabelas.last().linhas;
}

QString RelatorioFixture::codigoEstado(int numero)
{
    // Pads with zeros to at least two digits, 7 becoming "07". A number above 99 would come out
    // longer than the TEXT(2) key of tblEstados.
    return QStringLiteral("%1").arg(numero, 2, 10, QChar(u'0'));
}

QString RelatorioFixture::nomeEstado(int numero)
{
    // Counts down from the last state and writes the result as two letters in base 26, so names
    // run against the codes and a test can tell the two orders apart. Number 5 gives 25, "AZ";
    // number 4 gives 26, which carries into the first letter as "BA". Numbers above 30 would make
    // `ordem` negative and leave the letters.
    const int ordem = QuantidadeEstados - numero;
    return QStringLiteral("Estado ") + QChar(u'A' + ordem / 26) + QChar(u'A' + ordem % 26);
}

int RelatorioFixture::paginasDoPdf(const QString& pdf)
{
    return Pradlin::test::paginasDoPdf(pdf);
}

QString RelatorioFixture::textoDoPdf(const QString& pdf)
{
    return Pradlin::test::textoDoPdf(pdf);
}

RelatorioFixture::RelatorioFixture()
    : RelatorioFixture(nullptr)
{}

RelatorioFixture::RelatorioFixture(const std::function<void(TabelasFixas&)>& tabelasFixas)
{
    // Comes before anything is opened, so that this test does not start with what an earlier one
    // left in MantemDB.
    Fenlow::MantemDB::resetForTests();
    // QFile::copy returns false when the source is missing or the target already exists. Each
    // failure is recorded by name and the loop goes on, so one run lists all the pictures that
    // could not be installed.
    for (const QString& figura : frmFiguras::arquivos()) {
        if (!QFile::copy(platform::test::sourceDir() + QStringLiteral("/../data/") + figura,
                         ambiente.dataDir() + u'/' + figura)) {
            ADD_FAILURE() << "the picture " << figura.toStdString() << " could not be installed";
        }
    }
    ambiente.setInstallationValue(platform::Installation::ReportGovernment.toString(),
                                  QStringLiteral("GOVERNO DE TESTE"));
    ambiente.setInstallationValue(platform::Installation::ReportTaxDepartment.toString(),
                                  QStringLiteral("FAZENDA DE TESTE"));
    ambiente.setInstallationValue(platform::Installation::SlipTitle.toString(),
                                  QStringLiteral("GUIA DE TESTE"));
    // Has to be written before Db_Open below, which links it.
    criaTabelasFixas(ambiente.dataDir() + QStringLiteral("/tblFixas.fix"), tabelasFixas);
    Fenlow::MantemDB mantem;
    const QString caminho = ambiente.userDir() + QStringLiteral("/MorvDB.mdb");
    // The copy is tried first, and Db_Open runs only if it succeeded; a result below 1 counts as a
    // failed opening. Either failure returns before banco is set, so the insert below is not
    // reached.
    if (!Fenlow::test::copiaArquivoNovo(caminho) || mantem.Db_Open(caminho) < 1) {
        ADD_FAILURE() << "the declaration file could not be built and opened";
        return;
    }
    // The handle is kept in a member because `mantem` is local and ends with the constructor,
    // while the insert helpers and the reports go on using the database.
    banco = mantem.morvDB(caminho);
    banco->execute(QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE", "RazãoSocial", "CNPJ")
                                     VALUES (?, ?, ?))"),
                   {Ie, QStringLiteral("Comércio de Teste Ltda."), QStringLiteral("11222333000181")});
}

RelatorioFixture::~RelatorioFixture()
{
    // Members are destroyed only after this body has run, so the handle is dropped by hand to let
    // go of the database before MantemDB is reset.
    banco.reset();
    Fenlow::MantemDB::resetForTests();
}

std::int32_t RelatorioFixture::declaracao(const platform::Value& tipo, const platform::Value& regime,
                                          const platform::Value& ref1, const platform::Value& ref2,
                                          const platform::Value& consistente,
                                          const platform::Value& autenticacao)
{
    banco->execute(
        QStringLiteral(R"(INSERT INTO "tblQOR" ("IE", "Tipo", "RegTrib", "Ref1", "Ref2", "Consistente",
                                     "Autenticação") VALUES (?, ?, ?, ?, ?, ?, ?))"),
        {Ie, tipo, regime, ref1, ref2, consistente, autenticacao});
    // Read straight after the insert on the same handle, before another insert can change it. This
    // is the number the other helpers take as `nroQor`.
    return static_cast<std::int32_t>(banco->lastInsertRowId());
}

// `valores` is taken by value, so the padding does not touch the caller's list. Two given amounts
// are followed by seven of 100 cents; more than nine would outnumber the eleven placeholders, two
// of which go to the declaration and the CFOP.
void RelatorioFixture::linhaCFOP(std::int32_t nroQor, const QString& cfop, QList<platform::Value> valores)
{
    while (valores.size() < 9) {
        valores << platform::Currency::fromCents(100);
    }
    QList<platform::Value> parametros{nroQor, cfop};
    parametros << valores;
    banco->execute(QStringLiteral(R"(INSERT INTO "tblDetalhesCFOPs" ("NroQOR", "CFOP", "ValorContábil",
                                     "BaseCálculo", "Imposto", "IsentasNãoTrib", "Outras", "ImpostoRetidoST",
                                     "ImpRetSubstitutoST", "ImpRetSubstituido", "OutrosImpostos")
                                     VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))"),
                   parametros);
}

void RelatorioFixture::linhaInterestadual(std::int32_t nroQor, const QString& cfop, const QString& uf)
{
    // OR IGNORE lets several states share a CFOP: the second call finds the line already there and
    // leaves it as it is, including amounts set earlier by linhaCFOP().
    banco->execute(
        QStringLiteral(R"(INSERT OR IGNORE INTO "tblDetalhesCFOPs" ("NroQOR", "CFOP") VALUES (?, ?))"),
        {nroQor, cfop});
    banco->execute(
        QStringLiteral(R"(INSERT INTO "tblDetalhesInterUFs" ("NroQOR", "CFOP", "UF") VALUES (?, ?, ?))"),
        {nroQor, cfop, uf});
}

void RelatorioFixture::nota(std::int32_t nroQor, const QString& cfop, const QString& uf,
                            const platform::Value& data, const QString& nf, const QString& municipio,
                            const platform::Value& valor, const QString& cnpj)
{
    // The values follow the column list, not the parameter order: `nf` goes before `data`, and
    // `municipio` goes last, after `cnpj`.
    banco->execute(QStringLiteral(R"(INSERT INTO "tblZFM_ALC" ("NroQOR", "CFOP", "UF", "NF", "Data", "Valor",
                                     "CNPJDest", "MunicípioDest") VALUES (?, ?, ?, ?, ?, ?, ?, ?))"),
                   {nroQor, cfop, uf, nf, data, valor, cnpj, municipio});
}

std::int32_t RelatorioFixture::ocorrencia(std::int32_t nroQor, const QString& subitem,
                                          const platform::Value& valor, bool opProprias)
{
    banco->execute(
        QStringLiteral(R"(INSERT INTO "tblOcorrências" ("NroQOR", "CódSubItem", "Valor", "OpPróprias")
                                     VALUES (?, ?, ?, ?))"),
        {nroQor, subitem, valor, opProprias});
    return static_cast<std::int32_t>(banco->lastInsertRowId());
}

QImage RelatorioFixture::imagemDaPagina(const Pradlin::Documento& documento, int numero)
{
    return Pradlin::test::imagemDaPagina(documento, numero, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
}

::testing::AssertionResult RelatorioFixture::confereImagem(const QImage& imagem, const QString& arquivo)
{
    return Pradlin::test::confereImagem(imagem, platform::test::sourceDir() + QStringLiteral("/golden/") + arquivo);
}

::testing::AssertionResult RelatorioFixture::confereGolden(const QStringList& linhas, const QString& arquivo)
{
    return Pradlin::test::confereGolden(linhas,
                                        platform::test::sourceDir() + QStringLiteral("/golden/") + arquivo);
}

QList<QPointF> RelatorioFixture::posicoes(const Pradlin::Pagina& pagina, const QString& texto)
{
    // Subtracting the margins leaves binary noise in the last digits; rounding to four decimals
    // lets a test compare with a literal such as 7.6.
    const auto arredondado = [](double valor) {
        return std::round(valor * 10000) / 10000;
    };
    QList<QPointF> todas;
    for (const Pradlin::Elemento& elemento : pagina.elementos()) {
        // Both text kinds are read through their common CamposTexto part. An element of another
        // kind leaves the pointer null and is skipped, and a text found nowhere gives an empty
        // list.
        const Pradlin::CamposTexto* campos = std::get_if<Pradlin::Texto>(&elemento);
        if (!campos) {
            campos = std::get_if<Pradlin::TextoMultiLinhas>(&elemento);
        }
        if (campos && campos->strTexto == texto) {
            todas << QPointF(arredondado(campos->dblX - pagina.formato().MargemEsquerda),
                             arredondado(campos->dblY - pagina.formato().MargemSuperior));
        }
    }
    return todas;
}

QStringList RelatorioFixture::textos(const Pradlin::Pagina& pagina)
{
    return Pradlin::test::textos(pagina);
}

} // namespace Pelmar::test

#include "reports/tests/RelatorioFixture.h"

#include "data/database/MantemDB.h"
#include "platform/Installation.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "reports/frmFiguras.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>

namespace Pelmar::test {

const QString RelatorioFixture::Ie = QStringLiteral("123456785119");
const QString RelatorioFixture::Autenticacao = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");

namespace {

void criaTabelasFixas(const QString& arquivo, const std::function<void(platform::db::Database&)>& extras)
{
    const auto fixas = platform::db::Database::create(arquivo, QString());
    platform::db::Transaction tudo(*fixas);
    fixas->execute(QStringLiteral(R"(CREATE TABLE "tblCódigosTORLU" ("Código" TEXT(3) PRIMARY KEY,
                                     "Descrição" TEXT_MEMO, "Cabeçalho" TEXT(255)))"));
    fixas->execute(QStringLiteral(R"(CREATE TABLE "tblMunicípiosZFM_ALC" ("CódMunicípio" TEXT(5) PRIMARY KEY,
                                     "Município" TEXT(50), "UF" TEXT(2)))"));
    const QString codigos[][2] = {
        {QStringLiteral("1.1"), QStringLiteral("Código 1 - Compras de produtores.")},
        {QStringLiteral("1.2"), QStringLiteral("Código 1 - Compras de produtores.")},
        {QStringLiteral("2.2"), QStringLiteral("Código 2 - Vendas fora do estabelecimento..")},
    };
    for (const auto& codigo : codigos) {
        fixas->execute(
            QStringLiteral(R"(INSERT INTO "tblCódigosTORLU" ("Código", "Cabeçalho") VALUES (?, ?))"),
            {codigo[0], codigo[1]});
    }
    fixas->execute(QStringLiteral(R"(INSERT INTO "tblMunicípiosZFM_ALC" VALUES ('13005', 'Manaus', 'AM'),
                                     ('20301', 'Macapá', 'AP'))"));
    fixas->execute(
        QStringLiteral(R"(CREATE TABLE "tblEstados" ("Código" TEXT(2) PRIMARY KEY, "Estado" TEXT(50)))"));
    for (int codigo = 1; codigo <= RelatorioFixture::QuantidadeEstados; ++codigo) {
        fixas->execute(QStringLiteral(R"(INSERT INTO "tblEstados" VALUES (?, ?))"),
                       {RelatorioFixture::codigoEstado(codigo), RelatorioFixture::nomeEstado(codigo)});
    }
    fixas->execute(QStringLiteral(
        R"(CREATE TABLE "tblMunicípios" ("CódMunicípio" TEXT(5) PRIMARY KEY, "Município" TEXT(50)))"));
    fixas->execute(QStringLiteral(R"(CREATE TABLE "tblQuadroOcorrências" ("CódSubItem" TEXT(6),
                                     "OpPróprias" INT_BOOLEAN, "Ocorrência" TEXT_MEMO, "FLegal" TEXT_MEMO,
                                     PRIMARY KEY ("CódSubItem", "OpPróprias")))"));
    if (extras) {
        extras(*fixas);
    }
    tudo.commit();
    fixas->close();
}

// A new declaration file, built once for the test program and copied for each test.
bool copiaArquivoNovo(const QString& destino)
{
    static QTemporaryDir pasta;
    static const QString modelo = [] {
        const QString arquivo = pasta.path() + QStringLiteral("/Novo.mdb");
        return QFile::copy(Fenlow::MantemDB().NovoArquivo(), arquivo) ? arquivo : QString();
    }();
    return !modelo.isEmpty() && QFile::copy(modelo, destino) &&
           QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

QString RelatorioFixture::codigoEstado(int numero)
{
    return QStringLiteral("%1").arg(numero, 2, 10, QChar(u'0'));
}

QString RelatorioFixture::nomeEstado(int numero)
{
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

RelatorioFixture::RelatorioFixture(const std::function<void(platform::db::Database&)>& tabelasFixas)
{
    Fenlow::MantemDB::resetForTests();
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
    criaTabelasFixas(ambiente.dataDir() + QStringLiteral("/tblFixas.fix"), tabelasFixas);
    Fenlow::MantemDB mantem;
    const QString caminho = ambiente.userDir() + QStringLiteral("/MorvDB.mdb");
    if (!copiaArquivoNovo(caminho) || mantem.Db_Open(caminho) < 1) {
        ADD_FAILURE() << "the declaration file could not be built and opened";
        return;
    }
    banco = mantem.morvDB(caminho);
    banco->execute(QStringLiteral(R"(INSERT INTO "tblContribuinte" ("IE", "RazãoSocial", "CNPJ")
                                     VALUES (?, ?, ?))"),
                   {Ie, QStringLiteral("Comércio de Teste Ltda."), QStringLiteral("11222333000181")});
}

RelatorioFixture::~RelatorioFixture()
{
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
    return static_cast<std::int32_t>(banco->lastInsertRowId());
}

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
    const auto arredondado = [](double valor) {
        return std::round(valor * 10000) / 10000;
    };
    QList<QPointF> todas;
    for (const Pradlin::Elemento& elemento : pagina.elementos()) {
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

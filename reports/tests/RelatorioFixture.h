#pragma once

#include "data/fixed/testing/EscreveTabelasFixas.h"
#include "platform/Currency.h"
#include "platform/Value.h"
#include "platform/testing/TestEnvironment.h"
#include "reports/engine/core/Documento.h"
#include "reports/engine/testing/Conferencia.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace platform::db {
class Database;
}

namespace Pelmar::test {

// The world of a report test: the reports' pictures and heading settings installed, a fixed-table file
// whose municipal-share codes and free-zone municipalities are few and known, written as the build writes
// the shipped one and linked read-only, and a declaration file of its own, open, holding the taxpayer Ie:
// - tblCódigosTORLU: group 1 headed "Código 1 - Compras de produtores." (twice), group 2 headed
//   "Código 2 - Vendas fora do estabelecimento.." (two points), group 3 without rows;
// - tblMunicípiosZFM_ALC: 13005 Manaus/AM and 20301 Macapá/AP;
// - tblEstados: thirty states "01" to "30" whose names sort the other way round ("01" is "Estado BD",
//   "30" "Estado AA");
// - tblMunicípios and tblQuadroOcorrências: empty, for the test to fill through `tabelasFixas`, which
//   may change any table in its source form before the file is written.
class RelatorioFixture : public ::testing::Test {
public:
    using TabelasFixas = QList<::FixedTables::test::TabelaFixa>;

    static constexpr int QuantidadeEstados = 30;
    static QString codigoEstado(int numero);
    static QString nomeEstado(int numero);
    // The rows of one of those tables, in their source form ("0012\tÁguas Claras").
    static QStringList& linhasDe(TabelasFixas& tabelas, const char16_t* tabela);

protected:
    RelatorioFixture();
    // With rows of the test's own added to the fixed tables.
    explicit RelatorioFixture(const std::function<void(TabelasFixas&)>& tabelasFixas);
    ~RelatorioFixture() override;

    // A declaration of the taxpayer; gives its number.
    std::int32_t declaracao(const platform::Value& tipo, const platform::Value& regime,
                            const platform::Value& ref1,
                            const platform::Value& ref2 = platform::Value::null(),
                            const platform::Value& consistente = platform::Value::null(),
                            const platform::Value& autenticacao = platform::Value::null());
    // A CFOP line of the declaration with its nine amounts in column order; those not given are 1,00.
    void linhaCFOP(std::int32_t nroQor, const QString& cfop, QList<platform::Value> valores = {});
    // A CFOP line and its interstate row, so that invoices of that CFOP and state may hang on them.
    void linhaInterestadual(std::int32_t nroQor, const QString& cfop, const QString& uf);
    void nota(std::int32_t nroQor, const QString& cfop, const QString& uf, const platform::Value& data,
              const QString& nf, const QString& municipio, const platform::Value& valor,
              const QString& cnpj = QStringLiteral("11.222.333/0001-81"));

    // An occurrence of the declaration; gives its Código.
    std::int32_t ocorrencia(std::int32_t nroQor, const QString& subitem, const platform::Value& valor,
                            bool opProprias);

    // Page `numero` of the document drawn as the preview and the printer draw it, at 30 pixels to the
    // centimetre, its date and time macros fixed at 02/01/2026 03:04:05 so that the picture keeps.
    static QImage imagemDaPagina(const Pradlin::Documento& documento, int numero);
    // Compares the picture with the checked-in image of that name beside the tests, allowing a few
    // pixels of difference in the drawing of letters; with QOR_UPDATE_GOLDEN set it writes the file.
    static ::testing::AssertionResult confereImagem(const QImage& imagem, const QString& arquivo);

    // Compares the lines with the golden file of that name beside the tests; with QOR_UPDATE_GOLDEN set in
    // the environment it writes the file instead.
    static ::testing::AssertionResult confereGolden(const QStringList& linhas, const QString& arquivo);
    // What poppler reads of a PDF file: its page count (pdfinfo) and its text (pdftotext); a missing tool is
    // a failure that says what to install.
    static int paginasDoPdf(const QString& pdf);
    static QString textoDoPdf(const QString& pdf);
    // Where the texts of a page that read `texto` stand: their boxes' left and top, in centimetres inside
    // the margins, to four decimals, in the order added.
    static QList<QPointF> posicoes(const Pradlin::Pagina& pagina, const QString& texto);
    // The texts of a page, in the order added.
    static QStringList textos(const Pradlin::Pagina& pagina);

    static const QString Ie;
    static const QString Autenticacao;

    platform::test::TestEnvironment ambiente;
    std::shared_ptr<platform::db::Database> banco;
};

} // namespace Pelmar::test

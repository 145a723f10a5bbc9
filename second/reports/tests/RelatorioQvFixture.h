#pragma once

#include "platform/Value.h"
#include "reports/engine/core/Documento.h"
#include "second/data/tests/QvTest.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace platform::db {
class Database;
}

namespace Jostra::test {

// The world of a QV report test: the reports' pictures and heading settings installed, and an open QV
// database of its own holding the taxpayer Ie ("Comércio de Teste Ltda.", its CNPJ and CNAE). Its fixed
// tables know thirty states (EstadosConhecidos): those of the QV tests, five more whose names sort apart
// from their codes ("15" Pará, "25" Paraíba, "41" Paraná, "42" Santa Catarina, "28" Sergipe) and "51" to
// "70", "Unidade 51" to "Unidade 70"; and municipal-share codes 1.1, 1.2 (group heading "Código 1"),
// 2.1 ("Código 2 - Vendas."), 3.1 and 3.7 ("Código 3") in municipalities 11001 and 11005 (both
// "Cacoal"), 11002 "Águas Claras", 11003 "Bela Vista", 11004 "Ariquemes" and 3550 "Pequena".
class RelatorioQvFixture : public Marsolt::test::QvTest {
protected:
    RelatorioQvFixture();
    ~RelatorioQvFixture() override;

    // A declaration of the taxpayer; gives its number.
    std::int32_t declaracao(const platform::Value& tipo = std::int32_t{1},
                            const platform::Value& exercicio = std::int32_t{2002},
                            const platform::Value& consistente = platform::Value::null(),
                            const platform::Value& chave = platform::Value::null());
    // A month of the declaration with its regime.
    void mes(std::int32_t declaracao, int ref, const platform::Value& regime);
    // The month's row of entries (EntradaInterna, EntradaInter, ImpAquisição) or of exits (SaídaInterna,
    // SaídaInter, ImpDevido, SaídaInternaNtrib, SaídaInterNtrib, TribIss); amounts not given are Null.
    void entradas(std::int32_t declaracao, int ref, QList<platform::Value> valores);
    void saidas(std::int32_t declaracao, int ref, QList<platform::Value> valores);

    // A municipal-share value of the declaration.
    void torlu(std::int32_t declaracao, const QString& codigo, const QString& municipio,
               const platform::Value& valor);
    // An interstate row of the month (Tipo 0 entries, 1 exits) for the state of that code, its amounts in
    // the order ValorContábil_1, BaseCálculo_1, ValorContábil_2, BaseCálculo_2, Imposto, Outras,
    // ICMSCobradoST, PetróleoEnergia, OutrosProdutos; amounts not given are Null.
    void interestadual(std::int32_t declaracao, int ref, int tipo, const QString& uf,
                       QList<platform::Value> valores);

    // Compares the lines with the golden file of that name beside the tests (QOR_UPDATE_GOLDEN writes it).
    static ::testing::AssertionResult confereGolden(const QStringList& linhas, const QString& arquivo);
    static QString golden(const QString& arquivo);
    // The texts of the text elements whose top stands at `y` (cm inside the margins), left to right as
    // added: a table row's cells.
    static QStringList linhaEm(const Pradlin::Pagina& pagina, double y);
    // The page drawn as preview, printer and PDF draw it, at 30 pixels to the centimetre, with the
    // generation stamp `geracao` in place of the document's own.
    static QImage imagemDaPagina(const Pradlin::Documento& documento, int pagina, const QDateTime& geracao);

    static QStringList EstadosConhecidos();
    // An amount in cents, as the tables store it.
    static platform::Value reais(std::int64_t centavos);

    static const QString Ie;
    static const QString ChaveInterna;

    std::shared_ptr<platform::db::Database> banco;
};

} // namespace Jostra::test

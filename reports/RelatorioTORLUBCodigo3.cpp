/*
 * Prints the values of code group 3 of a declaration as tall boxed blocks, with a total under the
 * last one. The declaration and the values are read first, and without a declaration nothing is
 * drawn. The outer loop then makes one page per pass, from header to footer, while the inner loop
 * places blocks until the page is full or the rows end. The recordset's own position carries over
 * from page to page, and so does the running total.
 */
#include "reports/RelatorioTORLUBCodigo3.h"

#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"

namespace Pelmar {

using platform::Currency;
using namespace Pradlin;

namespace {

const QString Grupo = QStringLiteral("3");
const QString Arial = QStringLiteral("Arial");
constexpr double TopoBlocos = 8.2;
// The seventh block starts at 22.0; the tolerance absorbs the repeated additions of 2.3.
constexpr double LimiteBloco = 22.7001;
// Block 7 starts at 8.2 + 6 x 2.3 = 22.0. An eighth would start at 24.3, past the limit.
constexpr double AlturaBloco = 2.3;

} // namespace

RelatorioTORLUBCodigo3::RelatorioTORLUBCodigo3()
    : moldura_(relatorio_, VarianteMoldura::TORLUB(true))
{}

void RelatorioTORLUBCodigo3::Construir(const std::shared_ptr<platform::db::Database>& BancoDados,
                                       const QString& IE, std::int32_t NumeroQOR)
{
    const auto declaracao = MolduraRelatorio::LinhaDeclaracao(BancoDados, IE, NumeroQOR);
    // The join supplies the description for the code. The rows are sorted by the value table's own
    // column, not by code, so equal codes need not stand together.
    auto valores = platform::db::Recordset::snapshot(
        BancoDados, QStringLiteral(R"(SELECT t."CódTORLU", c."Descrição", t."Valor"
                          FROM "tblTORLU" AS t INNER JOIN "tblCódigosTORLU" AS c ON t."CódTORLU" = c."Código"
                          WHERE substr(t."CódTORLU", 1, 1) = ? AND t."NroQOR" = ? ORDER BY t."Código")"),
        {Grupo, NumeroQOR});
    moldura_.Preparar(QStringLiteral("Relatório de Informações Adicionais para TORLU - Código 3"),
                      QStringLiteral("Informações p/ TORLU - Cód. 3"));
    if (declaracao.eof()) {
        return;
    }
    const QString cabecalho = CabecalhoCodigoTORLU(BancoDados, Grupo);
    Currency total;
    for (;;) {
        DesenharCabecalho(0, 0, declaracao, cabecalho);
        double Y = TopoBlocos;
        // The end of the rows is tested before the position, so a declaration without values goes
        // straight to the total. Y and the row advance together, which leaves Y just below the
        // last block.
        for (; !valores.eof() && Y <= LimiteBloco; Y += AlturaBloco, valores.moveNext()) {
            DesenharValorCodigo(0, Y, valores);
            total += NuloParaMoeda(valores.field(2));
        }
        // The total needs no page check: after seven blocks it starts at 24.3 and, being 0.7 high,
        // ends at 25.0, where the footer begins. Exactly seven rows therefore fit on one page, and
        // an eighth moves to the next page together with the total.
        if (valores.eof()) {
            DesenharTotal(0, Y, total);
        }
        moldura_.DesenharRodape(0, 25);
        if (valores.eof()) {
            break;
        }
        // Reached only while rows remain, so no page without a block follows the last one.
        relatorio_.NovaPagina();
    }
}

void RelatorioTORLUBCodigo3::DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao,
                                               const QString& cabecalho)
{
    moldura_.DesenharCabecalho(X, Y, QStringLiteral("TORLU-B - Código 3"), &declaracao, cabecalho);
}

void RelatorioTORLUBCodigo3::DesenharValorCodigo(double X, double Y, const platform::db::Recordset& valores)
{
    moldura_.DesenharCampoMultiLinhas(X, Y, 1.8, AlturaBloco, QStringLiteral("Código TORLU"),
                                      NuloParaTexto(valores.field(0)));
    moldura_.DesenharCampoMultiLinhas(X + 1.8, Y, 12, AlturaBloco, QStringLiteral("Descrição"),
                                      NuloParaTexto(valores.field(1)));
    // The three fields are 1.8, 12 and 3.2 wide, 17 together, which is also where the total's box
    // ends.
    DesenharCampoValor(X + 13.8, Y, 3.2, AlturaBloco, QStringLiteral("Valor"),
                       FormatarMoeda(NuloParaMoeda(valores.field(2))));
}

void RelatorioTORLUBCodigo3::DesenharTotal(double X, double Y, Currency total)
{
    moldura_.DesenharCampoTotal(X + 8.5, Y, 8.5, 0.7, QStringLiteral("Total"), FormatarMoeda(total), 7);
}

// The caption sits at the top left and the value starts 0.4 below the top edge, right-aligned, so
// the two do not share a line.
void RelatorioTORLUBCodigo3::DesenharCampoValor(double X, double Y, double Largura, double Altura,
                                                const QString& Rotulo, const QString& Valor)
{
    moldura_.DesenharCaixa(X, Y, Largura, Altura);
    relatorio_.AdicionarTexto(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, Rotulo, Esquerda, Superior,
                              Arial, 6, true, false, false, Preto);
    relatorio_.AdicionarTextoMultiLinhas(X + 0.2, Y + 0.4, Largura - 0.4, Altura - 0.4, Valor, Direita,
                                         Superior, Arial, 7, false, false, false, Preto);
}

} // namespace Pelmar

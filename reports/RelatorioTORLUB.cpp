/*
 * Prints the values of one code group of a declaration as a paged list, with a subtotal after a
 * run of rows with the same municipality name and a grand total at the end. The declaration and
 * the values are read up front, and without a declaration nothing is drawn. A single running Y
 * then moves down the page; a check before a line is drawn closes a full page and repeats the
 * header. The drawing helpers take their position as arguments and leave Y and the sums to the
 * loop.
 */
#include "reports/RelatorioTORLUB.h"

#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"

namespace Pelmar {

using platform::Currency;
using namespace Pradlin;

namespace {

constexpr double TopoLinhas = 8.2;
// The last line starts at 24.4; the tolerance absorbs the repeated additions of 0.6.
constexpr double LimiteLinha = 24.4001;
constexpr double AlturaLinha = 0.6;
// Two cells of this width stand side by side, so a value line is 17 wide.
constexpr double Metade = 8.5;

} // namespace

RelatorioTORLUB::RelatorioTORLUB(char16_t grupo)
    : grupo_(QChar(grupo))
    , moldura_(relatorio_, VarianteMoldura::TORLUB(false))
{}

void RelatorioTORLUB::Construir(const std::shared_ptr<platform::db::Database>& BancoDados, const QString& IE,
                                std::int32_t NumeroQOR)
{
    const auto declaracao = MolduraRelatorio::LinhaDeclaracao(BancoDados, IE, NumeroQOR);
    // The subtotal loop needs the rows of a municipality next to each other, which the sort by
    // name provides. The last sort column settles the order of rows with the same name and code.
    auto valores = platform::db::Recordset::snapshot(
        BancoDados, QStringLiteral(R"(SELECT m."Município" AS "NomeMunicípio", t."CódTORLU", t."Valor"
                          FROM "tblTORLU" AS t INNER JOIN "tblMunicípios" AS m ON t."Município" = m."CódMunicípio"
                          WHERE substr(t."CódTORLU", 1, 1) = ? AND t."NroQOR" = ?
                          ORDER BY m."Município" COLLATE PTBR, t."CódTORLU" COLLATE BINARY, t."Código")"),
        {grupo_, NumeroQOR});
    moldura_.Preparar(QStringLiteral("Relatório de Informações Adicionais para TORLU - Código ") + grupo_,
                      QStringLiteral("Informações p/ TORLU - Cód. ") + grupo_);
    if (declaracao.eof()) {
        return;
    }
    const QString cabecalho = CabecalhoCodigoTORLU(BancoDados, grupo_);
    DesenharCabecalho(0, 0, declaracao, cabecalho);
    double Y = TopoLinhas;
    const auto linha = [&] {
        // The 28th line starts at 24.4 and still passes; Y is then 25.0, so the next line opens a
        // new page at 8.2.
        if (Y > LimiteLinha) {
            moldura_.DesenharRodape(0, 25);
            relatorio_.NovaPagina();
            DesenharCabecalho(0, 0, declaracao, cabecalho);
            Y = TopoLinhas;
        }
    };
    Currency subtotal;
    Currency total;
    while (!valores.eof()) {
        linha();
        DesenharValorMunicipio(0, Y, valores);
        Y += AlturaLinha;
        const Currency valor = NuloParaMoeda(valores.field(2));
        subtotal += valor;
        total += valor;
        const QString municipio = NuloParaTexto(valores.field(0));
        // Value and name are read before the move, because afterwards the fields belong to the
        // next row. The end is tested before the names, as no row is then left to compare. Values
        // 10 and 5 for A and 7 for B print Subtotal 15, Subtotal 7 and Total 22.
        valores.moveNext();
        if (valores.eof() || NuloParaTexto(valores.field(0)) != municipio) {
            linha();
            DesenharSubtotal(0, Y, subtotal);
            Y += AlturaLinha;
            subtotal = Currency();
        }
    }
    linha();
    DesenharTotal(0, Y, total);
    moldura_.DesenharRodape(0, 25);
}

void RelatorioTORLUB::DesenharCabecalho(double X, double Y, const platform::db::Recordset& declaracao,
                                        const QString& cabecalho)
{
    moldura_.DesenharCabecalho(X, Y, QStringLiteral("TORLU-B - Código ") + grupo_, &declaracao, cabecalho);
}

void RelatorioTORLUB::DesenharValorMunicipio(double X, double Y, const platform::db::Recordset& valores)
{
    DesenharCelulaDupla(X, Y, Metade, AlturaLinha, NuloParaTexto(valores.field(0)),
                        NuloParaTexto(valores.field(1)));
    DesenharCelulaDupla(X + Metade, Y, Metade, AlturaLinha, QString(),
                        FormatarMoeda(NuloParaMoeda(valores.field(2))));
}

void RelatorioTORLUB::DesenharSubtotal(double X, double Y, Currency subtotal)
{
    DesenharCelulaDupla(X + Metade, Y, Metade, AlturaLinha, QStringLiteral("Subtotal"),
                        FormatarMoeda(subtotal));
}

void RelatorioTORLUB::DesenharTotal(double X, double Y, Currency total)
{
    DesenharCelulaDupla(X + Metade, Y, Metade, AlturaLinha, QStringLiteral("Total"), FormatarMoeda(total));
}

// Both texts get the same inset rectangle and are kept apart by alignment alone. A cell of 8.5 by
// 0.6 leaves them 8.3 by 0.5.
void RelatorioTORLUB::DesenharCelulaDupla(double X, double Y, double Largura, double Altura,
                                          const QString& TextoEsquerda, const QString& TextoDireita)
{
    moldura_.DesenharCaixa(X, Y, Largura, Altura);
    Relatorio& documento = relatorio_;
    documento.AdicionarTexto(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, TextoEsquerda, Esquerda, Meio,
                             QStringLiteral("Arial"), 8, true, false, false, CorDestaque);
    documento.AdicionarTexto(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, TextoDireita, Direita, Meio,
                             QStringLiteral("Arial"), 8, false, false, false, Preto);
}

} // namespace Pelmar

#pragma once

#include "reports/DesenhoRelatorio.h"
#include "reports/engine/Relatorio.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace platform::db {
class Database;
class Recordset;
} // namespace platform::db

namespace Pelmar {

// How one report's frame differs from the standard one. Each report declares its own with one of the
// named variants below; the frame derives the rest (the taxpayer block's top B is the title box's top, its
// height and the extra box's height).
struct VarianteMoldura {
    double Largura = 17.0;       // W, the usable width
    bool Paisagem = false;       // A4 landscape, heading lines at X + 6, 13.7 wide
    double AlturaTitulo = 0.7;   // Ht
    double TamanhoTitulo = 14;   // points
    double TopoTitulo = 2.9;     // the title box's top, from Y
    bool ComContribuinte = true; // the consistency mark and the taxpayer block (elements 2 and 10 to 18)
    bool ComFaixaFinal = true;   // the teal bar closing the taxpayer block (element 18)
    bool ComCaixaExtra = false;  // the code group's heading under the title, 2.1 high
    // The size in points of a multi-line field's value.
    double TamanhoMultiLinhas = 8;
    // How far below the taxpayer block's top its caption "Contribuinte" stands.
    double DeslocamentoContribuinte = 0;

    // NotasSaiZFMALC, ApuracaoSubTrib, RegExportacao, ApuracaoOpProp, Pagamentos.
    static VarianteMoldura Padrao();
    // SaiInterestad, EntInterestad: they draw their own section band in place of the closing bar.
    static VarianteMoldura Interestadual();
    // ResumoCFOPsSai, ResumoCFOPsEnt.
    static VarianteMoldura ResumoCFOPs();
    // TORLUBCodigo1 to 3.
    static VarianteMoldura TORLUB();
    // DetCentrRecImp, DetResSubstitut, DetRecCredAcum, DetResSubstitui, DetRecCredAcVE: two-line titles.
    static VarianteMoldura Detalhe();
    // Cadastro: no declaration, so no mark and no taxpayer block; the title box a little lower.
    static VarianteMoldura Cadastro();

    // B, the top of the taxpayer block below Y.
    double TopoBloco() const { return TopoTitulo + AlturaTitulo + (ComCaixaExtra ? 2.1 : 0.0); }
};

// The common frame of the declaration reports: document set-up, page header and footer, labelled fields,
// column headings and data cells, all drawn in a report's own document as its variant says. Positions and
// sizes are centimetres inside the margins.
class MolduraRelatorio {
public:
    MolduraRelatorio(Pradlin::Relatorio& documento, VarianteMoldura variante);

    const VarianteMoldura& variante() const { return variante_; }

    // Empties the document and sets its titles, the reports' icon, A4 in the variant's orientation and
    // 2 cm margins.
    void Preparar(const QString& titulo, const QString& tituloFila);

    // The page header with the report's title. `declaracao` is the taxpayer and declaration row (read
    // through the null-safe converters; an empty set raises 3021), unused by a variant without the block.
    // `caixaExtra` is the text of the variant's extra box.
    void DesenharCabecalho(double X, double Y, const QString& tituloRelatorio,
                           const platform::db::Recordset* declaracao, const QString& caixaExtra = {});
    // The footer: a teal bar, then the generation date, time and "Página n de m" in three equal thirds.
    void DesenharRodape(double X, double Y);

    void DesenharCampo(double X, double Y, double Largura, double Altura, const QString& Rotulo,
                       const QString& Valor);
    void DesenharCampoPequeno(double X, double Y, double Largura, double Altura, const QString& Rotulo,
                              const QString& Valor);
    void DesenharCampoMultiLinhas(double X, double Y, double Largura, double Altura, const QString& Rotulo,
                                  const QString& Valor);
    void DesenharTituloColuna(double X, double Y, double Largura, double Altura, const QString& Texto);
    void DesenharTitulosColunas(double X, double Y, double Altura, const std::vector<TituloColuna>& titulos);
    // A caption-and-value line: the caption in teal at the top left, the value at the right.
    void DesenharCampoTotal(double X, double Y, double Largura, double Altura, const QString& Rotulo,
                            const QString& Valor, double TamanhoValor = 9, bool ValorNegrito = false);

    // Data cells; none aligns numbers itself, so a report pads a right-aligned amount in a monospaced cell.
    void DesenharCelulaValor(double X, double Y, double Largura, double Altura, const QString& Texto);
    void DesenharCelulaValorClaro(double X, double Y, double Largura, double Altura, const QString& Texto);
    void DesenharCelulaTexto(double X, double Y, double Largura, double Altura, const QString& Texto);
    void DesenharCelulaTextoMaior(double X, double Y, double Largura, double Altura, const QString& Texto);
    void DesenharCelula(double X, double Y, double Largura, double Altura, const QString& Texto);
    // The table cells of the statements: a label in a fixed-pitch font, so leading blanks indent it by
    // whole characters, and an amount at the right end of its box.
    void DesenharCelulaEsquerda(double X, double Y, double Largura, double Altura, const QString& Texto);
    void DesenharCelulaDireita(double X, double Y, double Largura, double Altura, const QString& Texto);
    void DesenharCelulaDireitaNegrito(double X, double Y, double Largura, double Altura,
                                      const QString& Texto);
    // DesenharCelula in regular letters.
    void DesenharCelulaCentro(double X, double Y, double Largura, double Altura, const QString& Texto);
    void DesenharCelulaGrande(double X, double Y, double Largura, double Altura, const QString& Texto);

    // The rounded frame that every field and cell draws first.
    void DesenharCaixa(double X, double Y, double Largura, double Altura);
    // The pieces it draws with, for the reports built from one source for both programs.
    DesenhoRelatorio& desenho() { return desenho_; }

    // The row the standard header reads: the taxpayer's columns with the declaration's, empty when either
    // row is missing. Both values are bound parameters.
    static platform::db::Recordset LinhaDeclaracao(const std::shared_ptr<platform::db::Database>& BancoDados,
                                                   const QString& IE, std::int32_t NumeroQOR);

    // The header's values of a declaration row.
    static QString MarcaConsistencia(const platform::db::Recordset& declaracao);
    static QString TipoDeclaracao(const platform::db::Recordset& declaracao);
    static QString Regime(const platform::db::Recordset& declaracao);
    static QString Referencia(const platform::db::Recordset& declaracao);

private:
    struct EstiloCelula;
    void celula(const EstiloCelula& estilo, double X, double Y, double Largura, double Altura,
                const QString& Texto);
    void faixa(double X, double Y);

    Pradlin::Relatorio& documento_;
    VarianteMoldura variante_;
    DesenhoRelatorio desenho_;
};

} // namespace Pelmar

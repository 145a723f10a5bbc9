/*
 * Lays out the frame of a report page, with letterhead, title, taxpayer block and footer, and
 * offers the fields and cells its body is made of. A VarianteMoldura chosen at construction
 * decides sizes and which parts appear; the drawing itself goes to a DesenhoRelatorio on the same
 * document. Preparar must run before any drawing, because it empties the document. The row that
 * LinhaDeclaracao reads is what DesenharCabecalho expects, and its columns are looked up by name,
 * so the query and the header must change together.
 */
#include "reports/MolduraRelatorio.h"

#include "platform/Installation.h"
#include "platform/db/Recordset.h"
#include "reports/Funcoes.h"
#include "reports/frmFiguras.h"

namespace Pelmar {

using namespace Pradlin;

namespace {

// A fixed-width face, so digits of values printed in successive rows fall under each other.
const QString Courier = QStringLiteral("Courier New");

// A Null column becomes empty text, so its field is still drawn with a caption and no value.
QString texto(const platform::db::Recordset& linha, const QString& coluna)
{
    return NuloParaTexto(linha.field(coluna));
}

// A date column in "dd/mm/yyyy", the zero date for Null, as the header cuts months and years from it.
QString dataFormatada(const platform::db::Recordset& linha, const QString& coluna)
{
    return FormatarData(NuloParaData(linha.field(coluna)));
}

} // namespace

// Takes the type's own defaults. The other variants start from the same values and change only the
// fields they name, so a new default reaches them as well.
VarianteMoldura VarianteMoldura::Padrao()
{
    return {};
}

VarianteMoldura VarianteMoldura::Interestadual()
{
    VarianteMoldura variante;
    // Leaves out the teal bar that otherwise closes the taxpayer block.
    variante.ComFaixaFinal = false;
    return variante;
}

VarianteMoldura VarianteMoldura::ResumoCFOPs()
{
    VarianteMoldura variante;
    // Width and orientation belong together: 25.7 is the landscape A4 width of 29.7 less two 2 cm
    // margins. Setting only one would leave the bars too short or too long and the letterhead off
    // centre.
    variante.Largura = 25.7;
    variante.Paisagem = true;
    return variante;
}

VarianteMoldura VarianteMoldura::TORLUB()
{
    VarianteMoldura variante;
    variante.AlturaTitulo = 0.9;
    variante.TamanhoTitulo = 16;
    // Makes DesenharCabecalho print its `caixaExtra` text in a 2.1 cm box directly under the
    // title. With a title 0.9 high, the two boxes together reach 3.0 below the title's top.
    variante.ComCaixaExtra = true;
    return variante;
}

VarianteMoldura VarianteMoldura::Detalhe()
{
    VarianteMoldura variante;
    variante.AlturaTitulo = 1.4;
    // This size reaches DesenharCampoMultiLinhas; the single-line fields keep their own sizes.
    variante.TamanhoMultiLinhas = 6;
    return variante;
}

VarianteMoldura VarianteMoldura::Cadastro()
{
    VarianteMoldura variante;
    // The letterhead's lower bar ends at 2.7, so the title box starts 0.4 below it.
    variante.TopoTitulo = 3.1;
    // Without the taxpayer block the header reads no declaration, so reports of this variant may
    // pass a null one.
    variante.ComContribuinte = false;
    variante.ComFaixaFinal = false;
    return variante;
}

// The look of a table cell, filled by position in the brace lists below, so the member order must
// not change alone. `fonte` is a reference: a style kept longer than one call needs a font string
// that outlives it.
struct MolduraRelatorio::EstiloCelula {
    const QString& fonte;
    double tamanho;
    bool negrito;
    AlinhamentoHorizontal_Constantes alinhamento;
    double margem;
};

// The document is kept by reference here and in `desenho_`, so it must outlive the frame. The
// width is handed to `desenho_` once, from the parameter, so a later change to `variante_` would
// not reach the bars and footer.
MolduraRelatorio::MolduraRelatorio(Relatorio& documento, VarianteMoldura variante)
    : documento_(documento)
    , variante_(variante)
    , desenho_(documento, variante.Largura)
{}

void MolduraRelatorio::Preparar(const QString& titulo, const QString& tituloFila)
{
    desenho_.Preparar(titulo, tituloFila, variante_.Paisagem);
}

// `declaracao` must point to a recordset standing on a row whenever the variant has the taxpayer
// block; it is dereferenced for the consistency mark and again for the fields. `caixaExtra` is
// printed only if the variant has the extra box.
void MolduraRelatorio::DesenharCabecalho(double X, double Y, const QString& tituloRelatorio,
                                         const platform::db::Recordset* declaracao, const QString& caixaExtra)
{
    const double W = variante_.Largura;
    const double Ht = variante_.AlturaTitulo;
    const double B = variante_.TopoBloco();

    // This top line is placed at the page's own origin, not at X and Y, so moving the frame leaves
    // it where it is. The program name and the consistency mark share the line from opposite ends.
    documento_.AdicionarTexto(0, 0, W, 0.3, QStringLiteral("QOR"), Esquerda, Superior, Arial, 8, false, false,
                              false, Preto);
    if (variante_.ComContribuinte) {
        documento_.AdicionarTexto(0, 0, W, 0.3, MarcaConsistencia(*declaracao), Direita, Superior, Arial, 8,
                                  false, false, false, Preto);
    }
    desenho_.DesenharTimbre(X, Y, variante_.Paisagem);
    // The title's top is measured from Y, like the letterhead, and the extra box hangs from the
    // title's lower edge, so a taller title pushes that box down.
    const double topoTitulo = Y + variante_.TopoTitulo;
    DesenharCaixa(X, topoTitulo, W, Ht);
    documento_.AdicionarTextoMultiLinhas(X + 0.1, topoTitulo, W - 0.2, Ht, tituloRelatorio, Centro, Meio,
                                         Arial, variante_.TamanhoTitulo, true, false, false, CorDestaque);
    if (variante_.ComCaixaExtra) {
        DesenharCaixa(X, topoTitulo + Ht, W, 2.1);
        documento_.AdicionarTextoMultiLinhas(X + 0.1, topoTitulo + Ht, W - 0.2, 2.1, caixaExtra, Centro, Meio,
                                             Arial, 14, true, false, false, CorDestaque);
    }
    // Everything below reads the declaration, so a variant without the taxpayer block has to leave
    // here.
    if (!variante_.ComContribuinte) {
        return;
    }
    DesenharCaixa(X, Y + B, W, 0.6);
    // The variant's offset moves only this heading's text; its box stays at Y + B.
    documento_.AdicionarTexto(X + 0.1, Y + B + variante_.DeslocamentoContribuinte, W - 0.2, 0.6,
                              QStringLiteral("Contribuinte"), Esquerda, Meio, Arial, 12, true, false, false,
                              CorDestaque);
    DesenharCampo(X, Y + B + 0.6, W, 0.6, QStringLiteral("Razão Social"),
                  texto(*declaracao, QStringLiteral("RazãoSocial")));
    // Five equal boxes fill the row: 5.14 cm each when W is 25.7.
    const double quinto = W / 5;
    // The block is three rows of 0.6, at B, B + 0.6 and B + 1.2. It ends at B + 1.8, which leaves
    // 0.2 before the closing bar at B + 2.0.
    const double linha = Y + B + 1.2;
    DesenharCampoPequeno(X, linha, quinto, 0.6, QStringLiteral("Inscrição Estadual"),
                         texto(*declaracao, QStringLiteral("IE")));
    DesenharCampoPequeno(X + quinto, linha, quinto, 0.6, QStringLiteral("CNPJ"),
                         texto(*declaracao, QStringLiteral("CNPJ")));
    DesenharCampoPequeno(X + 2 * quinto, linha, quinto, 0.6, QStringLiteral("Tipo da QOR"),
                         TipoDeclaracao(*declaracao));
    DesenharCampoPequeno(X + 3 * quinto, linha, quinto, 0.6, QStringLiteral("Regime Tributário"),
                         Regime(*declaracao));
    DesenharCampoPequeno(X + 4 * quinto, linha, quinto, 0.6, QStringLiteral("Referência"),
                         Referencia(*declaracao));
    if (variante_.ComFaixaFinal) {
        faixa(X, Y + B + 2.0);
    }
}

void MolduraRelatorio::DesenharRodape(double X, double Y)
{
    desenho_.DesenharRodape(X, Y);
}

void MolduraRelatorio::DesenharCampo(double X, double Y, double Largura, double Altura, const QString& Rotulo,
                                     const QString& Valor)
{
    desenho_.DesenharCampo(X, Y, Largura, Altura, Rotulo, Valor);
}

void MolduraRelatorio::DesenharCampoPequeno(double X, double Y, double Largura, double Altura,
                                            const QString& Rotulo, const QString& Valor)
{
    desenho_.DesenharCampoPequeno(X, Y, Largura, Altura, Rotulo, Valor);
}

void MolduraRelatorio::DesenharCampoMultiLinhas(double X, double Y, double Largura, double Altura,
                                                const QString& Rotulo, const QString& Valor)
{
    // Only the text size comes from the variant; the offset of 0.3 and the left alignment are the
    // defaults of the called method.
    desenho_.DesenharCampoMultiLinhas(X, Y, Largura, Altura, Rotulo, Valor, variante_.TamanhoMultiLinhas);
}

void MolduraRelatorio::DesenharTituloColuna(double X, double Y, double Largura, double Altura,
                                            const QString& Texto)
{
    desenho_.DesenharTituloColuna(X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharTitulosColunas(double X, double Y, double Altura,
                                              const std::vector<TituloColuna>& titulos)
{
    desenho_.DesenharTitulosColunas(X, Y, Altura, titulos);
}

void MolduraRelatorio::DesenharCampoTotal(double X, double Y, double Largura, double Altura,
                                          const QString& Rotulo, const QString& Valor, double TamanhoValor,
                                          bool ValorNegrito)
{
    desenho_.DesenharCampoTotal(X, Y, Largura, Altura, Rotulo, Valor, TamanhoValor, ValorNegrito);
}

void MolduraRelatorio::DesenharCelulaValor(double X, double Y, double Largura, double Altura,
                                           const QString& Texto)
{
    // The cell methods differ only in the style they hand to celula: font, size, bold, alignment
    // and side margin, in that order.
    celula({Courier, 8, true, Esquerda, 0.2}, X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCelulaValorClaro(double X, double Y, double Largura, double Altura,
                                                const QString& Texto)
{
    celula({Courier, 8, false, Esquerda, 0.2}, X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCelulaTexto(double X, double Y, double Largura, double Altura,
                                           const QString& Texto)
{
    // The narrower margin leaves more room for text: 1.8 cm of a 2 cm cell, against 1.6 with a
    // margin of 0.2.
    celula({Arial, 6, false, Direita, 0.1}, X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCelulaTextoMaior(double X, double Y, double Largura, double Altura,
                                                const QString& Texto)
{
    celula({Arial, 8, false, Direita, 0.2}, X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCelula(double X, double Y, double Largura, double Altura, const QString& Texto)
{
    // Centred styles use no margin, so the text may take the full width of the cell.
    celula({Arial, 8, true, Centro, 0}, X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCelulaEsquerda(double X, double Y, double Largura, double Altura,
                                              const QString& Texto)
{
    // The same style under another name, so a change to DesenharCelulaValorClaro also changes the
    // cells drawn through here.
    DesenharCelulaValorClaro(X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCelulaDireita(double X, double Y, double Largura, double Altura,
                                             const QString& Texto)
{
    // Follows DesenharCelulaTextoMaior in the same way.
    DesenharCelulaTextoMaior(X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCelulaDireitaNegrito(double X, double Y, double Largura, double Altura,
                                                    const QString& Texto)
{
    // Apart from the bold face this matches DesenharCelulaDireita, so bold and plain amounts in
    // one column end at the same right edge.
    celula({Arial, 8, true, Direita, 0.2}, X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCelulaCentro(double X, double Y, double Largura, double Altura,
                                            const QString& Texto)
{
    celula({Arial, 8, false, Centro, 0}, X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCelulaGrande(double X, double Y, double Largura, double Altura,
                                            const QString& Texto)
{
    celula({Arial, 10, true, Centro, 0}, X, Y, Largura, Altura, Texto);
}

void MolduraRelatorio::DesenharCaixa(double X, double Y, double Largura, double Altura)
{
    desenho_.DesenharCaixa(X, Y, Largura, Altura);
}

// Each table is narrowed by its own key and nothing joins the two, so the caller must pass an IE
// and a number that belong together. If either is not found the recordset is empty, which has to
// be checked before the row goes to DesenharCabecalho.
platform::db::Recordset
MolduraRelatorio::LinhaDeclaracao(const std::shared_ptr<platform::db::Database>& BancoDados,
                                  const QString& IE, std::int32_t NumeroQOR)
{
    // The taxpayer's IE is the one the header shows, so the declaration's own IE is left out of the row.
    return platform::db::Recordset::snapshot(
        BancoDados,
        QStringLiteral(R"(SELECT "tblContribuinte".*, "tblQOR"."NroQOR", "tblQOR"."Tipo", "tblQOR"."RegTrib",
                                 "tblQOR"."Ref1", "tblQOR"."Ref2", "tblQOR"."Consistente", "tblQOR"."Autenticação"
                          FROM "tblContribuinte", "tblQOR"
                          WHERE "tblContribuinte"."IE" = ? AND "tblQOR"."NroQOR" = ?)"),
        {IE, NumeroQOR});
}

// Prints the authentication text only for a declaration flagged as consistent; if that text is
// Null, the mark is blank.
QString MolduraRelatorio::MarcaConsistencia(const platform::db::Recordset& declaracao)
{
    // A declaration whose flag is Null has never been found consistent.
    return NuloParaBooleano(declaracao.field(QStringLiteral("Consistente")))
               ? texto(declaracao, QStringLiteral("Autenticação"))
               : QStringLiteral("QOR Não Consistida");
}

QString MolduraRelatorio::TipoDeclaracao(const platform::db::Recordset& declaracao)
{
    // A Null type becomes 0, which has no name, so the field stays empty; 2 gives "Substitutiva".
    return TextoTipoDeclaracao(NuloParaLong(declaracao.field(QStringLiteral("Tipo"))));
}

QString MolduraRelatorio::Regime(const platform::db::Recordset& declaracao)
{
    // The codes are compared as two-character text, so "1" does not match "01". Null and unknown
    // codes reach the end and give an empty value.
    const QString regime = texto(declaracao, QStringLiteral("RegTrib"));
    if (regime == u"01") {
        return QStringLiteral("RPA");
    }
    if (regime == u"02") {
        return QStringLiteral("RES");
    }
    if (regime == u"03") {
        return QStringLiteral("Dispensado");
    }
    if (regime == u"04") {
        return QStringLiteral("Vardeno-ST");
    }
    return {};
}

QString MolduraRelatorio::Referencia(const platform::db::Recordset& declaracao)
{
    const QString regime = texto(declaracao, QStringLiteral("RegTrib"));
    // In "dd/mm/yyyy" the month starts at position 3, so 7 characters from there give month and
    // year: "15/06/2001" becomes "06/2001". A Null Ref1 prints as "12/1899", the zero date.
    const QString mesAno = dataFormatada(declaracao, QStringLiteral("Ref1")).mid(3, 7);
    // Only the month is taken from Ref2, so the year shown is that of Ref1: January to June 2001
    // reads "01 a 06/2001".
    if (regime == u"02") {
        // The declared period, from the month of Ref2 to the month of Ref1.
        return dataFormatada(declaracao, QStringLiteral("Ref2")).mid(3, 2) + QStringLiteral(" a ") + mesAno;
    }
    // These are the other codes that Regime names. A new code has to be added in both methods, or
    // its reference prints empty.
    if (regime == u"01" || regime == u"03" || regime == u"04") {
        return mesAno;
    }
    return {};
}

void MolduraRelatorio::celula(const EstiloCelula& estilo, double X, double Y, double Largura, double Altura,
                              const QString& Texto)
{
    // Unpacks the style into the shared cell drawing, which adds the box and then the text.
    desenho_.DesenharCelula(X, Y, Largura, Altura, Texto, estilo.fonte, estilo.tamanho, estilo.negrito,
                            estilo.alinhamento, estilo.margem);
}

void MolduraRelatorio::faixa(double X, double Y)
{
    // The bar's length is the variant's width, given to `desenho_` at construction.
    desenho_.DesenharFaixa(X, Y);
}

} // namespace Pelmar

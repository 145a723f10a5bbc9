/*
 * Draws the pieces of a report page by adding boxes, pictures and texts to a document that the
 * caller owns. Preparar comes before the drawing, because it empties the document and sets up its
 * pages. Framed pieces go through DesenharCaixa and then add their texts; the captioned fields
 * share campo, which adds the caption too. The bars and the footer take their length from the
 * width given at construction, so that width has to match the page orientation passed to Preparar
 * and DesenharTimbre.
 */
#include "reports/DesenhoRelatorio.h"

#include "platform/Installation.h"
#include "reports/frmFiguras.h"

namespace RELATORIOS_NAMESPACE {

using namespace Pradlin;

// The document is held by reference, so it must outlive this object.
DesenhoRelatorio::DesenhoRelatorio(Relatorio& documento, double largura)
    : documento_(documento)
    , largura_(largura)
{}

void DesenhoRelatorio::Preparar(const QString& titulo, const QString& tituloFila, bool paisagem)
{
    // Emptying comes first, so that the settings below belong to the document about to be drawn.
    documento_.Inicializar();
    documento_.DefinirTitulo(titulo);
    documento_.DefinirTituloParaFilaDeImpressao(tituloFila);
    documento_.DefinirIcone(frmFiguras::imgIconeR());
    documento_.ConfigurarPaginasPorPadrao(paisagem ? A4_Paisagem : A4_Retrato);
    // The margins fix the printable width: A4 portrait leaves 21 - 2 - 2 = 17 cm, landscape 29.7 -
    // 2 - 2 = 25.7 cm.
    documento_.ConfigurarMargens(2, 2, 2, 2);
}

void DesenhoRelatorio::DesenharTimbre(double X, double Y, bool paisagem)
{
    // Both pairs centre the titles on the printable width: 2 + 13 + 2 = 17 cm in portrait, 6 +
    // 13.7 + 6 = 25.7 cm in landscape. Changing one number of a pair moves the titles off centre.
    const double xTitulos = paisagem ? 6.0 : 2.0;
    const double larguraTitulos = paisagem ? 13.7 : 13.0;
    DesenharFaixa(X, Y + 0.5);
    // The emblem fits between the bars: the upper one ends at Y + 0.6, the picture runs from Y +
    // 0.65 to Y + 2.54, and the lower one starts at Y + 2.6. Its right edge, X + 1.84, stays clear
    // of the portrait titles at X + 2.
    documento_.AdicionarFigura(X + 0.1, Y + 0.65, 1.74, 1.89, frmFiguras::imgBrasaoColorido(), false);
    documento_.AdicionarTexto(X + xTitulos, Y + 0.85, larguraTitulos, 0.7,
                              platform::Installation::value(platform::Installation::ReportGovernment), Centro,
                              Meio, Arial, 14, true, false, false, Vermelho);
    documento_.AdicionarTexto(X + xTitulos, Y + 1.65, larguraTitulos, 0.7,
                              platform::Installation::value(platform::Installation::ReportTaxDepartment),
                              Centro, Meio, Arial, 14, true, false, false, Vermelho);
    DesenharFaixa(X, Y + 2.6);
}

void DesenhoRelatorio::DesenharCaixa(double X, double Y, double Largura, double Altura)
{
    // Fields, totals, headings and cells all take their frame from here, so a change of line or
    // colour shows in each of them.
    documento_.AdicionarCaixaArredondada(X, Y, Largura, Altura, false, 0.1, Preto, Branco, 1);
}

void DesenhoRelatorio::DesenharFaixa(double X, double Y)
{
    // The bar is 0.1 thick and always `largura_` long, so an X above 0 pushes its right end past
    // the printable width.
    documento_.AdicionarCaixa(X, Y, largura_, 0.1, true, CorDestaque, CorDestaque, 1);
}

void DesenhoRelatorio::DesenharRodape(double X, double Y)
{
    // The page markers go to the engine unexpanded, since the page total is not known while pages
    // are still being drawn. With W = 17 the thirds start at 0, 5.67 and 11.33 from X; the footer
    // takes 0.7 cm below Y.
    const double W = largura_;
    DesenharFaixa(X, Y + 0.2);
    documento_.AdicionarTexto(X, Y + 0.4, W / 3, 0.3, QStringLiteral("%%D"), Esquerda, Meio, Arial, 6, false,
                              false, false, Preto);
    documento_.AdicionarTexto(X + W / 3, Y + 0.4, W / 3, 0.3, QStringLiteral("%%H"), Centro, Meio, Arial, 6,
                              false, false, false, Preto);
    documento_.AdicionarTexto(X + 2 * W / 3, Y + 0.4, W / 3, 0.3, QStringLiteral("Página %%p de %%P"),
                              Direita, Meio, Arial, 6, false, false, false, Preto);
}

void DesenhoRelatorio::DesenharCampo(double X, double Y, double Largura, double Altura, const QString& Rotulo,
                                     const QString& Valor)
{
    campo(X, Y, Largura, Altura, Rotulo);
    // The value's area is the whole box, caption included, and only the bottom alignment keeps the
    // two apart. In a box 0.6 high, 6 pt (0.21 cm) and 8 pt (0.28 cm) just fit one above the
    // other.
    documento_.AdicionarTexto(X + 0.2, Y, Largura - 0.4, Altura, Valor, Esquerda, Inferior, Arial, 8, false,
                              false, false, Preto);
}

void DesenhoRelatorio::DesenharCampoPequeno(double X, double Y, double Largura, double Altura,
                                            const QString& Rotulo, const QString& Valor)
{
    campo(X, Y, Largura, Altura, Rotulo);
    documento_.AdicionarTexto(X + 0.2, Y + 0.05, Largura - 0.4, Altura - 0.1, Valor, Esquerda, Inferior,
                              Arial, 6, false, false, false, Preto);
}

void DesenhoRelatorio::DesenharCampoMultiLinhas(double X, double Y, double Largura, double Altura,
                                                const QString& Rotulo, const QString& Valor, double tamanho,
                                                double deslocamento,
                                                AlinhamentoHorizontal_Constantes alinhamento)
{
    campo(X, Y, Largura, Altura, Rotulo);
    // The height shrinks by the same offset that lowers the top, so the text area still ends at
    // the box's lower edge: a box 1.4 high with offset 0.3 leaves 1.1. The offset must stay below
    // `Altura`.
    documento_.AdicionarTextoMultiLinhas(X + 0.2, Y + deslocamento, Largura - 0.4, Altura - deslocamento,
                                         Valor, alinhamento, Superior, Arial, tamanho, false, false, false,
                                         Preto);
}

void DesenhoRelatorio::DesenharCampoTotal(double X, double Y, double Largura, double Altura,
                                          const QString& Rotulo, const QString& Valor, double TamanhoValor,
                                          bool ValorNegrito)
{
    // This does not use campo, whose caption is 6 pt black. Caption and value share nearly the
    // same width from opposite sides, so the box must be wide enough for both.
    DesenharCaixa(X, Y, Largura, Altura);
    documento_.AdicionarTexto(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, Rotulo, Esquerda, Superior,
                              Arial, 9, true, false, false, CorDestaque);
    documento_.AdicionarTexto(X + 0.2, Y + 0.05, Largura - 0.4, Altura - 0.1, Valor, Direita, Meio, Arial,
                              TamanhoValor, ValorNegrito, false, false, Preto);
}

void DesenhoRelatorio::DesenharTituloColuna(double X, double Y, double Largura, double Altura,
                                            const QString& Texto)
{
    DesenharCaixa(X, Y, Largura, Altura);
    // Top alignment makes one-line and two-line headings of a row start at the same height.
    documento_.AdicionarTextoMultiLinhas(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, Texto, Centro,
                                         Superior, Arial, 6, true, false, false, Preto);
}

void DesenhoRelatorio::DesenharTitulosColunas(double X, double Y, double Altura,
                                              const std::vector<TituloColuna>& titulos)
{
    // Gives an empty view for a column without a group and for an index past the end, so
    // neighbours can be compared without separate bounds checks. Views compare by text, so equal
    // names in different literals form one group.
    const auto grupo = [&](std::size_t i) {
        return i < titulos.size() && titulos[i].Grupo != nullptr ? QStringView(titulos[i].Grupo)
                                                                 : QStringView();
    };
    // The running left edge. With X = 0, `Altura` 1 and widths 2, 3 and 4, the last two grouped,
    // the first heading fills 0 to 2, the group heading spans 2 to 9 in the upper half, and its
    // columns start at 2 and 5 in the lower half.
    double x = X;
    for (std::size_t i = 0; i < titulos.size(); ++i) {
        const TituloColuna& titulo = titulos[i];
        if (titulo.Grupo == nullptr) {
            DesenharTituloColuna(x, Y, titulo.Largura, Altura, QString::fromUtf16(titulo.Texto));
        } else {
            // Only the first column of a run draws the group heading; a name that comes back after
            // a different column starts a new one.
            if (i == 0 || grupo(i - 1) != grupo(i)) {
                double largura = 0;
                // The sum stops at the first column with another name or at the end of the list,
                // where grupo gives an empty view.
                for (std::size_t j = i; grupo(j) == grupo(i); ++j) {
                    largura += titulos[j].Largura;
                }
                DesenharTituloColuna(x, Y, largura, Altura / 2, QString::fromUtf16(titulo.Grupo));
            }
            DesenharTituloColuna(x, Y + Altura / 2, titulo.Largura, Altura / 2,
                                 QString::fromUtf16(titulo.Texto));
        }
        x += titulo.Largura;
    }
}

void DesenhoRelatorio::DesenharCelula(double X, double Y, double Largura, double Altura, const QString& Texto,
                                      const QString& fonte, double tamanho, bool negrito,
                                      AlinhamentoHorizontal_Constantes alinhamento, double margem)
{
    DesenharCaixa(X, Y, Largura, Altura);
    // The margin comes off both sides, so `Largura` must exceed twice `margem`.
    documento_.AdicionarTexto(X + margem, Y, Largura - 2 * margem, Altura, Texto, alinhamento, Meio, fonte,
                              tamanho, negrito, false, false, Preto);
}

void DesenhoRelatorio::campo(double X, double Y, double Largura, double Altura, const QString& Rotulo)
{
    DesenharCaixa(X, Y, Largura, Altura);
    // The caption sits 0.1 from the left edge and the fields' values 0.2, which indents each value
    // under its caption.
    documento_.AdicionarTexto(X + 0.1, Y + 0.05, Largura - 0.2, Altura - 0.1, Rotulo, Esquerda, Superior,
                              Arial, 6, true, false, false, Preto);
}

} // namespace RELATORIOS_NAMESPACE

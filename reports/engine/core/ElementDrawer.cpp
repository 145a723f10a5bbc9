/*
 * Turns stored element records into calls on a Surface, in page centimetres with y growing
 * downwards. The draw method dispatches on the type held by the variant, and the matching
 * operator() works out the geometry. Shapes go out from their own fields, while text first has its
 * macros expanded from the render context, is fitted or wrapped with the metrics of its font, and
 * is then placed in its box by alignment. The surface and the context are held by reference, so
 * both must outlive the drawer.
 */
#include "reports/engine/core/ElementDrawer.h"

#include "reports/engine/core/Funcoes.h"
#include "reports/engine/core/TextLayout.h"

#include <cmath>
#include <optional>

namespace Pradlin {

namespace {

// The arc angles as the old layouts wrote them.
constexpr double Pi = 3.14159265;
constexpr double MeioPi = 3.14159265 / 2;
// The numerator is three times Pi, so this is 270 degrees in radians.
constexpr double TresMeiosPi = 9.42477795 / 2;
constexpr double DoisPi = 6.2831853;

FontSpec fonteDe(const CamposTexto& texto)
{
    return {texto.strFonte, texto.dblTamanhoFonte, texto.bolNegrito, texto.bolItalico, texto.bolSublinhado};
}

// A picture's own size in centimetres, from its resolution (96 dpi when it has none).
QSizeF tamanhoNatural(const QImage& image)
{
    // Dots per metre over 100 gives dots per centimetre: 600 pixels at 3000 dots per metre are 600
    // / 30 = 20 cm. Each axis falls back separately.
    const double porCmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() / 100.0 : 96 / 2.54;
    const double porCmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() / 100.0 : 96 / 2.54;
    return {image.width() / porCmX, image.height() / porCmY};
}

} // namespace

ElementDrawer::ElementDrawer(Surface& saida, const InformacoesExibicao& informacoes)
    : saida_(saida)
    , informacoes_(informacoes)
{}

void ElementDrawer::draw(const Elemento& elemento)
{
    // The visitor needs an overload for each alternative of Elemento; a kind added to the variant
    // without one does not compile.
    std::visit(*this, elemento);
}

void ElementDrawer::operator()(const Linha& linha)
{
    const double direita = linha.dblX + linha.dblLargura;
    const double baixo = linha.dblY + linha.dblAltura;
    if (linha.bolInvertida) {
        // With X 2, Y 3, width 5 and height 1 this runs from (2, 4) to (7, 3); the other branch
        // runs from (2, 3) to (7, 4).
        saida_.line({linha.dblX, baixo}, {direita, linha.dblY}, linha.lngCor, linha.intEspessuraLinha,
                    linha.intEstiloLinha);
    } else {
        saida_.line({linha.dblX, linha.dblY}, {direita, baixo}, linha.lngCor, linha.intEspessuraLinha,
                    linha.intEstiloLinha);
    }
}

void ElementDrawer::operator()(const Caixa& caixa)
{
    // An absent value means no fill, which keeps an unfilled box distinct from one filled with
    // white.
    const auto preenchimento =
        caixa.bolPreenchida ? std::optional<ValorCor>(caixa.lngCorPreenchimento) : std::nullopt;
    saida_.box({caixa.dblX, caixa.dblY}, {caixa.dblX + caixa.dblLargura, caixa.dblY + caixa.dblAltura},
               caixa.lngCor, preenchimento, caixa.intEspessuraLinha);
}

void ElementDrawer::operator()(const CaixaArredondada& caixa)
{
    const double r = caixa.dblRaioArredondamento;
    const double x = caixa.dblX;
    const double y = caixa.dblY;
    const double l = x + caixa.dblLargura;
    const double b = y + caixa.dblAltura;
    // The arc centres lie one radius inside each corner: a 6 x 4 box at (1, 1) with radius 0.5 has
    // l = 7 and b = 5, so they are (1.5, 1.5), (6.5, 1.5), (1.5, 4.5) and (6.5, 4.5).
    const QPointF superiorEsquerdo(x + r, y + r);
    const QPointF superiorDireito(l - r, y + r);
    const QPointF inferiorEsquerdo(x + r, b - r);
    const QPointF inferiorDireito(l - r, b - r);
    const int espessura = caixa.intEspessuraLinha;

    if (caixa.bolPreenchida) {
        // The interior in the fill colour alone: four discs and two crossing bands, so no corner outside
        // the arcs takes the colour.
        const ValorCor fundo = caixa.lngCorPreenchimento;
        for (const QPointF& centro : {superiorEsquerdo, superiorDireito, inferiorEsquerdo, inferiorDireito}) {
            saida_.circle(centro, r, fundo, fundo, espessura);
        }
        // In that example the bands run from (1.5, 1) to (6.5, 5) and from (1, 1.5) to (7, 4.5),
        // leaving just the corner squares to the discs.
        saida_.box({x + r, y}, {l - r, b}, fundo, fundo, espessura);
        saida_.box({x, y + r}, {l, b - r}, fundo, fundo, espessura);
    }

    // The outline comes after the fill, which would otherwise cover it.
    const ValorCor cor = caixa.lngCor;
    // Each arc spans a quarter turn, with angles counted anticlockwise from the right: 0 to 90
    // degrees is the upper right corner, 90 to 180 the upper left.
    saida_.arc(superiorEsquerdo, r, MeioPi, Pi, cor, espessura);
    saida_.arc(superiorDireito, r, 0, MeioPi, cor, espessura);
    saida_.arc(inferiorEsquerdo, r, Pi, TresMeiosPi, cor, espessura);
    saida_.arc(inferiorDireito, r, TresMeiosPi, DoisPi, cor, espessura);
    // The straight sides stop one radius short of the corners, where the arcs take over. Style 0
    // is solid.
    saida_.line({x + r, y}, {l - r, y}, cor, espessura, 0);
    saida_.line({x + r, b}, {l - r, b}, cor, espessura, 0);
    saida_.line({x, y + r}, {x, b - r}, cor, espessura, 0);
    saida_.line({l, y + r}, {l, b - r}, cor, espessura, 0);
}

void ElementDrawer::operator()(const Texto& texto)
{
    // Macros behind the first CR LF are never expanded: the cut comes first.
    const FontSpec fonte = fonteDe(texto);
    const TextMetrics metrics(fonte);
    // Fitting comes after the expansion, because the expanded text is what has to fit the width.
    const QString linha =
        TextLayout::ajustarLargura(ExpandirMacros(TextLayout::primeiraLinha(texto.strTexto), informacoes_),
                                   texto.dblLargura, texto.lngAlinhamentoHorizontal, metrics);
    if (linha.isEmpty()) {
        return;
    }
    // Measured on the fitted line, so centring and right alignment use what is really drawn.
    const double x = TextLayout::posicaoX(texto.dblX, texto.dblLargura, metrics.width(linha),
                                          texto.lngAlinhamentoHorizontal);
    const double y =
        TextLayout::posicaoY(texto.dblY, texto.dblAltura, metrics.height(), texto.lngAlinhamentoVertical);
    saida_.text({x, y}, linha, fonte, texto.lngCor);
}

void ElementDrawer::operator()(const TextoMultiLinhas& texto)
{
    const FontSpec fonte = fonteDe(texto);
    const TextMetrics metrics(fonte);
    const double alturaLinha = metrics.height();
    // Macros are expanded over the whole text before it is split, so unlike in Texto they also
    // work behind a line break, and their values count in the wrapping.
    QStringList linhas =
        TextLayout::linhasQuebradas(ExpandirMacros(texto.strTexto, informacoes_), texto.dblLargura, metrics);
    // Only as many lines as the box holds; the rest are dropped.
    const double cabem = alturaLinha > 0 ? std::floor(texto.dblAltura / alturaLinha) : 0;
    // A box 2 cm high with lines of 0.45 cm holds floor(4.44) = 4, so a fifth line is dropped.
    if (static_cast<double>(linhas.size()) > cabem) {
        // A negative box height gives a negative count, which resize must not receive.
        linhas.resize(cabem > 0 ? static_cast<qsizetype>(cabem) : 0);
    }
    // Uses the lines that remain after the cut, so the block is aligned as a whole: three lines of
    // 0.5 cm are placed as 1.5 cm of text.
    double y =
        TextLayout::posicaoY(texto.dblY, texto.dblAltura, static_cast<double>(linhas.size()) * alturaLinha,
                             texto.lngAlinhamentoVertical);
    for (const QString& linha : linhas) {
        const double x = TextLayout::posicaoX(texto.dblX, texto.dblLargura, metrics.width(linha),
                                              texto.lngAlinhamentoHorizontal);
        if (!linha.isEmpty()) {
            saida_.text({x, y}, linha, fonte, texto.lngCor);
        }
        // Advances for empty lines too, so a blank line keeps its space.
        y += alturaLinha;
    }
}

void ElementDrawer::operator()(const Figura& figura)
{
    if (figura.picFigura.isNull()) {
        return;
    }
    // Without adjustment the record's width and height are ignored, and the picture may reach
    // beyond that box.
    const QSizeF tamanho = figura.bolAjustarTamanho ? QSizeF(figura.dblLargura, figura.dblAltura)
                                                    : tamanhoNatural(figura.picFigura);
    saida_.picture(figura.picFigura, QRectF(QPointF(figura.dblX, figura.dblY), tamanho));
}

} // namespace Pradlin

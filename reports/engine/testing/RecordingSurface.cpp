/*
 * Writes each drawing call as one line of text in `calls`, in the order received, and paints
 * nothing. A text is kept in `texts` and `textPositions` as well, so a test can read it without
 * parsing a line. Nothing here empties the lists: one surface used for several drawings holds them
 * all.
 */
#include "reports/engine/testing/RecordingSurface.h"

namespace Pradlin::test {

namespace {

// Keeps trailing zeros, unlike the element dumps: 1.5 is written "1.50".
QString cm(double value)
{
    return QString::number(value, 'f', 2);
}

QString point(QPointF p)
{
    return QStringLiteral("(%1,%2)").arg(cm(p.x()), cm(p.y()));
}

// "none" tells an absent fill from colour 0, which is written "0".
QString fill(std::optional<ValorCor> value)
{
    return value ? QString::number(*value) : QStringLiteral("none");
}

} // namespace

void RecordingSurface::line(QPointF from, QPointF to, ValorCor color, int width, int style)
{
    calls << QStringLiteral("line %1-%2 color %3 width %4 style %5")
                 .arg(point(from), point(to))
                 .arg(color)
                 .arg(width)
                 .arg(style);
}

void RecordingSurface::box(QPointF corner, QPointF opposite, ValorCor color,
                           std::optional<ValorCor> fillColor, int width)
{
    // The parameter is called `fillColor` because one called `fill` would hide the helper used
    // here.
    calls << QStringLiteral("box %1-%2 color %3 fill %4 width %5")
                 .arg(point(corner), point(opposite))
                 .arg(color)
                 .arg(fill(fillColor))
                 .arg(width);
}

void RecordingSurface::circle(QPointF centre, double radius, ValorCor color,
                              std::optional<ValorCor> fillColor, int width)
{
    calls << QStringLiteral("circle %1 r %2 color %3 fill %4 width %5")
                 .arg(point(centre), cm(radius))
                 .arg(color)
                 .arg(fill(fillColor))
                 .arg(width);
}

void RecordingSurface::arc(QPointF centre, double radius, double start, double end, ValorCor color, int width)
{
    calls << QStringLiteral("arc %1 r %2 from %3 to %4 color %5 width %6")
                 .arg(point(centre), cm(radius), cm(start), cm(end))
                 .arg(color)
                 .arg(width);
}

void RecordingSurface::text(QPointF topLeft, const QString& value, const FontSpec& font, ValorCor color)
{
    // Each style word brings its own leading space, so a plain font leaves no gap: "Arial 10 bold
    // color 0" against "Arial 10 color 0".
    calls << QStringLiteral("text %1 \"%2\" font %3 %4%5%6%7 color %8")
                 .arg(point(topLeft), value, font.nome, QString::number(font.tamanho),
                      font.negrito ? QStringLiteral(" bold") : QString(),
                      font.italico ? QStringLiteral(" italic") : QString(),
                      font.sublinhado ? QStringLiteral(" underline") : QString())
                 .arg(color);
    // Both lists grow together, so the same index gives a text and its corner.
    texts << value;
    textPositions << topLeft;
}

void RecordingSurface::picture(const QImage& image, const QRectF& target)
{
    // The image is measured in pixels, its target in centimetres.
    calls << QStringLiteral("picture %1x%2 at %3 size %4x%5")
                 .arg(image.width())
                 .arg(image.height())
                 .arg(point(target.topLeft()), cm(target.width()), cm(target.height()));
}

} // namespace Pradlin::test

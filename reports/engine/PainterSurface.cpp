/*
 * Draws report shapes, texts and pictures given in centimetres through a QPainter. Positions and
 * sizes go through one factor, pixelsPorCm_, while pen widths also depend on the screen's 96 dpi
 * and font sizes on the device's own dpi. Shapes and texts set the pen, brush or font they need
 * before drawing, so nothing has to carry over from the call before.
 */
#include "reports/engine/PainterSurface.h"

#include "platform/ui/Ui.h"
#include "reports/engine/core/TextMetrics.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace Pradlin {

namespace {

constexpr double CmPerInch = 2.54;
constexpr double ScreenDpi = 96;

Qt::PenStyle penStyleOf(int style)
{
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

// Qt's arc angles are sixteenths of a degree, counter-clockwise from three o'clock.
int sixteenthsOfDegree(double radians)
{
    return static_cast<int>(std::lround(radians * 180 / std::numbers::pi * 16));
}

} // namespace

PainterSurface::PainterSurface(QPainter& painter, double pixelsPorCm)
    : painter_(painter)
    , pixelsPorCm_(pixelsPorCm)
{
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                            QPainter::SmoothPixmapTransform);
    painter_.setBackgroundMode(Qt::TransparentMode);
}

void PainterSurface::setPen(ValorCor color, int width, int style)
{
    // Widths count pixels of the screen at natural size, so paper and PDF look like the preview. Zero is
    // the thinnest line the device can draw.
    const double pixels = std::max(width, 0) * pixelsPorCm_ * CmPerInch / ScreenDpi;
    // At 600 dpi there are about 236.2 pixels to the centimetre, so width 2 gives 2 * 236.2 * 2.54
    // / 96 = 12.5 device pixels.
    QPen pen(platform::colorFromBgr(color), pixels, penStyleOf(style));
    pen.setCapStyle(Qt::SquareCap);
    painter_.setPen(pen);
}

void PainterSurface::setBrush(std::optional<ValorCor> fill)
{
    // No fill sets an explicit empty brush, or the shape would take the fill of the one before.
    painter_.setBrush(fill ? QBrush(platform::colorFromBgr(*fill)) : QBrush(Qt::NoBrush));
}

void PainterSurface::line(QPointF from, QPointF to, ValorCor color, int width, int style)
{
    setPen(color, width, style);
    painter_.drawLine(map(from), map(to));
}

void PainterSurface::box(QPointF corner, QPointF opposite, ValorCor color, std::optional<ValorCor> fill,
                         int width)
{
    setPen(color, width, 0);
    setBrush(fill);
    // Normalized because the two corners may come in either order, which would give a negative
    // width or height.
    painter_.drawRect(QRectF(map(corner), map(opposite)).normalized());
}

void PainterSurface::circle(QPointF centre, double radius, ValorCor color, std::optional<ValorCor> fill,
                            int width)
{
    setPen(color, width, 0);
    setBrush(fill);
    const double r = std::abs(radius) * pixelsPorCm_;
    painter_.drawEllipse(map(centre), r, r);
}

void PainterSurface::arc(QPointF centre, double radius, double start, double end, ValorCor color, int width)
{
    setPen(color, width, 0);
    const double r = std::abs(radius) * pixelsPorCm_;
    const QPointF c = map(centre);
    // Qt wants the span, not the end angle: from pi / 2 to pi it gets 1440 and 1440.
    painter_.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), sixteenthsOfDegree(start),
                     sixteenthsOfDegree(end - start));
}

void PainterSurface::text(QPointF topLeft, const QString& text, const FontSpec& font, ValorCor color)
{
    // The point size that gives the font the size it has on paper at this device's scale.
    QFont qfont = font.toQFont();
    const double dpi = painter_.device()->logicalDpiY();
    // Cancels the device's dpi: a 10-point font at 600 dpi and 236.2 pixels per centimetre stays
    // at 10, while a 96 dpi preview at twice natural size gets 20.
    qfont.setPointSizeF(qfont.pointSizeF() * pixelsPorCm_ * CmPerInch / dpi);
    painter_.setFont(qfont);
    painter_.setPen(platform::colorFromBgr(color));
    const TextMetrics metrics(font);
    // drawText places the baseline, so the ascent of the reference metrics, in centimetres, is
    // added to the top before scaling.
    painter_.drawText(map(QPointF(topLeft.x(), topLeft.y() + metrics.ascent())), text);
}

void PainterSurface::picture(const QImage& image, const QRectF& target)
{
    painter_.drawImage(QRectF(map(target.topLeft()), target.size() * pixelsPorCm_), image);
}

} // namespace Pradlin

#pragma once

#include "reports/engine/core/Constantes.h"
#include "reports/engine/core/FontSpec.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>

namespace Pradlin {

// Where elements draw: every coordinate in centimetres from the paper's top-left corner, colours as
// 0x00BBGGRR values, pen widths in pixels of the screen at natural size (1/96 inch), on every surface alike.
// The preview, the printer and PDF files draw through one implementation; tests record the calls.
class Surface {
public:
    virtual ~Surface() = default;

    // A straight line in the given pen style (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
    // 5 invisible, 6 inside solid).
    virtual void line(QPointF from, QPointF to, ValorCor color, int width, int style) = 0;
    // The rectangle with those opposite corners, outlined in `color`, filled when `fill` is given.
    virtual void box(QPointF corner, QPointF opposite, ValorCor color, std::optional<ValorCor> fill,
                     int width) = 0;
    virtual void circle(QPointF centre, double radius, ValorCor color, std::optional<ValorCor> fill,
                        int width) = 0;
    // An arc running counter-clockwise from `start` to `end`, in radians, 0 pointing right and pi/2 up.
    virtual void arc(QPointF centre, double radius, double start, double end, ValorCor color, int width) = 0;
    // One line of text with its top-left corner at `topLeft`.
    virtual void text(QPointF topLeft, const QString& text, const FontSpec& font, ValorCor color) = 0;
    virtual void picture(const QImage& image, const QRectF& target) = 0;
};

} // namespace Pradlin

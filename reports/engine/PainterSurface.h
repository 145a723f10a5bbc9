#pragma once

#include "reports/engine/core/Surface.h"

class QPainter;

namespace Pradlin {

// The one surface of the preview, the printer and PDF files: a QPainter whose device has the paper's
// top-left corner at its origin and `pixelsPorCm` device pixels to the centimetre. Texts are placed by the
// reference metrics, so every device puts each line where the layout computed it.
class PainterSurface final : public Surface {
public:
    PainterSurface(QPainter& painter, double pixelsPorCm);

    void line(QPointF from, QPointF to, ValorCor color, int width, int style) override;
    void box(QPointF corner, QPointF opposite, ValorCor color, std::optional<ValorCor> fill,
             int width) override;
    void circle(QPointF centre, double radius, ValorCor color, std::optional<ValorCor> fill,
                int width) override;
    void arc(QPointF centre, double radius, double start, double end, ValorCor color, int width) override;
    void text(QPointF topLeft, const QString& text, const FontSpec& font, ValorCor color) override;
    void picture(const QImage& image, const QRectF& target) override;

private:
    QPointF map(QPointF cm) const { return cm * pixelsPorCm_; }
    void setPen(ValorCor color, int width, int style);
    void setBrush(std::optional<ValorCor> fill);

    QPainter& painter_;
    double pixelsPorCm_;
};

} // namespace Pradlin

#pragma once

#include "reports/engine/core/Surface.h"

#include <QStringList>

namespace Pradlin::test {

// A surface that writes down every call, with its coordinates in centimetres to two decimals, so that a
// test can compare what a page draws with what it should.
class RecordingSurface final : public Surface {
public:
    void line(QPointF from, QPointF to, ValorCor color, int width, int style) override;
    void box(QPointF corner, QPointF opposite, ValorCor color, std::optional<ValorCor> fill,
             int width) override;
    void circle(QPointF centre, double radius, ValorCor color, std::optional<ValorCor> fill,
                int width) override;
    void arc(QPointF centre, double radius, double start, double end, ValorCor color, int width) override;
    void text(QPointF topLeft, const QString& text, const FontSpec& font, ValorCor color) override;
    void picture(const QImage& image, const QRectF& target) override;

    QStringList calls;
    // The texts drawn, in order.
    QStringList texts;
    // The top-left corners of the texts drawn.
    QList<QPointF> textPositions;
};

} // namespace Pradlin::test

#include "reports/engine/core/TextMetrics.h"

#include <QImage>

namespace Pradlin {

namespace {

constexpr double ReferenceDpi = 1200;
constexpr double CmPerInch = 2.54;

// A high resolution keeps the rounding of the font engine far below what any output can show.
const QImage& referenceDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(ReferenceDpi / CmPerInch * 100);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

double toCm(qreal devicePixels)
{
    return devicePixels / ReferenceDpi * CmPerInch;
}

} // namespace

TextMetrics::TextMetrics(const FontSpec& font)
    : metrics_(font.toQFont(), &referenceDevice())
{}

double TextMetrics::width(const QString& text) const
{
    return toCm(metrics_.horizontalAdvance(text));
}

double TextMetrics::height() const
{
    return toCm(metrics_.height());
}

double TextMetrics::ascent() const
{
    return toCm(metrics_.ascent());
}

} // namespace Pradlin

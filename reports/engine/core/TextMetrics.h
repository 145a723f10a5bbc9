#pragma once

#include "reports/engine/core/FontSpec.h"

#include <QFontMetricsF>
#include <QString>

namespace Pradlin {

// Extents of texts in centimetres, measured on one reference device whatever the output, so that the
// preview, a PDF and the paper cut and wrap texts at the same characters.
class TextMetrics {
public:
    explicit TextMetrics(const FontSpec& font);

    double width(const QString& text) const;
    // The height of a line, which is also how far printing a line moves down.
    double height() const;
    // From the top of a line to its baseline.
    double ascent() const;

private:
    QFontMetricsF metrics_;
};

} // namespace Pradlin

#pragma once

#include <QColor>

namespace platform {

// Colours as the old forms stored them: an integer 0x00BBGGRR.
QColor colorFromBgr(int bgr);
int bgrFromColor(const QColor& color);

// The old forms measured in twips: 15 to a pixel.
constexpr int twipsToPixels(int twips)
{
    return twips / 15;
}
constexpr int pixelsToTwips(int pixels)
{
    return pixels * 15;
}

// The hourglass for as long as the object lives.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace platform

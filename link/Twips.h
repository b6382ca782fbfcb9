#pragma once
// Window sizes given in twips (1440 to the inch) turned into this screen's pixels.

#include <QWidget>

#include <cmath>

inline int TwipsToPixels(double twips, const QWidget *widget)
{
    const int dpi = widget ? widget->logicalDpiX() : 96;
    return int(std::lround(twips * dpi / 1440.0));
}

inline double PixelsToTwips(int pixels, const QWidget *widget)
{
    const int dpi = widget ? widget->logicalDpiX() : 96;
    return pixels * 1440.0 / dpi;
}

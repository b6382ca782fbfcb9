#pragma once
// The stored window geometry, panel sizes and column widths are twips (1440 per inch).
// They turn into pixels at the screen's logical resolution here and nowhere else.

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

inline double LogicalDpi()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const double dpi = screen->logicalDotsPerInchX();
        if (dpi > 0)
            return dpi;
    }
    return 96.0;
}

inline int TwipsToPixels(double twips)
{
    return static_cast<int>(std::lround(twips * LogicalDpi() / 1440.0));
}

inline double PixelsToTwips(int pixels)
{
    return pixels * 1440.0 / LogicalDpi();
}

#pragma once
// The stored window geometry, panel sizes and column widths are twips (1440 per inch).
// They turn into pixels at the screen's logical resolution here and nowhere else.

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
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

// A hand-edited store can hold any number; no window or column is wider than this.
constexpr double kMaxPixels = 1 << 20;

inline int TwipsToPixels(double twips)
{
    const double pixels = twips * LogicalDpi() / 1440.0;
    if (!std::isfinite(pixels))
        return 0;
    return static_cast<int>(std::lround(std::clamp(pixels, -kMaxPixels, kMaxPixels)));
}

inline double PixelsToTwips(int pixels)
{
    return pixels * 1440.0 / LogicalDpi();
}

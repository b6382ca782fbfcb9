#include "WindowGeometry.h"

#include <algorithm>
#include <cmath>

double PanelSizeOrDefault(double storedTwips, double defaultTwips, double limitTwips)
{
    if (!std::isfinite(storedTwips) || storedTwips < 0)
        return defaultTwips;
    return std::min(storedTwips, std::max(limitTwips, 0.0));
}

#include "WindowGeometry.h"

#include <algorithm>
#include <cmath>

QRect FitFrameToArea(const QRect &frame, const QRect &available, const QSize &fallbackSize)
{
    if (available.isEmpty())
        return frame;
    QSize size = frame.size();
    if (size.width() <= 0 || size.height() <= 0)
        size = fallbackSize;
    size = size.boundedTo(available.size()).expandedTo(QSize(1, 1));
    const int left = std::clamp(frame.left(), available.left(), available.right() - size.width() + 1);
    const int top = std::clamp(frame.top(), available.top(), available.bottom() - size.height() + 1);
    return {QPoint(left, top), size};
}

double PanelSizeOrDefault(double storedTwips, double defaultTwips, double limitTwips)
{
    if (!std::isfinite(storedTwips) || storedTwips < 0)
        return defaultTwips;
    return std::min(storedTwips, std::max(limitTwips, 0.0));
}

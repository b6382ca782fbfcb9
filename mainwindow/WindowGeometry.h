#pragma once
// The stored window frame and panel sizes come from a file a user may edit: they are made
// to fit the screen before the window takes them (a width of 600000 twips would otherwise
// ask for a window of 32767 pixels and gigabytes of memory).

#include <QRect>
#include <QSize>

// The frame limited to the available area: no wider or higher than the area, a size of
// zero or less replaced by fallbackSize (itself limited), and moved, keeping its size, so
// that it lies wholly inside the area.
QRect FitFrameToArea(const QRect &frame, const QRect &available, const QSize &fallbackSize);

// A stored panel size in twips: the default when it is negative or not a number, at most
// limitTwips (the room the screen has for it).
double PanelSizeOrDefault(double storedTwips, double defaultTwips, double limitTwips);

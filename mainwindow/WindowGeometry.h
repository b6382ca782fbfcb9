#pragma once
// The stored panel sizes come from a file a user may edit: they are made to fit the
// screen before the window takes them. (The main window's frame is fitted to its screen by
// platform/StoredWindowFrame's FitFrameToAreas.)

// A stored panel size in twips: the default when it is negative or not a number, at most
// limitTwips (the room the screen has for it).
double PanelSizeOrDefault(double storedTwips, double defaultTwips, double limitTwips);

#pragma once
// The position display beside the tabs: where the selected row stands in its list.

#include <QString>

// "3 / 30": the 1-based index of the row in the list's present order and the row count.
QString PositionDisplayText(int index, int count);

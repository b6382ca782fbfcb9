#pragma once
// The range boxes of the read dialog: a box's value is the number its text begins with
// (0 when it begins with none), taken to the nearest whole number, a half to the even one;
// the first and last position are kept within the configured range and in order.

#include <QString>

int RangeBoxValue(const QString &text);

struct RangeBoxes
{
    QString from;
    QString to;
};

// The first box lost the focus: below `minimum` becomes `minimum`; a last position
// below the first makes the first take the text of the last.
RangeBoxes ClampRangeFrom(RangeBoxes boxes, int minimum);
// The last box lost the focus: above `maximum` becomes `maximum`; below the first it
// takes the text of the first.
RangeBoxes ClampRangeTo(RangeBoxes boxes, int maximum);

/*
 * Turns the text of the range boxes into whole numbers and keeps a first and last position within
 * a limit and in order.
 */
#include "ReadRanges.h"

#include <cmath>

// For example " 12abc" gives 12, "2.5" gives 2, "3.5" gives 4, and "-" or an empty text gives 0.
int RangeBoxValue(const QString &text)
{
    // Blanks before the number are passed over; "." is the only decimal point.
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    bool digits = false;
    while (i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9') {
        ++i;
        digits = true;
    }
    if (i < text.size() && text.at(i) == u'.') {
        ++i;
        while (i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9') {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    if (!ok)
        return 0;
    // nearbyint rounds a half to the even neighbour in the default rounding mode.
    return static_cast<int>(std::nearbyint(value));
}

RangeBoxes ClampRangeFrom(RangeBoxes boxes, int minimum)
{
    if (RangeBoxValue(boxes.from) < minimum)
        boxes.from = QString::number(minimum);
    // The box just left is the one that yields: with first "8" and last "5", first becomes "5".
    if (RangeBoxValue(boxes.to) < RangeBoxValue(boxes.from))
        boxes.from = boxes.to;
    return boxes;
}

RangeBoxes ClampRangeTo(RangeBoxes boxes, int maximum)
{
    if (RangeBoxValue(boxes.to) > maximum)
        boxes.to = QString::number(maximum);
    // Checked after the limit: with maximum 100 and first "20", a last of "250" becomes "100" and
    // a last of "10" becomes "20".
    if (RangeBoxValue(boxes.to) < RangeBoxValue(boxes.from))
        boxes.to = boxes.from;
    return boxes;
}

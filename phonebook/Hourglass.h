#pragma once
// The hourglass pointer for the length of a scope, for list work that takes a moment.

#include <QApplication>
#include <QCursor>

class HourglassScope
{
public:
    HourglassScope() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourglassScope() { QApplication::restoreOverrideCursor(); }
    HourglassScope(const HourglassScope &) = delete;
    HourglassScope &operator=(const HourglassScope &) = delete;
};

#pragma once
// The hourglass pointer for the length of a scope, for work that takes a moment:
//
//     {
//         const platform::WaitCursor hourglass;
//         ... // list work, a phone exchange
//     } // the pointer is back as it was, also on an early return
//
// Scopes nest (Qt stacks the override cursors). For a busy state that a window switches on
// and off outside one scope, hold a std::optional<platform::WaitCursor> and emplace/reset it.

#include <QCursor>
#include <QGuiApplication>

namespace platform {

class WaitCursor
{
public:
    explicit WaitCursor(Qt::CursorShape shape = Qt::WaitCursor)
    {
        QGuiApplication::setOverrideCursor(QCursor(shape));
    }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace platform

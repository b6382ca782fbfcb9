#pragma once
// The one window of a kind that a parent window holds open: a modeless window that is
// opened again brings the open one forward instead of stacking a second one on it.

#include <QWidget>

namespace platform {

// The first direct child of `parent` of type W for which stillOpen(W &) holds (a closed
// window may linger until it is deleted); nullptr when there is none or no parent.
template <typename W, typename StillOpen> W *OpenChildWindow(QWidget *parent, StillOpen stillOpen)
{
    if (!parent)
        return nullptr;
    for (W *window : parent->findChildren<W *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (stillOpen(*window))
            return window;
    }
    return nullptr;
}

} // namespace platform

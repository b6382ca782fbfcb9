#include "TabControl.h"

#include <QDragEnterEvent>

TabControl::TabControl(QWidget *parent) : QTabWidget(parent)
{
    // Dropping on the tab control itself is refused; the lists handle their own drags.
    setAcceptDrops(true);
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = m_current < 0 ? 0 : m_current;
        m_current = index;
        // The first page added is no change the program asked for.
        if (previous == index && count() <= 1)
            return;
        Q_EMIT tabClicked(previous);
    });
}

void TabControl::dragEnterEvent(QDragEnterEvent *event)
{
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}

void TabControl::dragMoveEvent(QDragMoveEvent *event)
{
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}

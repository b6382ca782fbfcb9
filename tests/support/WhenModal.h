#pragma once
// For a test that opens a modal window whose opener waits in exec(): `act` runs on the
// window of that objectName once it is the active modal window.

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

inline void WhenModal(const QString &name, const std::function<void(QWidget *)> &act)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [name, act, poll] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w->objectName() == name) {
            // The poll keeps itself alive until it finds its window; then it lets go (the
            // copy that runs here lives on until it returns).
            *poll = nullptr;
            act(w);
        } else
            QTimer::singleShot(0, *poll);
    };
    QTimer::singleShot(0, *poll);
}

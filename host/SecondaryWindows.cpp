/*
 * Looks a window up by a name built from its enum number: the value 3 finds the top-level widget
 * "Form3", hidden or not.
 */
#include "host/SecondaryWindows.h"

#include <QApplication>
#include <QWidget>

QWidget *SecondaryWindowOf(ActiveWindow id)
{
    if (id == ActiveWindow::Main)
        return nullptr;
    const QString name = QStringLiteral("Form") + QString::number(static_cast<int>(id));
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name)
            return w;
    }
    return nullptr;
}

#include "mainwindow/PositionDisplay.h"

QString PositionDisplayText(int index, int count)
{
    return QStringLiteral("%1 / %2").arg(index).arg(count);
}

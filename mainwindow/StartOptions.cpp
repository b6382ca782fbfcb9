#include "mainwindow/StartOptions.h"

#include "lists/ListKindTraits.h"

#include <QFileInfo>

StartOptions ParseCommandLine(const QStringList &args)
{
    StartOptions options;
    QStringList rest;
    for (const QString &arg : args) {
        // Whole arguments only: a path such as /home/x/tray.tlf must stay a path.
        if (arg.compare(u"/debug0", Qt::CaseInsensitive) == 0) {
            options.debug0 = true;
            options.debug = true;
        } else if (arg.compare(u"/debug", Qt::CaseInsensitive) == 0) {
            options.debug = true;
        } else if (arg.compare(u"/tray", Qt::CaseInsensitive) == 0) {
            options.tray = true;
        } else if (arg.compare(u"/nosplash", Qt::CaseInsensitive) == 0) {
            options.nosplash = true;
        } else if (!arg.trimmed().isEmpty()) {
            rest.append(arg);
        }
    }
    // A name with blanks given without quotes arrives in pieces; put it back together.
    options.fileArgument = rest.join(QLatin1Char(' '));
    const QString suffix = QFileInfo(options.fileArgument).suffix().toLower();
    for (ListKind kind : {ListKind::SMS, ListKind::Calls, ListKind::Alarms}) {
        if (ListFileExtension(kind) == QLatin1Char('.') + suffix)
            options.fileKind = kind;
    }
    return options;
}

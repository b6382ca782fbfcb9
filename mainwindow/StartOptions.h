#pragma once

#include <QString>
#include <QStringList>

// What the command line asked for.
struct StartOptions
{
    bool debug = false;
    bool debug0 = false;
    bool tray = false;
    bool nosplash = false;
    QString fileArgument;
};

// args without the program name; switches are whole arguments in any letter case, everything
// else is kept unchanged as the file to open.
StartOptions ParseCommandLine(const QStringList &args);

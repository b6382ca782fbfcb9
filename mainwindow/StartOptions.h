#pragma once

#include "common/ListTypes.h"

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
    // The list the file goes into: a double-clicked ".sms", ".svo" or ".alm" opens into its own
    // list (read as a phone book it would show nonsense and could be saved over as one); any
    // other name is a phone-book file.
    ListKind fileKind = ListKind::PhoneBook;
};

// args without the program name; switches are whole arguments in any letter case, everything
// else is kept unchanged as the file to open.
StartOptions ParseCommandLine(const QStringList &args);

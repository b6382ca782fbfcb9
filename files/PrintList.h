#pragma once
// Printing the list of the active tab on the default printer, every row or the selected
// ones, each kind in its own layout. Nothing is kept between two prints.

#include <QString>
#include <QStringList>
#include <optional>

class MainWindowHost;
class QWidget;

// printAll false prints the selected rows only. The message window that shows one SMS
// passes its (edited) text: then only the SMS list's current row is printed, with that
// text. A failure shows "Nastaly potíže při tisku.".
void PrintCurrentList(MainWindowHost &host, bool printAll,
                      const std::optional<QString> &shownMessageText = {});

// Prints plain lines one below the other in the font (a report of a window), with the
// hourglass meanwhile. A failure shows "Nastaly potíže při tisku." over parent.
void PrintTextLines(const QStringList &lines, const QString &fontFamily, double points, QWidget *parent);

#pragma once
// The two openers of the alarm editor, which every part of the program uses. Both show
// the editor modal over the main window and return when it has closed: true when an
// alarm was stored (a new one, or an edited one with a field changed).

#include <QDate>
#include <QString>

class MainWindowHost;

// A new alarm: typeIndex 0 "Alarm", 1 "Setkání", 2 "Volání", 3 "Narozeniny"; text the
// note or the number; day the date (an invalid date is today). Nothing opens while all
// slots hold an alarm.
bool NewAlarmDialog(MainWindowHost &host, int typeIndex, const QString &text, const QDate &day = QDate());
// The alarm in the row (0-based) of the alarm list, which becomes its selected row.
bool EditAlarmDialog(MainWindowHost &host, int row);

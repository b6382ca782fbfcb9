#pragma once
// The box that announces a due alarm ("Telkavo - aktivní alarm   ! ! ! ") or warns ahead
// of one ("Telkavo - upozornění na alarm"), and its answer.

#include <QString>

class MainWindowHost;
class QTreeWidgetItem;
struct AlarmRow;

// The text of the box; minutesAhead 0 for a due alarm.
QString AlarmNoticeText(const AlarmRow &row, int minutesAhead, bool onlineAlarm);

// Shows the box for the row of the alarm list. A warning about a one-time alarm offers
// to deactivate it (Yes by default); with OnlineAlarm the slot is then written at once,
// but only while no other exchange or long operation runs. The row's notice-pending flag
// is cleared once the box has closed.
void ShowAlarmNotice(MainWindowHost &host, QTreeWidgetItem *row, int minutesAhead);

#pragma once
// The numbered picture tables of the main window. The numbers are the program's own
// (toolbar pictures, memory tags, SMS states ...) and each is mapped here, once, to a
// theme icon where one fits and to one of our small SVGs in resources/icons, named for
// what it shows ("sms-unread.svg"), so a bare desktop and the tests get pictures too.

#include "link/StatusSink.h"

#include <QIcon>

class QTreeWidgetItem;

// ImageList1: toolbar keys, tray (22 normal, 29 while a phone exchange runs),
// navigation-panel nodes.
QIcon MainIcon(int number);
// ImageList2: small icons of the phone-book, call and SMS rows (MemoryIcon, SMS states).
QIcon RowIcon(int number);
// Small icons of the alarm rows by AlarmType 1..4.
QIcon AlarmTypeIcon(int type);
// ImageList4: 1 ascending, 2 descending header arrow.
QIcon SortArrowIcon(int number);
// The state picture of status panel 7.
QIcon PortIcon(PortPicture picture);

// A row's small icon is a number the program reads back (memory tag, SMS state,
// AlarmType; 0 = none). It is kept in the first cell and the picture follows it:
// alarm lists use AlarmTypeIcon, every other list RowIcon.
int SmallIcon(const QTreeWidgetItem *row);
void SetSmallIcon(QTreeWidgetItem *row, int number);
// Takes the picture again when it came from another table than the row's list uses (the
// number was set before the row went into this list); a row that already shows the
// right picture is left alone, so rows moving within their list cost nothing here.
void RefreshSmallIcon(QTreeWidgetItem *row);

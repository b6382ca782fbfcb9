/*
 * Binds the alarm editor and the calendar window to the main window's commands and menu items. The
 * selection and today's date are read when a command or item runs, not when it is registered. The
 * new and edit items just forward to their commands, while the calendar items and the phone book
 * item open their window themselves, after giving up if the host is busy.
 */
#include "alarms/InstallAlarmWindows.h"

#include "alarms/AlarmEditorDialog.h"
#include "alarms/AlarmRules.h"
#include "alarms/AlarmSlots.h"
#include "alarms/CalendarWindow.h"
#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/Clock.h"

namespace {

QDate today()
{
    return platform::clock().now().date();
}

// The alarm list's selected row (0-based), -1 without one.
int selectedAlarmRow(MainWindowHost &host)
{
    ReportList *alarms = host.list(ListKind::Alarms);
    const QTreeWidgetItem *row = alarms ? alarms->selectedRow() : nullptr;
    // The current row may be unselected, and that counts as no selection. The cast is there
    // because indexOfTopLevelItem takes a non-const pointer.
    return row && row->isSelected() ? alarms->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(row)) : -1;
}

} // namespace

void InstallAlarmWindows(MainWindowHost &host)
{
    MainWindowHost *h = &host;
    host.registerCommand(Command::NewAlarm, [h] { NewAlarmDialog(*h, 0, QString(), today()); });
    host.registerCommand(Command::EditAlarm, [h] {
        const int row = selectedAlarmRow(*h);
        if (row >= 0)
            EditAlarmDialog(*h, row);
    });
    // The command opens the calendar modally; the two menu items below pass false and return at
    // once.
    host.registerCommand(Command::Calendar, [h] { CalendarWindow::open(*h, today(), true); });

    host.registerMenuItem(MenuItem::AlarmNew, [h] { h->runCommand(Command::NewAlarm); });
    host.registerMenuItem(MenuItem::AlarmEdit, [h] { h->runCommand(Command::EditAlarm); });
    // The day of the selected alarm; today for an empty slot.
    host.registerMenuItem(MenuItem::AlarmCalendar, [h] {
        if (h->isBusy())
            return;
        ReportList *alarms = h->list(ListKind::Alarms);
        const int row = selectedAlarmRow(*h);
        // With no row selected the time stays an invalid QDateTime, so it ends up as today, just
        // like a slot whose text gives no valid time.
        const QDateTime when =
            row >= 0 ? AlarmDateTime(cellText(alarms->row(row), AlarmColumn::DateTime)) : QDateTime();
        CalendarWindow::open(*h, when.isValid() ? when.date() : today(), false);
    });
    // A call alarm for the phone book's current entry.
    host.registerMenuItem(MenuItem::PhoneBookNewAlarm, [h] {
        if (h->isBusy())
            return;
        ReportList *phoneBook = h->list(ListKind::PhoneBook);
        const QTreeWidgetItem *entry = phoneBook ? phoneBook->selectedRow() : nullptr;
        if (!entry)
            return;
        NewAlarmDialog(*h, 2, cellText(entry, PhoneBookColumn::Number), today());
    });
    // The tray's "Kalendář ...".
    host.registerMenuItem(MenuItem::PhoneCalendar, [h] {
        if (h->isBusy())
            return;
        CalendarWindow::open(*h, today(), false);
    });
}

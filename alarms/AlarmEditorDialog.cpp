/*
 * Opens the alarm editor for a new alarm or for an existing row: the window is built, filled by
 * one of the prepare methods, then run modally.
 */
#include "alarms/AlarmEditorDialog.h"

#include "alarms/AlarmEditorWindow.h"
#include "alarms/AlarmSlots.h"
#include "host/MainWindowHost.h"
#include "lists/ReportList.h"

namespace {

bool runEditor(AlarmEditorWindow &editor)
{
    editor.exec();
    // The dialog's own result would not do: OK accepts the window even when no field of an edited
    // alarm differs.
    return editor.changed();
}

} // namespace

bool NewAlarmDialog(MainWindowHost &host, int typeIndex, const QString &text, const QDate &day)
{
    // The place found is counted from 1, so 0 means that the list is full.
    if (FindFreeAlarmSlot(host.list(ListKind::Alarms)) == 0)
        return false;
    AlarmEditorWindow editor(host, host.dialogParent());
    editor.prepareNew(typeIndex, text, day);
    return runEditor(editor);
}

bool EditAlarmDialog(MainWindowHost &host, int row)
{
    ReportList *alarms = host.list(ListKind::Alarms);
    QTreeWidgetItem *item = alarms ? alarms->row(row) : nullptr;
    if (!item)
        return false;
    alarms->clearSelection();
    alarms->setCurrentItem(item);
    item->setSelected(true);
    AlarmEditorWindow editor(host, host.dialogParent());
    editor.prepareEdit(row);
    return runEditor(editor);
}

#include "AlarmTransfer.h"

#include "AlarmCollisionDialog.h"
#include "AlarmSlots.h"
#include "AlarmVCalendar.h"

#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "objectstore/ObjectTransfer.h"
#include "phonebook/NameReferences.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "settings/SettingsRecord.h"

#include <QList>
#include <QSet>
#include <QStringList>

namespace {

QString slotText(const QTreeWidgetItem *row)
{
    return QString::number(AlarmSlotNumber(row));
}

void setNoticePending(QTreeWidgetItem *row, const QString &active)
{
    row->setData(0, AlarmNoticePendingRole, active == u"Ano");
}

// Slots whose note lost characters on the way to Windows-1250, told once per write.
void tellLostCharacters(MainWindowHost &host, const QStringList &slotNumbers)
{
    if (slotNumbers.isEmpty())
        return;
    platform::messageBox(
        QStringLiteral("Poznámka alarmu #") + slotNumbers.join(QStringLiteral(", #")) +
            QStringLiteral(" obsahuje znaky, které telefon neuloží; zapsány jsou jako \"?\"."),
        QStringLiteral("Zápis alarmů"), platform::MsgButton::Ok, platform::MsgIcon::Information,
        platform::MsgButton::Ok, host.dialogParent());
}

// One slot written or deleted; a lost character adds the slot to *lostSlots.
bool writeSlot(MainWindowHost &host, QTreeWidgetItem *item, QStringList *lostSlots)
{
    const AlarmRow row = alarmRowOf(item);
    const int slot = AlarmSlotNumber(item);
    host.setStatusPanelText(1, QStringLiteral("... zapisuji alarm #") + slotText(item));
    if (row.typeIcon == 0) {
        if (!objectstore::DeleteCalendarSlot(slot)) {
            ShowCommError();
            host.setStatusPanelText(1, QStringLiteral("!!! Chyba při mazání alarmu #") + slotText(item));
            return false;
        }
    } else {
        const AlarmVCalendarHex text = BuildAlarmVCalendarHex(row, NameToNumberOf(host));
        if (text.lostCharacters)
            lostSlots->append(slotText(item));
        if (!objectstore::WriteCalendarSlot(slot, text.hex)) {
            ShowCommError();
            host.setStatusPanelText(1, QStringLiteral("!!! Chyba při zápisu alarmu #") + slotText(item));
            return false;
        }
    }
    host.setStatusPanelText(1, QString());
    return true;
}

bool probePhone()
{
    if (objectstore::SendExpectingOk(QStringLiteral("AT")))
        return true;
    ShowCommError();
    return false;
}

// The state of one reading batch.
struct ReadBatch
{
    AlarmCollisionAnswer answer = AlarmCollisionAnswer::Overwrite;
    int failed = 0;
    // Rows that took a moved alarm in this batch: a later slot never overwrites them.
    QSet<QTreeWidgetItem *> movedInto;
};

void overwriteRow(MainWindowHost &host, QTreeWidgetItem *item, const AlarmRow &record)
{
    const AlarmRow before = alarmRowOf(item);
    AlarmRow after = record;
    after.position = before.position;
    setNoticePending(item, record.active);
    if (after != before) {
        writeRow(item, after);
        host.setModified(ListKind::Alarms, true);
    }
}

// Asks about one collision; the answer becomes the batch's.
AlarmCollisionAnswer askCollision(MainWindowHost &host, const AlarmRow &row, const AlarmRow &record,
                                  bool phoneEmpty, int slot, int freeRow)
{
    AlarmCollisionDialog dialog(row, record, phoneEmpty, slot, freeRow, host.dialogParent());
    dialog.exec();
    return dialog.answer();
}

void readSlot(MainWindowHost &host, QTreeWidgetItem *item, ReadBatch &batch)
{
    const int slot = AlarmSlotNumber(item);
    host.setStatusPanelText(1, QStringLiteral("... načítám alarm #") + slotText(item));
    const objectstore::ObjectRead read = objectstore::ReadCalendarSlot(slot);
    if (!read.answered) {
        ShowCommError();
        ++batch.failed;
        return;
    }
    AlarmRow record;
    const AlarmRow row = alarmRowOf(item);
    // A slot the phone holds arms the row by its own mark; an empty one leaves the flag.
    if (read.stored) {
        ParseAlarmVCalendar(platform::fromCodePage(read.bytes), record, NumberToNameOf(host));
        setNoticePending(item, row.active);
    }

    // A row that took a moved alarm in this batch keeps it: the moved alarm has no other
    // place in the list, and "Přepsat vše" must not drop it.
    if (batch.movedInto.contains(item))
        return;
    if (batch.answer == AlarmCollisionAnswer::OverwriteAll) {
        overwriteRow(host, item, record);
        return;
    }
    batch.answer = AlarmCollisionAnswer::Overwrite;
    if (Configuration.AlmReadConfirm && AlarmCollides(row, record)) {
        batch.answer =
            askCollision(host, row, record, !read.stored, slot, FindFreeAlarmSlot(item->treeWidget()));
        if (batch.answer == AlarmCollisionAnswer::Cancel || batch.answer == AlarmCollisionAnswer::Skip)
            return;
    }
    if (batch.answer == AlarmCollisionAnswer::Move) {
        QTreeWidget *list = item->treeWidget();
        const int freeRow = FindFreeAlarmSlot(list);
        if (freeRow <= 0)
            return; // nowhere to move it: the row keeps its alarm
        QTreeWidgetItem *target = list->topLevelItem(freeRow - 1);
        AlarmRow moved = alarmRowOf(item);
        moved.position = alarmRowOf(target).position;
        writeRow(target, moved);
        target->setData(0, AlarmNoticePendingRole, item->data(0, AlarmNoticePendingRole));
        batch.movedInto.insert(target);
        host.setModified(ListKind::Alarms, true);
    }
    overwriteRow(host, item, record);
}

// The rows a batch works on, taken before it starts.
QList<QTreeWidgetItem *> rowsOf(ReportList *list, bool all)
{
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < list->rowCount() && i < AlarmSlotCount; ++i) {
        if (all || list->row(i)->isSelected())
            rows.append(list->row(i));
    }
    return rows;
}

} // namespace

int AlarmSlotNumber(const QTreeWidgetItem *row)
{
    return row ? alarmRowOf(row).position.remove(u' ').toInt() : 0;
}

bool AlarmCollides(const AlarmRow &row, const AlarmRow &record)
{
    if (row.typeIcon <= 0)
        return false;
    return record.typeIcon != row.typeIcon || record.dateTime != row.dateTime ||
           record.active != row.active || record.repetition != row.repetition || record.note != row.note ||
           record.type != row.type;
}

bool WriteAlarmToPhone(MainWindowHost &host, int row)
{
    ReportList *list = host.list(ListKind::Alarms);
    if (row < 0 || row >= list->rowCount())
        return false;
    QStringList lost;
    const bool written = writeSlot(host, list->row(row), &lost);
    tellLostCharacters(host, lost);
    return written;
}

void WriteAlarmsToPhone(MainWindowHost &host, int all, int row)
{
    ReportList *list = host.list(ListKind::Alarms);
    ClearAbortRequest();
    if (all == 0 && row == 0 &&
        platform::messageBox(QStringLiteral("Opravdu aktualizovat v telefonu vybrané položky alarmů ?"),
                             QStringLiteral("Pozor"), platform::MsgButton::Yes | platform::MsgButton::No,
                             platform::MsgIcon::Warning, platform::MsgButton::No,
                             host.dialogParent()) != platform::MsgButton::Yes)
        return;
    host.setStatusPanelText(2, QStringLiteral("ESC - přerušit "));
    {
        const BusyScope busy(host);
        if (probePhone()) {
            QList<QTreeWidgetItem *> rows;
            if (row > 0) {
                if (row <= list->rowCount())
                    rows.append(list->row(row - 1));
            } else {
                rows = rowsOf(list, all != 0);
            }
            QStringList lost;
            int failed = 0;
            for (QTreeWidgetItem *item : std::as_const(rows)) {
                if (list->indexOfTopLevelItem(item) >= 0 && !writeSlot(host, item, &lost))
                    ++failed;
                if (AbortRequested())
                    break;
            }
            if (failed > 0 && rows.size() > 1)
                host.setStatusPanelText(1,
                                        QStringLiteral("!!! Nezapsáno alarmů : ") + QString::number(failed));
            else if (AbortRequested() && failed == 0)
                host.setStatusPanelText(1, QStringLiteral("Přerušeno uživatelem "));
            tellLostCharacters(host, lost);
        }
    }
    host.setStatusPanelText(2, QString());
}

bool ReadAlarmsFromPhone(MainWindowHost &host, bool all)
{
    ReportList *list = host.list(ListKind::Alarms);
    ClearAbortRequest();
    host.setStatusPanelText(1, QString());
    host.setStatusPanelText(2, QStringLiteral("ESC - přerušit "));
    bool complete = false;
    {
        const BusyScope busy(host);
        if (probePhone()) {
            ReadBatch batch;
            const QList<QTreeWidgetItem *> rows = rowsOf(list, all);
            for (QTreeWidgetItem *item : rows) {
                if (list->indexOfTopLevelItem(item) >= 0)
                    readSlot(host, item, batch);
                if (batch.answer == AlarmCollisionAnswer::Cancel || AbortRequested())
                    break;
            }
            if (batch.failed > 0)
                host.setStatusPanelText(1, QStringLiteral("!!! Nenačteno alarmů : ") +
                                               QString::number(batch.failed));
            else
                host.setStatusPanelText(1, AbortRequested() ? QStringLiteral(" Přerušeno uživatelem ")
                                                            : QString());
            complete = batch.failed == 0 && !AbortRequested() && batch.answer != AlarmCollisionAnswer::Cancel;
        }
        host.setStatusPanelText(2, QString());
        host.reapplyListOrder(ListKind::Alarms);
        host.updateTabCaption(ListKind::Alarms);
    }
    return complete;
}

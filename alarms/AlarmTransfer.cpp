#include "AlarmTransfer.h"

#include "AlarmCollisionDialog.h"
#include "AlarmSlots.h"
#include "AlarmVCalendar.h"

#include "host/AbortHintScope.h"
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

// What one write tells the user at its end, in one message.
struct WriteNotice
{
    QStringList lostCharacters; // slots whose note had characters Windows-1250 lacks
    QStringList noteLineBreaks; // slots whose note held CR, LF or Ctrl-Z
    QStringList invalidDates;   // slots not written for their date
};

void tellWriteNotice(MainWindowHost &host, const WriteNotice &notice)
{
    QStringList lines;
    if (!notice.lostCharacters.isEmpty())
        lines << QStringLiteral("Poznámka alarmu #") + notice.lostCharacters.join(QStringLiteral(", #")) +
                     QStringLiteral(" obsahuje znaky, které telefon neuloží; zapsány jsou jako \"?\".");
    if (!notice.noteLineBreaks.isEmpty())
        lines << QStringLiteral("Poznámka alarmu #") + notice.noteLineBreaks.join(QStringLiteral(", #")) +
                     QStringLiteral(" smí mít jen jeden řádek: konce řádků jsou zapsány jako mezera, "
                                    "znak Ctrl-Z je vynechán.");
    for (const QString &slot : notice.invalidDates)
        lines << QStringLiteral("Alarm #") + slot + QStringLiteral(" má neplatné datum, nezapsán.");
    if (lines.isEmpty())
        return;
    platform::messageBox(lines.join(u'\n'), QStringLiteral("Zápis alarmů"), platform::MsgButton::Ok,
                         notice.invalidDates.isEmpty() ? platform::MsgIcon::Information
                                                       : platform::MsgIcon::Warning,
                         platform::MsgButton::Ok, host.dialogParent());
}

enum class SlotWrite { Written, Failed, Unknown, InvalidDate };

// Panel 1 after unknown slots were passed over.
QString unknownSlotsText(const ReportList *list, int unknown)
{
    for (int i = 0; i < list->rowCount(); ++i) {
        if (!IsUnknownAlarmSlot(alarmRowOf(list->row(i))))
            return QStringLiteral("!!! Nenačtené alarmy nezapsány : ") + QString::number(unknown);
    }
    return QStringLiteral(" Alarmy nebyly načteny - nezapsány");
}

// One slot written or deleted. An unknown slot is left as the phone has it, and a row
// whose date cannot be read is not written at all.
SlotWrite writeSlot(MainWindowHost &host, QTreeWidgetItem *item, WriteNotice &notice)
{
    const AlarmRow row = alarmRowOf(item);
    if (IsUnknownAlarmSlot(row))
        return SlotWrite::Unknown;
    const int slot = AlarmSlotNumber(item);
    host.setStatusPanelText(MainPanel::Message, QStringLiteral("... zapisuji alarm #") + slotText(item));
    if (row.typeIcon == 0) {
        if (!objectstore::DeleteCalendarSlot(slot)) {
            ShowCommError();
            host.setStatusPanelText(MainPanel::Message,
                                    QStringLiteral("!!! Chyba při mazání alarmu #") + slotText(item));
            return SlotWrite::Failed;
        }
    } else {
        const AlarmVCalendarHex text = BuildAlarmVCalendarHex(row, NameToNumberOf(host));
        if (text.invalidDate) {
            notice.invalidDates.append(slotText(item));
            host.setStatusPanelText(MainPanel::Message, QStringLiteral("!!! Alarm #") + slotText(item) +
                                                            QStringLiteral(" má neplatné datum, nezapsán."));
            return SlotWrite::InvalidDate;
        }
        if (text.lostCharacters)
            notice.lostCharacters.append(slotText(item));
        if (text.noteLineBreaks)
            notice.noteLineBreaks.append(slotText(item));
        if (!objectstore::WriteCalendarSlot(slot, text.hex)) {
            ShowCommError();
            host.setStatusPanelText(MainPanel::Message,
                                    QStringLiteral("!!! Chyba při zápisu alarmu #") + slotText(item));
            return SlotWrite::Failed;
        }
    }
    host.setStatusPanelText(MainPanel::Message, QString());
    return SlotWrite::Written;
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
        host.listChanged(ListKind::Alarms, ListRefresh::CaptionOnly);
    }
}

// A slot the phone would not tell: its row becomes unknown, so that no write deletes or
// overwrites what the phone may hold there. An alarm of the list stays while the user asked
// to be asked before one is overwritten (no question can show content nobody saw), and so
// does an alarm moved into the row in this batch.
void forgetSlot(MainWindowHost &host, QTreeWidgetItem *item, const ReadBatch &batch)
{
    const AlarmRow row = alarmRowOf(item);
    if (batch.movedInto.contains(item) || (row.typeIcon > 0 && Configuration.AlmReadConfirm &&
                                           batch.answer != AlarmCollisionAnswer::OverwriteAll))
        return;
    const AlarmRow unknown = UnknownAlarmSlot(row.position);
    item->setData(0, AlarmNoticePendingRole, false);
    if (unknown != row) {
        writeRow(item, unknown);
        host.listChanged(ListKind::Alarms, ListRefresh::CaptionOnly);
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
    host.setStatusPanelText(MainPanel::Message, QStringLiteral("... načítám alarm #") + slotText(item));
    const objectstore::ObjectRead read = objectstore::ReadCalendarSlot(slot);
    if (!read.answered || !read.complete) {
        ShowCommError();
        ++batch.failed;
        forgetSlot(host, item, batch);
        return;
    }
    AlarmRow record;
    const AlarmRow row = alarmRowOf(item);
    // A slot the phone holds arms the row by its own mark; an empty one leaves the flag.
    if (read.stored) {
        ParseAlarmVCalendar(platform::fromCodePage(read.bytes), record, NumberToNameOf(host));
        // The phone holds something there, but of no type we know: taken as an empty slot,
        // a later write would delete it. It stays unknown, as a slot that could not be read.
        if (record.typeIcon == 0) {
            ++batch.failed;
            forgetSlot(host, item, batch);
            return;
        }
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
        host.listChanged(ListKind::Alarms, ListRefresh::CaptionOnly);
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
    WriteNotice notice;
    const SlotWrite result = writeSlot(host, list->row(row), notice);
    if (result == SlotWrite::Unknown)
        host.setStatusPanelText(MainPanel::Message, unknownSlotsText(list, 1));
    tellWriteNotice(host, notice);
    return result == SlotWrite::Written;
}

WriteStepReport WriteAlarmsToPhone(MainWindowHost &host, int all, int row)
{
    WriteStepReport report;
    ReportList *list = host.list(ListKind::Alarms);
    ClearAbortRequest();
    if (all == 0 && row == 0 &&
        platform::messageBox(QStringLiteral("Opravdu aktualizovat v telefonu vybrané položky alarmů ?"),
                             QStringLiteral("Pozor"), platform::MsgButton::Yes | platform::MsgButton::No,
                             platform::MsgIcon::Warning, platform::MsgButton::No,
                             host.dialogParent()) != platform::MsgButton::Yes)
        return report;
    {
        const BusyScope busy(host);
        const AbortHintScope abortHint(host);
        report.phoneAnswered = probePhone();
        if (report.phoneAnswered) {
            QList<QTreeWidgetItem *> rows;
            if (row > 0) {
                if (row <= list->rowCount())
                    rows.append(list->row(row - 1));
            } else {
                rows = rowsOf(list, all != 0);
            }
            WriteNotice notice;
            int failed = 0;
            int unknown = 0;
            for (QTreeWidgetItem *item : std::as_const(rows)) {
                if (list->indexOfTopLevelItem(item) >= 0) {
                    const SlotWrite result = writeSlot(host, item, notice);
                    failed += result == SlotWrite::Failed || result == SlotWrite::InvalidDate;
                    unknown += result == SlotWrite::Unknown;
                }
                if (AbortRequested())
                    break;
            }
            // A single failed row keeps its own text; every other outcome is summed up.
            QStringList summary;
            if (failed > 0 && rows.size() > 1)
                summary << QStringLiteral("!!! Nezapsáno alarmů : ") + QString::number(failed);
            if (unknown > 0)
                summary << unknownSlotsText(list, unknown);
            if (AbortRequested() && failed == 0)
                summary << QStringLiteral("Přerušeno uživatelem ");
            report.summary = summary.join(QStringLiteral("; "));
            if (!report.summary.isEmpty())
                host.setStatusPanelText(MainPanel::Message, report.summary);
            tellWriteNotice(host, notice);
        }
    }
    return report;
}

bool ReadAlarmsFromPhone(MainWindowHost &host, bool all)
{
    ReportList *list = host.list(ListKind::Alarms);
    ClearAbortRequest();
    host.setStatusPanelText(MainPanel::Message, QString());
    bool complete = false;
    {
        const BusyScope busy(host);
        const AbortHintScope abortHint(host);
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
                host.setStatusPanelText(MainPanel::Message, QStringLiteral("!!! Nenačteno alarmů : ") +
                                                                QString::number(batch.failed));
            else
                host.setStatusPanelText(MainPanel::Message, AbortRequested()
                                                                ? QStringLiteral(" Přerušeno uživatelem ")
                                                                : QString());
            complete = batch.failed == 0 && !AbortRequested() && batch.answer != AlarmCollisionAnswer::Cancel;
        }
        host.reapplyListOrder(ListKind::Alarms);
        host.updateTabCaption(ListKind::Alarms);
    }
    return complete;
}

/*
 * Converts between the rows of a list widget and the field lists of list-file records, in both
 * directions. Saving turns each row into one record and puts a plain phone number where a message
 * or call alarm shows a name. Loading replaces the whole list: alarm records are first assigned to
 * the phone's fixed slots, one row per slot, while the other kinds get one row per record in file
 * order.
 */
#include "files/ListFileRows.h"

#include "alarms/AlarmSlots.h"
#include "common/ListRows.h"
#include "common/TextRoutines.h"
#include "files/ListFileFormat.h"
#include "lists/IconTables.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "phonebook/PhoneBookMemory.h"

#include <QTreeWidget>

// Reads the integer at the start of a field and ignores what follows: " 12 abc" gives 12, "-3"
// gives -3. Text without a leading number gives 0, so callers cannot tell it from a written zero.
int FieldNumber(const QString &text)
{
    const QStringView view = QStringView(text).trimmed();
    qsizetype end = 0;
    if (end < view.size() && (view.at(end) == u'-' || view.at(end) == u'+'))
        ++end;
    // At most ten characters are taken, a sign included. "9999999999" does not fit an int, so
    // toInt fails and the result is 0.
    while (end < view.size() && view.at(end).isDigit() && end < 10)
        ++end;
    bool ok = false;
    const int value = view.first(end).toInt(&ok);
    return ok ? value : 0;
}

SMSStatusOfFile SMSStatusFromFileText(const QString &text)
{
    // Compared in lower case and without diacritics, so "Přečtená" and "prectena" mean the same
    // status.
    const QString keyword = RemoveDiacritics(text.toLower());
    int icon = SMSStatusIcon::Unknown;
    if (keyword == u"prectena+")
        icon = SMSStatusIcon::ReadAnswered;
    else if (keyword == u"prectena")
        icon = SMSStatusIcon::Read;
    else if (keyword == u"nova")
        icon = SMSStatusIcon::New;
    else if (keyword == u"neodesl." || keyword == u"neodesl")
        icon = SMSStatusIcon::Unsent;
    else if (keyword == u"odeslana")
        icon = SMSStatusIcon::Sent;
    // The text is derived from the icon, not copied from the file, so spelling variants end in one
    // form and an unrecognised status gets the text of Unknown.
    return {SMSStatusText(icon), icon};
}

namespace {

int callIconOf(const QString &type)
{
    // Unlike the SMS status, the call type must match exactly, letter case and diacritics
    // included; any other text gives 0.
    if (type == u"Volané číslo")
        return MemoryIcon::DialledNumbers;
    if (type == u"Ztracené volání")
        return MemoryIcon::MissedCalls;
    if (type == u"Přijaté volání")
        return MemoryIcon::ReceivedCalls;
    return 0;
}

QString plainNumber(const QTreeWidgetItem *item, int column, const QString &shown,
                    const std::function<QString(const QString &)> &nameToNumber)
{
    // A number stored with the item wins over the shown text. Otherwise only text with a "(" is
    // handed to nameToNumber; without that function the shown text is written as it is.
    const QString real = item->data(column, RealNumberRole).toString();
    if (!real.isEmpty())
        return real;
    return nameToNumber && shown.contains(u'(') ? nameToNumber(shown) : shown;
}

QStringList recordFields(ListKind kind, const QTreeWidgetItem *item,
                         const std::function<QString(const QString &)> &nameToNumber)
{
    // The order of the fields is the column order of the file, and ListRowFromFields reads them
    // back by the same indexes, so both must change together.
    switch (kind) {
    case ListKind::PhoneBook: {
        const PhoneBookRow row = phoneBookRowOf(item);
        return {row.position, row.name, row.number, row.vip, row.note};
    }
    case ListKind::SMS: {
        // The text has to stay the last field: ListFileRecord lets only the last field of an SMS
        // record keep its ";".
        const SMSRow row = smsRowOf(item);
        return {row.position, row.status, row.dateTime,
                plainNumber(item, columnIndex(SMSColumn::Number), row.number, nameToNumber), row.text};
    }
    case ListKind::Calls: {
        const CallRow row = callRowOf(item);
        return {row.position, row.name, row.number, row.type};
    }
    case ListKind::Alarms: {
        const AlarmRow row = alarmRowOf(item);
        // Only a call alarm has a phone number in its note; any other note is free text and must
        // not be converted, even when it holds a "(".
        const QString note = SmallIcon(item) == int(AlarmType::Call)
                                 ? plainNumber(item, columnIndex(AlarmColumn::Note), row.note, nameToNumber)
                                 : row.note;
        return {row.position, row.dateTime, row.active, row.repetition, note, row.type};
    }
    }
    return {};
}

void setAlarmNoticePending(QTreeWidgetItem *item, bool pending)
{
    item->setData(0, AlarmNoticePendingRole, pending);
}

} // namespace

QStringList ListRecordsOfRows(ListKind kind, const QTreeWidget &list,
                              const std::function<QString(const QString &)> &nameToNumber)
{
    QStringList records;
    const int count = list.topLevelItemCount();
    records.reserve(count);
    for (int i = 0; i < count; ++i)
        records.append(ListFileRecord(kind, recordFields(kind, list.topLevelItem(i), nameToNumber)));
    return records;
}

QTreeWidgetItem *ListRowFromFields(ListKind kind, const QStringList &fields)
{
    // QStringList::value gives an empty string for an index past the end, so a short record yields
    // empty fields.
    auto field = [&fields](int index) { return fields.value(index); };
    switch (kind) {
    case ListKind::PhoneBook: {
        PhoneBookRow row;
        row.position = field(0);
        // The file has no icon column, so the icon follows from the number in the position field.
        row.memoryIcon = MemoryIconForPosition(FieldNumber(row.position));
        row.name = field(1);
        row.number = field(2);
        row.vip = field(3);
        row.note = field(4);
        return makeItem(row);
    }
    case ListKind::SMS: {
        SMSRow row;
        row.position = field(0);
        const SMSStatusOfFile status = SMSStatusFromFileText(field(1));
        row.status = status.text;
        row.statusIcon = status.icon;
        row.dateTime = field(2);
        row.number = field(3);
        row.text = field(4);
        return makeItem(row);
    }
    case ListKind::Calls: {
        CallRow row;
        row.position = field(0);
        row.name = field(1);
        row.number = field(2);
        row.type = field(3);
        row.memoryIcon = callIconOf(row.type);
        return makeItem(row);
    }
    case ListKind::Alarms: {
        AlarmRow row;
        row.position = field(0);
        row.dateTime = field(1);
        row.active = field(2);
        row.repetition = field(3);
        row.note = field(4);
        row.type = field(5);
        // A type without a number gives 0, the same value that a type out of range gets below.
        const int type = FieldNumber(row.type);
        // Only the four alarm types make a used slot.
        row.typeIcon = type >= int(AlarmType::Alarm) && type <= int(AlarmType::Birthday) ? type : 0;
        // A record with content but no alarm type is no empty slot: taken for one, a write
        // would delete what the phone holds there.
        if (row.typeIcon == 0 &&
            !(row.dateTime + row.active + row.repetition + row.note + row.type).isEmpty())
            row = UnknownAlarmSlot(row.position);
        // A record with nothing after its position arrives here unchanged, as an empty slot with
        // icon 0.
        QTreeWidgetItem *item = makeItem(row);
        // Read from the row after the possible replacement above, so an unknown slot goes by its
        // own active text and not by the record's.
        setAlarmNoticePending(item, row.active == u"Ano");
        return item;
    }
    }
    return nullptr;
}

void FillListFromRecords(ListKind kind, QTreeWidget &list, const QList<QStringList> &records)
{
    list.clear();
    if (kind != ListKind::Alarms) {
        QList<QTreeWidgetItem *> rows;
        rows.reserve(records.size());
        for (const QStringList &fields : records)
            rows.append(ListRowFromFields(kind, fields));
        AddRowsInBatches(list, rows);
        return;
    }

    // Both containers point into records, which must therefore stay unchanged until the rows are
    // built. A null entry is a slot no record has claimed.
    std::array<const QStringList *, AlarmSlotCount> bySlot{};
    QList<const QStringList *> homeless;
    for (const QStringList &fields : records) {
        const int slot = FieldNumber(fields.value(0));
        // The first record to name a slot gets it. With the numbers 2, 2 and "abc", the first
        // record takes slot 2 and the other two become homeless.
        if (slot >= 1 && slot <= AlarmSlotCount && !bySlot[size_t(slot - 1)])
            bySlot[size_t(slot - 1)] = &fields;
        else
            homeless.append(&fields);
    }
    // The homeless fill the free slots from the lowest upwards, in file order: in that example
    // slot 1, then slot 3. Those left over when all slots are taken get no row.
    for (size_t i = 0; i < bySlot.size() && !homeless.isEmpty(); ++i) {
        if (!bySlot[i])
            bySlot[i] = homeless.takeFirst();
    }
    QList<QTreeWidgetItem *> rows;
    for (size_t i = 0; i < bySlot.size(); ++i) {
        // Row i stands for phone slot i, whatever number the record carried.
        const QString position = PadLeft(QString::number(i + 1), 4);
        // A slot the file says nothing of is not known to be empty.
        if (!bySlot[i]) {
            rows.append(makeItem(UnknownAlarmSlot(position)));
            continue;
        }
        QStringList fields = *bySlot[i];
        // Padding also makes index 0 valid for an empty record, before the position is written
        // there.
        while (fields.size() < AlarmColumnCount)
            fields.append(QString());
        fields[0] = position;
        rows.append(ListRowFromFields(kind, fields));
    }
    AddRowsInBatches(list, rows);
}

// Tells whether saving would change a field, since ListFileField writes ";" as ",". The SMS text
// is passed over because it keeps its ";" in the file.
bool ListRowsHoldSeparator(ListKind kind, const QTreeWidget &list)
{
    const int smsText = columnIndex(SMSColumn::Text);
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list.topLevelItem(i);
        for (int c = 0; c < list.columnCount(); ++c) {
            if (kind == ListKind::SMS && c == smsText)
                continue;
            if (item->text(c).contains(u';'))
                return true;
        }
    }
    return false;
}

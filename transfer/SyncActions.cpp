/*
 * Carries out single synchronisation actions on a table row: copying an entry between the phone
 * and PC sides, deleting it on one side, or moving it to another position. Phone actions go
 * through writeAt() and change the row's phone side only after the write reports Written, so a
 * failed write leaves the table as it was. PC actions change the linked row of the phone-book list
 * together with the row's pc side. They share a SyncContext, which holds the host, the table, the
 * status callback and the phone session.
 */
#include "SyncActions.h"

#include "SyncTable.h"

#include "common/ListRows.h"
#include "common/ListTypes.h"
#include "host/MainWindowHost.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "phonebook/PhoneBookMemory.h"
#include "settings/SettingsRecord.h"

#include <QTreeWidgetItem>

namespace {

// The mark is derived from the name alone: on a phone type with Siemens memories a name ending in
// "!" gets "*", otherwise the cell is emptied.
QString vipMarkFor(const QString &name)
{
    return HasSiemensPhoneBookMemories(Configuration.PhoneType) && name.endsWith(u'!') ? QStringLiteral("*")
                                                                                       : QString();
}

ReportList *pcList(SyncContext &context)
{
    return context.host.list(ListKind::PhoneBook);
}

// The PC row a table row links to; nullptr when it has none (or the list lost it).
QTreeWidgetItem *linkedRow(SyncContext &context, const SyncRow &row)
{
    ReportList *list = pcList(context);
    return row.link >= 0 && row.link < list->rowCount() ? list->row(row.link) : nullptr;
}

EntryWrite writeAt(SyncContext &context, int position, int icon, const SyncSide &side)
{
    const PhoneBookMemory memory = SiemensMemoryForIcon(icon);
    if (!memory.valid())
        return {};
    // Table positions run across the memories, while the write takes a position within one memory:
    // with an offset of 100, position 103 is written as 3.
    return WritePhoneBookEntry(position - memory.offset, side.name, side.number, icon, context.session);
}

QString failureText(int icon, int position)
{
    if (icon > MemoryIcon::PhoneMemory)
        return QStringLiteral("!!! Chyba zápisu položky nebo chybný PIN2 v nastavení");
    return QStringLiteral("!!! Chyba zápisu položky ") + QString::number(position);
}

// A PC row that says "???" without a number stands for a position an earlier read could not
// take (a list file keeps it so): nothing known to write.
bool unreadSide(const SyncSide &side)
{
    return side.name == u"???" && side.number.isEmpty();
}

QString refusalText(int position, const QString &why)
{
    return QStringLiteral("!!! Položku #") + QString::number(position) + QStringLiteral(" nelze zapsat: ") +
           why;
}

// The PC side of `row` into its linked PC row, or into a new one appended at the end.
void putIntoPCList(SyncContext &context, SyncRow &row, const SyncSide &side, const QString &note,
                   bool setNote)
{
    // An existing row keeps its position and icon cells, and its note too unless setNote is true.
    if (QTreeWidgetItem *item = linkedRow(context, row)) {
        setCellText(item, PhoneBookColumn::Name, side.name);
        setCellText(item, PhoneBookColumn::Number, side.number);
        setCellText(item, PhoneBookColumn::Vip, vipMarkFor(side.name));
        if (setNote)
            setCellText(item, PhoneBookColumn::Note, note);
    } else {
        PhoneBookRow pc;
        pc.position = row.positionText();
        pc.memoryIcon = row.icon;
        pc.name = side.name;
        pc.number = side.number;
        pc.vip = vipMarkFor(side.name);
        pc.note = setNote ? note : QString();
        ReportList *list = pcList(context);
        list->addTopLevelItem(makeItem(pc));
        // The new item was appended last, so its index is rowCount() - 1; storing it makes later
        // actions reuse this row instead of adding another.
        row.link = list->rowCount() - 1;
    }
    row.pc = side;
    context.host.listChanged(ListKind::PhoneBook, ListRefresh::CaptionOnly);
}

} // namespace

SyncContext::SyncContext(MainWindowHost &h, SyncTable &t, std::function<void(const QString &)> s)
    : host(h), table(t), status(std::move(s)), session(h.phoneSession())
{
    // The synchronisation never sends PIN2: a fixed-dialling write succeeds only when the
    // phone has taken PIN2 already.
    session.mayAskPin2 = false;
}

bool SyncToPhone(SyncContext &context, int position)
{
    SyncRow &row = context.table.row(position);
    context.status(QStringLiteral("... zapisuji položku #") + QString::number(position));
    if (unreadSide(row.pc)) {
        context.status(refusalText(position, QStringLiteral("z telefonu nebyla načtena (??\?)")));
        return false;
    }
    const EntryWrite result = writeAt(context, position, row.icon, row.pc);
    if (result.result == EntryWriteResult::Refused)
        context.status(refusalText(position, result.refusal));
    if (result.result != EntryWriteResult::Written)
        return false;
    // The phone now holds what was sent, so both sides match and the phone content counts as
    // known.
    row.phone = row.pc;
    row.unknown = false;
    return true;
}

bool DeleteInPhone(SyncContext &context, int position)
{
    SyncRow &row = context.table.row(position);
    context.status(QStringLiteral("... mažu položku #") + QString::number(position));
    // Deleting is a write of an empty name and number to the same position.
    if (writeAt(context, position, row.icon, {}).result != EntryWriteResult::Written) {
        context.status(failureText(row.icon, position));
        return false;
    }
    row.phone = {};
    row.unknown = false;
    return true;
}

void SyncToPC(SyncContext &context, int position)
{
    SyncRow &row = context.table.row(position);
    putIntoPCList(context, row, row.phone, {}, false);
}

void DeleteInPC(SyncContext &context, int position)
{
    SyncRow &row = context.table.row(position);
    row.pc = {};
    if (QTreeWidgetItem *item = linkedRow(context, row)) {
        // The cells are emptied but the row stays in the list, because links are row indices and
        // removing a row would shift those of the rows after it.
        for (PhoneBookColumn column :
             {PhoneBookColumn::Name, PhoneBookColumn::Number, PhoneBookColumn::Vip, PhoneBookColumn::Note})
            setCellText(item, column, QString());
        context.host.listChanged(ListKind::PhoneBook, ListRefresh::CaptionOnly);
    }
}

void MoveInPhone(SyncContext &context, int position, int target)
{
    SyncRow &row = context.table.row(position);
    SyncRow &to = context.table.row(target);
    context.status(QStringLiteral("... přesouvám položku #") + QString::number(position));
    // The target is written before the source is deleted, so a failed write leaves the entry where
    // it was. If the deletion then fails, DeleteInPhone() reports it and the entry stands at both
    // positions.
    const EntryWrite result = writeAt(context, target, to.icon, row.phone);
    if (result.result != EntryWriteResult::Written) {
        context.status(result.result == EntryWriteResult::Refused ? refusalText(position, result.refusal)
                                                                  : failureText(to.icon, position));
        return;
    }
    to.phone = row.phone;
    to.unknown = false;
    DeleteInPhone(context, position);
}

void MoveInPC(SyncContext &context, int position, int target)
{
    SyncRow &row = context.table.row(position);
    SyncRow &to = context.table.row(target);
    const QTreeWidgetItem *source = linkedRow(context, row);
    // Read before DeleteInPC() empties the source cells; SyncRow's sides are not used for the
    // note, so it is carried over from the list row.
    const QString note = source ? cellText(source, PhoneBookColumn::Note) : QString();
    putIntoPCList(context, to, row.pc, note, true);
    DeleteInPC(context, position);
    context.host.listChanged(ListKind::PhoneBook, ListRefresh::CaptionOnly);
}

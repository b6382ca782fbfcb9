#include "PhoneBookReader.h"

#include "PhoneBookCommands.h"
#include "PhoneBookMemory.h"
#include "ReadCoverage.h"

#include "common/TextRoutines.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "settings/SettingsRecord.h"

#include <QHash>
#include <QSet>
#include <QTreeWidgetItem>

namespace {

// The main window's list, the default target.
class MainListTarget : public PhoneBookReadTarget
{
public:
    explicit MainListTarget(MainWindowHost &host) : m_host(host) {}
    void addRow(const PhoneBookRow &row) override
    {
        m_host.list(ListKind::PhoneBook)->addTopLevelItem(makeItem(row));
    }
    void showProgress(const QString &text) override { m_host.setStatusPanelText(MainPanel::Message, text); }
    void insertFreeRows() override {}
    void markUnknown(int from, int to) override
    {
        AddUnknownPositions(m_host.list(ListKind::PhoneBook), from, to);
    }

private:
    MainWindowHost &m_host;
};

void boldLabel(ReadStepLabels *labels, int label)
{
    if (labels)
        labels->setLabelBold(label, true);
}

void resetLabels(ReadStepLabels *labels)
{
    if (labels) {
        for (int label = 0; label < 3; ++label)
            labels->setLabelBold(label, false);
    }
}

PhoneBookRow rowAt(int position, int icon)
{
    PhoneBookRow row;
    row.position = PadLeft(QString::number(position), 4);
    row.memoryIcon = icon;
    return row;
}

QString progressText(const QString &position)
{
    return QStringLiteral("... načítám položku #") + position;
}

bool siemensRange(MainWindowHost &host, PhoneBookReadTarget *syncTarget, int from, int to,
                  ReadStepLabels *labels)
{
    MainListTarget mainList(host);
    PhoneBookReadTarget &target = syncTarget ? *syncTarget : mainList;
    const PhoneBookMemory memory = SiemensMemoryForRangeEnd(to);
    const PhoneReply selected = SendATCommand(SelectMemoryCommand(memory.code));
    boldLabel(labels, memory.label);
    if (!selected.isOk()) {
        target.markUnknown(from, to);
        ShowCommError();
        resetLabels(labels);
        return false;
    }
    int last = from - 1;
    for (int i = from; i <= to; ++i) {
        target.showProgress(progressText(QString::number(i)));
        const QString command = ReadEntryCommand(i - memory.offset);
        const EntryRead read = JudgeEntryReply(SendATCommand(command).text(), command, i - memory.offset);
        PhoneBookRow row = rowAt(i, MemoryIconForPosition(i));
        if (read.outcome == EntryReadOutcome::Entry) {
            row.name = read.entry.name;
            row.number = read.entry.number;
            target.addRow(row);
        } else if (read.outcome == EntryReadOutcome::Free) {
            if (Configuration.ReadEmpty)
                target.addRow(row);
        } else {
            // Refused, not answered, cut, or another position's entry: what the phone
            // holds here is not known.
            row.name = QStringLiteral("???");
            target.addRow(row);
            target.markUnknown(i, i);
        }
        last = i;
        if (AbortRequested())
            break;
    }
    if (!syncTarget) {
        AddReadCoverage(host.list(ListKind::PhoneBook), from, last);
        host.setStatusPanelText(MainPanel::Message,
                                AbortRequested() ? QStringLiteral(" Přerušeno uživatelem ") : QString());
    }
    resetLabels(labels);
    return true;
}

// A Sagem says "free" with an ERROR, and so does a phone that refuses the read for a
// moment (without extended errors the two look alike): a row would then be free that holds
// an entry, and "write all" would delete it. The whole range read once more tells them
// apart: a refused position is free when that read answers without it, takes the entry it
// lists, and is unknown when that read fails while the range holds entries.
void confirmRefusedAsFree(MainWindowHost &host, PhoneBookReadTarget *syncTarget, int from, int last,
                          bool entryFound, const QHash<int, QTreeWidgetItem *> &refused)
{
    if (refused.isEmpty())
        return;
    const PhoneReply reply = SendATCommand(ReadRangeCommand(from, last));
    QHash<int, PhoneBookEntryFields> listed;
    if (reply.isOk()) {
        for (const PhoneBookEntryFields &entry : ParseEntryReply(reply.text()))
            listed.insert(entry.index, entry);
    }
    // An empty range is refused as a whole as well: that agrees with every position free.
    const bool agreed = reply.isOk() || (reply.isError() && !entryFound);
    for (auto it = refused.cbegin(); it != refused.cend(); ++it) {
        if (const auto entry = listed.constFind(it.key()); entry != listed.cend()) {
            setCellText(it.value(), PhoneBookColumn::Name, entry->name);
            setCellText(it.value(), PhoneBookColumn::Number, entry->number);
        } else if (!agreed) {
            setCellText(it.value(), PhoneBookColumn::Name, QStringLiteral("???"));
            ReportUnknownPositions(host, syncTarget, it.key(), it.key());
        }
    }
}

// A Sagem's refusal of one position, asked once more in the range form: the entry when it
// lists it, free when it is refused again or answers without it, else unknown.
EntryRead askRefusedAgain(int position)
{
    const PhoneReply reply = SendATCommand(ReadRangeCommand(position, position));
    EntryRead read;
    read.outcome = reply.isError() || reply.isOk() ? EntryReadOutcome::Refused : EntryReadOutcome::Unknown;
    if (reply.isOk()) {
        for (const PhoneBookEntryFields &entry : ParseEntryReply(reply.text())) {
            if (entry.index == position) {
                read.outcome = EntryReadOutcome::Entry;
                read.entry = entry;
            }
        }
    }
    return read;
}

bool sagemRange(MainWindowHost &host, PhoneBookReadTarget *syncTarget, int from, int to)
{
    const PhoneBookMemory memory = SagemMemoryForRangeEnd(to);
    if (!SendATCommand(SelectMemoryCommand(memory.code)).isOk()) {
        ShowCommError();
        return false;
    }
    ReportList *list = host.list(ListKind::PhoneBook);
    int last = from - 1;
    bool entryFound = false;
    QHash<int, QTreeWidgetItem *> refused;
    for (int i = from; i <= to; ++i) {
        // Both ranges of a Sagem lie in "MT" once the SIM range reaches TelMin: where they
        // overlap, the position was read with the SIM range and has its row.
        if (memory.code == u"MT" && ReadCovers(list, i))
            continue;
        host.setStatusPanelText(MainPanel::Message, progressText(QString::number(i)));
        const QString command = ReadEntryCommand(i);
        const EntryRead read = JudgeEntryReply(SendATCommand(command).text(), command, i);
        PhoneBookRow row = rowAt(i, i < Configuration.TelMin ? MemoryIcon::Sim : MemoryIcon::PhoneMemory);
        if (read.outcome == EntryReadOutcome::Entry) {
            row.name = read.entry.name;
            row.number = read.entry.number;
            entryFound = true;
        } else if (read.outcome != EntryReadOutcome::Refused) {
            // No entry and no refusal: an answer cut short, out of step, or none at all.
            row.name = QStringLiteral("???");
            ReportUnknownPositions(host, syncTarget, i, i);
        }
        QTreeWidgetItem *item = makeItem(row);
        list->addTopLevelItem(item);
        if (read.outcome == EntryReadOutcome::Refused)
            refused.insert(i, item);
        last = i;
        if (AbortRequested())
            break;
    }
    confirmRefusedAsFree(host, syncTarget, from, last, entryFound, refused);
    AddReadCoverage(list, from, last);
    host.setStatusPanelText(MainPanel::Message,
                            AbortRequested() ? QStringLiteral(" Přerušeno uživatelem ") : QString());
    return true;
}

} // namespace

void ReportUnknownPositions(MainWindowHost &host, PhoneBookReadTarget *syncTarget, int from, int to)
{
    if (syncTarget) {
        syncTarget->markUnknown(from, to);
        return;
    }
    AddUnknownPositions(host.list(ListKind::PhoneBook), from, to);
}

bool ReadPhoneBookRange(MainWindowHost &host, int from, int to, ReadStepLabels *labels,
                        PhoneBookReadTarget *syncTarget)
{
    host.setStatusPanelText(MainPanel::Message, QString());
    if (!HasSiemensPhoneBookMemories(Configuration.PhoneType))
        return sagemRange(host, syncTarget, from, to);
    return siemensRange(host, syncTarget, from, to, labels);
}

bool ReadPhoneBookRangeFast(MainWindowHost &host, int from, int to, ReadStepLabels *labels,
                            PhoneBookReadTarget *syncTarget)
{
    const PhoneBookMemory memory = SiemensMemoryForRangeEnd(to);
    const PhoneReply selected = SendATCommand(SelectMemoryCommand(memory.code));
    boldLabel(labels, memory.label);
    PhoneReply reply;
    if (selected.isOk())
        reply = SendATCommand(ReadRangeCommand(from - memory.offset, to - memory.offset));
    if (!selected.isOk() || !reply.isOk()) {
        ReportUnknownPositions(host, syncTarget, from, to);
        ShowCommError();
        resetLabels(labels);
        return false;
    }
    MainListTarget mainList(host);
    PhoneBookReadTarget &target = syncTarget ? *syncTarget : mainList;
    QSet<int> taken;
    for (const PhoneBookEntryFields &entry : ParseEntryReply(reply.text())) {
        // Only the positions asked for, each once: anything else is not this range's.
        const int position = entry.index + memory.offset;
        if (position < from || position > to || taken.contains(position))
            continue;
        taken.insert(position);
        PhoneBookRow row = rowAt(position, MemoryIconForPosition(position));
        row.name = entry.name;
        row.number = entry.number;
        target.addRow(row);
    }
    if (!syncTarget)
        AddReadCoverage(host.list(ListKind::PhoneBook), from, to);
    resetLabels(labels);
    return true;
}

QString RereadPhoneBookEntry(MainWindowHost &host, QTreeWidgetItem *item)
{
    if (!item)
        return {};
    const QString positionText = cellText(item, PhoneBookColumn::Position).trimmed();
    bool ok = false;
    const int position = positionText.toInt(&ok);
    const bool siemens = HasSiemensPhoneBookMemories(Configuration.PhoneType);
    const PhoneBookMemory memory =
        siemens ? SiemensMemoryForIcon(phoneBookRowOf(item).memoryIcon) : SagemMemoryForRangeEnd(position);
    if (!ok || !memory.valid() || !SendATCommand(SelectMemoryCommand(memory.code)).isOk()) {
        ShowCommError();
        return host.statusPanelText(MainPanel::Message);
    }
    host.setStatusPanelText(MainPanel::Message, progressText(positionText));
    const int local = siemens ? position - memory.offset : position;
    const QString command = ReadEntryCommand(local, siemens);
    EntryRead read = JudgeEntryReply(SendATCommand(command).text(), command, local);
    if (!siemens && read.outcome == EntryReadOutcome::Refused)
        read = askRefusedAgain(local);
    QString name;
    QString number;
    const EntryReadOutcome freeOutcome = siemens ? EntryReadOutcome::Free : EntryReadOutcome::Refused;
    if (read.outcome == EntryReadOutcome::Entry) {
        name = read.entry.name;
        number = read.entry.number;
    } else if (read.outcome != freeOutcome) {
        // What the phone holds there is not known: the row keeps what it had, which may
        // be an entry that is nowhere else (from a file, typed in).
        const QString failure = QStringLiteral("!!! Položku #") + positionText +
                                QStringLiteral(" se nepodařilo přenačíst, v seznamu zůstává, jak byla");
        host.setStatusPanelText(MainPanel::Message, failure);
        return failure;
    }
    setCellText(item, PhoneBookColumn::Name, name);
    setCellText(item, PhoneBookColumn::Number, number);
    host.listChanged(ListKind::PhoneBook, ListRefresh::CaptionOnly);
    return {};
}

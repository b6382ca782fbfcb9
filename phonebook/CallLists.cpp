/*
 * Reads a phone's call memories into the call list and sends the commands that dial a row or
 * delete the dialled numbers. A read selects a memory, asks for its capacity and fetches entry
 * after entry; ParseCallListReply turns a reply into a row whose icon and type text come from
 * CallListKindOf. That icon later tells the dialled rows from the others when they are deleted.
 * Voice calls from both lists are built by VoiceDialCommand, whose empty result means that nothing
 * may be sent.
 */
#include "CallLists.h"

#include "PhoneBookCommands.h"
#include "PhoneBookMemory.h"
#include "PhoneBookPositions.h"

#include "common/TextRoutines.h"
#include "config/MemoryCapacity.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "settings/SettingsRecord.h"

#include <QTreeWidgetItem>

namespace {

// The text before the next comma; the rest after it.
QString takeField(QString &rest)
{
    // Without a comma the whole text is the field and the rest becomes empty, which the parser
    // reads as "no further fields".
    const qsizetype comma = rest.indexOf(u',');
    const QString field = comma < 0 ? rest : rest.left(comma);
    rest = comma < 0 ? QString() : rest.mid(comma + 1);
    return field;
}

QString withoutQuotes(const QString &field)
{
    const QString t = field.trimmed();
    // The size test keeps a lone quote character, which both starts and ends with a quote, from
    // being taken for a pair.
    if (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"'))
        return t.mid(1, t.size() - 2);
    return t;
}

void showInvalidNumber(MainWindowHost &host, const QString &number)
{
    platform::messageBox(QStringLiteral("Číslo \"") + number +
                             QStringLiteral("\" nelze vytočit: smí obsahovat jen číslice a znaky + * # , ?"),
                         QStringLiteral("Vytočit na telefonu"), platform::MsgButton::Ok,
                         platform::MsgIcon::Warning, platform::MsgButton::Ok, host.dialogParent());
}

} // namespace

CallListKind CallListKindOf(const QString &memory)
{
    if (memory == u"LD")
        return {MemoryIcon::DialledNumbers, QStringLiteral("Volané číslo"),
                QStringLiteral("... volaná čísla #")};
    if (memory == u"MC")
        return {MemoryIcon::MissedCalls, QStringLiteral("Ztracené volání"),
                QStringLiteral("... ztracená volání #")};
    if (memory == u"RC")
        return {MemoryIcon::ReceivedCalls, QStringLiteral("Přijaté volání"),
                QStringLiteral("... přijatá volání #")};
    return {};
}

std::optional<CallRow> ParseCallListReply(const QString &reply, int index, const QString &memory)
{
    const qsizetype at = reply.indexOf(QStringLiteral("CPBR:"));
    if (at < 0)
        return std::nullopt;
    // Skips the 5 characters of "CPBR:". For +CPBR: 3,"123456",145,"Work, desk" the rest after the
    // index is "123456",145,"Work, desk"; the number becomes 123456, the type 145 adds the plus
    // sign, and the name keeps its comma because it is never split.
    QString line = reply.mid(at + 5);
    const qsizetype end = line.indexOf(QStringLiteral("\r\n"));
    if (end >= 0)
        line = line.left(end);
    // Index, number in quotes, type, name in quotes: the name is the rest of the line, so
    // a comma inside it stays.
    QString rest = line;
    takeField(rest);
    if (rest.isEmpty())
        return std::nullopt;
    QString number = withoutQuotes(takeField(rest));
    // Only a missing field is refused here: an entry with an empty pair of quotes as its number
    // still has a type after it and gives a row.
    if (rest.isEmpty())
        return std::nullopt;
    const QString type = takeField(rest).trimmed();
    if (type.isEmpty())
        return std::nullopt;
    if (type == u"145" && !number.startsWith(u'+') && !number.startsWith(u'*') && !number.startsWith(u'#'))
        number.prepend(u'+');
    const CallListKind kind = CallListKindOf(memory);
    CallRow row;
    // The position is the index that was asked for, not the one the phone sent back, which
    // takeField dropped above.
    row.position = PadLeft(QString::number(index), 4);
    row.memoryIcon = kind.icon;
    row.name = withoutQuotes(rest);
    row.number = number;
    row.type = kind.type;
    return row;
}

void ReadCallList(MainWindowHost &host, const QString &memory)
{
    const CallListKind kind = CallListKindOf(memory);
    if (kind.icon == 0)
        return;
    ReportList *calls = host.list(ListKind::Calls);
    // This one reply variable steers the whole read: it opens the capacity query, keeps the loop
    // going and decides at the end whether an error is shown.
    PhoneReply reply = SendATCommand(SelectMemoryCommand(memory));
    int capacity = 0;
    if (reply.isOk()) {
        MemorySlots found;
        ReadPositions(true, memory, found);
        // Text that is not a number gives 0, so the loop below does not run at all.
        capacity = found[1].trimmed().toInt();
    }
    for (int i = 1; i <= capacity && !AbortRequested() && reply.isOk(); ++i) {
        host.setStatusPanelText(MainPanel::Message, kind.progress + QString::number(i));
        reply = SendATCommand(ReadEntryCommand(i));
        // The reply is parsed before the loop condition judges it, so an entry that arrived in a
        // reply without OK is still listed. A reply with OK but no entry adds no row and the
        // reading goes on with the next index.
        if (const auto row = ParseCallListReply(reply.text(), i, memory))
            calls->addTopLevelItem(makeItem(*row));
    }
    host.refreshView();
    host.setStatusPanelText(MainPanel::Message,
                            AbortRequested() ? QStringLiteral(" Přerušeno uživatelem ") : QString());
    // ERROR is an answer from the phone and ends the list quietly; a reply that is neither OK nor
    // ERROR counts as a failed exchange.
    if (!reply.isError() && !reply.isOk())
        ShowCommError();
}

bool ReadWantedCallLists(MainWindowHost &host, const ReadRun &run)
{
    const struct
    {
        bool wanted;
        const char *code;
    } order[] = {{run.missedCalls, "MC"}, {run.receivedCalls, "RC"}, {run.dialledCalls, "LD"}};
    for (const auto &list : order) {
        // The abort state is asked again before each list, so stopping during the first one skips
        // those that follow.
        if (list.wanted && !AbortRequested())
            ReadCallList(host, QLatin1String(list.code));
    }
    return !AbortRequested();
}

void DeleteDialledNumbers(MainWindowHost &host)
{
    ReportList *calls = host.list(ListKind::Calls);
    if (calls->rowCount() == 0)
        return;
    const platform::MsgButton answer =
        platform::messageBox(QStringLiteral("Opravdu vymazat všechna volaná čísla v telefonu ?"),
                             QStringLiteral("Pozor"), platform::MsgButton::Yes | platform::MsgButton::No,
                             platform::MsgIcon::Warning, platform::MsgButton::No, host.dialogParent());
    if (answer != platform::MsgButton::Yes)
        return;
    const BusyScope busy(host);
    if (SendATCommand(QStringLiteral("AT^SDLD")).isOk()) {
        // Runs from the last row to the first, since taking a row out shifts the indexes of the
        // rows behind it. Missed and received calls stay.
        for (int i = calls->rowCount() - 1; i >= 0; --i) {
            if (callRowOf(calls->row(i)).memoryIcon == MemoryIcon::DialledNumbers)
                delete calls->takeTopLevelItem(i);
        }
    }
    // The removed rows may have stood above the selected one, so its "row / count" text is worked
    // out afresh.
    if (calls->rowCount() > 0) {
        if (QTreeWidgetItem *row = calls->selectedRow(); row && row->isSelected())
            host.setPositionText(
                QStringLiteral("%1 / %2").arg(calls->indexOfTopLevelItem(row) + 1).arg(calls->rowCount()));
    }
    // The progress texts of CallListKindOf begin with three dots; only such a leftover is cleared,
    // and another message stays.
    if (host.statusPanelText(MainPanel::Message).startsWith(QStringLiteral("...")))
        host.setStatusPanelText(MainPanel::Message, QString());
}

QString VoiceDialCommand(const QString &number)
{
    if (!IsValidNumber(number))
        return {};
    // The closing semicolon makes ATD place a voice call; without it the phone would be asked for
    // a data call.
    return QStringLiteral("ATD=") + number + u';';
}

QString KeypadPositionCommand(const QString &position)
{
    const QString p = position.trimmed();
    if (p.isEmpty())
        return {};
    // The comparison takes just the characters 0 to 9, so digits of other scripts, signs and inner
    // blanks give no command.
    for (const QChar c : p) {
        if (c < u'0' || c > u'9')
            return {};
    }
    return QStringLiteral("AT+CKPD=\"") + p + QStringLiteral("#\"");
}

void DialSelectedCall(MainWindowHost &host)
{
    ReportList *calls = host.list(ListKind::Calls);
    QTreeWidgetItem *row = calls->selectedRow();
    if (!row)
        return;
    host.setStatusPanelText(MainPanel::Message, QString());
    const QString number = cellText(row, CallColumn::Number).trimmed();
    const QString command = VoiceDialCommand(number);
    // An invalid number is explained to the user before the busy state begins, and the phone hears
    // nothing.
    if (command.isEmpty()) {
        showInvalidNumber(host, number);
        return;
    }
    const BusyScope busy(host);
    if (!SendATCommand(command).isOk())
        ShowCommError();
}

void DialSelectedEntry(MainWindowHost &host)
{
    ReportList *book = host.list(ListKind::PhoneBook);
    QTreeWidgetItem *row = book->selectedRow();
    if (!row)
        return;
    host.setStatusPanelText(MainPanel::Message, QString());
    const BusyScope busy(host);
    // A bare AT tests the connection first, so that a phone that does not answer is reported
    // before the user is asked to complete a number.
    if (!SendATCommand(QStringLiteral("AT")).isOk()) {
        ShowCommError();
        return;
    }
    // Phones without the Siemens memories are sent the entry's list position as key presses
    // instead of its number; the number column is not looked at for them.
    if (!HasSiemensPhoneBookMemories(Configuration.PhoneType)) {
        const QString command = KeypadPositionCommand(cellText(row, PhoneBookColumn::Position));
        if (!command.isEmpty())
            SendATCommand(command);
        return;
    }
    QString number = cellText(row, PhoneBookColumn::Number).trimmed();
    // A question mark stands for digits the user has to fill in. Cancelling the input gives an
    // empty number, which ends the dialling without a message.
    if (number.contains(u'?')) {
        platform::InputRequest request;
        request.prompt = QStringLiteral("Doplňte telefonní číslo :");
        request.title = QStringLiteral("Vytočit na telefonu");
        request.defaultText = number;
        request.parent = host.dialogParent();
        number = platform::dialogs().input(request).value_or(QString()).trimmed();
    }
    if (number.isEmpty())
        return;
    // The number is checked after the input, so a question mark left in it or a wrong character
    // typed there goes through the same test as a stored number.
    const QString command = VoiceDialCommand(number);
    if (command.isEmpty()) {
        showInvalidNumber(host, number);
        return;
    }
    SendATCommand(command);
}

void SelectRowsOfActiveList(MainWindowHost &host, int index)
{
    ApplySelectionItem(host.list(host.currentList()), index);
    host.focusActiveList();
}

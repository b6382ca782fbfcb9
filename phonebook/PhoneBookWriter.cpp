#include "PhoneBookWriter.h"

#include "PhoneBookCommands.h"
#include "PhoneBookMemory.h"
#include "ReadCoverage.h"

#include "host/AbortHintScope.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "link/PhoneReply.h"
#include "link/PhoneSession.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/Dialogs.h"
#include "settings/SettingsRecord.h"

#include <QHash>
#include <QSet>
#include <QTreeWidgetItem>

#include <algorithm>

namespace {

QString notReadText(const QString &position)
{
    return QStringLiteral("!!! Položku #") + position +
           QStringLiteral(" nelze zapsat: z telefonu nebyla načtena (??\?)");
}

constexpr int CmeSimPin2Required = 17;

// The stored PIN2, else the one of this session, else the user's answer ("" cancelled).
// The stored one is read from Configuration.PIN2 here and nowhere else; the one of the
// session was given by the user and is never stored.
QString pin2ToSend(PhoneBookWriteSession &session, bool *asked)
{
    *asked = false;
    if (!Configuration.PIN2.isEmpty())
        return Configuration.PIN2;
    if (!session.phone.sessionPin2().isEmpty())
        return session.phone.sessionPin2();
    platform::InputRequest request;
    request.prompt =
        QStringLiteral("Telefon žádá PIN2 pro zápis do speciálního seznamu (FD).\nZadejte PIN2:");
    request.title = QStringLiteral("PIN2");
    request.secret = true;
    *asked = true;
    return platform::dialogs().input(request).value_or(QString()).trimmed();
}

// A fixed-dialling write refused perhaps for want of PIN2: "+CME ERROR: 17" in either form,
// or, with the phone's extended errors off (its default until AT+CMEE=1), a plain ERROR.
bool mayWantPin2(const PhoneReply &answer)
{
    return answer.result() == PhoneReply::Result::Error ||
           (answer.result() == PhoneReply::Result::CmeError && answer.errorCode() == CmeSimPin2Required);
}

// Whether the phone waits for PIN2 ("+CPIN: SIM PIN2"). A refusal for any other reason
// must not cost one of the SIM's PIN2 attempts.
bool phoneWaitsForPin2()
{
    const PhoneReply reply = SendATCommand(QStringLiteral("AT+CPIN?"));
    if (!reply.isOk())
        return false;
    for (const QString &line : reply.linesWithPrefix(u"+CPIN:")) {
        if (QStringView(line).mid(6).trimmed() == u"SIM PIN2")
            return true;
    }
    return false;
}

// The phone waits for PIN2: PIN2 once; true when the phone took it.
bool givePin2(PhoneBookWriteSession &session)
{
    bool asked = false;
    const QString pin2 = pin2ToSend(session, &asked);
    const WriteCommand command = BuildPin2Command(pin2);
    if (command.command.isEmpty()) {
        session.pin2Refused = true;
        return false;
    }
    const PhoneReply reply = SendATCommand(command.command);
    // A wrong PIN2 ("+CME ERROR: 16") or any other refusal.
    if (reply.isError()) {
        session.pin2Refused = true;
        if (!asked && pin2 == session.phone.sessionPin2())
            session.phone.sessionPin2().clear();
        return false;
    }
    if (!reply.isOk())
        return false;
    if (asked)
        session.phone.sessionPin2() = pin2;
    return true;
}

// Where a row goes in the phone: its memory and that memory's own position ("" when the
// row names no place, which its write refuses anyway). A Sagem batch writes every row into
// "MT" at its list position.
QString phonePlaceOf(const QTreeWidgetItem *item)
{
    const PhoneBookRow row = phoneBookRowOf(item);
    bool ok = false;
    const int position = row.position.trimmed().toInt(&ok);
    if (!ok)
        return {};
    if (!HasSiemensPhoneBookMemories(Configuration.PhoneType))
        return QStringLiteral("MT:") + QString::number(position);
    const PhoneBookMemory memory = SiemensMemoryForIcon(row.memoryIcon);
    return memory.valid() ? memory.code + u':' + QString::number(position - memory.offset) : QString();
}

// Rows of one batch that share a place in the phone: of rows alike (name and number) the
// first is written and the others are passed over; rows that differ are none written, as
// which of them the user meant is not known.
struct SharedPlaces
{
    QSet<const QTreeWidgetItem *> repeated;
    QSet<const QTreeWidgetItem *> conflicting;
};

SharedPlaces sharedPlaces(const QList<QTreeWidgetItem *> &rows)
{
    QHash<QString, QList<const QTreeWidgetItem *>> byPlace;
    for (const QTreeWidgetItem *row : rows) {
        const QString place = phonePlaceOf(row);
        if (!place.isEmpty())
            byPlace[place].append(row);
    }
    SharedPlaces shared;
    for (const QList<const QTreeWidgetItem *> &group : std::as_const(byPlace)) {
        const PhoneBookRow first = phoneBookRowOf(group.first());
        const bool alike = std::all_of(group.begin(), group.end(), [&first](const QTreeWidgetItem *row) {
            const PhoneBookRow r = phoneBookRowOf(row);
            return r.name == first.name && r.number == first.number;
        });
        for (qsizetype i = 0; i < group.size(); ++i) {
            if (!alike)
                shared.conflicting.insert(group.at(i));
            else if (i > 0)
                shared.repeated.insert(group.at(i));
        }
    }
    return shared;
}

QString failureText(int icon, const QString &position)
{
    if (HasSiemensPhoneBookMemories(Configuration.PhoneType) && icon > MemoryIcon::PhoneMemory)
        return QStringLiteral("!!! Chyba zápisu položky nebo chybný PIN2 v nastavení");
    return QStringLiteral("!!! Chyba zápisu položky ") + position;
}

} // namespace

EntryWrite WritePhoneBookEntry(int localPosition, const QString &name, const QString &number, int icon,
                               PhoneBookWriteSession &session)
{
    const bool siemens = HasSiemensPhoneBookMemories(Configuration.PhoneType);
    const WriteCommand command = BuildWriteCommand(localPosition, name, number, siemens);
    if (command.command.isEmpty())
        return {EntryWriteResult::Refused, command.refusal};
    if (!siemens)
        return {SendATCommand(command.command).isOk() ? EntryWriteResult::Written : EntryWriteResult::Failed,
                {}};

    const PhoneBookMemory memory = SiemensMemoryForIcon(icon);
    if (!memory.valid())
        return {};
    const bool fixedDialling = icon == MemoryIcon::FixedDialling;
    if (fixedDialling && session.pin2Refused)
        return {EntryWriteResult::Pin2Refused, {}};
    if (!SendATCommand(SelectMemoryCommand(memory.code)).isOk())
        return {};
    const PhoneReply reply = SendATCommand(command.command);
    if (reply.isOk())
        return {EntryWriteResult::Written, {}};
    if (!fixedDialling || !session.mayAskPin2 || !mayWantPin2(reply) || !phoneWaitsForPin2())
        return {};
    if (!givePin2(session))
        return {session.pin2Refused ? EntryWriteResult::Pin2Refused : EntryWriteResult::Failed, {}};
    return {SendATCommand(command.command).isOk() ? EntryWriteResult::Written : EntryWriteResult::Failed, {}};
}

bool WriteListEntryToPhone(MainWindowHost &host, QTreeWidgetItem *item, PhoneBookWriteSession &session,
                           QString *failure)
{
    const auto fail = [&](const QString &text) {
        host.setStatusPanelText(MainPanel::Message, text);
        if (failure)
            *failure = text;
        return false;
    };
    const PhoneBookRow row = phoneBookRowOf(item);
    const QString position = row.position.trimmed();
    bool ok = false;
    const int listPosition = position.toInt(&ok);
    const bool siemens = HasSiemensPhoneBookMemories(Configuration.PhoneType);
    const int offset = siemens ? SiemensMemoryForIcon(row.memoryIcon).offset : 0;
    host.setStatusPanelText(MainPanel::Message, QStringLiteral("... zapisuji položku #") + position);
    // A position the read could not take holds an entry we do not know: never overwrite it.
    if (row.name == u"???" && row.number.isEmpty())
        return fail(notReadText(position));
    const EntryWrite result =
        ok ? WritePhoneBookEntry(listPosition - offset, row.name, row.number, row.memoryIcon, session)
           : EntryWrite{EntryWriteResult::Refused, QStringLiteral("pozice není číslo")};
    switch (result.result) {
    case EntryWriteResult::Written:
        return true;
    case EntryWriteResult::Refused:
        return fail(QStringLiteral("!!! Položku #") + position + QStringLiteral(" nelze zapsat: ") +
                    result.refusal);
    case EntryWriteResult::Failed:
    case EntryWriteResult::Pin2Refused:
        break;
    }
    return fail(failureText(row.memoryIcon, position));
}

PhoneBookBatchWrite WriteEntriesToPhone(MainWindowHost &host, int all, int index)
{
    PhoneBookBatchWrite batch;
    ReportList *list = host.list(ListKind::PhoneBook);
    if (list->rowCount() == 0)
        return batch;
    ClearAbortRequest();
    if (all == 0 && index == 0) {
        const platform::MsgButton answer =
            platform::messageBox(QStringLiteral("Opravdu zapsat vybrané položky do telefonu ?"),
                                 QStringLiteral("Pozor"), platform::MsgButton::Yes | platform::MsgButton::No,
                                 platform::MsgIcon::Warning, platform::MsgButton::No, host.dialogParent());
        if (answer != platform::MsgButton::Yes)
            return batch;
    }
    const BusyScope busy(host);
    const QString memory =
        HasSiemensPhoneBookMemories(Configuration.PhoneType) ? QStringLiteral("SM") : QStringLiteral("MT");
    if (!SendATCommand(SelectMemoryCommand(memory)).isOk()) {
        ShowCommError();
        batch.allWritten = false;
        batch.memorySelected = false;
        return batch;
    }
    const AbortHintScope abortHint(host);
    PhoneBookWriteSession session(host.phoneSession());
    const auto fail = [&](const QString &text) {
        host.setStatusPanelText(MainPanel::Message, text);
        batch.failure = text;
        batch.allWritten = false;
    };
    if (index >= 1) {
        if (index <= list->rowCount())
            batch.allWritten = WriteListEntryToPhone(host, list->row(index - 1), session, &batch.failure);
    } else {
        // The rows are taken first: a write never changes the list, but the list may be
        // re-sorted by events processed while the phone answers.
        QList<QTreeWidgetItem *> rows;
        for (int i = 0; i < list->rowCount(); ++i) {
            if (all != 0 || list->row(i)->isSelected())
                rows.append(list->row(i));
        }
        const SharedPlaces shared = sharedPlaces(rows);
        for (QTreeWidgetItem *row : rows) {
            // "Write all" leaves a position the read could not take as the phone has it.
            const QString position = cellText(row, PhoneBookColumn::Position).trimmed();
            if (all != 0 && IsUnknownPosition(list, position.toInt())) {
                fail(notReadText(position));
                continue;
            }
            if (shared.repeated.contains(row))
                continue;
            if (shared.conflicting.contains(row)) {
                fail(QStringLiteral("!!! Položku #") + position +
                     QStringLiteral(" nelze zapsat: pozice je v seznamu vícekrát s různými údaji"));
                continue;
            }
            if (list->indexOfTopLevelItem(row) >= 0 &&
                !WriteListEntryToPhone(host, row, session, &batch.failure))
                batch.allWritten = false;
            if (AbortRequested())
                break;
        }
    }
    // A later row's progress text must not hide an earlier failure.
    if (!batch.failure.isEmpty())
        host.setStatusPanelText(MainPanel::Message, batch.failure);
    else
        host.setStatusPanelText(MainPanel::Message,
                                AbortRequested() ? QStringLiteral(" Přerušeno uživatelem ") : QString());
    return batch;
}

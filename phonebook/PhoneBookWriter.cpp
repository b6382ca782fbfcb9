#include "PhoneBookWriter.h"

#include "PhoneBookCommands.h"
#include "PhoneBookMemory.h"
#include "ReadCoverage.h"

#include "host/AbortHintScope.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "link/PhoneSession.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/Dialogs.h"
#include "settings/SettingsRecord.h"

#include <QTreeWidgetItem>

namespace {

QString notReadText(const QString &position)
{
    return QStringLiteral("!!! Položku #") + position +
           QStringLiteral(" nelze zapsat: z telefonu nebyla načtena (??\?)");
}

// Given by the user for this session only; never stored.
QString &sessionPin2()
{
    return ProgramSession().sessionPin2();
}

constexpr int CmeSimPin2Required = 17;
constexpr int CmeIncorrectPassword = 16;

bool written(const QString &reply)
{
    return ReplyHasFinalOk(reply) && !ReplyHasError(reply);
}

// The stored PIN2, else the one of this session, else the user's answer ("" cancelled).
// The stored one is read from Configuration.PIN2 here and nowhere else.
QString pin2ToSend(bool *asked)
{
    *asked = false;
    if (!Configuration.PIN2.isEmpty())
        return Configuration.PIN2;
    if (!sessionPin2().isEmpty())
        return sessionPin2();
    platform::InputRequest request;
    request.prompt =
        QStringLiteral("Telefon žádá PIN2 pro zápis do speciálního seznamu (FD).\nZadejte PIN2:");
    request.title = QStringLiteral("PIN2");
    request.secret = true;
    *asked = true;
    return platform::dialogs().input(request).value_or(QString()).trimmed();
}

// After +CME ERROR: 17: PIN2 once; true when the phone took it.
bool givePin2(PhoneBookWriteSession &session)
{
    bool asked = false;
    const QString pin2 = pin2ToSend(&asked);
    const WriteCommand command = BuildPin2Command(pin2);
    if (command.command.isEmpty()) {
        session.pin2Refused = true;
        return false;
    }
    const QString reply = SendATCommand(command.command);
    if (CmeErrorCode(reply) == CmeIncorrectPassword || ReplyHasError(reply)) {
        session.pin2Refused = true;
        if (!asked && pin2 == sessionPin2())
            sessionPin2().clear();
        return false;
    }
    if (!written(reply))
        return false;
    if (asked)
        sessionPin2() = pin2;
    return true;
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
        return {written(SendATCommand(command.command)) ? EntryWriteResult::Written
                                                        : EntryWriteResult::Failed,
                {}};

    const PhoneBookMemory memory = SiemensMemoryForIcon(icon);
    if (!memory.valid())
        return {};
    const bool fixedDialling = icon == MemoryIcon::FixedDialling;
    if (fixedDialling && session.pin2Refused)
        return {EntryWriteResult::Pin2Refused, {}};
    if (!ReplyHasOk(SendATCommand(SelectMemoryCommand(memory.code))))
        return {};
    const QString reply = SendATCommand(command.command);
    if (written(reply))
        return {EntryWriteResult::Written, {}};
    if (!fixedDialling || !session.mayAskPin2 || CmeErrorCode(reply) != CmeSimPin2Required)
        return {};
    if (!givePin2(session))
        return {session.pin2Refused ? EntryWriteResult::Pin2Refused : EntryWriteResult::Failed, {}};
    return {written(SendATCommand(command.command)) ? EntryWriteResult::Written : EntryWriteResult::Failed,
            {}};
}

bool WriteListEntryToPhone(MainWindowHost &host, QTreeWidgetItem *item, PhoneBookWriteSession &session)
{
    const PhoneBookRow row = phoneBookRowOf(item);
    const QString position = row.position.trimmed();
    bool ok = false;
    const int listPosition = position.toInt(&ok);
    const bool siemens = HasSiemensPhoneBookMemories(Configuration.PhoneType);
    const int offset = siemens ? SiemensMemoryForIcon(row.memoryIcon).offset : 0;
    host.setStatusPanelText(1, QStringLiteral("... zapisuji položku #") + position);
    // A position the read could not take holds an entry we do not know: never overwrite it.
    if (row.name == u"???" && row.number.isEmpty()) {
        host.setStatusPanelText(1, notReadText(position));
        return false;
    }
    const EntryWrite result =
        ok ? WritePhoneBookEntry(listPosition - offset, row.name, row.number, row.memoryIcon, session)
           : EntryWrite{EntryWriteResult::Refused, QStringLiteral("pozice není číslo")};
    switch (result.result) {
    case EntryWriteResult::Written:
        return true;
    case EntryWriteResult::Refused:
        host.setStatusPanelText(1, QStringLiteral("!!! Položku #") + position +
                                       QStringLiteral(" nelze zapsat: ") + result.refusal);
        return false;
    case EntryWriteResult::Failed:
    case EntryWriteResult::Pin2Refused:
        break;
    }
    host.setStatusPanelText(1, failureText(row.memoryIcon, position));
    return false;
}

bool WriteEntriesToPhone(MainWindowHost &host, int all, int index)
{
    ReportList *list = host.list(ListKind::PhoneBook);
    if (list->rowCount() == 0)
        return true;
    ClearAbortRequest();
    if (all == 0 && index == 0) {
        const platform::MsgButton answer =
            platform::messageBox(QStringLiteral("Opravdu zapsat vybrané položky do telefonu ?"),
                                 QStringLiteral("Pozor"), platform::MsgButton::Yes | platform::MsgButton::No,
                                 platform::MsgIcon::Warning, platform::MsgButton::No, host.dialogParent());
        if (answer != platform::MsgButton::Yes)
            return true;
    }
    const BusyScope busy(host);
    const QString memory =
        HasSiemensPhoneBookMemories(Configuration.PhoneType) ? QStringLiteral("SM") : QStringLiteral("MT");
    if (!ReplyHasOk(SendATCommand(SelectMemoryCommand(memory)))) {
        ShowCommError();
        return false;
    }
    const AbortHintScope abortHint(host);
    PhoneBookWriteSession session;
    bool allWritten = true;
    if (index >= 1) {
        if (index <= list->rowCount())
            allWritten = WriteListEntryToPhone(host, list->row(index - 1), session);
    } else {
        // The rows are taken first: a write never changes the list, but the list may be
        // re-sorted by events processed while the phone answers.
        QList<QTreeWidgetItem *> rows;
        for (int i = 0; i < list->rowCount(); ++i) {
            if (all != 0 || list->row(i)->isSelected())
                rows.append(list->row(i));
        }
        for (QTreeWidgetItem *row : rows) {
            // "Write all" leaves a position the read could not take as the phone has it.
            const QString position = cellText(row, PhoneBookColumn::Position).trimmed();
            if (all != 0 && IsUnknownPosition(list, position.toInt())) {
                host.setStatusPanelText(1, notReadText(position));
                allWritten = false;
                continue;
            }
            if (list->indexOfTopLevelItem(row) >= 0 && !WriteListEntryToPhone(host, row, session))
                allWritten = false;
            if (AbortRequested())
                break;
        }
    }
    if (!host.statusPanelText(1).contains(QStringLiteral("!!!")))
        host.setStatusPanelText(1, AbortRequested() ? QStringLiteral(" Přerušeno uživatelem ") : QString());
    return allWritten;
}

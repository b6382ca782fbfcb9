#pragma once
// What the SMS tests share: the simulated phone started from a state file written for the
// test (with a fresh session and scripted dialogs), a recorded sound player and a fake main window.

#include "common/ListRows.h"
#include "host/CommandIds.h"
#include "link/ATEngine.h"
#include "link/PhonePorts.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/CodePage.h"
#include "platform/SettingsStore.h"
#include "platform/Sound.h"
#include "settings/SettingsRecord.h"
#include "sms/InstallSMS.h"
#include "sms/SMSListRules.h"
#include "sms/SMSPhone.h"
#include "sms/SMSReader.h"
#include "support/FakeHost.h"
#include "support/StatePhoneEnv.h"

#include <QFile>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

class RecordingSoundPlayer : public platform::SoundPlayer
{
public:
    RecordingSoundPlayer() { platform::setSoundPlayer(this); }
    ~RecordingSoundPlayer() override { platform::setSoundPlayer(nullptr); }
    bool play(const QString &wavPath) override
    {
        played.append(wavPath);
        return true;
    }
    QStringList played;
};

struct SMSTestEnvironment : StatePhoneEnv
{
    // The SMS subsystem as the program installs it, with the Delete key running the
    // branch of the current tab.
    void installSMS()
    {
        InstallSMS(host);
        host.registerCommand(Command::Delete, [this] { host.hooks().runDeleteStep(host.currentList()); });
    }

    QStringList log() { return phone ? phone->receivedCommands() : QStringList(); }

    ReportList *smsList() { return host.list(ListKind::SMS); }
    QList<SMSRow> rows()
    {
        QList<SMSRow> out;
        for (int i = 0; i < smsList()->rowCount(); ++i)
            out.append(smsRowOf(smsList()->row(i)));
        return out;
    }
    // A row as this session's read of the phone makes it (a position is the phone's own).
    QTreeWidgetItem *addRow(const SMSRow &row)
    {
        QTreeWidgetItem *item = addFileRow(row);
        if (!row.position.trimmed().isEmpty())
            MarkSMSRowFromPhone(item);
        return item;
    }
    // A row as a list file gives it: its position may be stale.
    QTreeWidgetItem *addFileRow(const SMSRow &row)
    {
        QTreeWidgetItem *item = makeItem(row);
        smsList()->addTopLevelItem(item);
        return item;
    }

    RecordingSoundPlayer sound;
    FakeHost host;
    // The session's rules engine with the program's services, for the readers called directly.
    std::shared_ptr<SMSRulesEngine> rules = MakeSMSRulesEngine(host);
};

// The non-empty lines of an SMS file (CR LF ends a line), decoded from the code page.
inline QStringList smsFileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = platform::fromCodePage(file.readAll()).split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    return lines;
}

inline SMSRow smsRow(const QString &position, const QString &status, const QString &number,
                     const QString &text, const QString &date = QString())
{
    SMSRow row;
    row.position = position;
    row.status = status;
    row.statusIcon = SMSStatusIconOf(status);
    row.number = number;
    row.text = text;
    row.dateTime = date;
    return row;
}

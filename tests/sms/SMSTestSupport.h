#pragma once
// What the SMS tests share: the simulated phone started from a state file written for the
// test (with a fresh session and scripted dialogs), a recorded sound player and a fake main window.

#include "common/ListRows.h"
#include "host/CommandIds.h"
#include "link/ATEngine.h"
#include "link/PhonePorts.h"
#include "link/StatusSink.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/CodePage.h"
#include "platform/SettingsStore.h"
#include "platform/Sound.h"
#include "settings/SettingsRecord.h"
#include "sms/InstallSMS.h"
#include "sms/SMSListRules.h"
#include "sms/SMSPDU.h"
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

// What the AT engine shows in status panel 1 goes to the test's host.
class PanelSink : public StatusSink
{
public:
    explicit PanelSink(FakeHost &host) : m_host(host) { setStatusSink(this); }
    ~PanelSink() override { setStatusSink(nullptr); }
    void setPortPicture(PortPicture) override {}
    void setStatusText(const QString &text) override { m_host.setStatusPanelText(MainPanel::Message, text); }
    void setTrayBusy(bool) override {}

private:
    FakeHost &m_host;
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

// An SMS-DELIVER from +420603123456 without a service-centre address; userData is the
// hexadecimal user data with its length octet in front.
inline QString DeliverPdu(const QString &dcs, const QString &userData)
{
    return QStringLiteral("00040C91") + SwapSemiOctets(QStringLiteral("420603123456")) +
           QStringLiteral("00") + dcs + QStringLiteral("50302101510040") + userData;
}

inline QString SevenBitDeliverPdu(const QString &text)
{
    return DeliverPdu(QStringLiteral("00"),
                      QStringLiteral("%1").arg(int(text.size()), 2, 16, QChar(u'0')).toUpper() +
                          Pack7Bit(text));
}

inline QString Ucs2DeliverPdu(const QString &text)
{
    QString hex;
    for (const QChar c : text)
        hex += QStringLiteral("%1").arg(int(c.unicode()), 4, 16, QChar(u'0')).toUpper();
    return DeliverPdu(QStringLiteral("08"),
                      QStringLiteral("%1").arg(int(text.size() * 2), 2, 16, QChar(u'0')).toUpper() + hex);
}

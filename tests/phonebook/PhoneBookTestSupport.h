#pragma once
// What the phone-book and transfer tests share: a fresh configuration, the simulated
// phone, scripted dialogs and a host whose status panel 1 also receives what the AT
// engine shows there (" Chyba komunikace !!!"). A test may set a hook that runs each
// time panel 1 changes (to press Esc at a given position of a read).

#include "common/ListRows.h"
#include "host/CommandIds.h"
#include "link/ATEngine.h"
#include "link/PhonePorts.h"
#include "link/PhoneSession.h"
#include "link/StatusSink.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "settings/SettingsRecord.h"
#include "support/FakeHost.h"
#include "support/FreshSession.h"
#include "support/PhoneFixture.h"
#include "support/ScriptedDialogs.h"

#include <QTreeWidgetItem>
#include <functional>
#include <memory>

class PanelHost : public FakeHost, public StatusSink
{
public:
    PanelHost() { setStatusSink(this); }
    ~PanelHost() override { setStatusSink(nullptr); }
    void setStatusPanelText(MainPanel panel, const QString &text) override
    {
        FakeHost::setStatusPanelText(panel, text);
        if (panel == MainPanel::Message) {
            panelHistory << text;
            if (onPanel1)
                onPanel1(text);
        }
    }
    void setPortPicture(PortPicture) override {}
    void setStatusText(const QString &text) override { setStatusPanelText(MainPanel::Message, text); }
    void setTrayBusy(bool) override {}

    QStringList panelHistory;
    std::function<void(const QString &)> onPanel1;
};

// What a test of the phone-book list's own windows starts from: a fresh session, a fake
// main window and scripted dialogs. The host goes before the session: its windows write
// their settings into the store as they close.
struct PhoneBookDesk
{
    FreshSession fresh;
    FakeHost host;
    ScriptedDialogs dialogs;
};

// Adds a row to the host's phone-book list, its position right-aligned in four places.
inline QTreeWidgetItem *AddPhoneBookRow(FakeHost &host, int position, const QString &name,
                                        const QString &number, int icon, const QString &note = {})
{
    PhoneBookRow r;
    r.position = QString::number(position).rightJustified(4, u' ');
    r.name = name;
    r.number = number;
    r.note = note;
    r.memoryIcon = icon;
    QTreeWidgetItem *item = makeItem(r);
    host.list(ListKind::PhoneBook)->addTopLevelItem(item);
    return item;
}

// One test's world: settings, configuration, phone, dialogs, host.
struct PhoneBookWorld
{
    explicit PhoneBookWorld(const QStringList &phoneArgs = {})
    {
        settings = std::make_unique<FreshSession>();
        Configuration.TimeOut = 0.3F;
        Configuration.MaxTime = 5;
        phone = std::make_unique<PhoneFixture>(phoneArgs);
        if (phone->isReady())
            phone->pointSettingsAtIt();
        dialogs = std::make_unique<ScriptedDialogs>();
        host = std::make_unique<PanelHost>();
    }
    ~PhoneBookWorld()
    {
        host.reset();
        dialogs.reset();
        phone.reset();
        settings.reset();
    }

    ReportList *phoneBook() const { return host->list(ListKind::PhoneBook); }
    // The rows of the phone book as "position|name|number|icon".
    QStringList rows() const
    {
        QStringList out;
        for (int i = 0; i < phoneBook()->rowCount(); ++i) {
            const PhoneBookRow r = phoneBookRowOf(phoneBook()->row(i));
            out << r.position.trimmed() + u'|' + r.name + u'|' + r.number + u'|' +
                       QString::number(r.memoryIcon);
        }
        return out;
    }
    QTreeWidgetItem *addRow(int position, const QString &name, const QString &number, int icon)
    {
        return AddPhoneBookRow(*host, position, name, number, icon);
    }
    // The commands the phone received since the last call.
    QStringList newCommands()
    {
        const QStringList all = phone->receivedCommands();
        const QStringList fresh = all.mid(seen);
        seen = int(all.size());
        return fresh;
    }

    std::unique_ptr<FreshSession> settings;
    std::unique_ptr<PhoneFixture> phone;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<PanelHost> host;
    int seen = 0;
};

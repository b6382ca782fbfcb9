// The quick configuration (Ctrl+Q) against the simulated phone.

#include "config/InstallConfig.h"
#include "host/CommandIds.h"
#include "link/ATEngine.h"
#include "link/PhonePorts.h"
#include "settings/SettingsRecord.h"
#include "support/CommErrorCount.h"
#include "support/FakeHost.h"
#include "support/FreshSession.h"
#include "support/PhoneFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A SIM of 250 entries and a phone memory of 500; 20 SMS on the SIM, no SMS memory in
// the phone and no fixed-dialling list, so those two are refused.
const char kPhone[] = "family siemens\n"
                      "phonebook SM 250 20 14\n"
                      "phonebook ME 500 40 16\n"
                      "smsmemory SM 20\n";

const QStringList kReads = {u"AT"_s,        u"AT+CPBS=\"SM\""_s, u"AT+CPBR=?"_s,      u"AT+CPBS=\"ME\""_s,
                            u"AT+CPBR=?"_s, u"AT+CPMS=\"SM\""_s, u"AT+CPMS=\"ME\""_s, u"AT+CPBS=\"FD\""_s};

} // namespace

class TestQuickConfig : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshSession> m_fresh;
    std::unique_ptr<QTemporaryFile> m_state;
    std::unique_ptr<PhoneFixture> m_phone;
    std::unique_ptr<FakeHost> m_host;

    void runQuickConfig() { m_host->runCommand(Command::QuickConfig); }

private Q_SLOTS:
    void init()
    {
        m_fresh = std::make_unique<FreshSession>();
        Configuration.TimeOut = 0.5F;
        Configuration.MaxTime = 5;
        m_state = std::make_unique<QTemporaryFile>();
        QVERIFY(m_state->open());
        m_state->write(kPhone);
        m_state->flush();
        m_phone = std::make_unique<PhoneFixture>(QStringList{u"--state"_s, m_state->fileName()});
        QVERIFY(m_phone->isReady());
        m_phone->pointSettingsAtIt();
        SetupPhonePort();
        m_host = std::make_unique<FakeHost>();
        InstallConfig(*m_host);
    }
    void cleanup()
    {
        m_host.reset();
        m_phone.reset();
        m_fresh.reset();
    }

    void keysAndItemsAreWired()
    {
        QVERIFY(m_host->hasCommand(Command::QuickConfig));
        QVERIFY(m_host->hasCommand(Command::Settings));
        QVERIFY(m_host->hasMenuItem(MenuItem::FileQuickConfig));
        QVERIFY(m_host->hasMenuItem(MenuItem::FileSettings));
    }

    void readsAndAppliesOnYes()
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(platform::MsgButton::Yes, u"250           \n"_s);
        Configuration.SpecialMax = 25;
        Configuration.SMSTel = 7;
        runQuickConfig();
        QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
        QCOMPARE(dialogs.last().title, u"Rychlé načtení údajů pro konfiguraci"_s);
        QCOMPARE(dialogs.last().buttons, platform::MsgButton::Yes | platform::MsgButton::No);
        QCOMPARE(dialogs.last().defaultButton, platform::MsgButton::Yes);
        QCOMPARE(dialogs.last().icon, platform::MsgIcon::Information);

        const SettingsRecord &c = Configuration;
        QCOMPARE((QList<int>{c.SimMin, c.SimMax, c.SimNumber, c.SimName, c.SMSSim, c.SpecialMax}),
                 (QList<int>{1, 250, 20, 14, 20, 0}));
        QCOMPARE((QList<int>{c.TelMin, c.TelMax, c.TelNumber, c.TelName, c.SMSTel}),
                 (QList<int>{1, 500, 40, 16, 0}));
        QCOMPARE(m_host->statusPanelText(MainPanel::Message), u"Konfigurace byla nastavena ! "_s);
        QCOMPARE(m_phone->receivedCommands(), kReads);
        QCOMPARE(m_host->events, (QStringList{u"tabs and toolbar off"_s, u"tabs and toolbar on"_s}));
    }

    void noChangesNothing()
    {
        ScriptedDialogs dialogs;
        dialogs.expectMessage(platform::MsgButton::No);
        runQuickConfig();
        QVERIFY(Configuration == SettingsRecord{Configuration});
        QCOMPARE(Configuration.SimMax, 100);
        QCOMPARE(Configuration.SpecialMax, 25);
        QCOMPARE(m_host->statusPanelText(MainPanel::Message), QString());
        QVERIFY(!m_host->isBusy());
    }

    void withoutTheQuestion()
    {
        Configuration.NoQuickConfigDlg = true;
        ScriptedDialogs dialogs; // any question would be a problem
        runQuickConfig();
        QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
        QCOMPARE(Configuration.TelMax, 500);
        QCOMPARE(m_host->statusPanelText(MainPanel::Message), u"Konfigurace byla nastavena ! "_s);
    }

    // A status-panel double click while the reads wait changes a field the reads do not
    // touch: applying what was read must not undo it.
    void concurrentChangeSurvives()
    {
        Configuration.NoQuickConfigDlg = true;
        // The delay must not eat into the time-out on a loaded machine.
        Configuration.TimeOut = 5;
        QVERIFY(m_phone->control(u"delay 150"_s));
        QTimer::singleShot(400, [] {
            Configuration.DetectCall = true;
            Configuration.KeepPortOpen = false;
        });
        runQuickConfig();
        QVERIFY(Configuration.DetectCall);
        QVERIFY(!Configuration.KeepPortOpen);
        QCOMPARE(Configuration.SimMax, 250);
    }

    void silentPhoneShowsTheErrorAndReadsNothing()
    {
        QVERIFY(m_phone->control(u"fault silence"_s));
        ScriptedDialogs dialogs;
        runQuickConfig();
        QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
        QCOMPARE(m_phone->receivedCommands(), QStringList{u"AT"_s});
        QCOMPARE(Configuration.SimMax, 100);
        QVERIFY(!m_host->isBusy());
    }

    // The phone answers the probe and then falls silent on one memory: what it did not say
    // is unknown, not 0, and neither the question nor the record sees a half-read set.
    void phoneFallingSilentChangesNothing_data()
    {
        QTest::addColumn<QString>("silentOn");
        QTest::addColumn<int>("commandsSent");
        QTest::addColumn<bool>("noQuestion");
        QTest::newRow("phone memory select") << u"AT+CPBS=\"ME\""_s << 4 << false;
        QTest::newRow("SIM message memory") << u"AT+CPMS=\"SM\""_s << 6 << false;
        QTest::newRow("without the question") << u"AT+CPBS=\"FD\""_s << 8 << true;
    }
    void phoneFallingSilentChangesNothing()
    {
        QFETCH(QString, silentOn);
        QFETCH(int, commandsSent);
        QFETCH(bool, noQuestion);
        Configuration.NoQuickConfigDlg = noQuestion;
        const SettingsRecord before = Configuration;
        QVERIFY(m_phone->control(u"stall 0 "_s + silentOn));
        const CommErrorCount shown;
        ScriptedDialogs dialogs; // no question expected
        runQuickConfig();
        QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
        QCOMPARE(m_phone->receivedCommands(), kReads.mid(0, commandsSent));
        QVERIFY(Configuration == before);
        QCOMPARE(shown.errors, 1);
        QVERIFY(m_host->statusPanelText(MainPanel::Message) != u"Konfigurace byla nastavena ! "_s);
        QVERIFY(!m_host->isBusy());
    }

    void sagemHasNoQuickConfiguration()
    {
        Configuration.PhoneType = PhoneFamily::Sagem;
        ScriptedDialogs dialogs;
        runQuickConfig();
        QVERIFY(m_host->runMenuItem(MenuItem::FileQuickConfig));
        QVERIFY(m_phone->receivedCommands().isEmpty());
        QVERIFY(m_host->events.isEmpty());
    }
};

TELKAVO_TEST_MAIN(TestQuickConfig)
#include "tst_quickconfig.moc"

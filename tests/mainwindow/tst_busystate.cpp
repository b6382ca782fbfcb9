// The busy state of the installed program beside the simulated phone: a window that keeps
// the main window disabled leaves the program idle (the tray's exit, logging off and the
// alarm notice's write work), the quick configuration holds the tabs and the toolbar and
// leaves the menus, whose phone commands wait for no reply, and the Esc hint stands in
// status panel 2 while each long operation runs.

#include "alarms/AlarmNotice.h"
#include "alarms/AlarmTestSupport.h"
#include "host/CommandIds.h"
#include "link/ATEngine.h"
#include "lists/IconTables.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "mainwindow/RunningWindow.h"
#include "platform/Tray.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowFixture.h"
#include "support/PhoneFixture.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSessionManager>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using platform::MsgButton;

namespace {

QWidget *topLevelNamed(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible())
            return w;
    }
    return nullptr;
}

// A one-time alarm of the list, known to the program.
AlarmRow oneTimeAlarm(const QString &position)
{
    AlarmRow row = alarmRow(1, u"2030/12/24  18:00"_s, u"Ano"_s, u"Datum"_s, u"Večeře"_s);
    row.position = position;
    return row;
}

} // namespace

class TestBusyState : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowHoldingTheMainWindowLeavesItIdle_data();
    void windowHoldingTheMainWindowLeavesItIdle();
    void alarmNoticeOverTheCalendarWritesThePhone_data();
    void alarmNoticeOverTheCalendarWritesThePhone();
    void quickConfigurationLeavesTheMenus();
    void abortHintDuringLongOperations_data();
    void abortHintDuringLongOperations();

private:
    // Runs `during` inside the exchange whose command begins with `prefix`, while the
    // phone holds its final result, then lets the phone answer.
    void whileHeld(const QString &prefix, const std::function<void()> &during,
                   const std::function<void()> &run);
    // Opens the window that disables the main window: "Form5" or "Form14".
    QWidget *openHoldingWindow(const QString &name);

    std::unique_ptr<MainWindowFixture> m_fixture;
    std::unique_ptr<PhoneFixture> m_phone;
    MainWindow *m_window = nullptr;
    RunningWindow *m_running = nullptr;
};

void TestBusyState::init()
{
    platform::SetTrayAvailableForTests(true);
    m_fixture = std::make_unique<MainWindowFixture>();
    m_phone = std::make_unique<PhoneFixture>();
    QVERIFY(m_phone->isReady());
    m_phone->pointSettingsAtIt();
    m_window = &m_fixture->load({u"/nosplash"_s}, {}, true);
    m_window->showNormal();
    m_running = m_window->findChild<RunningWindow *>();
    QVERIFY(m_running);
    QTRY_VERIFY(!m_window->state().FirstActivation);
    // Generous limits: the phone answers a held command only when the test lets it.
    Configuration.TimeOut = 10.0F;
    Configuration.MaxTime = 30;
    m_phone->newCommands();
}

void TestBusyState::cleanup()
{
    for (const QString &name : {u"Form5"_s, u"Form14"_s}) {
        if (QWidget *w = topLevelNamed(name))
            w->close();
    }
    // The closed windows go before the main window they work on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString problems = m_fixture->dialogs.takeProblems();
    m_running = nullptr;
    m_window = nullptr;
    m_fixture.reset();
    m_phone.reset();
    platform::SetTrayAvailableForTests(std::nullopt);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TestBusyState::whileHeld(const QString &prefix, const std::function<void()> &during,
                              const std::function<void()> &run)
{
    QVERIFY(m_phone->control(u"hold "_s + prefix));
    bool ran = false;
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, this, [&] {
        if (ran || !ExchangeInProgress())
            return;
        const QStringList sent = m_phone->receivedCommands();
        if (sent.isEmpty() || !sent.last().toUpper().startsWith(prefix.toUpper()))
            return;
        ran = true;
        during();
        m_phone->control(u"release"_s);
    });
    poll.start();
    run();
    poll.stop();
    QVERIFY2(ran, qPrintable(u"no exchange of "_s + prefix + u" was held"_s));
}

QWidget *TestBusyState::openHoldingWindow(const QString &name)
{
    if (name == u"Form5")
        m_window->runCommand(Command::PhoneInfo);
    else
        m_window->runMenuItem(MenuItem::PhoneCalendar);
    return topLevelNamed(name);
}

void TestBusyState::windowHoldingTheMainWindowLeavesItIdle_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("logOff");
    QTest::newRow("phone information, tray exit") << u"Form5"_s << false;
    QTest::newRow("phone information, logging off") << u"Form5"_s << true;
    QTest::newRow("calendar, tray exit") << u"Form14"_s << false;
    QTest::newRow("calendar, logging off") << u"Form14"_s << true;
}

void TestBusyState::windowHoldingTheMainWindowLeavesItIdle()
{
    QFETCH(QString, window);
    QFETCH(bool, logOff);
    QWidget *holder = openHoldingWindow(window);
    QVERIFY(holder);
    QVERIFY(!m_window->isEnabled());
    QVERIFY(!m_window->isBusy());
    QVERIFY(m_running->programIcon().isVisible());

    // The shut-down runs as from the main window: its question first, then the end.
    m_window->state().PhoneBookModified = true;
    m_fixture->dialogs.expectMessage(MsgButton::No, u"Údaje v telefonním seznamu byly změněny !"_s);
    int ended = 0;
    m_running->endProgram = [&] { ++ended; };
    if (logOff) {
        auto *manager = qApp->findChild<QSessionManager *>();
        QVERIFY(manager);
        emit qApp->commitDataRequest(*manager);
    } else {
        m_running->popUpMenu = [this](QMenu *) { m_window->menuItem(MenuItem::PhoneExitProgram)->trigger(); };
        m_running->ShowTrayMenu();
        QTRY_COMPARE(ended, 1);
    }
    QCOMPARE(m_fixture->dialogs.asked().size(), 1);
    QCOMPARE(m_fixture->dialogs.last().title, u"Pozor"_s);
    QVERIFY(!m_running->programIcon().isVisible());
    // The other window was left as it stood.
    QVERIFY(holder->isVisible());
}

void TestBusyState::alarmNoticeOverTheCalendarWritesThePhone_data()
{
    QTest::addColumn<bool>("inBackground");
    QTest::newRow("calendar active") << false;
    QTest::newRow("program in the background") << true;
}

void TestBusyState::alarmNoticeOverTheCalendarWritesThePhone()
{
    QFETCH(bool, inBackground);
    Configuration.OnlineAlarm = true;
    ReportList *alarms = m_window->list(ListKind::Alarms);
    QTreeWidgetItem *slot3 = alarms->row(2);
    writeRow(slot3, oneTimeAlarm(slot3->text(0)));
    QWidget *calendar = openHoldingWindow(u"Form14"_s);
    QVERIFY(calendar);
    QVERIFY(!m_window->isEnabled());
    calendar->activateWindow();
    QTRY_VERIFY(calendar->isActiveWindow());
    if (inBackground) {
        QApplication::setActiveWindow(nullptr);
        QVERIFY(!QApplication::activeWindow());
    }
    m_phone->newCommands();

    m_fixture->dialogs.expectMessage(MsgButton::Yes, u"Deaktivovat alarm  (online)"_s);
    ShowAlarmNotice(*m_window, slot3, 15);
    // The notice stands over the calendar, which stays in front of the main window.
    QCOMPARE(m_fixture->dialogs.last().ownerName, u"Form14"_s);
    QVERIFY(calendar->isVisible());
    QCOMPARE(cellText(slot3, AlarmColumn::Active), u"Ne"_s);
    const QStringList sent = m_phone->newCommands();
    QVERIFY2(!sent.filter(u"AT^SBNW=\"vcs\",3,"_s).isEmpty(), qPrintable(sent.join(u" | ")));
}

void TestBusyState::quickConfigurationLeavesTheMenus()
{
    Configuration.NoQuickConfigDlg = true;
    QToolBar *toolbar = namedChild<QToolBar>(*m_window, u"Toolbar1"_s);
    QStringList seen;
    int statusErrors = 0;
    whileHeld(
        u"AT+CPBR=?"_s,
        [&] {
            seen << u"tabs %1, toolbar %2, busy %3"_s.arg(tabsOf(*m_window)->isEnabled())
                        .arg(toolbar->isEnabled())
                        .arg(m_window->isBusy());
            for (const TopMenu menu : {TopMenu::File, TopMenu::Phone, TopMenu::Navigation, TopMenu::Help})
                seen << objectNameOf(menu).toString() +
                            u" %1"_s.arg(m_window->topMenu(menu)->menuAction()->isEnabled());
            // The phone's own commands of the menu, and the menu items that open a window
            // which talks to the phone at once.
            for (const MenuItem item :
                 {MenuItem::PhoneLockKeys, MenuItem::PhoneVibration, MenuItem::PhoneRingSilent,
                  MenuItem::PhoneSMSReportOnDisplay, MenuItem::PhoneAnswerCall, MenuItem::PhoneHangUp,
                  MenuItem::PhoneTestCommunication, MenuItem::PhoneSwitchOff, MenuItem::PhoneInfo,
                  MenuItem::FileReadFromPhone, MenuItem::FileWriteToPhone}) {
                QAction *action = m_window->menuItem(item);
                if (!action->isEnabled())
                    seen << action->objectName() + u" disabled"_s;
                action->trigger();
            }
            statusErrors += m_window->statusPanelText(MainPanel::Message).contains(u"Chyba komunikace"_s);
            seen << u"busy after %1"_s.arg(m_window->isBusy());
        },
        [&] { m_window->runCommand(Command::QuickConfig); });
    QCOMPARE(seen, (QStringList{u"tabs 0, toolbar 0, busy 1"_s, u"mnuSoubor 1"_s, u"mnuTelefon 1"_s,
                                u"mnuPanel 1"_s, u"mnuHelpMain 1"_s, u"busy after 1"_s}));
    QCOMPARE(statusErrors, 0);
    // Only the quick configuration's own reads reached the phone.
    const QStringList sent = m_phone->newCommands();
    QVERIFY2(sent.filter(QRegularExpression(
                             u"^AT(\\+CLCK|\\+CVIB|\\^SRTC|\\+CNMI|A$|H$|\\^SPST|\\^SMSO|\\+CGMI)"_s))
                 .isEmpty(),
             qPrintable(sent.join(u" | ")));
    QVERIFY(!topLevelNamed(u"Form5"_s));
    QCOMPARE(m_window->statusPanelText(MainPanel::Message), u"Konfigurace byla nastavena ! "_s);
    QVERIFY(tabsOf(*m_window)->isEnabled());
    QVERIFY(toolbar->isEnabled());
    QVERIFY(!m_window->isBusy());
    QVERIFY(!QApplication::overrideCursor());
}

void TestBusyState::abortHintDuringLongOperations_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("heldCommand");
    QTest::addColumn<QString>("question");
    QTest::newRow("phone-book write") << int(MenuItem::PhoneBookWriteSelected) << u"AT+CPBW"_s
                                      << u"Opravdu zapsat vybrané položky do telefonu ?"_s;
    QTest::newRow("phone-book re-read")
        << int(MenuItem::PhoneBookRereadSelected) << u"AT+CPBR"_s << QString();
    QTest::newRow("alarm re-read") << int(MenuItem::AlarmRereadSelected) << u"AT^SBNR"_s << QString();
    QTest::newRow("alarm write") << int(MenuItem::AlarmWriteSelected) << u"AT^SBNW"_s
                                 << u"Opravdu aktualizovat v telefonu vybrané položky alarmů ?"_s;
    // "Načíst SMS": the read dialog's run without the dialog.
    QTest::newRow("read dialog") << int(MenuItem::FileReadAllSMS) << u"AT+CPMS"_s << QString();
}

void TestBusyState::abortHintDuringLongOperations()
{
    QFETCH(int, operation);
    QFETCH(QString, heldCommand);
    QFETCH(QString, question);
    ReportList *book = m_window->list(ListKind::PhoneBook);
    QTreeWidgetItem *entry = addRow(book, {u"   1"_s, u"Jan"_s, u"602111222"_s});
    SetSmallIcon(entry, 1); // on the SIM
    entry->setSelected(true);
    // A slot known to be empty: its write is a delete, which the phone answers at once.
    ReportList *alarms = m_window->list(ListKind::Alarms);
    AlarmRow empty;
    empty.position = alarms->row(0)->text(0);
    writeRow(alarms->row(0), empty);
    alarms->row(0)->setSelected(true);
    if (!question.isEmpty())
        m_fixture->dialogs.expectMessage(MsgButton::Yes, question);
    // The list's own menu stands only on its tab.
    if (operation == int(MenuItem::AlarmRereadSelected) || operation == int(MenuItem::AlarmWriteSelected))
        m_window->showList(ListKind::Alarms);

    StatusPanelBar *bar = statusBarOf(*m_window);
    QVERIFY(!bar->isPanelVisible(2));
    bool shownDuring = false;
    QString textDuring;
    QAction *item = m_window->menuItem(static_cast<MenuItem>(operation));
    QVERIFY(item);
    whileHeld(
        heldCommand,
        [&] {
            shownDuring = bar->isPanelVisible(2) && bar->panelWidget(2)->isVisibleTo(bar);
            textDuring = bar->panelText(2);
        },
        [&] {
            item->setEnabled(true);
            item->trigger();
        });
    QVERIFY(shownDuring);
    QCOMPARE(textDuring, u"ESC - přerušit "_s);
    QVERIFY(!bar->isPanelVisible(2));
    QVERIFY(!m_window->isBusy());
}

TELKAVO_TEST_MAIN(TestBusyState)
#include "tst_busystate.moc"

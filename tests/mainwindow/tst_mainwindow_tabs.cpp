// The tab handler as the view refresh, and the phone-family switch of the main window:
// captions and their marks, the file-name and port panels, the expiry of one-time
// alarms, the toolbar and menus per page, and what each family shows.

#include "support/MainWindowFixture.h"

#include "host/CommandIds.h"
#include "support/CommandNames.h"

#include "lists/IconTables.h"
#include "lists/ReportList.h"
#include "mainwindow/PhoneTypeSwitch.h"
#include "mainwindow/StatusBarPanels.h"
#include "mainwindow/TabControl.h"
#include "support/FakeClock.h"
#include "support/TestMain.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolBar>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Fills alarm slot `slot` (1-based) as the alarm subsystem does.
void setAlarm(MainWindow &w, int slot, const QString &when, const QString &active, const QString &repetition)
{
    QTreeWidgetItem *row = w.alarmList()->row(slot - 1);
    row->setText(1, when);
    row->setText(2, active);
    row->setText(3, repetition);
    row->setText(4, u"Porada"_s);
    row->setText(5, u"1"_s);
    SetSmallIcon(row, 1);
}

} // namespace

class TestMainWindowTabs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionMarks_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("autoSave");
        QTest::addColumn<QString>("caption");
        QTest::newRow("book clean") << 0 << false << false << u"&Telefonní seznam"_s;
        QTest::newRow("book modified") << 0 << true << false << u"&Telefonní seznam *"_s;
        QTest::newRow("book auto-saved") << 0 << true << true << u"&Telefonní seznam °"_s;
        QTest::newRow("sms clean, capital S") << 1 << false << false << u"S&MS Seznam"_s;
        QTest::newRow("sms modified") << 1 << true << false << u"S&MS Seznam *"_s;
        QTest::newRow("sms auto-saved") << 1 << true << true << u"S&MS Seznam °"_s;
        QTest::newRow("alarms modified") << 3 << true << false << u"Seznam &alarmů *"_s;
        QTest::newRow("alarms auto-saved") << 3 << true << true << u"Seznam &alarmů °"_s;
        QTest::newRow("calls never marked") << 2 << true << true << u"Seznam &volání"_s;
    }
    void captionMarks()
    {
        QFETCH(int, page);
        QFETCH(bool, modified);
        QFETCH(bool, autoSave);
        QFETCH(QString, caption);
        MainWindowFixture f;
        MainWindow &w = f.load();
        Configuration.AutoSaveTel = Configuration.AutoSaveSMS = Configuration.AutoSaveAlm = autoSave;
        if (bool *flag = w.modifiedFlag(static_cast<ListKind>(page)))
            *flag = modified;
        w.UpdateTabCaption(static_cast<ListKind>(page));
        QCOMPARE(w.tabs()->tabText(page), caption);
    }

    void fileNamePanel_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("panel");
        QTest::newRow("untitled") << 0 << QString() << u"  bez názvu  "_s;
        QTest::newRow("windows path in capitals") << 1 << u"C:\\Data\\PRIJATE.SMS"_s << u"  prijate.sms  "_s;
        QTest::newRow("linux path") << 2 << u"/home/jana/Volani.svo"_s << u"  volani.svo  "_s;
        QTest::newRow("bare name") << 3 << u"Budik.alm"_s << u"  budik.alm  "_s;
    }
    void fileNamePanel()
    {
        QFETCH(int, page);
        QFETCH(QString, path);
        QFETCH(QString, panel);
        MainWindowFixture f;
        Configuration.PhoneType = PhoneFamily::Siemens;
        MainWindow &w = f.load();
        w.filePath(static_cast<ListKind>(page)) = path;
        w.tabs()->setCurrentIndex(page);
        if (page == 0)
            w.refreshView();
        QCOMPARE(w.mainStatusBar()->panelText(3), panel);
        // The panel follows the page shown, not the list that changed last.
        w.filePath(static_cast<ListKind>(page)) = u"x/other.tlf"_s;
        w.UpdateTabCaption(static_cast<ListKind>(page == 0 ? 1 : 0));
        QCOMPARE(w.mainStatusBar()->panelText(3), panel);
    }

    void tabHandlerRaisedWithThePreviousPage()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        QSignalSpy clicks(w.tabs(), &TabControl::tabClicked);
        w.tabs()->setCurrentIndex(3);
        w.tabs()->setCurrentIndex(1);
        QCOMPARE(clicks.size(), 2);
        QCOMPARE(clicks[0][0].toInt(), 0);
        QCOMPARE(clicks[1][0].toInt(), 3);
        // The page's menu is the one shown; the list of the page is the one enabled.
        QVERIFY(w.smsMenu()->menuAction()->isVisible());
        QVERIFY(!w.alarmMenu()->menuAction()->isVisible());
        QVERIFY(w.smsList()->isEnabled());
        QVERIFY(!w.alarmList()->isEnabled());
    }

    void oneTimeAlarmsExpireOnTheAlarmPage_data()
    {
        QTest::addColumn<bool>("autoSave");
        QTest::addColumn<QString>("caption");
        QTest::newRow("asks at exit") << false << u"Seznam &alarmů *"_s;
        QTest::newRow("saved at exit") << true << u"Seznam &alarmů °"_s;
    }
    void oneTimeAlarmsExpireOnTheAlarmPage()
    {
        QFETCH(bool, autoSave);
        QFETCH(QString, caption);
        FakeClock clock(0, QDateTime(QDate(2024, 5, 17), QTime(12, 0)));
        MainWindowFixture f;
        MainWindow &w = f.load();
        Configuration.AutoSaveAlm = autoSave;
        setAlarm(w, 1, u"2024/05/17  07:30"_s, u"Ano"_s, u"Datum"_s); // past: turns off
        setAlarm(w, 2, u"2024/05/16  08:00"_s, u"Ano"_s, u"Denně"_s); // repeating: stays
        setAlarm(w, 3, u"2024/05/01  08:00"_s, u"Ne"_s, u"Datum"_s);  // inactive: untouched
        setAlarm(w, 4, u"2024/05/17  18:00"_s, u"Ano"_s, u"Datum"_s); // later today: stays
        setAlarm(w, 5, u"nikdy"_s, u"Ano"_s, u"Datum"_s);             // unreadable: stays
        w.tabs()->setCurrentIndex(3);
        QCOMPARE(w.alarmList()->row(0)->text(2), u"Ne"_s);
        QCOMPARE(w.alarmList()->row(1)->text(2), u"Ano"_s);
        QCOMPARE(w.alarmList()->row(2)->text(2), u"Ne"_s);
        QCOMPARE(w.alarmList()->row(3)->text(2), u"Ano"_s);
        QCOMPARE(w.alarmList()->row(4)->text(2), u"Ano"_s);
        QVERIFY(w.state().AlarmsModified);
        QCOMPARE(w.tabs()->tabText(3), caption);
    }

    void nothingToExpireLeavesTheAlarmListClean()
    {
        FakeClock clock(0, QDateTime(QDate(2024, 5, 17), QTime(12, 0)));
        MainWindowFixture f;
        MainWindow &w = f.load();
        setAlarm(w, 1, u"2024/05/01  07:30"_s, u"Ne"_s, u"Datum"_s);
        setAlarm(w, 2, u"2024/05/16  08:00"_s, u"Ano"_s, u"Týdně"_s);
        w.tabs()->setCurrentIndex(3);
        QVERIFY(!w.state().AlarmsModified);
        QCOMPARE(w.tabs()->tabText(3), u"Seznam &alarmů"_s);
    }

    void reSortsKeepEmptyRowsLastOnlyFromThePhoneBook()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        Configuration.EmptyAtTheEnd = true;
        Configuration.AlmEmptyAtTheEnd = true;
        addRow(w.phoneBookList(), {u"   1"_s, QString(), QString()});
        addRow(w.phoneBookList(), {u"   2"_s, u"Adam"_s, u"602111222"_s});
        // A refresh of the phone book puts the free positions last.
        w.refreshView();
        QCOMPARE(w.phoneBookList()->row(0)->text(0), u"   2"_s);
        // Coming back from another page does not re-sort.
        w.phoneBookList()->insertTopLevelItem(
            0, new QTreeWidgetItem(QStringList{u"   3"_s, QString(), QString()}));
        w.tabs()->setCurrentIndex(1);
        w.tabs()->setCurrentIndex(0);
        QCOMPARE(w.phoneBookList()->row(0)->text(0), u"   3"_s);

        setAlarm(w, 7, u"2099/01/01  08:00"_s, u"Ano"_s, u"Ročně"_s);
        w.tabs()->setCurrentIndex(1);
        w.tabs()->setCurrentIndex(3);
        QCOMPARE(w.alarmList()->row(0)->text(0), u"   1"_s);
        w.tabs()->setCurrentIndex(0);
        w.tabs()->setCurrentIndex(3);
        QCOMPARE(w.alarmList()->row(0)->text(0), u"   7"_s);
    }

    void selectFirstListItemSortsNewRowsIn()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        QList<QTreeWidgetItem *> previewed;
        QObject::connect(&w, &MainWindow::rowClicked, &w, [&](ListKind kind, QTreeWidgetItem *row) {
            if (kind == ListKind::SMS)
                previewed << row;
        });
        w.tabs()->setCurrentIndex(1);
        SetListSortState(w.smsList(), 2, 1); // newest first
        addRow(w.smsList(), {QString(), u"Přečtena"_s, u"2024/05/01 08:00"_s, u"602"_s, u"staré"_s});
        addRow(w.smsList(), {QString(), u"Nová"_s, u"2024/05/17 09:30"_s, u"603"_s, u"nové"_s});
        w.smsList()->row(1)->setSelected(true);
        w.SelectFirstListItem();
        // The row that was first stays the one selected, wherever the sort put it.
        QCOMPARE(w.smsList()->selectedItems().size(), 1);
        QCOMPARE(w.smsList()->selectedItems().first()->text(4), u"staré"_s);
        QCOMPARE(w.smsList()->row(0)->text(4), u"nové"_s);
        QVERIFY(!previewed.isEmpty());
        QCOMPARE(previewed.last()->text(4), u"staré"_s);

        // An empty list: nothing selected, nothing previewed.
        w.tabs()->setCurrentIndex(0);
        previewed.clear();
        w.SelectFirstListItem();
        QVERIFY(w.phoneBookList()->selectedItems().isEmpty());
        QVERIFY(previewed.isEmpty());
    }

    void alarmKeysAndPrintFollowTheSlots()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        for (const char *key : {"AlarmNew", "AlarmEdit", "Print"})
            w.registerCommand(commandNamed(QString::fromLatin1(key)), [] {});
        w.tabs()->setCurrentIndex(3);
        // Thirty empty slots: nothing to print, a free slot for a new alarm.
        QVERIFY(!w.ToolbarButton(Command::Print)->isEnabled());
        QVERIFY(!w.menuItem(MenuItem::FilePrintAll)->isEnabled());
        QVERIFY(w.ToolbarButton(Command::NewAlarm)->isEnabled());
        for (int slot = 1; slot <= 30; ++slot)
            setAlarm(w, slot, u"2099/01/01  08:00"_s, u"Ano"_s, u"Ročně"_s);
        w.alarmList()->setCurrentItem(w.alarmList()->row(0));
        w.refreshView();
        QVERIFY(w.ToolbarButton(Command::Print)->isEnabled());
        QVERIFY(w.menuItem(MenuItem::FilePrintAll)->isEnabled());
        QVERIFY(!w.ToolbarButton(Command::NewAlarm)->isEnabled());
        QVERIFY(w.ToolbarButton(Command::EditAlarm)->isEnabled());
        SetSmallIcon(w.alarmList()->row(0), 0);
        w.refreshView();
        QVERIFY(!w.ToolbarButton(Command::EditAlarm)->isEnabled());
    }

    void toolbarPerPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");
        QTest::newRow("phone book, empty")
            << 0 << QStringList{u"New"_s, u"Edit"_s}
            << QStringList{u"SMSNew"_s, u"AlarmNew"_s, u"SMSReplay"_s} << QStringList{u"New"_s}
            << QStringList{u"Edit"_s, u"Find"_s, u"Delete"_s, u"SMSPreview"_s};
        QTest::newRow("sms") << 1 << QStringList{u"SMSNew"_s, u"SMSReplay"_s}
                             << QStringList{u"New"_s, u"Edit"_s, u"AlarmEdit"_s}
                             << QStringList{u"SMSPreview"_s} << QStringList{u"SMSReplay"_s, u"Find"_s};
        // The call page shows the phone-book keys, greyed.
        QTest::newRow("calls") << 2 << QStringList{u"New"_s, u"Edit"_s} << QStringList{u"AlarmNew"_s}
                               << QStringList{} << QStringList{u"New"_s, u"Edit"_s, u"SMSPreview"_s};
        // Thirty slots are thirty rows: find and delete have something to work on.
        QTest::newRow("alarms") << 3 << QStringList{u"AlarmNew"_s, u"AlarmEdit"_s}
                                << QStringList{u"New"_s, u"SMSNew"_s} << QStringList{u"Find"_s, u"Delete"_s}
                                << QStringList{u"SMSPreview"_s};
    }
    void toolbarPerPage()
    {
        QFETCH(int, page);
        QFETCH(QStringList, visible);
        QFETCH(QStringList, hidden);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);
        MainWindowFixture f;
        MainWindow &w = f.load();
        for (const char *key :
             {"New", "Edit", "SMSNew", "SMSReplay", "AlarmNew", "AlarmEdit", "Find", "Delete"})
            w.registerCommand(commandNamed(QString::fromLatin1(key)), [] {});
        w.tabs()->setCurrentIndex(page);
        w.refreshView();
        for (const QString &key : visible)
            QVERIFY2(w.ToolbarButton(commandNamed(key))->isVisible(), qPrintable(key));
        for (const QString &key : hidden)
            QVERIFY2(!w.ToolbarButton(commandNamed(key))->isVisible(), qPrintable(key));
        for (const QString &key : enabled)
            QVERIFY2(w.ToolbarButton(commandNamed(key))->isEnabled(), qPrintable(key));
        for (const QString &key : disabled)
            QVERIFY2(!w.ToolbarButton(commandNamed(key))->isEnabled(), qPrintable(key));
    }

    void unbuiltCommandsStayGreyed()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        addRow(w.phoneBookList(), {u"   1"_s, u"Jana"_s, u"602123456"_s});
        w.refreshView();
        // The rule alone would enable them; without their subsystem they stay greyed.
        QVERIFY(!w.ToolbarButton(Command::Find)->isEnabled());
        QVERIFY(!w.ToolbarButton(Command::EditEntry)->isEnabled());
        QVERIFY(!w.menuItem(MenuItem::FileOpen)->isEnabled());
        w.PreparePhoneBookMenu();
        QVERIFY(!w.menuItem(MenuItem::PhoneBookFind)->isEnabled());
        // The window's own commands work.
        QVERIFY(w.ToolbarButton(Command::NewFile)->isEnabled());
        QVERIFY(w.ToolbarButton(Command::Help)->isEnabled());
        QVERIFY(w.menuItem(MenuItem::FileNew)->isEnabled());
        QVERIFY(w.menuItem(MenuItem::FileExit)->isEnabled());
        // A later subsystem plugs its command in and its items light up.
        w.registerCommand(Command::Find, [] {});
        w.refreshView();
        QVERIFY(w.ToolbarButton(Command::Find)->isEnabled());
        w.PreparePhoneBookMenu();
        QVERIFY(w.menuItem(MenuItem::PhoneBookFind)->isEnabled());
        QVERIFY(w.menuItem(MenuItem::SMSFind)->isEnabled());
    }

    void phoneBookMenuRules()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        const QStringList items = {u"mnuSeznamEdit"_s,        u"mnuSeznamNew"_s,
                                   u"mnuSeznamInsertEmpty"_s, u"mnuSeznamCallOnPCl"_s,
                                   u"mnuSeznamSchranka(2)"_s, u"mnuSeznamNewAlarm"_s,
                                   u"mnuSeznamPrint"_s};
        for (const QString &item : items)
            w.registerMenuItem(itemNamed(item), [] {});
        auto enabled = [&] {
            QStringList on;
            for (const QString &item : items) {
                if (w.menuItem(itemNamed(item))->isEnabled())
                    on << item;
            }
            return on;
        };
        w.PreparePhoneBookMenu();
        QCOMPARE(enabled(),
                 (QStringList{u"mnuSeznamNew"_s, u"mnuSeznamInsertEmpty"_s, u"mnuSeznamCallOnPCl"_s}));
        addRow(w.clipboardList(), {u"   4"_s, u"Petr"_s, u"777"_s});
        addRow(w.phoneBookList(), {u"   1"_s, u"Jana"_s, u"602123456"_s});
        w.PreparePhoneBookMenu();
        QCOMPARE(enabled(), items);
        // All alarm slots used: no new alarm from the phone book.
        for (int i = 0; i < 30; ++i)
            SetSmallIcon(w.alarmList()->row(i), 2);
        w.PreparePhoneBookMenu();
        QVERIFY(!w.menuItem(MenuItem::PhoneBookNewAlarm)->isEnabled());
        w.EnableMainControls(false);
        w.PreparePhoneBookMenu();
        QVERIFY(enabled().isEmpty());
        w.EnableMainControls(true);
        Configuration.PhoneType = PhoneFamily::Sagem;
        w.PreparePhoneBookMenu();
        QVERIFY(!w.menuItem(MenuItem::PhoneBookNewAlarm)->isVisible());
    }

    void busyStateSwitchesToolbarAndTopMenus()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        int newFiles = 0;
        w.registerCommand(Command::NewFile, [&] { ++newFiles; });
        // An item of a sub-menu ("Mód zvonění" of "Telefon") with its own shortcut.
        int ringModes = 0;
        w.registerMenuItem(MenuItem::PhoneRingNormal, [&] { ++ringModes; });
        w.EnableMainControls(false);
        w.EnableMainControls(false);
        QVERIFY(w.isBusy());
        for (int i = 0; i < 8; ++i)
            QVERIFY(!w.TopMenus(i)->menuAction()->isEnabled());
        // The tabs stay usable, and the menu of a page shown meanwhile stays disabled.
        QVERIFY(w.tabs()->isEnabled());
        w.tabs()->setCurrentIndex(2);
        QVERIFY(w.callsMenu()->menuAction()->isVisible());
        QVERIFY(!w.callsMenu()->menuAction()->isEnabled());
        w.menuItem(MenuItem::FileNew)->trigger();
        QCOMPARE(newFiles, 0);
        w.menuItem(MenuItem::PhoneRingNormal)->trigger();
        QCOMPARE(ringModes, 0);
        // Calls do not nest: one call with true ends the busy state.
        w.EnableMainControls(true);
        QVERIFY(!w.isBusy());
        for (int i = 0; i < 8; ++i) {
            QAction *menu = w.TopMenus(i)->menuAction();
            QVERIFY2(menu->isEnabled() || !menu->isVisible(), qPrintable(w.TopMenus(i)->objectName()));
        }
        QVERIFY(w.callsMenu()->menuAction()->isEnabled());
        w.menuItem(MenuItem::FileNew)->trigger();
        QCOMPARE(newFiles, 1);
        w.menuItem(MenuItem::PhoneRingNormal)->trigger();
        QCOMPARE(ringModes, 1);
    }

    void refreshEmptiesThePanelsItOwns()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        w.tabs()->setCurrentIndex(1);
        w.previewText()->setPlainText(u"Ahoj"_s);
        w.previewHeader()->setText(u"Nová  602123456"_s);
        w.previewLength()->setText(u"4 zn."_s);
        w.mainStatusBar()->setPanelText(1, u" Zprávy načteny   (3)"_s);
        w.positionBar()->setPanelText(1, u"3 / 30"_s);
        w.searchBox()->setText(u"Ja"_s);
        w.searchBox()->show();
        w.refreshView();
        QVERIFY(w.previewText()->toPlainText().isEmpty());
        QVERIFY(w.previewHeader()->text().isEmpty());
        QVERIFY(w.previewLength()->text().isEmpty());
        QVERIFY(w.mainStatusBar()->panelText(1).isEmpty());
        QVERIFY(w.positionBar()->panelText(1).isEmpty());
        QVERIFY(w.searchBox()->isHidden());
        QVERIFY(w.searchBox()->text().isEmpty());
    }

    void refreshRunsTheSubsystemStepsAndListHooks()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        QStringList calls;
        QList<QPair<int, QString>> clicked;
        w.hooks().registerStep(MainStep::SelectNodeOfCurrentTab,
                               [&] { calls << u"SelectNodeOfCurrentTab"_s; });
        // After the phone book's own steps of each tab.
        for (const ListKind kind : AllListKinds)
            w.hooks().addTabShownStep(kind, [&calls, kind] { calls << u"tab %1"_s.arg(int(kind)); });
        QObject::connect(&w, &MainWindow::rowClicked, &w, [&](ListKind kind, QTreeWidgetItem *row) {
            clicked.append({static_cast<int>(kind), row ? row->text(0) : QString()});
        });
        addRow(w.phoneBookList(), {u"   1"_s, u"Jana Nová"_s, u"602123456"_s});
        w.refreshView();
        QCOMPARE(calls, (QStringList{u"SelectNodeOfCurrentTab"_s, u"tab 0"_s}));
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked[0].first, 0);

        // The call tab runs its steps (the phone book names the calls there), then the
        // row click.
        Configuration.PhoneType = PhoneFamily::Siemens;
        addRow(w.callList(), {u"   1"_s, QString(), u"+420602123456"_s, u"Přijaté volání"_s});
        w.tabs()->setCurrentIndex(2);
        QCOMPARE(clicked.last().first, 2);
        QCOMPARE(calls.last(), u"tab 2"_s);
    }

    void portPanel_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("speedIndex");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("text");
        // The panel names the device the port number stands for (the fixture's missing one
        // keeps the tests away from real ports).
        QTest::newRow("COM1 19200") << u"1"_s << u"2"_s << u"/dev/ttyUSB97"_s
                                    << u"/dev/ttyUSB97 (19,2 kb/s)"_s;
        QTest::newRow("COM3 115200") << u"3"_s << u"5"_s << u"/dev/pts/997"_s
                                     << u"/dev/pts/997 (115,2 kb/s)"_s;
        QTest::newRow("COM2 9600") << u"2"_s << u"1"_s << u"/dev/ttyACM97"_s << u"/dev/ttyACM97 (9,6 kb/s)"_s;
    }
    void portPanel()
    {
        QFETCH(QString, port);
        QFETCH(QString, speedIndex);
        QFETCH(QString, device);
        QFETCH(QString, text);
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        MainWindowFixture f;
        platform::SaveSetting(u"CommPort"_s, u"PortNumber"_s, port);
        platform::SaveSetting(u"CommPort"_s, u"BaudRate"_s, speedIndex);
        platform::SaveSetting(u"CommPort"_s, u"Device"_s, device);
        MainWindow &w = f.load();
        QCOMPARE(w.mainStatusBar()->panelText(7), text);
        // A refresh replaces the error picture of a failed exchange by the port's state.
        w.setPortPicture(PortPicture::Error);
        w.refreshView();
        QCOMPARE(w.mainStatusBar()->panelPicture(7).cacheKey(), PortIcon(PortPicture::Closed).cacheKey());
        QLocale::setDefault(previous);
    }

    void phoneFamilySwitch_data()
    {
        QTest::addColumn<int>("phoneType");
        QTest::addColumn<bool>("siemens");
        QTest::newRow("Siemens") << 1 << true;
        QTest::newRow("Sagem") << 0 << false;
        QTest::newRow("unknown value counts as Sagem") << 2 << false;
    }
    void phoneFamilySwitch()
    {
        QFETCH(int, phoneType);
        QFETCH(bool, siemens);
        MainWindowFixture f;
        platform::SaveSetting(u"General"_s, u"Phone"_s, QString::number(phoneType));
        MainWindow &w = f.load();
        for (int pass = 0; pass < 2; ++pass) {
            QCOMPARE(w.tabs()->isTabEnabled(2), siemens);
            QCOMPARE(w.tabs()->isTabEnabled(3), siemens);
            QVERIFY(w.tabs()->isTabEnabled(0));
            QVERIFY(w.tabs()->isTabEnabled(1));
            for (int panel = 4; panel <= 6; ++panel)
                QCOMPARE(w.mainStatusBar()->isPanelVisible(panel), siemens);
            QVERIFY(w.mainStatusBar()->isPanelVisible(7));
            QCOMPARE(w.ToolbarButton(Command::QuickConfig)->isVisible(), siemens);
            QCOMPARE(w.ToolbarButton(Command::Synchronize)->isVisible(), siemens);
            QCOMPARE(w.ToolbarButtonAt(12)->isVisible(), siemens);
            for (const char *item :
                 {"mnuSMSCall", "mnuTelefonSyncTime", "mnuTelefonQuickConfig", "mnuTelefonZvoneniMain",
                  "mnuTelefonWhoIsCalling", "mnuTelefonSMSStatusMain", "mnuSMSReadNew", "mnuTelefonLockKeys",
                  "mnuSynchonize", "sepSMS14", "sep99"})
                QVERIFY2(w.findChild<QAction *>(QString::fromLatin1(item))->isVisible() == siemens, item);
            // The other lists keep their own dialling items.
            QVERIFY(w.menuItem(MenuItem::SMSDialOnModem)->isVisible());
            QVERIFY(w.menuItem(MenuItem::PhoneBookDialOnPhone)->isVisible());
            QVERIFY(w.menuItem(MenuItem::AlarmDialOnPhone)->isVisible());
            QCOMPARE(static_cast<int>(w.currentList()), 0);
            // Running it again changes nothing.
            ApplyPhoneType();
        }
    }

    void sagemLeavesTheDisabledPages()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        w.tabs()->setCurrentIndex(3);
        Configuration.PhoneType = PhoneFamily::Sagem;
        ApplyPhoneType();
        QCOMPARE(static_cast<int>(w.currentList()), 0);
        QVERIFY(w.phoneBookMenu()->menuAction()->isVisible());
        QVERIFY(!w.alarmMenu()->menuAction()->isVisible());
    }

    void switchPanelsShowTheirWatches()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        Configuration.DetectCall = true;
        Configuration.DetectSMS = false;
        Configuration.CheckAlarm = true;
        Configuration.CheckAlarmBefore = false;
        ApplyPhoneType();
        QVERIFY(w.mainStatusBar()->panelEnabledLook(5));
        QVERIFY(!w.mainStatusBar()->panelEnabledLook(6));
        QCOMPARE(w.mainStatusBar()->panelText(4), u" ALM*"_s);
        QVERIFY(w.mainStatusBar()->panelEnabledLook(4));
        Configuration.CheckAlarm = false;
        Configuration.CheckAlarmBefore = true;
        ApplyPhoneType();
        QCOMPARE(w.mainStatusBar()->panelText(4), u"*ALM "_s);
        Configuration.CheckAlarmBefore = false;
        ApplyPhoneType();
        QCOMPARE(w.mainStatusBar()->panelText(4), u" ALM "_s);
        QVERIFY(!w.mainStatusBar()->panelEnabledLook(4));
    }

    void statusPanelsReportClicksByNumber()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        QSignalSpy clicks(w.mainStatusBar(), &StatusPanelBar::panelClicked);
        QSignalSpy doubleClicks(w.mainStatusBar(), &StatusPanelBar::panelDoubleClicked);
        QTest::mouseClick(w.mainStatusBar()->panelWidget(3), Qt::LeftButton);
        QTest::mouseDClick(w.mainStatusBar()->panelWidget(7), Qt::LeftButton);
        QCOMPARE(clicks.first().first().toInt(), 3);
        QCOMPARE(doubleClicks.size(), 1);
        QCOMPARE(doubleClicks.first().first().toInt(), 7);
        QCOMPARE(w.mainStatusBar()->panelToolTip(7), u"Stav komunikace (červená=komunikace probíhá)"_s);
        QCOMPARE(w.mainStatusBar()->panelToolTip(5), u"Automatická detekce volání"_s);
        QCOMPARE(w.mainStatusBar()->panelText(6), u"SMS"_s);
        // A greyed panel still reports its double click (it switches its watch on).
        w.mainStatusBar()->setPanelEnabledLook(6, false);
        QTest::mouseDClick(w.mainStatusBar()->panelWidget(6), Qt::LeftButton);
        QCOMPARE(doubleClicks.last().first().toInt(), 6);
    }

    void otherWindowsJoinTheSwitch()
    {
        MainWindowFixture f;
        f.load();
        int runs = 0;
        {
            QObject window;
            AddPhoneTypeSwitch(&window, [&] { ++runs; });
            ApplyPhoneType();
            QCOMPARE(runs, 1);
        }
        // A closed window's part no longer runs.
        ApplyPhoneType();
        QCOMPARE(runs, 1);
    }
};

TELKAVO_TEST_MAIN(TestMainWindowTabs)
#include "tst_mainwindow_tabs.moc"

// The tab handler as the view refresh, and the phone-family switch of the main window:
// captions and their marks, the file-name and port panels, the expiry of one-time
// alarms, the toolbar and menus per page, and what each family shows.

#include "MainWindowFixture.h"

#include "mainwindow/IconTables.h"
#include "mainwindow/PhoneTypeSwitch.h"
#include "mainwindow/ReportList.h"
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
void setAlarm(Form1 &w, int slot, const QString &when, const QString &active, const QString &repetition)
{
    QTreeWidgetItem *row = w.ListView4->row(slot - 1);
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
        Form1 &w = f.load();
        Configuration.AutoSaveTel = Configuration.AutoSaveSMS = Configuration.AutoSaveAlm = autoSave;
        if (bool *flag = w.ModifiedFlagOfPage(page))
            *flag = modified;
        w.UpdateTabCaption(page);
        QCOMPARE(w.SSTab1->tabText(page), caption);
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
        Configuration.PhoneType = 1;
        Form1 &w = f.load();
        *w.FilePathOfPage(page) = path;
        w.SSTab1->setCurrentIndex(page);
        if (page == 0)
            w.SSTab1_Click(0);
        QCOMPARE(w.StatusBar1->panelText(3), panel);
        // The panel follows the page shown, not the list that changed last.
        *w.FilePathOfPage(page) = u"x/other.tlf"_s;
        w.UpdateTabCaption(page == 0 ? 1 : 0);
        QCOMPARE(w.StatusBar1->panelText(3), panel);
    }

    void tabHandlerRaisedWithThePreviousPage()
    {
        MainWindowFixture f;
        Form1 &w = f.load();
        QSignalSpy clicks(w.SSTab1, &TabControl::tabClicked);
        w.SSTab1->setCurrentIndex(3);
        w.SSTab1->setCurrentIndex(1);
        QCOMPARE(clicks.size(), 2);
        QCOMPARE(clicks[0][0].toInt(), 0);
        QCOMPARE(clicks[1][0].toInt(), 3);
        // The page's menu is the one shown; the list of the page is the one enabled.
        QVERIFY(w.mnuSMS->menuAction()->isVisible());
        QVERIFY(!w.mnuAlarm->menuAction()->isVisible());
        QVERIFY(w.ListView2->isEnabled());
        QVERIFY(!w.ListView4->isEnabled());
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
        Form1 &w = f.load();
        Configuration.AutoSaveAlm = autoSave;
        setAlarm(w, 1, u"2024/05/17  07:30"_s, u"Ano"_s, u"Datum"_s); // past: turns off
        setAlarm(w, 2, u"2024/05/16  08:00"_s, u"Ano"_s, u"Denně"_s); // repeating: stays
        setAlarm(w, 3, u"2024/05/01  08:00"_s, u"Ne"_s, u"Datum"_s);  // inactive: untouched
        setAlarm(w, 4, u"2024/05/17  18:00"_s, u"Ano"_s, u"Datum"_s); // later today: stays
        setAlarm(w, 5, u"nikdy"_s, u"Ano"_s, u"Datum"_s);             // unreadable: stays
        w.SSTab1->setCurrentIndex(3);
        QCOMPARE(w.ListView4->row(0)->text(2), u"Ne"_s);
        QCOMPARE(w.ListView4->row(1)->text(2), u"Ano"_s);
        QCOMPARE(w.ListView4->row(2)->text(2), u"Ne"_s);
        QCOMPARE(w.ListView4->row(3)->text(2), u"Ano"_s);
        QCOMPARE(w.ListView4->row(4)->text(2), u"Ano"_s);
        QVERIFY(w.State.AlarmsModified);
        QCOMPARE(w.SSTab1->tabText(3), caption);
    }

    void nothingToExpireLeavesTheAlarmListClean()
    {
        FakeClock clock(0, QDateTime(QDate(2024, 5, 17), QTime(12, 0)));
        MainWindowFixture f;
        Form1 &w = f.load();
        setAlarm(w, 1, u"2024/05/01  07:30"_s, u"Ne"_s, u"Datum"_s);
        setAlarm(w, 2, u"2024/05/16  08:00"_s, u"Ano"_s, u"Týdně"_s);
        w.SSTab1->setCurrentIndex(3);
        QVERIFY(!w.State.AlarmsModified);
        QCOMPARE(w.SSTab1->tabText(3), u"Seznam &alarmů"_s);
    }

    void reSortsKeepEmptyRowsLastOnlyFromThePhoneBook()
    {
        MainWindowFixture f;
        Form1 &w = f.load();
        Configuration.EmptyAtTheEnd = true;
        Configuration.AlmEmptyAtTheEnd = true;
        addRow(w.ListView1, {u"   1"_s, QString(), QString()});
        addRow(w.ListView1, {u"   2"_s, u"Adam"_s, u"602111222"_s});
        // A refresh of the phone book puts the free positions last.
        w.SSTab1_Click(0);
        QCOMPARE(w.ListView1->row(0)->text(0), u"   2"_s);
        // Coming back from another page does not re-sort.
        w.ListView1->insertTopLevelItem(0, new QTreeWidgetItem(QStringList{u"   3"_s, QString(), QString()}));
        w.SSTab1->setCurrentIndex(1);
        w.SSTab1->setCurrentIndex(0);
        QCOMPARE(w.ListView1->row(0)->text(0), u"   3"_s);

        setAlarm(w, 7, u"2099/01/01  08:00"_s, u"Ano"_s, u"Ročně"_s);
        w.SSTab1->setCurrentIndex(1);
        w.SSTab1->setCurrentIndex(3);
        QCOMPARE(w.ListView4->row(0)->text(0), u"   1"_s);
        w.SSTab1->setCurrentIndex(0);
        w.SSTab1->setCurrentIndex(3);
        QCOMPARE(w.ListView4->row(0)->text(0), u"   7"_s);
    }

    void selectFirstListItemSortsNewRowsIn()
    {
        MainWindowFixture f;
        Form1 &w = f.load();
        QList<QTreeWidgetItem *> previewed;
        w.listHooks.ItemClick = [&](int page, QTreeWidgetItem *row) {
            if (page == 1)
                previewed << row;
        };
        w.SSTab1->setCurrentIndex(1);
        SetListSortState(w.ListView2, 2, 1); // newest first
        addRow(w.ListView2, {QString(), u"Přečtena"_s, u"2024/05/01 08:00"_s, u"602"_s, u"staré"_s});
        addRow(w.ListView2, {QString(), u"Nová"_s, u"2024/05/17 09:30"_s, u"603"_s, u"nové"_s});
        w.ListView2->row(1)->setSelected(true);
        w.SelectFirstListItem();
        // The row that was first stays the one selected, wherever the sort put it.
        QCOMPARE(w.ListView2->selectedItems().size(), 1);
        QCOMPARE(w.ListView2->selectedItems().first()->text(4), u"staré"_s);
        QCOMPARE(w.ListView2->row(0)->text(4), u"nové"_s);
        QVERIFY(!previewed.isEmpty());
        QCOMPARE(previewed.last()->text(4), u"staré"_s);

        // An empty list: nothing selected, nothing previewed.
        w.SSTab1->setCurrentIndex(0);
        previewed.clear();
        w.SelectFirstListItem();
        QVERIFY(w.ListView1->selectedItems().isEmpty());
        QVERIFY(previewed.isEmpty());
    }

    void alarmKeysAndPrintFollowTheSlots()
    {
        MainWindowFixture f;
        Form1 &w = f.load();
        for (const char *key : {"AlarmNew", "AlarmEdit", "Print"})
            w.SetCommandHandler(QString::fromLatin1(key), [] {});
        w.SSTab1->setCurrentIndex(3);
        // Thirty empty slots: nothing to print, a free slot for a new alarm.
        QVERIFY(!w.ToolbarButton(u"Print"_s)->isEnabled());
        QVERIFY(!w.MenuItem(u"mnuTisk"_s)->isEnabled());
        QVERIFY(w.ToolbarButton(u"AlarmNew"_s)->isEnabled());
        for (int slot = 1; slot <= 30; ++slot)
            setAlarm(w, slot, u"2099/01/01  08:00"_s, u"Ano"_s, u"Ročně"_s);
        w.ListView4->setCurrentItem(w.ListView4->row(0));
        w.SSTab1_Click(0);
        QVERIFY(w.ToolbarButton(u"Print"_s)->isEnabled());
        QVERIFY(w.MenuItem(u"mnuTisk"_s)->isEnabled());
        QVERIFY(!w.ToolbarButton(u"AlarmNew"_s)->isEnabled());
        QVERIFY(w.ToolbarButton(u"AlarmEdit"_s)->isEnabled());
        SetSmallIcon(w.ListView4->row(0), 0);
        w.SSTab1_Click(0);
        QVERIFY(!w.ToolbarButton(u"AlarmEdit"_s)->isEnabled());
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
        Form1 &w = f.load();
        for (const char *key :
             {"New", "Edit", "SMSNew", "SMSReplay", "AlarmNew", "AlarmEdit", "Find", "Delete"})
            w.SetCommandHandler(QString::fromLatin1(key), [] {});
        w.SSTab1->setCurrentIndex(page);
        w.SSTab1_Click(0);
        for (const QString &key : visible)
            QVERIFY2(w.ToolbarButton(key)->isVisible(), qPrintable(key));
        for (const QString &key : hidden)
            QVERIFY2(!w.ToolbarButton(key)->isVisible(), qPrintable(key));
        for (const QString &key : enabled)
            QVERIFY2(w.ToolbarButton(key)->isEnabled(), qPrintable(key));
        for (const QString &key : disabled)
            QVERIFY2(!w.ToolbarButton(key)->isEnabled(), qPrintable(key));
    }

    void unbuiltCommandsStayGreyed()
    {
        MainWindowFixture f;
        Form1 &w = f.load();
        addRow(w.ListView1, {u"   1"_s, u"Jana"_s, u"602123456"_s});
        w.SSTab1_Click(0);
        // The rule alone would enable them; without their subsystem they stay greyed.
        QVERIFY(!w.ToolbarButton(u"Find"_s)->isEnabled());
        QVERIFY(!w.ToolbarButton(u"Edit"_s)->isEnabled());
        QVERIFY(!w.MenuItem(u"mnuOtevriSoubor"_s)->isEnabled());
        w.mnuPolozky_Click();
        QVERIFY(!w.MenuItem(u"mnuSeznamFind"_s)->isEnabled());
        // The window's own commands work.
        QVERIFY(w.ToolbarButton(u"NewFile"_s)->isEnabled());
        QVERIFY(w.ToolbarButton(u"Help"_s)->isEnabled());
        QVERIFY(w.MenuItem(u"mnuSouborNew"_s)->isEnabled());
        QVERIFY(w.MenuItem(u"mnuKonec"_s)->isEnabled());
        // A later subsystem plugs its command in and its items light up.
        w.SetCommandHandler(u"Find"_s, [] {});
        w.SSTab1_Click(0);
        QVERIFY(w.ToolbarButton(u"Find"_s)->isEnabled());
        w.mnuPolozky_Click();
        QVERIFY(w.MenuItem(u"mnuSeznamFind"_s)->isEnabled());
        QVERIFY(w.MenuItem(u"mnuSMSFind"_s)->isEnabled());
    }

    void phoneBookMenuRules()
    {
        MainWindowFixture f;
        Form1 &w = f.load();
        const QStringList items = {u"mnuSeznamEdit"_s,        u"mnuSeznamNew"_s,
                                   u"mnuSeznamInsertEmpty"_s, u"mnuSeznamCallOnPCl"_s,
                                   u"mnuSeznamSchranka(2)"_s, u"mnuSeznamNewAlarm"_s,
                                   u"mnuSeznamPrint"_s};
        for (const QString &item : items)
            w.SetMenuHandler(item, [] {});
        auto enabled = [&] {
            QStringList on;
            for (const QString &item : items) {
                if (w.MenuItem(item)->isEnabled())
                    on << item;
            }
            return on;
        };
        w.mnuPolozky_Click();
        QCOMPARE(enabled(),
                 (QStringList{u"mnuSeznamNew"_s, u"mnuSeznamInsertEmpty"_s, u"mnuSeznamCallOnPCl"_s}));
        addRow(w.ListView5, {u"   4"_s, u"Petr"_s, u"777"_s});
        addRow(w.ListView1, {u"   1"_s, u"Jana"_s, u"602123456"_s});
        w.mnuPolozky_Click();
        QCOMPARE(enabled(), items);
        // All alarm slots used: no new alarm from the phone book.
        for (int i = 0; i < 30; ++i)
            SetSmallIcon(w.ListView4->row(i), 2);
        w.mnuPolozky_Click();
        QVERIFY(!w.MenuItem(u"mnuSeznamNewAlarm"_s)->isEnabled());
        w.EnableMainControls(false);
        w.mnuPolozky_Click();
        QVERIFY(enabled().isEmpty());
        w.EnableMainControls(true);
        Configuration.PhoneType = 0;
        w.mnuPolozky_Click();
        QVERIFY(!w.MenuItem(u"mnuSeznamNewAlarm"_s)->isVisible());
    }

    void busyStateSwitchesToolbarAndTopMenus()
    {
        MainWindowFixture f;
        Form1 &w = f.load();
        int newFiles = 0;
        w.SetCommandHandler(u"NewFile"_s, [&] { ++newFiles; });
        // An item of a sub-menu ("Mód zvonění" of "Telefon") with its own shortcut.
        int ringModes = 0;
        w.SetMenuHandler(u"mnuTelefonZvoneni(0)"_s, [&] { ++ringModes; });
        w.EnableMainControls(false);
        w.EnableMainControls(false);
        QVERIFY(w.IsBusy());
        for (int i = 0; i < 8; ++i)
            QVERIFY(!w.TopMenus(i)->menuAction()->isEnabled());
        // The tabs stay usable, and the menu of a page shown meanwhile stays disabled.
        QVERIFY(w.SSTab1->isEnabled());
        w.SSTab1->setCurrentIndex(2);
        QVERIFY(w.mnuVolani->menuAction()->isVisible());
        QVERIFY(!w.mnuVolani->menuAction()->isEnabled());
        w.MenuItem(u"mnuSouborNew"_s)->trigger();
        QCOMPARE(newFiles, 0);
        w.MenuItem(u"mnuTelefonZvoneni(0)"_s)->trigger();
        QCOMPARE(ringModes, 0);
        // Calls do not nest: one call with true ends the busy state.
        w.EnableMainControls(true);
        QVERIFY(!w.IsBusy());
        for (int i = 0; i < 8; ++i) {
            QAction *menu = w.TopMenus(i)->menuAction();
            QVERIFY2(menu->isEnabled() || !menu->isVisible(), qPrintable(w.TopMenus(i)->objectName()));
        }
        QVERIFY(w.mnuVolani->menuAction()->isEnabled());
        w.MenuItem(u"mnuSouborNew"_s)->trigger();
        QCOMPARE(newFiles, 1);
        w.MenuItem(u"mnuTelefonZvoneni(0)"_s)->trigger();
        QCOMPARE(ringModes, 1);
    }

    void refreshEmptiesThePanelsItOwns()
    {
        MainWindowFixture f;
        Form1 &w = f.load();
        w.SSTab1->setCurrentIndex(1);
        w.Text2->setPlainText(u"Ahoj"_s);
        w.Text3->setText(u"Nová  602123456"_s);
        w.Text4->setText(u"4 zn."_s);
        w.StatusBar1->setPanelText(1, u" Zprávy načteny   (3)"_s);
        w.StatusBar2->setPanelText(1, u"3 / 30"_s);
        w.Text1->setText(u"Ja"_s);
        w.Text1->show();
        w.SSTab1_Click(0);
        QVERIFY(w.Text2->toPlainText().isEmpty());
        QVERIFY(w.Text3->text().isEmpty());
        QVERIFY(w.Text4->text().isEmpty());
        QVERIFY(w.StatusBar1->panelText(1).isEmpty());
        QVERIFY(w.StatusBar2->panelText(1).isEmpty());
        QVERIFY(w.Text1->isHidden());
        QVERIFY(w.Text1->text().isEmpty());
    }

    void refreshUsesTheNeighbourServicesAndListHooks()
    {
        MainWindowFixture f;
        Form1 &w = f.load();
        QStringList calls;
        QList<QPair<int, QString>> clicked;
        w.services().RestoreSMSNumbers = [&] { calls << u"RestoreSMSNumbers"_s; };
        w.services().RefreshVipMarks = [&] { calls << u"RefreshVipMarks"_s; };
        w.services().ShowSMSNames = [&] { calls << u"ShowSMSNames"_s; };
        w.services().SelectNodeOfCurrentTab = [&] { calls << u"SelectNodeOfCurrentTab"_s; };
        w.services().NumberToName = [](const QString &number) {
            return number.endsWith(u"602123456") ? u"Jana Nová (1)"_s : number;
        };
        w.listHooks.ItemClick = [&](int page, QTreeWidgetItem *row) {
            clicked.append({page, row ? row->text(0) : QString()});
        };
        addRow(w.ListView1, {u"   1"_s, u"Jana Nová"_s, u"602123456"_s});
        w.SSTab1_Click(0);
        QCOMPARE(calls,
                 (QStringList{u"SelectNodeOfCurrentTab"_s, u"RestoreSMSNumbers"_s, u"RefreshVipMarks"_s}));
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked[0].first, 0);

        // Calls without a name get the phone-book name and the blank before "(".
        Configuration.PhoneType = 1;
        addRow(w.ListView3, {u"   1"_s, QString(), u"+420602123456"_s, u"Přijaté volání"_s});
        addRow(w.ListView3, {u"   2"_s, u"Šéf"_s, u"602123456"_s, u"Volané číslo"_s});
        addRow(w.ListView3, {u"   3"_s, u"  "_s, u"800100100"_s, u"Ztracené volání"_s});
        w.SSTab1->setCurrentIndex(2);
        QCOMPARE(w.ListView3->row(0)->text(1), u"Jana Nová "_s);
        QCOMPARE(w.ListView3->row(0)->text(2), u"+420602123456"_s);
        QCOMPARE(w.ListView3->row(1)->text(1), u"Šéf"_s);
        QCOMPARE(w.ListView3->row(2)->text(1), u"  "_s);
        QCOMPARE(clicked.last().first, 2);
    }

    void portPanel_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("speedIndex");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("text");
        // The panel names the device the port number stands for (the fixture's missing one
        // keeps the tests away from real ports).
        QTest::newRow("COM1 19200") << u"1"_s << u"2"_s << u"/dev/ttyUSB97"_s << u"/dev/ttyUSB97 (19,2 kb/s)"_s;
        QTest::newRow("COM3 115200") << u"3"_s << u"5"_s << u"/dev/pts/997"_s << u"/dev/pts/997 (115,2 kb/s)"_s;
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
        Form1 &w = f.load();
        QCOMPARE(w.StatusBar1->panelText(7), text);
        // A refresh replaces the error picture of a failed exchange by the port's state.
        w.setPortPicture(PortPicture::Error);
        w.SSTab1_Click(0);
        QCOMPARE(w.StatusBar1->panelPicture(7).cacheKey(), PortIcon(PortPicture::Closed).cacheKey());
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
        Form1 &w = f.load();
        for (int pass = 0; pass < 2; ++pass) {
            QCOMPARE(w.SSTab1->isTabEnabled(2), siemens);
            QCOMPARE(w.SSTab1->isTabEnabled(3), siemens);
            QVERIFY(w.SSTab1->isTabEnabled(0));
            QVERIFY(w.SSTab1->isTabEnabled(1));
            for (int panel = 4; panel <= 6; ++panel)
                QCOMPARE(w.StatusBar1->isPanelVisible(panel), siemens);
            QVERIFY(w.StatusBar1->isPanelVisible(7));
            QCOMPARE(w.ToolbarButton(u"QuickConfig"_s)->isVisible(), siemens);
            QCOMPARE(w.ToolbarButton(u"Sync"_s)->isVisible(), siemens);
            QCOMPARE(w.ToolbarButtonAt(12)->isVisible(), siemens);
            for (const char *item :
                 {"mnuSMSCall", "mnuTelefonSyncTime", "mnuTelefonQuickConfig", "mnuTelefonZvoneniMain",
                  "mnuTelefonWhoIsCalling", "mnuTelefonSMSStatusMain", "mnuSMSReadNew", "mnuTelefonLockKeys",
                  "mnuSynchonize", "sepSMS14", "sep99"})
                QVERIFY2(w.MenuItem(QString::fromLatin1(item))->isVisible() == siemens, item);
            // The other lists keep their own dialling items.
            QVERIFY(w.MenuItem(u"mnuSMSCallOnPCl"_s)->isVisible());
            QVERIFY(w.MenuItem(u"mnuSeznamCall"_s)->isVisible());
            QVERIFY(w.MenuItem(u"mnuAlarmCall"_s)->isVisible());
            QCOMPARE(w.CurrentPage(), 0);
            // Running it again changes nothing.
            ApplyPhoneType();
        }
    }

    void sagemLeavesTheDisabledPages()
    {
        MainWindowFixture f;
        Form1 &w = f.load();
        w.SSTab1->setCurrentIndex(3);
        Configuration.PhoneType = 0;
        ApplyPhoneType();
        QCOMPARE(w.CurrentPage(), 0);
        QVERIFY(w.mnuPolozky->menuAction()->isVisible());
        QVERIFY(!w.mnuAlarm->menuAction()->isVisible());
    }

    void switchPanelsShowTheirWatches()
    {
        MainWindowFixture f;
        Form1 &w = f.load();
        Configuration.DetectCall = true;
        Configuration.DetectSMS = false;
        Configuration.CheckAlarm = true;
        Configuration.CheckAlarmBefore = false;
        ApplyPhoneType();
        QVERIFY(w.StatusBar1->panelEnabledLook(5));
        QVERIFY(!w.StatusBar1->panelEnabledLook(6));
        QCOMPARE(w.StatusBar1->panelText(4), u" ALM*"_s);
        QVERIFY(w.StatusBar1->panelEnabledLook(4));
        Configuration.CheckAlarm = false;
        Configuration.CheckAlarmBefore = true;
        ApplyPhoneType();
        QCOMPARE(w.StatusBar1->panelText(4), u"*ALM "_s);
        Configuration.CheckAlarmBefore = false;
        ApplyPhoneType();
        QCOMPARE(w.StatusBar1->panelText(4), u" ALM "_s);
        QVERIFY(!w.StatusBar1->panelEnabledLook(4));
    }

    void statusPanelsReportClicksByNumber()
    {
        MainWindowFixture f;
        Form1 &w = f.load();
        QSignalSpy clicks(w.StatusBar1, &StatusPanelBar::panelClicked);
        QSignalSpy doubleClicks(w.StatusBar1, &StatusPanelBar::panelDoubleClicked);
        QTest::mouseClick(w.StatusBar1->panelWidget(3), Qt::LeftButton);
        QTest::mouseDClick(w.StatusBar1->panelWidget(7), Qt::LeftButton);
        QCOMPARE(clicks.first().first().toInt(), 3);
        QCOMPARE(doubleClicks.size(), 1);
        QCOMPARE(doubleClicks.first().first().toInt(), 7);
        QCOMPARE(w.StatusBar1->panelToolTip(7), u"Stav komunikace (červená=komunikace probíhá)"_s);
        QCOMPARE(w.StatusBar1->panelToolTip(5), u"Automatická detekce volání"_s);
        QCOMPARE(w.StatusBar1->panelText(6), u"SMS"_s);
        // A greyed panel still reports its double click (it switches its watch on).
        w.StatusBar1->setPanelEnabledLook(6, false);
        QTest::mouseDClick(w.StatusBar1->panelWidget(6), Qt::LeftButton);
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

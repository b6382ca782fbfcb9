// The tab handler as the view refresh, and the phone-family switch of the main window:
// captions and their marks, the file-name and port panels, the expiry of one-time
// alarms, the toolbar and menus per page, and what each family shows.

#include "alarms/InstallAlarms.h"
#include "phonebook/InstallPhoneBook.h"
#include "smssend/InstallCompose.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowFixture.h"

#include "host/CommandIds.h"
#include "support/CommandNames.h"

#include "lists/IconTables.h"
#include "lists/ListSort.h"
#include "lists/ReportList.h"
#include "mainwindow/StatusBarPanels.h"
#include "mainwindow/TabControl.h"
#include "support/FakeClock.h"
#include "support/TestMain.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QToolBar>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Fills alarm slot `slot` (1-based) as the alarm subsystem does.
void setAlarm(MainWindow &w, int slot, const QString &when, const QString &active, const QString &repetition)
{
    // The row is taken by position, not by the number in column 0. It is the wanted slot only
    // while the list still stands in slot order, so tests fill their slots before anything sorts
    // the list.
    QTreeWidgetItem *row = w.list(ListKind::Alarms)->row(slot - 1);
    row->setText(1, when);
    row->setText(2, active);
    row->setText(3, repetition);
    row->setText(4, u"Porada"_s);
    row->setText(5, u"1"_s);
    // A non-zero icon number marks the slot as used. The rules for new and edited alarms go by
    // this number.
    SetSmallIcon(row, 1);
}

} // namespace

// These tests change the page, the lists or the global Configuration of a loaded window and check
// what the tab handler, refreshView() and applyPhoneType() make of it. Changing the tab runs the
// handler by itself, while a test that stays on the current page calls refreshView(). Rules that
// belong to a subsystem apply only when its Install function was handed to load(), and a command
// without a registered handler stays greyed, so several tests register empty ones. A change to
// Configuration.PhoneType reaches the tabs and panels through applyPhoneType().
class TestMainWindowTabs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An unmodified list has no mark. A modified one gets "*", or "°" when its auto-save is on, so
    // auto-save alone never marks anything. The call list stays unmarked even with both flags set.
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
        // All three switches get the same value, so the page number alone selects the one that
        // counts.
        Configuration.AutoSaveTel = Configuration.AutoSaveSMS = Configuration.AutoSaveAlm = autoSave;
        // The pointer is tested first, so for a list without a modified flag the assignment is
        // simply skipped and the caption must come out unmarked.
        if (bool *flag = w.modifiedFlag(static_cast<ListKind>(page)))
            *flag = modified;
        w.updateTabCaption(static_cast<ListKind>(page));
        QCOMPARE(tabsOf(w)->tabText(page), caption);
    }

    // The panel shows the last part of the path in lower case with two spaces on each side. Both
    // kinds of path separator are understood, whatever the platform: "C:\Data\PRIJATE.SMS" gives
    // "prijate.sms". An empty path reads "bez názvu".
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
        // Pages 2 and 3 are enabled only for the Siemens family.
        Configuration.PhoneType = PhoneFamily::Siemens;
        MainWindow &w = f.load();
        // filePath() gives a reference to the stored path. Assigning to it does not repaint the
        // panel, so this has to come before the page change that does.
        w.filePath(static_cast<ListKind>(page)) = path;
        tabsOf(w)->setCurrentIndex(page);
        // Page 0 is already the current one, so setting it again changes nothing and the handler
        // does not run. It has to be called directly.
        if (page == 0)
            w.refreshView();
        QCOMPARE(statusBarOf(w)->panelText(3), panel);
        // The panel follows the page shown, not the list that changed last.
        w.filePath(static_cast<ListKind>(page)) = u"x/other.tlf"_s;
        // With page 1 shown, for example, the caption of list 0 is renewed while the shown list
        // already has another path. The panel must keep its old text, because updating a caption
        // is no reason to rewrite it.
        w.updateTabCaption(static_cast<ListKind>(page == 0 ? 1 : 0));
        QCOMPARE(statusBarOf(w)->panelText(3), panel);
    }

    // The signal carries the page being left, not the one being entered: going from 0 to 3 reports
    // 0, and from 3 to 1 reports 3. The handler can therefore base its choices on where the user
    // came from.
    void tabHandlerRaisedWithThePreviousPage()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        QSignalSpy clicks(tabsOf(w), &TabControl::tabClicked);
        tabsOf(w)->setCurrentIndex(3);
        tabsOf(w)->setCurrentIndex(1);
        QCOMPARE(clicks.size(), 2);
        QCOMPARE(clicks[0][0].toInt(), 0);
        QCOMPARE(clicks[1][0].toInt(), 3);
        // The page's menu is the one shown; the list of the page is the one enabled.
        QVERIFY(w.topMenu(u"mnuSMS")->menuAction()->isVisible());
        QVERIFY(!w.topMenu(u"mnuAlarm")->menuAction()->isVisible());
        QVERIFY(w.list(ListKind::SMS)->isEnabled());
        QVERIFY(!w.list(ListKind::Alarms)->isEnabled());
    }

    // The expiry is the same in both rows. Only the mark on the tab differs, as it follows the
    // auto-save switch.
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
        // The clock stands at noon on 17 May 2024, so the dates below are past or future by their
        // distance from it and not from the day of the run. It is created before the window so
        // that it is already in place during loading.
        FakeClock clock(0, QDateTime(QDate(2024, 5, 17), QTime(12, 0)));
        MainWindowFixture f;
        // The alarm tab's rules are the alarm subsystem's.
        MainWindow &w = f.load({}, [](MainWindow &form) { InstallAlarms(form); });
        Configuration.AutoSaveAlm = autoSave;
        setAlarm(w, 1, u"2024/05/17  07:30"_s, u"Ano"_s, u"Datum"_s); // past: turns off
        setAlarm(w, 2, u"2024/05/16  08:00"_s, u"Ano"_s, u"Denně"_s); // repeating: stays
        setAlarm(w, 3, u"2024/05/01  08:00"_s, u"Ne"_s, u"Datum"_s);  // inactive: untouched
        setAlarm(w, 4, u"2024/05/17  18:00"_s, u"Ano"_s, u"Datum"_s); // later today: stays
        setAlarm(w, 5, u"nikdy"_s, u"Ano"_s, u"Datum"_s);             // unreadable: stays
        // Entering the page is what triggers the expiry; the rows filled above stay as they are
        // until then.
        tabsOf(w)->setCurrentIndex(3);
        // Only the first row meets all the conditions: active, repetition "Datum", and 07:30 is
        // before noon. The rows are read by position, which still equals slot order here.
        QCOMPARE(w.list(ListKind::Alarms)->row(0)->text(2), u"Ne"_s);
        QCOMPARE(w.list(ListKind::Alarms)->row(1)->text(2), u"Ano"_s);
        QCOMPARE(w.list(ListKind::Alarms)->row(2)->text(2), u"Ne"_s);
        QCOMPARE(w.list(ListKind::Alarms)->row(3)->text(2), u"Ano"_s);
        QCOMPARE(w.list(ListKind::Alarms)->row(4)->text(2), u"Ano"_s);
        // Turning an alarm off counts as a change to the list, so the flag is set and the caption
        // gets its mark without any editing by the user.
        QVERIFY(w.state().AlarmsModified);
        QCOMPARE(tabsOf(w)->tabText(3), caption);
    }

    void nothingToExpireLeavesTheAlarmListClean()
    {
        FakeClock clock(0, QDateTime(QDate(2024, 5, 17), QTime(12, 0)));
        MainWindowFixture f;
        // The alarm tab's rules are the alarm subsystem's.
        MainWindow &w = f.load({}, [](MainWindow &form) { InstallAlarms(form); });
        // Both dates are past, but the first alarm is already off and the second repeats, so
        // nothing is switched. The flag must then stay clear, or just looking at the page would
        // leave unsaved changes.
        setAlarm(w, 1, u"2024/05/01  07:30"_s, u"Ne"_s, u"Datum"_s);
        setAlarm(w, 2, u"2024/05/16  08:00"_s, u"Ano"_s, u"Týdně"_s);
        tabsOf(w)->setCurrentIndex(3);
        QVERIFY(!w.state().AlarmsModified);
        QCOMPARE(tabsOf(w)->tabText(3), u"Seznam &alarmů"_s);
    }

    // A page change sorts a list only in certain cases. The phone book is re-sorted by a refresh
    // while it is shown, not on return from another page; the alarm list is sorted when entered
    // from the phone book, not from the SMS page.
    void reSortsKeepEmptyRowsLastOnlyFromThePhoneBook()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        Configuration.EmptyAtTheEnd = true;
        Configuration.AlmEmptyAtTheEnd = true;
        // A row with only its number is a free position. It is added first, so that finding slot 2
        // on top after the refresh proves a sort took place.
        addRow(w.list(ListKind::PhoneBook), {u"   1"_s, QString(), QString()});
        addRow(w.list(ListKind::PhoneBook), {u"   2"_s, u"Adam"_s, u"602111222"_s});
        // A refresh of the phone book puts the free positions last.
        w.refreshView();
        QCOMPARE(w.list(ListKind::PhoneBook)->row(0)->text(0), u"   2"_s);
        // Coming back from another page does not re-sort.
        w.list(ListKind::PhoneBook)
            ->insertTopLevelItem(0, new QTreeWidgetItem(QStringList{u"   3"_s, QString(), QString()}));
        // The handler runs here with page 1 as the previous page. The free position 3, inserted at
        // the top, must still be there afterwards.
        tabsOf(w)->setCurrentIndex(1);
        tabsOf(w)->setCurrentIndex(0);
        QCOMPARE(w.list(ListKind::PhoneBook)->row(0)->text(0), u"   3"_s);

        setAlarm(w, 7, u"2099/01/01  08:00"_s, u"Ano"_s, u"Ročně"_s);
        // Going 0, 1, 3 enters the alarms from the SMS page, so slot 1 stays on top. The way back
        // through page 0 below enters them from the phone book, and slot 7, the only one filled,
        // moves up.
        tabsOf(w)->setCurrentIndex(1);
        tabsOf(w)->setCurrentIndex(3);
        QCOMPARE(w.list(ListKind::Alarms)->row(0)->text(0), u"   1"_s);
        tabsOf(w)->setCurrentIndex(0);
        tabsOf(w)->setCurrentIndex(3);
        QCOMPARE(w.list(ListKind::Alarms)->row(0)->text(0), u"   7"_s);
    }

    // Rows of equal keys, the empty and the unknown slots above all, stand in slot order
    // after a sort, whatever order an earlier sort left them in.
    void alarmSlotsOfEqualKeysKeepSlotOrder_data()
    {
        QTest::addColumn<bool>("newList");
        QTest::newRow("slots emptied") << false;
        QTest::newRow("\"Nový\" list") << true;
    }
    void alarmSlotsOfEqualKeysKeepSlotOrder()
    {
        // There are two ways to empty slots. Either three of the four alarms are cleared in place
        // and slot 2 is left as the only alarm, or the new-file command empties the whole list.
        QFETCH(bool, newList);
        MainWindowFixture f;
        MainWindow &w = f.load();
        Configuration.AlmEmptyAtTheEnd = true;
        ReportList *alarms = w.list(ListKind::Alarms);
        for (int slot = 1; slot <= 30; ++slot)
            alarms->row(slot - 1)->setText(1, QString());
        // The dates rise in the order 7, 6, 8, 2, which differs from slot order. Sorting by date
        // therefore really moves the rows and leaves an order that a later sort could wrongly
        // keep.
        setAlarm(w, 7, u"2030/01/01  08:00"_s, u"Ano"_s, u"Denně"_s);
        setAlarm(w, 6, u"2030/01/02  08:00"_s, u"Ano"_s, u"Denně"_s);
        setAlarm(w, 8, u"2030/01/03  08:00"_s, u"Ano"_s, u"Denně"_s);
        setAlarm(w, 2, u"2030/01/04  08:00"_s, u"Ano"_s, u"Denně"_s);
        // Gives the slot numbers in the order shown, without their padding, as one string such as
        // "7 6 8 2 1 3". A single comparison then covers the whole list and a failure prints it.
        const auto slotOrder = [alarms] {
            QStringList order;
            for (int i = 0; i < alarms->rowCount(); ++i)
                order << alarms->row(i)->text(0).trimmed();
            return order.join(u' ');
        };
        // Ascending by the date column, the alarms first.
        tabsOf(w)->setCurrentIndex(3);
        // Column 1 is the date and 0 means ascending. The list's state and the header's tag are
        // set to the same values, so the header click at the end continues from this column and
        // turns the direction.
        SetListSortState(alarms, 1, 0);
        SetHeaderSortTag(alarms, 1, 0);
        w.reapplyListOrder(ListKind::Alarms);
        // The four alarms stand in date order, followed by the empty slots ascending from 1
        // without the numbers already used.
        QVERIFY2(slotOrder().startsWith(u"7 6 8 2 1 3 4 5 9 10"_s), qPrintable(slotOrder()));
        if (newList) {
            w.runCommand(Command::NewFile);
        } else {
            for (const int slot : {7, 6, 8}) {
                // The sort has moved the rows, so the slot is looked up by its number in column 0.
                // The number is padded to four characters, "   7" for 7, because the match is
                // exact.
                QTreeWidgetItem *row = alarms->row(alarms->indexOfTopLevelItem(
                    alarms->findItems(QString::number(slot).rightJustified(4), Qt::MatchExactly)[0]));
                // Starts at column 1: column 0 holds the slot number, which an empty slot keeps
                // and by which equal rows are ordered.
                for (int column = 1; column <= 5; ++column)
                    row->setText(column, QString());
                SetSmallIcon(row, 0);
            }
            w.reapplyListOrder(ListKind::Alarms);
        }
        // For the new list this is simply 1 to 30. Otherwise slot 2 is left out of the run and put
        // in front, giving "2 1 3 4" and so on, as the one remaining alarm comes before the empty
        // slots.
        QStringList expected;
        for (int slot = 1; slot <= 30; ++slot) {
            if (newList || slot != 2)
                expected << QString::number(slot);
        }
        if (!newList)
            expected.prepend(u"2"_s);
        QCOMPARE(slotOrder(), expected.join(u' '));
        // The other direction: the slots of equal keys still ascend.
        emit alarms->header()->sectionClicked(1);
        QCOMPARE(slotOrder(), expected.join(u' '));
    }

    void selectFirstListItemSortsNewRowsIn()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        QList<QTreeWidgetItem *> previewed;
        // The window is also the context object, so the connection ends with it. Only clicks
        // reported for the SMS list are collected.
        QObject::connect(&w, &MainWindow::rowClicked, &w, [&](ListKind kind, QTreeWidgetItem *row) {
            if (kind == ListKind::SMS)
                previewed << row;
        });
        tabsOf(w)->setCurrentIndex(1);
        // Column 2 is the date, and 1 stands for descending.
        SetListSortState(w.list(ListKind::SMS), 2, 1); // newest first
        addRow(w.list(ListKind::SMS),
               {QString(), u"Přečtena"_s, u"2024/05/01 08:00"_s, u"602"_s, u"staré"_s});
        addRow(w.list(ListKind::SMS), {QString(), u"Nová"_s, u"2024/05/17 09:30"_s, u"603"_s, u"nové"_s});
        // Selects the second row on purpose: the call must replace this selection and not add to
        // it.
        w.list(ListKind::SMS)->row(1)->setSelected(true);
        // The method picks the top row as the list stands and then sorts. The older message, on
        // top before the call, is selected and previewed but ends up below the newer one.
        w.selectFirstListItem();
        // The row that was first stays the one selected, wherever the sort put it.
        QCOMPARE(w.list(ListKind::SMS)->selectedItems().size(), 1);
        QCOMPARE(w.list(ListKind::SMS)->selectedItems().first()->text(4), u"staré"_s);
        QCOMPARE(w.list(ListKind::SMS)->row(0)->text(4), u"nové"_s);
        QVERIFY(!previewed.isEmpty());
        // The row reported last is the selected one, so the preview and the selection show the
        // same message.
        QCOMPARE(previewed.last()->text(4), u"staré"_s);

        // An empty list: nothing selected, nothing previewed.
        tabsOf(w)->setCurrentIndex(0);
        previewed.clear();
        w.selectFirstListItem();
        QVERIFY(w.list(ListKind::PhoneBook)->selectedItems().isEmpty());
        QVERIFY(previewed.isEmpty());
    }

    void alarmKeysAndPrintFollowTheSlots()
    {
        MainWindowFixture f;
        // The alarm tab's rules are the alarm subsystem's.
        MainWindow &w = f.load({}, [](MainWindow &form) { InstallAlarms(form); });
        // Empty handlers, because a command without one stays greyed whatever its rule says. With
        // them in place, the enabled state shows the rule alone.
        for (const char *key : {"AlarmNew", "AlarmEdit", "Print"})
            w.registerCommand(commandNamed(QString::fromLatin1(key)), [] {});
        tabsOf(w)->setCurrentIndex(3);
        // Thirty empty slots: nothing to print, a free slot for a new alarm.
        QVERIFY(!toolbarButtonOf(w, Command::Print)->isEnabled());
        QVERIFY(!w.menuItem(MenuItem::FilePrintAll)->isEnabled());
        QVERIFY(toolbarButtonOf(w, Command::NewAlarm)->isEnabled());
        // With all thirty slots marked as used, there is something to print and no room for a new
        // alarm.
        for (int slot = 1; slot <= 30; ++slot)
            setAlarm(w, slot, u"2099/01/01  08:00"_s, u"Ano"_s, u"Ročně"_s);
        // Editing depends on the current row, so one has to be set before the refresh.
        w.list(ListKind::Alarms)->setCurrentItem(w.list(ListKind::Alarms)->row(0));
        w.refreshView();
        QVERIFY(toolbarButtonOf(w, Command::Print)->isEnabled());
        QVERIFY(w.menuItem(MenuItem::FilePrintAll)->isEnabled());
        QVERIFY(!toolbarButtonOf(w, Command::NewAlarm)->isEnabled());
        QVERIFY(toolbarButtonOf(w, Command::EditAlarm)->isEnabled());
        // Only the icon number is cleared and the texts stay, which shows that the number decides
        // whether a slot counts as used.
        SetSmallIcon(w.list(ListKind::Alarms)->row(0), 0);
        w.refreshView();
        QVERIFY(!toolbarButtonOf(w, Command::EditAlarm)->isEnabled());
        // Going to another slot, by click or key, sets the key by that slot at once.
        ReportList *alarms = w.list(ListKind::Alarms);
        // Row 0 is the slot just emptied, rows 1 and 2 are still used. No refresh is called in the
        // loop: the key has to follow the change of the current row, on, off and on again.
        for (const int row : {1, 0, 2}) {
            alarms->setCurrentItem(alarms->row(row));
            QCOMPARE(toolbarButtonOf(w, Command::EditAlarm)->isEnabled(), row != 0);
        }
    }

    // Each row names keys by the texts the toolbar stores with them and lists only those that
    // matter to the page. Visible and enabled are separate questions, so a key may be expected to
    // be visible and greyed at once.
    void toolbarPerPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");
        // Without entries there is nothing to edit, find or delete, but a new entry can always be
        // added.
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
        // The rules of the lists' own keys are their subsystems'.
        MainWindow &w = f.load({}, [](MainWindow &form) {
            InstallPhoneBook(form);
            InstallCompose(form);
            InstallAlarms(form);
        });
        // Gives each tested key a handler, so that a greyed one is greyed by its page's rule and
        // not for lack of a command.
        for (const char *key :
             {"New", "Edit", "SMSNew", "SMSReplay", "AlarmNew", "AlarmEdit", "Find", "Delete"})
            w.registerCommand(commandNamed(QString::fromLatin1(key)), [] {});
        tabsOf(w)->setCurrentIndex(page);
        // For page 0 the line above changes nothing, so the explicit refresh is what brings the
        // rules up to date there.
        w.refreshView();
        for (const QString &key : visible)
            QVERIFY2(toolbarButtonOf(w, commandNamed(key))->isVisible(), qPrintable(key));
        for (const QString &key : hidden)
            QVERIFY2(!toolbarButtonOf(w, commandNamed(key))->isVisible(), qPrintable(key));
        for (const QString &key : enabled)
            QVERIFY2(toolbarButtonOf(w, commandNamed(key))->isEnabled(), qPrintable(key));
        for (const QString &key : disabled)
            QVERIFY2(!toolbarButtonOf(w, commandNamed(key))->isEnabled(), qPrintable(key));
    }

    void unbuiltCommandsStayGreyed()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        // One entry is enough to satisfy the rules for finding and editing, which leaves the
        // missing handler as the only reason for the keys to stay greyed.
        addRow(w.list(ListKind::PhoneBook), {u"   1"_s, u"Jana"_s, u"602123456"_s});
        w.refreshView();
        // The rule alone would enable them; without their subsystem they stay greyed.
        QVERIFY(!toolbarButtonOf(w, Command::Find)->isEnabled());
        QVERIFY(!toolbarButtonOf(w, Command::EditEntry)->isEnabled());
        QVERIFY(!w.menuItem(MenuItem::FileOpen)->isEnabled());
        // Opening the menu makes its items look at their rules again, so it has to happen before
        // the state of an item is read.
        openMenu(w.topMenu(u"mnuPolozky"));
        QVERIFY(!w.menuItem(MenuItem::PhoneBookFind)->isEnabled());
        // The window's own commands work.
        QVERIFY(toolbarButtonOf(w, Command::NewFile)->isEnabled());
        QVERIFY(toolbarButtonOf(w, Command::Help)->isEnabled());
        QVERIFY(w.menuItem(MenuItem::FileNew)->isEnabled());
        QVERIFY(w.menuItem(MenuItem::FileExit)->isEnabled());
        // A later subsystem plugs its command in and its items light up.
        w.registerCommand(Command::Find, [] {});
        w.refreshView();
        QVERIFY(toolbarButtonOf(w, Command::Find)->isEnabled());
        openMenu(w.topMenu(u"mnuPolozky"));
        QVERIFY(w.menuItem(MenuItem::PhoneBookFind)->isEnabled());
        QVERIFY(w.menuItem(MenuItem::SMSFind)->isEnabled());
    }

    void phoneBookMenuRules()
    {
        MainWindowFixture f;
        // The menu's rules are the phone book's and the alarms'.
        MainWindow &w = f.load({}, [](MainWindow &form) {
            InstallPhoneBook(form);
            InstallAlarms(form);
        });
        const QStringList items = {u"mnuSeznamEdit"_s,        u"mnuSeznamNew"_s,
                                   u"mnuSeznamInsertEmpty"_s, u"mnuSeznamCallOnPCl"_s,
                                   u"mnuSeznamSchranka(2)"_s, u"mnuSeznamNewAlarm"_s,
                                   u"mnuSeznamPrint"_s};
        // Empty handlers again, so that the rules alone decide which items are enabled.
        for (const QString &item : items)
            w.registerMenuItem(itemNamed(item), [] {});
        // Returns the enabled items in the order of the list above, so one comparison catches both
        // an item missing and one too many.
        auto enabled = [&] {
            QStringList on;
            for (const QString &item : items) {
                if (w.menuItem(itemNamed(item))->isEnabled())
                    on << item;
            }
            return on;
        };
        openMenu(w.topMenu(u"mnuPolozky"));
        // The phone book and the clipboard are both empty here. Adding an entry, inserting a free
        // position and the item for calls need neither of them.
        QCOMPARE(enabled(),
                 (QStringList{u"mnuSeznamNew"_s, u"mnuSeznamInsertEmpty"_s, u"mnuSeznamCallOnPCl"_s}));
        // The clipboard has a list of its own. With one row there and one in the phone book, all
        // seven items have what they need.
        addRow(w.clipboardList(), {u"   4"_s, u"Petr"_s, u"777"_s});
        addRow(w.list(ListKind::PhoneBook), {u"   1"_s, u"Jana"_s, u"602123456"_s});
        openMenu(w.topMenu(u"mnuPolozky"));
        QCOMPARE(enabled(), items);
        // All alarm slots used: no new alarm from the phone book.
        for (int i = 0; i < 30; ++i)
            SetSmallIcon(w.list(ListKind::Alarms)->row(i), 2);
        openMenu(w.topMenu(u"mnuPolozky"));
        QVERIFY(!w.menuItem(MenuItem::PhoneBookNewAlarm)->isEnabled());
        // The busy state overrides every rule at once, and the items have to come back when it
        // ends.
        w.setBusy(true);
        openMenu(w.topMenu(u"mnuPolozky"));
        QVERIFY(enabled().isEmpty());
        w.setBusy(false);
        // applyPhoneType() is deliberately not called: opening the menu must by itself take notice
        // of the new family and hide the item.
        Configuration.PhoneType = PhoneFamily::Sagem;
        openMenu(w.topMenu(u"mnuPolozky"));
        QVERIFY(!w.menuItem(MenuItem::PhoneBookNewAlarm)->isVisible());
    }

    void busyStateSwitchesToolbarAndTopMenus()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        int newFiles = 0;
        // Counts the calls in place of the window's own command, so the test sees whether a
        // trigger gets through.
        w.registerCommand(Command::NewFile, [&] { ++newFiles; });
        // An item of a sub-menu ("Mód zvonění" of "Telefon") with its own shortcut.
        int ringModes = 0;
        w.registerMenuItem(MenuItem::PhoneRingNormal, [&] { ++ringModes; });
        // Called twice so that the single setBusy(false) further down shows whether the calls are
        // counted. Qt stacks override cursors, so setting one at each call would leave an
        // hourglass behind.
        w.setBusy(true);
        w.setBusy(true);
        QVERIFY(w.isBusy());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        const QList<QAction *> topMenus = w.menuBar()->actions();
        QCOMPARE(topMenus.size(), 8);
        for (const QAction *menu : topMenus)
            QVERIFY2(!menu->isEnabled(), qPrintable(menu->objectName()));
        // The tabs stay usable, and the menu of a page shown meanwhile stays disabled.
        QVERIFY(tabsOf(w)->isEnabled());
        // Changing the page while busy swaps the visible page menu. The swap must not enable the
        // new one.
        tabsOf(w)->setCurrentIndex(2);
        QVERIFY(w.topMenu(u"mnuVolani")->menuAction()->isVisible());
        QVERIFY(!w.topMenu(u"mnuVolani")->menuAction()->isEnabled());
        // trigger() acts on the item directly, as a shortcut key does. Greying the top menu alone
        // would not stop it, so the block has to reach the item or its command, also inside a
        // sub-menu.
        w.menuItem(MenuItem::FileNew)->trigger();
        QCOMPARE(newFiles, 0);
        w.menuItem(MenuItem::PhoneRingNormal)->trigger();
        QCOMPARE(ringModes, 0);
        // Calls do not nest: one call ends the busy state and its hourglass.
        w.setBusy(false);
        QVERIFY(!w.isBusy());
        QVERIFY(!QApplication::overrideCursor());
        // Menus of pages not shown are hidden and may be in either state, so only the visible ones
        // must be enabled again.
        for (const QAction *menu : topMenus)
            QVERIFY2(menu->isEnabled() || !menu->isVisible(), qPrintable(menu->objectName()));
        QVERIFY(w.topMenu(u"mnuVolani")->menuAction()->isEnabled());
        w.menuItem(MenuItem::FileNew)->trigger();
        QCOMPARE(newFiles, 1);
        w.menuItem(MenuItem::PhoneRingNormal)->trigger();
        QCOMPARE(ringModes, 1);
    }

    void refreshEmptiesThePanelsItOwns()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        // Changes the page first, because the tab handler clears these panels as well. The texts
        // are put in afterwards, so only the refresh below can have emptied them.
        tabsOf(w)->setCurrentIndex(1);
        previewTextOf(w)->setPlainText(u"Ahoj"_s);
        previewHeaderOf(w)->setText(u"Nová  602123456"_s);
        previewLengthOf(w)->setText(u"4 zn."_s);
        statusBarOf(w)->setPanelText(1, u" Zprávy načteny   (3)"_s);
        positionBarOf(w)->setPanelText(1, u"3 / 30"_s);
        // The search box is filled and shown, since the refresh has to clear its text and also
        // hide it. A text left in a hidden box would be there again when it is next opened.
        searchBoxOf(w)->setText(u"Ja"_s);
        searchBoxOf(w)->show();
        w.refreshView();
        QVERIFY(previewTextOf(w)->toPlainText().isEmpty());
        QVERIFY(previewHeaderOf(w)->text().isEmpty());
        QVERIFY(previewLengthOf(w)->text().isEmpty());
        QVERIFY(statusBarOf(w)->panelText(1).isEmpty());
        QVERIFY(positionBarOf(w)->panelText(1).isEmpty());
        QVERIFY(searchBoxOf(w)->isHidden());
        QVERIFY(searchBoxOf(w)->text().isEmpty());
    }

    void refreshRunsTheSubsystemStepsAndListHooks()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        QStringList calls;
        QList<QPair<int, QString>> clicked;
        // The steps record their names in one list, so the comparison below checks their order as
        // well as that each runs once.
        w.hooks().registerStep(MainStep::SelectNodeOfCurrentTab,
                               [&] { calls << u"SelectNodeOfCurrentTab"_s; });
        // After the phone book's own steps of each tab.
        for (const ListKind kind : AllListKinds)
            w.hooks().addTabShownStep(kind, [&calls, kind] { calls << u"tab %1"_s.arg(int(kind)); });
        // The row may be null, as on an empty list, and then an empty text is recorded.
        QObject::connect(&w, &MainWindow::rowClicked, &w, [&](ListKind kind, QTreeWidgetItem *row) {
            clicked.append({static_cast<int>(kind), row ? row->text(0) : QString()});
        });
        addRow(w.list(ListKind::PhoneBook), {u"   1"_s, u"Jana Nová"_s, u"602123456"_s});
        w.refreshView();
        // First the node of the current tab is selected, then the step of the shown tab runs. The
        // steps added for the other three lists must stay silent.
        QCOMPARE(calls, (QStringList{u"SelectNodeOfCurrentTab"_s, u"tab 0"_s}));
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked[0].first, 0);

        // The call tab runs its steps (the phone book names the calls there), then the
        // row click.
        Configuration.PhoneType = PhoneFamily::Siemens;
        // The entry has a number but no name, the kind of row for which the steps of this tab must
        // come before the row click.
        addRow(w.list(ListKind::Calls), {u"   1"_s, QString(), u"+420602123456"_s, u"Přijaté volání"_s});
        tabsOf(w)->setCurrentIndex(2);
        QCOMPARE(clicked.last().first, 2);
        QCOMPARE(calls.last(), u"tab 2"_s);
    }

    // BaudRate holds an index and not a speed: 1 stands for 9600, 2 for 19200 and 5 for 115200.
    // The panel shows thousands, so 19200 becomes "19,2 kb/s".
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
        // A default-constructed QLocale takes the current default, which is put back at the end.
        // The Czech one is set because the expected texts have a decimal comma.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        MainWindowFixture f;
        platform::SaveSetting(u"CommPort"_s, u"PortNumber"_s, port);
        platform::SaveSetting(u"CommPort"_s, u"BaudRate"_s, speedIndex);
        platform::SaveSetting(u"CommPort"_s, u"Device"_s, device);
        MainWindow &w = f.load();
        QCOMPARE(statusBarOf(w)->panelText(7), text);
        // A refresh replaces the error picture of a failed exchange by the port's state.
        w.setPortPicture(PortPicture::Error);
        w.refreshView();
        // Pictures cannot be compared directly. Copies of the same picture share their cache key,
        // so equal keys mean the panel shows the closed port again.
        QCOMPARE(statusBarOf(w)->panelPicture(7).cacheKey(), PortIcon(PortPicture::Closed).cacheKey());
        QLocale::setDefault(previous);
    }

    // Only the value 1 counts as Siemens. The last row makes sure that an unexpected number in the
    // store gets the smaller set of functions and not a mixture.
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
        // With every subsystem: each switches its own keys and items.
        MainWindow &w = f.load({}, {}, true);
        // The first pass checks what load() set up, the second what a repeated applyPhoneType()
        // leaves behind. A switch that toggled items instead of setting them would fail in the
        // second pass.
        for (int pass = 0; pass < 2; ++pass) {
            QCOMPARE(tabsOf(w)->isTabEnabled(2), siemens);
            QCOMPARE(tabsOf(w)->isTabEnabled(3), siemens);
            QVERIFY(tabsOf(w)->isTabEnabled(0));
            QVERIFY(tabsOf(w)->isTabEnabled(1));
            // Panels 4 to 6 belong to the alarm, call and SMS watches, which only the Siemens
            // family has; panel 7, the port, stays for both.
            for (int panel = 4; panel <= 6; ++panel)
                QCOMPARE(statusBarOf(w)->isPanelVisible(panel), siemens);
            QVERIFY(statusBarOf(w)->isPanelVisible(7));
            QCOMPARE(toolbarButtonOf(w, Command::QuickConfig)->isVisible(), siemens);
            QCOMPARE(toolbarButtonOf(w, Command::Synchronize)->isVisible(), siemens);
            // The separator goes together with the keys beside it, or two separators would stand
            // next to each other.
            QCOMPARE(toolbarButtonAt(w, 12)->isVisible(), siemens);
            // Sub-menus and separators are looked up by object name just like ordinary items, so
            // one list covers them all.
            for (const char *item :
                 {"mnuSMSCall", "mnuTelefonSyncTime", "mnuTelefonQuickConfig", "mnuTelefonZvoneniMain",
                  "mnuTelefonWhoIsCalling", "mnuTelefonSMSStatusMain", "mnuSMSReadNew", "mnuTelefonLockKeys",
                  "mnuSynchonize", "sepSMS14", "sep99"})
                QVERIFY2(w.findChild<QAction *>(QString::fromLatin1(item))->isVisible() == siemens, item);
            // A hidden sub-menu keeps its items, and with them their shortcut keys.
            QVERIFY(w.menuItem(MenuItem::PhoneRingNormal)->isVisible());
            QVERIFY(w.menuItem(MenuItem::PhoneSMSReportToSIM)->isVisible());
            // The other lists keep their own dialling items.
            QVERIFY(w.menuItem(MenuItem::SMSDialOnModem)->isVisible());
            QVERIFY(w.menuItem(MenuItem::PhoneBookDialOnPhone)->isVisible());
            QVERIFY(w.menuItem(MenuItem::AlarmDialOnPhone)->isVisible());
            QCOMPARE(static_cast<int>(w.currentList()), 0);
            // Running it again changes nothing.
            w.applyPhoneType();
        }
    }

    // The alarm page is open when the family changes to one without it. Disabling the tab is not
    // enough: the window must move to the phone book and exchange the page's menu with it.
    void sagemLeavesTheDisabledPages()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        tabsOf(w)->setCurrentIndex(3);
        Configuration.PhoneType = PhoneFamily::Sagem;
        w.applyPhoneType();
        QCOMPARE(static_cast<int>(w.currentList()), 0);
        QVERIFY(w.topMenu(u"mnuPolozky")->menuAction()->isVisible());
        QVERIFY(!w.topMenu(u"mnuAlarm")->menuAction()->isVisible());
    }

    void switchPanelsShowTheirWatches()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        // Configuration is changed directly, so the panels show nothing of it until
        // applyPhoneType() runs. The calls further down are needed for the same reason.
        Configuration.DetectCall = true;
        Configuration.DetectSMS = false;
        Configuration.CheckAlarm = true;
        Configuration.CheckAlarmBefore = false;
        w.applyPhoneType();
        QVERIFY(statusBarOf(w)->panelEnabledLook(5));
        QVERIFY(!statusBarOf(w)->panelEnabledLook(6));
        // The star stands after "ALM" for CheckAlarm and before it for CheckAlarmBefore, with a
        // space in the place left free. The text keeps its five characters in each of these cases.
        QCOMPARE(statusBarOf(w)->panelText(4), u" ALM*"_s);
        QVERIFY(statusBarOf(w)->panelEnabledLook(4));
        Configuration.CheckAlarm = false;
        Configuration.CheckAlarmBefore = true;
        w.applyPhoneType();
        QCOMPARE(statusBarOf(w)->panelText(4), u"*ALM "_s);
        Configuration.CheckAlarmBefore = false;
        w.applyPhoneType();
        QCOMPARE(statusBarOf(w)->panelText(4), u" ALM "_s);
        // The panel looks switched off only once both alarm checks are off.
        QVERIFY(!statusBarOf(w)->panelEnabledLook(4));
    }

    void statusPanelsReportClicksByNumber()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        QSignalSpy clicks(statusBarOf(w), &StatusPanelBar::panelClicked);
        QSignalSpy doubleClicks(statusBarOf(w), &StatusPanelBar::panelDoubleClicked);
        // A simulated double click also sends an ordinary press and release, which may be reported
        // as a click of its own. This one goes first, and only the first entry is compared below.
        QTest::mouseClick(statusBarOf(w)->panelWidget(3), Qt::LeftButton);
        QTest::mouseDClick(statusBarOf(w)->panelWidget(7), Qt::LeftButton);
        QCOMPARE(clicks.first().first().toInt(), 3);
        QCOMPARE(doubleClicks.size(), 1);
        QCOMPARE(doubleClicks.first().first().toInt(), 7);
        QCOMPARE(statusBarOf(w)->panelToolTip(7), u"Stav komunikace (červená=komunikace probíhá)"_s);
        QCOMPARE(statusBarOf(w)->panelToolTip(5), u"Automatická detekce volání"_s);
        QCOMPARE(statusBarOf(w)->panelText(6), u"SMS"_s);
        // A greyed panel still reports its double click (it switches its watch on).
        statusBarOf(w)->setPanelEnabledLook(6, false);
        QTest::mouseDClick(statusBarOf(w)->panelWidget(6), Qt::LeftButton);
        QCOMPARE(doubleClicks.last().first().toInt(), 6);
    }

    // Reactions to a change of family can be registered with or without an owner object. One with
    // an owner ends with it, so a closed window is not called back through references that no
    // longer exist.
    void otherWindowsJoinTheSwitch()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        int runs = 0;
        int subsystemRuns = 0;
        w.hooks().addPhoneFamilyReaction([&] { ++subsystemRuns; });
        {
            // The plain object stands in for another window. Leaving this scope destroys it, and
            // nothing is unregistered by hand.
            QObject window;
            w.hooks().addPhoneFamilyReaction([&] { ++runs; }, &window);
            w.applyPhoneType();
            QCOMPARE(runs, 1);
        }
        // A closed window's part no longer runs; an Install…'s part stays.
        w.applyPhoneType();
        QCOMPARE(runs, 1);
        // The reaction without an owner ran at both calls, the one with the owner only at the
        // first.
        QCOMPARE(subsystemRuns, 2);
    }
};

// The test class is defined in this .cpp file, so its moc output is included right after the main
// function that runs it.
TELKAVO_TEST_MAIN(TestMainWindowTabs)
#include "tst_mainwindow_tabs.moc"

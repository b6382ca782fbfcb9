// The lists of the main window as a user meets them: header clicks, the position
// display, the SMS preview, the type-ahead search, double clicks, shortcuts, context
// menus, the layout and the keys, the busy state and a waiting exchange.

#include "support/MainWindowControls.h"
#include "support/MainWindowFixture.h"

#include "link/ATEngine.h"
#include "lists/IconTables.h"
#include "lists/ListSort.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
#include "mainwindow/ListKeys.h"
#include "mainwindow/StatusBarPanels.h"
#include "mainwindow/TabControl.h"
#include "smssend/InstallCompose.h"
#include "support/PhoneFixture.h"
#include "support/TestMain.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Texts of one column from top to bottom as the list now stands, so comparing them checks the sort
// order. Column 1 holds the name in the phone book and in the call list.
QStringList names(const QTreeWidget *list, int column = 1)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

void clickHeader(QTreeWidget *list, int section)
{
    QHeaderView *header = list->header();
    // The middle of the section, in viewport coordinates: one that starts at 100 and is 80 wide is
    // clicked at 140. Near an edge the press would start a column resize instead of a sort.
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

QPoint centreOf(QTreeWidget *list, QTreeWidgetItem *row)
{
    // The point is relative to the viewport, so clicks must be sent there and not to the list
    // itself. In a long list the row has to be scrolled into view first.
    return list->visualItemRect(row).center();
}

void fillPhoneBook(MainWindow &w)
{
    // Six slots, of which 2 and 5 have neither name nor number. The names mix upper and lower case
    // and accents to put the sort and the search to the test. Row indexes start at 0, so slot 3,
    // "novák", is row(2).
    const QList<QStringList> rows = {
        {u"   1"_s, u"Zeman"_s, u"602111222"_s}, {u"   2"_s, QString(), QString()},
        {u"   3"_s, u"novák"_s, u"777000111"_s}, {u"   4"_s, u"Novotná"_s, u"603000000"_s},
        {u"   5"_s, QString(), QString()},       {u"   6"_s, u"Adam"_s, u"604000000"_s},
    };
    for (const QStringList &row : rows)
        addRow(w.list(ListKind::PhoneBook), row);
}

// A window on screen with the page shown and its list holding the focus.
MainWindow &shown(MainWindowFixture &f, int page, const std::function<void(MainWindow &)> &beforeLoad = {})
{
    // The fixture owns the window, so the reference is good only while f lives. Settings that
    // loading reads must be saved before this call, and beforeLoad is handed on for what has to be
    // installed ahead of it.
    MainWindow &w = f.load({u"/nosplash"_s}, beforeLoad);
    w.showNormal();
    w.resize(900, 600);
    w.activateWindow();
    tabsOf(w)->setCurrentIndex(page);
    // The page number doubles as the list kind: 0 phone book, 1 SMS, 2 calls, 3 alarms. The tab is
    // switched first, since a list on a hidden page cannot take the focus.
    w.list(static_cast<ListKind>(page))->setFocus();
    return w;
}

} // namespace

// Each test, and each row of a data-driven one, builds its own fixture and window, so list
// contents, handlers and busy state start afresh. Most tests go through shown() and then drive the
// list with real mouse and key events.
class TestListEvents : public QObject
{
    Q_OBJECT

private Q_SLOTS:

    void headerClicksSortWithEmptyRowsLast();
    void smsListSortedByTimeAtStartTurnsAscending();
    void ctrlKeypadActsAsHeaderClick();
    void positionDisplay();
    void smsPreview_data();
    void smsPreview();
    void emptySMSListAndHiddenPreview();
    void typeAheadSearch();
    void typeAheadEnds_data();
    void typeAheadEnds();
    void reReadShortcutNeedsExactlyCtrlShift();
    void keysDoNothingWhileAnExchangeWaits();
    void smsShortcutsActWhileBusy();
    void doubleClicksAndEnter();
    void contextMenus();
    void escapeAndF9();
    void storedPanelAndPreviewSizes();
    void layoutLimits();
    void minimisedWindowAndTray();
    void dropsAreRefused();
};

void TestListEvents::headerClicksSortWithEmptyRowsLast()
{
    MainWindowFixture f;
    MainWindow &w = shown(f, 0);
    Configuration.EmptyAtTheEnd = true;
    fillPhoneBook(w);

    clickHeader(w.list(ListKind::PhoneBook), 1);
    // The order ignores case: by character code "Novotná" and "Zeman" would both come before
    // "novák". The two empty rows go last.
    QCOMPARE(names(w.list(ListKind::PhoneBook)),
             (QStringList{u"Adam"_s, u"novák"_s, u"Novotná"_s, u"Zeman"_s, QString(), QString()}));
    QCOMPARE(w.list(ListKind::PhoneBook)->header()->sortIndicatorSection(), 1);
    QCOMPARE(w.list(ListKind::PhoneBook)->header()->sortIndicatorOrder(), Qt::AscendingOrder);

    clickHeader(w.list(ListKind::PhoneBook), 1);
    // The second click turns round the filled rows alone. A plain reversal would have brought the
    // empty ones to the top.
    QCOMPARE(names(w.list(ListKind::PhoneBook)),
             (QStringList{u"Zeman"_s, u"Novotná"_s, u"novák"_s, u"Adam"_s, QString(), QString()}));
    QCOMPARE(w.list(ListKind::PhoneBook)->header()->sortIndicatorOrder(), Qt::DescendingOrder);

    // Re-applying the order after a change keeps the direction.
    w.list(ListKind::PhoneBook)->topLevelItem(0)->setText(1, u"Bára"_s);
    // Row 0 was "Zeman" and is now "Bára", out of place in a descending list. Sorting again must
    // move it between "novák" and "Adam" without flipping the direction as a header click does.
    w.reapplyListOrder(ListKind::PhoneBook);
    QCOMPARE(names(w.list(ListKind::PhoneBook)),
             (QStringList{u"Novotná"_s, u"novák"_s, u"Bára"_s, u"Adam"_s, QString(), QString()}));
    // 0 stands for ascending and 1 for descending, as in Qt::SortOrder.
    QCOMPARE(ListSortOrder(w.list(ListKind::PhoneBook)), 1);

    Configuration.EmptyAtTheEnd = false;
    clickHeader(w.list(ListKind::PhoneBook), 1);
    // The third click is ascending again, and with the option off an empty name sorts as the
    // lowest text, so both empty rows lead.
    QCOMPARE(names(w.list(ListKind::PhoneBook)).mid(0, 2), (QStringList{QString(), QString()}));
}

void TestListEvents::smsListSortedByTimeAtStartTurnsAscending()
{
    MainWindowFixture f;
    // Saved before the window is loaded, because the initial sort of the SMS list is set up from
    // it.
    platform::SaveSetting(u"General"_s, u"SMSSortByTime"_s, u"True"_s);
    MainWindow &w = shown(f, 1);
    QCOMPARE(ListSortKey(w.list(ListKind::SMS)), 2);
    QCOMPARE(ListSortOrder(w.list(ListKind::SMS)), 1);
    QCOMPARE(w.list(ListKind::SMS)->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Year, month and day come in this order with fixed widths, so comparing the texts already
    // gives the order in time.
    for (const QString &date : {u"03/05/12,10:11:12"_s, u"04/01/01,00:00:00"_s, u"02/12/31,23:59:59"_s})
        addRow(w.list(ListKind::SMS), {u"    "_s, u"Nová"_s, date, u"602"_s, u"text"_s});

    // The list already stands on column 2, descending, so a single click on that header turns it
    // to ascending, oldest message first.
    clickHeader(w.list(ListKind::SMS), 2);
    QCOMPARE(names(w.list(ListKind::SMS), 2),
             (QStringList{u"02/12/31,23:59:59"_s, u"03/05/12,10:11:12"_s, u"04/01/01,00:00:00"_s}));
    QCOMPARE(w.list(ListKind::SMS)->header()->sortIndicatorOrder(), Qt::AscendingOrder);
}

void TestListEvents::ctrlKeypadActsAsHeaderClick()
{
    MainWindowFixture f;
    MainWindow &w = shown(f, 2);
    for (const char *name : {"Iva", "Bob", "Cyril"})
        addRow(w.list(ListKind::Calls),
               {u"   1"_s, QString::fromLatin1(name), u"602"_s, u"Ztracené volání"_s});
    // The keypad digit is the column counted from one, so 2 sorts by section 1, the name.
    QTest::keyClick(w.list(ListKind::Calls), Qt::Key_2, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(names(w.list(ListKind::Calls)), (QStringList{u"Bob"_s, u"Cyril"_s, u"Iva"_s}));
    QCOMPARE(w.list(ListKind::Calls)->header()->sortIndicatorSection(), 1);
    // The call list has four columns: keypad 6 is no column of it.
    QTest::keyClick(w.list(ListKind::Calls), Qt::Key_6, Qt::ControlModifier | Qt::KeypadModifier);
    // Digit 6 would mean section 5, while the sections end at 3. Indicator and sort key must both
    // stay on the name column.
    QCOMPARE(w.list(ListKind::Calls)->header()->sortIndicatorSection(), 1);
    QCOMPARE(ListSortKey(w.list(ListKind::Calls)), 1);
}

void TestListEvents::positionDisplay()
{
    MainWindowFixture f;
    MainWindow &w = shown(f, 3);
    // No row was added here: the alarm list comes with its 30 slots once the window is loaded.
    QCOMPARE(w.list(ListKind::Alarms)->rowCount(), 30);
    QTreeWidgetItem *fifth = w.list(ListKind::Alarms)->row(4);
    w.list(ListKind::Alarms)->scrollToItem(fifth);
    QTest::mouseClick(w.list(ListKind::Alarms)->viewport(), Qt::LeftButton, {},
                      centreOf(w.list(ListKind::Alarms), fifth));
    // The display counts from one, so row(4) reads as 5, followed by the total number of rows.
    QCOMPARE(positionBarOf(w)->panelText(1), u"5 / 30"_s);
    // The keyboard moves the row too.
    QTest::keyClick(w.list(ListKind::Alarms), Qt::Key_Down);
    QCOMPARE(positionBarOf(w)->panelText(1), u"6 / 30"_s);
}

void TestListEvents::smsPreview_data()
{
    QTest::addColumn<int>("phoneType");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("count");

    // The gap between time and number. A dated header is five spaces, the date turned from
    // 03/05/12 into 12.05.2003, two spaces, the time, this gap and the number.
    const QString eight(8, u' ');
    QTest::newRow("plain number") << 1 << u"03/05/12,10:11:12"_s << u"+420602111222"_s << u"Ahoj"_s
                                  << u"     12.05.2003  10:11:12"_s + eight + u"+420602111222"_s
                                  << u"4 zn."_s;
    // Without a date the number follows 44 spaces, more than the 33 characters that stand before
    // it in a dated header, so the expected text is not the dated one with blanks put in.
    QTest::newRow("blank date") << 1 << u"  "_s << u"602111222"_s << u"x"_s
                                << QString(44, u' ') + u"602111222"_s << u"1 zn."_s;
    // The bracketed index is cut from the name but the space before it stays. The text has four
    // characters; with phone type 1 the line break counts as one, which gives 3.
    QTest::newRow("name reference") << 1 << u"04/01/31,23:59:00"_s << u"Jan Novák (3)"_s << u"a\r\nb"_s
                                    << u"     31.01.2004  23:59:00"_s + eight + u"Jan Novák "_s << u"3 zn."_s;
    // Same text as in the row before, but phone type 0 counts both characters of the break, which
    // gives 4.
    QTest::newRow("Sagem counts CR LF as two")
        << 0 << u"04/01/31,23:59:00"_s << u"602"_s << u"a\r\nb"_s
        << u"     31.01.2004  23:59:00"_s + eight + u"602"_s << u"4 zn."_s;
}

void TestListEvents::smsPreview()
{
    QFETCH(int, phoneType);
    QFETCH(QString, date);
    QFETCH(QString, number);
    QFETCH(QString, text);
    QFETCH(QString, header);
    QFETCH(QString, count);

    MainWindowFixture f;
    // The reply key's rule is the compose window's.
    MainWindow &w = shown(f, 1, [](MainWindow &form) { InstallCompose(form); });
    Configuration.PhoneType = PhoneFamily(phoneType);
    w.registerCommand(Command::ReplyToSMS, [] {});
    // This row has neither number nor icon and serves the second half of the test, where the
    // preview must drop what the other row had put there.
    addRow(w.list(ListKind::SMS), {u"   1"_s, u"Přečtena"_s, u"03/01/01,00:00:00"_s, QString(), u"first"_s});
    QTreeWidgetItem *row = addRow(w.list(ListKind::SMS), {u"   2"_s, u"Nová"_s, date, number, text});
    SetSmallIcon(row, 14);
    w.list(ListKind::SMS)->scrollToItem(row);
    QTest::mouseClick(w.list(ListKind::SMS)->viewport(), Qt::LeftButton, {},
                      centreOf(w.list(ListKind::SMS), row));

    QCOMPARE(previewHeaderOf(w)->text(), header);
    QCOMPARE(previewLengthOf(w)->text(), count);
    // The text box hands back its line breaks as a single LF, so the expected text is brought to
    // that form. The count above is still taken from the original text.
    QCOMPARE(previewTextOf(w)->toPlainText(), QString(text).replace(u"\r\n"_s, u"\n"_s));
    QVERIFY(!previewPictureOf(w)->pixmap().isNull());
    QCOMPARE(positionBarOf(w)->panelText(1), u"2 / 2"_s);
    QVERIFY(toolbarButtonOf(w, Command::ReplyToSMS)->isEnabled());

    // A message without a number cannot be answered; one without an icon shows none.
    QTreeWidgetItem *first = w.list(ListKind::SMS)->row(0);
    QTest::mouseClick(w.list(ListKind::SMS)->viewport(), Qt::LeftButton, {},
                      centreOf(w.list(ListKind::SMS), first));
    QVERIFY(!toolbarButtonOf(w, Command::ReplyToSMS)->isEnabled());
    QVERIFY(previewPictureOf(w)->pixmap().isNull());
    QCOMPARE(positionBarOf(w)->panelText(1), u"1 / 2"_s);
}

void TestListEvents::emptySMSListAndHiddenPreview()
{
    MainWindowFixture f;
    MainWindow &w = shown(f, 1, [](MainWindow &form) { InstallCompose(form); });
    w.registerCommand(Command::ReplyToSMS, [] {});
    QTreeWidgetItem *row =
        addRow(w.list(ListKind::SMS), {u"   1"_s, u"Nová"_s, u"03/05/12,10:11:12"_s, u"602"_s, u"Ahoj"_s});
    // The signal is emitted directly, so the click handling is tested without depending on where
    // the row lies on screen.
    emit w.list(ListKind::SMS)->itemClicked(row, 0);
    QCOMPARE(previewLengthOf(w)->text(), u"4 zn."_s);

    // Hidden preview: the reply button and the position follow, the pane keeps its text.
    QTreeWidgetItem *other =
        addRow(w.list(ListKind::SMS), {u"   2"_s, u"Nová"_s, u"03/05/13,10:11:12"_s, QString(), u"Čau"_s});
    // The command is a toggle and the preview starts out shown, so one run hides it and clears the
    // check mark of the menu item.
    w.runCommand(Command::SMSPreview);
    QVERIFY(!w.menuItem(MenuItem::SMSPreview)->isChecked());
    emit w.list(ListKind::SMS)->itemClicked(other, 0);
    QVERIFY(!toolbarButtonOf(w, Command::ReplyToSMS)->isEnabled());
    QCOMPARE(positionBarOf(w)->panelText(1), u"2 / 2"_s);
    // Still the length of "Ahoj", 4, where "Čau" would give 3: the hidden pane was not filled
    // again.
    QCOMPARE(previewLengthOf(w)->text(), u"4 zn."_s);
    QCOMPARE(previewTextOf(w)->toPlainText(), u"Ahoj"_s);

    w.list(ListKind::SMS)->clear();
    // Put back by hand so that the last check means something: a click that hits no row must leave
    // the position text as it was.
    positionBarOf(w)->setPanelText(1, u"2 / 2"_s);
    emit w.list(ListKind::SMS)->itemClicked(nullptr, 0);
    // With no row there is no number at all, not even a zero, in front of the unit. Header and
    // text are emptied too, although the preview is still hidden.
    QCOMPARE(previewLengthOf(w)->text(), u" zn."_s);
    QCOMPARE(previewTextOf(w)->toPlainText(), QString());
    QCOMPARE(previewHeaderOf(w)->text(), QString());
    QVERIFY(!toolbarButtonOf(w, Command::ReplyToSMS)->isEnabled());
    QCOMPARE(positionBarOf(w)->panelText(1), u"2 / 2"_s);
}

void TestListEvents::typeAheadSearch()
{
    MainWindowFixture f;
    MainWindow &w = shown(f, 0);
    fillPhoneBook(w);
    ReportList *book = w.list(ListKind::PhoneBook);
    book->setCurrentItem(book->row(0));

    // Each letter goes on the prefix as typed, while matching ignores case: "NO" finds "novák" in
    // row 2, which the position display shows as 3 of 6.
    QTest::keyClicks(book, u"NO"_s);
    QVERIFY(searchBoxOf(w)->isVisible());
    QCOMPARE(searchBoxOf(w)->text(), u"NO"_s);
    QCOMPARE(statusBarOf(w)->panelText(1), u"  Hledat :"_s);
    QCOMPARE(book->selectedItems(), QList<QTreeWidgetItem *>{book->row(2)});
    QCOMPARE(positionBarOf(w)->panelText(1), u"3 / 6"_s);

    QTest::keyClicks(book, u"vo"_s);
    // At "NOv" the match is still "novák"; the second "o" rules it out and the selection moves on
    // to "Novotná".
    QCOMPARE(book->selectedItems(), QList<QTreeWidgetItem *>{book->row(3)});
    // A letter no name goes on with leaves prefix and selection alone.
    QTest::keyClick(book, Qt::Key_X);
    QCOMPARE(searchBoxOf(w)->text(), u"NOvo"_s);
    QCOMPARE(book->selectedItems(), QList<QTreeWidgetItem *>{book->row(3)});
    // Backspace shortens without moving the selection.
    QTest::keyClick(book, Qt::Key_Backspace);
    QCOMPARE(searchBoxOf(w)->text(), u"NOv"_s);
    // "NOv" fits "novák" as well, and a fresh search from the top would go back to row 2.
    QCOMPARE(book->selectedItems(), QList<QTreeWidgetItem *>{book->row(3)});
    QVERIFY(searchBoxOf(w)->isVisible());
}

void TestListEvents::typeAheadEnds_data()
{
    // Number of the case in the switch of the test; 4 has no label of its own and lands in the
    // default branch.
    QTest::addColumn<int>("how");
    QTest::newRow("Esc in the phone book") << 0;
    QTest::newRow("click on a row") << 1;
    QTest::newRow("menu Seznam opened") << 2;
    QTest::newRow("a command") << 3;
    QTest::newRow("view refresh") << 4;
}

void TestListEvents::typeAheadEnds()
{
    QFETCH(int, how);
    MainWindowFixture f;
    MainWindow &w = shown(f, 0);
    fillPhoneBook(w);
    // Matches "Adam", so a search is really under way before each of the endings is tried.
    QTest::keyClicks(w.list(ListKind::PhoneBook), u"ad"_s);
    QVERIFY(searchBoxOf(w)->isVisible());

    switch (how) {
    case 0:
        QTest::keyClick(w.list(ListKind::PhoneBook), Qt::Key_Escape);
        // Escape does two things here: it ends the search and also requests an abort.
        QVERIFY(AbortRequested());
        break;
    case 1:
        QTest::mouseClick(w.list(ListKind::PhoneBook)->viewport(), Qt::LeftButton, {},
                          centreOf(w.list(ListKind::PhoneBook), w.list(ListKind::PhoneBook)->row(0)));
        break;
    case 2:
        openMenu(w.topMenu(TopMenu::PhoneBook));
        break;
    case 3:
        w.runCommand(Command::Find);
        break;
    default:
        w.refreshView();
        break;
    }
    // Every way out must leave the same state: box hidden, prefix empty and caption gone, so that
    // the next letter starts a new search. isHidden() holds only if the box itself was hidden, not
    // merely something around it.
    QVERIFY(searchBoxOf(w)->isHidden());
    QCOMPARE(searchBoxOf(w)->text(), QString());
    QCOMPARE(statusBarOf(w)->panelText(1), QString());
}

void TestListEvents::reReadShortcutNeedsExactlyCtrlShift()
{
    MainWindowFixture f;
    MainWindow &w = shown(f, 0);
    fillPhoneBook(w);
    int reads = 0;
    w.registerMenuItem(MenuItem::PhoneBookRereadSelected, [&] { ++reads; });

    // One modifier too many, then one too few. Both must be ignored, so the shortcut needs an
    // exact match of the modifiers and not just Ctrl and Shift among them.
    QTest::keyClick(w.list(ListKind::PhoneBook), Qt::Key_R,
                    Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(w.list(ListKind::PhoneBook), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(reads, 0);
    QTest::keyClick(w.list(ListKind::PhoneBook), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(reads, 1);

    // An open find window and a busy window each block the shortcut. The flag is reset before
    // setBusy(true), so each press tests one condition by itself, and the count stays at 1.
    w.state().FindDialogOpen = true;
    QTest::keyClick(w.list(ListKind::PhoneBook), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    w.state().FindDialogOpen = false;
    w.setBusy(true);
    QTest::keyClick(w.list(ListKind::PhoneBook), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    w.setBusy(false);
    QCOMPARE(reads, 1);
}

void TestListEvents::keysDoNothingWhileAnExchangeWaits()
{
    MainWindowFixture f;
    PhoneFixture phone;
    QVERIFY(phone.isReady());
    // Done before shown(), so the settings already lead to the test phone when the window is
    // loaded.
    phone.pointSettingsAtIt();
    MainWindow &w = shown(f, 0);
    fillPhoneBook(w);
    // Generous limits: the phone answers only once the keys were pressed, however loaded
    // the machine is.
    Configuration.TimeOut = 20.0F;
    Configuration.MaxTime = 30;
    int sends = 0;
    int reads = 0;
    w.registerCommand(Command::SendSMS, [&] { ++sends; });
    w.registerMenuItem(MenuItem::PhoneBookRereadSelected, [&] { ++reads; });
    // From here on the phone does not answer by itself, so the AT command below stays waiting
    // until the timer callback has the reply sent.
    QVERIFY(phone.control(u"fault silence"_s));

    // The first events processed inside the exchange's wait press the keys, then let the
    // phone give its answer: ordered by the exchange, not by a race of timers.
    bool pressedDuringWait = false;
    // A zero timer fires only when events are processed, and the next code to do so is the wait
    // inside SendATCommand. The flag records that an exchange was really running then; had the
    // timer never fired, it would stay false and the test fail.
    QTimer::singleShot(0, &w, [&] {
        pressedDuringWait = ExchangeInProgress();
        QTest::keyClick(w.list(ListKind::PhoneBook), Qt::Key_F7);
        QTest::keyClick(w.list(ListKind::PhoneBook), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        // The doubled backslashes send the escapes as plain text in the control line; the phone
        // turns them into CR and LF, as the comparison below shows.
        QVERIFY(phone.control(u"unsolicited AT\\r\\r\\nOK\\r\\n"_s));
    });
    // The reply starts with the echo of the command, "AT" and a CR, followed by the OK line.
    // Getting it whole also shows that the key presses did not disturb the exchange.
    QCOMPARE(SendATCommand(u"AT"_s).text(), u"AT\r\r\nOK\r\n"_s);
    QVERIFY(pressedDuringWait);
    QCOMPARE(sends, 0);
    QCOMPARE(reads, 0);

    // The same key now works, which proves that the zero counts came from the waiting exchange and
    // not from a shortcut that was never wired.
    QTest::keyClick(w.list(ListKind::PhoneBook), Qt::Key_F7);
    QCOMPARE(sends, 1);
    // Busy: the toolbar is disabled; the key does nothing either.
    w.setBusy(true);
    QTest::keyClick(w.list(ListKind::PhoneBook), Qt::Key_F7);
    w.setBusy(false);
    QCOMPARE(sends, 1);
}

void TestListEvents::smsShortcutsActWhileBusy()
{
    MainWindowFixture f;
    MainWindow &w = shown(f, 1);
    addRow(w.list(ListKind::SMS), {u"   1"_s, u"Nová"_s, u"03/05/12,10:11:12"_s, u"602"_s, u"Ahoj"_s});
    QStringList ran;
    w.registerMenuItem(MenuItem::SMSRules, [&] { ran << u"rules"_s; });
    w.registerMenuItem(MenuItem::SMSMarkRead, [&] { ran << u"read"_s; });
    w.registerMenuItem(MenuItem::SMSMarkUnread, [&] { ran << u"unread"_s; });
    int opened = 0;
    w.registerMenuItem(MenuItem::SMSView, [&] { ++opened; });
    // None of them talks to the phone, so they act during a long operation too.
    w.setBusy(true);
    QTest::keyClick(w.list(ListKind::SMS), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(w.list(ListKind::SMS), Qt::Key_Minus, Qt::AltModifier | Qt::KeypadModifier);
    QTest::keyClick(w.list(ListKind::SMS), Qt::Key_Plus, Qt::AltModifier | Qt::KeypadModifier);
    // Without Shift this must not run the rules item, so the list below has three entries for four
    // presses.
    QTest::keyClick(w.list(ListKind::SMS), Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(w.list(ListKind::SMS), Qt::Key_Return);
    QCOMPARE(ran, (QStringList{u"rules"_s, u"read"_s, u"unread"_s}));
    // Return opens a message and is held back while busy, unlike the three shortcuts before it.
    // The press after setBusy(false) shows that it works otherwise.
    QCOMPARE(opened, 0);
    w.setBusy(false);
    QTest::keyClick(w.list(ListKind::SMS), Qt::Key_Return);
    QCOMPARE(opened, 1);
}

void TestListEvents::doubleClicksAndEnter()
{
    MainWindowFixture f;
    MainWindow &w = shown(f, 3);
    QStringList ran;
    w.registerCommand(Command::NewAlarm, [&] { ran << u"new"_s; });
    w.registerCommand(Command::EditAlarm, [&] { ran << u"edit"_s; });
    int findNext = 0;
    w.hooks().registerStep(MainStep::FindNext, [&] { ++findNext; });

    QTreeWidgetItem *empty = w.list(ListKind::Alarms)->row(0);
    QTreeWidgetItem *used = w.list(ListKind::Alarms)->row(1);
    // Icon and "Ano" together turn the second slot into a used alarm; the first is left as loaded.
    SetSmallIcon(used, 1);
    used->setText(2, u"Ano"_s);
    for (QTreeWidgetItem *slot : {empty, used}) {
        // The single click makes the slot current before the double click acts on it. An empty
        // slot starts a new alarm, a used one opens for editing.
        QTest::mouseClick(w.list(ListKind::Alarms)->viewport(), Qt::LeftButton, {},
                          centreOf(w.list(ListKind::Alarms), slot));
        QTest::mouseDClick(w.list(ListKind::Alarms)->viewport(), Qt::LeftButton, {},
                           centreOf(w.list(ListKind::Alarms), slot));
    }
    QCOMPARE(ran, (QStringList{u"new"_s, u"edit"_s}));

    QTest::keyClick(w.list(ListKind::Alarms), Qt::Key_Return);
    // Return acts on the current row, still the used slot, and counts as a third run.
    QCOMPARE(ran.size(), 3);
    w.state().FindDialogOpen = true;
    QTest::keyClick(w.list(ListKind::Alarms), Qt::Key_Return);
    // While the find window is open Return belongs to it: the search goes on and no alarm command
    // runs.
    QCOMPARE(findNext, 1);
    QCOMPARE(ran.size(), 3);
    w.state().FindDialogOpen = false;

    w.setBusy(true);
    // The find flag is already back to false, so being busy is the one thing that can stop the
    // double click and Return here.
    QTest::mouseDClick(w.list(ListKind::Alarms)->viewport(), Qt::LeftButton, {},
                       centreOf(w.list(ListKind::Alarms), empty));
    QTest::keyClick(w.list(ListKind::Alarms), Qt::Key_Return);
    w.setBusy(false);
    QCOMPARE(ran.size(), 3);
}

void TestListEvents::contextMenus()
{
    MainWindowFixture f;
    MainWindow &w = shown(f, 3);
    w.registerCommand(Command::NewAlarm, [] {});
    w.registerCommand(Command::EditAlarm, [] {});
    QTreeWidgetItem *empty = w.list(ListKind::Alarms)->row(0);
    // The left click makes the empty slot current, so the default action checked below is chosen
    // for that slot: "new", since there is nothing to edit.
    QTest::mouseClick(w.list(ListKind::Alarms)->viewport(), Qt::LeftButton, {},
                      centreOf(w.list(ListKind::Alarms), empty));
    QTest::mouseClick(w.list(ListKind::Alarms)->viewport(), Qt::RightButton, {},
                      centreOf(w.list(ListKind::Alarms), empty));
    // The menu may appear only after further events, so the check is repeated until it shows or
    // time runs out.
    QTRY_VERIFY(w.topMenu(TopMenu::Alarms)->isVisible());
    QCOMPARE(w.topMenu(TopMenu::Alarms)->defaultAction(), w.menuItem(MenuItem::AlarmNew));
    // An open popup takes mouse and keyboard input, so it is closed before the test moves to
    // another page.
    w.topMenu(TopMenu::Alarms)->hide();

    // The menu key in the phone book shows "Seznam", but not while the find window is open.
    tabsOf(w)->setCurrentIndex(0);
    fillPhoneBook(w);
    w.list(ListKind::PhoneBook)->setFocus();
    w.state().FindDialogOpen = true;
    QTest::keyClick(w.list(ListKind::PhoneBook), Qt::Key_Menu);
    QVERIFY(!w.topMenu(TopMenu::PhoneBook)->isVisible());
    w.state().FindDialogOpen = false;
    QTest::keyClick(w.list(ListKind::PhoneBook), Qt::Key_Menu);
    QTRY_VERIFY(w.topMenu(TopMenu::PhoneBook)->isVisible());
    QCOMPARE(w.topMenu(TopMenu::PhoneBook)->defaultAction(), w.menuItem(MenuItem::PhoneBookEdit));
    w.topMenu(TopMenu::PhoneBook)->hide();
}

void TestListEvents::escapeAndF9()
{
    MainWindowFixture f;
    MainWindow &w = shown(f, 0);
    int closed = 0;
    w.hooks().registerStep(MainStep::CloseFindDialog, [&] { ++closed; });
    QTest::keyClick(w.list(ListKind::PhoneBook), Qt::Key_Escape);
    QVERIFY(AbortRequested());
    QCOMPARE(closed, 0);
    // Without this the request from the first Escape would still stand, and the second check would
    // pass even if Escape did nothing while busy.
    ClearAbortRequest();
    w.state().FindDialogOpen = true;
    // Esc acts while busy as well.
    w.setBusy(true);
    QTest::keyClick(w.list(ListKind::PhoneBook), Qt::Key_Escape);
    w.setBusy(false);
    QVERIFY(AbortRequested());
    QCOMPARE(closed, 1);
    w.state().FindDialogOpen = false;

    int asked = 0;
    w.registerMenuItem(MenuItem::PhoneWhoIsCalling, [&] { ++asked; });
    const int before = asked;
    QTest::keyClick(w.list(ListKind::PhoneBook), Qt::Key_F9);
    QTest::keyClick(w.list(ListKind::PhoneBook), Qt::Key_F9);
    // Two presses in quick succession give one run: the second, right after the first, is ignored.
    QCOMPARE(asked - before, 1);
}

void TestListEvents::storedPanelAndPreviewSizes()
{
    MainWindowFixture f;
    // ResPos is the width of the navigation panel and ResPos2 the height of the preview text, both
    // in twips. With 15 twips to a pixel they come to 200 and 80 pixels. They have to be saved
    // before the window loads.
    platform::SaveSetting(u"Window"_s, u"ResPos"_s, u"3000"_s);
    platform::SaveSetting(u"Window"_s, u"ResPos2"_s, u"1200"_s);
    MainWindow &w = shown(f, 1);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_COMPARE(naviPanelOf(w)->width(), TwipsToPixels(3000));
    QTRY_COMPARE(previewTextOf(w)->height(), TwipsToPixels(1200));
    // The stored sizes do not pin the splitters: dragging them moves the panels, and the
    // window's keys follow.
    QSplitter *panels = panelSplitterOf(w);
    QList<int> sizes = panels->sizes();
    // Each width is converted before subtracting, so the result lands exactly on
    // TwipsToPixels(2000): 200 - 133 = 67 pixels. Converting the difference of 1000 twips could be
    // off by rounding.
    const int narrower = TwipsToPixels(3000) - TwipsToPixels(2000);
    // What one side loses the other gains. If the sum changed, the splitter would spread the
    // difference over both parts and miss the target.
    sizes[0] -= narrower;
    sizes[1] += narrower;
    panels->setSizes(sizes);
    QTRY_COMPARE(naviPanelOf(w)->width(), TwipsToPixels(2000));
    // The key is worked out back from whole pixels: 133 pixels make 1995 twips, 5 away from 2000,
    // so an exact comparison would fail.
    QVERIFY(qAbs(w.windowKeys().ResPos - 2000) < 15); // within a pixel
    QSplitter *preview = previewSplitterOf(w);
    sizes = preview->sizes();
    const int lower = TwipsToPixels(1200) - TwipsToPixels(900);
    // The preview lies below the list, so the list grows by the 80 - 60 = 20 pixels that the
    // preview gives up.
    sizes[0] += lower;
    sizes[1] -= lower;
    preview->setSizes(sizes);
    QTRY_COMPARE(previewTextOf(w)->height(), TwipsToPixels(900));
    QVERIFY(qAbs(w.windowKeys().ResPos2 - 900) < 15);
}

void TestListEvents::layoutLimits()
{
    MainWindowFixture f;
    MainWindow &w = shown(f, 1);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.resize(100, 100);
    // Asking for 100 by 100 must end at the least window size, 600 by 220 pixels at 15 twips each.
    QTRY_VERIFY(w.width() >= TwipsToPixels(9000) && w.height() >= TwipsToPixels(3300));

    w.resize(TwipsToPixels(12000), TwipsToPixels(6000));
    QTRY_COMPARE(w.width(), TwipsToPixels(12000));
    // The panel dragged as wide as it goes: the window's next layout gives the tabs their
    // room back.
    QSplitter *panels = panelSplitterOf(w);
    panels->setSizes({w.width(), 0});
    // Moving the splitter does not by itself restore the tabs. A resize by one pixel is enough to
    // set off the layout that enforces their width.
    w.resize(w.width() + 1, w.height());
    // The tabs should get back about 6500 twips; 300 are allowed for frames and the splitter
    // handle. The panel key is held to what remains of 12000, which is 5500, plus 30 for rounding.
    QTRY_VERIFY(tabsOf(w)->width() >= TwipsToPixels(6500 - 300));
    QVERIFY(w.windowKeys().ResPos <= 12000 - 6500 + 30);
    // Dragged away: the panel keeps its least width.
    panels->setSizes({0, w.width()});
    // Asked for nothing, the panel still keeps 800 twips, about 53 pixels.
    QTRY_COMPARE(naviPanelOf(w)->width(), TwipsToPixels(800));

    // Panel hidden: the tabs take the width; preview hidden: the SMS list takes the page.
    const int tabsWithPanel = tabsOf(w)->width();
    w.runCommand(Command::NavigationPanel);
    QTRY_VERIFY(tabsOf(w)->width() > tabsWithPanel);
    previewSplitterOf(w)->setSizes({w.height(), 0});
    // The same kind of limit for the preview: dragged down to nothing it keeps 300 twips, 20
    // pixels.
    QTRY_COMPARE(previewTextOf(w)->height(), TwipsToPixels(300));
    const int listWithPreview = w.list(ListKind::SMS)->height();
    w.runCommand(Command::SMSPreview);
    QTRY_VERIFY(w.list(ListKind::SMS)->height() > listWithPreview);

    w.showMaximized();
    // The state remembered for restoring the window: 2 when maximised, 0 when normal. It is
    // updated through window events, hence the waiting checks.
    QTRY_COMPARE(w.state().RestoreWindowState, 2);
    w.showNormal();
    QTRY_COMPARE(w.state().RestoreWindowState, 0);
}

void TestListEvents::minimisedWindowAndTray()
{
    MainWindowFixture f;
    MainWindow &w = shown(f, 0);
    w.showMaximized();
    QTRY_COMPARE(w.state().RestoreWindowState, 2);
    // No tray icon: a minimised window stays in the task bar.
    w.setWindowState(Qt::WindowMinimized);
    // Here nothing is supposed to happen, so there is no change to wait for; pending events are
    // handled once and the window must still be visible.
    QCoreApplication::processEvents();
    QVERIFY(w.isVisible());
    // Being minimised is not recorded, so the window can come back maximised.
    QCOMPARE(w.state().RestoreWindowState, 2);

    w.showNormal();
    // The window asks this query whether a tray icon is there. With the answer true, minimising
    // hides the window altogether, so it leaves the task bar.
    w.hooks().registerQuery(MainQuery::TrayIconShown, [] { return true; });
    w.setWindowState(Qt::WindowMinimized);
    QTRY_VERIFY(w.isHidden());
    // Still 0 from showNormal(): hiding in the tray does not overwrite the remembered state
    // either.
    QCOMPARE(w.state().RestoreWindowState, 0);
}

void TestListEvents::dropsAreRefused()
{
    MainWindowFixture f;
    // Loaded but not shown, as only properties of the lists are read.
    MainWindow &w = f.load({u"/nosplash"_s});
    for (int page = 0; page < 4; ++page) {
        QVERIFY(!w.list(static_cast<ListKind>(page))->viewport()->acceptDrops());
        // Rows can be dragged out of the phone book, SMS and call lists but not out of the alarms,
        // page 3. None of the four takes a drop.
        QCOMPARE(w.list(static_cast<ListKind>(page))->dragEnabled(), page != 3);
    }
}

TELKAVO_TEST_MAIN(TestListEvents)
#include "tst_lists_events.moc"

// Loading of the main window: caption, command line, stored geometry and columns,
// the thirty alarm slots, toolbar keys and the state it starts in.

#include "support/MainWindowControls.h"
#include "support/MainWindowFixture.h"

#include "link/DebugLog.h"
#include "link/PhoneSession.h"
#include "lists/IconTables.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
#include "mainwindow/StatusBarPanels.h"
#include "mainwindow/TabControl.h"
#include "mainwindow/WindowGeometry.h"
#include "platform/CodePage.h"
#include "support/TestMain.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

using namespace Qt::StringLiterals;

// Each test builds its own MainWindowFixture, writes what it needs into the settings store, and
// only then calls load(), which creates the window and hands back a reference to it. The window is
// then read through its own accessors and the control helpers, not through its private parts. The
// order matters: a key saved after load() would come too late for the start state compared here.
// Expected sizes pass through TwipsToPixels(), so most tests hold at whatever logical resolution
// the screen has. The slots ending in _data feed the slot of the same name, which runs once per
// row.
class TestMainWindowLoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, also after a failed one. It
    // takes the log path away from the temporary folder that commandLineSwitchesAndFile() sets,
    // which is deleted when that test ends.
    void cleanup() { setDebugLogFolder(QString()); }

    // A revision of 0 marks a beta and adds the suffix; other revisions do not appear in the
    // caption. The minor number is padded to two digits, so 3, 8, 1 gives "3.08" while 1, 12, 4
    // gives "1.12". Two spaces stand between name and number.
    void caption_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("caption");
        QTest::newRow("release") << 3 << 8 << 1 << u"Telkavo  3.08"_s;
        QTest::newRow("beta") << 3 << 8 << 0 << u"Telkavo  3.08 - ßeta"_s;
        QTest::newRow("two-digit minor") << 1 << 12 << 4 << u"Telkavo  1.12"_s;
    }
    void caption()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        QFETCH(QString, caption);
        QCOMPARE(MainWindowCaption(major, minor, revision), caption);
    }

    // Switches are recognised whatever their letter case, and the one argument that is not a
    // switch is taken as the file to open.
    void commandLineSwitchesAndFile()
    {
        MainWindowFixture f;
        QTemporaryDir logFolder;
        setDebugLogFolder(logFolder.path());
        {
            // The old content gives the size check below its meaning: a log of 0 bytes afterwards
            // shows that loading emptied it. The inner scope closes the file before the window
            // loads.
            QFile old(debugLogPath());
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("Command : AT\r\nResult  : OK\r\n");
        }
        // With a tray icon to lead back.
        MainWindow &w =
            f.load({u"/DEBUG0"_s, u"/Tray"_s, u"/home/Jana/Data/Kontakty"_s}, [](MainWindow &form) {
                // The query is registered in the callback given to load(), so the window can ask
                // it while deciding how to start. Without it the same switch gives a visible
                // minimised window, as trayStartWithoutATrayIconStaysReachable() shows.
                form.hooks().registerQuery(MainQuery::TrayIconShown, [] { return true; });
            });

        QVERIFY(ProgramSession().debugLog());
        QCOMPARE(QFileInfo(debugLogPath()).size(), 0);
        // Starts hidden, minimised, in the notification area.
        QVERIFY(!w.isVisible());
        QVERIFY(w.windowState() & Qt::WindowMinimized);
        // The path keeps its letter case; a name without an extension gets ".tlf".
        QCOMPARE(w.state().CommandLineFile, u"/home/Jana/Data/Kontakty"_s);
        // The argument itself is kept as typed in CommandLineFile; only the phone book's path gets
        // the extension added.
        QCOMPARE(w.state().PhoneBookFilePath, u"/home/Jana/Data/Kontakty.tlf"_s);
        QCOMPARE(static_cast<int>(w.currentList()), 0);
        // The panel drops the folder, puts the name in lower case and sets two spaces on each
        // side, although the stored path keeps its capital K.
        QCOMPARE(statusBarOf(w)->panelText(3), u"  kontakty.tlf  "_s);
    }

    // The extension decides which list a file from the command line goes to: ".sms" fills the SMS
    // list, while a name without an extension is treated as a phone book.
    void listFileOfAnotherKindOpensIntoItsList()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Přijaté.sms"_s);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Written as code-page bytes, not UTF-8, with a header line followed by one record.
            // The row count of 1 below therefore also shows that the header is not taken for a
            // message.
            file.write(platform::toCodePage(u"#;Stav;Datum a čas;Telefonní číslo;Text zprávy;\r\n"
                                            "1;Nová;2024/05/17  07:30;+420777123456;Ahoj\r\n"_s));
        }
        MainWindowFixture f;
        // The last argument loads the window with every subsystem installed, which this test needs
        // for the file to be really read into rows.
        MainWindow &w = f.load({u"/nosplash"_s, path}, {}, true);
        // Into the SMS list, shown on its tab; the phone book is left alone.
        QCOMPARE(w.currentList(), ListKind::SMS);
        QCOMPARE(w.list(ListKind::SMS)->rowCount(), 1);
        QCOMPARE(w.state().SMSFilePath, path);
        QCOMPARE(w.list(ListKind::PhoneBook)->rowCount(), 0);
        QVERIFY(w.state().PhoneBookFilePath.isEmpty());
    }

    // No TrayIconShown query is registered here, so a hidden window would leave the user no way
    // back to it. The window then starts minimised instead. Qt counts a minimised window as
    // visible, so both checks can hold together.
    void trayStartWithoutATrayIconStaysReachable()
    {
        MainWindowFixture f;
        MainWindow &w = f.load({u"/tray"_s});
        QVERIFY(w.isVisible());
        QVERIFY(w.isMinimized());
    }

    // Two rows give only a switch and expect an empty phone book path; the other two name a file.
    // The test creates none of these files, since only the resulting path is compared.
    void commandLineWithoutFile_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("bookPath");
        QTest::addColumn<bool>("debug");
        QTest::newRow("nosplash alone") << QStringList{u"/NoSplash"_s} << QString() << false;
        QTest::newRow("debug") << QStringList{u"/debug"_s} << QString() << true;
        // The dot in the folder "v1.2" must not be taken for an extension. Only the last part of
        // the path counts, so "Seznam" still gets ".tlf".
        QTest::newRow("dotted folder, bare name")
            << QStringList{u"/tmp/v1.2/Seznam"_s} << u"/tmp/v1.2/Seznam.tlf"_s << false;
        // An extension in capitals is recognised as one, so nothing is appended and the letter
        // case stays.
        QTest::newRow("name with extension") << QStringList{u"Firma.TLF"_s} << u"Firma.TLF"_s << false;
    }
    void commandLineWithoutFile()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, bookPath);
        QFETCH(bool, debug);
        MainWindowFixture f;
        MainWindow &w = f.load(arguments);
        QCOMPARE(w.state().PhoneBookFilePath, bookPath);
        // The rows after "debug" expect false again, so the switch must not carry over from one
        // load to the next within the same process.
        QCOMPARE(ProgramSession().debugLog(), debug);
        QVERIFY(w.isVisible());
    }

    // A hand-edited store may hold absurd sizes; the window still loads, with sizes it can show.
    void absurdStoredSizesStayUsable()
    {
        MainWindowFixture f;
        // Close to the largest single-precision number, so turning it into an integer without a
        // limit would overflow. The column value below has twenty digits and does not fit a 64-bit
        // integer either.
        platform::SaveSetting(u"Window"_s, u"Width"_s, u"3e38"_s);
        platform::SaveSetting(u"Window"_s, u"Left"_s, u"-3e38"_s);
        platform::SaveSetting(u"Window"_s, u"TelColumn2"_s, u"99999999999999999999"_s);
        MainWindow &w = f.load();
        QVERIFY(w.isVisible());
        // Keys count columns from 1 and the list counts them from 0, so TelColumn2 is column 1.
        QVERIFY(w.list(ListKind::PhoneBook)->columnWidth(1) >= 0);
        // The conversion itself carries the limits: too large a value stops at kMaxPixels, and a
        // value that is not a number becomes 0.
        QCOMPARE(TwipsToPixels(3e38), int(kMaxPixels));
        QCOMPARE(TwipsToPixels(std::nan("")), 0);
    }

    // Values from 0 up to the maximum pass unchanged, zero included. A negative value or one that
    // is not a number falls back to the default of 2500, and one above the maximum is cut to
    // 12000.
    void panelSizes_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("loaded");
        QTest::newRow("as stored") << 3000.0 << 3000.0;
        QTest::newRow("zero") << 0.0 << 0.0;
        QTest::newRow("negative") << -1.0 << 2500.0;
        QTest::newRow("very negative") << -600000.0 << 2500.0;
        // Comparisons with NaN are false, so a plain test for "less than zero" would let it
        // through. It has to be caught on its own.
        QTest::newRow("not a number") << std::nan("") << 2500.0;
        QTest::newRow("beyond the screen") << 600000.0 << 12000.0;
    }

    void panelSizes()
    {
        QFETCH(double, stored);
        QFETCH(double, loaded);
        QCOMPARE(PanelSizeOrDefault(stored, 2500, 12000), loaded);
    }

    // "Width=600000" in the store: the window takes the screen's room, no more.
    void hugeStoredWindowIsLimitedToTheScreen()
    {
        MainWindowFixture f;
        platform::SaveSetting(u"Window"_s, u"Width"_s, u"600000"_s);
        platform::SaveSetting(u"Window"_s, u"Height"_s, u"600000"_s);
        // A position far to the right as well, so that limiting the size alone is not enough: the
        // window must also be moved back for the rectangle to lie inside the screen.
        platform::SaveSetting(u"Window"_s, u"Left"_s, u"9000000"_s);
        // Both panel sizes are negative and so fall back to their defaults, 2500 twips for the
        // navigation panel and 800 for the preview text.
        platform::SaveSetting(u"Window"_s, u"ResPos"_s, u"-2000"_s);
        platform::SaveSetting(u"Window"_s, u"ResPos2"_s, u"-1"_s);
        MainWindow &w = f.load();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(area.contains(QRect(w.pos(), w.size())),
                 qPrintable(u"%1,%2 %3x%4"_s.arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height())));
        QCOMPARE(naviPanelOf(w)->width(), TwipsToPixels(2500));
        QCOMPARE(previewTextOf(w)->height(), TwipsToPixels(800));
        // The key is worked out from the panel's whole pixels, so the expected value takes the
        // same way there and back. At 96 dpi a pixel is 15 twips and 2500 twips are 166.67 pixels,
        // so exactly 2500 could not come back.
        QCOMPARE(w.windowKeys().ResPos, PixelsToTwips(TwipsToPixels(2500)));
    }

    void geometryAndColumnsFromTwips()
    {
        MainWindowFixture f;
        // Twips turn into pixels at the screen's logical resolution.
        QCOMPARE(TwipsToPixels(1440), qRound(LogicalDpi()));
        // At 96 dpi, with 15 twips to the pixel, this asks for a window of 700 by 500 pixels at
        // 20,30, a navigation panel of 200 pixels and a second phone book column of 100.
        platform::SaveSetting(u"Window"_s, u"Width"_s, u"10500"_s);
        platform::SaveSetting(u"Window"_s, u"Height"_s, u"7500"_s);
        platform::SaveSetting(u"Window"_s, u"Left"_s, u"300"_s);
        platform::SaveSetting(u"Window"_s, u"Top"_s, u"450"_s);
        platform::SaveSetting(u"Window"_s, u"ResPos"_s, u"3000"_s);
        platform::SaveSetting(u"Window"_s, u"TelColumn2"_s, u"1500"_s);
        // A fraction with a decimal point must survive being read from the store. The key's number
        // 6 is column 5 of the alarm list.
        platform::SaveSetting(u"Window"_s, u"AlmColumn6"_s, u"750.5"_s);
        platform::SaveSetting(u"Window"_s, u"TelColumn1"_s, u"600"_s);
        MainWindow &w = f.load();
        QCOMPARE(w.size(), QSize(TwipsToPixels(10500), TwipsToPixels(7500)));
        QCOMPARE(w.pos(), QPoint(TwipsToPixels(300), TwipsToPixels(450)));
        QCOMPARE(naviPanelOf(w)->width(), TwipsToPixels(3000));
        QCOMPARE(w.list(ListKind::PhoneBook)->columnWidth(1), TwipsToPixels(1500));
        // A stored width is the user's, however narrow.
        QCOMPARE(w.list(ListKind::PhoneBook)->columnWidth(0), TwipsToPixels(600));
        QCOMPARE(w.list(ListKind::Alarms)->columnWidth(5), TwipsToPixels(750.5));
        // Columns without a stored width keep their design width, widened only where the
        // font would not show the content.
        QCOMPARE(w.list(ListKind::PhoneBook)->columnWidth(4), TwipsToPixels(3000));
        QCOMPARE(w.list(ListKind::SMS)->columnWidth(4), TwipsToPixels(6000));
        // The design width of 660 twips is only a lower bound here: the expected width is the
        // larger of it and what the font needs, so the check holds with different fonts.
        QCOMPARE(w.list(ListKind::SMS)->columnWidth(0),
                 std::max(TwipsToPixels(660), w.list(ListKind::SMS)->minimumUsefulWidth(0)));
        QVERIFY(w.list(ListKind::Calls)->columnWidth(0) >= w.list(ListKind::Calls)->minimumUsefulWidth(0));
    }

    // Sends the keys through all three stages: SaveMainWindowKeys() writes them, load() applies
    // them to the window, and windowKeys() reads them back from it.
    void windowKeysRoundTrip()
    {
        MainWindowFixture f;
        MainWindowKeys stored;
        stored.Left = 450;
        stored.Top = 600;
        stored.Width = 11250;
        stored.Height = 7200;
        stored.ResPos = 2700;
        stored.SMSPreview = false;
        SaveMainWindowKeys(stored);
        MainWindow &w = f.load();
        MainWindowKeys now = w.windowKeys();
        // Within a pixel of what was stored.
        const double pixel = PixelsToTwips(1);
        QVERIFY(qAbs(now.Left - stored.Left) <= pixel);
        QVERIFY(qAbs(now.Top - stored.Top) <= pixel);
        QVERIFY(qAbs(now.Width - stored.Width) <= pixel);
        QVERIFY(qAbs(now.Height - stored.Height) <= pixel);
        QCOMPARE(now.State, 0);
        QCOMPARE(now.SMSPreview, false);
        // Maximised, it still reports the normal window's geometry.
        w.showMaximized();
        now = w.windowKeys();
        QCOMPARE(now.State, 2);
        // If the maximised size were reported here, saving these keys would replace the user's
        // normal width with that of the screen.
        QVERIFY(qAbs(now.Width - stored.Width) <= pixel);
    }

    void defaultsOfAnEmptyStore()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        QCOMPARE(w.size(), QSize(TwipsToPixels(9500), TwipsToPixels(6500)));
        QCOMPARE(w.pos(), QPoint(TwipsToPixels(200), TwipsToPixels(500)));
        QVERIFY(w.isVisible());
        QVERIFY(!(w.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)));
        QVERIFY(w.menuItem(MenuItem::SMSPreview)->isChecked());
        QVERIFY(toolbarButtonOf(w, Command::SMSPreview)->isChecked());
        QVERIFY(!previewPaneOf(w)->isHidden());
        QVERIFY(w.list(ListKind::PhoneBook)->gridLines());
        QVERIFY(!statusBarOf(w)->isPanelVisible(2));
        // Showing the window during load() does not use up this flag.
        QVERIFY(w.state().FirstActivation);
        // Only the nine characters before the version number are compared, the seven of the name
        // and two spaces, so a new version does not break the test.
        QCOMPARE(w.windowTitle().left(9), u"Telkavo  "_s);
    }

    // StateOfStart 0, 1 and 2 force a normal, minimised or maximised start, whatever State holds.
    // The value 3 takes State, which uses the same numbers: stored 2 comes back maximised, stored
    // 1 minimised.
    void startState_data()
    {
        QTest::addColumn<QString>("stateOfStart");
        QTest::addColumn<QString>("storedState");
        QTest::addColumn<QString>("previewKey");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("minimised");
        QTest::newRow("as last time: maximised") << u"3"_s << u"2"_s << u"True"_s << true << true << false;
        QTest::newRow("as last time: minimised") << u"3"_s << u"1"_s << u"True"_s << true << false << true;
        QTest::newRow("always normal") << u"0"_s << u"1"_s << u"False"_s << true << false << false;
        QTest::newRow("always maximised") << u"2"_s << u"0"_s << u"False"_s << true << true << false;
        QTest::newRow("always minimised") << u"1"_s << u"2"_s << u"True"_s << true << false << true;
    }
    void startState()
    {
        QFETCH(QString, stateOfStart);
        QFETCH(QString, storedState);
        QFETCH(QString, previewKey);
        QFETCH(bool, visible);
        QFETCH(bool, maximised);
        QFETCH(bool, minimised);
        MainWindowFixture f;
        platform::SaveSetting(u"Window"_s, u"StateOfStart"_s, stateOfStart);
        platform::SaveSetting(u"Window"_s, u"State"_s, storedState);
        platform::SaveSetting(u"Window"_s, u"SMSPreview"_s, previewKey);
        MainWindow &w = f.load();
        QCOMPARE(w.isVisible(), visible);
        QCOMPARE(bool(w.windowState() & Qt::WindowMaximized), maximised);
        QCOMPARE(w.isMinimized(), minimised);
        // One key drives three places, the menu's check mark, the toolbar key and the pane itself,
        // and they must agree.
        const bool preview = previewKey == u"True";
        QCOMPARE(w.menuItem(MenuItem::SMSPreview)->isChecked(), preview);
        QCOMPARE(toolbarButtonOf(w, Command::SMSPreview)->isChecked(), preview);
        QCOMPARE(previewPaneOf(w)->isHidden(), !preview);
    }

    void structureOfTheLists()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        // The titles are compared exactly. "Jméno " ends in a space in the phone book but not in
        // the call list below.
        const QStringList book = {u"#"_s, u"Jméno "_s, u"Telefonní číslo"_s, u"VIP"_s, u"Poznámka"_s};
        const QStringList sms = {u"#"_s, u"Stav"_s, u"Datum a čas"_s, u"Telefonní číslo"_s, u"Text zprávy"_s};
        const QStringList calls = {u"#"_s, u"Jméno"_s, u"Telefonní číslo"_s, u"Typ"_s};
        const QStringList alarms = {u"#"_s,         u"Datum a čas"_s,           u"Aktivní"_s,
                                    u"Opakování"_s, u"Poznámka / Tel. číslo"_s, u"Typ"_s};
        const QList<QStringList> titles = {book, sms, calls, alarms};
        for (int page = 0; page < 4; ++page) {
            // The page number doubles as the ListKind value, so the order of the titles above must
            // follow that enum.
            ReportList *list = w.list(static_cast<ListKind>(page));
            QStringList shown;
            for (int c = 0; c < list->columnCount(); ++c)
                shown << list->headerItem()->text(c);
            QCOMPARE(shown, titles[page]);
            QCOMPARE(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        }
        QCOMPARE(w.list(ListKind::PhoneBook)->columnAlignment(3), Qt::AlignHCenter);
        QCOMPARE(w.list(ListKind::Alarms)->columnAlignment(2), Qt::AlignHCenter);

        // Thirty slots, numbered right-aligned in four characters, without icons, and
        // unknown until something is read: "???" as the date, nothing else.
        QCOMPARE(w.list(ListKind::Alarms)->rowCount(), 30);
        QCOMPARE(w.list(ListKind::Alarms)->row(0)->text(0), u"   1"_s);
        QCOMPARE(w.list(ListKind::Alarms)->row(29)->text(0), u"  30"_s);
        for (int i = 0; i < 30; ++i) {
            QTreeWidgetItem *slot = w.list(ListKind::Alarms)->row(i);
            // Icon number 0 marks a slot as empty, and no picture may be shown for it.
            QCOMPARE(SmallIcon(slot), 0);
            QVERIFY(slot->icon(0).isNull());
            QCOMPARE(slot->text(1), u"???"_s);
            for (int c = 2; c < 6; ++c)
                QVERIFY(slot->text(c).isEmpty());
        }
        // The caption set at load has a small "s" in "seznam"; updateTabCaption() later writes it
        // with a capital.
        QCOMPARE(tabsOf(w)->tabText(1), u"S&MS seznam"_s);
    }

    void toolbarKeysHaveTipsAndPictures()
    {
        MainWindowFixture f;
        MainWindow &w = f.load();
        // The 25 keys named below plus the 10 separators counted in the loop.
        QCOMPARE(int(toolbarButtonsOf(w).size()), 35);
        const QStringList keys = {
            u"NewFile"_s,     u"Open"_s,     u"Save"_s,      u"Print"_s,      u"Nacti"_s,
            u"Odesli"_s,      u"Sync"_s,     u"New"_s,       u"Edit"_s,       u"SMSNew"_s,
            u"SMSReplay"_s,   u"AlarmNew"_s, u"AlarmEdit"_s, u"Delete"_s,     u"Find"_s,
            u"Calendar"_s,    u"SMSSend"_s,  u"Modem"_s,     u"Info"_s,       u"AT"_s,
            u"QuickConfig"_s, u"Nastav"_s,   u"Navi"_s,      u"SMSPreview"_s, u"Help"_s};
        QStringList inOrder;
        int separators = 0;
        // Buttons are numbered from 1, separators included, so the loop runs up to and including
        // the size.
        for (int n = 1; n <= int(toolbarButtonsOf(w).size()); ++n) {
            QAction *button = toolbarButtonAt(w, n);
            if (button->isSeparator()) {
                ++separators;
                continue;
            }
            inOrder << button->data().toString();
            QVERIFY2(!button->icon().pixmap(16, 16).isNull(), qPrintable(button->data().toString()));
            QVERIFY(!button->toolTip().isEmpty());
        }
        QCOMPARE(inOrder, keys);
        QCOMPARE(separators, 10);
        // This is the separator that disappears with the Siemens-only keys, so its position
        // matters to the phone-family switch.
        QVERIFY(toolbarButtonAt(w, 12)->isSeparator());
        QCOMPARE(toolbarButtonOf(w, Command::Find)->toolTip(), u"Najdi ...        F3"_s);
        QCOMPARE(toolbarButtonOf(w, Command::Calendar)->toolTip(), u"Kalendář ...        (F5) "_s);
        QCOMPARE(toolbarButtonOf(w, Command::NewFile)->toolTip(), u"Nový  ..."_s);
        QVERIFY(toolbarButtonOf(w, Command::NavigationPanel)->isCheckable());
        QVERIFY(!toolbarButtonOf(w, Command::Print)->isCheckable());
        // findChild() compares object names with their letter case, so no action may go by this
        // name in small letters.
        QCOMPARE(w.findChild<QAction *>(u"nacti"_s), nullptr);
    }

    void startsOnTheSmsTabWhenAsked()
    {
        MainWindowFixture f;
        platform::SaveSetting(u"General"_s, u"SMSonStartup"_s, u"True"_s);
        MainWindow &w = f.load();
        QCOMPARE(static_cast<int>(w.currentList()), 1);
        QVERIFY(w.list(ListKind::SMS)->isEnabled());
        // Only the list of the page shown is enabled, and only that page's menu is visible; a
        // start on another tab has to set up both.
        QVERIFY(!w.list(ListKind::PhoneBook)->isEnabled());
        QVERIFY(w.topMenu(TopMenu::SMS)->menuAction()->isVisible());
        QVERIFY(!w.topMenu(TopMenu::PhoneBook)->menuAction()->isVisible());
    }

    // Phone "1" is Siemens and "0" is Sagem. For Sagem both timers stay off even with both
    // switches on, because the family takes precedence over them.
    void timersFollowTheFamilyAndTheSwitches_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("detectSMS");
        QTest::addColumn<QString>("checkAlarm");
        QTest::addColumn<bool>("detection");
        QTest::addColumn<bool>("alarms");
        QTest::newRow("Siemens, both") << u"1"_s << u"True"_s << u"True"_s << true << true;
        QTest::newRow("Siemens, none") << u"1"_s << u"False"_s << u"False"_s << false << false;
        QTest::newRow("Sagem keeps both off") << u"0"_s << u"True"_s << u"True"_s << false << false;
    }
    void timersFollowTheFamilyAndTheSwitches()
    {
        QFETCH(QString, phone);
        QFETCH(QString, detectSMS);
        QFETCH(QString, checkAlarm);
        QFETCH(bool, detection);
        QFETCH(bool, alarms);
        MainWindowFixture f;
        platform::SaveSetting(u"General"_s, u"Phone"_s, phone);
        platform::SaveSetting(u"General"_s, u"DetectSMS"_s, detectSMS);
        platform::SaveSetting(u"General"_s, u"CheckAlarm"_s, checkAlarm);
        // This key holds seconds while the timer counts milliseconds, so 7 has to become 7000.
        platform::SaveSetting(u"General"_s, u"CheckCalling"_s, u"7"_s);
        MainWindow &w = f.load();
        QCOMPARE(detectionTimerOf(w)->isActive(), detection);
        QCOMPARE(alarmTimerOf(w)->isActive(), alarms);
        if (detection)
            QCOMPARE(detectionTimerOf(w)->interval(), 7000);
        // The alarm timer's ten seconds are fixed and set even while the timer is stopped.
        QCOMPARE(alarmTimerOf(w)->interval(), 10000);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output must be included after it for the
// test slots to be found.
TELKAVO_TEST_MAIN(TestMainWindowLoad)
#include "tst_mainwindow_load.moc"

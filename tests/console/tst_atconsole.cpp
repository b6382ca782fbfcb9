// The AT console against a phone played byte by byte: what goes on the wire, what the
// answer box and the history show, when the communication error comes, the AT+CLAC
// listing of a Sagem phone and the layout rules in twips.

#include "../link/LinkTestSupport.h"
#include "../link/PtyPhone.h"
#include "console/ATConsoleWindow.h"
#include "console/ConsoleText.h"
#include "link/ATEngine.h"
#include "link/PhonePorts.h"
#include "lists/Twips.h"
#include "platform/SettingsStore.h"
#include "settings/SettingsRecord.h"
#include "support/FreshSession.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// Types commands into the console window while a PtyPhone answers with bytes chosen by the case.
// init() stores the phone's device path and sets up the port, but the window is built only at the
// first call of console(), so a case can still change Configuration before it. The typed text goes
// through the combo box, the port and the phone's answer function, and comes back into the answer
// box and the history. Panel texts are collected by RecordingSink, where the communication error
// is looked up too.
class TestATConsole : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void commandOnTheWire_data();
    void commandOnTheWire();
    void answerShownWithoutItsEcho_data();
    void answerShownWithoutItsEcho();
    void historySortedAndOnce();
    void clacListing_data();
    void clacListing();
    void clacFailureShowsTheError();
    void captionAndButtonsByFamily_data();
    void captionAndButtonsByFamily();
    void layoutKeepsItsRules();

private:
    ATConsoleWindow &console();
    QComboBox *commandBox() { return console().findChild<QComboBox *>(u"Combo1"_s); }
    // toPlainText() separates lines with a single "\n", so the expected texts have "\n" where the
    // phone sent CR LF.
    QString answerBox() { return console().findChild<QPlainTextEdit *>(u"Text1"_s)->toPlainText(); }
    void type(const QString &text) { commandBox()->setEditText(text); }
    // An event is "text " followed by the panel's text, and the error text itself begins with a
    // blank, hence the two blanks. An emptied panel is recorded as "text " alone.
    bool commErrorShown() const { return m_sink->events.contains(u"text  Chyba komunikace !!!"_s); }

    std::unique_ptr<FreshSession> m_fresh;
    std::unique_ptr<PtyPhone> m_phone;
    std::unique_ptr<RecordingSink> m_sink;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<ATConsoleWindow> m_console;
};

// When a QVERIFY fails in here, Qt Test skips the test function, so no case runs against a phone
// that did not start.
void TestATConsole::init()
{
    m_fresh = std::make_unique<FreshSession>();
    Configuration.TimeOut = 0.3F;
    Configuration.MaxTime = 5;
    m_phone = std::make_unique<PtyPhone>();
    QVERIFY(m_phone->isReady());
    m_phone->answer = PtyPhone::echoOk;
    // The device path has to be in the store before SetupPhonePort() is called.
    platform::SaveSetting(u"CommPort"_s, u"Device"_s, m_phone->devicePath());
    SetupPhonePort();
    // Built after the port was set up, so its first event belongs to the case and not to the
    // setup.
    m_sink = std::make_unique<RecordingSink>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

// The window goes first, while the sink and the phone it worked with still exist, and the session
// goes last.
void TestATConsole::cleanup()
{
    m_console.reset();
    m_dialogs.reset();
    m_sink.reset();
    m_phone.reset();
    m_fresh.reset();
}

// Builds the window at the first call and returns the same one until cleanup(). commandBox(),
// answerBox() and type() come through here as well, so settings that the window reads when it is
// built must be made before any of them.
ATConsoleWindow &TestATConsole::console()
{
    if (!m_console)
        m_console = std::make_unique<ATConsoleWindow>();
    return *m_console;
}

void TestATConsole::commandOnTheWire_data()
{
    QTest::addColumn<int>("phoneType");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("without AT") << 1 << u"+CGMI"_s << QByteArray("AT+CGMI\r");
    QTest::newRow("with AT") << 1 << u"AT+CGMM"_s << QByteArray("AT+CGMM\r");
    // An "AT" in any mix of cases counts as present and goes out as typed, so nothing is put
    // before it.
    QTest::newRow("lower case as typed") << 1 << u"at+cgmi"_s << QByteArray("at+cgmi\r");
    QTest::newRow("mixed case at") << 1 << u"aT&V"_s << QByteArray("aT&V\r");
    QTest::newRow("empty field") << 1 << QString() << QByteArray("AT\r");
    // A Sagem gets Ctrl-Z (0x1A) between the command and the CR, even after the bare "AT" of an
    // empty field.
    QTest::newRow("sagem ends with ctrl-z") << 0 << u"+CGMI"_s << QByteArray("AT+CGMI\x1a\r");
    QTest::newRow("sagem empty field") << 0 << QString() << QByteArray("AT\x1a\r");
}

void TestATConsole::commandOnTheWire()
{
    QFETCH(int, phoneType);
    QFETCH(QString, typed);
    QFETCH(QByteArray, wire);
    Configuration.PhoneType = PhoneFamily(phoneType);
    // The first use of the window in this case, after the family was set.
    type(typed);
    console().findChild<QPushButton *>(u"Command1"_s)->click();
    QCOMPARE(m_phone->received(), wire);
    // The history holds the text as typed, never the "AT" or Ctrl-Z added to it.
    const QStringList expected = typed.isEmpty() ? QStringList() : QStringList{typed};
    QStringList history;
    for (int i = 0; i < commandBox()->count(); ++i)
        history << commandBox()->itemText(i);
    QCOMPARE(history, expected);
    QCOMPARE(commandBox()->currentText(), typed);
    // The button must be usable again once the answer is in.
    QVERIFY(console().findChild<QPushButton *>(u"Command1"_s)->isEnabled());
}

void TestATConsole::answerShownWithoutItsEcho_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("commError");
    // Everything up to the first CR LF is the echo and is cut off, here "AT+CGMI\r". The empty
    // line before OK stays.
    QTest::newRow("ok") << QByteArray("AT+CGMI\r\r\nSIEMENS\r\n\r\nOK\r\n") << u"SIEMENS\n\nOK\n"_s << false;
    // A plain ERROR ends the answer properly, so it is shown like any other text. The +CME ERROR
    // below ends in the communication error.
    QTest::newRow("error shown, no comm error")
        << QByteArray("AT+CGMI\r\r\nERROR\r\n") << u"ERROR\n"_s << false;
    QTest::newRow("cme error brings the comm error")
        << QByteArray("AT+CGMI\r\r\n+CME ERROR: 3\r\n") << u"+CME ERROR: 3\n"_s << true;
    QTest::newRow("lower-case ok is no OK for the console")
        << QByteArray("AT+CGMI\r\r\nok\r\n") << u"ok\n"_s << true;
    QTest::newRow("without CR LF shown whole") << QByteArray("AT+CGMI\r") << u"AT+CGMI\n"_s << true;
    QTest::newRow("silent phone") << QByteArray() << QString() << true;
}

void TestATConsole::answerShownWithoutItsEcho()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, shown);
    QFETCH(bool, commError);
    // Some rows never bring a proper end, so the waiting time is cut from 5 to 1 to keep them
    // short.
    Configuration.MaxTime = 1;
    m_phone->answer = [&](const QByteArray &) { return answer; };
    type(u"+CGMI"_s);
    // Returns after the answer or the time-out, so the checks can follow directly.
    console().sendCommand();
    QCOMPARE(answerBox(), shown);
    QCOMPARE(commErrorShown(), commError);
    // Panel 1 is emptied before the command goes out.
    QCOMPARE(m_sink->events.first(), u"text "_s);
}

// Seven commands leave four entries. The repeated +CSQ and +CBC are kept once, +csq is an entry of
// its own because case counts, and the empty command leaves none.
void TestATConsole::historySortedAndOnce()
{
    for (const QString &typed : {u"+CSQ"_s, u"+CBC"_s, u"+csq"_s, u"+CSQ"_s, u"I"_s, QString(), u"+CBC"_s}) {
        type(typed);
        console().sendCommand();
    }
    QStringList history;
    for (int i = 0; i < commandBox()->count(); ++i)
        history << commandBox()->itemText(i);
    // Sorted by character code: "+" comes before "I", and upper case before lower case.
    QCOMPARE(history, (QStringList{u"+CBC"_s, u"+CSQ"_s, u"+csq"_s, u"I"_s}));
    // The history drops repeats, but the phone still gets each of the seven commands.
    QCOMPARE(m_phone->commands().size(), 7);
}

void TestATConsole::clacListing_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("listed");
    // The "AT" is cut off and the rest sorted: AT+CGMI, AT+CBC and ATD become +CBC, +CGMI and D.
    QTest::newRow("usual") << QByteArray("AT+CLAC\r\r\nAT+CGMI\r\nAT+CBC\r\nATD\r\n\r\nOK\r\n")
                           << QStringList{u"+CBC"_s, u"+CGMI"_s, u"D"_s};
    // "+XYZ" is left out for lack of "AT", a bare "AT" leaves nothing to list, and the second
    // AT+CSQ is a repeat.
    QTest::newRow("empty lines and a line without AT")
        << QByteArray("AT+CLAC\r\r\n\r\nAT+CSQ\r\n+XYZ\r\nAT\r\nAT+CSQ\r\n\r\nOK\r\n")
        << QStringList{u"+CSQ"_s};
    // AT+COPS comes after the OK and has no CR LF, so it is not listed.
    QTest::newRow("no final CR LF after the last command")
        << QByteArray("AT+CLAC\r\r\nAT+CSQ\r\nOK\r\nAT+COPS") << QStringList{u"+CSQ"_s};
}

void TestATConsole::clacListing()
{
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, listed);
    Configuration.PhoneType = PhoneFamily::Sagem;
    m_phone->answer = [&](const QByteArray &) { return answer; };
    type(u"+CGMR"_s);
    console().sendCommand(); // a history entry that the listing replaces
    // The window is shown for real, because the listing works with the drop-down list, which is
    // closed again at the end.
    console().show();
    QVERIFY(QTest::qWaitForWindowExposed(&console()));
    console().findChild<QPushButton *>(u"Command2"_s)->click();
    QCOMPARE(m_phone->commands().last(), QByteArray("AT+CLAC"));
    QStringList history;
    for (int i = 0; i < commandBox()->count(); ++i)
        history << commandBox()->itemText(i);
    QCOMPARE(history, listed);
    QCOMPARE(commandBox()->currentIndex(), 0);
    // mid(1) skips the emptying of the panel by the +CGMR command. The listing itself then shows
    // its waiting text and empties the panel.
    QCOMPARE(m_sink->events.filter(u"text "_s).mid(1),
             (QStringList{u"text Moment, načítám AT příkazy ..."_s, u"text "_s}));
    QVERIFY(console().findChild<QPushButton *>(u"Command2"_s)->isEnabled());
    commandBox()->hidePopup();
}

// A plain ERROR is no communication error for a typed command, but it is one for the listing. The
// old history is gone all the same, so the box ends up empty.
void TestATConsole::clacFailureShowsTheError()
{
    Configuration.PhoneType = PhoneFamily::Sagem;
    m_phone->answer = [](const QByteArray &c) { return c + "\r\r\nERROR\r\n"; };
    type(u"+CGMR"_s);
    console().sendCommand();
    console().listPhoneCommands();
    QCOMPARE(commandBox()->count(), 0);
    QCOMPARE(m_sink->events.last(), u"text  Chyba komunikace !!!"_s);
    // ClacCommands itself never runs on a reply that did not end.
    QCOMPARE(ClacCommands(u"AT+CLAC\r\r\nAT+CSQ"_s), QStringList());
}

void TestATConsole::captionAndButtonsByFamily_data()
{
    QTest::addColumn<int>("phoneType");
    QTest::addColumn<bool>("listButton");
    QTest::newRow("siemens") << 1 << false;
    QTest::newRow("sagem") << 0 << true;
}

void TestATConsole::captionAndButtonsByFamily()
{
    QFETCH(int, phoneType);
    QFETCH(bool, listButton);
    Configuration.PhoneType = PhoneFamily(phoneType);
    Configuration.PortNumber = 3;
    Configuration.BaudRate = 5;
    // init() set up the port with the old values, so this is repeated for the new number and
    // speed. BaudRate 5 is an index; the caption shows it as 115200.
    SetupPhonePort();
    QCOMPARE(console().objectName(), u"Form2"_s);
    QCOMPARE(console().windowTitle(), u"AT konzola  (COM3 - 115200,N,8,1)"_s);
    // The window is not shown in this case, so the button is asked whether it would be visible
    // within it.
    QCOMPARE(console().findChild<QPushButton *>(u"Command2"_s)->isVisibleTo(&console()), listButton);
    QCOMPARE(console().findChild<QPushButton *>(u"Command2"_s)->text(), u"AT ?"_s);
    QCOMPARE(console().findChild<QPushButton *>(u"Command1"_s)->text(), u"Odešli"_s);
    QVERIFY(console().findChild<QPushButton *>(u"Command1"_s)->isDefault());
    QCOMPARE(console().findChild<QLabel *>(u"Label1"_s)->text(), u"AT"_s);
    // Fixed pitch as the reader sees it: narrow and wide letters take the same room.
    // (QFontInfo::fixedPitch() says no for a monospaced font whose fontconfig entry has no
    // spacing, e.g. Noto Sans Mono.)
    const QFontMetricsF metrics(console().findChild<QPlainTextEdit *>(u"Text1"_s)->font());
    QCOMPARE(metrics.horizontalAdvance(u"iiii"_s), metrics.horizontalAdvance(u"MMMM"_s));
}

void TestATConsole::layoutKeepsItsRules()
{
    ATConsoleWindow &w = console();
    const auto twips = [](int pixels) { return qRound(PixelsToTwips(pixels)); };
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Far below the minimum, so the window must stop at its minimum size, for which the figures
    // below hold.
    w.resize(10, 10); // the smallest the window allows
    QTRY_COMPARE(w.size(), w.minimumSize());
    const QRect box = w.findChild<QPlainTextEdit *>(u"Text1"_s)->geometry();
    // 15 twips are one pixel at 96 dots per inch, which leaves room for rounding to whole pixels.
    QVERIFY2(qAbs(twips(box.width()) - 2700) <= 15 && qAbs(twips(box.height()) - 950) <= 15,
             qPrintable(u"%1 x %2 twips"_s.arg(twips(box.width())).arg(twips(box.height()))));
    const QRect send = w.findChild<QPushButton *>(u"Command1"_s)->geometry();
    const QRect list = w.findChild<QPushButton *>(u"Command2"_s)->geometry();
    const QRect combo = commandBox()->geometry();
    QCOMPARE(send.right(), box.right());
    // left() + width() is used because QRect::right() lies one pixel further left. The gap between
    // the buttons is 100 twips.
    QCOMPARE(list.left() + list.width() + TwipsToPixels(100), send.left());
    // The combo box ends before the "AT ?" button, hidden on a Siemens or not.
    QCOMPARE(combo.left() + combo.width() + TwipsToPixels(100), list.left());
}

TELKAVO_TEST_MAIN(TestATConsole)
#include "tst_atconsole.moc"

// The phone-information window against the simulated phone: opening over a disabled main
// window, page 0 read on both families with odd and refused replies, the own numbers
// written row by row (an unread or odd row never), the report saved, page 5's lists read, edited and written
// back, and the operator list window.

#include "PhoneInfoTestEnv.h"
#include "host/CommandIds.h"
#include "link/ATEngine.h"
#include "link/PhonePorts.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
#include "phoneinfo/IdentityPage.h"
#include "phoneinfo/InstallPhoneInfo.h"
#include "phoneinfo/NetworkPage.h"
#include "phoneinfo/OperatorListWindow.h"
#include "phoneinfo/PhoneInfoWindow.h"
#include "platform/CodePage.h"
#include "platform/SettingsStore.h"
#include "settings/SettingsRecord.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using platform::MsgButton;

namespace {

// One line of this text is one setting of the simulated phone. The checks below are tied to these
// values: cell 0A1B 1F2E shows as 2587 and 7982, signal 21 as -71 dBm, and own-number slot 3 is
// left free on purpose. Changing a line here changes the expected texts of many tests.
const QString SiemensState = uR"(family siemens
manufacturer SIEMENS
model S65
revision 47
imei 355123009876543
imsi 230029876543210
iccid 89420220987654321098
operator 23002 "O2 - CZ" O2
cell 0A1B 1F2E
smscentre +420602909909
battery 85
signal 21
preferred 1 23002
preferred 2 23201
preferred 3 26201
phonebook ON 3 20 14
entry ON 1 "+420602123987" 145 "Moje"
entry ON 2 "731222333" 129 "Práce"
available 2 23002 "O2 - CZ"
available 1 23001 "T-Mobile CZ"
available 3 23003 "Vodafone CZ"
)"_s;

// Battery 65 and signal 13 both come out as three bars. This family is asked for bars only, so no
// percentage and no dBm text is expected from these values.
const QString SagemState = uR"(family sagem
phonebook ON 3 20 14
entry ON 1 "+420603999888" 145 "Vlastní"
entry ON 2 "224111222" 129 "Fax"
battery 65
signal 13
)"_s;

// A missing box gives a text with its name in it instead of a null pointer access, so the failing
// comparison tells which control was not found.
QString text(QWidget *root, const QString &name)
{
    auto *box = root->findChild<QLineEdit *>(name);
    return box ? box->text() : u"<no %1>"_s.arg(name);
}

} // namespace

// Each test gets a fresh environment from init(): a main window host, scripted dialogs, and a
// simulated phone that startPhone() sets going. The usual path is startPhone(), open(), an action
// on a page, then a look at the commands the phone received, the boxes and the message panel. An
// expected dialog must be announced before the action that shows it, because the action waits for
// its answer.
class TestPhoneInfoWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOverADisabledMainWindow();
    void siemensReadFillsPageZero();
    void siemensReadWithRefusals_data();
    void siemensReadWithRefusals();
    void sagemReadAndReducedWindow();
    void ownNumbersWritten();
    void unreadOwnNumberIsNotWritten_data();
    void unreadOwnNumberIsNotWritten();
    void ownNumberRowNotSent_data();
    void ownNumberRowNotSent();
    void ownNumberRowsJudgedOneByOne();
    void ownNumberWriteRefusedByThePhone();
    void ownNumbersNeverReadAreNotDeleted();
    void reportSaved();
    void networkListsRead();
    void preferredListEditedAndWritten();
    void preferredSlotRefusedByThePhone();
    void preferredListWithGapsWrittenBySlot();
    void editingRulesAndMenu();
    void tabReachesEveryControl_data();
    void tabReachesEveryControl();
    void focusStaysOnTheControlUsed_data();
    void focusStaysOnTheControlUsed();
    void noCloseDuringAnExchange();
    void pageAndPositionKept();
    void pageReadWaitsForARunningExchange();
    void activationReadsThePageOnce();
    void operatorListOnSagemAsksFirst();
    void operatorListOnSiemens();
    void installWiresTheCommands();

private:
    void startPhone(const QString &state);
    PhoneInfoWindow *open();
    // The Siemens phone, the window opened on that page and made the active window, its
    // page read.
    void openActiveOn(int page);
    // The Siemens phone, the window opened with its page read, the commands so far taken.
    PhoneInfoWindow *openAfterRead();
    // Row k (1 to 5) of the own numbers typed over.
    void setOwnRow(int k, const QString &name, const QString &number);
    // These helpers go through m_env->window, so open() must have been called first. The casts
    // give null if the page with that number is of another type.
    IdentityPage *identity() { return qobject_cast<IdentityPage *>(m_env->window->page(0)); }
    NetworkPage *network() { return qobject_cast<NetworkPage *>(m_env->window->page(5)); }
    ReportList *list(const QString &name) { return m_env->window->findChild<ReportList *>(name); }
    QPushButton *button(const QString &name) { return m_env->window->findChild<QPushButton *>(name); }
    QStringList rows(ReportList *l);
    QStringList writes(const QString &prefix);

    std::unique_ptr<PhoneInfoTestEnv> m_env;
};

void TestPhoneInfoWindow::init()
{
    m_env = std::make_unique<PhoneInfoTestEnv>();
}

void TestPhoneInfoWindow::cleanup()
{
    // A test that left an exchange running lets it end first (the window must not stay busy).
    const QString problems = m_env->finish();
    m_env.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void TestPhoneInfoWindow::startPhone(const QString &state)
{
    // Empty lines are dropped, so a state text may end in a line feed and further settings can
    // simply be appended to it.
    QVERIFY(m_env->startFromLines(state.split(u'\n', Qt::SkipEmptyParts)));
    // The family is set from the state text itself, so the program's setting and the simulated
    // phone cannot disagree. Any text without "family sagem" counts as the other family.
    Configuration.PhoneType = state.contains(u"family sagem"_s) ? PhoneFamily::Sagem : PhoneFamily::Siemens;
}

PhoneInfoWindow *TestPhoneInfoWindow::open()
{
    // The pointer is kept in the environment, where the other helpers find it. It becomes null
    // once the window is deleted, which the tests use to wait for the end of a close.
    m_env->window = PhoneInfoWindow::Open(m_env->host);
    return m_env->window;
}

void TestPhoneInfoWindow::openActiveOn(int page)
{
    startPhone(SiemensState);
    open();
    // The page is chosen before the window is activated, so that the read started by the
    // activation is for this page.
    m_env->window->showPage(page);
    QApplication::setActiveWindow(m_env->window);
    QTRY_VERIFY(m_env->window->isActiveWindow());
    // The window's own busy mark is not enough: an exchange can run without setting it, so both
    // have to be clear before a test looks at focus or commands.
    QTRY_VERIFY(!m_env->window->isBusy() && !ExchangeInProgress());
}

PhoneInfoWindow *TestPhoneInfoWindow::openAfterRead()
{
    startPhone(SiemensState);
    Configuration.ReadInfo = true;
    PhoneInfoWindow *w = open();
    // Taking the commands empties the phone's record of them. What the caller fetches later holds
    // only the commands sent after the opening read.
    m_env->phone->newCommands();
    return w;
}

void TestPhoneInfoWindow::setOwnRow(int k, const QString &name, const QString &number)
{
    // The control arrays count from 0 and the rows from 1, hence k - 1. Text1 is the name and
    // Text0 the number, the reverse of what their numbers suggest.
    m_env->window->findChild<QLineEdit *>(u"Text1(%1)"_s.arg(k - 1))->setText(name);
    m_env->window->findChild<QLineEdit *>(u"Text0(%1)"_s.arg(k - 1))->setText(number);
}

// Each row becomes one text with its cells joined by a bar, so an emptied third slot reads " 3||"
// and whole lists can be compared at once.
QStringList TestPhoneInfoWindow::rows(ReportList *l)
{
    QStringList out;
    for (int i = 0; i < l->rowCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < l->columnCount(); ++c)
            cells << l->row(i)->text(c);
        out << cells.join(u'|');
    }
    return out;
}

// All new commands are taken from the phone, not just the ones that match. A test that also needs
// the others must call newCommands() itself and filter the result.
QStringList TestPhoneInfoWindow::writes(const QString &prefix)
{
    QStringList out;
    for (const QString &c : m_env->phone->newCommands())
        if (c.startsWith(prefix))
            out << c;
    return out;
}

void TestPhoneInfoWindow::opensOverADisabledMainWindow()
{
    startPhone(SiemensState);
    QWidget *main = m_env->host.dialogParent();
    PhoneInfoWindow *w = open();
    QVERIFY(w);
    QCOMPARE(w->objectName(), u"Form5"_s);
    QCOMPARE(w->windowTitle(), u"Info a nastavení telefonu"_s);
    QVERIFY(!main->isEnabled());
    QVERIFY(w->isEnabled());
    QCOMPARE(m_env->host.state().ActiveWindowId, ActiveWindow::PhoneInfo);
    // Opened without "ReadInfo": nothing asked, empty boxes, the bars unlit.
    QVERIFY(m_env->phone->newCommands().isEmpty());
    QCOMPARE(text(w, u"Text19"_s), QString());
    QCOMPARE(text(w, u"Text20"_s), QString());
    // The pages in number order, and the main controls back on after the opening.
    auto *tabs = w->findChild<QTabWidget *>(u"SSTab1"_s);
    // In the titles a single ampersand marks the shortcut letter, while a double one is shown as a
    // real ampersand.
    QCOMPARE(tabs->count(), 6);
    QCOMPARE(tabs->tabText(0), u"&Informace / Vlastní čísla"_s);
    QCOMPARE(tabs->tabText(1), u"&Nastavení / Přesměrování "_s);
    QCOMPARE(tabs->tabText(2), u"&Zabezpečení / Blokování"_s);
    QCOMPARE(tabs->tabText(3), u"&Logo operátora"_s);
    QCOMPARE(tabs->tabText(4), u"&BTS scan"_s);
    QCOMPARE(tabs->tabText(5), u"Info o &sítích && Nastavení"_s);
    // The window must hand back a second call with the same pointer; a new window over the same
    // phone would start its own exchanges.
    QVERIFY(!m_env->host.isBusy());
    // A second "Info" brings no second window.
    QCOMPARE(PhoneInfoWindow::Open(m_env->host), w);

    // Closing gives the main window back at once, but the window object itself is deleted later
    // from the event loop, so its pointer is waited for.
    w->close();
    QVERIFY(main->isEnabled());
    QCOMPARE(m_env->host.state().ActiveWindowId, ActiveWindow::Main);
    QTRY_VERIFY(!m_env->window);
}

void TestPhoneInfoWindow::siemensReadFillsPageZero()
{
    startPhone(SiemensState);
    // The operator's cell descriptions, in a data folder of the program's.
    const QString data = m_env->settings.dataFolder();
    // The file is named after the operator code of SiemensState. It is written before the window
    // opens because the description is looked up during the read.
    const QString dat = QDir(data).filePath(u"23002.dat"_s);
    {
        QFile f(dat);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(platform::toCodePage(u"1000 jinde\r\n7982 Praha 5 - Anděl\r\n"_s));
    }
    Configuration.ReadInfo = true;
    PhoneInfoWindow *w = open();
    // Open() returns only when the read is done, so the file is no longer needed. It is removed
    // before the first check, since a failing check leaves the function.
    QFile::remove(dat);

    QCOMPARE(text(w, u"Text2"_s), u"SIEMENS  S65"_s);
    QCOMPARE(text(w, u"Text3"_s), u"47"_s);
    QCOMPARE(text(w, u"Text4"_s), u"355123009876543"_s);
    QCOMPARE(text(w, u"Text5"_s), u"230029876543210"_s);
    QCOMPARE(text(w, u"Text8"_s), u"89420220987654321098"_s);
    QCOMPARE(text(w, u"Text7"_s), u"+420602909909"_s);
    // The code and the name come from two operator queries with different formats and are joined
    // into one text here.
    QCOMPARE(text(w, u"Text6"_s), u"230 02 / O2 - CZ"_s);
    QCOMPARE(text(w, u"Text12(0)"_s), u"2587"_s);
    QCOMPARE(text(w, u"Text12(1)"_s), u"7982"_s);
    QCOMPARE(text(w, u"Text16"_s), u"Praha 5 - Anděl"_s);
    QCOMPARE(text(w, u"Text19"_s), u"85%"_s);
    QCOMPARE(text(w, u"Text20"_s), u"-71 dBm"_s);
    QCOMPARE(text(w, u"Text1(0)"_s), u"Moje"_s);
    QCOMPARE(text(w, u"Text0(0)"_s), u"+420602123987"_s);
    QCOMPARE(text(w, u"Text1(1)"_s), u"Práce"_s);
    QCOMPARE(text(w, u"Text0(2)"_s), QString());
    // The phone has three own-number slots: rows 4 and 5 cannot be written.
    for (int k = 0; k < 5; ++k)
        QCOMPARE(w->findChild<QLineEdit *>(u"Text0(%1)"_s.arg(k))->isEnabled(), k < 3);
    const PhoneInfoFields f = identity()->fields();
    // 85 percent holds four full steps of 20, and signal 21 also lights four bars.
    QCOMPARE(f.batteryBars, 4);
    QCOMPARE(f.signalBars, 4);
    QCOMPARE(m_env->commErrors(), 0);
    const QStringList sent = m_env->phone->newCommands();
    QCOMPARE(sent.first(), u"AT"_s);
    // Under the GSM command set, area and cell codes are part of the +CREG? answer only after mode
    // 2 has been switched on.
    QVERIFY(sent.contains(u"AT+CREG=2"_s));
    // The slots are asked one at a time and only as many as the phone reports, here three,
    // although the page has five rows.
    QCOMPARE(sent.filter(u"AT+CPBR="_s), (QStringList{u"AT+CPBR=1"_s, u"AT+CPBR=2"_s, u"AT+CPBR=3"_s}));
    QCOMPARE(m_env->host.statusPanelText(MainPanel::Message), QString());
}

void TestPhoneInfoWindow::siemensReadWithRefusals_data()
{
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QStringList>("expected"); // "box=text"
    QTest::addColumn<QStringList>("notSent");
    QTest::addColumn<int>("errors");
    // Without the numeric code there is no file name for the cell description, so Text16 is lost
    // together with the operator box Text6.
    QTest::newRow("numeric operator format refused")
        << QStringList{u"refuse +COPS="_s} << QStringList{u"Text6=???"_s, u"Text16=???"_s}
        << QStringList{u"AT+COPS?"_s, u"AT+COPS=3,0"_s} << 1;
    // Slot count and entries both need this memory, so all five rows are unknown and no slot is
    // asked. Text19 proves that the read goes on afterwards.
    QTest::newRow("own-number memory refused")
        << QStringList{u"refuse +CPBS="_s}
        << QStringList{u"Text1(0)=???"_s, u"Text0(4)=???"_s, u"Text19=85%"_s} << QStringList{u"AT+CPBR=1"_s}
        << 1;
    QTest::newRow("registration refused")
        << QStringList{u"refuse +CREG?"_s}
        << QStringList{u"Text12(0)=???"_s, u"Text12(1)=???"_s, u"Text16=???"_s} << QStringList{} << 1;
    // Two commands are refused, but they count as one communication error.
    QTest::newRow("battery and signal refused: one error")
        << QStringList{u"refuse +CBC"_s, u"refuse +CSQ"_s} << QStringList{u"Text19="_s, u"Text20="_s}
        << QStringList{} << 1;
    // The doubled backslashes put a backslash followed by a letter into the control line, and not
    // real line ends, which would break up the control line itself.
    QTest::newRow("unsolicited lines inside a reply")
        << QStringList{u"inside \\r\\n+CREG: 1\\r\\n"_s} << QStringList{u"Text2=SIEMENS  S65"_s}
        << QStringList{} << 0;
}

void TestPhoneInfoWindow::siemensReadWithRefusals()
{
    QFETCH(QStringList, controls);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, notSent);
    QFETCH(int, errors);
    startPhone(SiemensState);
    // The window opens without reading, so the refusals set next meet an undisturbed phone and act
    // on the explicit read below.
    PhoneInfoWindow *w = open();
    for (const QString &c : controls)
        QVERIFY(m_env->phone->control(c));
    identity()->readFromPhone();
    for (const QString &e : expected) {
        // The expected texts are split at the first equals sign, which works because no control
        // name contains one. An empty right side means an empty box.
        const qsizetype eq = e.indexOf(u'=');
        QCOMPARE(text(w, e.left(eq)), e.mid(eq + 1));
    }
    // The commands are fetched once into a variable. Calling newCommands() inside the loop would
    // give an empty list from the second round on and make the check worthless.
    const QStringList sent = m_env->phone->newCommands();
    for (const QString &c : notSent)
        QVERIFY2(!sent.contains(c), qPrintable(c));
    QCOMPARE(m_env->commErrors(), errors);
    QVERIFY(!w->isBusy());
}

// This family uses +CNUM for the own numbers and +CIND for the bars, sends no opening AT, and
// reads neither the operator nor the percentage and dBm texts, so those boxes stay empty without
// an error.
void TestPhoneInfoWindow::sagemReadAndReducedWindow()
{
    startPhone(SagemState);
    Configuration.ReadInfo = true;
    PhoneInfoWindow *w = open();
    QCOMPARE(text(w, u"Text2"_s), u"SAGEMmyX-5"_s);
    QCOMPARE(text(w, u"Text3"_s), u"MYX5_V2.31"_s);
    QCOMPARE(text(w, u"Text4"_s), u"352154007654329"_s);
    QCOMPARE(text(w, u"Text7"_s), u"+420603052000"_s);
    QCOMPARE(text(w, u"Text1(0)"_s), u"Vlastní"_s);
    QCOMPARE(text(w, u"Text0(0)"_s), u"+420603999888"_s);
    QCOMPARE(text(w, u"Text1(1)"_s), u"Fax"_s);
    QCOMPARE(text(w, u"Text0(2)"_s), QString());
    QCOMPARE(text(w, u"Text6"_s), QString());
    QCOMPARE(text(w, u"Text19"_s), QString());
    const PhoneInfoFields f = identity()->fields();
    // The bars are filled although the texts beside them are empty, since they come from +CIND
    // directly.
    QCOMPARE(f.batteryBars, 3);
    QCOMPARE(f.signalBars, 3);
    QCOMPARE(m_env->commErrors(), 0);
    const QStringList sent = m_env->phone->newCommands();
    QVERIFY(!sent.contains(u"AT"_s));
    QVERIFY(sent.contains(u"AT+CNUM"_s));
    QVERIFY(sent.contains(u"AT+CIND?"_s));

    // Only page 0; rows 1 to 3 and the write button off, rows 4 and 5 on.
    auto *tabs = w->findChild<QTabWidget *>(u"SSTab1"_s);
    for (int page = 1; page < tabs->count(); ++page)
        QVERIFY(!tabs->isTabEnabled(page));
    for (int k = 0; k < 5; ++k)
        QCOMPARE(w->findChild<QLineEdit *>(u"Text1(%1)"_s.arg(k))->isEnabled(), k >= 3);
    QVERIFY(!button(u"Command15"_s)->isEnabled());
    QVERIFY(!w->findChild<QLineEdit *>(u"Text16"_s)->isEnabled());
    // The remembered page 5 is disabled for this phone. The window falls back to page 0 but must
    // not store that, so that the remembered page is still there for a phone that has it.
    m_env->host.state().LastInfoTab = 5;
    w->pageSwitch();
    QCOMPARE(w->currentPageNumber(), 0);
    QCOMPARE(m_env->host.state().LastInfoTab, 5);

    // AT+CNUM refused: "???" in rows 1 to 3.
    QVERIFY(m_env->phone->control(u"refuse +CNUM"_s));
    identity()->readFromPhone();
    // The refused +CNUM marks the rows as unknown instead of leaving the earlier texts, which
    // would look freshly read.
    QCOMPARE(text(w, u"Text1(2)"_s), u"???"_s);
    QCOMPARE(text(w, u"Text0(0)"_s), u"???"_s);
    QCOMPARE(m_env->commErrors(), 1);
}

// The three rows cover the three forms of the write: an international number, a deletion and a
// service code.
void TestPhoneInfoWindow::ownNumbersWritten()
{
    PhoneInfoWindow *w = openAfterRead();
    setOwnRow(1, u"Já"_s, u"+420777000111"_s);
    setOwnRow(2, QString(), QString());
    setOwnRow(3, u"Kredit"_s, u"*101#"_s);
    m_env->dialogs.expectMessage(MsgButton::Yes, u"Opravdu zapsat vlastní čísla do telefonu ?"_s);
    button(u"Command15"_s)->click();
    QCOMPARE(m_env->dialogs.last().title, u"Pozor"_s);
    // The question is answered with No by default, so pressing Enter by habit does not overwrite
    // the numbers.
    QCOMPARE(m_env->dialogs.last().defaultButton, MsgButton::No);
    // The memory is selected first, because +CPBW writes into whichever memory is current. The
    // escape \xe1 is how the phone's record shows the one byte sent for the accented letter. Rows
    // 4 and 5 are absent, as the phone has three slots.
    QCOMPARE(m_env->phone->newCommands(),
             (QStringList{u"AT+CPBS=\"ON\""_s, u"AT+CPBW=1,\"420777000111\",145,\"J\\xe1\""_s, u"AT+CPBW=2"_s,
                          u"AT+CPBW=3,\"*101#\",129,\"Kredit\""_s}));
    QCOMPARE(m_env->host.statusPanelText(MainPanel::Message), QString());

    // Read back: the phone holds what was written.
    identity()->readFromPhone();
    // The plus was not sent but expressed by the type 145, and it is back in the text after the
    // read.
    QCOMPARE(text(w, u"Text0(0)"_s), u"+420777000111"_s);
    QCOMPARE(text(w, u"Text1(1)"_s), QString());
    QCOMPARE(text(w, u"Text0(2)"_s), u"*101#"_s);

    // No leaves the phone alone.
    m_env->phone->newCommands();
    m_env->dialogs.expectMessage(MsgButton::No);
    button(u"Command15"_s)->click();
    QVERIFY(m_env->phone->newCommands().isEmpty());
}

void TestPhoneInfoWindow::unreadOwnNumberIsNotWritten_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QList<int>>("unknown"); // the rows that show "???"
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("errors");
    const QString one = u"AT+CPBW=1,\"420602123987\",145,\"Moje\""_s;
    const QString two = u"AT+CPBW=2,\"731222333\",129,\"Pr\\xe1ce\""_s;
    const QString three = u"AT+CPBW=3"_s;
    // The 1 at the end limits the refusal to one command. The opening read fails for this slot,
    // and the read at the end of the test gets the entry that is still in the phone.
    QTest::newRow("slot 1 refused") << u"refuse +CPBR=1 1"_s << QList<int>{1}
                                    << QStringList{u"AT+CPBS=\"ON\""_s, two, three}
                                    << u"!!! Nenačtená položka nezapsána : 1"_s << 0;
    QTest::newRow("slot 2 refused") << u"refuse +CPBR=2 1"_s << QList<int>{2}
                                    << QStringList{u"AT+CPBS=\"ON\""_s, one, three}
                                    << u"!!! Nenačtená položka nezapsána : 2"_s << 0;
    // The phone answers for a free slot with a line that is no entry. That is not the plain OK of
    // a free slot, so row 3 counts as unknown.
    QTest::newRow("a free slot answered with a line of its own")
        << u"phonebook free empty"_s << QList<int>{3} << QStringList{u"AT+CPBS=\"ON\""_s, one, two}
        << u"!!! Nenačtená položka nezapsána : 3"_s << 0;
    // With every row unknown there is nothing to write, so not even the memory is selected. This
    // is the only row that counts as a communication error, because the whole memory and not a
    // single slot was refused.
    QTest::newRow("own-number memory refused")
        << u"refuse +CPBS=\"ON\" 1"_s << QList<int>{1, 2, 3, 4, 5} << QStringList{}
        << u"!!! Nenačtené položky nezapsány : 1, 2, 3, 4, 5"_s << 1;
}

void TestPhoneInfoWindow::unreadOwnNumberIsNotWritten()
{
    QFETCH(QString, control);
    QFETCH(QList<int>, unknown);
    QFETCH(QStringList, written);
    QFETCH(QString, panel);
    QFETCH(int, errors);
    startPhone(SiemensState);
    QVERIFY(m_env->phone->control(control));
    Configuration.ReadInfo = true;
    PhoneInfoWindow *w = open();
    for (int k = 1; k <= 5; ++k) {
        const bool isUnknown = unknown.contains(k);
        QCOMPARE(text(w, u"Text1(%1)"_s.arg(k - 1)) == u"???"_s, isUnknown);
        QCOMPARE(text(w, u"Text0(%1)"_s.arg(k - 1)) == u"???"_s, isUnknown);
    }
    // A slot the phone would not tell is no failure of the read.
    QCOMPARE(m_env->commErrors(), errors);
    // Free slots are answered normally again, so that the closing read can show slot 3 as empty
    // and not as unknown.
    QVERIFY(m_env->phone->control(u"phonebook free default"_s));
    m_env->phone->newCommands();

    m_env->dialogs.expectMessage(MsgButton::Yes, u"Opravdu zapsat"_s);
    button(u"Command15"_s)->click();
    QCOMPARE(m_env->phone->newCommands(), written);
    QCOMPARE(m_env->host.statusPanelText(MainPanel::Message), panel);

    // Only one box typed over: the row is still unknown.
    const int first = unknown.first();
    w->findChild<QLineEdit *>(u"Text0(%1)"_s.arg(first - 1))->setText(u"603111222"_s);
    m_env->dialogs.expectMessage(MsgButton::Yes, u"Opravdu zapsat"_s);
    button(u"Command15"_s)->click();
    for (const QString &c : m_env->phone->newCommands())
        QVERIFY2(!c.startsWith(u"AT+CPBW=%1"_s.arg(first)), qPrintable(c));

    // The phone still holds what it held in the rows that were not read.
    identity()->readFromPhone();
    QCOMPARE(text(w, u"Text1(0)"_s), u"Moje"_s);
    QCOMPARE(text(w, u"Text0(1)"_s), u"731222333"_s);
    QCOMPARE(text(w, u"Text0(2)"_s), QString());
}

// This is the guard against deletion by mistake: an empty row means "delete" only when the slot
// has been read before. The test shows both sides, first unread and left alone, then read and
// emptied.
void TestPhoneInfoWindow::ownNumbersNeverReadAreNotDeleted()
{
    // Opened without the read: the boxes are empty, but nobody knows what the slots hold.
    startPhone(SiemensState);
    Configuration.ReadInfo = false;
    PhoneInfoWindow *w = open();
    m_env->phone->newCommands();
    setOwnRow(3, u"Kredit"_s, u"*101#"_s);
    m_env->dialogs.expectMessage(MsgButton::Yes, u"Opravdu zapsat"_s);
    button(u"Command15"_s)->click();
    // Only the row typed goes out; the others are named as not read.
    QCOMPARE(m_env->phone->newCommands(),
             (QStringList{u"AT+CPBS=\"ON\""_s, u"AT+CPBW=3,\"*101#\",129,\"Kredit\""_s}));
    // Row 4 and row 5 are named too, because without a read the window does not know that the
    // phone has only three slots.
    QCOMPARE(m_env->host.statusPanelText(MainPanel::Message),
             u"!!! Nenačtené položky nezapsány : 1, 2, 4, 5"_s);
    identity()->readFromPhone();
    QCOMPARE(text(w, u"Text1(0)"_s), u"Moje"_s);
    QCOMPARE(text(w, u"Text0(1)"_s), u"731222333"_s);
    QCOMPARE(text(w, u"Text0(2)"_s), u"*101#"_s);

    // Once read, an emptied row is the user's wish: it is deleted.
    setOwnRow(1, QString(), QString());
    m_env->phone->newCommands();
    m_env->dialogs.expectMessage(MsgButton::Yes, u"Opravdu zapsat"_s);
    button(u"Command15"_s)->click();
    QVERIFY(m_env->phone->newCommands().contains(u"AT+CPBW=1"_s));
}

// An empty message column means that the row is treated as not read: no dialog, only the row
// number in the panel. The others are faults in what was typed and must be explained to the user
// in a message.
void TestPhoneInfoWindow::ownNumberRowNotSent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message"); // "": no message, panel 1 names the row
    QTest::newRow("unknown") << u"???"_s << u"???"_s << QString();
    QTest::newRow("unknown name") << u"???"_s << u"603111222"_s << QString();
    QTest::newRow("not set") << u"Já"_s << u"Není nastaveno"_s << u"\"Není nastaveno\" není platné"_s;
    // The quote would close the name in the command and leave the text behind it as part of the
    // command line.
    QTest::newRow("quote in the name") << u"Já\"+CPBW=9"_s << u"603111222"_s << u"jméno nesmí"_s;
    QTest::newRow("Ctrl-Z in the name") << u"Já\x1a"_s << u"603111222"_s << u"jméno nesmí"_s;
    QTest::newRow("letters in the number") << u"Já"_s << u"603;+CFUN=0"_s << u"není platné"_s;
    QTest::newRow("plus inside the number") << u"Já"_s << u"603+111"_s << u"není platné"_s;
}

void TestPhoneInfoWindow::ownNumberRowNotSent()
{
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(QString, message);
    PhoneInfoWindow *w = openAfterRead();
    setOwnRow(2, name, number);
    m_env->dialogs.expectMessage(MsgButton::Yes, u"Opravdu zapsat"_s);
    // The second dialog is announced only where one is due, and it comes after the question
    // whether to write.
    if (!message.isEmpty())
        m_env->dialogs.expectMessage(MsgButton::Ok, u"Vlastní číslo 2 : "_s);
    button(u"Command15"_s)->click();
    // The rows around it are written; the odd one never goes out.
    QCOMPARE(
        m_env->phone->newCommands(),
        (QStringList{u"AT+CPBS=\"ON\""_s, u"AT+CPBW=1,\"420602123987\",145,\"Moje\""_s, u"AT+CPBW=3"_s}));
    if (message.isEmpty()) {
        QCOMPARE(m_env->host.statusPanelText(MainPanel::Message), u"!!! Nenačtená položka nezapsána : 2"_s);
    } else {
        QVERIFY2(m_env->dialogs.last().text.contains(message), qPrintable(m_env->dialogs.last().text));
        QCOMPARE(m_env->dialogs.last().title, u"Pozor"_s);
        // A fault already told in a message is not repeated in the panel.
        QCOMPARE(m_env->host.statusPanelText(MainPanel::Message), QString());
    }
    QVERIFY(!w->isBusy());
}

void TestPhoneInfoWindow::ownNumberRowsJudgedOneByOne()
{
    PhoneInfoWindow *w = openAfterRead();
    // Only the name is changed. The number from the read stays valid, so the row is held back for
    // the name alone.
    w->findChild<QLineEdit *>(u"Text1(0)"_s)->setText(u"A\"B"_s);
    setOwnRow(2, u"Fax"_s, QString());
    setOwnRow(3, u"Kredit"_s, u"12 34"_s);
    m_env->dialogs.expectMessage(MsgButton::Yes, u"Opravdu zapsat"_s);
    m_env->dialogs.expectMessage(MsgButton::Ok, u"Tato vlastní čísla nebyla do telefonu zapsána"_s);
    button(u"Command15"_s)->click();
    // A name without a number is written as it stands; both odd rows in the one message.
    QCOMPARE(m_env->phone->newCommands(),
             (QStringList{u"AT+CPBS=\"ON\""_s, u"AT+CPBW=2,\"\",129,\"Fax\""_s}));
    const QString shown = m_env->dialogs.last().text;
    QVERIFY2(shown.contains(u"Vlastní číslo 1 : jméno nesmí"_s), qPrintable(shown));
    QVERIFY2(shown.contains(u"Vlastní číslo 3 : \"12 34\" není platné"_s), qPrintable(shown));
    // Two dialogs in all: the question and one message that names both rows.
    QCOMPARE(m_env->dialogs.asked().size(), 2);

    // Rows 1 and 3 must show what the phone held before, since neither was sent. Row 2 has its new
    // name and no number.
    identity()->readFromPhone();
    QCOMPARE(text(w, u"Text1(0)"_s), u"Moje"_s);
    QCOMPARE(text(w, u"Text1(1)"_s), u"Fax"_s);
    QCOMPARE(text(w, u"Text0(1)"_s), QString());
    QCOMPARE(text(w, u"Text1(2)"_s), QString());
}

void TestPhoneInfoWindow::ownNumberWriteRefusedByThePhone()
{
    openAfterRead();
    setOwnRow(1, u"Já"_s, u"603111222"_s);
    // Slot 1 refused, the later slots written well: the failure stays shown.
    QVERIFY(m_env->phone->control(u"refuse +CPBW= 1"_s));
    m_env->dialogs.expectMessage(MsgButton::Yes);
    button(u"Command15"_s)->click();
    // All three writes are sent although the first failed, and the two good ones after it must not
    // clear the message.
    QCOMPARE(writes(u"AT+CPBW"_s).size(), 3);
    QCOMPARE(m_env->host.statusPanelText(MainPanel::Message), u"!!! Chyba zápisu položky 1"_s);

    // The memory refused: the communication error, nothing written.
    QVERIFY(m_env->phone->control(u"refuse +CPBS="_s));
    m_env->dialogs.expectMessage(MsgButton::Yes);
    button(u"Command15"_s)->click();
    QVERIFY(writes(u"AT+CPBW"_s).isEmpty());
    // The count covers the whole test, so this also shows that the refused slot above was told in
    // the panel only.
    QCOMPARE(m_env->commErrors(), 1);
}

void TestPhoneInfoWindow::reportSaved()
{
    startPhone(SiemensState);
    Configuration.ReadInfo = true;
    open();
    const QString path = m_env->dir.filePath(u"info.txt"_s);
    {
        // The old file is made longer than the report. If the new text were written over it
        // without cutting the file, the tail of x characters would remain and the check of the
        // ending would fail.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
    }
    m_env->dialogs.expectSaveFile(path);
    button(u"Command6(1)"_s)->click();
    QCOMPARE(m_env->dialogs.last().title, u"Uložit údaje o telefonu"_s);
    QVERIFY(m_env->dialogs.last().filter.contains(u"*.txt"_s));
    QCOMPARE(m_env->host.state().LastDialogFile, path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString saved = platform::fromCodePage(f.readAll());
    QVERIFY(saved.endsWith(u"\r\n"_s));
    const QStringList lines = saved.chopped(2).split(u"\r\n"_s);
    QCOMPARE(lines.size(), 24);
    // The last line holds the time of saving, and the minute may change between the two calls, so
    // only the 23 lines before it are compared.
    QCOMPARE(lines.mid(0, 23), identity()->reportLines().mid(0, 23));
    QCOMPARE(lines[9], u"   Aktivní operátor : 230 02 / O2 - CZ"_s);
    QCOMPARE(lines[10], u" Area code, Cell ID : 2587,7982"_s);
    QCOMPARE(lines[13], u"      Vlastní čísla : 1.Moje                +420602123987"_s);
    QVERIFY(lines[23].startsWith(u"Telkavo  <r-tekna>  "_s));

    // Cancel writes nothing and says nothing.
    m_env->dialogs.expectSaveFile(QString());
    // An empty file name is what the dialog gives on Cancel. The count of two dialogs covers the
    // save before and this one, so no message followed.
    button(u"Command6(1)"_s)->click();
    QCOMPARE(m_env->dialogs.asked().size(), 2);
    QCOMPARE(m_env->dialogs.last().kind, DialogKind::SaveFile);

    // A file that cannot be written is reported.
    m_env->dialogs.expectSaveFile(m_env->dir.filePath(u"no/such/folder/info.txt"_s));
    m_env->dialogs.expectMessage(MsgButton::Ok);
    button(u"Command6(1)"_s)->click();
    QCOMPARE(m_env->dialogs.last().kind, DialogKind::Message);
}

void TestPhoneInfoWindow::networkListsRead()
{
    // The appended setting makes the phone take 400 ms over the search for networks, so the read
    // has to wait for a late answer.
    startPhone(SiemensState + u"scandelay 400\n"_s);
    PhoneInfoWindow *w = open();
    w->showPage(5);
    QCOMPARE(m_env->host.state().LastInfoTab, 5);
    network()->readLists();
    QCOMPARE(list(u"ListView1"_s)->rowCount(), 6);
    QCOMPARE(rows(list(u"ListView1"_s)).first(), u"T-Mobile CZ|230 01"_s);
    // The phone gives only slot and code here; the names are looked up in the known networks read
    // just before.
    QCOMPARE(rows(list(u"ListView2"_s)),
             (QStringList{u" 1|O2 - CZ|230 02"_s, u" 2|A1|232 01"_s, u" 3|Telekom.de|262 01"_s}));
    QCOMPARE(rows(list(u"ListView3"_s)),
             (QStringList{u"|O2 - CZ|230 02"_s, u"|T-Mobile CZ|230 01"_s, u"|Vodafone CZ|230 03"_s}));
    // The number kept with the row is the picture for the status: status 2 gives 3, status 1 gives
    // 0 and status 3 gives 4.
    QCOMPARE(list(u"ListView3"_s)->row(0)->data(0, Qt::UserRole).toInt(), 3);
    QCOMPARE(list(u"ListView3"_s)->row(1)->data(0, Qt::UserRole).toInt(), 0);
    QCOMPARE(list(u"ListView3"_s)->row(2)->data(0, Qt::UserRole).toInt(), 4);
    QCOMPARE(m_env->commErrors(), 0);
    QVERIFY(!m_env->host.isBusy());
    QVERIFY(!w->isBusy());
    QVERIFY(button(u"Command22"_s)->isEnabled());

    // Only the preferred list: names from the known list read before; the others stay.
    w->findChild<QCheckBox *>(u"Check11(0)"_s)->setChecked(false);
    w->findChild<QCheckBox *>(u"Check11(2)"_s)->setChecked(false);
    m_env->phone->newCommands();
    network()->readLists();
    // The second command uses the range that the first one returned.
    QCOMPARE(m_env->phone->newCommands(), (QStringList{u"AT^SPLR=?"_s, u"AT^SPLR=1,50"_s}));
    QCOMPARE(list(u"ListView3"_s)->rowCount(), 3);
    QCOMPARE(list(u"ListView2"_s)->row(2)->text(1), u"Telekom.de"_s);
    // No box ticked: no reading.
    w->findChild<QCheckBox *>(u"Check11(1)"_s)->setChecked(false);
    QVERIFY(!button(u"Command21"_s)->isEnabled());

    // A failed read of the known networks leaves that list empty and the main controls on.
    w->findChild<QCheckBox *>(u"Check11(0)"_s)->setChecked(true);
    QVERIFY(m_env->phone->control(u"refuse +COPN"_s));
    network()->readLists();
    // The six old entries are removed although no new ones came, so the list does not pass off old
    // data as the result of this read.
    QCOMPARE(list(u"ListView1"_s)->rowCount(), 0);
    QCOMPARE(m_env->commErrors(), 1);
    QVERIFY(!m_env->host.isBusy());
}

void TestPhoneInfoWindow::preferredListEditedAndWritten()
{
    startPhone(SiemensState);
    PhoneInfoWindow *w = open();
    w->showPage(5);
    network()->readLists();
    ReportList *preferred = list(u"ListView2"_s);
    ReportList *known = list(u"ListView1"_s);

    // Slot 1 down, slot 3 emptied, a known network into the (empty) slot 3, then the
    // typed code 23101 over slot 1 (which asks first).
    preferred->setCurrentItem(preferred->row(0));
    network()->moveSlot(1);
    QCOMPARE(preferred->currentItem(), preferred->row(1));
    preferred->setCurrentItem(preferred->row(2));
    network()->deleteSlot();
    // A deleted slot keeps its row with an empty name and code. The rows stand for slots in the
    // phone, so removing one would shift all those after it.
    QCOMPARE(rows(preferred), (QStringList{u" 1|A1|232 01"_s, u" 2|O2 - CZ|230 02"_s, u" 3||"_s}));
    known->setCurrentItem(known->row(0));
    // setNetwork(0) takes the selected known network and setNetwork(1) the typed code. Slot 3 is
    // empty at this point, so no question is asked and none is announced.
    network()->setNetwork(0);
    QCOMPARE(preferred->row(2)->text(2), u"230 01"_s);
    // The last slot keeps the selection.
    QCOMPARE(preferred->currentItem(), preferred->row(2));
    w->findChild<QLineEdit *>(u"Text18"_s)->setText(u"23101"_s);
    preferred->setCurrentItem(preferred->row(0));
    m_env->dialogs.expectMessage(MsgButton::Yes, u"Opravdu přepsat vybranou pozici ?"_s);
    network()->setNetwork(1);
    QCOMPARE(m_env->dialogs.last().defaultButton, MsgButton::Yes);
    QCOMPARE(rows(preferred).first(), u" 1|Orange SK|231 01"_s);
    // After a slot is filled, the selection moves on to the next one, so that several networks can
    // be entered in a row.
    QCOMPARE(preferred->currentItem(), preferred->row(1));
    // No at the overwrite question keeps the slot.
    known->setCurrentItem(known->row(1));
    m_env->dialogs.expectMessage(MsgButton::No);
    network()->setNetwork(0);
    QCOMPARE(preferred->row(1)->text(2), u"230 02"_s);

    m_env->phone->newCommands();
    m_env->dialogs.expectMessage(MsgButton::Yes, u"Opravdu zapsat preferované sítě do telefonu ?"_s);
    network()->writePreferred();
    // Every slot is written, changed or not, in slot order and after an opening AT. The code keeps
    // the blank between its two parts.
    QCOMPARE(m_env->phone->newCommands(),
             (QStringList{u"AT"_s, u"AT^SPLW=1,231 01"_s, u"AT^SPLW=2,230 02"_s, u"AT^SPLW=3,230 01"_s}));
    QCOMPARE(m_env->host.statusPanelText(MainPanel::Message), QString());
    QCOMPARE(w->statusText(), QString());

    // Emptied and written: the slots go empty in the phone.
    for (int i = 0; i < 3; ++i) {
        preferred->setCurrentItem(preferred->row(i));
        network()->deleteSlot();
    }
    m_env->dialogs.expectMessage(MsgButton::Yes);
    network()->writePreferred();
    QCOMPARE(writes(u"AT^SPLW"_s), (QStringList{u"AT^SPLW=1"_s, u"AT^SPLW=2"_s, u"AT^SPLW=3"_s}));
    w->findChild<QCheckBox *>(u"Check11(0)"_s)->setChecked(false);
    w->findChild<QCheckBox *>(u"Check11(2)"_s)->setChecked(false);
    network()->readLists();
    // The phone lists only filled slots, so after this deletion the list has no rows, and with
    // nothing to write the write button is off.
    QCOMPARE(preferred->rowCount(), 0);
    QVERIFY(!button(u"Command22"_s)->isEnabled());
}

void TestPhoneInfoWindow::preferredSlotRefusedByThePhone()
{
    startPhone(SiemensState);
    PhoneInfoWindow *w = open();
    w->showPage(5);
    network()->readLists();
    QVERIFY(m_env->phone->control(u"refuse ^SPLW= 1"_s));
    // Only the question is announced. The failure must be told through the error count and the
    // panel, not by a message box that waits for an answer.
    m_env->dialogs.expectMessage(MsgButton::Yes);
    network()->writePreferred();
    // Every slot is written all the same; the failure is told once, at the end.
    QCOMPARE(writes(u"AT^SPLW"_s).size(), 3);
    QCOMPARE(m_env->commErrors(), 1);
    QCOMPARE(m_env->host.statusPanelText(MainPanel::Message),
             u"Chyba při zápisu některé preferované sítě ..."_s);
}

void TestPhoneInfoWindow::preferredListWithGapsWrittenBySlot()
{
    // The phone lists its filled slots only: 1, 5 and 9. Each goes into its own row, the
    // slots between are empty rows, and the list is written back slot by slot.
    QString state = SiemensState;
    // The replacement depends on these two lines standing in SiemensState exactly so. If they
    // change there, nothing is replaced and the list below comes out with three rows.
    state.replace(u"preferred 2 23201\npreferred 3 26201\n"_s, u"preferred 5 23201\npreferred 9 26201\n"_s);
    startPhone(state);
    PhoneInfoWindow *w = open();
    w->showPage(5);
    network()->readLists();
    ReportList *preferred = list(u"ListView2"_s);
    const QStringList read{u" 1|O2 - CZ|230 02"_s,   u" 2||"_s, u" 3||"_s, u" 4||"_s,
                           u" 5|A1|232 01"_s,        u" 6||"_s, u" 7||"_s, u" 8||"_s,
                           u" 9|Telekom.de|262 01"_s};
    QCOMPARE(rows(preferred), read);
    QVERIFY(button(u"Command22"_s)->isEnabled());
    m_env->phone->newCommands();
    m_env->dialogs.expectMessage(MsgButton::Yes, u"Opravdu zapsat preferované sítě do telefonu ?"_s);
    network()->writePreferred();
    // The gaps are written as empty slots. Writing just the three networks one after another would
    // move them to slots 1, 2 and 3.
    QCOMPARE(writes(u"AT^SPLW"_s), (QStringList{u"AT^SPLW=1,230 02"_s, u"AT^SPLW=2"_s, u"AT^SPLW=3"_s,
                                                u"AT^SPLW=4"_s, u"AT^SPLW=5,232 01"_s, u"AT^SPLW=6"_s,
                                                u"AT^SPLW=7"_s, u"AT^SPLW=8"_s, u"AT^SPLW=9,262 01"_s}));
    QCOMPARE(m_env->commErrors(), 0);

    // Slot 5 moved down into the empty slot 6 and written: the phone holds it in slot 6.
    preferred->setCurrentItem(preferred->row(4));
    network()->moveSlot(1);
    m_env->dialogs.expectMessage(MsgButton::Yes);
    network()->writePreferred();
    // From the fifth write on come slots 5 and 6: the first is now emptied, and the second
    // receives the network.
    QCOMPARE(writes(u"AT^SPLW"_s).mid(4, 2), (QStringList{u"AT^SPLW=5"_s, u"AT^SPLW=6,232 01"_s}));
    network()->readLists();
    QCOMPARE(rows(preferred).mid(4, 2), (QStringList{u" 5||"_s, u" 6|A1|232 01"_s}));
    // Slot 9 is still the highest filled one, so the list keeps nine rows although the gap has
    // moved.
    QCOMPARE(preferred->rowCount(), 9);

    // A phone that lists every slot gives every slot of its range.
    m_env->window->close();
    DestroyPorts();
    m_env->phone.reset();
    startPhone(state + u"preferredlisting all\n"_s);
    w = open();
    w->showPage(5);
    network()->readLists();
    preferred = list(u"ListView2"_s);
    QCOMPARE(preferred->rowCount(), 50);
    // The phone now names its empty slots as well, and the first nine rows must look the same as
    // when the gaps had to be filled in.
    QCOMPARE(rows(preferred).mid(0, 9), read);
    m_env->dialogs.expectMessage(MsgButton::Yes);
    network()->writePreferred();
    const QStringList written = writes(u"AT^SPLW"_s);
    QCOMPARE(written.size(), 50);
    QCOMPARE(written.mid(0, 3), (QStringList{u"AT^SPLW=1,230 02"_s, u"AT^SPLW=2"_s, u"AT^SPLW=3"_s}));
}

void TestPhoneInfoWindow::editingRulesAndMenu()
{
    startPhone(SiemensState);
    PhoneInfoWindow *w = open();
    w->showPage(5);
    // Nothing read yet: every editing button and menu item off.
    QMenu *menu = network()->networkMenu();
    for (QAction *a : menu->actions())
        QVERIFY2(a->isSeparator() || !a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(!button(u"Command22"_s)->isEnabled());
    network()->readLists();
    ReportList *preferred = list(u"ListView2"_s);
    preferred->setCurrentItem(preferred->row(0));
    QVERIFY(!button(u"Command25(0)"_s)->isEnabled());
    QVERIFY(button(u"Command25(1)"_s)->isEnabled());
    QVERIFY(button(u"Command24"_s)->isEnabled());
    // First up or last down does nothing.
    network()->moveSlot(0);
    QCOMPARE(preferred->row(0)->text(2), u"230 02"_s);
    preferred->setCurrentItem(preferred->row(2));
    network()->moveSlot(1);
    QCOMPARE(preferred->row(2)->text(2), u"262 01"_s);
    // ">" wants five digits from 10000 up.
    auto *code = w->findChild<QLineEdit *>(u"Text18"_s);
    code->setText(u"9999"_s);
    QVERIFY(!button(u"Command23(1)"_s)->isEnabled());
    code->setText(u"10000"_s);
    QVERIFY(button(u"Command23(1)"_s)->isEnabled());
    network()->networkMenu();
    QVERIFY(w->findChild<QAction *>(u"mnuNetSet(1)"_s)->isEnabled());
    QVERIFY(!w->findChild<QAction *>(u"mnuNetMove(1)"_s)->isEnabled());
    // The context-menu key opens the menu at the list's top left corner.
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(40, 30),
                          preferred->mapToGlobal(QPoint(40, 30)));
    QApplication::sendEvent(preferred, &key);
    QTRY_VERIFY(menu->isVisible());
    // The event names the point 40, 30, yet the menu opens at 0, 0: with the keyboard there is no
    // pointer position worth following.
    QCOMPARE(menu->pos(), preferred->mapToGlobal(QPoint(0, 0)));
    menu->close();

    // Drags: a known network shows copy over the preferred list, a filled slot move over
    // the known list and the delete button; an empty slot nothing.
    using T = NetworkPage::DropTarget;
    // The second argument is the list the drag comes from, 1 for the known and 2 for the preferred
    // networks. The result is 0 for no drop, 1 for copy and 2 for move.
    QCOMPARE(network()->dropEffect(T::PreferredList, 1), 1);
    QCOMPARE(network()->dropEffect(T::KnownList, 2), 2);
    QCOMPARE(network()->dropEffect(T::DeleteButton, 2), 2);
    QCOMPARE(network()->dropEffect(T::KnownList, 1), 0);
    // Dropping a preferred slot on the known list empties that slot. The same drag is then
    // refused, because there is nothing left to move.
    network()->drop(T::KnownList, 2);
    QCOMPARE(preferred->row(2)->text(2), QString());
    QCOMPARE(network()->dropEffect(T::KnownList, 2), 0);
    list(u"ListView1"_s)->setCurrentItem(list(u"ListView1"_s)->row(3));
    preferred->setCurrentItem(preferred->row(2));
    // The target slot was emptied just above, so the drop fills it without asking.
    network()->drop(T::PreferredList, 1);
    QCOMPARE(preferred->row(2)->text(1), u"A1"_s);
}

// The columns name the page, the control where the tour starts and the one from which Tab must
// come back to the start.
void TestPhoneInfoWindow::tabReachesEveryControl_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("settings: after the forwarding frame") << 1 << u"Combo3"_s << u"Command3"_s;
    QTest::newRow("security: after the codes") << 2 << u"Check2"_s << u"Command13(2)"_s;
    QTest::newRow("logo: after the delete button") << 3 << u"Drive1"_s << u"Command14(1)"_s;
}

void TestPhoneInfoWindow::tabReachesEveryControl()
{
    QFETCH(int, page);
    QFETCH(QString, first);
    QFETCH(QString, last);
    // Keyboard focus exists only in the active window, so the plain open() would not do here.
    openActiveOn(page);
    PhoneInfoWindow *w = m_env->window;
    QWidget *p = w->page(page);
    QWidget *firstControl = p->findChild<QWidget *>(first);
    QWidget *lastControl = p->findChild<QWidget *>(last);
    QVERIFY(firstControl && lastControl);

    // Tab from the first control goes through the page and back to it from the last one.
    firstControl->setFocus(Qt::TabFocusReason);
    QList<QWidget *> visited{QApplication::focusWidget()};
    // The limit of 60 steps ends the loop when the focus never comes back to the start; the
    // comparison after the loop then fails.
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == visited.first())
            break;
        visited << QApplication::focusWidget();
        QVERIFY2(p->isAncestorOf(visited.last()), "Tab left the page");
    }
    QCOMPARE(QApplication::focusWidget(), visited.first());
    QCOMPARE(visited.last(), lastControl);
    for (QWidget *c : p->findChildren<QWidget *>()) {
        // Controls that are not visible, not enabled or not meant for Tab cannot be part of the
        // tour and are passed over.
        if (!c->isVisible() || !c->isEnabled() || (c->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            continue;
        QWidget *target = c;
        // A control with a focus proxy never has the focus itself. The chain is followed to the
        // widget that really receives it, which is the one recorded in visited.
        while (target->focusProxy())
            target = target->focusProxy();
        QVERIFY2(visited.contains(target),
                 qPrintable(c->objectName() + u" "_s + c->metaObject()->className()));
    }

    // Only Tab wraps: Shift+Tab and a click elsewhere leave the last control as usual.
    lastControl->setFocus(Qt::TabFocusReason);
    QTest::keyClick(lastControl, Qt::Key_Backtab, Qt::ShiftModifier);
    // The last control stands at the end of visited, so the one before it is at size - 2.
    QCOMPARE(QApplication::focusWidget(), visited.at(visited.size() - 2));
    lastControl->setFocus(Qt::TabFocusReason);
    visited.at(1)->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), visited.at(1));
}

// The rows name buttons whose click starts an exchange with the phone; asks marks those that want
// a confirmation first.
void TestPhoneInfoWindow::focusStaysOnTheControlUsed_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("asks");
    QTest::newRow("forwarding query") << 1 << u"Command3"_s << false;
    QTest::newRow("forwarding erase") << 1 << u"Command5"_s << false;
    QTest::newRow("own ring tone deleted") << 1 << u"Command14(3)"_s << true;
    QTest::newRow("key lock") << 2 << u"Check2"_s << false;
    QTest::newRow("barring status") << 2 << u"Command10"_s << false;
    QTest::newRow("logo deleted") << 3 << u"Command14(1)"_s << true;
}

void TestPhoneInfoWindow::focusStaysOnTheControlUsed()
{
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(bool, asks);
    openActiveOn(page);
    PhoneInfoWindow *w = m_env->window;
    auto *used = w->page(page)->findChild<QAbstractButton *>(control);
    QVERIFY(used);
    used->setFocus(Qt::MouseFocusReason);
    m_env->phone->newCommands();
    if (asks)
        m_env->dialogs.expectMessage(MsgButton::Yes);
    used->click();
    // This proves that the click really led to an exchange. Without one the focus would have had
    // no reason to move, and the check after it would say nothing.
    QVERIFY(!m_env->phone->newCommands().isEmpty());
    QCOMPARE(QApplication::focusWidget(), used);
}

void TestPhoneInfoWindow::noCloseDuringAnExchange()
{
    // The scan takes 800 ms and the timer fires after 300 ms, so the attempts to close fall inside
    // the wait. Shortening the delay below the timer would make the test miss its moment.
    startPhone(SiemensState + u"scandelay 800\n"_s);
    PhoneInfoWindow *w = open();
    w->showPage(5);
    w->findChild<QCheckBox *>(u"Check11(0)"_s)->setChecked(false);
    w->findChild<QCheckBox *>(u"Check11(1)"_s)->setChecked(false);
    // Esc and the close button while AT+COPS=? waits: the window stays, the main window
    // stays disabled, and no second exchange starts.
    bool triedDuringExchange = false;
    QTimer::singleShot(300, w, [&] {
        triedDuringExchange = w->isBusy();
        QTest::keyClick(w, Qt::Key_Escape);
        w->close();
        // This read must do nothing while the scan waits. The check for AT+CGMI below shows that
        // no command of it reached the phone.
        identity()->readFromPhone();
    });
    network()->readLists();
    // Without this check the test could pass although the timer fired too late and nothing had
    // been tried during the exchange.
    QVERIFY(triedDuringExchange);
    QVERIFY(m_env->window);
    QVERIFY(w->isVisible());
    QVERIFY(!m_env->host.dialogParent()->isEnabled());
    QVERIFY(!m_env->phone->newCommands().contains(u"AT+CGMI"_s));
    // The three rows show that the scan was carried through to its end in spite of the attempts to
    // close.
    QCOMPARE(list(u"ListView3"_s)->rowCount(), 3);
    // Idle, Esc closes it and the main window takes input again.
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_VERIFY(!m_env->window);
    QVERIFY(m_env->host.dialogParent()->isEnabled());
}

void TestPhoneInfoWindow::pageAndPositionKept()
{
    startPhone(SiemensState);
    PhoneInfoWindow *w = open();
    w->showPage(5);
    w->move(TwipsToPixels(1500), TwipsToPixels(1200));
    w->close();
    QTRY_VERIFY(!m_env->window);
    // The position is stored in twips, so the comparison after reopening converts the window's
    // pixels back to twips and rounds them.
    const int left = platform::GetSetting(u"Window"_s, u"InfoLeft"_s, u""_s).toInt();
    const int top = platform::GetSetting(u"Window"_s, u"InfoTop"_s, u""_s).toInt();
    QVERIFY(left > 0 && top > 0);
    w = open();
    // The page comes back from LastInfoTab, which showPage(5) set before the window was closed.
    QCOMPARE(w->currentPageNumber(), 5);
    QCOMPARE(qRound(PixelsToTwips(w->x())), left);
    QCOMPARE(qRound(PixelsToTwips(w->y())), top);
    // The window keeps its size.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    // Minimised, it takes the main window along; closed so, it keeps the stored position.
    w->showMinimized();
    QTRY_VERIFY(m_env->host.dialogParent()->isMinimized());
    w->close();
    QTRY_VERIFY(!m_env->window);
    QCOMPARE(platform::GetSetting(u"Window"_s, u"InfoLeft"_s, u""_s).toInt(), left);
}

void TestPhoneInfoWindow::pageReadWaitsForARunningExchange()
{
    startPhone(SiemensState);
    PhoneInfoWindow *w = open();
    m_env->phone->newCommands();
    // An exchange that does not mark the window busy (a setting chosen on page 1) still
    // waits for its answer when the user turns to the settings page: the page reads the
    // phone once that answer is in, never under it, where its commands would go unanswered.
    QVERIFY(m_env->phone->control(u"hold"_s));
    bool turnedDuringExchange = false;
    QTimer::singleShot(200, w, [&] {
        turnedDuringExchange = ExchangeInProgress();
        w->showPage(1);
        m_env->phone->control(u"release"_s);
    });
    QVERIFY(SendATCommand(u"AT+CVIB?"_s).isOk());
    QVERIFY(turnedDuringExchange);
    QStringList sent = m_env->phone->newCommands();
    // newCommands() gives only what is new, so every round of the wait adds to the list. AT^SRTC?
    // is waited for as a sign that the page read has got that far.
    QTRY_VERIFY((sent += m_env->phone->newCommands()).contains(u"AT^SRTC?"_s));
    // The held query comes first and the page's own commands after it. An AT before AT+CVIB? or a
    // lost AT+CLVL? would mean that the two had run into each other.
    QCOMPARE(sent.mid(0, 3), (QStringList{u"AT+CVIB?"_s, u"AT"_s, u"AT+CLVL?"_s}));
    QCOMPARE(m_env->commErrors(), 0);
    QCOMPARE(m_env->host.state().LastInfoTab, 1);
}

void TestPhoneInfoWindow::activationReadsThePageOnce()
{
    startPhone(SiemensState);
    // The page is preset, so no showPage() call is needed that could start a read of its own.
    // AT+CLVL? belongs to the read of the settings page, and counting it counts the reads.
    m_env->host.state().LastInfoTab = 1;
    // Opened on the settings page, the window reads it once: shown and then made the
    // active window is one activation.
    PhoneInfoWindow *w = open();
    QApplication::setActiveWindow(w);
    QCOMPARE(w->currentPageNumber(), 1);
    QCOMPARE(m_env->phone->newCommands().count(u"AT+CLVL?"_s), 1);
    // Another window active in between: coming back reads the page again.
    // (The other windows are made active without being shown, so that no activation of
    // their showing arrives later.)
    QWidget other;
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(w);
    QCOMPARE(m_env->phone->newCommands().count(u"AT+CLVL?"_s), 1);
    // A question over the window leaves it the active window: no new read when it closes.
    {
        QMessageBox box(QMessageBox::Question, u"Pozor"_s, u"?"_s, QMessageBox::Yes, w);
        QApplication::setActiveWindow(&box);
        QApplication::setActiveWindow(w);
    }
    QVERIFY(m_env->phone->newCommands().isEmpty());
    // A window of the program's own over it (the change-code dialog) is another window.
    {
        QDialog dialog(w);
        QApplication::setActiveWindow(&dialog);
        QApplication::setActiveWindow(w);
    }
    QCOMPARE(m_env->phone->newCommands().count(u"AT+CLVL?"_s), 1);
}

// ShowOperators() returns only after its window is closed, so the checks cannot stand after an
// opening call. A timer looks for the window every 20 ms, notes its rows and closes it; without
// that the test would hang.
void TestPhoneInfoWindow::operatorListOnSagemAsksFirst()
{
    startPhone(SagemState);
    QStringList seen;
    int shown = 0;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->objectName() == u"Form10"_s && top->isVisible()) {
                auto *l = top->findChild<ReportList *>(u"ListView1"_s);
                seen = rows(l);
                ++shown;
                top->close();
            }
        }
    });
    poll.start(20);

    // Cancel: nothing sent, the window opens empty.
    m_env->dialogs.expectMessage(MsgButton::Cancel,
                                 u"Načtení může trvat desítky vteřin - opravdu načíst ?"_s);
    OperatorListWindow::ShowOperators(m_env->host);
    QCOMPARE(m_env->dialogs.last().title, u"Varování"_s);
    // Asked over the main window: the operator list is not on the screen yet.
    QVERIFY(m_env->dialogs.last().overShownWindow);
    QCOMPARE(shown, 1);
    // The list stays empty after Cancel, but the window was still shown once, as the counter says.
    QVERIFY(seen.isEmpty());
    QVERIFY(m_env->phone->newCommands().isEmpty());

    // OK: the table is read, the Sagem's empty lines between entries included.
    m_env->dialogs.expectMessage(MsgButton::Ok);
    OperatorListWindow::ShowOperators(m_env->host);
    QCOMPARE(shown, 2);
    // The phone's own table of known networks is used, since SagemState names none.
    QCOMPARE(seen.size(), 6);
    QCOMPARE(seen.last(), u"Orange SK|231 01"_s);
    QCOMPARE(m_env->phone->newCommands(), (QStringList{u"AT"_s, u"AT+COPN"_s}));
    QVERIFY(!m_env->host.isBusy());
}

void TestPhoneInfoWindow::operatorListOnSiemens()
{
    startPhone(SiemensState);
    QStringList names;
    QTimer poll;
    // No dialog is announced in this test: for this family the list is read without a question
    // beforehand.
    connect(&poll, &QTimer::timeout, this, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->objectName() == u"Form10"_s && top->isVisible()) {
                auto *l = top->findChild<ReportList *>(u"ListView1"_s);
                // The first click on the name header sorts descending.
                QTest::mouseClick(l->header()->viewport(), Qt::LeftButton, {},
                                  QPoint(l->header()->sectionViewportPosition(0) + 5, 5));
                for (int i = 0; i < l->rowCount(); ++i)
                    names << l->row(i)->text(0);
                top->close();
            }
        }
    });
    poll.start(20);
    OperatorListWindow::ShowOperators(m_env->host);
    // The names are collected after the click, so they are in descending order: the one with V is
    // first and A1 last.
    QCOMPARE(names.size(), 6);
    QCOMPARE(names.first(), u"Vodafone CZ"_s);
    QCOMPARE(names.last(), u"A1"_s);
}

void TestPhoneInfoWindow::installWiresTheCommands()
{
    startPhone(SiemensState);
    InstallPhoneInfo(m_env->host);
    QVERIFY(m_env->host.hasCommand(Command::PhoneInfo));
    QVERIFY(m_env->host.hasMenuItem(MenuItem::PhoneInfo));
    QVERIFY(m_env->host.hasMenuItem(MenuItem::PhoneOperators));
    QVERIFY(m_env->host.runMenuItem(MenuItem::PhoneInfo));
    // The menu item opened the window without open(), so it is fetched here and put where the
    // environment keeps it.
    m_env->window = PhoneInfoWindow::Current(m_env->host);
    QVERIFY(m_env->window);
    QVERIFY(!m_env->host.dialogParent()->isEnabled());
}

TELKAVO_TEST_MAIN(TestPhoneInfoWindow)
#include "tst_phoneinfowindow.moc"

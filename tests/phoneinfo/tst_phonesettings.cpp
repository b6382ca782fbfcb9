// The settings page of the phone-information window against the simulated phone: the
// read when the page is shown (and without an answer), volumes, melody, ring test and
// vibration, the clock set from the PC (also from the menu "Telefon" with the window
// closed), and the call forwarding queried, registered and erased.

#include "PhoneInfoTestEnv.h"
#include "host/CommandIds.h"
#include "link/ATEngine.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "phoneinfo/ForwardingFrame.h"
#include "phoneinfo/InstallPhoneInfo.h"
#include "phoneinfo/PhoneInfoWindow.h"
#include "phoneinfo/SettingsPage.h"
#include "phoneinfo/SettingsReplies.h"
#include "settings/SettingsRecord.h"
#include "support/FakeClock.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using platform::MsgButton;
namespace sr = settingsreplies;

namespace {

// Month, hour, minute and second are all below ten, so a format that drops a leading zero gives a
// text other than "26/01/15,09:05:07" and fails.
const QDateTime Moment(QDate(2026, 1, 15), QTime(9, 5, 7));

} // namespace

// Each test plays the user on the window's controls, then compares three things: the commands the
// simulated phone received, what the controls show and how many communication errors were counted.
// startPhone() comes before openOnSettings(), because showing the page already talks to the phone.
// The read's own commands are dropped with newCommands() before the step under test, so that the
// next newCommands() holds just what that step sent.
class TestPhoneSettings : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void clockTexts();
    void clockFromTheMenu_data();
    void clockFromTheMenu();
    void readWhenShown();
    void readWithoutAnAnswer();
    void readThatTellsNothingShowsUnknown_data();
    void readThatTellsNothingShowsUnknown();
    void soundActions_data();
    void soundActions();
    void ringTestAndVibration();
    void choiceWhileAnExchangeWaits();
    void typedRingVolumeIsNotSent();
    void forwardingReplies_data();
    void forwardingReplies();
    void forwardingCommands_data();
    void forwardingCommands();
    void forwardingRoundTrip();
    void forwardingNumberChecked();

private:
    void startPhone();
    SettingsPage *openOnSettings();
    // Searches the window held in m_env, so openOnSettings() must have run first. A name that is
    // not found gives a null pointer.
    QComboBox *combo(const QString &name) { return m_env->window->findChild<QComboBox *>(name); }
    void choose(const QString &name, const QString &entry);

    // Lives from init() to cleanup(), so phone, host, window and expected dialogs are not shared
    // between tests.
    std::unique_ptr<PhoneInfoTestEnv> m_env;
};

// QtTest calls this before every test function and again for every data row, so a fault or setting
// given to the phone in one row cannot reach the next.
void TestPhoneSettings::init()
{
    m_env = std::make_unique<PhoneInfoTestEnv>();
}

// The order matters. finish() needs the environment alive, and QVERIFY2 returns on failure, so it
// comes after the reset. Otherwise a failing test would leave its environment in place, and the
// next init() would build a new one while the old one still existed.
void TestPhoneSettings::cleanup()
{
    const QString problems = m_env->finish();
    m_env.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// A failing QVERIFY returns from this helper and not from the test that called it; the test is
// marked as failed but its next lines still run.
void TestPhoneSettings::startPhone()
{
    QVERIFY(m_env->startFromLines({}));
}

// Showing page 1 makes it read the phone: AT, then the queries for speaker volume, vibration and
// ring tone. The window is stored in m_env because combo() and the tests look for their controls
// there. The result is null if page 1 is not a SettingsPage.
SettingsPage *TestPhoneSettings::openOnSettings()
{
    m_env->window = PhoneInfoWindow::Open(m_env->host);
    m_env->window->showPage(1);
    return qobject_cast<SettingsPage *>(m_env->window->page(1));
}

// Plays a user's choice from the list. setCurrentIndex() alone does not emit activated(), the
// signal Qt keeps for choices made by the user, so it is emitted by hand.
void TestPhoneSettings::choose(const QString &name, const QString &entry)
{
    QComboBox *box = combo(name);
    QVERIFY(box);
    // findText() compares the whole text by default, so "1" does not match "10". It gives -1 for a
    // missing entry, and the entry's name then becomes the failure message.
    const int at = box->findText(entry);
    QVERIFY2(at >= 0, qPrintable(entry));
    box->setCurrentIndex(at);
    emit box->activated(at);
}

void TestPhoneSettings::clockTexts()
{
    // The same moment has two forms: the phone gets a two-digit year first, the status panel a
    // four-digit year last with two spaces before the time.
    QCOMPARE(sr::ClockCommand(Moment), u"AT+CCLK=\"26/01/15,09:05:07\""_s);
    QCOMPARE(sr::ClockSetText(Moment), u"Čas nastaven : 15.01.2026  09:05:07"_s);
    // Afternoon hours on the 24-hour clock, the last second of a year.
    QCOMPARE(sr::ClockText(QDateTime(QDate(2029, 12, 31), QTime(23, 59, 59))), u"29/12/31,23:59:59"_s);
}

void TestPhoneSettings::clockFromTheMenu_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QString>("status");
    const QStringList command{u"AT+CCLK=\"26/01/15,09:05:07\""_s};
    QTest::newRow("OK sets the clock")
        << int(MsgButton::Ok) << false << command << u"Čas nastaven : 15.01.2026  09:05:07"_s;
    // The empty status is compared too: after Cancel the old message must be gone although nothing
    // was sent.
    QTest::newRow("Cancel sends nothing") << int(MsgButton::Cancel) << false << QStringList() << QString();
    // The command is still expected in the list, since the simulated phone records what it
    // receives even when it refuses it.
    QTest::newRow("refused by the phone")
        << int(MsgButton::Ok) << true << command << u" Chyba komunikace !!!"_s;
}

void TestPhoneSettings::clockFromTheMenu()
{
    QFETCH(int, answer);
    QFETCH(bool, refused);
    QFETCH(QStringList, sent);
    QFETCH(QString, status);
    startPhone();
    // The command is made from the PC's time, so the clock is fixed before the menu item runs.
    FakeClock clock(0, Moment);
    if (refused)
        QVERIFY(m_env->phone->control(u"refuse +CCLK"_s));
    InstallPhoneInfo(m_env->host);
    // An old text is put in the panel so that the test can tell a cleared panel from one that was
    // never touched.
    m_env->host.setStatusPanelText(MainPanel::Message, u"stará zpráva"_s);
    // Registered before the menu item runs, because the question is asked and answered inside that
    // call.
    m_env->dialogs.expectMessage(MsgButton(answer), u"Čas a datum bude nastaven dle PC ?"_s);
    QVERIFY(m_env->host.runMenuItem(MenuItem::PhoneSyncTime));
    QVERIFY(!PhoneInfoWindow::Current(m_env->host));
    QCOMPARE(m_env->dialogs.last().title, u"Varování"_s);
    QCOMPARE(m_env->dialogs.last().defaultButton, MsgButton::Cancel);
    // receivedCommands() holds everything since the phone started, so this also shows that the
    // menu path sends no plain AT or other query before the clock command.
    QCOMPARE(m_env->phone->receivedCommands(), sent);
    if (refused)
        QCOMPARE(m_env->commErrors(), 1);
    else
        QCOMPARE(m_env->host.statusPanelText(MainPanel::Message), status);
    if (!refused && !sent.isEmpty()) {
        // Reads the clock back from the phone. The expected text stops after the minutes, so a
        // phone clock that has moved on by some seconds still matches.
        QCOMPARE(SendATCommand(u"AT+CCLK?"_s).text().contains(u"+CCLK: \"26/01/15,09:05:"_s), true);
    }
}

void TestPhoneSettings::readWhenShown()
{
    startPhone();
    // One line sets all three values, joined by semicolons. Melodies are counted from 1 on the
    // page and from 0 in the phone, so tone 4 must show as "5" below, while the volumes 3 and 2
    // show unchanged.
    QVERIFY(SendATCommand(u"AT+CLVL=3;^SRTC=4,2;+CVIB=1"_s).isOk());
    m_env->phone->newCommands();
    SettingsPage *page = openOnSettings();
    QVERIFY(page);
    QCOMPARE(m_env->phone->newCommands(),
             (QStringList{u"AT"_s, u"AT+CLVL?"_s, u"AT+CVIB?"_s, u"AT^SRTC?"_s}));
    QCOMPARE(combo(u"Combo3"_s)->currentText(), u"3"_s);
    QCOMPARE(combo(u"Combo1"_s)->currentText(), u"5"_s);
    QCOMPARE(combo(u"Combo2"_s)->currentText(), u"2"_s);
    QCOMPARE(m_env->window->findChild<QCheckBox *>(u"Check1"_s)->checkState(), Qt::Checked);
    // The ring test button depends on a known melody other than 1; here melody 5 enables it.
    QVERIFY(m_env->window->findChild<QPushButton *>(u"Command2"_s)->isEnabled());
    QVERIFY(m_env->window->isEnabled());
    QVERIFY(!m_env->window->isBusy());
    QCOMPARE(m_env->host.statusPanelText(MainPanel::Message), QString());

    // A refused vibration query leaves the box grey without a message; the page is read
    // again on every showing.
    QVERIFY(m_env->phone->control(u"refuse +CVIB?"_s));
    m_env->window->showPage(0);
    m_env->window->showPage(1);
    QCOMPARE(m_env->window->findChild<QCheckBox *>(u"Check1"_s)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(m_env->commErrors(), 0);
}

void TestPhoneSettings::readWithoutAnAnswer()
{
    startPhone();
    QVERIFY(m_env->phone->control(u"fault silence"_s));
    openOnSettings();
    // The read stops at the first AT without an answer. That keeps a silent phone to one reported
    // error instead of one for each query.
    QCOMPARE(m_env->phone->receivedCommands(), QStringList{u"AT"_s});
    for (const QString &box : {u"Combo3"_s, u"Combo1"_s, u"Combo2"_s})
        QCOMPARE(combo(box)->currentText(), u"?"_s);
    QCOMPARE(m_env->window->findChild<QCheckBox *>(u"Check1"_s)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(m_env->commErrors(), 1);
    // The window must be usable again after a failed read as well, not just after a complete one.
    QVERIFY(m_env->window->isEnabled());
    QVERIFY(!m_env->window->isBusy());

    // Unknown values are never sent.
    QVERIFY(m_env->phone->control(u"fault none"_s));
    m_env->phone->newCommands();
    choose(u"Combo3"_s, u"?"_s);
    choose(u"Combo1"_s, u"?"_s);
    choose(u"Combo2"_s, u"?"_s);
    // setCheckState() does not emit clicked(), so the signal follows by hand. Its bool cannot
    // express the third state; the box itself still says "unknown", and nothing may be sent for
    // it.
    m_env->window->findChild<QCheckBox *>(u"Check1"_s)->setCheckState(Qt::PartiallyChecked);
    emit m_env->window->findChild<QCheckBox *>(u"Check1"_s)->clicked(false);
    QCOMPARE(m_env->phone->newCommands(), QStringList());
}

void TestPhoneSettings::readThatTellsNothingShowsUnknown_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("fromTheStart"); // else only at the second showing
    QTest::addColumn<QStringList>("shown"); // speaker volume, melody, ring volume
    QTest::addColumn<bool>("testEnabled");
    QTest::newRow("speaker volume refused at the first showing")
        << u"refuse +CLVL?"_s << true << QStringList{u"?"_s, u"5"_s, u"2"_s} << true;
    // Melody and ring volume come from the same ^SRTC? answer, so one refusal makes both unknown
    // and disables the ring test. A refused +CLVL? leaves these two as read.
    QTest::newRow("ring tone refused at the first showing")
        << u"refuse ^SRTC?"_s << true << QStringList{u"3"_s, u"?"_s, u"?"_s} << false;
    QTest::newRow("speaker volume refused later")
        << u"refuse +CLVL?"_s << false << QStringList{u"?"_s, u"5"_s, u"2"_s} << true;
    QTest::newRow("ring tone refused later")
        << u"refuse ^SRTC?"_s << false << QStringList{u"3"_s, u"?"_s, u"?"_s} << false;
}

void TestPhoneSettings::readThatTellsNothingShowsUnknown()
{
    QFETCH(QString, fault);
    QFETCH(bool, fromTheStart);
    QFETCH(QStringList, shown);
    QFETCH(bool, testEnabled);
    startPhone();
    QVERIFY(SendATCommand(u"AT+CLVL=3;^SRTC=4,2"_s).isOk());
    // Same order as the column "shown": speaker volume, melody, ring volume.
    const auto boxes = [this] {
        return QStringList{combo(u"Combo3"_s)->currentText(), combo(u"Combo1"_s)->currentText(),
                           combo(u"Combo2"_s)->currentText()};
    };
    if (fromTheStart) {
        QVERIFY(m_env->phone->control(fault));
        openOnSettings();
    } else {
        openOnSettings();
        // The real values must be seen first. Otherwise a "?" after the second showing could be
        // left over from the opening and would not prove that the old values were dropped.
        QCOMPARE(boxes(), (QStringList{u"3"_s, u"5"_s, u"2"_s}));
        QVERIFY(m_env->phone->control(fault));
        m_env->window->showPage(0);
        m_env->window->showPage(1);
    }
    // What the phone did not tell is unknown: neither a box's first entry nor what an
    // earlier showing read.
    QCOMPARE(boxes(), shown);
    QCOMPARE(m_env->window->findChild<QPushButton *>(u"Command2"_s)->isEnabled(), testEnabled);
    // A refusal of a single query is an answer and is not reported, unlike the silence in
    // readWithoutAnAnswer().
    QCOMPARE(m_env->commErrors(), 0);
}

void TestPhoneSettings::soundActions_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<bool>("testEnabled");
    // Melody 1 is sent as tone 0 and disables the ring test button; the other rows leave it
    // enabled.
    QTest::newRow("melody 1 is the phone's tone 0") << u"Combo1"_s << u"1"_s << u"AT^SRTC=0"_s << false;
    QTest::newRow("melody 2") << u"Combo1"_s << u"2"_s << u"AT^SRTC=1"_s << true;
    // The tone is one less than the number shown, here 41 - 1 = 40. The button is expected enabled
    // even though the phone refuses this tone, so it follows the entry chosen and not the phone's
    // answer.
    QTest::newRow("melody 41 after 39") << u"Combo1"_s << u"41"_s << u"AT^SRTC=40"_s << true;
    // The place of the tone is left blank, so the command changes the volume without naming a
    // melody.
    QTest::newRow("ring volume keeps the melody") << u"Combo2"_s << u"3"_s << u"AT^SRTC= ,3"_s << true;
    QTest::newRow("speaker volume") << u"Combo3"_s << u"4"_s << u"AT+CLVL=4"_s << true;
}

void TestPhoneSettings::soundActions()
{
    QFETCH(QString, box);
    QFETCH(QString, entry);
    QFETCH(QString, sent);
    QFETCH(bool, testEnabled);
    startPhone();
    // Tone 5 with volume 1 shows as melody 6 and volume 1, so no melody or ring volume row chooses
    // what is already set.
    QVERIFY(SendATCommand(u"AT^SRTC=5,1"_s).isOk());
    openOnSettings();
    m_env->phone->newCommands();
    m_env->host.setStatusPanelText(MainPanel::Message, u"stará zpráva"_s);
    choose(box, entry);
    QCOMPARE(m_env->phone->newCommands(), QStringList{sent});
    QCOMPARE(m_env->window->findChild<QPushButton *>(u"Command2"_s)->isEnabled(), testEnabled);
    // The simulated phone has tones 0 to 15 only: tone 40 is refused as a real phone would.
    QCOMPARE(m_env->commErrors(), entry == u"41"_s ? 1 : 0);
    // A successful command clears the old message. After the refused tone 40 the panel is not
    // compared, as the error count covers that case.
    if (entry != u"41"_s)
        QCOMPARE(m_env->host.statusPanelText(MainPanel::Message), QString());
}

void TestPhoneSettings::ringTestAndVibration()
{
    startPhone();
    QVERIFY(SendATCommand(u"AT^SRTC=5,1;+CVIB=0"_s).isOk());
    openOnSettings();
    auto *test = m_env->window->findChild<QPushButton *>(u"Command2"_s);
    m_env->phone->newCommands();
    // The same bare AT^SRTC starts and stops the ringing, so the caption is what tells the user
    // which of the two the next click does. It may change only after the phone has accepted the
    // command.
    test->click();
    QCOMPARE(test->text(), u"Stop"_s);
    test->click();
    QCOMPARE(test->text(), u"Test"_s);
    QCOMPARE(m_env->phone->newCommands(), (QStringList{u"AT^SRTC"_s, u"AT^SRTC"_s}));
    // Without an answer the caption stays and nothing is reported.
    QVERIFY(m_env->phone->control(u"refuse ^SRTC"_s));
    test->click();
    QCOMPARE(test->text(), u"Test"_s);
    QCOMPARE(m_env->commErrors(), 0);

    // A phone without vibration control refuses: no message, the box keeps the choice.
    auto *vibration = m_env->window->findChild<QCheckBox *>(u"Check1"_s);
    QVERIFY(m_env->phone->control(u"refuse +CVIB="_s));
    vibration->click();
    QCOMPARE(vibration->checkState(), Qt::Checked);
    // Only the last command is compared, because the list still contains the ^SRTC refused just
    // before.
    QCOMPARE(m_env->phone->newCommands().last(), u"AT+CVIB=1"_s);
    QCOMPARE(m_env->commErrors(), 0);
    // No answer at all is the communication error.
    QVERIFY(m_env->phone->control(u"fault silence"_s));
    vibration->click();
    QCOMPARE(m_env->commErrors(), 1);
}

// Choosing a value waits for the phone's answer while events are still handled, so the user can
// reach the other controls during the exchange. The test makes such choices from a timer that
// fires within the wait.
void TestPhoneSettings::choiceWhileAnExchangeWaits()
{
    startPhone();
    QVERIFY(SendATCommand(u"AT+CLVL=2;^SRTC=4,2;+CVIB=0"_s).isOk());
    openOnSettings();
    QComboBox *speaker = combo(u"Combo3"_s);
    QComboBox *melody = combo(u"Combo1"_s);
    QComboBox *ring = combo(u"Combo2"_s);
    auto *vibration = m_env->window->findChild<QCheckBox *>(u"Check1"_s);
    QCOMPARE((QStringList{speaker->currentText(), melody->currentText(), ring->currentText()}),
             (QStringList{u"2"_s, u"5"_s, u"2"_s}));
    m_env->phone->newCommands();

    // A slow phone: the answer to the first Down is held while the user goes on choosing.
    // Nothing of that is sent, and each control shows at once what it showed before.
    QVERIFY(m_env->phone->control(u"hold"_s));
    bool waiting = false;
    QStringList shownMeanwhile;
    // Armed before the key press below, which does not return until the answer is released. The
    // window as context object cancels the timer if the window is destroyed first.
    QTimer::singleShot(100, m_env->window, [&] {
        waiting = ExchangeInProgress();
        QTest::keyClick(speaker, Qt::Key_Down);
        QTest::keyClick(melody, Qt::Key_Down);
        QTest::keyClick(ring, Qt::Key_Up);
        vibration->click();
        // Taken before the release, so that a control put right only after the answer would still
        // be caught.
        shownMeanwhile = QStringList{speaker->currentText(), melody->currentText(), ring->currentText(),
                                     QString::number(vibration->checkState())};
        m_env->phone->control(u"release"_s);
    });
    QTest::keyClick(speaker, Qt::Key_Down);
    QVERIFY(waiting);
    // The speaker shows 3, not 2: the first Down moved it from 2 to 3 and is the choice being
    // sent. The second Down would give 4 and is taken back at once, as are the changes to melody,
    // ring volume and vibration.
    QCOMPARE(shownMeanwhile, (QStringList{u"3"_s, u"5"_s, u"2"_s, QString::number(Qt::Unchecked)}));
    QCOMPARE(m_env->phone->newCommands(), QStringList{u"AT+CLVL=3"_s});
    QCOMPARE(m_env->commErrors(), 0);

    // The phone holds what the boxes show; once the answer is in, a choice is sent again.
    m_env->window->showPage(0);
    m_env->window->showPage(1);
    QCOMPARE((QStringList{speaker->currentText(), melody->currentText(), ring->currentText()}),
             (QStringList{u"3"_s, u"5"_s, u"2"_s}));
    QCOMPARE(vibration->checkState(), Qt::Unchecked);
    m_env->phone->newCommands();
    QTest::keyClick(speaker, Qt::Key_Down);
    vibration->click();
    QCOMPARE(m_env->phone->newCommands(), (QStringList{u"AT+CLVL=4"_s, u"AT+CVIB=1"_s}));
    QCOMPARE(vibration->checkState(), Qt::Checked);
}

void TestPhoneSettings::typedRingVolumeIsNotSent()
{
    startPhone();
    QVERIFY(SendATCommand(u"AT^SRTC=4,2"_s).isOk());
    openOnSettings();
    QComboBox *ring = combo(u"Combo2"_s);
    QCOMPARE(ring->currentText(), u"2"_s);
    m_env->phone->newCommands();
    // Typed and confirmed, an entry of the list or not: nothing is sent or added to the
    // list, and the box shows the phone's value again.
    for (const QString &typed : {u"7"_s, u"3"_s}) {
        // With the text selected, the typed digit replaces the "2" instead of being added to it.
        ring->lineEdit()->selectAll();
        QTest::keyClicks(ring, typed);
        QCOMPARE(ring->currentText(), typed);
        // By default an editable combo box answers Return by adding an unknown text to its list,
        // or by choosing the matching entry and emitting activated(). "7" tests the first case and
        // "3" the second; neither may happen here.
        QTest::keyClick(ring, Qt::Key_Return);
        QCOMPARE(ring->currentText(), u"2"_s);
    }
    QCOMPARE(ring->count(), 6);
    QCOMPARE(m_env->phone->newCommands(), QStringList());
    // An entry chosen from the list is sent.
    QTest::keyClick(ring, Qt::Key_Down);
    // Down moves from 2 to 3, the same value that was ignored when typed, and this time it is
    // sent.
    QCOMPARE(ring->currentText(), u"3"_s);
    QCOMPARE(m_env->phone->newCommands(), QStringList{u"AT^SRTC= ,3"_s});
}

// The second number of a +CCFC line is a sum of call classes: 1 voice, 2 data, 4 fax. The first is
// 1 for an active line and 0 for an inactive one. An inactive line counts for the class asked for
// if its sum contains that class, so 0,7 answers for voice, data and fax alike.
void TestPhoneSettings::forwardingReplies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("callClass");
    QTest::addColumn<bool>("withDelay");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("delay");
    QTest::addColumn<bool>("notSet");
    const QString ok = u"\r\nOK\r\n"_s;
    QTest::newRow("no reply, with its delay")
        << u"\r\n+CCFC: 1,1,\"+420602111222\",145,,,20\r\n+CCFC: 0,2\r\n+CCFC: 0,4\r\n"_s + ok << 1 << true
        << u"+420602111222"_s << u"20"_s << false;
    // The voice number must not be shown for data: the line for class 2 decides, and it says
    // inactive.
    QTest::newRow("data not set beside an active voice line")
        << u"\r\n+CCFC: 1,1,\"+420602111222\",145,,,20\r\n+CCFC: 0,2\r\n"_s + ok << 2 << false << QString()
        << QString() << true;
    // Not active for a set of classes is not active for each class in it.
    QTest::newRow("nothing forwarded, asked for voice")
        << u"\r\n+CCFC: 0,7\r\n"_s + ok << 1 << false << QString() << QString() << true;
    QTest::newRow("nothing forwarded, asked for fax")
        << u"\r\n+CCFC: 0,7\r\n"_s + ok << 4 << false << QString() << QString() << true;
    QTest::newRow("every class, asked for data")
        << u"\r\n+CCFC: 0,255\r\n"_s + ok << 2 << false << QString() << QString() << true;
    // 6 is 4 + 2 and 10 is 8 + 2, so neither contains 1. The reply says nothing about voice, and
    // the state stays unknown: no number, and notSet false as well.
    QTest::newRow("classes without the one asked for")
        << u"\r\n+CCFC: 0,6\r\n+CCFC: 0,10\r\n"_s + ok << 1 << false << QString() << QString() << false;
    // 13 is 8 + 4 + 1 and so contains voice.
    QTest::newRow("voice among other classes")
        << u"\r\n+CCFC: 0,13\r\n"_s + ok << 1 << false << QString() << QString() << true;
    // The delay of 30 belongs to the line for class 2. The voice line has none, so the delay must
    // stay empty and not be taken from its neighbour.
    QTest::newRow("active line without a delay field")
        << u"\r\n+CCFC: 1,1,\"603123456\",129\r\n+CCFC: 1,2,\"603999\",129,,,30\r\n"_s + ok << 1 << true
        << u"603123456"_s << QString() << false;
}

void TestPhoneSettings::forwardingReplies()
{
    QFETCH(QString, reply);
    QFETCH(int, callClass);
    QFETCH(bool, withDelay);
    QFETCH(QString, number);
    QFETCH(QString, delay);
    QFETCH(bool, notSet);
    const sr::ForwardingState state = sr::ForwardingOf(reply, callClass, withDelay);
    // An absent value and an empty one both compare as an empty text here; notSet is what
    // separates "not set" from "not told".
    QCOMPARE(state.number.value_or(QString()), number);
    QCOMPARE(state.delay.value_or(QString()), delay);
    QCOMPARE(state.notSet, notSet);
}

void TestPhoneSettings::forwardingCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected");
    QTest::newRow("query busy") << sr::ForwardingQuery(1) << u"AT+CCFC= 1,2"_s;
    // The arguments are reason, number, class and delay. A number with a leading + gets type 145,
    // the others 129.
    QTest::newRow("register no reply with delay") << sr::ForwardingRegister(2, u"+420602111222"_s, 1, u"20"_s)
                                                  << u"AT+CCFC= 2,3,\"+420602111222\",145, 1,,,20"_s;
    // A single space stands for no delay chosen, and the command then ends after the class.
    QTest::newRow("register no reply, blank delay")
        << sr::ForwardingRegister(2, u"603123456"_s, 1, u" "_s) << u"AT+CCFC= 2,3,\"603123456\",129, 1"_s;
    // The delay of 20 is passed in but left out, since it belongs to reason 2, no reply.
    QTest::newRow("register unconditional fax")
        << sr::ForwardingRegister(0, u"603123456"_s, 4, u"20"_s) << u"AT+CCFC= 0,3,\"603123456\",129, 4"_s;
    // For no reply the given text is replaced by an empty quoted number with type 129, and the
    // delay follows even when it is a space.
    QTest::newRow("erase no reply keeps the blank delay")
        << sr::ForwardingErase(2, u"Jan (1)"_s, 1, u" "_s) << u"AT+CCFC= 2,4,\"\",129, 1, "_s;
    // For the other reasons the number's place is empty without quotes, yet the type still follows
    // the text given: "+4206" makes it 145.
    QTest::newRow("erase busy data") << sr::ForwardingErase(1, u"+4206"_s, 2, u" "_s)
                                     << u"AT+CCFC= 1,4,,145, 2"_s;
}

void TestPhoneSettings::forwardingCommands()
{
    QFETCH(QString, command);
    QFETCH(QString, expected);
    QCOMPARE(command, expected);
}

// Follows one forwarding through register, query, erase and refusal. The steps build on each
// other, because the simulated phone keeps the forwarding from one command to the next.
void TestPhoneSettings::forwardingRoundTrip()
{
    startPhone();
    ReportList *book = m_env->host.list(ListKind::PhoneBook);
    for (const auto &[name, number] : {std::pair{u""_s, u"111"_s}, std::pair{u"Jan"_s, u"+420602111222"_s}}) {
        // The tree takes ownership of the row in addTopLevelItem(), so it is not deleted here.
        auto *row = new QTreeWidgetItem;
        setCellText(row, PhoneBookColumn::Name, name);
        setCellText(row, PhoneBookColumn::Number, number);
        book->addTopLevelItem(row);
    }
    openOnSettings();
    QComboBox *number = combo(u"Combo7"_s);
    QCOMPARE(number->count(), 1);
    // The row without a name is left out of the box but still counts: Jan is the box's first entry
    // and carries 2, his place in the book.
    QCOMPARE(number->itemText(0), u"Jan (2)"_s);
    QCOMPARE(number->currentText(), u"???"_s);
    QVERIFY(!combo(u"Combo6"_s)->isEnabled());

    // Index 2 is the no-reply reason, the one with a delay, so the delay box becomes usable.
    combo(u"Combo4"_s)->setCurrentIndex(2);
    QVERIFY(combo(u"Combo6"_s)->isEnabled());
    number->setCurrentIndex(0);
    combo(u"Combo6"_s)->setCurrentText(u"20"_s);
    m_env->phone->newCommands();
    m_env->window->findChild<QPushButton *>(u"Command4"_s)->click();
    // The box shows "Jan (2)", but the command must carry the number from the book.
    QCOMPARE(m_env->phone->newCommands(), QStringList{u"AT+CCFC= 2,3,\"+420602111222\",145, 1,,,20"_s});

    // A change of call type forgets the shown state; the query brings it back.
    combo(u"Combo5"_s)->setCurrentIndex(1);
    combo(u"Combo5"_s)->setCurrentIndex(0);
    QCOMPARE(number->currentText(), u"???"_s);
    m_env->window->findChild<QPushButton *>(u"Command3"_s)->click();
    QCOMPARE(m_env->phone->newCommands(), QStringList{u"AT+CCFC= 2,2"_s});
    // The phone answers with the bare number, which is turned back into the book entry.
    QCOMPARE(number->currentText(), u"Jan (2)"_s);
    QCOMPARE(combo(u"Combo6"_s)->currentText(), u"20"_s);

    m_env->window->findChild<QPushButton *>(u"Command5"_s)->click();
    // The erase carries the 20 that the query has just put back into the delay box.
    QCOMPARE(m_env->phone->newCommands(), QStringList{u"AT+CCFC= 2,4,\"\",129, 1,20"_s});
    // "Not set" appears straight after the erase, without another query to the phone.
    QCOMPARE(number->currentText(), u"Není nastaveno"_s);
    // Nothing forwarded at all is "+CCFC: 0,7", voice among its classes: not set either.
    m_env->window->findChild<QPushButton *>(u"Command3"_s)->click();
    QCOMPARE(m_env->phone->newCommands(), QStringList{u"AT+CCFC= 2,2"_s});
    QCOMPARE(number->currentText(), u"Není nastaveno"_s);
    QCOMPARE(combo(u"Combo6"_s)->currentText(), u" "_s);
    QCOMPARE(m_env->commErrors(), 0);

    // The network's refusal is the communication error and forgets the state.
    QVERIFY(m_env->phone->control(u"refuse +CCFC"_s));
    m_env->window->findChild<QPushButton *>(u"Command3"_s)->click();
    QCOMPARE(number->currentText(), u"???"_s);
    QCOMPARE(m_env->commErrors(), 1);
}

void TestPhoneSettings::forwardingNumberChecked()
{
    startPhone();
    openOnSettings();
    m_env->phone->newCommands();
    // Three texts that must not reach the phone: the mark for an unknown state, a text whose quote
    // would end the number field so that the rest reads as a further command, and an empty one.
    for (const QString &typed : {u"???"_s, u"603\",129,1;+CPWD=\"SC\""_s, u""_s}) {
        combo(u"Combo7"_s)->setCurrentText(typed);
        // One message is expected for each text and must be registered before the click that
        // brings it up.
        m_env->dialogs.expectMessage(MsgButton::Ok, u"není platné telefonní číslo"_s);
        m_env->window->findChild<QPushButton *>(u"Command4"_s)->click();
    }
    QCOMPARE(m_env->phone->newCommands(), QStringList());
}

// The class has Q_OBJECT in a .cpp file, so its moc output is included below; without it the
// meta-object code would be missing when linking.
TELKAVO_TEST_MAIN(TestPhoneSettings)
#include "tst_phonesettings.moc"

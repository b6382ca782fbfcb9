// The security page of the phone-information window and the change-code dialog against
// the simulated phone: lock states read when the page is shown, the key lock, the device
// lock, the PIN request and fixed dialling with their codes, call barring and its status,
// the codes changed (a new PIN2 kept as typed in the secret store), and the codes hidden
// in the debug log.

#include "PhoneInfoTestEnv.h"
#include "link/ATEngine.h"
#include "link/DebugLog.h"
#include "phoneinfo/ChangeCodeDialog.h"
#include "phoneinfo/PhoneInfoWindow.h"
#include "phoneinfo/SecurityPage.h"
#include "phoneinfo/SettingsReplies.h"
#include "platform/SecretStore.h"
#include "settings/SettingsRecord.h"
#include "support/TestMain.h"
#include "support/WhenModal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using platform::MsgButton;
namespace sr = settingsreplies;

// Drives the security page and the change-code dialog through their widgets and checks the
// commands that reach the simulated phone. A typical test starts the phone, opens the page,
// empties the list of received commands, acts on a widget and then compares the new commands, the
// check boxes, the status message and the count of communication errors. A grey box stands for a
// state the phone has not told. The environment is rebuilt for each test function and data row, so
// phone state set in one does not reach the next. A few tests only call the static rules and reply
// readers and start no phone.
class TestPhoneSecurity : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void codeRules_data();
    void codeRules();
    void barringStatusReplies_data();
    void barringStatusReplies();
    void codesHiddenInTheDebugLog_data();
    void codesHiddenInTheDebugLog();
    void locksReadWhenShown();
    void keyLock();
    void fixedDiallingWithPin2();
    void greyBoxSendsNothing();
    void clicksNeverMakeABoxGrey_data();
    void clicksNeverMakeABoxGrey();
    void pinRequestRefused();
    void refusalInEveryErrorForm_data();
    void refusalInEveryErrorForm();
    void barring();
    void pin2ChangeKeptAsTyped();
    void refusedPin2ChangeKeepsTheOldOne();
    void pinChangeAndNoAnswer();
    void codeButtonOpensTheDialogAndRereads();

private:
    void startPhone(const QString &extraState = QString());
    SecurityPage *openOnSecurity();
    QCheckBox *check(const QString &name) { return m_env->window->findChild<QCheckBox *>(name); }
    QLineEdit *edit(const QString &name) { return m_env->window->findChild<QLineEdit *>(name); }
    QPushButton *button(const QString &name) { return m_env->window->findChild<QPushButton *>(name); }

    // Owns the phone, the window and the recorded dialogs of the running test; the helpers above
    // need it, so they work only between init() and cleanup().
    std::unique_ptr<PhoneInfoTestEnv> m_env;
};

// Qt Test calls this before each test function, and for data-driven ones before each row.
void TestPhoneSecurity::init()
{
    m_env = std::make_unique<PhoneInfoTestEnv>();
}

void TestPhoneSecurity::cleanup()
{
    // The problems are fetched first and the environment is destroyed before the check, because a
    // failing QVERIFY2 returns at once and would skip the reset.
    const QString problems = m_env->finish();
    m_env.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// The extra state holds one setting per line, such as "pin2 0123\n". Empty parts are skipped, so
// the closing line break adds no entry and an empty string gives an empty list.
void TestPhoneSecurity::startPhone(const QString &extraState)
{
    QVERIFY(m_env->startPhone(extraState.split(u'\n', Qt::SkipEmptyParts)));
    // Refusals as plain "ERROR", as the phone gives them out of the box.
    QVERIFY(SendATCommand(u"AT+CMEE=0"_s).isOk());
    // newCommands() hands out what arrived since its last call; dropping the result here keeps the
    // AT+CMEE=0 above out of the lists that tests compare.
    m_env->phone->newCommands();
}

// Showing page 2 is what makes the page query the locks, so its commands are already on the
// phone's list on return. Tests that look only at later commands call newCommands() once more.
SecurityPage *TestPhoneSecurity::openOnSecurity()
{
    m_env->window = PhoneInfoWindow::Open(m_env->host);
    m_env->window->showPage(2);
    return qobject_cast<SecurityPage *>(m_env->window->page(2));
}

// A usable code has at least four characters, all of them digits; the four blanks pass on length
// and must fail on content.
void TestPhoneSecurity::codeRules_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("usable");
    QTest::newRow("three digits") << u"123"_s << false;
    QTest::newRow("four digits") << u"1234"_s << true;
    QTest::newRow("leading zero") << u"0123"_s << true;
    QTest::newRow("a letter among them") << u"12a4"_s << false;
    QTest::newRow("four blanks") << u"    "_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestPhoneSecurity::codeRules()
{
    QFETCH(QString, code);
    QFETCH(bool, usable);
    QCOMPARE(SecurityPage::CodeUsable(code), usable);
    // The dialog: any numeric old code, a new one longer than 3, confirmed exactly.
    QCOMPARE(ChangeCodeDialog::MayChange(u"1"_s, code, code), usable);
    // As the old code the same text meets a milder rule: "123" is accepted although it is too
    // short for a new code, while blanks, nothing and "12a4" are refused. The letter needs its own
    // condition because trimming leaves it non-empty.
    QCOMPARE(ChangeCodeDialog::MayChange(code, u"5678"_s, u"5678"_s),
             !code.trimmed().isEmpty() && code != u"12a4"_s);
    // Both new codes are valid by themselves and differ in the last digit, so only the comparison
    // with the confirmation can refuse them.
    QVERIFY(!ChangeCodeDialog::MayChange(u"1111"_s, u"5678"_s, u"5679"_s));
}

// A status line is "state,class" with class 1 for voice, 2 for data and 4 for fax. The expected
// text has one place per class in that order.
void TestPhoneSecurity::barringStatusReplies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("status"); // voice, data, fax: 1, 0 or - for not given
    const QString ok = u"\r\nOK\r\n"_s;
    // "1,1" sets voice to 1 and "0,4" sets fax to 0; no line names class 2, so the middle place
    // stays "-".
    QTest::newRow("voice on, fax off, data not given")
        << u"\r\n+CLCK: 1,1\r\n+CLCK: 0,4\r\n"_s + ok << u"1-0"_s;
    QTest::newRow("all three") << u"\r\n+CLCK: 0,1\r\n+CLCK: 1,2\r\n+CLCK: 1,4\r\n"_s + ok << u"011"_s;
    // A state without a class can't be assigned to voice, data or fax, so none of them gets a
    // value.
    QTest::newRow("status alone") << u"\r\n+CLCK: 1\r\n"_s + ok << u"---"_s;
    // Reading stops after three lines: the fourth, "1,4", would turn fax on, but the result stays
    // "0--".
    QTest::newRow("only three passes")
        << u"\r\n+CLCK: 0,1\r\n+CLCK: 0,1\r\n+CLCK: 0,1\r\n+CLCK: 1,4\r\n"_s + ok << u"0--"_s;
    // Class 8 is none of the three and must not spill into one of them.
    QTest::newRow("a class of its own") << u"\r\n+CLCK: 1,8\r\n"_s + ok << u"---"_s;
}

void TestPhoneSecurity::barringStatusReplies()
{
    QFETCH(QString, reply);
    QFETCH(QString, status);
    const auto got = sr::BarringStatusOf(reply);
    QString text;
    // An unset optional gives "-", otherwise true gives "1" and false "0", so a failed comparison
    // shows the three places at a glance.
    for (const auto &s : got)
        text += !s ? u'-' : *s ? u'1' : u'0';
    QCOMPARE(text, status);
}

// Only the codes are replaced. The lock's name, the digit for on or off and the class after the
// code stay readable, and a code change has two codes to hide.
void TestPhoneSecurity::codesHiddenInTheDebugLog_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("masked");
    QTest::newRow("barring on") << u"AT+CLCK=AO,1,0123, 7"_s << u"AT+CLCK=AO,1,****, 7"_s;
    QTest::newRow("fixed dialling") << u"AT+CLCK=\"FD\", 1,1234"_s << u"AT+CLCK=\"FD\", 1,****"_s;
    QTest::newRow("code change") << u"AT+CPWD=\"P2\",0123,4567"_s << u"AT+CPWD=\"P2\",****,****"_s;
}

void TestPhoneSecurity::codesHiddenInTheDebugLog()
{
    QFETCH(QString, text);
    QFETCH(QString, masked);
    QCOMPARE(MaskSecretCodes(text), masked);
    // The phone's echo in a reply too.
    QCOMPARE(MaskSecretCodes(text + u"\r\r\nOK\r\n"_s), masked + u"\r\r\nOK\r\n"_s);
}

void TestPhoneSecurity::locksReadWhenShown()
{
    startPhone();
    // Switches fixed dialling on behind the page's back, so that one box has to come up ticked and
    // the test can tell a real reading from a default.
    QVERIFY(SendATCommand(u"AT+CLCK=\"FD\",1,1234"_s).isOk());
    m_env->phone->newCommands();
    openOnSecurity();
    // A plain AT goes first, then one query per lock in the fixed order PS, SC, FD, CS. The test
    // below that refuses a single query relies on this order.
    QCOMPARE(m_env->phone->newCommands(), (QStringList{u"AT"_s, u"AT+CLCK=\"PS\",2"_s, u"AT+CLCK=\"SC\",2"_s,
                                                       u"AT+CLCK=\"FD\",2"_s, u"AT+CLCK=\"CS\",2"_s}));
    QCOMPARE(check(u"Check8"_s)->checkState(), Qt::Checked);
    for (const QString &name : {u"Check2"_s, u"Check3"_s, u"Check4"_s})
        QCOMPARE(check(name)->checkState(), Qt::Unchecked);
    // The barring boxes are grey because showing the page sends no barring query; the list above
    // has none.
    for (const QString &name : {u"Check5"_s, u"Check6"_s, u"Check7"_s})
        QCOMPARE(check(name)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(m_env->window->findChild<QComboBox *>(u"Combo9"_s)->currentText(), u"Všechny"_s);
    // No PIN2 has been typed yet, so the button for fixed dialling is off.
    QVERIFY(!button(u"Command12"_s)->isEnabled());

    // A refused query leaves its box grey; no answer at all greys every box.
    QVERIFY(m_env->phone->control(u"refuse +CLCK 1"_s));
    // Leaving the page and coming back makes it read the locks again. The refusal covers one
    // +CLCK, which is the first query, PS, and so hits Check3; the later FD answer still ticks
    // Check8.
    m_env->window->showPage(0);
    m_env->window->showPage(2);
    QCOMPARE(check(u"Check3"_s)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(check(u"Check8"_s)->checkState(), Qt::Checked);
    QVERIFY(m_env->phone->control(u"fault silence"_s));
    m_env->window->showPage(0);
    m_env->window->showPage(2);
    for (const QString &name : {u"Check2"_s, u"Check3"_s, u"Check4"_s, u"Check8"_s})
        QCOMPARE(check(name)->checkState(), Qt::PartiallyChecked);
    // A silent phone costs one error for the whole reading, not one for each of the four locks.
    QCOMPARE(m_env->commErrors(), 1);
    // The window must not stay busy after the failed reading.
    QVERIFY(!m_env->window->isBusy());
}

void TestPhoneSecurity::keyLock()
{
    startPhone();
    openOnSecurity();
    m_env->phone->newCommands();
    // This box acts on the click itself, with no code and no button; the lists below show exactly
    // one command and no query afterwards.
    check(u"Check2"_s)->click();
    QCOMPARE(m_env->phone->newCommands(), QStringList{u"AT+CLCK=\"CS\", 1"_s});
    QCOMPARE(check(u"Check2"_s)->checkState(), Qt::Checked);
    // Without an answer the box turns grey, silently.
    QVERIFY(m_env->phone->control(u"fault silence"_s));
    // The click would untick the box, but as the phone confirms nothing the box must show neither
    // state.
    check(u"Check2"_s)->click();
    QCOMPARE(check(u"Check2"_s)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(m_env->commErrors(), 0);
    QCOMPARE(m_env->host.statusPanelText(MainPanel::Message), QString());
}

void TestPhoneSecurity::fixedDiallingWithPin2()
{
    // The leading zero matters: a PIN2 handled as a number would reach the phone as 123.
    startPhone(u"pin2 0123\n"_s);
    openOnSecurity();
    m_env->phone->newCommands();
    // Typing through key events checks that the button follows the text: off at three digits, on
    // at the fourth.
    QTest::keyClicks(edit(u"Text11"_s), u"012"_s);
    QVERIFY(!button(u"Command12"_s)->isEnabled());
    QTest::keyClicks(edit(u"Text11"_s), u"3"_s);
    QVERIFY(button(u"Command12"_s)->isEnabled());
    check(u"Check8"_s)->click();
    button(u"Command12"_s)->click();
    // One command for the two clicks: ticking the box sends nothing, and the button sends the
    // box's digit with the typed code.
    QCOMPARE(m_env->phone->newCommands(), QStringList{u"AT+CLCK=\"FD\", 1,0123"_s});
    QCOMPARE(m_env->host.statusPanelText(MainPanel::Message), QString());
    // The page shown again reads the lock as the phone has it now.
    m_env->window->showPage(0);
    m_env->window->showPage(2);
    QCOMPARE(check(u"Check8"_s)->checkState(), Qt::Checked);

    // A wrong PIN2: the box turns grey; the PIN2 of the settings is neither used nor changed.
    Configuration.PIN2 = u"9999"_s;
    edit(u"Text11"_s)->setText(u"5555"_s);
    check(u"Check8"_s)->click();
    button(u"Command12"_s)->click();
    // Only the last command is compared, since the list also holds the queries from showing the
    // page again. The digit is 0 because the click unticked the box.
    QCOMPARE(m_env->phone->newCommands().last(), u"AT+CLCK=\"FD\", 0,5555"_s);
    QCOMPARE(check(u"Check8"_s)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(m_env->host.statusPanelText(MainPanel::Message), u"Chyba hesla"_s);
    // The stored 9999 differs from the typed 5555, so the command and this value together show
    // that the two are kept apart.
    QCOMPARE(Configuration.PIN2, u"9999"_s);
    QCOMPARE(edit(u"Text11"_s)->maxLength(), 8);
    QCOMPARE(edit(u"Text11"_s)->echoMode(), QLineEdit::Password);
}

void TestPhoneSecurity::greyBoxSendsNothing()
{
    startPhone();
    // Without a count the refusal lasts until "refuse none", so all lock boxes come up grey. It is
    // lifted before the clicks, which leaves the grey boxes as the reason for the silence.
    QVERIFY(m_env->phone->control(u"refuse +CLCK"_s));
    openOnSecurity();
    QVERIFY(m_env->phone->control(u"refuse none"_s));
    m_env->phone->newCommands();
    edit(u"Text9(0)"_s)->setText(u"1111"_s);
    edit(u"Text9(1)"_s)->setText(u"0000"_s);
    edit(u"Text11"_s)->setText(u"1234"_s);
    for (const QString &name : {u"Command11(0)"_s, u"Command11(1)"_s, u"Command12"_s}) {
        // The codes are long enough and the buttons are on; the click itself has to notice that a
        // grey box offers no digit to send.
        QVERIFY(button(name)->isEnabled());
        button(name)->click();
    }
    QCOMPARE(m_env->phone->newCommands(), QStringList());
}

// Two kinds of box share the test. Vibration and the key lock send a command on each click and
// have no code; the other three send nothing until their button is pressed with a code, so their
// list of click commands is empty.
void TestPhoneSecurity::clicksNeverMakeABoxGrey_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("refusal"); // greys the box when the page is read
    QTest::addColumn<QStringList>("clicksSend");
    QTest::addColumn<QString>("code"); // typed into the box's code box before "Nastavit"
    QTest::addColumn<QString>("applySends");
    QTest::newRow("Vibrace") << 1 << u"Check1"_s << u"refuse +CVIB?"_s
                             << QStringList{u"AT+CVIB=1"_s, u"AT+CVIB=0"_s, u"AT+CVIB=1"_s} << QString()
                             << QString();
    // Four refusals cover exactly the four lock queries of the page, so the box is grey whichever
    // of them belongs to it.
    QTest::newRow("Zamčení klávesnice")
        << 2 << u"Check2"_s << u"refuse +CLCK 4"_s
        << QStringList{u"AT+CLCK=\"CS\", 1"_s, u"AT+CLCK=\"CS\", 0"_s, u"AT+CLCK=\"CS\", 1"_s} << QString()
        << QString();
    QTest::newRow("Kontrola SIM") << 2 << u"Check3"_s << u"refuse +CLCK 4"_s << QStringList() << u"0000"_s
                                  << u"AT+CLCK=\"PS\", 1,0000"_s;
    QTest::newRow("PIN při zapnutí") << 2 << u"Check4"_s << u"refuse +CLCK 4"_s << QStringList() << u"1111"_s
                                     << u"AT+CLCK=\"SC\", 1,1111"_s;
    QTest::newRow("Pouze z tel. seznamu") << 2 << u"Check8"_s << u"refuse +CLCK 4"_s << QStringList()
                                          << u"1234"_s << u"AT+CLCK=\"FD\", 1,1234"_s;
}

void TestPhoneSecurity::clicksNeverMakeABoxGrey()
{
    QFETCH(int, page);
    QFETCH(QString, box);
    QFETCH(QString, refusal);
    QFETCH(QStringList, clicksSend);
    QFETCH(QString, code);
    QFETCH(QString, applySends);
    startPhone();
    QVERIFY(m_env->phone->control(refusal));
    // The window is opened here and not by openOnSecurity(), because the vibration box is on page
    // 1.
    m_env->window = PhoneInfoWindow::Open(m_env->host);
    m_env->window->showPage(page);
    QCheckBox *b = check(box);
    QCOMPARE(b->checkState(), Qt::PartiallyChecked);
    QVERIFY(m_env->phone->control(u"refuse none"_s));
    m_env->phone->newCommands();
    // Grey is the phone's unknown alone: the user's clicks and Space toggle ticked and unticked.
    b->click();
    // The sequence is grey, ticked, unticked, ticked. The third step is the telling one: an
    // ordinary tristate QCheckBox goes from unticked to grey.
    QCOMPARE(b->checkState(), Qt::Checked);
    QTest::keyClick(b, Qt::Key_Space);
    QCOMPARE(b->checkState(), Qt::Unchecked);
    b->click();
    QCOMPARE(b->checkState(), Qt::Checked);
    QCOMPARE(m_env->phone->newCommands(), clicksSend);
    // Rows without a code are done, as their boxes have already sent their commands on the clicks.
    if (code.isEmpty())
        return;
    // A box the user ticked is set with its digit.
    const QString codeBox = box == u"Check3" ? u"Text9(1)"_s : box == u"Check4" ? u"Text9(0)"_s : u"Text11"_s;
    // Check4 goes with index 0 and Check3 with index 1 of the paired code boxes and buttons;
    // Check8 has its own pair, Text11 and Command12.
    const QString apply = box == u"Check3"   ? u"Command11(1)"_s
                          : box == u"Check4" ? u"Command11(0)"_s
                                             : u"Command12"_s;
    edit(codeBox)->setText(code);
    button(apply)->click();
    QCOMPARE(m_env->phone->newCommands(), QStringList{applySends});
    QCOMPARE(b->checkState(), Qt::Checked);
    QCOMPARE(m_env->host.statusPanelText(MainPanel::Message), QString());
}

void TestPhoneSecurity::pinRequestRefused()
{
    startPhone();
    // The request has to be on before the page is read, so that the click below unticks the box
    // and asks for 0.
    QVERIFY(SendATCommand(u"AT+CLCK=\"SC\",1,1111"_s).isOk());
    openOnSecurity();
    m_env->phone->newCommands();
    QCOMPARE(check(u"Check4"_s)->checkState(), Qt::Checked);
    check(u"Check4"_s)->click();
    edit(u"Text9(0)"_s)->setText(u"1112"_s);
    button(u"Command11(0)"_s)->click();
    QCOMPARE(m_env->phone->newCommands(), QStringList{u"AT+CLCK=\"SC\", 0,1112"_s});
    QCOMPARE(check(u"Check4"_s)->checkState(), Qt::PartiallyChecked);
    // The refusal shows its text in the status bar and greys the box, and the error count below
    // stays at 0: the phone did answer.
    QCOMPARE(m_env->host.statusPanelText(MainPanel::Message), u"Chyba hesla, nebo již nastaveno"_s);
    QCOMPARE(m_env->commErrors(), 0);
    // The refused attempt left the box grey, and a grey box sends nothing, so it is set back to
    // unticked before the right code is tried. The success then clears the old message.
    check(u"Check4"_s)->setCheckState(Qt::Unchecked);
    edit(u"Text9(0)"_s)->setText(u"1111"_s);
    button(u"Command11(0)"_s)->click();
    QCOMPARE(m_env->host.statusPanelText(MainPanel::Message), QString());
    // No answer is the communication error.
    QVERIFY(m_env->phone->control(u"fault silence"_s));
    button(u"Command11(0)"_s)->click();
    QCOMPARE(m_env->commErrors(), 1);
}

void TestPhoneSecurity::refusalInEveryErrorForm_data()
{
    // A phone reports a wrong code as plain "ERROR" or, with extended error reports on,
    // as "+CME ERROR: 16" or "+CME ERROR: incorrect password": all three are a refusal,
    // not a communication error.
    QTest::addColumn<int>("cmee");
    // The number is the AT+CMEE setting: 0 for plain "ERROR", 1 for a numeric and 2 for a worded
    // report.
    QTest::newRow("ERROR") << 0;
    QTest::newRow("+CME ERROR: 16") << 1;
    QTest::newRow("+CME ERROR: text") << 2;
}

void TestPhoneSecurity::refusalInEveryErrorForm()
{
    QFETCH(int, cmee);
    startPhone(u"pin2 0123\n"_s);
    // Has to follow startPhone(), which sets the reports to 0.
    QVERIFY(SendATCommand(u"AT+CMEE="_s + QString::number(cmee)).isOk());
    openOnSecurity();
    check(u"Check8"_s)->setCheckState(Qt::Checked);
    edit(u"Text11"_s)->setText(u"5555"_s);
    button(u"Command12"_s)->click();
    QCOMPARE(check(u"Check8"_s)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(m_env->host.statusPanelText(MainPanel::Message), u"Chyba hesla"_s);

    // The dialog goes through the same error form with a wrong old PIN, so both readers of a
    // refusal are covered in one row.
    ChangeCodeDialog dialog(CodeKind::Pin, nullptr);
    dialog.setCodes(u"9999"_s, u"2222"_s, u"2222"_s);
    // The expected message and its answer are registered before change(), which shows the message
    // while it runs.
    m_env->dialogs.expectMessage(MsgButton::Ok, u"Chybné původní heslo"_s);
    QVERIFY(!dialog.change());
    QCOMPARE(m_env->commErrors(), 0);
    // The phone's verdict bears the program's name as its title.
    QCOMPARE(m_env->dialogs.last().title, u"Telkavo"_s);
}

void TestPhoneSecurity::barring()
{
    startPhone(u"barringpassword 0123\n"_s);
    openOnSecurity();
    m_env->phone->newCommands();
    auto *type = m_env->window->findChild<QComboBox *>(u"Combo8"_s);
    auto *callType = m_env->window->findChild<QComboBox *>(u"Combo9"_s);
    QCOMPARE(type->count(), 5);
    QVERIFY(!button(u"Command8"_s)->isEnabled());
    // Barring has its own password; the button for switching on was off until this text was set.
    edit(u"Text10"_s)->setText(u"0123"_s);
    callType->setCurrentIndex(0);
    button(u"Command8"_s)->click();
    // Index 0 of the call types sends class 1. After a successful setting the page asks for the
    // status itself, and the boxes below are filled from that answer: voice barred, data and fax
    // not.
    QCOMPARE(m_env->phone->newCommands(), (QStringList{u"AT+CLCK=AO,1,0123, 1"_s, u"AT+CLCK=AO,2"_s}));
    QCOMPARE(check(u"Check5"_s)->checkState(), Qt::Checked);
    QCOMPARE(check(u"Check6"_s)->checkState(), Qt::Unchecked);
    QCOMPARE(check(u"Check7"_s)->checkState(), Qt::Unchecked);

    // Another type asked for: its own status.
    type->setCurrentIndex(4);
    // Index 4 is IR, for which nothing is barred, so the tick left over from AO has to go.
    button(u"Command10"_s)->click();
    QCOMPARE(m_env->phone->newCommands(), QStringList{u"AT+CLCK=IR,2"_s});
    QCOMPARE(check(u"Check5"_s)->checkState(), Qt::Unchecked);

    // A wrong password and a refused status query: their texts, no communication error.
    type->setCurrentIndex(0);
    callType->setCurrentIndex(3);
    edit(u"Text10"_s)->setText(u"9999"_s);
    button(u"Command9"_s)->click();
    // Index 3 sends class 7, which is 1 + 2 + 4 for voice, data and fax. After the refusal no
    // status query follows, hence the single command.
    QCOMPARE(m_env->phone->newCommands(), QStringList{u"AT+CLCK=AO,0,9999, 7"_s});
    QCOMPARE(m_env->host.statusPanelText(MainPanel::Message), u"Nelze, nebo chyba hesla"_s);
    QVERIFY(m_env->phone->control(u"refuse +CLCK"_s));
    button(u"Command10"_s)->click();
    QCOMPARE(m_env->host.statusPanelText(MainPanel::Message), u"Nelze načíst"_s);
    // The refused query greys the box and does not leave the last known status standing.
    QCOMPARE(check(u"Check5"_s)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(m_env->commErrors(), 0);
}

void TestPhoneSecurity::pin2ChangeKeptAsTyped()
{
    startPhone(u"pin2 0123\n"_s);
    // PIN2 is put in the settings and in the secret store, so the test can see both replaced.
    Configuration.PIN2 = u"0123"_s;
    platform::StorePin2(u"0123"_s);
    ChangeCodeDialog dialog(CodeKind::Pin2, nullptr);
    QCOMPARE(dialog.windowTitle(), u"Změnit PIN2"_s);
    // The empty dialog offers no change; it becomes possible once old code, new code and
    // confirmation fit together.
    QVERIFY(!dialog.changeEnabled());
    dialog.setCodes(u"0123"_s, u"0456"_s, u"0456"_s);
    QVERIFY(dialog.changeEnabled());
    m_env->dialogs.expectMessage(MsgButton::Ok,
                                 u"PIN2 úspěšně změněn\r\n\r\nzměna promítnuta v Nastavení programu    "_s);
    QVERIFY(dialog.change());
    QCOMPARE(m_env->phone->newCommands().last(), u"AT+CPWD=\"P2\",0123,0456"_s);
    QCOMPARE(m_env->dialogs.last().title, u"Telkavo"_s);
    QCOMPARE(Configuration.PIN2, u"0456"_s);
    // Exactly one secret remains, the new one with its leading zero: the old entry was replaced,
    // not joined by a second.
    QCOMPARE(m_env->settings.secrets().secrets.values(), QStringList{u"0456"_s});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestPhoneSecurity::refusedPin2ChangeKeepsTheOldOne()
{
    startPhone(u"pin2 0123\n"_s);
    Configuration.PIN2 = u"0123"_s;
    platform::StorePin2(u"0123"_s);
    ChangeCodeDialog dialog(CodeKind::Pin2, nullptr);
    // The new code is valid and confirmed, so the wrong old code, 0999 for 0123, is the only
    // ground for refusal.
    dialog.setCodes(u"0999"_s, u"4567"_s, u"4567"_s);
    m_env->dialogs.expectMessage(MsgButton::Ok, u"Chybné původní heslo"_s);
    QVERIFY(!dialog.change());
    QCOMPARE(m_env->dialogs.last().icon, platform::MsgIcon::Critical);
    // Both places still hold the old PIN2; they may follow only a change the phone has confirmed.
    QCOMPARE(Configuration.PIN2, u"0123"_s);
    QCOMPARE(m_env->settings.secrets().secrets.values(), QStringList{u"0123"_s});
}

void TestPhoneSecurity::pinChangeAndNoAnswer()
{
    startPhone();
    ChangeCodeDialog dialog(CodeKind::Pin, nullptr);
    dialog.setCodes(u"1111"_s, u"2222"_s, u"2222"_s);
    m_env->dialogs.expectMessage(MsgButton::Ok, u"PIN úspěšně změněn"_s);
    QVERIFY(dialog.change());
    QCOMPARE(m_env->phone->newCommands().last(), u"AT+CPWD=\"SC\",1111,2222"_s);
    // Only PIN2 goes to the secret store; changing the ordinary PIN leaves it empty.
    QVERIFY(m_env->settings.secrets().secrets.isEmpty());

    ChangeCodeDialog device(CodeKind::DeviceCode, nullptr);
    QCOMPARE(device.windowTitle(), u"Změnit kód přístroje"_s);
    QVERIFY(m_env->phone->control(u"fault silence"_s));
    // The codes fit the dialog's rules, so change() gets as far as the phone and fails on the
    // silence, which counts as a communication error.
    device.setCodes(u"0000"_s, u"1234"_s, u"1234"_s);
    QVERIFY(!device.change());
    QCOMPARE(m_env->commErrors(), 1);
}

void TestPhoneSecurity::codeButtonOpensTheDialogAndRereads()
{
    startPhone();
    openOnSecurity();
    m_env->phone->newCommands();
    bool seen = false;
    // Set up before the click, because the click does not return until the modal dialog is closed.
    // The handler runs inside that click, so its reference to `seen` stays valid.
    WhenModal(u"Form17"_s, [&seen](QWidget *w) {
        seen = w->windowTitle() == u"Změnit PIN"_s;
        w->findChild<QPushButton *>(u"Command2"_s)->click();
    });
    button(u"Command13(0)"_s)->click();
    QVERIFY(seen);
    const QStringList sent = m_env->phone->newCommands();
    // Command2 closed the dialog without sending a code change.
    QVERIFY(!sent.join(u' ').contains(u"CPWD"_s));
    // The lock query shows that the page reads its locks again after the dialog, even though no
    // code was changed.
    QVERIFY2(sent.contains(u"AT+CLCK=\"CS\",2"_s), qPrintable(sent.join(u" | ")));
}

TELKAVO_TEST_MAIN(TestPhoneSecurity)
#include "tst_phonesecurity.moc"

// The readings of the phone's replies behind the menu "Telefon": which call is offered
// to the user, the menu's check marks, and the commands as the phone gets them.

#include "link/PhoneReply.h"
#include "phoneinfo/PhoneReplies.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace Qt::StringLiterals;
namespace pr = phonereplies;

// Feeds written-out modem replies to free functions of `phonereplies` and compares what they read,
// so no phone or window is needed. Qt Test runs a function with a `_data` partner once per row,
// and the row supplies both the reply and the expected values. The replies keep the modem's echo,
// line ends and final "OK" where these matter, because finding the result line among them is part
// of what is tested. Commands are compared character by character, blanks included.
class TestPhoneReplies : public QObject
{
    Q_OBJECT
private slots:
    void callToOffer_data();
    void callToOffer();
    void listedCallsKeepTheirOrderAndFields();
    void menuStates_data();
    void menuStates();
    void callerText_data();
    void callerText();
    void commands();
};

// In a +CLCC line the first three fields are the call's id, its direction (0 outgoing, 1 incoming)
// and its state (0 active, 1 held, 3 alerting, 4 incoming, 5 waiting). The rows offer a call only
// for direction 1 with state 4 or 5.
void TestPhoneReplies::callToOffer_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("number");

    const QString echo = u"AT+CLCC\r"_s;
    const QString ok = u"\r\nOK\r\n"_s;
    QTest::newRow("ringing") << echo + u"\r\n+CLCC: 1,1,4,0,0,\"+420777654321\",145\r\n"_s + ok << true << 4
                             << u"+420777654321"_s;
    // Unsolicited text may arrive ahead of the echo, so the reply can't be expected to begin with
    // the command.
    QTest::newRow("RING before the echo")
        << u"\r\nRING\r\n"_s + echo + u"\r\n+CLCC: 1,1,4,0,0,\"0601\",129\r\n"_s + ok << true << 4
        << u"0601"_s;
    // The call to offer is second here: 1,0,0 is the user's active call and 2,1,5 the waiting one,
    // so reading just the first line would miss it.
    QTest::newRow("waiting after the user's own call")
        << echo + u"\r\n+CLCC: 1,0,0,0,0,\"0602111333\",129\r\n+CLCC: 2,1,5,0,0,\"+420777654321\",145\r\n"_s +
               ok
        << true << 5 << u"+420777654321"_s;
    // The first quoted text of this reply is 0D4F from the +CREG line; the number has to come from
    // the quotes of the +CLCC line.
    QTest::newRow("+CREG with quotes inside the reply")
        << echo + u"\r\n+CREG: 2,1,\"0D4F\",\"26A9\"\r\n\r\n+CLCC: 1,1,4,0,0,\"+420603123456\",145\r\n"_s + ok
        << true << 4 << u"+420603123456"_s;
    // A missing number doesn't stop the offer: the call is still returned, with an empty number.
    QTest::newRow("hidden number") << echo + u"\r\n+CLCC: 1,1,4,0,0,\"\",128\r\n"_s + ok << true << 4
                                   << QString();
    QTest::newRow("no number field") << echo + u"\r\n+CLCC: 1,1,4,0,0\r\n"_s + ok << true << 4 << QString();
    // With no closing quote the number runs to the end of its line, giving 0601 without the line
    // end.
    QTest::newRow("opening quote alone")
        << echo + u"\r\n+CLCC: 1,1,4,0,0,\"0601\r\n"_s + ok << true << 4 << u"0601"_s;
    QTest::newRow("the user's outgoing call only")
        << echo + u"\r\n+CLCC: 1,0,0,0,0,\"0602111333\",129\r\n"_s + ok << false << 0 << QString();
    QTest::newRow("the user's call alerting")
        << echo + u"\r\n+CLCC: 1,0,3,0,0,\"0602\",129\r\n"_s + ok << false << 0 << QString();
    // Direction 1 is not enough: state 0 means the call is already being answered.
    QTest::newRow("incoming call already taken")
        << echo + u"\r\n+CLCC: 1,1,0,0,0,\"+420777654321\",145\r\n"_s + ok << false << 0 << QString();
    QTest::newRow("held incoming call")
        << echo + u"\r\n+CLCC: 1,1,1,0,0,\"0601\",129\r\n"_s + ok << false << 0 << QString();
    QTest::newRow("no call") << echo + ok << false << 0 << QString();
    // The id x is no number, so the entry is dropped although its direction 1 and state 4 would
    // qualify.
    QTest::newRow("broken line") << echo + u"\r\n+CLCC: x,1,4,0,0,\"0601\",129\r\n"_s + ok << false << 0
                                 << QString();
    QTest::newRow("empty reply") << QString() << false << 0 << QString();
}

void TestPhoneReplies::callToOffer()
{
    QFETCH(QString, reply);
    QFETCH(bool, offered);
    const auto call = pr::CallToOffer(reply);
    QCOMPARE(call.has_value(), offered);
    // Rows without an offered call end here, so their 0 and empty number are only fillers.
    if (!call)
        return;
    QTEST(call->state, "state");
    QTEST(call->number, "number");
    QCOMPARE(call->direction, 1);
}

void TestPhoneReplies::listedCallsKeepTheirOrderAndFields()
{
    // Unlike CallToOffer, the list keeps an outgoing held call and an active one. The second line
    // has blanks around its fields, which must not reach the numbers or the quoted text.
    const auto calls = pr::ListedCalls(u"AT+CLCC\r\r\n+CLCC: 1,0,1,0,0,\"0602\",129\r\n"
                                       u"+CLCC: 2 , 1 , 0 , 0 , 0 , \"+4207\" , 145\r\n\r\nOK\r\n"_s);
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.at(0).id, 1);
    QCOMPARE(calls.at(0).direction, 0);
    QCOMPARE(calls.at(0).state, 1);
    QCOMPARE(calls.at(0).number, u"0602"_s);
    QCOMPARE(calls.at(1).id, 2);
    QCOMPARE(calls.at(1).direction, 1);
    QCOMPARE(calls.at(1).state, 0);
    QCOMPARE(calls.at(1).number, u"+4207"_s);
}

// One reply goes to all three readers, so a row also proves that the other two don't mistake a
// foreign result line for their own.
void TestPhoneReplies::menuStates_data()
{
    // -1: the reply has no such result line.
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("keyLock");
    QTest::addColumn<int>("ringMode");
    QTest::addColumn<int>("vibration");

    QTest::newRow("lock on") << u"AT+CLCK=\"CS\",2\r\r\n+CLCK: 1\r\n\r\nOK\r\n"_s << 1 << -1 << -1;
    QTest::newRow("lock off") << u"\r\n+CLCK: 0\r\n\r\nOK\r\n"_s << 0 << -1 << -1;
    // 2 counts as locked, so the lock is not tested for the digit 1 alone.
    QTest::newRow("lock without a blank") << u"\r\n+CLCK:2\r\n"_s << 1 << -1 << -1;
    // A lock line without a digit reads as off, while a ring mode without one, further down, reads
    // as no value.
    QTest::newRow("lock with no digit") << u"\r\n+CLCK: \r\n"_s << 0 << -1 << -1;
    QTest::newRow("ring mode 2") << u"AT+CALM?\r\r\n+CALM: 2\r\n\r\nOK\r\n"_s << -1 << 2 << -1;
    // The mode is passed on as a number, even when it is as high as 7.
    QTest::newRow("ring mode 7") << u"\r\n+CALM: 7\r\n"_s << -1 << 7 << -1;
    QTest::newRow("ring mode no digit") << u"\r\n+CALM: x\r\n"_s << -1 << -1 << -1;
    QTest::newRow("vibration on") << u"AT+CVIB?\r\r\n+CVIB: 1\r\n\r\nOK\r\n"_s << -1 << -1 << 1;
    QTest::newRow("vibration off") << u"\r\n+CVIB: 0\r\n"_s << -1 << -1 << 0;
    QTest::newRow("nothing") << u"AT\r\r\nOK\r\n"_s << -1 << -1 << -1;
}

void TestPhoneReplies::menuStates()
{
    QFETCH(QString, reply);
    QFETCH(int, keyLock);
    QFETCH(int, ringMode);
    QFETCH(int, vibration);
    // Maps an empty optional to -1, false to 0 and true to 1, so one int column can hold the three
    // cases.
    const auto asInt = [](std::optional<bool> v) { return v ? int(*v) : -1; };
    QCOMPARE(asInt(pr::KeyLockOf(reply)), keyLock);
    QCOMPARE(pr::RingModeOf(reply).value_or(-1), ringMode);
    QCOMPARE(asInt(pr::VibrationOf(reply)), vibration);
}

void TestPhoneReplies::callerText_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("caller");
    // The lookup below returns "Novák (7)"; the text from the bracket on is cut and the blank
    // before it stays.
    QTest::newRow("phone-book name and its blank") << u"+420777654321"_s << u"Novák "_s;
    QTest::newRow("unknown number") << u"+420111"_s << u"+420111"_s;
    QTest::newRow("no number") << QString() << u"neidentifikován"_s;
}

void TestPhoneReplies::callerText()
{
    QFETCH(QString, number);
    // A phone book with one entry; for other numbers it returns the number itself, which is how an
    // unknown caller looks to CallerText.
    const auto numberToName = [](const QString &n) {
        return n.endsWith(u"777654321"_s) ? u"Novák (7)"_s : n;
    };
    QTEST(pr::CallerText(number, numberToName), "caller");
    // Without the phone book the number is shown as it is.
    QCOMPARE(pr::CallerText(u"0601"_s, {}), u"0601"_s);
}

void TestPhoneReplies::commands()
{
    // Setting the lock has a blank after the comma, the query has none; both are compared exactly.
    QCOMPARE(pr::KeyLockCommand(true), u"AT+CLCK=\"CS\", 1"_s);
    QCOMPARE(pr::KeyLockCommand(false), u"AT+CLCK=\"CS\", 0"_s);
    QCOMPARE(pr::KeyLockQuery(), u"AT+CLCK=\"CS\",2"_s);
    QCOMPARE(pr::RingModeCommand(pr::RingMode::Beep), u"AT+CALM=2"_s);
    QCOMPARE(pr::VibrationCommand(true), u"AT+CVIB=1"_s);
    // The family picks the command, here and for the communication test.
    QCOMPARE(pr::SwitchOffCommand(PhoneFamily::Siemens), u"AT^SMSO"_s);
    QCOMPARE(pr::SwitchOffCommand(PhoneFamily::Sagem), u"AT+CPOF"_s);
    QCOMPARE(pr::CommunicationTestCommand(PhoneFamily::Siemens), u"AT^spst=4,1"_s);
    QCOMPARE(pr::CommunicationTestCommand(PhoneFamily::Sagem), u"AT"_s);
    // The blank before the line break comes from the caller text, as CallerText leaves it.
    QCOMPARE(pr::WhoIsCallingQuestion(u"Novák "_s),
             u"Volající : Novák \n\nPřijmout hovor ?\n\nANO = Přijmout / NE = Odmítnout"_s);
    QVERIFY(PhoneReply(u"AT\r\r\nOK\r\n"_s).isOk());
    QVERIFY(!PhoneReply(u"AT+CVIB=1\r\r\nERROR\r\n"_s).isOk());
}

// The moc file is included below because a Q_OBJECT class defined in a .cpp needs its generated
// code in the same unit.
TELKAVO_TEST_MAIN(TestPhoneReplies)
#include "tst_phonereplies.moc"

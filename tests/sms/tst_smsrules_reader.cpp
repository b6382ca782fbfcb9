// The rules on messages read from the simulated phone: what reaches the rule's file, what
// stays in the phone, and a detection tick that reads the same message again.
#include "SMSTestSupport.h"
#include "sms/SMSReader.h"
#include "sms/SMSRuleStore.h"
#include "support/TestMain.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {
// A received, unread message in SIM position 1.
const QString kReceived =
    u"07912470630250F0040C912460302143650000503021015100401041F45BCD02E9D37479186407E17E"_s;

QStringList phoneWithOneMessage()
{
    return {u"family siemens"_s, u"smsmemory SM 10"_s, u"smsmemory ME 10"_s, u"sms SM 1 0 "_s + kReceived};
}

void saveRule(SMSRuleAction action, const QString &target)
{
    SMSRule rule;
    rule.name = u"archiv"_s;
    rule.activated = true;
    rule.noNew = u"0"_s;
    rule.action = static_cast<int>(action);
    rule.target = target;
    SaveSMSRules({true, {rule}});
}

void saveMoveRule(const QString &target)
{
    saveRule(SMSRuleAction::Move, target);
}

QStringList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}
} // namespace

class TestSMSRulesReader : public QObject
{
    Q_OBJECT
private slots:
    void movedOnceOverTwoTicks();
    void failedMoveStaysInListAndPhone();
    void targetThatCannotHoldTheTextKeepsTheMessage_data();
    void targetThatCannotHoldTheTextKeepsTheMessage();
};

void TestSMSRulesReader::movedOnceOverTwoTicks()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone(phoneWithOneMessage()));
    Configuration.SMSSim = 1;
    const QString archive = env.dir.filePath(u"archiv.sms"_s);
    saveMoveRule(archive);
    // The detection tick as the SMS subsystem installs it: one engine for the session.
    env.installSMS();

    QVERIFY(env.host.hooks().runStep(MainStep::DetectionSMSRead));
    QCOMPARE(env.smsList()->rowCount(), 0);
    QCOMPARE(fileLines(archive).size(), 2); // header and the record
    QCOMPARE(env.host.state().NewSMSCount, 1);

    // Nothing was deleted in the phone: the next tick reads the message again.
    const qsizetype before = env.log().size();
    QVERIFY(env.host.hooks().runStep(MainStep::DetectionSMSRead));
    QVERIFY(env.log().mid(before).contains(u"AT+CMGR=1"_s));
    QCOMPARE(env.smsList()->rowCount(), 0);
    QCOMPARE(fileLines(archive).size(), 2);
    // Handled already: no new message to count or announce.
    QCOMPARE(env.host.state().NewSMSCount, 0);
    QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));
}

void TestSMSRulesReader::failedMoveStaysInListAndPhone()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone(phoneWithOneMessage()));
    Configuration.SMSSim = 1;
    Configuration.DelReadSMS = true;
    Configuration.IgnoreFatalError = true; // the append gives up without its box
    saveMoveRule(env.dir.filePath(u"no/such/folder/archiv.sms"_s));

    ReadAllSMS(env.host, *env.rules);
    QCOMPARE(env.smsList()->rowCount(), 1);
    QVERIFY2(!env.log().contains(u"AT+CMGD=1"_s), "the message was deleted in the phone though kept nowhere");
    QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));
}

void TestSMSRulesReader::targetThatCannotHoldTheTextKeepsTheMessage_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("textsLeft");
    const QString cyrillic = u"Привет, как дела?"_s;
    const QString greek = u"Καλημέρα"_s;
    QTest::newRow("move") << int(SMSRuleAction::Move) << QStringList{cyrillic, greek};
    QTest::newRow("copy") << int(SMSRuleAction::Copy) << QStringList{cyrillic, u"Ahoj"_s, greek};
    QTest::newRow("delete into the basket") << int(SMSRuleAction::Delete) << QStringList{cyrillic, greek};
}

void TestSMSRulesReader::targetThatCannotHoldTheTextKeepsTheMessage()
{
    QFETCH(int, action);
    SMSTestEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s, u"smsmemory SM 10"_s, u"smsmemory ME 10"_s,
                            u"sms SM 1 1 "_s + Ucs2DeliverPdu(u"Привет, как дела?"_s),
                            u"sms SM 2 1 "_s + SevenBitDeliverPdu(u"Ahoj"_s),
                            u"sms SM 3 1 "_s + Ucs2DeliverPdu(u"Καλημέρα"_s)}));
    Configuration.SMSSim = 3;
    Configuration.DelReadSMS = true;
    const QString target = env.dir.filePath(u"archiv.sms"_s);
    Configuration.SMSBasket = true;
    Configuration.PathSMSBasket = target;
    saveRule(SMSRuleAction(action), action == int(SMSRuleAction::Delete) ? QString() : target);

    // One box for the read, however many messages the file refused.
    env.dialogs.expectMessage(platform::MsgButton::Ok,
                              u"Soubor : "_s + target + u"\r\nSMS #1, #3 obsahují znaky"_s);
    ReadAllSMS(env.host, *env.rules);
    QCOMPARE(env.dialogs.last().title, u"Uložit načtené SMS"_s);
    QStringList texts;
    for (const SMSRow &row : env.rows())
        texts << row.text;
    QTEST(texts, "textsLeft");
    QVERIFY2(!env.log().contains(u"AT+CMGD=1"_s), qPrintable(env.log().join(u' ')));
    QVERIFY2(!env.log().contains(u"AT+CMGD=3"_s), qPrintable(env.log().join(u' ')));
    QVERIFY(env.log().contains(u"AT+CMGD=2"_s));
    QCOMPARE(fileLines(target).size(), 2); // the header and "Ahoj"
    QVERIFY(fileLines(target).at(1).contains(u"Ahoj"_s));

    // The next tick finds them again and says nothing more.
    const qsizetype before = env.log().size();
    ReadAllSMS(env.host, *env.rules);
    QVERIFY(!env.log().mid(before).contains(u"AT+CMGD=1"_s));
    QCOMPARE(fileLines(target).size(), 2);
    QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));
}

TELKAVO_TEST_MAIN(TestSMSRulesReader)
#include "tst_smsrules_reader.moc"

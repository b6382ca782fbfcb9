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

void saveMoveRule(const QString &target)
{
    SMSRule move;
    move.name = u"archiv"_s;
    move.activated = true;
    move.noNew = u"0"_s;
    move.action = static_cast<int>(SMSRuleAction::Move);
    move.target = target;
    SaveSMSRules({true, {move}});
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

TELKAVO_TEST_MAIN(TestSMSRulesReader)
#include "tst_smsrules_reader.moc"

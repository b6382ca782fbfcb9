// A message leaves the phone only once it was read whole and a copy of it is kept: cut
// replies (a phone that stops part way, and MaxTime), PDUs whose lengths lie, a text that
// holds an "OK" line, a text the receive file cannot hold, a basket that cannot be written.
// A message that stayed in the phone is listed and filed once, however often it is read again.

#include "SMSTestSupport.h"
#include "link/StatusSink.h"
#include "platform/CodePage.h"
#include "sms/SMSDeleteCommand.h"
#include "sms/SMSPDU.h"
#include "sms/SMSRuleStore.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QFile>

using namespace Qt::StringLiterals;
using platform::MsgButton;

namespace {

bool deleted(const QStringList &log, int index)
{
    return log.contains(u"AT+CMGD=%1"_s.arg(index));
}

} // namespace

class TestSMSKeep : public QObject
{
    Q_OBJECT
private slots:
    void replyCutByMaxTimeDeletesNothing_data();
    void replyCutByMaxTimeDeletesNothing();
    void lyingLengthsStayInThePhone_data();
    void lyingLengthsStayInThePhone();
    void textTheReceiveFileCannotHoldStays();
    void keptInThePhoneIsListedOnce_data();
    void keptInThePhoneIsListedOnce();
    void sagemOkLineInsideTheTextIsReadWhole();
    void sagemCutListingKeepsItsLastEntry();
    void basketIsWrittenBeforeTheDelete();
    void positionFromAFileIsCheckedBeforeTheDelete();
};

void TestSMSKeep::replyCutByMaxTimeDeletesNothing_data()
{
    // The phone stops answering part way and only MaxTime ends the wait, however slow the
    // machine: what it kept back never comes.
    QTest::addColumn<QString>("stop");
    QTest::newRow("cut inside the PDU") << u"stall 60 AT+CMGR"_s;
    QTest::newRow("whole PDU, no final result") << u"hold AT+CMGR"_s;
}

void TestSMSKeep::replyCutByMaxTimeDeletesNothing()
{
    QFETCH(QString, stop);
    SMSTestEnvironment env;
    const PanelSink sink(env.host);
    const QString text = QString(160, u'x');
    QVERIFY(env.startPhone({u"family siemens"_s, u"smsmemory SM 30"_s, u"smsmemory ME 50"_s,
                            u"sms SM 1 1 "_s + SevenBitDeliverPdu(text)}));
    Configuration.SMSSim = 1;
    Configuration.DelReadSMS = true;
    // Long enough for the whole answers before it on a loaded machine.
    Configuration.MaxTime = 2;
    QVERIFY(env.phone->control(stop));
    QElapsedTimer took;
    took.start();
    ReadAllSMS(env.host, *env.rules);
    const qint64 ms = took.elapsed();
    QVERIFY2(ms >= Configuration.MaxTime * 1000 - 1, qPrintable(u"the read ended after %1 ms"_s.arg(ms)));
    const QStringList log = env.log();
    QVERIFY2(log.contains(u"AT+CMGR=1"_s), qPrintable(log.join(u' ')));
    QVERIFY2(!log.join(u'\n').contains(u"AT+CMGD"_s), qPrintable(log.join(u' ')));
    QCOMPARE(env.smsList()->rowCount(), 0);
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u" Chyba komunikace !!!"_s);

    // Answered whole, the same message is read, kept and only then deleted. What the phone
    // kept back stays back, so nothing late can be taken for the next reply.
    ReadAllSMS(env.host, *env.rules);
    QCOMPARE(env.rows().size(), 1);
    QCOMPARE(env.rows().at(0).text, text);
    QVERIFY(deleted(env.log(), 1));
}

void TestSMSKeep::lyingLengthsStayInThePhone_data()
{
    QTest::addColumn<QString>("pdu");
    const QString stamp = u"040C91"_s + SwapSemiOctets(u"420603123456"_s) + u"0000"_s + u"50302101510040"_s;
    QTest::newRow("user-data length beyond the data") << u"00"_s + stamp + u"A0E8329BFD06"_s;
    QTest::newRow("user-data length short of the data") << u"00"_s + stamp + u"02E8329BFD06"_s;
    QTest::newRow("UCS2 with an odd octet count") << DeliverPdu(u"08"_s, u"0300410042"_s);
    QTest::newRow("header longer than the data") << u"0044"_s + stamp.mid(2) + u"047F000300"_s;
}

void TestSMSKeep::lyingLengthsStayInThePhone()
{
    QFETCH(QString, pdu);
    SMSTestEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s, u"smsmemory SM 30"_s, u"smsmemory ME 50"_s,
                            u"sms SM 1 1 "_s + pdu, u"sms SM 2 1 "_s + SevenBitDeliverPdu(u"whole"_s)}));
    Configuration.SMSSim = 2;
    Configuration.DelReadSMS = true;
    env.dialogs.expectMessage(MsgButton::Ok, u"Nespecifikovaná chyba při načítání příchozí SMS #1"_s);
    ReadAllSMS(env.host, *env.rules);
    QVERIFY(!deleted(env.log(), 1));
    QVERIFY(deleted(env.log(), 2));
    QCOMPARE(env.rows().size(), 1);
    QCOMPARE(env.rows().at(0).text, u"whole"_s);
    // Told once: the next read finds it again and says nothing.
    ReadAllSMS(env.host, *env.rules);
    QVERIFY(env.dialogs.problems().isEmpty());
}

void TestSMSKeep::textTheReceiveFileCannotHoldStays()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s, u"smsmemory SM 30"_s, u"smsmemory ME 50"_s,
                            u"sms SM 1 1 "_s + Ucs2DeliverPdu(u"Привет, Žluťoučký"_s),
                            u"sms SM 2 1 "_s + Ucs2DeliverPdu(u"Žluťoučký kůň"_s)}));
    Configuration.SMSSim = 2;
    Configuration.DelReadSMS = true;
    Configuration.AppendReadSMS = true;
    Configuration.PathReadSMS = env.dir.filePath(u"prijate.sms"_s);
    env.dialogs.expectMessage(MsgButton::Ok, u"SMS #1 obsahuje znaky"_s);
    ReadAllSMS(env.host, *env.rules);
    QCOMPARE(env.dialogs.last().title, u"Uložit načtené SMS"_s);
    QVERIFY(!deleted(env.log(), 1));
    QVERIFY(deleted(env.log(), 2));
    const QStringList lines = smsFileLines(Configuration.PathReadSMS);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(1).endsWith(u";Žluťoučký kůň;"_s));

    ReadAllSMS(env.host, *env.rules);
    QVERIFY(env.dialogs.problems().isEmpty());
    QCOMPARE(smsFileLines(Configuration.PathReadSMS).size(), 2);
}

namespace {
QStringList positions(const QList<SMSRow> &rows)
{
    QStringList out;
    for (const SMSRow &row : rows)
        out.append(row.position);
    return out;
}
} // namespace

// The phone keeps a message the reader meant to delete (it refuses AT+CMGD, a rule could
// not file it, the receive file cannot hold its text): every later read finds it again.
void TestSMSKeep::keptInThePhoneIsListedOnce_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<bool>("toReceiveFile");
    QTest::addColumn<bool>("receiveFileShown");
    QTest::addColumn<bool>("textMode");
    QTest::addColumn<QStringList>("keptPositions");
    QTest::addColumn<int>("records");
    const QStringList both = {u"   1"_s, u"   2"_s};
    QTest::newRow("delete refused") << u"delete"_s << false << false << false << both << 0;
    QTest::newRow("rule target cannot be written") << u"rule"_s << false << false << false << both << 0;
    QTest::newRow("receive file shown, delete refused") << u"delete"_s << true << true << false << both << 2;
    QTest::newRow("receive file not shown, delete refused")
        << u"delete"_s << true << false << false << QStringList() << 2;
    QTest::newRow("receive file shown, text it cannot hold")
        << u"codepage"_s << true << true << false << QStringList({u"   1"_s, u" "_s}) << 1;
    QTest::newRow("Sagem, delete refused") << u"delete"_s << false << false << true << both << 0;
}

void TestSMSKeep::keptInThePhoneIsListedOnce()
{
    QFETCH(QString, obstacle);
    QFETCH(bool, toReceiveFile);
    QFETCH(bool, receiveFileShown);
    QFETCH(bool, textMode);
    QFETCH(QStringList, keptPositions);
    QFETCH(int, records);
    SMSTestEnvironment env;
    const QString first =
        obstacle == u"codepage" ? Ucs2DeliverPdu(u"Привет"_s) : SevenBitDeliverPdu(u"prvni"_s);
    QVERIFY(env.startPhone({textMode ? u"family sagem"_s : u"family siemens"_s, u"smsmemory SM 30"_s,
                            u"smsmemory ME 50"_s, u"sms SM 1 1 "_s + first,
                            u"sms SM 2 1 "_s + SevenBitDeliverPdu(u"druha"_s)}));
    Configuration.SMSSim = 2;
    Configuration.DelReadSMS = true;
    Configuration.AppendReadSMS = toReceiveFile;
    Configuration.PathReadSMS = env.dir.filePath(u"prijate.sms"_s);
    if (receiveFileShown)
        env.host.state().SMSFilePath = Configuration.PathReadSMS;
    if (textMode) {
        Configuration.PhoneType = PhoneFamily::Sagem;
        Configuration.TelMin = 31;
    }
    if (obstacle == u"delete") {
        QVERIFY(env.phone->control(u"refuse cmgd on"_s));
    } else if (obstacle == u"rule") {
        SMSRule rule;
        rule.activated = true;
        rule.noNew = u"0"_s;
        rule.action = int(SMSRuleAction::Move);
        // A folder where the rule wants a file: the move cannot be written.
        rule.target = env.dir.path();
        SaveSMSRules({false, {rule}});
        platform::SaveSetting(u"SMSRules"_s, u"_Active"_s, u"True"_s);
        env.dialogs.expectMessage(MsgButton::Cancel, u"Soubor : "_s);
        env.dialogs.expectMessage(MsgButton::Cancel, u"Soubor : "_s);
    } else {
        env.dialogs.expectMessage(MsgButton::Ok, u"SMS #1 obsahuje znaky"_s);
    }
    const auto read = [&] {
        if (textMode)
            ReadAllSMSText(env.host, *env.rules);
        else
            ReadAllSMS(env.host, *env.rules);
    };

    read();
    QCOMPARE(positions(env.rows()), keptPositions);
    read();
    QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));
    QCOMPARE(positions(env.rows()), keptPositions);
    QCOMPARE(smsFileLines(Configuration.PathReadSMS).size(), records == 0 ? 0 : records + 1);
    QCOMPARE(env.host.state().NewSMSCount, 0);
    if (obstacle != u"delete")
        return;

    // The phone deletes again: the next read deletes what it kept, and lists nothing new.
    QVERIFY(env.phone->control(u"refuse cmgd off"_s));
    const qsizetype before = env.log().size();
    read();
    const QStringList log = env.log().mid(before);
    QVERIFY2(deleted(log, 1) && deleted(log, 2), qPrintable(log.join(u' ')));
    const QString gone = toReceiveFile ? u" "_s : QString();
    QCOMPARE(positions(env.rows()), keptPositions.isEmpty() ? QStringList() : QStringList({gone, gone}));
    QCOMPARE(smsFileLines(Configuration.PathReadSMS).size(), records == 0 ? 0 : records + 1);
    QCOMPARE(env.host.state().NewSMSCount, 0);
}

void TestSMSKeep::sagemOkLineInsideTheTextIsReadWhole()
{
    SMSTestEnvironment env;
    const QString tricky = u"Ahoj\r\nOK\r\nkonec"_s;
    QVERIFY(env.startPhone({u"family sagem"_s, u"smsmemory SM 30"_s, u"smsmemory ME 50"_s,
                            u"sms SM 1 1 "_s + SevenBitDeliverPdu(tricky),
                            u"sms SM 2 1 "_s + SevenBitDeliverPdu(u"druha"_s)},
                           {u"--baud"_s, u"19200"_s}));
    Configuration.PhoneType = PhoneFamily::Sagem;
    Configuration.TelMin = 31;
    Configuration.DelReadSMS = true;
    ReadAllSMSText(env.host, *env.rules);
    const QList<SMSRow> rows = env.rows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).text, u"Ahoj\nOK\nkonec"_s);
    QCOMPARE(rows.at(1).text, u"druha"_s);
    QVERIFY(deleted(env.log(), 1));
    QVERIFY(deleted(env.log(), 2));
    QVERIFY(env.dialogs.asked().isEmpty());
}

void TestSMSKeep::sagemCutListingKeepsItsLastEntry()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone({u"family sagem"_s, u"smsmemory SM 30"_s, u"smsmemory ME 50"_s,
                            u"sms SM 1 1 "_s + SevenBitDeliverPdu(u"prvni"_s),
                            u"sms SM 2 1 "_s + SevenBitDeliverPdu(u"druha"_s),
                            u"sms SM 3 1 "_s + SevenBitDeliverPdu(QString(160, u'y'))}));
    Configuration.PhoneType = PhoneFamily::Sagem;
    Configuration.TelMin = 31;
    Configuration.DelReadSMS = true;
    // The listing stops after 250 bytes, some 40 characters into the third text, and
    // only MaxTime ends the wait.
    Configuration.MaxTime = 2;
    QVERIFY(env.phone->control(u"stall 250 AT+CMGL"_s));
    env.dialogs.expectMessage(MsgButton::Ok, u"SMS #3"_s);
    ReadAllSMSText(env.host, *env.rules);
    QCOMPARE(env.rows().size(), 3);
    QVERIFY(deleted(env.log(), 1));
    QVERIFY(deleted(env.log(), 2));
    QVERIFY(!deleted(env.log(), 3));
    QCOMPARE(env.rows().at(2).position, u"   3"_s);
}

void TestSMSKeep::basketIsWrittenBeforeTheDelete()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    Configuration.SMSBasket = true;
    // A folder in place of the basket file: the copy cannot be written.
    Configuration.PathSMSBasket = env.dir.path();
    env.addRow(smsRow(u"   1"_s, u"Nová"_s, u"1"_s, u"první"_s))->setSelected(true);
    env.addRow(smsRow(u"   2"_s, u"Nová"_s, u"2"_s, u"druhá"_s))->setSelected(true);
    env.dialogs.expectMessage(MsgButton::Yes, u"také v telefonu"_s);
    env.dialogs.expectMessage(MsgButton::Cancel, u"Soubor : "_s);
    DeleteSelectedSMS(env.host);
    QVERIFY(!env.log().join(u'\n').contains(u"AT+CMGD"_s));
    QCOMPARE(env.rows().size(), 2);
    QCOMPARE(env.rows().at(0).position, u"   1"_s);
}

// Rows as an old file gives them: a "#" of "1,4" (all four messages gone, were it sent),
// a position that holds another message by now, and one that still holds the same.
void TestSMSKeep::positionFromAFileIsCheckedBeforeTheDelete()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    Configuration.SMSSim = 10;
    QTreeWidgetItem *hostile = env.addFileRow(smsRow(u" 1,4"_s, u"Nová"_s, u"777"_s, u"x"_s));
    QTreeWidgetItem *stale = env.addFileRow(smsRow(u"   1"_s, u"Nová"_s, u"+420111222333"_s, u"stará"_s));
    hostile->setSelected(true);
    stale->setSelected(true);
    env.dialogs.expectMessage(MsgButton::Yes, u"také v telefonu"_s);
    env.dialogs.expectMessage(MsgButton::Ok, u"na pozici #1 jiná zpráva"_s);
    DeleteSelectedSMS(env.host);
    QVERIFY2(!env.log().join(u'\n').contains(u"AT+CMGD"_s), qPrintable(env.log().join(u' ')));
    QVERIFY(env.log().contains(u"AT+CMGR=1"_s));
    QCOMPARE(env.rows().size(), 2);

    // The same position with the message the phone holds there: deleted.
    env.smsList()->clear();
    env.addFileRow(smsRow(u"   1"_s, u"Nová"_s, u"+420603123456"_s, u"Ahoj, zitra v 8 u kina?"_s,
                          u"05/03/12,10:15:00"_s))
        ->setSelected(true);
    env.dialogs.expectMessage(MsgButton::Yes, u"také v telefonu"_s);
    DeleteSelectedSMS(env.host);
    QVERIFY(deleted(env.log(), 1));
    QCOMPARE(env.rows().size(), 0);
}

TELKAVO_TEST_MAIN(TestSMSKeep)
#include "tst_smskeep.moc"

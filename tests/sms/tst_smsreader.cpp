// Reading SMS from the simulated phone: both families, every kind of message, the
// settings that delete and append, what the rules make of a message, and a phone that
// keeps what it is told to delete.

#include "SMSTestSupport.h"
#include "link/StatusSink.h"
#include "lists/IconTables.h"
#include "sms/SMSFiles.h"
#include "sms/SMSRuleStore.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
// Tests that read this PDU expect the sender +420603123456, the time 05/03/12,10:15:00 and the
// text "Ahoj, zitra v 8?". The expected rows are written out by hand, so a changed digit here has
// to be followed there.
const QString k7bit = u"07912470630250F0040C912460302143650000503021015100401041F45BCD02E9D37479186407E17E"_s;
// Comes out as "Žluťoučký kůň", so its row shows that accented letters survive the way from the
// phone to the list.
const QString kUcs2 =
    u"07912470630250F0040C912470775634120008503011812400401A017D006C00750165006F0075010D006B00FD0020006B016F0148"_s;
// Its sender is shown as 224123456, without the plus sign the other received messages have, so the
// number format is taken from the PDU and not added by the list.
const QString k8bit = u"07912470630250F004098122143254F6000450303090500040084BF3642031323334"_s;
// The expected text has three lines: a fixed heading, a time and the result. The row's own time is
// 09:31:00 and the one inside the text 09:30:00, so a mix-up of the two would show.
const QString kReport = u"07912470630250F0062A0C91246020112122503011900300405030119013004000"_s;
// A message written in the phone and not sent: its row has a number and a text but an empty time.
const QString kStored = u"0011000C912460508967450000AA0D553D483D2FB741E4773BEC02"_s;
// A received message whose PDU ends inside the sender's number.
const QString kGarbled = u"07912470630250F0040C9124603021"_s;

// Each "sms" line gives the memory, the index, the status and the PDU. Status 0 is listed as Nová,
// 1 as Přečtena, 2 as Neodesl. and 3 as Odeslána.
QStringList siemensState()
{
    // SM 6, ME 1 and ME 2 are left free on purpose. They lie inside the ranges
    // readsEveryKindOfMessage sets (SM up to 7, ME up to 3), so the reader has to get over an
    // empty position both in the middle and at the start of a memory.
    return {u"family siemens"_s, u"smsmemory SM 30"_s, u"smsmemory ME 50"_s, u"sms SM 1 0 "_s + k7bit,
            u"sms SM 2 1 "_s + kUcs2, u"sms SM 3 1 "_s + k8bit, u"sms SM 4 0 "_s + kReport,
            u"sms SM 5 0 "_s + kGarbled, u"sms SM 7 2 "_s + kStored,
            // A received message kept in a "sent" folder.
            u"sms ME 3 3 "_s + k7bit};
}

// Counts the communication errors the AT engine's callers show (the error picture).
class CommErrorCount : public StatusSink
{
public:
    // The object registers itself for its own lifetime, so the read under test has to run while it
    // is in scope. The destructor clears the sink again, since otherwise a pointer to a dead
    // object would stay registered for the next test.
    CommErrorCount() { setStatusSink(this); }
    ~CommErrorCount() override { setStatusSink(nullptr); }
    // Pictures other than Error add nothing, so a link that merely changes its state during a read
    // leaves the count at zero.
    void setPortPicture(PortPicture picture) override { errors += picture == PortPicture::Error ? 1 : 0; }
    void setStatusText(const QString &) override {}
    void setTrayBusy(bool) override {}
    int errors = 0;
};

// Joins the text columns of each row with "|", so that one comparison covers the whole list and a
// failure prints the row that differs. The status icon is left out and has to be checked on its
// own.
QStringList texts(const QList<SMSRow> &rows)
{
    QStringList out;
    for (const SMSRow &row : rows)
        out << row.position + u'|' + row.status + u'|' + row.dateTime + u'|' + row.number + u'|' + row.text;
    return out;
}
} // namespace

// The Sagem sample with "MT" 31 on as phone memory, read messages deleted in the phone.
static bool startSagemDeletingRead(SMSTestEnvironment &env)
{
    // A failed QVERIFY would leave only this helper and let the test run on. The failure is
    // therefore returned, and the calling test function verifies it.
    if (!env.startPhone({}, {u"--family"_s, u"sagem"_s}))
        return false;
    Configuration.PhoneType = PhoneFamily::Sagem;
    // Positions from 31 up belong to the phone memory, lower ones to the SIM. In the Sagem sample
    // 1 and 2 are thus SIM messages, 31 and 32 phone messages.
    Configuration.TelMin = 31;
    Configuration.DelReadSMS = true;
    return true;
}

// One active rule for every message: it runs the program "notify".
static void saveNotifyRule()
{
    // The number and both texts stay empty, which makes the rule match whoever sent the message
    // and whatever it says.
    SMSRule rule;
    rule.activated = true;
    // With "1" the rule would pass over unread messages, and the program would not be started for
    // them.
    rule.noNew = u"0"_s;
    rule.action = int(SMSRuleAction::RunProgram);
    rule.target = u"notify"_s;
    // The first member of the set is the switch for all rules, the second the list. The set goes
    // into the settings, from where a rules engine created later in the test reads it.
    SaveSMSRules({true, {rule}});
}

// A test starts a simulated phone, changes the global Configuration, runs a reader and then
// compares what the list holds, which AT commands the phone logged and what the message panel
// says. Expected dialogs are announced before the read. Slots ending in _data supply the rows for
// the slot of the same name.
class TestSMSReader : public QObject
{
    Q_OBJECT
private slots:
    void readsEveryKindOfMessage_data();
    void readsEveryKindOfMessage();
    void undecodableIsReportedOncePerMessage();
    void readNewSkipsListedPositions();
    void installedReadersFollowTheSettings_data();
    void installedReadersFollowTheSettings();
    void firstActivationReadsSagemInTextMode();
    void onlyReceivedWithDelReadOnlyInput();
    void deleteAfterReadCountsOnlyTheOk();
    void closingTextLeavesAnErrorStillShown_data();
    void closingTextLeavesAnErrorStillShown();
    void appendFailureKeepsTheMessageInThePhone();
    void appendToReceiveFileThenDelete();
    void ruleOutcomes_data();
    void ruleOutcomes();
    void textModeSagem();
    void textModeUnreadMarkedReadByARuleIsAnnounced();
    void abortSkipsThePhoneMemory();
    void textModeEscDeletesNothingMore();
    void soundAndTray();
    void readsTheFullSample();
};

void TestSMSReader::readsEveryKindOfMessage_data()
{
    // How the phone answers a free position: its SMS error, or the plain ERROR of a phone
    // whose extended errors are off. Neither is a failed link.
    QTest::addColumn<QString>("freeAnswer");
    QTest::newRow("+CMS ERROR") << u"cms"_s;
    QTest::newRow("ERROR") << u"error"_s;
}

void TestSMSReader::readsEveryKindOfMessage()
{
    QFETCH(QString, freeAnswer);
    SMSTestEnvironment env;
    QVERIFY(env.startPhone(siemensState()));
    // The answer has to be chosen before the read, because SM 6 and the free ME positions are
    // asked for during it.
    QVERIFY(env.phone->control(u"sms free "_s + freeAnswer));
    // The two settings are the last index to read in each memory: SM 1 to 7 and ME 1 to 3. Of
    // these ten positions six give a row, three are free and one cannot be decoded.
    Configuration.SMSSim = 7;
    Configuration.SMSTel = 3;
    // The box for the garbled SM 5 comes up in the middle of the read, so its answer has to be
    // waiting beforehand.
    env.dialogs.expectMessage(platform::MsgButton::Ok, u"SMS #5"_s);
    // Created right before the read: the free positions are answered with errors, and none of them
    // may reach the user as a failed link.
    const CommErrorCount commErrors;
    ReadAllSMS(env.host, *env.rules);
    QCOMPARE(commErrors.errors, 0);

    // Positions run on through both memories. The SIM range ends at 7, so ME 3 is listed as 7 + 3
    // = 10, padded to four characters. SM 5 and SM 6 leave no row, and the numbers after them do
    // not move up.
    QCOMPARE(
        texts(env.rows()),
        QStringList(
            {u"   1|Nová|05/03/12,10:15:00|+420603123456|Ahoj, zitra v 8?"_s,
             u"   2|Přečtena|05/03/11,18:42:00|+420777654321|Žluťoučký kůň"_s,
             u"   3|Přečtena|05/03/03,09:05:00|224123456|Kód 1234"_s,
             u"   4|Nová|05/03/11,09:31:00|+420602111222|SMS STATUS REPORT\n  - 05/03/11,09:30:00\n  - Short message received by the SME"_s,
             u"   7|Neodesl.||+420605987654|Uz jsem doma."_s,
             // Status 3, but a received message: sender, time and text as sent.
             u"  10|Odeslána|05/03/12,10:15:00|+420603123456|Ahoj, zitra v 8?"_s}));
    QCOMPARE(env.rows().at(0).statusIcon, SMSStatusIcon::New);
    QCOMPARE(env.rows().at(4).statusIcon, SMSStatusIcon::Unsent);
    // The count takes in each message added to the list, not just the unread ones: unsent and sent
    // messages are among the six, the garbled one is not.
    QCOMPARE(env.host.state().NewSMSCount, 6);
    QVERIFY(env.host.state().SMSModified);
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u" Zprávy načteny   (6)"_s);
    QCOMPARE(env.dialogs.asked().size(), 1);
    QCOMPARE(env.dialogs.last().text, u"Nespecifikovaná chyba při načítání příchozí SMS #5"_s);

    const QStringList log = env.log();
    // The order matters: the probe first, then the memory, then the indexes. An index means
    // nothing to the phone until a memory is selected.
    QCOMPARE(log.mid(0, 3), QStringList({u"AT"_s, u"AT+CPMS=\"SM\""_s, u"AT+CMGR=1"_s}));
    QVERIFY(log.contains(u"AT+CPMS=\"ME\""_s));
    // ME 3 is the last position of the range, and nothing is sent after it.
    QCOMPARE(log.last(), u"AT+CMGR=3"_s);
    // DelReadSMS is not turned on in this test, so reading alone must leave the phone's messages
    // where they are.
    QVERIFY(!log.join(u'\n').contains(u"CMGD"_s));
}

void TestSMSReader::undecodableIsReportedOncePerMessage()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone(siemensState()));
    Configuration.SMSSim = 7;
    // One expectation for two reads; the count of asked dialogs at the end confirms that it was
    // used exactly once.
    env.dialogs.expectMessage(platform::MsgButton::Ok, u"#5"_s);
    ReadNewSMS(env.host, *env.rules);
    // SM 1 to 4 and SM 7. The phone memory adds nothing, as SMSTel is not set here.
    QCOMPARE(env.smsList()->rowCount(), 5);
    // The detection tick reads the same phone again: no second box for the same message.
    ReadNewSMS(env.host, *env.rules);
    // SM 5 never got a row, so the list cannot tell the second read to leave it alone. That it was
    // already reported has to be remembered elsewhere.
    QCOMPARE(env.smsList()->rowCount(), 5);
    QCOMPARE(env.dialogs.asked().size(), 1);
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u" Žádné zprávy k načtení"_s);
}

void TestSMSReader::readNewSkipsListedPositions()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    Configuration.SMSSim = 4;
    // The row claims position 2 with a text the phone does not hold. It must survive the read as
    // it is.
    env.addRow(smsRow(u"   2"_s, u"Přečtena"_s, u"+420777654321"_s, u"already here"_s));
    // A blank position stands for a message that is not in the phone. It counts as 0 and therefore
    // blocks none of the positions 1 to 4.
    env.addRow(smsRow(u" "_s, u"Přečtena"_s, u"1"_s, u"not in the phone"_s));
    ReadNewSMS(env.host, *env.rules);
    QStringList positions;
    for (const SMSRow &row : env.rows())
        positions << row.position;
    // Rows already in the list keep their places, and the new ones follow in the order of their
    // positions.
    QCOMPARE(positions, QStringList({u"   2"_s, u" "_s, u"   1"_s, u"   3"_s, u"   4"_s}));
    const QStringList log = env.log();
    QVERIFY(!log.contains(u"AT+CMGR=2"_s));
    QVERIFY(log.contains(u"AT+CMGR=1"_s));
    // With every position listed only the probe and the memory go out.
    ReadNewSMS(env.host, *env.rules);
    // The log keeps growing over the whole test, so mid() cuts off the commands of the first read.
    QCOMPARE(env.log().mid(log.size()), QStringList({u"AT"_s, u"AT+CPMS=\"SM\""_s}));
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u" Žádné zprávy k načtení"_s);
}

void TestSMSReader::installedReadersFollowTheSettings_data()
{
    QTest::addColumn<bool>("firstActivation");
    QTest::addColumn<bool>("deleteRead");
    // A position already in the list is read again only by the reader of every position.
    QTest::addColumn<bool>("listedReadAgain");
    QTest::newRow("first activation, new ones") << true << false << false;
    QTest::newRow("first activation, every one") << true << true << true;
    QTest::newRow("detection tick, new ones") << false << false << false;
    QTest::newRow("detection tick, every one") << false << true << true;
}

void TestSMSReader::installedReadersFollowTheSettings()
{
    QFETCH(bool, firstActivation);
    QFETCH(bool, deleteRead);
    QFETCH(bool, listedReadAgain);
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    // Connects the SMS readers with the main steps. The test goes through runStep and does not
    // name a reader, so the choice between them is what gets tested.
    env.installSMS();
    Configuration.SMSSim = 4;
    // Decides which reader the step uses. When read messages are to be deleted, listed positions
    // have to be visited again; otherwise they can be skipped.
    Configuration.DelReadSMS = deleteRead;
    env.addRow(smsRow(u"   2"_s, u"Přečtena"_s, u"+420777654321"_s, u"already here"_s));
    QVERIFY(env.host.hooks().runStep(firstActivation ? MainStep::FirstActivationSMSRead
                                                     : MainStep::DetectionSMSRead));
    const QStringList log = env.log();
    // Position 1 is in no row and is read in all four cases, which proves that the step did run
    // before the absence of position 2 is judged.
    QVERIFY(log.contains(u"AT+CMGR=1"_s));
    QCOMPARE(log.contains(u"AT+CMGR=2"_s), listedReadAgain);
}

void TestSMSReader::firstActivationReadsSagemInTextMode()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone({}, {u"--family"_s, u"sagem"_s}));
    env.installSMS();
    // Set after installSMS on purpose: the step has to look at the phone family when it runs, not
    // when it is installed.
    Configuration.PhoneType = PhoneFamily::Sagem;
    QVERIFY(env.host.hooks().runStep(MainStep::FirstActivationSMSRead));
    // Text mode asks for one listing of the joint "MT" memory instead of reading index by index,
    // and it starts without the separate "AT" probe.
    QCOMPARE(env.log().mid(0, 3), QStringList({u"AT+CPMS=\"MT\""_s, u"AT+CMGF=1"_s, u"AT+CMGL"_s}));
}

void TestSMSReader::onlyReceivedWithDelReadOnlyInput()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    Configuration.SMSSim = 4;
    Configuration.DelReadOnlyInputSMS = true;
    Configuration.DelReadSMS = true;
    ReadAllSMS(env.host, *env.rules);
    // Of the four messages the two received ones are listed. The other two stay out of the list
    // and, as the log shows below, stay in the phone although DelReadSMS is on.
    QCOMPARE(env.smsList()->rowCount(), 2);
    const QStringList log = env.log();
    QVERIFY(log.contains(u"AT+CMGD=1"_s));
    QVERIFY(log.contains(u"AT+CMGD=2"_s));
    QVERIFY(!log.contains(u"AT+CMGD=3"_s));
    QVERIFY(!log.contains(u"AT+CMGD=4"_s));
}

void TestSMSReader::deleteAfterReadCountsOnlyTheOk()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    Configuration.SMSSim = 2;
    Configuration.DelReadSMS = true;
    // The phone still logs and echoes the delete command but answers it with ERROR, so an echo
    // must not be mistaken for success.
    QVERIFY(env.phone->control(u"refuse cmgd on"_s));
    ReadAllSMS(env.host, *env.rules);
    // The phone echoed AT+CMGD= and said ERROR: the rows keep their positions.
    QCOMPARE(env.rows().at(0).position, u"   1"_s);
    QCOMPARE(env.rows().at(1).position, u"   2"_s);
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u"!!! Chyba při mazání SMS "_s);

    QVERIFY(env.phone->control(u"refuse cmgd off"_s));
    // Without this the rows of the first read would still be at indexes 0 and 1 and the next
    // checks would look at them.
    env.smsList()->clear();
    ReadAllSMS(env.host, *env.rules);
    // After an OK the position is emptied, because the message can no longer be found in the phone
    // under that number.
    QCOMPARE(env.rows().at(0).position, QString());
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u" Zprávy načteny   (2)"_s);
}

void TestSMSReader::closingTextLeavesAnErrorStillShown_data()
{
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("panel");
    // The next message's progress text replaced the error: the read ends with its count.
    QTest::newRow("a middle delete refused") << u"+CMGD=2"_s << u" Zprávy načteny   (4)"_s;
    // Index 1 of the phone memory is the last message read.
    QTest::newRow("last delete refused") << u"+CMGD=1"_s << u"!!! Chyba při mazání SMS "_s;
    // The refusal comes after all three SIM messages are done, and with no phone message to follow
    // nothing writes over the error text.
    QTest::newRow("phone memory not selected") << u"+CPMS=\"ME\""_s << u" Chyba komunikace !!!"_s;
}

void TestSMSReader::closingTextLeavesAnErrorStillShown()
{
    QFETCH(QString, refused);
    QFETCH(QString, panel);
    SMSTestEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s, u"smsmemory SM 3"_s, u"smsmemory ME 1"_s,
                            u"sms SM 1 1 "_s + k7bit, u"sms SM 2 1 "_s + k7bit, u"sms SM 3 1 "_s + k7bit,
                            u"sms ME 1 1 "_s + k7bit}));
    const PanelSink sink(env.host);
    Configuration.SMSSim = 3;
    Configuration.SMSTel = 1;
    Configuration.DelReadSMS = true;
    // The refused text is the command without its leading "AT". "+CMGD=1" hits both SM 1 and ME 1:
    // the first error is covered by the progress of SM 2, the second comes last and stays on the
    // panel.
    QVERIFY(env.phone->control(u"refuse "_s + refused));
    ReadAllSMS(env.host, *env.rules);
    // Makes sure the refused command was really sent; otherwise a row could pass without its error
    // having happened.
    QVERIFY(env.log().contains(u"AT"_s + refused));
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), panel);
}

void TestSMSReader::appendFailureKeepsTheMessageInThePhone()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    Configuration.SMSSim = 2;
    Configuration.DelReadSMS = true;
    Configuration.AppendReadSMS = true;
    // A folder where a file is wanted: the append cannot open it.
    Configuration.PathReadSMS = env.dir.path();
    // Two expectations, because each of the two messages fails to be appended on its own and
    // brings its own box.
    env.dialogs.expectMessage(platform::MsgButton::Cancel, u"Soubor : "_s);
    env.dialogs.expectMessage(platform::MsgButton::Cancel, u"Soubor : "_s);
    ReadAllSMS(env.host, *env.rules);
    QCOMPARE(env.dialogs.last().title, u"Uložit načtené SMS"_s);
    // A delete may follow only a successful append. Sent here, it would destroy a message that was
    // stored nowhere.
    QVERIFY(!env.log().join(u'\n').contains(u"AT+CMGD"_s));
    // With AppendReadSMS on, messages go to the receive file rather than to the list, so a failed
    // append does not fall back on showing them.
    QCOMPARE(env.smsList()->rowCount(), 0);
    QVERIFY(!env.host.state().SMSModified);
}

void TestSMSReader::appendToReceiveFileThenDelete()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    Configuration.SMSSim = 2;
    Configuration.DelReadSMS = true;
    Configuration.AppendReadSMS = true;
    Configuration.PathReadSMS = env.dir.filePath(u"prijate.sms"_s);
    ReadAllSMS(env.host, *env.rules);
    QFile file(Configuration.PathReadSMS);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // One heading, two messages and the empty piece after the last line break make four.
    QCOMPARE(lines.size(), 4);
    // The file holds one byte per accented letter, hence the escapes. The literal is split after
    // \xe8 because the "a" of "as" is a hex digit too and would be taken into the escape.
    QCOMPARE(lines.at(0), QByteArray("#;Stav;Datum a \xe8"
                                     "as;Telefonn\xed \xe8\xedslo;Text zpr\xe1vy;\r"));
    // The source text is UTF-8, where "á" takes two bytes. Replacing it by \xe1 gives the single
    // byte the file holds.
    QCOMPARE(
        lines.at(1),
        QByteArray(";Nová;05/03/12,10:15:00;+420603123456;Ahoj, zitra v 8 u kina?;\r").replace("á", "\xe1"));
    // Appended first, then deleted; another file is shown, so the list stays untouched.
    const QStringList log = env.log();
    // indexOf gives -1 for a command that was not sent, so a missing delete fails this comparison
    // too.
    QVERIFY(log.indexOf(u"AT+CMGD=1"_s) > log.indexOf(u"AT+CMGR=1"_s));
    QCOMPARE(env.smsList()->rowCount(), 0);
    QVERIFY(!env.host.state().SMSModified);
    // Messages count as read even when they went to the file and the list shows none of them.
    QCOMPARE(env.host.state().NewSMSCount, 2);

    // The receive file shown: its rows appear with a blank position, the list unmarked.
    env.smsList()->clear();
    // Makes the receive file the one on display. From here on an appended message also belongs in
    // the list.
    env.host.state().SMSFilePath = Configuration.PathReadSMS;
    // Positions 1 and 2 were freed by the deletes above, so the new message is the only one the
    // next read finds.
    QVERIFY(env.phone->control(
        u"incoming sms SM 0791246030500200040C912460302143650000503021015100401741F45BCD02E9D37479186407E14075D03AED0EFF00"_s));
    ReadAllSMS(env.host, *env.rules);
    QCOMPARE(env.smsList()->rowCount(), 1);
    // The row mirrors a record of the file, not a place in the phone, hence the single blank. The
    // list is not marked as modified because the file already holds the message.
    QCOMPARE(env.rows().at(0).position, u" "_s);
    QVERIFY(!env.host.state().SMSModified);
}

void TestSMSReader::ruleOutcomes_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("appendWorks");
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<bool>("deleted");
    // Two messages are read in each case, so rowsLeft is 2 or 0. A copied message is listed and
    // deleted in the phone, a moved one is just deleted there, and a failed move must leave it in
    // both places.
    QTest::newRow("kept") << int(SMSRuleAction::Copy) << true << 2 << true;
    QTest::newRow("moved") << int(SMSRuleAction::Move) << true << 0 << true;
    QTest::newRow("move failed") << int(SMSRuleAction::Move) << false << 2 << false;
}

void TestSMSReader::ruleOutcomes()
{
    QFETCH(int, action);
    QFETCH(bool, appendWorks);
    QFETCH(int, rowsLeft);
    QFETCH(bool, deleted);
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    Configuration.SMSSim = 2;
    // One rule for every message, read or not, that also marks it read.
    SMSRule rule;
    rule.activated = true;
    rule.noNew = u"0"_s;
    rule.asRead = u"1"_s;
    rule.action = action;
    rule.target = env.dir.filePath(u"archiv.sms"_s);
    // Stored with the switch off: the first read has to ignore a rule that would otherwise match
    // both messages.
    SaveSMSRules({false, {rule}});
    int appends = 0;
    SMSRulesEnvironment services;
    // Stands in for the file append: it counts the calls and reports the result the data row asks
    // for, so no archive file is written.
    services.appendRecord = [&](const SMSRow &, const QString &) {
        ++appends;
        return appendWorks;
    };
    SMSRulesEngine rules(services);
    // Rules switched off: the engine is not asked.
    ReadAllSMS(env.host, rules);
    QCOMPARE(appends, 0);
    env.smsList()->clear();

    // Turns on the switch alone; the rule saved above stays as it is.
    platform::SaveSetting(u"SMSRules"_s, u"_Active"_s, u"True"_s);
    Configuration.DelReadSMS = true;
    int trayShown = 0;
    env.host.hooks().provideService(HostService::ShowNewSMSTrayIcon, [&] { ++trayShown; });
    // The first read has filled the log too, so the check for the delete looks only at what comes
    // after this mark.
    const qsizetype before = env.log().size();
    ReadAllSMS(env.host, rules);
    QCOMPARE(appends, 2);
    QCOMPARE(env.smsList()->rowCount(), rowsLeft);
    QCOMPARE(env.log().mid(before).contains(u"AT+CMGD=1"_s), deleted);
    // Moved messages are counted as well, although no row of them is left.
    QCOMPARE(env.host.state().NewSMSCount, 2);
    // The rule marked the unread message read: no tray icon.
    QCOMPARE(trayShown, 0);
}

void TestSMSReader::textModeSagem()
{
    SMSTestEnvironment env;
    QVERIFY(startSagemDeletingRead(env));
    // The reader takes the whole listing in one exchange and then handles the messages one by one,
    // each with its own delete.
    ReadAllSMSText(env.host, *env.rules);
    const QList<SMSRow> rows = env.rows();
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(0).status, u"Nová"_s);
    // In text mode the icon tells the memory the message lies in, not its status: row 0 is at
    // position 1, below TelMin, and row 2 at position 31.
    QCOMPARE(rows.at(0).statusIcon, MemoryIcon::Sim);
    // Text mode separates date and time by two blanks, while the PDU readers put a comma there.
    QCOMPARE(rows.at(0).dateTime, u"05/03/12  10:15:00"_s);
    QCOMPARE(rows.at(0).number, u"+420603123456"_s);
    QCOMPARE(rows.at(2).status, u"Neodesl."_s);
    QCOMPARE(rows.at(2).statusIcon, MemoryIcon::PhoneMemory);
    QCOMPARE(rows.at(3).status, u"Odeslána"_s);
    // Deleted in the phone: no position any more.
    for (const SMSRow &row : rows)
        QCOMPARE(row.position, QString());
    const QStringList log = env.log();
    QCOMPARE(log.mid(0, 3), QStringList({u"AT+CPMS=\"MT\""_s, u"AT+CMGF=1"_s, u"AT+CMGL"_s}));
    // The deletes use the positions from the listing, so the gap between 2 and 31 costs no
    // commands.
    QCOMPARE(log.mid(3), QStringList({u"AT+CMGD=1"_s, u"AT+CMGD=2"_s, u"AT+CMGD=31"_s, u"AT+CMGD=32"_s}));
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u" Zprávy načteny   (4)"_s);
    QVERIFY(env.host.events.contains(u"updateTabCaption 1"_s));
}

void TestSMSReader::textModeUnreadMarkedReadByARuleIsAnnounced()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone({}, {u"--family"_s, u"sagem"_s}));
    Configuration.PhoneType = PhoneFamily::Sagem;
    Configuration.TelMin = 31;
    // A rule for every message that marks it read and copies it.
    SMSRule rule;
    rule.activated = true;
    rule.noNew = u"0"_s;
    rule.asRead = u"1"_s;
    rule.action = int(SMSRuleAction::Copy);
    rule.target = env.dir.filePath(u"archiv.sms"_s);
    SaveSMSRules({true, {rule}});
    SMSRulesEnvironment services;
    // The copy has to succeed without a file, since the test is about the status and the tray
    // icon.
    services.appendRecord = [](const SMSRow &, const QString &) { return true; };
    SMSRulesEngine rules(services);
    int trayShown = 0;
    env.host.hooks().provideService(HostService::ShowNewSMSTrayIcon, [&] { ++trayShown; });
    ReadAllSMSText(env.host, rules);
    const QList<SMSRow> rows = env.rows();
    QCOMPARE(rows.size(), 4);
    // Listed "REC UNREAD", read by the rule, and still announced.
    QCOMPARE(rows.at(0).status, u"Přečtena"_s);
    // The decision rests on the status the phone sent. Judged by the row after the rule had
    // changed it, the message would go unannounced.
    QCOMPARE(trayShown, 1);
    // The phone lists it read the next time: nothing new to announce.
    env.smsList()->clear();
    // The first listing made the phone count the message as read. With DelReadSMS not turned on,
    // all four are still there for the second read.
    ReadAllSMSText(env.host, rules);
    QCOMPARE(env.rows().size(), 4);
    QCOMPARE(trayShown, 1);
}

void TestSMSReader::abortSkipsThePhoneMemory()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    Configuration.SMSSim = 4;
    // Gives the phone memory a range to read, so that a missing switch to "ME" is the work of the
    // abort and not of an empty range.
    Configuration.SMSTel = 5;
    // Esc while the first message is handled: a rule's program runs then.
    saveNotifyRule();
    SMSRulesEnvironment services;
    // Called while a message is being handled, which puts the abort at an exact point of the read.
    // No program is started.
    services.startProgram = [](const QString &, const QStringList &) {
        RequestAbort();
        return true;
    };
    SMSRulesEngine rules(services);
    ReadAllSMS(env.host, rules);
    // The message in hand is finished and listed; the abort takes effect before the next one.
    QCOMPARE(env.smsList()->rowCount(), 1);
    QVERIFY(!env.log().contains(u"AT+CPMS=\"ME\""_s));
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u" Zprávy načteny   (1) (přerušeno uživatelem)"_s);
}

// The listing comes in one exchange, but the deletes follow one by one: after Esc the
// messages stay in the phone, as the status text says.
void TestSMSReader::textModeEscDeletesNothingMore()
{
    SMSTestEnvironment env;
    QVERIFY(startSagemDeletingRead(env));
    // Esc while the second message is handled: a rule's program runs then.
    saveNotifyRule();
    SMSRulesEnvironment services;
    int started = 0;
    services.startProgram = [&started](const QString &, const QStringList &) {
        // Counts the messages by the rule's starts: the first is handled and deleted, and the
        // abort falls into the second before its delete.
        if (++started == 2)
            RequestAbort();
        return true;
    };
    SMSRulesEngine rules(services);
    ReadAllSMSText(env.host, rules);
    const QList<SMSRow> rows = env.rows();
    // All four are listed, because the phone had delivered the complete listing before the abort.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(0).position, QString());
    // Rows whose delete was not sent keep their position, so the list still points at messages
    // that exist in the phone.
    QCOMPARE(rows.at(1).position, u"   2"_s);
    QCOMPARE(rows.at(3).position, u"  32"_s);
    QCOMPARE(env.log().filter(u"AT+CMGD"_s), QStringList({u"AT+CMGD=1"_s}));
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u" Zprávy načteny   (4) (přerušeno uživatelem)"_s);
}

void TestSMSReader::soundAndTray()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    Configuration.SMSSim = 4;
    Configuration.SoundOnNewSMS = true;
    // The file does not have to exist: the test environment records the name instead of playing
    // it.
    Configuration.SoundNameOnNewSMS = u"/nowhere/nova.wav"_s;
    int trayShown = 0;
    env.host.hooks().provideService(HostService::ShowNewSMSTrayIcon, [&] { ++trayShown; });
    ReadNewSMS(env.host, *env.rules);
    // Four messages were read, yet one sound and one tray icon announce them together.
    QCOMPARE(env.sound.played, QStringList({u"/nowhere/nova.wav"_s}));
    QCOMPARE(trayShown, 1);
    // Nothing new: no sound, no tray icon.
    ReadNewSMS(env.host, *env.rules);
    // The list now holds all four positions, so the second read has nothing to fetch and nothing
    // to announce.
    QCOMPARE(env.sound.played.size(), 1);
    QCOMPARE(trayShown, 1);
}

void TestSMSReader::readsTheFullSample()
{
    SMSTestEnvironment env;
    const QString state = QStringLiteral(TELKAVO_PHONESIM_SAMPLES "/sms80.state");
    // The phone is built here directly, because it loads a sample file instead of the state lines
    // other tests pass in. It must be ready before the settings are pointed at it.
    env.phone = std::make_unique<PhoneFixture>(QStringList{u"--state"_s, state});
    QVERIFY(env.phone->isReady());
    env.phone->pointSettingsAtIt();
    Configuration.SMSSim = 30;
    Configuration.SMSTel = 50;
    ReadAllSMS(env.host, *env.rules);
    const QList<SMSRow> rows = env.rows();
    // 30 SIM and 50 phone positions, all of them filled. As no position is missing, a row's index
    // is its position less one.
    QCOMPARE(rows.size(), 80);
    QCOMPARE(env.dialogs.asked().size(), 0);
    // The three parts of a concatenated 7-bit message, header skipped.
    QCOMPARE(rows.at(30).position, u"  31"_s);
    QVERIFY2(rows.at(30).text.startsWith(u"Toto je dlouha zprava, ktera"_s), qPrintable(rows.at(30).text));
    // A 7-bit message holds 160 characters. The concatenation header takes up the room of seven,
    // which leaves 153 for the first part.
    QCOMPARE(rows.at(30).text.size(), 153);
    QVERIFY2(rows.at(33).text.startsWith(u"Dlouhá zpráva v UCS2: ěščřžýáíé"_s), qPrintable(rows.at(33).text));
    QCOMPARE(rows.at(4).text, u"Šťastnou cestu!"_s);
    // Only the first line is compared, as the rest of a status report holds its time and result.
    QCOMPARE(rows.at(12).text.section(u'\n', 0, 0), u"SMS STATUS REPORT"_s);
    QCOMPARE(rows.at(6).status, u"Neodesl."_s);
    QCOMPARE(rows.at(38).text, u"Kód: 1009"_s);
}

// The class sits in a .cpp file, so its moc output has to be included below it; without that
// include the Q_OBJECT members would have no definition.
TELKAVO_TEST_MAIN(TestSMSReader)
#include "tst_smsreader.moc"

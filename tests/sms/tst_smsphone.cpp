// Sending, storing and deleting single messages and the routing of delivery reports,
// checked by the lines the simulated phone received.

#include "SMSTestSupport.h"
#include "link/ATEngine.h"
#include "sms/SMSPDU.h"
#include "sms/SMSPhone.h"
#include "support/TestMain.h"

using namespace Qt::StringLiterals;

// The tests start a simulated phone, call the functions that send, store or delete a message or
// route delivery reports, and check the AT lines the phone received along with return values,
// boxes and the status panel. Text mode needs two matching settings, the sagem option for the
// simulated phone and Configuration.PhoneType; the tests without them go through PDU mode. A
// message box is announced with expectMessage before the call that raises it. The log shows
// control characters as escapes, so \\x1a stands for the Ctrl+Z that ends a message.
class TestSMSPhone : public QObject
{
    Q_OBJECT
private slots:
    void sendPduMode();
    void sendTextMode();
    void sendRefusesWhatIsNoNumber();
    void storePduModeCountsThePhoneMemory();
    void storeTextMode();
    void storeFailures();
    void storeSaysWhatThePhoneDidNotGet_data();
    void storeSaysWhatThePhoneDidNotGet();
    void textModeRefusesControlCharacters();
    void statusReportRouting();
    void deleteInPhone();
};

void TestSMSPhone::sendPduMode()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    QVERIFY(SendSMS(env.host, u"+420603123456"_s, u"Ahoj"_s, true, false));
    // Both flags are swapped against the first call, which changes two octets: the first one goes
    // from 11 to 31, adding the status report request bit 0x20, and the data coding goes from 00
    // to F0, a class 0 message. Without a plus the number gets type 85 instead of 91, and its 11
    // digits are padded with F.
    QVERIFY(SendSMS(env.host, u"60312345678"_s, u"Flash"_s, false, true));
    // The CMGS length leaves out the leading 00 service centre octet: the first PDU has 19 octets
    // and is announced as 18, the second has 20 and is announced as 19.
    QCOMPARE(env.log(), QStringList({u"AT+CMGS=18"_s, u"0011000C912460302143650000AA0441F45B0D\\x1a"_s,
                                     u"AT+CMGS=19"_s, u"0031000B850613325476F800F0AA054676788E06\\x1a"_s}));
}

void TestSMSPhone::sendTextMode()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone({}, {u"--family"_s, u"sagem"_s}));
    Configuration.PhoneType = PhoneFamily::Sagem;
    // A Sagem text keeps its CR LF.
    QVERIFY(SendSMS(env.host, u"+420603123456"_s, u"Ahoj\r\nTy"_s, true, true));
    // Text mode puts only the number and the text on the wire, so the two flags leave no trace
    // here.
    QCOMPARE(env.log(), QStringList({u"AT+CMGS=\"+420603123456\""_s, u"Ahoj\\r\\nTy\\x1a"_s}));

    // Refused: the echoed text holds an "OK" line of its own, which is no confirmation.
    QVERIFY(env.phone->control(u"refuse cmgs to 420603123456"_s));
    QVERIFY(!SendSMS(env.host, u"+420603123456"_s, u"ok\r\nOK\r\n"_s, true, true));
}

void TestSMSPhone::sendRefusesWhatIsNoNumber()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone({}, {u"--family"_s, u"sagem"_s}));
    Configuration.PhoneType = PhoneFamily::Sagem;
    // In text mode the number stands between quotes in the command. The quote and CR LF in this
    // one would close the string early and leave AT+CPOF as a command of its own.
    QVERIFY(!SendSMS(env.host, u"123\"\r\nAT+CPOF"_s, u"x"_s, true, false));
    QVERIFY(!SendSMS(env.host, QString(), u"x"_s, true, false));
    env.dialogs.expectMessage(platform::MsgButton::Ok, u"není platné telefonní číslo"_s);
    QCOMPARE(StoreSMSInPhone(env.host, u"12\"3"_s, u"x"_s), QString());
    // Refusal comes before the first line is sent; even the AT+CMGF=1 that opens a text mode store
    // is absent.
    QCOMPARE(env.log(), QStringList());
}

void TestSMSPhone::storePduModeCountsThePhoneMemory()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    // List positions count the SIM first, then the phone memory, so SMSSim is the offset added to
    // an index in the phone memory.
    Configuration.SMSSim = 10;
    // The phone writes into its SIM: the index is the list position.
    QCOMPARE(StoreSMSInPhone(env.host, u"0603123456"_s, u"Ahoj"_s), u"   5"_s);
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u"Zpráva úspěšně uložena na pozici :  #5"_s);
    // The AT+CPMS? after the write tells which memory took the message, which decides whether the
    // offset applies.
    QCOMPARE(env.log(),
             QStringList({u"AT+CMGW=17"_s, u"0011000A8560302143650000B40441F45B0D\\x1a"_s, u"AT+CPMS?"_s}));
    // Into the phone memory: its first free index 1 is list position SMSSim + 1.
    QVERIFY(env.phone->control(u"fault none"_s));
    // The second CPMS parameter selects the memory for writing, so the next store lands in ME:
    // index 1 + 10 gives 11, returned padded to four characters.
    SendATCommand(u"AT+CPMS=\"SM\",\"ME\""_s);
    QCOMPARE(StoreSMSInPhone(env.host, u"+420603123456"_s, u"Ahoj"_s), u"  11"_s);
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u"Zpráva úspěšně uložena na pozici :  #11"_s);
    QVERIFY(env.dialogs.asked().isEmpty());
}

void TestSMSPhone::storeTextMode()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone({}, {u"--family"_s, u"sagem"_s}));
    Configuration.PhoneType = PhoneFamily::Sagem;
    // In text mode success is announced in a box, while PDU mode uses the status panel and asks
    // nothing.
    env.dialogs.expectMessage(platform::MsgButton::Ok, u"Zpráva úspěšně uložena na pozici :  #3    "_s);
    QCOMPARE(StoreSMSInPhone(env.host, u"+420603123456"_s, u"Ahoj"_s), u"   3"_s);
    QCOMPARE(env.log(), QStringList({u"AT+CMGF=1"_s, u"AT+CMGW=\"+420603123456\""_s, u"Ahoj\\x1a"_s}));
    QCOMPARE(env.dialogs.last().icon, platform::MsgIcon::Information);
}

void TestSMSPhone::storeFailures()
{
    SMSTestEnvironment env;
    // The SIM holds one message and this script fills it, so the next store has no room.
    QVERIFY(env.startPhone({u"family siemens"_s, u"smsmemory SM 1"_s,
                            u"sms SM 1 2 0011000C912460508967450000AA0D553D483D2FB741E4773BEC02"_s}));
    // A full memory answers the data part with +CMS ERROR: 322.
    env.dialogs.expectMessage(platform::MsgButton::Ok,
                              u"Zprávu se nepodařilo uložit - opakuj uložení.    "_s);
    QCOMPARE(StoreSMSInPhone(env.host, u"123"_s, u"Ahoj"_s), QString());
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), QString());
    // A phone that does not answer at all.
    QVERIFY(env.phone->control(u"fault silence"_s));
    env.dialogs.expectMessage(platform::MsgButton::Ok,
                              u"Zprávu se nepodařilo uložit - opakuj uložení.    "_s);
    QCOMPARE(StoreSMSInPhone(env.host, u"123"_s, u"Ahoj"_s), QString());
    QCOMPARE(env.dialogs.last().title, u"SMS"_s);
    QCOMPARE(env.dialogs.last().icon, platform::MsgIcon::Critical);
}

// The text column is what is handed over for storing; asWritten is the user's longer original when
// the caller has already cut it, and empty otherwise. Each entry of said must occur in the warning
// box.
void TestSMSPhone::storeSaysWhatThePhoneDidNotGet_data()
{
    QTest::addColumn<bool>("textMode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("asWritten");
    QTest::addColumn<QString>("inPhone");
    QTest::addColumn<QStringList>("said"); // parts of the box; empty: no box
    const QString tail = u"0123456789"_s;
    const QString a150(150, u'a');
    // Losing accents in PDU mode is not reported: the phone gets plain letters and no box appears.
    QTest::newRow("whole") << false << u"Dobrý den, ěščřžýáíé"_s << QString() << u"Dobry den, escrzyaie"_s
                           << QStringList();
    QTest::newRow("beyond 160") << false << a150 + tail + u"XYZ"_s << QString() << a150 + tail
                                << QStringList{u"ne celá"_s, u"160 znaků"_s, u"(znaků: 3): „XYZ“"_s};
    // Every unknown character becomes its own question mark, but the box names each one once: the
    // second smiley is not repeated.
    QTest::newRow("unknown characters") << false << u"Ahoj ☺ 中 ☺"_s << QString() << u"Ahoj ? ? ?"_s
                                        << QStringList{u"uloženy byly jako „?“: ☺ 中    "_s};
    // The euro sign takes two septets in the GSM alphabet, so 160 characters need 161 and the last
    // b falls off. With the two characters the caller had cut, 3 are lost. The Chinese one is
    // among them and so must not be reported as replaced.
    QTest::newRow("both, and the caller's cut")
        << false << u"€"_s + QString(159, u'b') << u"€"_s + QString(159, u'b') + u"中c"_s
        << u"€"_s + QString(158, u'b') << QStringList{u"(znaků: 3): „b中c“"_s};
    // Text mode: what the phone got is the line on the wire, in the link's code page.
    QTest::newRow("text mode: the code page") << true << u"Žluť ☺ ok"_s << QString()
                                              << u"\\x8elu\\x9d ? ok\\x1a"_s << QStringList{u"jako „?“: ☺"_s};
    // The count covers all 45 lost characters, but the quotation stops after 40 and ends with an
    // ellipsis.
    QTest::newRow("text mode: the caller's cut")
        << true << QString(160, u'x') << QString(160, u'x') + QString(45, u'y')
        << QString(160, u'x') + u"\\x1a"_s << QStringList{u"(znaků: 45): „"_s + QString(40, u'y') + u"…“"_s};
}

void TestSMSPhone::storeSaysWhatThePhoneDidNotGet()
{
    QFETCH(bool, textMode);
    QFETCH(QString, text);
    QFETCH(QString, asWritten);
    QFETCH(QString, inPhone);
    QFETCH(QStringList, said);
    SMSTestEnvironment env;
    if (textMode) {
        QVERIFY(env.startPhone({}, {u"--family"_s, u"sagem"_s}));
        Configuration.PhoneType = PhoneFamily::Sagem;
        // The success box of text mode comes before the warning, so it has to be expected first.
        env.dialogs.expectMessage(platform::MsgButton::Ok, u"Zpráva úspěšně uložena"_s);
    } else {
        QVERIFY(env.startPhone());
    }
    if (!said.isEmpty())
        env.dialogs.expectMessage(platform::MsgButton::Ok, said.front());
    const QString position = StoreSMSInPhone(env.host, u"+420603123456"_s, text, asWritten).trimmed();
    QVERIFY(!position.isEmpty());
    QVERIFY(env.dialogs.problems().isEmpty());
    if (said.isEmpty()) {
        // This holds only for PDU rows. A text mode row with an empty said would fail here,
        // because its success box counts as asked.
        QVERIFY(env.dialogs.asked().isEmpty());
    } else {
        const auto &box = env.dialogs.last();
        for (const QString &part : std::as_const(said))
            QVERIFY2(box.text.contains(part), qPrintable(box.text));
        QCOMPARE(box.title, u"SMS"_s);
        QCOMPARE(box.icon, platform::MsgIcon::Warning);
        // Only what happened is named.
        QCOMPARE(box.text.contains(u"konec textu"_s), said.join(u' ').contains(u"znaků:"_s));
        // The expectation is derived from said, so a row with replaced characters has to list the
        // quoted question mark, and a row with a cut text the count with its colon.
        QCOMPARE(box.text.contains(u"„?“"_s), said.join(u' ').contains(u"„?“"_s));
    }
    // The phone holds what it always got: the notice changes nothing that is stored.
    if (textMode) {
        QCOMPARE(env.log().last(), inPhone);
    } else {
        // The list position serves directly as the CMGR index, which works because the phone
        // writes into its SIM, where both are equal.
        const CMGRReply read = ParseCMGRReply(SendATCommand(u"AT+CMGR="_s + position).text());
        QCOMPARE(DecodeSMSPdu(read.pdu, read.status).text, inPhone);
    }
}

void TestSMSPhone::textModeRefusesControlCharacters()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone({}, {u"--family"_s, u"sagem"_s}));
    Configuration.PhoneType = PhoneFamily::Sagem;
    env.dialogs.expectMessage(platform::MsgButton::Ok, u"řídicí znak"_s);
    // Ctrl+Z would end the message early and send the rest as a command. The literal is split
    // because a hex escape takes in all following hex digits, and the A of AT is one.
    QVERIFY(!SendSMS(env.host, u"123"_s,
                     u"Ahoj\x1a"
                     u"AT+CPOF"_s,
                     true, false));
    env.dialogs.expectMessage(platform::MsgButton::Ok, u"řídicí znak"_s);
    // Escape would cancel the text entry in the phone.
    QCOMPARE(StoreSMSInPhone(env.host, u"123"_s, u"Esc\x1b"_s), QString());
    QCOMPARE(env.log(), QStringList());
}

void TestSMSPhone::statusReportRouting()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    // With the first flag false the call only queries: 1 means reports are not stored, 2 means
    // they are. With it true the second flag switches storing on or off, and the result is 0.
    QCOMPARE(SetStatusReportRouting(env.host, false, false), 1);
    QCOMPARE(SetStatusReportRouting(env.host, true, true), 0);
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u"Ukládání nastaveno !   (do vypnutí telefonu)"_s);
    QCOMPARE(SetStatusReportRouting(env.host, false, false), 2);
    QCOMPARE(SetStatusReportRouting(env.host, true, false), 0);
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u"Ukládání vypnuto !"_s);
    QCOMPARE(SetStatusReportRouting(env.host, false, false), 1);
    // The fourth CNMI value carries the setting: 2 stores delivery reports, 0 does not.
    QCOMPARE(env.log(), QStringList({u"AT+CNMI?"_s, u"AT+CNMI=1,0,0,2,1"_s, u"AT+CNMI?"_s,
                                     u"AT+CNMI=0,0,0,0,1"_s, u"AT+CNMI?"_s}));
    QVERIFY(env.phone->control(u"fault silence"_s));
    // A query without an answer also gives 0, so 0 alone does not tell that a setting succeeded.
    QCOMPARE(SetStatusReportRouting(env.host, false, false), 0);
}

void TestSMSPhone::deleteInPhone()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    // Positions 1 to 10 are the SIM and 11 to 15 the phone memory, so position 13 is deleted as
    // index 13 - 10 = 3 in ME.
    Configuration.SMSSim = 10;
    Configuration.SMSTel = 5;
    QTreeWidgetItem *sim = env.addRow(smsRow(u"   2"_s, u"Přečtena"_s, u"1"_s, u"a"_s));
    QTreeWidgetItem *phone = env.addRow(smsRow(u"  13"_s, u"Přečtena"_s, u"1"_s, u"b"_s));
    // A row without a position has nothing to delete in the phone: the call succeeds and no third
    // CMGD is sent.
    QTreeWidgetItem *none = env.addRow(smsRow(QString(), u"Přečtena"_s, u"1"_s, u"c"_s));
    QVERIFY(DeleteSMSInPhone(env.host, sim));
    QVERIFY(DeleteSMSInPhone(env.host, phone));
    QVERIFY(DeleteSMSInPhone(env.host, none));
    // The closing CPMS leaves the SIM selected again after the delete in ME.
    QCOMPARE(env.log(), QStringList({u"AT+CPMS=\"SM\""_s, u"AT+CMGD=2"_s, u"AT+CPMS=\"ME\""_s, u"AT+CMGD=3"_s,
                                     u"AT+CPMS=\"SM\""_s}));
    QVERIFY(env.phone->control(u"refuse cmgd on"_s));
    QVERIFY(!DeleteSMSInPhone(env.host, sim));
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u"!!! Chyba při mazání SMS "_s);
}

TELKAVO_TEST_MAIN(TestSMSPhone)
#include "tst_smsphone.moc"

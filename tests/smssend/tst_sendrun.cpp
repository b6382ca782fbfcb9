// The send run without the compose window, against the simulated phone: what reaches the
// phone part by part, who ends up on the failed list, text mode's refusals, the sent-SMS
// file and a run whose owner goes away.

#include "SentParts.h"
#include "sms/SMSRowLogic.h"
#include "sms/SMSTestSupport.h"
#include "smssend/SendRun.h"
#include "support/TestMain.h"

using namespace Qt::StringLiterals;

namespace {

const QString kFirst = u"603111222"_s;
const QString kSecond = u"604333444"_s;

// 201 characters: numbered parts of 152, cut at the one blank.
const QString kLongText = QString(150, u'a') + u' ' + QString(50, u'b');
const QString kLongPart1 = u"01/02:\n"_s + QString(150, u'a');
const QString kLongPart2 = u"02/02:\n"_s + QString(50, u'b');

SendOptions options(const QString &recipients, const QString &text)
{
    SendOptions o;
    o.recipients = recipients;
    o.text = text;
    return o;
}

QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

} // namespace

class TestSendRun : public QObject
{
    Q_OBJECT
private slots:
    void everyPartToEveryRecipient()
    {
        SMSTestEnvironment env;
        QVERIFY(env.startPhone());
        SendOptions o = options(kFirst + u"; "_s + kSecond + u"; "_s, kLongText);
        o.partLength = 152;
        o.flash = true;
        o.deliveryReport = true;
        o.reportsToSIM = true;
        o.sentFile = env.dir.filePath(u"sent.sms"_s);
        o.sentFileText = u"podepsaný text"_s;
        const SendResult result = RunSend(env.host, o);
        QCOMPARE(result.outcome, SendResult::AllSent);
        QCOMPARE(result.partCount, 2);
        QCOMPARE(result.failedRecipients, QString());
        // The reports are routed to the SIM first; the report is asked for on the last part.
        QCOMPARE(env.log().value(0), u"AT+CNMI=1,0,0,2,1"_s);
        QCOMPARE(SentParts(env.log()), QStringList({SentPartLine(kFirst, kLongPart1, false, true),
                                                    SentPartLine(kFirst, kLongPart2, true, true),
                                                    SentPartLine(kSecond, kLongPart1, false, true),
                                                    SentPartLine(kSecond, kLongPart2, true, true)}));
        QCOMPARE(env.log().size(), 9);
        QCOMPARE(env.host.statusPanelText(MainPanel::Message),
                 u"Odesílání SMS : adresát 2/2,  zpráva 2/2  ..."_s);
        // One record for each recipient, with the text it was given.
        const QString sent = fileText(o.sentFile);
        QCOMPARE(sent.count(u";Odeslána;"_s), 2);
        QVERIFY(sent.contains(u";"_s + kFirst + u";podepsaný text"_s));
        QVERIFY(sent.contains(u";"_s + kSecond + u";podepsaný text"_s));
        QVERIFY(env.dialogs.problems().isEmpty());
    }

    void whoFails_data()
    {
        QTest::addColumn<QString>("recipients");
        QTest::addColumn<QString>("phoneControl");
        QTest::addColumn<QString>("failed");
        QTest::addColumn<QStringList>("sent"); // as the phone got it, refused parts too
        QTest::addColumn<int>("records");
        // The first part to the first recipient is refused: it gets no second part.
        QTest::newRow("refused part")
            << kFirst + u";"_s + kSecond << u"refuse cmgs next 1"_s << kFirst + u";\r\n"_s
            << QStringList{SentPartLine(kFirst, kLongPart1), SentPartLine(kSecond, kLongPart1),
                           SentPartLine(kSecond, kLongPart2, true)}
            << 1;
        QTest::newRow("refused second part")
            << kFirst + u";"_s + kSecond << u"refuse cmgs next 2"_s << kFirst + u";\r\n"_s
            << QStringList{SentPartLine(kFirst, kLongPart1), SentPartLine(kFirst, kLongPart2, true),
                           SentPartLine(kSecond, kLongPart1), SentPartLine(kSecond, kLongPart2, true)}
            << 1;
        // A number that is no number never reaches the phone.
        QTest::newRow("not a number")
            << u"12\"3; "_s + kSecond << QString() << u"12\"3;\r\n"_s
            << QStringList{SentPartLine(kSecond, kLongPart1), SentPartLine(kSecond, kLongPart2, true)} << 1;
        QTest::newRow("every recipient")
            << u"1x; 2y"_s << QString() << u"1x;\r\n2y;\r\n"_s << QStringList() << 0;
    }

    void whoFails()
    {
        QFETCH(QString, recipients);
        QFETCH(QString, phoneControl);
        QFETCH(QString, failed);
        QFETCH(QStringList, sent);
        QFETCH(int, records);
        SMSTestEnvironment env;
        QVERIFY(env.startPhone());
        if (!phoneControl.isEmpty())
            QVERIFY(env.phone->control(phoneControl));
        SendOptions o = options(recipients, kLongText);
        o.partLength = 152;
        o.deliveryReport = true;
        o.sentFile = env.dir.filePath(u"sent.sms"_s);
        const SendResult result = RunSend(env.host, o);
        QCOMPARE(result.outcome, SendResult::SomeFailed);
        QCOMPARE(result.failedRecipients, failed);
        QCOMPARE(SentParts(env.log()), sent);
        // Only a recipient served whole gets a record.
        QCOMPARE(fileText(o.sentFile).count(u";Odeslána;"_s), records);
    }

    void textModeRefusals()
    {
        SMSTestEnvironment env;
        QVERIFY(env.startPhone({}, {u"--family"_s, u"sagem"_s}));
        Configuration.PhoneType = PhoneFamily::Sagem;
        // Ctrl-Z would end the text early: nothing goes out and nobody is failed.
        env.dialogs.expectMessage(platform::MsgButton::Ok, ForbiddenControlCharacterMessage());
        SendResult result = RunSend(env.host, options(kFirst, u"a\x1a"_s));
        QCOMPARE(result.outcome, SendResult::Refused);
        QCOMPARE(result.failedRecipients, QString());
        QCOMPARE(env.log(), QStringList());

        // A phone that will not switch to text mode fails every recipient.
        QVERIFY(env.phone->control(u"refuse +CMGF="_s));
        env.dialogs.expectMessage(platform::MsgButton::Ok,
                                  u"Chyba komunikace - zpráva nemohla být odeslána."_s);
        result = RunSend(env.host, options(kFirst + u"; "_s + kSecond, u"Ahoj"_s));
        QCOMPARE(result.outcome, SendResult::SomeFailed);
        QCOMPARE(result.failedRecipients, kFirst + u";\r\n"_s + kSecond);
        QCOMPARE(env.log(), QStringList{u"AT+CMGF=1"_s});

        // Switched: the text goes out as typed, the two PDU flags play no part.
        QVERIFY(env.phone->control(u"refuse none"_s));
        SendOptions o = options(kFirst, u"Ahoj"_s);
        o.flash = true;
        o.deliveryReport = true;
        result = RunSend(env.host, o);
        QCOMPARE(result.outcome, SendResult::AllSent);
        QCOMPARE(env.log().mid(1), QStringList({u"AT+CMGF=1"_s, u"AT+CMGS=\"603111222\""_s, u"Ahoj\\x1a"_s}));
        QVERIFY(env.dialogs.problems().isEmpty());
    }

    // The window that started the run went away while a part was on its way.
    void stopsWhenNoLongerWanted()
    {
        SMSTestEnvironment env;
        QVERIFY(env.startPhone());
        int asked = 0;
        SendOptions o = options(kFirst + u";"_s + kSecond, u"Ahoj"_s);
        o.sentFile = env.dir.filePath(u"sent.sms"_s);
        o.stillWanted = [&asked] { return ++asked < 2; };
        const SendResult result = RunSend(env.host, o);
        QCOMPARE(result.outcome, SendResult::Stopped);
        QCOMPARE(SentParts(env.log()), QStringList{SentPartLine(kFirst, u"Ahoj"_s)});
        QVERIFY(!QFile::exists(o.sentFile));
    }
};

TELKAVO_TEST_MAIN(TestSendRun)
#include "tst_sendrun.moc"

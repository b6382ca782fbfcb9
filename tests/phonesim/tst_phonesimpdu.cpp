// The simulator's own character, PDU and state-file work: packing, the code page, the
// PDUs of the built-in sample and the state-file reader.

#include "support/TestMain.h"
#include "tools/phonesim/GsmText.h"
#include "tools/phonesim/Pdu.h"
#include "tools/phonesim/PhoneState.h"

#include <QtTest>

using namespace phonesim;
using namespace Qt::StringLiterals;

class TestPhoneSimPdu : public QObject
{
    Q_OBJECT

private slots:
    void packing_data();
    void packing();
    void codePage();
    void parseKnownPdus_data();
    void parseKnownPdus();
    void rejectsBrokenPdus_data();
    void rejectsBrokenPdus();
    void builtSubmitReadsBack();
    void samplePdus();
    void stateFile();
    void stateFileErrors_data();
    void stateFileErrors();
};

void TestPhoneSimPdu::packing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("hello") << u"hello"_s << "E8329BFD06"_ba;
    QTest::newRow("abc") << u"abc"_s << "61F118"_ba;
    QTest::newRow("7 chars, 7 octets") << u"1234567"_s << "31D98C56B3DD00"_ba;
    QTest::newRow("8 chars, 7 octets") << u"12345678"_s << "31D98C56B3DD70"_ba;
    QTest::newRow("@ is code 0") << u"@"_s << "00"_ba;
    QTest::newRow("§ is code 95") << u"§"_s << "5F"_ba;
    QTest::newRow("empty") << QString() << ""_ba;
}

void TestPhoneSimPdu::packing()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, hex);
    const QList<quint8> septets = toSeptets(text);
    QCOMPARE(packSeptets(septets).toHex().toUpper(), hex);
    QCOMPARE(fromSeptets(unpackSeptets(QByteArray::fromHex(hex), int(text.size()))), text);
}

void TestPhoneSimPdu::codePage()
{
    const QString czech = u"Příliš žluťoučký kůň úpěl ďábelské ódy ĚŠČŘŽÝÁÍÉÚŮŇŤĎ"_s;
    const QByteArray bytes = toCp1250(czech);
    QCOMPARE(bytes.size(), czech.size());
    QCOMPARE(bytes.left(4), "P\xf8\xed"
                            "l"_ba);
    QCOMPARE(fromCp1250(bytes), czech);
    QCOMPARE(toCp1250(u"€ ☺"_s), "\x80 ?"_ba);
    // Names: GSM codes for the five characters the program maps, the code page for the rest.
    QCOMPARE(nameToWire(u"@$_§Ö\"; č"_s), QByteArray("\x00\x02\x11\x5f\x5c\"; \xe8", 9));
    QCOMPARE(nameFromWire(QByteArray("\x00\x02\x11\x5f\x5c\\22\\3B\\5C\\zz\xe8", 18)), u"@$_§Ö\";ÖÖzzč"_s);
}

void TestPhoneSimPdu::parseKnownPdus_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("tpduLength");
    QTest::newRow("deliver with SC") << "0491214365040581214"
                                        "3F5000020211332958500"
                                        "05E8329BFD06"_ba
                                     << int(SmsPdu::Deliver) << u"12345"_s << u"02/12/31,23:59:58+00"_s
                                     << u"hello"_s << 21;
    QTest::newRow("deliver without SC")
        << "00040581214"
           "3F5000020211332958500"
           "05E8329BFD06"_ba
        << int(SmsPdu::Deliver) << u"12345"_s << u"02/12/31,23:59:58+00"_s << u"hello"_s << 21;
    QTest::newRow("submit as sent") << "00110005852143F50000AA0361F118"_ba << int(SmsPdu::Submit)
                                    << u"12345"_s << QString() << u"abc"_s << 14;
    QTest::newRow("submit international") << "0011000C912410325476980000B40361F118"_ba << int(SmsPdu::Submit)
                                          << u"+420123456789"_s << QString() << u"abc"_s << 17;
    QTest::newRow("submit without VP") << "000100058521"
                                          "43F500000361F118"_ba
                                       << int(SmsPdu::Submit) << u"12345"_s << QString() << u"abc"_s << 13;
    QTest::newRow("status report") << "0491214365062A0591214"
                                      "3F520211332958500202113329585"
                                      "0000"_ba
                                   << int(SmsPdu::StatusReport) << u"+12345"_s << u"02/12/31,23:59:58+00"_s
                                   << QString() << 22;
    QTest::newRow("UCS2 deliver") << "00040581214"
                                     "3F5000820211332958500"
                                     "04010D0159"_ba
                                  << int(SmsPdu::Deliver) << u"12345"_s << u"02/12/31,23:59:58+00"_s
                                  << u"čř"_s << 20;
    QTest::newRow("negative zone") << "00040581214"
                                      "3F500002021133295850A"
                                      "05E8329BFD06"_ba
                                   << int(SmsPdu::Deliver) << u"12345"_s << u"02/12/31,23:59:58-20"_s
                                   << u"hello"_s << 21;
}

void TestPhoneSimPdu::parseKnownPdus()
{
    QFETCH(QByteArray, hex);
    QFETCH(int, type);
    QFETCH(QString, number);
    QFETCH(QString, stamp);
    QFETCH(QString, text);
    QFETCH(int, tpduLength);
    const auto pdu = parsePdu(QByteArray::fromHex(hex));
    QVERIFY(pdu);
    QCOMPARE(int(pdu->type), type);
    QCOMPARE(pdu->number, number);
    QCOMPARE(pdu->timeStamp, stamp);
    QCOMPARE(pdu->text, text);
    QCOMPARE(pdu->tpduLength, tpduLength);
}

void TestPhoneSimPdu::rejectsBrokenPdus_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("empty") << ""_ba;
    QTest::newRow("SC longer than the PDU") << "0791246030"_ba;
    QTest::newRow("user data cut short") << "00110005852143F50000AA0361F1"_ba;
    QTest::newRow("octet too many") << "00110005852143F50000AA0361F11800"_ba;
    QTest::newRow("reserved type") << "0003"_ba;
    QTest::newRow("address cut") << "00110009852143"_ba;
}

void TestPhoneSimPdu::rejectsBrokenPdus()
{
    QFETCH(QByteArray, hex);
    QVERIFY(!parsePdu(QByteArray::fromHex(hex)));
}

void TestPhoneSimPdu::builtSubmitReadsBack()
{
    const QByteArray pdu = buildSubmit(u"+420602111222"_s, 145, u"Ahoj @ 5$"_s, 9);
    QCOMPARE(pdu.toHex().toUpper().left(30), "0011090C912460201121220000AA09"_ba);
    const auto back = parsePdu(pdu);
    QVERIFY(back);
    QCOMPARE(back->type, SmsPdu::Submit);
    QCOMPARE(back->messageReference, 9);
    QCOMPARE(back->number, u"+420602111222"_s);
    QCOMPARE(back->text, u"Ahoj @ 5$"_s);
}

void TestPhoneSimPdu::samplePdus()
{
    struct Expected
    {
        int index;
        int status;
        SmsPdu::Type type;
        QString number;
        QString stamp;
        QString text;
    };
    const QList<Expected> expected = {
        {1, RecUnread, SmsPdu::Deliver, u"+420603123456"_s, u"05/03/12,10:15:00+04"_s,
         u"Ahoj, zitra v 8 u kina?"_s},
        {2, RecRead, SmsPdu::Deliver, u"+420777654321"_s, u"05/03/11,18:42:30+04"_s,
         u"Dekuji za zpravu. Ozvu se vecer."_s},
        {3, StoUnsent, SmsPdu::Submit, u"+420602111222"_s, QString(), u"Prijedu v pondeli."_s},
        {4, StoSent, SmsPdu::Submit, u"+420605987654"_s, QString(), u"Uz jsem doma."_s},
    };
    const PhoneState s = PhoneState::sample(Family::Siemens);
    const auto messages = s.smsMemories.value(u"SM"_s).messages;
    QCOMPARE(messages.size(), expected.size());
    for (const Expected &e : expected) {
        const StoredSms sms = messages.value(e.index);
        QCOMPARE(sms.status, e.status);
        const auto pdu = parsePdu(sms.pdu);
        QVERIFY2(pdu, qPrintable(QString::number(e.index)));
        QCOMPARE(pdu->type, e.type);
        QCOMPARE(pdu->number, e.number);
        QCOMPARE(pdu->timeStamp, e.stamp);
        QCOMPARE(pdu->text, e.text);
    }
    // The received ones came through the Czech service centre.
    QVERIFY(messages.value(1).pdu.toHex().startsWith("07912460305002"));
}

void TestPhoneSimPdu::stateFile()
{
    const QString text = uR"(# a phone of my own
family sagem
model "myX-6 plus"
imei 111111111111111
pin2 9999
signal 5
phonebook SM 10 20 12
phonebook ME 20
entry SM 1 "+420603111111" 145 "Šárka \"Šuplík\" Nová"
entry SM 10 "0606" 129
phonebook RC 5 20 14 readonly
smsmemory SM 10
sms SM 3 1 00110005852143F50000AA0361F118
object vcs 2 424547494E
pin 4321
preferred 7 23003
)"_s;
    QString error;
    const auto s = PhoneState::parse(text, Family::Siemens, &error);
    QVERIFY2(s, qPrintable(error));
    QCOMPARE(s->family, Family::Sagem);
    QCOMPARE(s->manufacturer, u"SAGEM"_s); // left out: the family's sample
    QCOMPARE(s->model, u"myX-6 plus"_s);
    QCOMPARE(s->imei, u"111111111111111"_s);
    QCOMPARE(s->pin2, u"9999"_s);
    QCOMPARE(s->signal, 5);
    QCOMPARE(s->phoneBooks.keys(), (QStringList{u"ME"_s, u"RC"_s, u"SM"_s}));
    QCOMPARE(s->phoneBooks.value(u"SM"_s).nameLength, 12);
    QCOMPARE(s->phoneBooks.value(u"ME"_s).nameLength, 14);
    QVERIFY(!s->phoneBooks.value(u"RC"_s).writable);
    const PhoneBookEntry first = s->phoneBooks.value(u"SM"_s).entries.value(1);
    QCOMPARE(first.name, u"Šárka \"Šuplík\" Nová"_s);
    QCOMPARE(first.type, 145);
    QCOMPARE(s->phoneBooks.value(u"SM"_s).entries.value(10).name, QString());
    QCOMPARE(s->smsMemories.value(u"SM"_s).messages.value(3).status, 1);
    QCOMPARE(s->smsMemories.value(u"SM"_s).messages.value(3).pdu.toHex(),
             "00110005852143f50000aa0361f118"_ba);
}

void TestPhoneSimPdu::stateFileErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown word") << u"colour red"_s << u"line 1: cannot read \"colour red\""_s;
    QTest::newRow("undeclared memory")
        << u"\nentry SM 1 \"1\" 129 \"a\""_s << u"line 2: phonebook SM is not declared"_s;
    QTest::newRow("beyond the memory")
        << u"phonebook SM 5\nentry SM 6 \"1\" 129 \"a\""_s << u"line 2: position out of the memory"_s;
    QTest::newRow("unclosed quote") << u"model \"S55"_s << u"line 1: unclosed quote"_s;
    QTest::newRow("bad family") << u"family nokia"_s << u"line 1: family is siemens or sagem"_s;
    QTest::newRow("bad status") << u"smsmemory SM 5\nsms SM 1 4 0011"_s << u"line 2: status is 0 to 3"_s;
    QTest::newRow("bad hex") << u"smsmemory SM 5\nsms SM 1 0 00G1"_s
                             << u"line 2: the PDU must be hexadecimal"_s;
    QTest::newRow("odd hex") << u"smsmemory SM 5\nsms SM 1 0 001"_s
                             << u"line 2: the PDU must be hexadecimal"_s;
    QTest::newRow("preferred slot 0")
        << u"preferred 0 23001"_s << u"line 1: preferred needs a slot 1 to 50 and a 5-digit network code"_s;
    QTest::newRow("bad object") << u"object vcs 1 4G"_s << u"line 1: the object must be hexadecimal"_s;
    QTest::newRow("zero size") << u"smsmemory SM 0"_s
                               << u"line 1: smsmemory size must be a number of at least 1"_s;
}

void TestPhoneSimPdu::stateFileErrors()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    QString got;
    QVERIFY(!PhoneState::parse(text, Family::Siemens, &got));
    QCOMPARE(got, error);
}

TELKAVO_TEST_MAIN(TestPhoneSimPdu)
#include "tst_phonesimpdu.moc"

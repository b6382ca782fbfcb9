// Pure rules of the SMS rows and the e-mail gateways.

#include "platform/SettingsStore.h"
#include "sms/EmailGateway.h"
#include "sms/SMSRowLogic.h"
#include "support/FreshSettings.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

// These tests call the row and gateway functions directly, with no phone and no list. The gateway
// marks are kept in the settings, so tests that depend on them open with a FreshSettings object.
class TestSMSRows : public QObject
{
    Q_OBJECT
private slots:
    void positions_data();
    void positions();
    void statusVocabulary();
    void lineBreaksAndControlCharacters();
    void pathsComparedExactly();
    void gatewayAddresses_data();
    void gatewayAddresses();
    void gatewayMarksAreExact();
    void blankMarkGetsItsDefaultBack();
    void mailtoIsBuiltFromParts_data();
    void mailtoIsBuiltFromParts();
};

void TestSMSRows::positions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    // The value is read from the leading digits after skipping blanks, and 0 stands for "no
    // position". "12a" gives 12, while a text without digits gives 0 like an empty one.
    QTest::newRow("padded") << u"  13"_s << 13;
    QTest::newRow("blank") << u" "_s << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("digits then text") << u"12a"_s << 12;
    QTest::newRow("no digits") << u"abc"_s << 0;
}

void TestSMSRows::positions()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(SMSListPositionValue(text), value);
    // The width is four, so 13 gets two blanks in front; the "padded" row reads the same text back
    // as 13.
    QCOMPARE(SMSListPositionText(13), u"  13"_s);
}

void TestSMSRows::statusVocabulary()
{
    QCOMPARE(StatusOfPduStatus(0).text, u"Nová"_s);
    QCOMPARE(StatusOfPduStatus(3).icon, 9);
    QCOMPARE(StatusOfPduStatus(7).text, u"???"_s);
    // The quotes belong to what the phone sends and are part of the input. Upper and lower case
    // are treated alike, as the next line shows.
    QCOMPARE(StatusTextOfTextMode(u"\"REC UNREAD\""_s), u"Nová"_s);
    QCOMPARE(StatusTextOfTextMode(u"\"sto sent\""_s), u"Odeslána"_s);
    QCOMPARE(StatusTextOfTextMode(u"\"ALL\""_s), u"???"_s);
    // Record keys come from files and are matched loosely: case, missing accents and a missing
    // final dot do not matter. An unknown word gives icon 0.
    QCOMPARE(StatusOfRecordKey(u"PŘEČTENA+"_s).icon, 15);
    QCOMPARE(StatusOfRecordKey(u"prectena+"_s).text, u"Přečtena+"_s);
    QCOMPARE(StatusOfRecordKey(u"Neodesl"_s).text, u"Neodesl."_s);
    QCOMPARE(StatusOfRecordKey(u"Ztracena"_s).icon, 0);
}

void TestSMSRows::lineBreaksAndControlCharacters()
{
    // All three kinds of break become one LF: "\r\n" is taken as a pair, and a lone "\r" counts as
    // a break too.
    QCOMPARE(WithLfLineBreaks(u"a\r\nb\rc\nd"_s), u"a\nb\nc\nd"_s);
    // A break that already is CR LF must not get a second CR.
    QCOMPARE(WithCrLfLineBreaks(u"a\nb\r\nc"_s), u"a\r\nb\r\nc"_s);
    QVERIFY(!HasForbiddenControlCharacter(u"a\r\nb"_s));
    QVERIFY(HasForbiddenControlCharacter(u"a\x1a"_s));
    QVERIFY(HasForbiddenControlCharacter(u"\x1b"_s));
    // Line breaks are the exception; a tab is refused like the other control characters.
    QVERIFY(HasForbiddenControlCharacter(u"tab\there"_s));
}

void TestSMSRows::pathsComparedExactly()
{
    QTemporaryDir dir;
    const QString basket = dir.filePath(u"kos.sms"_s);
    QFile(basket).open(QIODevice::WriteOnly);
    // Two spellings of one path count as the same file. A longer name, another case or the same
    // name in another folder do not.
    QVERIFY(SameFilePath(basket, dir.path() + u"/./kos.sms"_s));
    QVERIFY(!SameFilePath(basket, basket + u".bak"_s));
    QVERIFY(!SameFilePath(basket, dir.filePath(u"KOS.sms"_s)));
    QVERIFY(!SameFilePath(dir.filePath(u"old/kos.sms"_s), basket));
    // Equal strings, but no file: two unset paths must not be taken for the same one.
    QVERIFY(!SameFilePath(QString(), QString()));
}

void TestSMSRows::gatewayAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("gateway");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("number");
    // The address starts behind the gateway's mark and ends at the gateway's own end sign, here
    // the colon. Without one it runs to the end of the text, as the next row shows.
    QTest::newRow("Eurotel") << u"Z emailu jan@firma.cz: Ahoj"_s << 1 << u"jan@firma.cz"_s << u"999111"_s;
    QTest::newRow("Eurotel without colon")
        << u"Z emailu jan@firma.cz Ahoj"_s << 1 << u"jan@firma.cz Ahoj"_s << u"999111"_s;
    // The dash in "eva-n" stands before the at sign and does not end the address. After the at
    // sign either "S:" or a dash does.
    QTest::newRow("Paegas subject") << u"F:eva-n@seznam.czS:Predmet-text"_s << 2 << u"eva-n@seznam.cz"_s
                                    << u"4616"_s;
    QTest::newRow("Paegas dash") << u"F:eva-n@seznam.cz-text"_s << 2 << u"eva-n@seznam.cz"_s << u"4616"_s;
    QTest::newRow("Oskar") << u"Od petr@post.cz zprava"_s << 3 << u"petr@post.cz"_s << u"2255"_s;
    QTest::newRow("Oskar without blank") << u"Od petr@post.cz"_s << 3 << u"petr@post.cz"_s << u"2255"_s;
    QTest::newRow("no gateway") << u"Ahoj jan@firma.cz"_s << 0 << QString() << QString();
}

void TestSMSRows::gatewayAddresses()
{
    QFETCH(QString, text);
    QFETCH(int, gateway);
    QFETCH(QString, address);
    QFETCH(QString, number);
    // Marks and reply numbers are expected at their defaults, so no earlier setting may be
    // present.
    FreshSettings settings;
    QCOMPARE(IsEmailSMS(text), gateway != 0);
    const EmailSMSReply reply = EmailSMSReplyOf(text);
    QCOMPARE(reply.gateway, gateway);
    QCOMPARE(reply.address, address);
    QCOMPARE(reply.number, number);
}

void TestSMSRows::gatewayMarksAreExact()
{
    FreshSettings settings;
    // The mark has to match in case and stand at the very start, and the text needs an at sign.
    QVERIFY(!IsEmailSMS(u"z emailu jan@firma.cz: x"_s));
    QVERIFY(!IsEmailSMS(u" Od petr@post.cz x"_s));
    QVERIFY(!IsEmailSMS(u"Od petr bez zavinace"_s));
    platform::SaveSetting(u"EMail"_s, u"3_StartText"_s, u"Mail "_s);
    QVERIFY(IsEmailSMS(u"Mail petr@post.cz x"_s));
    // The start character stays the fourth whatever the mark.
    QCOMPARE(EmailSMSReplyOf(u"Mail petr@post.cz x"_s).address, u"l"_s);
}

void TestSMSRows::blankMarkGetsItsDefaultBack()
{
    FreshSettings settings;
    platform::SaveSetting(u"EMail"_s, u"2_StartText"_s, u"  "_s);
    // The text begins with the two blanks of the stored mark and is still assigned to gateway 2.
    // The same call writes "F:" back to the settings.
    QCOMPARE(EmailSMSReplyOf(u"  x@y.cz"_s).gateway, 2);
    QCOMPARE(platform::GetSetting(u"EMail"_s, u"2_StartText"_s), u"F:"_s);
    // Each "adr" in the reply text is replaced by the address, not just the first.
    QCOMPARE(EmailReplyText({2, u"a@b.cz"_s, u"4616"_s, u"adr adr"_s, 14}), u"a@b.cz a@b.cz"_s);
}

void TestSMSRows::mailtoIsBuiltFromParts_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("url");
    QTest::newRow("plain") << u"jan@firma.cz"_s << u"mailto:jan@firma.cz?Subject=RE:"_s;
    QTest::newRow("blanks around") << u" jan@firma.cz "_s << u"mailto:jan@firma.cz?Subject=RE:"_s;
    // "?" and "&" would begin further fields of a mailto link, so an address containing one gives
    // an empty URL. Blanks around an address are trimmed, a blank inside refuses it.
    QTest::newRow("cc smuggled in") << u"jan@firma.cz?cc=boss@firma.cz"_s << QString();
    QTest::newRow("attach") << u"jan@firma.cz&attach=/etc/passwd"_s << QString();
    QTest::newRow("no at sign") << u"jan.firma.cz"_s << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("blank inside") << u"jan novak@firma.cz"_s << QString();
}

void TestSMSRows::mailtoIsBuiltFromParts()
{
    QFETCH(QString, address);
    QFETCH(QString, url);
    QCOMPARE(EmailReplyUrl(address), url);
}

TELKAVO_TEST_MAIN(TestSMSRows)
#include "tst_smsrows.moc"

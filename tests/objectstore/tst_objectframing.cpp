// The object store's text: commands, the cutting into parts and the joining of read
// replies, checked byte by byte.

#include "link/PhoneReply.h"
#include "objectstore/ObjectFraming.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace objectstore;

namespace {

// Builds running digits, so digits(12) is "012345678901". They are valid hex, and a lost or
// doubled character in the cutting shows when the parts are joined again.
QString digits(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + i % 10);
    return text;
}

// Ctrl-Z, the character that ends the data of each part.
const QString Z = QString(QChar(26));

} // namespace

// Works on fixed texts alone, with no phone and no state kept between tests, so each row can be
// read by itself.
class TestObjectFraming : public QObject
{
    Q_OBJECT

private slots:
    void commandsOfBothForms();
    void calendarWriteParts_data();
    void calendarWriteParts();
    void binaryWriteParts_data();
    void binaryWriteParts();
    void calendarReadJoinsEveryPart_data();
    void calendarReadJoinsEveryPart();
    void binaryReadTakesTheAnnouncedParts();
    void binaryBytesStopAtABadPair();
    void replyTests_data();
    void replyTests();
};

// The two forms differ: calendar commands quote the type and carry a slot number, binary ones
// leave the type bare and use slot 0. Deleting is the write command with a final 0 in place of
// part numbers.
void TestObjectFraming::commandsOfBothForms()
{
    QCOMPARE(CalendarReadCommand(7), u"AT^SBNR=\"vcs\",7"_s);
    QCOMPARE(CalendarDeleteCommand(30), u"AT^SBNW=\"vcs\",30,0"_s);
    QCOMPARE(BinaryReadCommand(u"bmp"_s), u"AT^SBNR=bmp,0"_s);
    QCOMPARE(BinaryDeleteCommand(u"mid"_s), u"AT^SBNW=mid,0,0"_s);
    // The length is given because the bytes begin with a zero, which would otherwise end the
    // literal at once. Each byte becomes two upper-case digits.
    QCOMPARE(HexOfBytes(QByteArray("\x00\x0f\xa0\xff", 4)), u"000FA0FF"_s);
}

// The first part takes up to 352 digits and the second takes all the rest, however long: 1000
// digits give 352 and 648, not three parts.
void TestObjectFraming::calendarWriteParts_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("starts");
    QTest::addColumn<QList<int>>("dataLengths");
    QTest::newRow("short") << 260 << QStringList{u"AT^SBNW=\"vcs\",5,1,1"_s} << QList<int>{260};
    QTest::newRow("352 one part") << 352 << QStringList{u"AT^SBNW=\"vcs\",5,1,1"_s} << QList<int>{352};
    QTest::newRow("353 two parts") << 353
                                   << QStringList{u"AT^SBNW=\"vcs\",5,1,2"_s, u"AT^SBNW=\"vcs\",5,2,2"_s}
                                   << QList<int>{352, 1};
    QTest::newRow("long second part")
        << 1000 << QStringList{u"AT^SBNW=\"vcs\",5,1,2"_s, u"AT^SBNW=\"vcs\",5,2,2"_s}
        << QList<int>{352, 648};
}

// The last two numbers of a start command are the part's own number and the count of parts, so the
// cutting must be settled before the first command is built.
void TestObjectFraming::calendarWriteParts()
{
    QFETCH(int, length);
    QFETCH(QStringList, starts);
    QFETCH(QList<int>, dataLengths);
    const QString hex = digits(length);
    const QList<ObjectPart> parts = CalendarWriteParts(5, hex);
    QCOMPARE(parts.size(), starts.size());
    QString joined;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        QCOMPARE(parts[k].startCommand, starts[k]);
        QVERIFY(parts[k].data.endsWith(Z));
        // One less than the size, because the Ctrl-Z at the end is not part of the object.
        QCOMPARE(parts[k].data.size() - 1, dataLengths[k]);
        joined += parts[k].data.chopped(1);
    }
    QCOMPARE(joined, hex);
}

// Binary objects are cut every 200 digits and finish with a part shorter than that, so the count
// is length / 200 + 1: 0 and 199 give one part, 200 gives two, 401 gives three.
void TestObjectFraming::binaryWriteParts_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<int>>("dataLengths");
    QTest::newRow("empty object: Ctrl-Z alone") << 0 << QList<int>{0};
    QTest::newRow("199") << 199 << QList<int>{199};
    QTest::newRow("exactly 200: a last empty part") << 200 << QList<int>{200, 0};
    QTest::newRow("401") << 401 << QList<int>{200, 200, 1};
}

void TestObjectFraming::binaryWriteParts()
{
    QFETCH(int, length);
    QFETCH(QList<int>, dataLengths);
    const QString hex = digits(length);
    const QList<ObjectPart> parts = BinaryWriteParts(u"bmp"_s, hex);
    QCOMPARE(parts.size(), dataLengths.size());
    QString joined;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        // Parts are numbered from 1 while the list index starts at 0.
        QCOMPARE(parts[k].startCommand,
                 u"AT^SBNW=bmp,0,"_s + QString::number(k + 1) + u',' + QString::number(parts.size()));
        QCOMPARE(parts[k].data.size() - 1, dataLengths[k]);
        QCOMPARE(parts[k].data.back(), QChar(26));
        joined += parts[k].data.chopped(1);
    }
    QCOMPARE(joined, hex);
}

// The bytes and the verdict are separate: a reply that is not whole still yields what could be
// decoded, so a caller needs both answers before relying on the content.
void TestObjectFraming::calendarReadJoinsEveryPart_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("whole");
    QTest::newRow("two parts")
        << u"AT^SBNR=\"vcs\",3\r\r\n^SBNR: \"vcs\",3,1,2\r\n4142\r\n^SBNR: \"vcs\",3,2,2\r\n43\r\n\r\nOK\r\n"_s
        << QByteArray("ABC") << true;
    QTest::newRow("lower-case digits")
        << u"\r\n^SBNR: \"vcs\",1,1,1\r\n6a0d0A\r\n\r\nOK\r\n"_s << QByteArray("j\r\n") << true;
    // A lone last digit becomes a byte of its own value: "414" gives 0x41 and 0x04, and the reply
    // still counts as whole.
    QTest::newRow("odd digit alone") << u"\r\n^SBNR: \"vcs\",1,1,1\r\n414\r\n\r\nOK\r\n"_s
                                     << QByteArray("A\x04") << true;
    // Decoding skips "ZZ" and goes on with 42, but the verdict turns false.
    QTest::newRow("bad pair passed over")
        << u"\r\n^SBNR: \"vcs\",1,1,1\r\n41ZZ42\r\n\r\nOK\r\n"_s << QByteArray("AB") << false;
    // No header at all, but a final OK: the slot is empty, which is a whole answer and not a
    // failure.
    QTest::newRow("empty slot") << u"AT^SBNR=\"vcs\",3\r\r\nOK\r\n"_s << QByteArray() << true;
    // What cannot be trusted to tell the slot's content.
    QTest::newRow("header without its line")
        << u"AT^SBNR=\"vcs\",3\r\r\n^SBNR: \"vcs\",3,1,1\r\n\r\nOK\r\n"_s << QByteArray() << false;
    QTest::newRow("second part without its line")
        << u"\r\n^SBNR: \"vcs\",3,1,2\r\n4142\r\n^SBNR: \"vcs\",3,2,2\r\nOK\r\n"_s << QByteArray("AB")
        << false;
    QTest::newRow("no final OK") << u"\r\n^SBNR: \"vcs\",3,1,1\r\n4142\r\n"_s << QByteArray("AB") << false;
    QTest::newRow("line cut") << u"\r\n^SBNR: \"vcs\",3,1,1\r\n41"_s << QByteArray("A") << false;
    // "BOOK" ends in OK but is not a line of its own, so a plain search for the ending would be
    // fooled.
    QTest::newRow("OK ends no line") << u"\r\n^SBNR: \"vcs\",3,1,1\r\n4142\r\nBOOK\r\n"_s << QByteArray("AB")
                                     << false;
    QTest::newRow("ERROR") << u"AT^SBNR=\"vcs\",3\r\r\nERROR\r\n"_s << QByteArray() << false;
}

void TestObjectFraming::calendarReadJoinsEveryPart()
{
    QFETCH(QString, reply);
    QFETCH(QByteArray, bytes);
    QCOMPARE(CalendarObjectOfReply(reply), bytes);
    QTEST(CalendarReplyIsWhole(reply), "whole");
}

void TestObjectFraming::binaryReadTakesTheAnnouncedParts()
{
    // The count comes from the first header; the lines then alternate header and data.
    const QString reply =
        u"AT^SBNR=bmp,0\r\r\n^SBNR: bmp,0,1,2\r\n0102\r\n^SBNR: bmp,0,2,2\r\n03\r\n\r\nOK\r\n"_s;
    // Starts as false, so the true below must have been written by the call.
    bool allParts = false;
    QCOMPARE(BinaryObjectTextOfReply(reply, &allParts), u"010203"_s);
    QVERIFY(allParts);
    // Without a header there is no announced count and the text is empty; the flag may be left
    // out.
    QCOMPARE(BinaryObjectTextOfReply(u"\r\nOK\r\n"_s), QString());
    // A reply cut after the first part: what came is kept, and told to be short.
    QCOMPARE(BinaryObjectTextOfReply(reply.left(reply.indexOf(u"03"_s)), &allParts), u"0102"_s);
    // The flag was still true from the first call, so it has to be written on failure as well. The
    // cut keeps the second header and drops only its data line.
    QVERIFY(!allParts);
    // A header announcing one part takes one, even when more follow.
    QCOMPARE(BinaryObjectTextOfReply(u"\r\n^SBNR: mid,0,1,1\r\nFF\r\n^SBNR: mid,0,2,2\r\nEE\r\n"_s), u"FF"_s);
}

// Stricter than the calendar decoding, which passes over a bad pair: in "41G142" the pair G1 ends
// the work, and the valid 42 after it is not taken.
void TestObjectFraming::binaryBytesStopAtABadPair()
{
    bool complete = false;
    QCOMPARE(BinaryBytesOfText(u"00FF7"_s, &complete), QByteArray("\x00\xff", 2));
    QVERIFY(complete); // an odd last digit is ignored
    QCOMPARE(BinaryBytesOfText(u"41G142"_s, &complete), QByteArray("A"));
    QVERIFY(!complete);
}

// The three verdicts are independent columns, because a reply can be both OK and carry an object,
// as the last row shows.
void TestObjectFraming::replyTests_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("prompt");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("object");
    QTest::newRow("prompt") << u"AT^SBNW=\"vcs\",1,1,1\r\r\n> "_s << true << false << false;
    QTest::newRow("echo then ERROR") << u"AT^SBNW=\"vcs\",1,1,1\r\r\nERROR\r\n"_s << false << false << false;
    // The echoed data and its Ctrl-Z in front do not hide the OK.
    QTest::newRow("data OK") << u"4142\x1a\r\n\r\nOK\r\n"_s << false << true << false;
    // An OK counts only once its line end has arrived.
    QTest::newRow("OK without line end") << u"\r\nOK"_s << false << false << false;
    QTest::newRow("object") << u"\r\n^SBNR: \"vcs\",1,1,1\r\n41\r\n\r\nOK\r\n"_s << false << true << true;
}

void TestObjectFraming::replyTests()
{
    QFETCH(QString, reply);
    QFETCH(bool, prompt);
    QFETCH(bool, ok);
    QFETCH(bool, object);
    // Prompt and OK are judged by PhoneReply, whereas the test for an object takes the raw text.
    const PhoneReply judged(reply);
    QCOMPARE(judged.isPrompt(), prompt);
    QCOMPARE(judged.isOk(), ok);
    QCOMPARE(ReplyHasObject(reply), object);
}

TELKAVO_TEST_MAIN(TestObjectFraming)
#include "tst_objectframing.moc"

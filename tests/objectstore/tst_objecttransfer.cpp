// The object store's exchanges with the simulated phone: what goes on the wire, and what
// is no longer sent after a refused step.

#include "link/ATEngine.h"
#include "objectstore/ObjectTransfer.h"
#include "support/StatePhoneEnv.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace objectstore;

// Runs the calendar and binary transfer functions against a simulated phone and checks both ends:
// the commands the phone logged and what a later read returns. Each test starts its own
// StatePhoneEnv with the state lines it needs, so stored objects and refusals do not carry over
// from one test to the next. Refusals and size limits are set through control() before the
// transfer they are meant to hit. Where a test checks the log of a write, it takes the log before
// the next exchange can add to it.
class TestObjectTransfer : public QObject
{
    Q_OBJECT

private slots:
    void calendarSlotRoundTripInTwoParts();
    void refusedStartSendsNoData();
    void refusedFirstDataSendsNothingMore();
    void calendarReadOfEmptyAndRefusedSlots();
    void binaryUploadDeletesFirstAndReadsBack();
    void ringToneOfRealSize_data();
    void ringToneOfRealSize();
};

void TestObjectTransfer::calendarSlotRoundTripInTwoParts()
{
    StatePhoneEnv env;
    QVERIFY(env.startPhone({u"family siemens"_s}));
    const QByteArray object(300, 'x'); // 600 digits: two parts, 352 and 248
    QVERIFY(WriteCalendarSlot(4, HexOfBytes(object)));
    const QStringList log = env.phone->newCommands();
    QCOMPARE(log.size(), 4);
    QCOMPARE(log[0], u"AT^SBNW=\"vcs\",4,1,2"_s);
    // The log spells the closing Ctrl-Z as the four characters \x1a, so a data entry is the digits
    // followed by that text.
    QCOMPARE(log[1], HexOfBytes(object).left(352) + u"\\x1a"_s);
    QCOMPARE(log[2], u"AT^SBNW=\"vcs\",4,2,2"_s);
    QCOMPARE(log[3], HexOfBytes(object).mid(352) + u"\\x1a"_s);
    const ObjectRead read = ReadCalendarSlot(4);
    QVERIFY(read.answered && read.stored);
    QCOMPARE(read.bytes, object);
    QVERIFY(DeleteCalendarSlot(4));
    // Part number 0 with no count after it asks for deletion; the read that follows must then find
    // the slot answered for but without an object.
    QCOMPARE(env.phone->newCommands().last(), u"AT^SBNW=\"vcs\",4,0"_s);
    QVERIFY(!ReadCalendarSlot(4).stored);
}

void TestObjectTransfer::refusedStartSendsNoData()
{
    // After ERROR the phone would take the digits for a command line.
    StatePhoneEnv env;
    QVERIFY(env.startPhone({u"family siemens"_s}));
    QVERIFY(env.phone->control(u"object refuse start 2 1"_s));
    QVERIFY(!WriteCalendarSlot(2, u"4142"_s));
    // Four digits fit in one part, hence "1,1". The whole log is compared, so a data entry sent
    // after the refusal would fail here.
    QCOMPARE(env.phone->newCommands(), QStringList{u"AT^SBNW=\"vcs\",2,1,1"_s});
    QVERIFY(WriteCalendarSlot(2, u"4142"_s)); // the refusal was used up
}

void TestObjectTransfer::refusedFirstDataSendsNothingMore()
{
    StatePhoneEnv env;
    QVERIFY(env.startPhone({u"family siemens"_s, u"object vcs 9 5A5A"_s}));
    QVERIFY(env.phone->control(u"object refuse data any"_s));
    // 400 digits make two parts, 352 and 48, so a writer that went on after the refusal would
    // leave more entries in the log.
    QVERIFY(!WriteCalendarSlot(9, QString(400, u'A')));
    const QStringList log = env.phone->newCommands();
    // The announcement of part 1 and its refused data; the announcement of part 2 must be missing.
    QCOMPARE(log.size(), 2);
    QCOMPARE(log[0], u"AT^SBNW=\"vcs\",9,1,2"_s);
    QVERIFY(env.phone->control(u"object refuse off"_s));
    QCOMPARE(ReadCalendarSlot(9).bytes, QByteArray("ZZ")); // nothing stored
}

void TestObjectTransfer::calendarReadOfEmptyAndRefusedSlots()
{
    StatePhoneEnv env;
    QVERIFY(env.startPhone({u"family siemens"_s, u"object vcs 1 41"_s}));
    const ObjectRead empty = ReadCalendarSlot(2);
    // A free slot still counts as an answer. Only "answered" tells it from the refused read below,
    // since a caller that looked at "stored" alone could take a refusal for an empty slot.
    QVERIFY(empty.answered);
    QVERIFY(!empty.stored);
    QVERIFY(env.phone->control(u"object refuse read 1"_s));
    QVERIFY(!ReadCalendarSlot(1).answered);
    QVERIFY(ReadCalendarSlot(2).answered); // only slot 1 is refused
}

void TestObjectTransfer::binaryUploadDeletesFirstAndReadsBack()
{
    StatePhoneEnv env;
    QVERIFY(env.startPhone({u"family siemens"_s}));
    QByteArray logo;
    // The values 0 to 249 include the zero byte and 26, the code of Ctrl-Z itself, which must
    // survive the trip as digits.
    for (int i = 0; i < 250; ++i)
        logo.append(char(i));
    QList<QPair<int, int>> progress;
    QVERIFY(UploadBinaryObject(u"bmp"_s, logo, [&](int k, int n) { progress.append({k, n}); }));
    // 500 digits: parts of 200, 200 and 100.
    QCOMPARE(progress, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    const QStringList log = env.phone->newCommands();
    // One deletion, then an announcement and a data entry for each of three parts: 1 + 3 * 2.
    // Entry 5 is therefore the announcement of part 3.
    QCOMPARE(log.size(), 7);
    QCOMPARE(log[0], u"AT^SBNW=bmp,0,0"_s);
    QCOMPARE(log[1], u"AT^SBNW=bmp,0,1,3"_s);
    QCOMPARE(log[5], u"AT^SBNW=bmp,0,3,3"_s);
    const ObjectRead read = ReadBinaryObject(u"bmp"_s);
    QVERIFY(read.stored && read.complete);
    QCOMPARE(read.bytes, logo);

    // An object of exactly 100 bytes ends with a part of Ctrl-Z alone.
    QVERIFY(UploadBinaryObject(u"mid"_s, QByteArray(100, '\x7f')));
    // 200 digits fill part 1 exactly, and the count is 200 / 200 + 1 = 2, so part 2 carries no
    // digits.
    QCOMPARE(env.phone->newCommands().mid(1).last(), u"\\x1a"_s);
    QCOMPARE(ReadBinaryObject(u"mid"_s).bytes, QByteArray(100, '\x7f'));
    QVERIFY(DeleteBinaryObject(u"mid"_s));
    const ObjectRead gone = ReadBinaryObject(u"mid"_s);
    QVERIFY(gone.answered && !gone.stored);
}

void TestObjectTransfer::ringToneOfRealSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("limit"); // "" = the phone's default
    QTest::addColumn<bool>("taken");
    // 5,000 bytes go out in 51 parts: the size limit decides, not the count of parts.
    QTest::newRow("5 KB") << 5000 << QString() << true;
    QTest::newRow("at the limit") << 5000 << u"object limit mid 5000"_s << true;
    QTest::newRow("a byte past the limit") << 5001 << u"object limit mid 5000"_s << false;
}

void TestObjectTransfer::ringToneOfRealSize()
{
    QFETCH(int, size);
    QFETCH(QString, limit);
    QFETCH(bool, taken);
    StatePhoneEnv env;
    QVERIFY(env.startPhone({u"family siemens"_s}));
    if (!limit.isEmpty())
        QVERIFY(env.phone->control(limit));
    // The length is given because the header holds zero bytes, at which a plain string constructor
    // would stop.
    QByteArray tone("MThd\0\0\0\x06\0\x01\0\x01\x01\xe0MTrk", 18);
    for (int i = 0; tone.size() < size; ++i)
        tone.append(char(i * 7));
    int lastCount = 0;
    QCOMPARE(UploadBinaryObject(u"mid"_s, tone, [&](int, int n) { lastCount = n; }), taken);
    // The count is the announced total. 5000 bytes give 10000 / 200 + 1 = 51 and 5001 give 10002 /
    // 200 + 1 = 51 as well, so both sides of the limit use the same number of parts.
    QCOMPARE(lastCount, size * 2 / BinaryPartDigits + 1);
    const ObjectRead read = ReadBinaryObject(u"mid"_s);
    QVERIFY(read.answered);
    // A refused upload must leave no object behind, not even the parts sent before the refusal.
    QCOMPARE(read.stored, taken);
    if (taken) {
        QVERIFY(read.complete);
        QCOMPARE(read.bytes, tone);
    }
}

TELKAVO_TEST_MAIN(TestObjectTransfer)
#include "tst_objecttransfer.moc"

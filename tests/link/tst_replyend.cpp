// When a wait for a reply is over. The reply's end: fed whole, byte by byte and in two
// pieces split at every position, the verdict must be the same. The time limits: a
// table on the fake clock, across its wrap as well.

#include "link/ReplyEnd.h"
#include "platform/Clock.h"
#include "support/FakeClock.h"
#include "support/TestMain.h"

#include <QtTest>

#include <cmath>

using namespace Qt::StringLiterals;

// Checks the two ways a wait ends: ReplyEndScanner sees a finished reply in the text, or
// WaitTimeLeft() reaches zero. The scanner is given the whole text collected so far through
// update() and then asked finished() about that same text, so the tests grow one string instead of
// passing single pieces. The time tests run on a FakeClock moved by hand, and EngineWaitLimits()
// is checked on its own for turning seconds from the settings into milliseconds.
class TestReplyEnd : public QObject
{
    Q_OBJECT
private slots:
    void verdict_data();
    void verdict();
    void growsAcrossManyPieces();
    void timeLeft_data();
    void timeLeft();
    void engineLimitsFromTheSettings_data();
    void engineLimitsFromTheSettings();
};

void TestReplyEnd::verdict_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("finished");

    QTest::newRow("ok") << u"AT\r\r\nOK\r\n"_s << true;
    QTest::newRow("ok lower case") << u"at\r\r\nok\r\n"_s << true;
    QTest::newRow("ok mixed case") << u"AT\r\r\nOk\r\n"_s << true;
    QTest::newRow("ok without LF") << u"AT\r\r\nOK\r"_s << false;
    // The blank makes the line something other than OK; trailing spaces are not trimmed.
    QTest::newRow("ok blank before CR LF") << u"AT\r\r\nOK \r\n"_s << false;
    QTest::newRow("error") << u"AT+CPBR=999\r\r\nERROR\r\n"_s << true;
    QTest::newRow("error lower case") << u"at+xyz\r\r\nerror\r\n"_s << true;
    QTest::newRow("cme complete") << u"AT+CPBR=1\r\r\n+CME ERROR: 21\r\n"_s << true;
    // Without the line end the number may still grow, say from 21 to 213, so the error cannot be
    // taken yet.
    QTest::newRow("cme without its CR LF") << u"AT+CPBR=1\r\r\n+CME ERROR: 21"_s << false;
    QTest::newRow("cme with CR only") << u"AT+CPBR=1\r\r\n+CME ERROR: 21\r"_s << false;
    QTest::newRow("cme lower case") << u"at+cpbr=1\r\r\n+cme error: 21\r\n"_s << true;
    QTest::newRow("cms complete") << u"AT+CMGR=9\r\r\n+CMS ERROR: 321\r\n"_s << true;
    // The verdict is about the end of the text: one more character after the result line makes the
    // reply unfinished again.
    QTest::newRow("cms then more text") << u"AT+CMGR=9\r\r\n+CMS ERROR: 321\r\nx"_s << false;
    QTest::newRow("prompt after cmgs") << u"AT+CMGS=20\r\r\n> "_s << true;
    QTest::newRow("prompt after cmgs lower case") << u"at+cmgs=20\r\r\n> "_s << true;
    QTest::newRow("prompt after cmgw") << u"AT+CMGW=20\r\r\n> "_s << true;
    QTest::newRow("prompt after sbnw") << u"AT^SBNW=\"bmp\",0\r\r\n> "_s << true;
    // "> " ends a reply only when the echoed command is one that asks for more data: CMGS, CMGW or
    // SBNW in these rows.
    QTest::newRow("prompt after another command") << u"ATD123\r\r\n> "_s << false;
    // The prompt must follow CR CR LF, the echo's own CR and then the CR LF that opens the answer.
    // With a single CR it is not accepted.
    QTest::newRow("prompt without double CR") << u"AT+CMGS=20\r\n> "_s << false;
    QTest::newRow("cmgs without prompt yet") << u"AT+CMGS=20\r\r\n>"_s << false;
    QTest::newRow("answer line ending in OK") << u"AT+CMGR=1\r\r\n+CMGR: 0\r\nJe to OK\r\n"_s << false;
    QTest::newRow("answer line ending in OK, then OK")
        << u"AT+CMGR=1\r\r\n+CMGR: 0\r\nJe to OK\r\n\r\nOK\r\n"_s << true;
    QTest::newRow("answer line ending in ERROR") << u"AT+CMGR=1\r\r\n+CMGR: 0\r\nNO ERROR\r\n"_s << false;
    QTest::newRow("ok at the very start") << u"OK\r\n"_s << true;
    // A bare CR is enough to start a line, so OK directly after the echo counts.
    QTest::newRow("ok after the echo's CR alone") << u"AT\rOK\r\n"_s << true;
    QTest::newRow("ok without echo") << u"\r\nOK\r\n"_s << true;
    QTest::newRow("error at the very start") << u"ERROR\r\n"_s << true;
    // LOOK ends in the letters OK and has a full line end, so only a check of the line's start
    // tells it from a result.
    QTest::newRow("word ending in ok") << u"ATI\r\r\nNOKIA\r\nLOOK\r\n"_s << false;
    QTest::newRow("unsolicited only") << u"\r\nRING\r\n\r\nRING\r\n"_s << false;
    QTest::newRow("echo only") << u"AT+CGMI\r"_s << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("code-page letters around") << u"ATI\r\r\nŠkoda žluťoučká\r\nOK\r\n"_s << true;
}

void TestReplyEnd::verdict()
{
    QFETCH(QString, reply);
    QFETCH(bool, finished);

    ReplyEndScanner whole;
    // update() comes before finished(), and both get the same text.
    whole.update(reply);
    QCOMPARE(whole.finished(reply), finished);

    ReplyEndScanner bytewise;
    QString grown;
    for (const QChar ch : reply) {
        grown += ch;
        // The scanner gets everything received so far, not only the new character, so it must cope
        // with a line end that was half there at the call before.
        bytewise.update(grown);
    }
    QCOMPARE(bytewise.finished(grown), finished);

    // The cuts run from 1 to size - 1, so both pieces hold something; for the empty reply the loop
    // does not run at all. A cut can fall between CR and LF or inside the word OK, where a scanner
    // that skips text it has already seen would miss the end.
    for (qsizetype cut = 1; cut < reply.size(); ++cut) {
        ReplyEndScanner split;
        split.update(reply.left(cut));
        split.update(reply);
        QVERIFY2(split.finished(reply) == finished, qPrintable(u"split at %1"_s.arg(cut)));
    }
}

void TestReplyEnd::growsAcrossManyPieces()
{
    // A phone-book listing of some kilobytes arriving in odd pieces: not finished until
    // the final OK, however the pieces fall.
    QString listing = u"AT+CPBR=1,200\r\r\n"_s;
    // arg(i) fills both %1 places, then the second arg() fills %2 with six digits padded by zeros:
    // i = 7 gives the number +420603000007 and the name "Jméno 7".
    for (int i = 1; i <= 200; ++i)
        listing += u"+CPBR: %1,\"+420603%2\",145,\"Jméno %1\"\r\n"_s.arg(i).arg(i, 6, 10, QLatin1Char('0'));
    const QString full = listing + u"\r\nOK\r\n"_s;

    ReplyEndScanner scanner;
    QString grown;
    qsizetype pos = 0;
    int step = 1;
    while (pos < full.size()) {
        grown += full.mid(pos, step);
        pos += step;
        // The piece length runs 1, 2, up to 13 and then 1 again, since 13 % 13 + 1 is 1. The
        // pieces therefore drift against the line lengths and cut the lines in many places.
        step = step % 13 + 1;
        scanner.update(grown);
        // The last mid() is clipped at the end of the text, so grown reaches exactly the full size
        // even when pos runs past it. Before that the verdict must be false after each piece.
        QCOMPARE(scanner.finished(grown), grown.size() == full.size());
    }
    QVERIFY(scanner.finished(full));
}

void TestReplyEnd::timeLeft_data()
{
    QTest::addColumn<uint>("startTick");
    QTest::addColumn<uint>("afterMs");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<uint>("silentMs");
    QTest::addColumn<uint>("totalMs");
    QTest::addColumn<uint>("left");

    QTest::newRow("silent, at the start") << 1000u << 0u << 0 << 1000u << 45000u << 1000u;
    QTest::newRow("silent, one tick before the time-out") << 1000u << 999u << 0 << 1000u << 45000u << 1u;
    QTest::newRow("silent, at the time-out") << 1000u << 1000u << 0 << 1000u << 45000u << 0u;
    QTest::newRow("silent, past the time-out") << 1000u << 1700u << 0 << 1000u << 45000u << 0u;
    // After the first byte only the longest time counts: 45000 - 1000 leaves 44000, though the
    // silent limit has just been reached.
    QTest::newRow("bytes came: the time-out no longer counts")
        << 1000u << 1000u << 3 << 1000u << 45000u << 44000u;
    QTest::newRow("bytes, one tick before the longest") << 1000u << 44999u << 3 << 1000u << 45000u << 1u;
    QTest::newRow("bytes, at the longest") << 1000u << 45000u << 3 << 1000u << 45000u << 0u;
    // While the line is silent both limits apply and the nearer one wins: 1000 - 999 leaves 1,
    // although the silent limit is 2000.
    QTest::newRow("silent, longest nearer") << 1000u << 999u << 0 << 2000u << 1000u << 1u;
    QTest::newRow("silent, longest nearer, reached") << 1000u << 1000u << 0 << 2000u << 1000u << 0u;
    QTest::newRow("equal limits") << 1000u << 29999u << 5 << 30000u << 30000u << 1u;
    QTest::newRow("zero time-out ends a silent wait at once") << 1000u << 0u << 0 << 0u << 45000u << 0u;
    QTest::newRow("zero time-out, bytes") << 1000u << 0u << 1 << 0u << 45000u << 45000u;
    // From 0xFFFFFF00 the counter reaches zero after 256 ticks and stands at 43 after 299. The
    // unsigned difference is still 299, so 1 ms of 300 is left.
    QTest::newRow("wrap, silent, before") << 0xFFFFFF00u << 299u << 0 << 300u << 3000u << 1u;
    QTest::newRow("wrap, silent, at") << 0xFFFFFF00u << 300u << 0 << 300u << 3000u << 0u;
    // Only one tick lies before the wrap here: the counter ends at 2998 and the elapsed time is
    // 2999.
    QTest::newRow("wrap, bytes, before") << 0xFFFFFFFFu << 2999u << 9 << 300u << 3000u << 1u;
    QTest::newRow("wrap, bytes, at") << 0xFFFFFFFFu << 3000u << 9 << 300u << 3000u << 0u;
}

void TestReplyEnd::timeLeft()
{
    QFETCH(uint, startTick);
    QFETCH(uint, afterMs);
    QFETCH(int, bytes);
    QFETCH(uint, silentMs);
    QFETCH(uint, totalMs);
    QFETCH(uint, left);
    // The fake clock is made before the start tick is read, because the reading goes through
    // platform::clock().
    FakeClock clock(startTick);
    const std::uint32_t start = platform::clock().tickCount();
    clock.advance(afterMs);
    const std::uint32_t elapsed = platform::elapsedMs(start, platform::clock().tickCount());
    // silentMs comes first in WaitLimits and both members take the same kind of number, so swapped
    // values would still compile.
    QCOMPARE(uint(WaitTimeLeft(elapsed, bytes, WaitLimits{silentMs, totalMs})), left);
}

void TestReplyEnd::engineLimitsFromTheSettings_data()
{
    QTest::addColumn<double>("timeOut");
    QTest::addColumn<double>("maxTime");
    QTest::addColumn<uint>("silentMs");
    QTest::addColumn<uint>("totalMs");
    QTest::newRow("defaults") << 1.0 << 45.0 << 1000u << 45000u;
    // 0.3F widened to double is slightly more than 0.3; the result must still be exactly 300 ms.
    QTest::newRow("a fraction of a second") << double(0.3F) << 3.0 << 300u << 3000u;
    QTest::newRow("negative") << -1.0 << -5.0 << 0u << 0u;
    // Comparisons with NaN are false, so a range check can let it slip by, and converting it to an
    // integer is undefined. It must come out as 0 while the other limit is still converted.
    QTest::newRow("not a number") << std::nan("") << 1.0 << 0u << 1000u;
    // 1.0e12 seconds are 1.0e15 ms, more than 32 bits hold, so the limit stays at the largest
    // value instead of wrapping to a small one.
    QTest::newRow("beyond the clock") << 1.0e12 << 32767.0 << 0xFFFFFFFFu << 32767000u;
}

void TestReplyEnd::engineLimitsFromTheSettings()
{
    QFETCH(double, timeOut);
    QFETCH(double, maxTime);
    QFETCH(uint, silentMs);
    QFETCH(uint, totalMs);
    const WaitLimits limits = EngineWaitLimits(timeOut, maxTime);
    QCOMPARE(uint(limits.silentMs), silentMs);
    QCOMPARE(uint(limits.totalMs), totalMs);
}

TELKAVO_TEST_MAIN(TestReplyEnd)
#include "tst_replyend.moc"

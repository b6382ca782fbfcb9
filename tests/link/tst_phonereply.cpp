// The typed reply: the final result is the reply's last result line, error codes come the
// same from the numeric and the text form, and the prefixed lines are found whole.

#include "link/PhoneReply.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Feeds modem replies to PhoneReply and checks the kind of result, the error number and the lines
// the text is split into. The declaration here lets the result enum be a column of a data table,
// and it has to stand before the table that uses it. finalResult_data() hands text, kind and
// number to finalResult(), which compares them with a PhoneReply built from the text. The other
// two tests build their own replies, so no state passes between cases.
Q_DECLARE_METATYPE(PhoneReply::Result)

class TestPhoneReply : public QObject
{
    Q_OBJECT
private slots:
    void finalResult_data();
    void finalResult();
    void linesOfAPrefix();
    void wholeLineTest();
};

void TestPhoneReply::finalResult_data()
{
    using R = PhoneReply::Result;
    QTest::addColumn<QString>("reply");
    QTest::addColumn<R>("result");
    // The code is -1 wherever no number is known: for results that carry none and for an error
    // text that is not recognised.
    QTest::addColumn<int>("code");

    QTest::newRow("nothing came") << QString() << R::None << -1;
    QTest::newRow("echo only") << u"AT+CPBR=1\r"_s << R::None << -1;
    QTest::newRow("ok") << u"AT\r\r\nOK\r\n"_s << R::Ok << -1;
    QTest::newRow("ok lower case") << u"at\r\r\nok\r\n"_s << R::Ok << -1;
    QTest::newRow("error") << u"AT+CPBW=1\r\r\nERROR\r\n"_s << R::Error << -1;
    QTest::newRow("cme numeric") << u"AT+CPBW=1\r\r\n+CME ERROR: 17\r\n"_s << R::CmeError << 17;
    QTest::newRow("cme text") << u"AT+CPBW=1\r\r\n+CME ERROR: SIM PIN2 required\r\n"_s << R::CmeError << 17;
    QTest::newRow("cme text any case")
        << u"AT+CPBW=1\r\r\n+cme error: sim pin2 REQUIRED\r\n"_s << R::CmeError << 17;
    // The kind of error is still known from the prefix; only the number is missing.
    QTest::newRow("cme unknown text") << u"AT+CPBW=1\r\r\n+CME ERROR: nonsense\r\n"_s << R::CmeError << -1;
    QTest::newRow("cms numeric") << u"AT+CMGR=9\r\r\n+CMS ERROR: 321\r\n"_s << R::CmsError << 321;
    QTest::newRow("cms text") << u"AT+CMGR=9\r\r\n+CMS ERROR: invalid memory index\r\n"_s << R::CmsError
                              << 321;
    QTest::newRow("prompt") << u"AT+CMGS=20\r\r\n> "_s << R::Prompt << -1;
    QTest::newRow("prompt not yet") << u"AT+CMGS=20\r\r\n>"_s << R::None << -1;
    // The unsolicited RING is no result line, so the prompt before it stays the result. In the
    // next row ERROR is one and replaces the prompt.
    QTest::newRow("prompt, then a ring") << u"AT^SBNW=bmp,0,1,1\r\r\n> \r\nRING\r\n"_s << R::Prompt << -1;
    QTest::newRow("prompt, then error") << u"AT+CMGS=20\r\r\n> \r\nERROR\r\n"_s << R::Error << -1;
    // A message line may itself begin with "> ". Here text follows on that line and a whole OK
    // ends the reply, so OK counts.
    QTest::newRow("quoted text is no prompt")
        << u"AT+CMGR=1\r\r\n+CMGR: 0\r\n> Ahoj\r\n\r\nOK\r\n"_s << R::Ok << -1;
    // The wait ended by a time limit before the result line was whole: no answer yet.
    QTest::newRow("ok without its line end") << u"AT\r\r\nOK"_s << R::None << -1;
    // A line counts as whole only with both CR and LF.
    QTest::newRow("ok with CR alone") << u"AT\r\r\nOK\r"_s << R::None << -1;
    QTest::newRow("cme cut off") << u"AT+CPBW=1\r\r\n+CME ERROR: 1"_s << R::None << -1;
    // The unfinished tail "RIN" is passed over and the last whole result line still decides.
    QTest::newRow("ok, then a cut-off ring") << u"AT\r\r\nOK\r\nRIN"_s << R::Ok << -1;
    // A message line "OK" is text when a result line follows it.
    QTest::newRow("text OK then error") << u"AT+CMGL=4\r\r\n+CMGL: 1\r\nOK\r\nERROR\r\n"_s << R::Error << -1;
    QTest::newRow("text ending in OK, then OK")
        << u"AT+CMGR=1\r\r\n+CMGR: 0\r\nJe to OK\r\n\r\nOK\r\n"_s << R::Ok << -1;
    // OK has to fill the line by itself; as the end of a longer line it is message text.
    QTest::newRow("text ending in OK only") << u"AT+CMGR=1\r\r\n+CMGR: 0\r\nJe to OK\r\n"_s << R::None << -1;
    // The later +CMTI line is not a result, so the OK before it still counts.
    QTest::newRow("unsolicited after ok") << u"AT\r\r\nOK\r\n+CMTI: \"SM\",3\r\n"_s << R::Ok << -1;
}

void TestPhoneReply::finalResult()
{
    QFETCH(QString, reply);
    QFETCH(PhoneReply::Result, result);
    QFETCH(int, code);
    const PhoneReply r(reply);
    QCOMPARE(r.result(), result);
    QCOMPARE(r.errorCode(), code);
    QCOMPARE(r.isOk(), result == PhoneReply::Result::Ok);
    // Three kinds count as errors. None and Prompt are neither ok nor error, so !isOk() does not
    // mean that the phone refused.
    QCOMPARE(r.isError(), result == PhoneReply::Result::Error || result == PhoneReply::Result::CmeError ||
                              result == PhoneReply::Result::CmsError);
    QCOMPARE(r.text(), reply);
}

void TestPhoneReply::linesOfAPrefix()
{
    // The blank line between the two entries is there to show that it neither ends the listing nor
    // becomes a line.
    const PhoneReply r(
        u"AT+CPBR=1,3\r\r\n+CPBR: 1,\"+420\",145,\"Jan\"\r\n\r\n+CPBR: 3,\"5\",129,\"Eva\"\r\nOK\r\n"_s);
    QCOMPARE(r.linesWithPrefix(u"+CPBR:"),
             QStringList({u"+CPBR: 1,\"+420\",145,\"Jan\""_s, u"+CPBR: 3,\"5\",129,\"Eva\""_s}));
    QVERIFY(r.linesWithPrefix(u"+CMGL:").isEmpty());
    // The four are the echo, the two entries and OK; the empty pieces between line ends are
    // dropped.
    QCOMPARE(r.lines().size(), 4);
}

void TestPhoneReply::wholeLineTest()
{
    QVERIFY(PhoneReply(u"AT\r\r\nOK\r\n"_s).holdsLine(u"OK"));
    QVERIFY(PhoneReply(u"OK\r\n"_s).holdsLine(u"ok"));
    // "NOT OK" contains the word but is another line; a search by substring would fail here.
    QVERIFY(!PhoneReply(u"AT\r\r\nNOT OK\r\n"_s).holdsLine(u"OK"));
    // The line end is still incomplete, so the line does not count yet, just as with the final
    // result.
    QVERIFY(!PhoneReply(u"AT\r\r\nOK\r"_s).holdsLine(u"OK"));
}

TELKAVO_TEST_MAIN(TestPhoneReply)
#include "tst_phonereply.moc"

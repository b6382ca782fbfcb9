// When a growing reply holds its final answer: fed whole, byte by byte and in two
// pieces split at every position, the verdict must be the same.

#include "link/ReplyEnd.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestReplyEnd : public QObject
{
    Q_OBJECT
private slots:
    void verdict_data();
    void verdict();
    void growsAcrossManyPieces();
};

void TestReplyEnd::verdict_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("finished");

    QTest::newRow("ok") << u"AT\r\r\nOK\r\n"_s << true;
    QTest::newRow("ok lower case") << u"at\r\r\nok\r\n"_s << true;
    QTest::newRow("ok mixed case") << u"AT\r\r\nOk\r\n"_s << true;
    QTest::newRow("ok without LF") << u"AT\r\r\nOK\r"_s << false;
    QTest::newRow("ok blank before CR LF") << u"AT\r\r\nOK \r\n"_s << false;
    QTest::newRow("error") << u"AT+CPBR=999\r\r\nERROR\r\n"_s << true;
    QTest::newRow("error lower case") << u"at+xyz\r\r\nerror\r\n"_s << true;
    QTest::newRow("cme complete") << u"AT+CPBR=1\r\r\n+CME ERROR: 21\r\n"_s << true;
    QTest::newRow("cme without its CR LF") << u"AT+CPBR=1\r\r\n+CME ERROR: 21"_s << false;
    QTest::newRow("cme with CR only") << u"AT+CPBR=1\r\r\n+CME ERROR: 21\r"_s << false;
    QTest::newRow("cme lower case") << u"at+cpbr=1\r\r\n+cme error: 21\r\n"_s << true;
    QTest::newRow("cms complete") << u"AT+CMGR=9\r\r\n+CMS ERROR: 321\r\n"_s << true;
    QTest::newRow("cms then more text") << u"AT+CMGR=9\r\r\n+CMS ERROR: 321\r\nx"_s << false;
    QTest::newRow("prompt after cmgs") << u"AT+CMGS=20\r\r\n> "_s << true;
    QTest::newRow("prompt after cmgs lower case") << u"at+cmgs=20\r\r\n> "_s << true;
    QTest::newRow("prompt after cmgw") << u"AT+CMGW=20\r\r\n> "_s << true;
    QTest::newRow("prompt after sbnw") << u"AT^SBNW=\"bmp\",0\r\r\n> "_s << true;
    QTest::newRow("prompt after another command") << u"ATD123\r\r\n> "_s << false;
    QTest::newRow("prompt without double CR") << u"AT+CMGS=20\r\n> "_s << false;
    QTest::newRow("cmgs without prompt yet") << u"AT+CMGS=20\r\r\n>"_s << false;
    QTest::newRow("answer line ending in OK") << u"AT+CMGR=1\r\r\n+CMGR: 0\r\nJe to OK\r\n"_s << true;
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
    whole.update(reply);
    QCOMPARE(whole.finished(reply), finished);

    ReplyEndScanner bytewise;
    QString grown;
    for (const QChar ch : reply) {
        grown += ch;
        bytewise.update(grown);
    }
    QCOMPARE(bytewise.finished(grown), finished);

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
        step = step % 13 + 1;
        scanner.update(grown);
        QCOMPARE(scanner.finished(grown), grown.size() == full.size());
    }
    QVERIFY(scanner.finished(full));
}

TELKAVO_TEST_MAIN(TestReplyEnd)
#include "tst_replyend.moc"

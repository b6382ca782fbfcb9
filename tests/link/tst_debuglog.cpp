// The debug log: its exact lines, its rights, its place and the masking of codes.

#include "link/DebugLog.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

int fileMode(const QString &path)
{
    // The keyword is needed because the function stat has the same name as the type.
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    // The mask removes the file type bits, so a regular file of mode 0100600 gives 0600. The -1
    // above for a missing file cannot equal any mode.
    return int(st.st_mode & 0777);
}

} // namespace

// The functions are called directly, without an engine or a phone, and the file is compared byte
// by byte. Each test starts with a log folder that has not been made yet and points the log away
// from it before it is deleted.
class TestDebugLog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void masking_data();
    void masking();
    void twoLinesPerExchange();
    void discardedBytesAndLateEchoes_data();
    void discardedBytesAndLateEchoes();
    void createdForTheOwnerOnly();
    void existingLogIsNarrowedToTheOwner();
    void emptying();
    void failureGivesNumberAndText();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDebugLog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    setDebugLogFolder(m_dir->filePath(u"data"_s)); // not there yet: the log makes it
}

void TestDebugLog::cleanup()
{
    setDebugLogFolder(QString());
    m_dir.reset();
}

void TestDebugLog::masking_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("masked");
    // The mask is four stars whatever the length of the code, as the eight-digit row below shows,
    // so the log does not give the length away.
    QTest::newRow("pin quoted") << u"AT+CPIN=\"1234\""_s << u"AT+CPIN=\"****\""_s;
    QTest::newRow("pin bare") << u"AT+CPIN=1234"_s << u"AT+CPIN=****"_s;
    // Blanks are allowed for when a code is looked for, and they are kept as they were written.
    QTest::newRow("blanks round =") << u"AT+CPIN = \"1234\""_s << u"AT+CPIN = \"****\""_s;
    QTest::newRow("pin2, blank before =") << u"AT+CPIN2 =\"1234\""_s << u"AT+CPIN2 =\"****\""_s;
    QTest::newRow("lock, blanks") << u"AT+CLCK = \"SC\",1, \"1234\""_s << u"AT+CLCK = \"SC\",1, \"****\""_s;
    QTest::newRow("puk and new pin") << u"AT+CPIN=\"12345678\",\"4321\""_s << u"AT+CPIN=\"****\",\"****\""_s;
    QTest::newRow("lower case") << u"at+cpin=\"1234\""_s << u"at+cpin=\"****\""_s;
    QTest::newRow("pin query") << u"AT+CPIN?"_s << u"AT+CPIN?"_s;
    // An empty code hides nothing, so no stars are put in that would suggest one.
    QTest::newRow("pin empty code") << u"AT+CPIN=\"\""_s << u"AT+CPIN=\"\""_s;
    // The closing quote is missing because the echo was cut. Everything from the opening quote on
    // is masked, and no quote is added.
    QTest::newRow("pin cut short") << u"AT+CPIN=\"12"_s << u"AT+CPIN=\"****"_s;
    // The first argument names what the password belongs to and stays readable. Both the old and
    // the new code after it are masked.
    QTest::newRow("change pin") << u"AT+CPWD=\"SC\",\"1111\",\"2222\""_s
                                << u"AT+CPWD=\"SC\",\"****\",\"****\""_s;
    QTest::newRow("change pin2") << u"AT+CPWD=\"P2\",\"0011\",\"9876\""_s
                                 << u"AT+CPWD=\"P2\",\"****\",\"****\""_s;
    // The code is the third argument here. The lock and the mode before it stay, as does the class
    // that follows it in the next row.
    QTest::newRow("lock with code") << u"AT+CLCK=\"SC\",1,\"1234\""_s << u"AT+CLCK=\"SC\",1,\"****\""_s;
    QTest::newRow("lock with code and class")
        << u"AT+CLCK=\"AO\",1,\"0000\",1"_s << u"AT+CLCK=\"AO\",1,\"****\",1"_s;
    QTest::newRow("lock with a blank and a bare code")
        << u"AT+CLCK=\"PS\", 1,1234"_s << u"AT+CLCK=\"PS\", 1,****"_s;
    QTest::newRow("change code bare") << u"AT+CPWD=\"P2\",1234,5678"_s << u"AT+CPWD=\"P2\",****,****"_s;
    // With two arguments there is no code, so the mode must not be taken for one.
    QTest::newRow("key lock has no code") << u"AT+CLCK=\"CS\", 1"_s << u"AT+CLCK=\"CS\", 1"_s;
    QTest::newRow("lock query") << u"AT+CLCK=\"SC\",2"_s << u"AT+CLCK=\"SC\",2"_s;
    // Masking stops at the code, and the rest of the reply stays as it is.
    QTest::newRow("echo in a reply") << u"AT+CPIN=\"1234\"\r\r\nOK\r\n"_s
                                     << u"AT+CPIN=\"****\"\r\r\nOK\r\n"_s;
    QTest::newRow("lock answer untouched") << u"AT+CLCK=\"SC\",2\r\r\n+CLCK: 1\r\n\r\nOK\r\n"_s
                                           << u"AT+CLCK=\"SC\",2\r\r\n+CLCK: 1\r\n\r\nOK\r\n"_s;
    // A command after a semicolon has no AT of its own, so the search cannot rely on that prefix.
    QTest::newRow("chained commands")
        << u"AT+CFUN=1;+CPIN=\"1234\";+CREG?"_s << u"AT+CFUN=1;+CPIN=\"****\";+CREG?"_s;
    QTest::newRow("pin2") << u"AT+CPIN2=\"8765\""_s << u"AT+CPIN2=\"****\""_s;
    QTest::newRow("pin2 with new code")
        << u"at+cpin2=\"87654321\",\"1111\""_s << u"at+cpin2=\"****\",\"****\""_s;
    QTest::newRow("siemens password change")
        << u"AT^SPWD=\"SC\",\"1234\",\"5678\""_s << u"AT^SPWD=\"SC\",\"****\",\"****\""_s;
    // The three numbers and the stars between them shrink to one mask: "*1234*5678*5678#" becomes
    // the separating star, four mask stars and "#". Of the five stars in the result the first is
    // the original.
    QTest::newRow("mmi pin change") << u"ATD**04*1234*5678*5678#;"_s << u"ATD**04*****#;"_s;
    QTest::newRow("mmi pin2 change") << u"ATD**042*1234*5678*5678#"_s << u"ATD**042*****#"_s;
    QTest::newRow("mmi puk") << u"ATD**05*12345678*1111*1111#"_s << u"ATD**05*****#"_s;
    QTest::newRow("mmi puk2 in a key press")
        << u"AT+CKPD=\"**052*12345678*1111*1111#\""_s << u"AT+CKPD=\"**052*****#\""_s;
    // Without the closing "#" the mask runs to the end of the text, so the half-received second
    // number is hidden too.
    QTest::newRow("mmi echo cut before the hash") << u"ATD**04*1234*56"_s << u"ATD**04*****"_s;
    QTest::newRow("mmi echo in a reply")
        << u"ATD**04*1234*5678*5678#\r\r\nOK\r\n"_s << u"ATD**04*****#\r\r\nOK\r\n"_s;
    QTest::newRow("pin echo cut in the quote") << u"AT+CPIN=\"12"_s << u"AT+CPIN=\"****"_s;
    QTest::newRow("other mmi untouched") << u"ATD*#06#"_s << u"ATD*#06#"_s;
    // Digits in quotes are not enough to be masked. The phone number and the name "Pin" have to
    // survive here, since the command itself takes no code.
    QTest::newRow("other commands untouched")
        << u"AT+CPBW=1,\"1234\",129,\"Pin\""_s << u"AT+CPBW=1,\"1234\",129,\"Pin\""_s;
}

void TestDebugLog::masking()
{
    QFETCH(QString, text);
    QFETCH(QString, masked);
    QCOMPARE(MaskSecretCodes(text), masked);
}

void TestDebugLog::twoLinesPerExchange()
{
    QVERIFY(AppendDebugLog(u"AT"_s, u"AT\r\r\nOK\r\n"_s));
    // The raw message text ending in Ctrl-Z is logged unchanged. An empty reply still gets its
    // Result line, so each exchange keeps its two lines.
    QVERIFY(AppendDebugLog(u"0011000B91\x1a"_s, QString()));
    QVERIFY(AppendDebugLog(u"AT+CPIN=\"1234\""_s, u"AT+CPIN=\"1234\"\r\r\nOK\r\n"_s));
    QVERIFY(AppendDebugLog(u"ATI"_s, u"ATI\r\r\nŠárka\r\nOK\r\n"_s));

    // The log closes each text with CR LF even if it already ends in one, so replies ending in OK
    // leave an empty line. Šárka is stored in Windows-1250, with 8A for Š and E1 for á.
    QByteArray expected = "Command : AT\r\nResult  : AT\r\r\nOK\r\n\r\n"
                          "Command : 0011000B91\x1a\r\nResult  : \r\n"
                          "Command : AT+CPIN=\"****\"\r\nResult  : AT+CPIN=\"****\"\r\r\nOK\r\n\r\n"
                          "Command : ATI\r\nResult  : ATI\r\r\n\x8a\xe1rka\r\nOK\r\n\r\n";
    QCOMPARE(fileBytes(debugLogPath()), expected);
    QCOMPARE(QFileInfo(debugLogPath()).fileName(), u"debug.txt"_s);
}

void TestDebugLog::discardedBytesAndLateEchoes_data()
{
    // Each row: two exchanges, the first with a code whose echo the phone cut.
    QTest::addColumn<QString>("firstReply");
    QTest::addColumn<QString>("discarded");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QByteArray>("expected");

    // The echo broke off after "12", so the mask has no closing quote and two digits of the code
    // are still to come.
    const QByteArray first = "Command : AT+CPIN=\"****\"\r\nResult  : AT+CPIN=\"****\r\n";
    // "34" and the closing quote at the start of the discarded bytes are the rest of that code,
    // and they become one mask. Taken alone they would not look like a code.
    QTest::newRow("rest of the echo discarded")
        << u"AT+CPIN=\"12"_s << u"34\"\r\r\nOK\r\n"_s << u"AT\r\r\nOK\r\n"_s
        << first + "Discarded : ****\r\r\nOK\r\n\r\nCommand : AT\r\nResult  : AT\r\r\nOK\r\n\r\n";
    // Nothing was discarded, so no Discarded line is written. The rest of the code is masked at
    // the start of the next reply instead.
    QTest::newRow("rest of the echo late in the next reply")
        << u"AT+CPIN=\"12"_s << QString() << u"34\"\r\r\nOK\r\nAT\r\r\nOK\r\n"_s
        << first + "Command : AT\r\nResult  : ****\r\r\nOK\r\nAT\r\r\nOK\r\n\r\n";
    // A rest is still expected, but the reply starts with the echo of its own command and must not
    // lose it to a mask.
    QTest::newRow("next reply is its own") << u"AT+CPIN=\"12"_s << QString() << u"AT\r\r\nOK\r\n"_s
                                           << first + "Command : AT\r\nResult  : AT\r\r\nOK\r\n\r\n";
    // The first echo has its closing quote, so no rest is expected and the discarded bytes stay
    // readable.
    QTest::newRow("whole echo: nothing pending")
        << u"AT+CPIN=\"1234\"\r"_s << u"\r\nOK\r\n"_s << u"AT\r\r\nOK\r\n"_s
        << QByteArray("Command : AT+CPIN=\"****\"\r\nResult  : AT+CPIN=\"****\"\r\r\n"
                      "Discarded : \r\nOK\r\n\r\nCommand : AT\r\nResult  : AT\r\r\nOK\r\n\r\n");
    // Discarded bytes go through the same masking as commands and replies, even when no rest is
    // pending.
    QTest::newRow("codes in discarded bytes")
        << u"AT+CPIN=\"1234\"\r"_s << u"AT+CLCK=\"SC\",1,\"1234\"\r\r\nOK\r\n"_s << u"AT\r\r\nOK\r\n"_s
        << QByteArray("Command : AT+CPIN=\"****\"\r\nResult  : AT+CPIN=\"****\"\r\r\n"
                      "Discarded : AT+CLCK=\"SC\",1,\"****\"\r\r\nOK\r\n\r\n"
                      "Command : AT\r\nResult  : AT\r\r\nOK\r\n\r\n");
}

void TestDebugLog::discardedBytesAndLateEchoes()
{
    QFETCH(QString, firstReply);
    QFETCH(QString, discarded);
    QFETCH(QString, reply);
    QFETCH(QByteArray, expected);
    QVERIFY(AppendDebugLog(u"AT+CPIN=\"1234\""_s, firstReply));
    // The second call knows only its own texts, so the log has to remember from the first one that
    // a code was cut. That makes the order of the two calls part of the test.
    QVERIFY(AppendDebugLog({discarded, u"AT"_s, reply}));
    QCOMPARE(fileBytes(debugLogPath()), expected);
}

void TestDebugLog::createdForTheOwnerOnly()
{
    QVERIFY(AppendDebugLog(u"AT"_s, u"OK"_s));
    QCOMPARE(fileMode(debugLogPath()), 0600);
}

void TestDebugLog::existingLogIsNarrowedToTheOwner()
{
    // A log left readable by all (copied back from elsewhere): the next write, and the
    // emptying of "/debug0", leave it to its owner alone.
    for (const bool emptying : {false, true}) {
        // In the first round the folder does not exist yet, because only the log itself would make
        // it.
        QVERIFY(QDir().mkpath(QFileInfo(debugLogPath()).path()));
        QFile old(debugLogPath());
        QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("Command : AT\r\nResult  : OK\r\n");
        old.close();
        // The rights are set explicitly, so the starting point does not depend on the umask of the
        // machine.
        QVERIFY(::chmod(QFile::encodeName(debugLogPath()).constData(), 0644) == 0);

        QVERIFY(emptying ? EmptyDebugLog() : AppendDebugLog(u"AT"_s, u"OK"_s));
        QCOMPARE(fileMode(debugLogPath()), 0600);
        // Narrowing the rights must not cost any content: appending keeps the old entry, and only
        // the emptying removes it.
        QCOMPARE(fileBytes(debugLogPath()), emptying ? QByteArray()
                                                     : QByteArray("Command : AT\r\nResult  : OK\r\n"
                                                                  "Command : AT\r\nResult  : OK\r\n"));
    }
}

void TestDebugLog::emptying()
{
    QVERIFY(EmptyDebugLog()); // creates it
    QCOMPARE(fileMode(debugLogPath()), 0600);
    QCOMPARE(fileBytes(debugLogPath()), QByteArray());
    QVERIFY(AppendDebugLog(u"AT"_s, u"OK"_s));
    QVERIFY(EmptyDebugLog());
    QCOMPARE(fileBytes(debugLogPath()), QByteArray());
    QVERIFY(AppendDebugLog(u"AT"_s, u"OK"_s));
    // Exactly one entry shows that writing starts at the beginning again after the emptying.
    QCOMPARE(fileBytes(debugLogPath()), QByteArray("Command : AT\r\nResult  : OK\r\n"));
}

void TestDebugLog::failureGivesNumberAndText()
{
    // A folder that cannot exist: its parent is a plain file.
    QFile blocker(m_dir->filePath(u"file"_s));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setDebugLogFolder(blocker.fileName() + u"/sub"_s);

    int number = 0;
    QString text;
    // The two pointers receive the system's error number and a readable text. The other calls
    // leave them out.
    QVERIFY(!AppendDebugLog(u"AT"_s, u"OK"_s, &number, &text));
    // The number must be the cause itself, a path that leads through something that is not a
    // folder, and not the code of a later step that failed because of it.
    QCOMPARE(number, ENOTDIR);
    // The text has to name the log's path, so that the user can see which file could not be
    // written.
    QVERIFY2(text.contains(debugLogPath()), qPrintable(text));
    QVERIFY(!EmptyDebugLog());
}

TELKAVO_TEST_MAIN(TestDebugLog)
#include "tst_debuglog.moc"

/*
 * Pins down the text format of the saved lists: header lines, records, code page and line ends.
 * Records end in CR LF and fields in ";", while the last SMS field may itself hold ";" and LF, so
 * line splitting and field splitting are tested apart and then on the writer's own output. The
 * append tests work in a temporary folder and compare raw bytes, because the encoding belongs to
 * the format.
 */
#include "files/ListFileFormat.h"
#include "platform/CodePage.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestListFileFormat : public QObject
{
    Q_OBJECT

private slots:
    void headerLines();
    void writerMends_data();
    void writerMends();
    void splitRecord_data();
    void splitRecord();
    void splitLines();
    void appendWritesHeaderOnce();
    void appendKeepsExistingFile();
    void recordsKeepTheirLine();
    void appendFailureIsReported();
};

// A file that cannot be opened gives the same empty array as an empty file, so a missing file
// shows up as a failed comparison.
static QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void TestListFileFormat::headerLines()
{
    QCOMPARE(ListFileHeaderLine(ListKind::PhoneBook), u"#;Jméno;Telefonní číslo;VIP;Poznámka;"_s);
    QCOMPARE(ListFileHeaderLine(ListKind::SMS), u"#;Stav;Datum a čas;Telefonní číslo;Text zprávy;"_s);
    QCOMPARE(ListFileHeaderLine(ListKind::Calls), u"#;Jméno;Telefonní číslo;Typ;"_s);
    QCOMPARE(ListFileHeaderLine(ListKind::Alarms),
             u"#;Datum a čas;Aktivní;Opakování;Poznámka / Tel. číslo;Typ;"_s);
    // A column name is closed by its own ";", so the separators count the columns: the SMS header
    // has five, the same 5 that writerMends passes to the splitter. The cast relies on the kinds
    // being numbered from 0 without gaps.
    for (int kind = 0; kind < ListKindCount; ++kind) {
        const QString header = ListFileHeaderLine(ListKind(kind));
        QCOMPARE(header.count(u';'), ListFileColumnCount(ListKind(kind)));
    }
}

void TestListFileFormat::writerMends_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("finalSemicolon");
    QTest::addColumn<QString>("record");

    QTest::newRow("plain") << u"Nová"_s << u"+420601"_s << u"Ahoj"_s << true
                           << u"   1;Nová;26/12/27,10:00:00;+420601;Ahoj;"_s;
    QTest::newRow("no final") << u"Nová"_s << u"+420601"_s << u"Ahoj"_s << false
                              << u"   1;Nová;26/12/27,10:00:00;+420601;Ahoj"_s;
    QTest::newRow("text keeps ; and LF")
        << u"Nová"_s << u"1"_s << u"a;b\nc"_s << true << u"   1;Nová;26/12/27,10:00:00;1;a;b\nc;"_s;
    // CR LF becomes one LF and a lone CR becomes LF too, because a CR left in the text would end
    // the record when it is read.
    QTest::newRow("CR LF and lone CR in text")
        << u"Nová"_s << u"1"_s << u"a\r\nb\rc"_s << true << u"   1;Nová;26/12/27,10:00:00;1;a\nb\nc;"_s;
    // Outside the text a line break turns into a blank and ";" into ",": "1;2\n3" is written as
    // "1,2 3". A ";" left there would push the later fields one column on.
    QTest::newRow("CR, LF and ; elsewhere")
        << u"No\rvá"_s << u"1;2\n3"_s << u"x"_s << true << u"   1;No vá;26/12/27,10:00:00;1,2 3;x;"_s;
}

void TestListFileFormat::writerMends()
{
    QFETCH(QString, status);
    QFETCH(QString, number);
    QFETCH(QString, text);
    QFETCH(bool, finalSemicolon);
    QFETCH(QString, record);
    const QString line =
        SMSFileRecord(u"   1"_s, status, u"26/12/27,10:00:00"_s, number, text, finalSemicolon);
    QCOMPARE(line, record);
    // Whatever the writer produced reads back as one record with the same text.
    const QStringList lines = SplitListFileLines(line + u"\r\n"_s);
    QCOMPARE(lines.size(), 1);
    const QStringList fields = SplitListFileRecord(lines.first(), 5, true);
    // Comparing with the mended text works for both settings of finalSemicolon, since none of the
    // sample texts has outer blanks that the reader would trim.
    QCOMPARE(fields.value(4), ListFileSMSText(text));
}

void TestListFileFormat::splitRecord_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("restInLast");
    QTest::addColumn<QStringList>("fields");

    // The last ";" closes the empty fifth field; it does not start a sixth.
    QTest::newRow("phone book") << u"   1;Doma;+420123;*;;"_s << 5 << false
                                << QStringList{u"   1"_s, u"Doma"_s, u"+420123"_s, u"*"_s, u""_s};
    QTest::newRow("only #") << u"12"_s << 5 << false << QStringList{u"  12"_s, u""_s, u""_s, u""_s, u""_s};
    // The position is trimmed first and then padded on the left to four characters, so " 7 "
    // becomes "   7".
    QTest::newRow("# trimmed and padded")
        << u" 7 ;a;b;c;"_s << 4 << false << QStringList{u"   7"_s, u"a"_s, u"b"_s, u"c"_s};
    QTest::newRow("missing fields") << u"1;a"_s << 4 << false << QStringList{u"   1"_s, u"a"_s, u""_s, u""_s};
    QTest::newRow("extra fields dropped")
        << u"1;a;b;c;d;e;"_s << 4 << false << QStringList{u"   1"_s, u"a"_s, u"b"_s, u"c"_s};
    // The empty position is padded to four blanks. With restInLast the remainder "a;b;" loses one
    // final ";" and stays whole as "a;b".
    QTest::newRow("sms text with ; and final ;")
        << u";nova;;1;a;b;"_s << 5 << true << QStringList{u"    "_s, u"nova"_s, u""_s, u"1"_s, u"a;b"_s};
    QTest::newRow("sms text with ; without final")
        << u";nova;;1;a;b"_s << 5 << true << QStringList{u"    "_s, u"nova"_s, u""_s, u"1"_s, u"a;b"_s};
    QTest::newRow("sms blanks trimmed with final ;")
        << u"1;x;;1;  hi  ;"_s << 5 << true << QStringList{u"   1"_s, u"x"_s, u""_s, u"1"_s, u"hi"_s};
    // Blanks survive here because the final ";" is what makes the reader trim the text.
    QTest::newRow("sms blanks kept without final ;")
        << u"1;x;;1;  hi  "_s << 5 << true << QStringList{u"   1"_s, u"x"_s, u""_s, u"1"_s, u"  hi  "_s};
}

void TestListFileFormat::splitRecord()
{
    QFETCH(QString, line);
    QFETCH(int, columns);
    QFETCH(bool, restInLast);
    QFETCH(QStringList, fields);
    QCOMPARE(SplitListFileRecord(line, columns, restInLast), fields);
}

void TestListFileFormat::splitLines()
{
    // CR ends a line with or without an LF behind it, while an LF on its own stays in the record.
    // The closing CR LF adds no empty fourth line.
    QCOMPARE(SplitListFileLines(u"h;\r\na\nb;\rc;\r\n"_s), (QStringList{u"h;"_s, u"a\nb;"_s, u"c;"_s}));
    QCOMPARE(SplitListFileLines(u"h;\r\nlast without end"_s), (QStringList{u"h;"_s, u"last without end"_s}));
    QCOMPARE(SplitListFileLines(QString()), QStringList());
}

void TestListFileFormat::appendWritesHeaderOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"příchozí.sms"_s);
    QString error;
    QVERIFY(AppendRecordsToListFile(
        path, ListKind::SMS, {SMSFileRecord({}, u"Nová"_s, {}, u"1"_s, u"Žluťoučký"_s, true)}, &error));
    // The second call finds a file with contents, so it adds its record without another header.
    QVERIFY(AppendRecordsToListFile(path, ListKind::SMS,
                                    {SMSFileRecord(u"2"_s, u"Nová"_s, {}, u"2"_s, u"kůň"_s, false)}, &error));
    // An empty position stays empty in the file; the padding to four characters is done by the
    // reader.
    QCOMPARE(readBytes(path), platform::toCodePage(u"#;Stav;Datum a čas;Telefonní číslo;Text zprávy;\r\n"
                                                   ";Nová;;1;Žluťoučký;\r\n"
                                                   "2;Nová;;2;kůň\r\n"_s));
    // The bytes are Windows-1250: "Ž" is 0x8E, "ů" 0xF9.
    QVERIFY(readBytes(path).contains("\x8elu\x9dou\xe8k\xfd"));
    QVERIFY(readBytes(path).contains("k\xf9\xf2"));
}

void TestListFileFormat::appendKeepsExistingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"hand.sms"_s);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The last record lacks its line end, so the append has to add CR LF first or the new
        // record would run on from "bez konce". The unusual header stays as it is.
        file.write(platform::toCodePage(u"#;x;\r\nold;Nová;;1;bez konce"_s));
    }
    // A CR in a record a caller built by hand cannot end it early.
    QVERIFY(AppendRecordsToListFile(path, ListKind::SMS, {u";Nová;;2;nový;"_s}, nullptr));
    QCOMPARE(readBytes(path), platform::toCodePage(u"#;x;\r\nold;Nová;;1;bez konce\r\n;Nová;;2;nový;\r\n"_s));

    // An empty file gets the header, or its first record would be skipped as one.
    const QString empty = dir.filePath(u"empty.tlf"_s);
    // Opening for writing is enough to create the file with zero bytes; the temporary QFile closes
    // it at once.
    QFile(empty).open(QIODevice::WriteOnly);
    QVERIFY(AppendRecordsToListFile(empty, ListKind::PhoneBook, {u"   1;a;1;;;"_s}, nullptr));
    QCOMPARE(readBytes(empty),
             platform::toCodePage(ListFileHeaderLine(ListKind::PhoneBook) + u"\r\n   1;a;1;;;\r\n"_s));
}

void TestListFileFormat::recordsKeepTheirLine()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"r.sms"_s);
    QVERIFY(AppendRecordsToListFile(path, ListKind::SMS, {u";Nová;;1;a\r\nb\rc;"_s}, nullptr));
    const QStringList lines = SplitListFileLines(platform::fromCodePage(readBytes(path)));
    QCOMPARE(lines, (QStringList{ListFileHeaderLine(ListKind::SMS), u";Nová;;1;a\nb\nc;"_s}));
}

void TestListFileFormat::appendFailureIsReported()
{
    QTemporaryDir dir;
    QString error;
    const QString missingFolder = dir.filePath(u"není/zde.sms"_s);
    // The append does not create folders, so the missing one makes the opening fail.
    QVERIFY(!AppendRecordsToListFile(missingFolder, ListKind::SMS, {u"x"_s}, &error));
    QVERIFY2(error.startsWith(u"Soubor : "_s + missingFolder), qPrintable(error));
    QVERIFY(error.contains(u"Chyba "_s));

    // Cleared so that the text of the previous failure cannot satisfy the next check.
    error.clear();
    QVERIFY(!AppendRecordsToListFile(dir.path(), ListKind::SMS, {u"x"_s}, &error));
    QVERIFY(!error.isEmpty());

    // On Linux this device answers writes with "no space left"; where it does not exist the check
    // is left out.
    if (QFile::exists(u"/dev/full"_s)) {
        // A full disk: the write fails and says so.
        error.clear();
        QVERIFY(!AppendRecordsToListFile(u"/dev/full"_s, ListKind::SMS, {QString(70000, u'x')}, &error));
        QVERIFY2(error.contains(u"plný disk"_s), qPrintable(error));
    }
}

TELKAVO_TEST_MAIN(TestListFileFormat)
#include "tst_listfileformat.moc"

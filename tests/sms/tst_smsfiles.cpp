// Appending SMS records to files: the header of a new file, the record's fields, the row
// shown for the file of the list, and write errors.

#include "SMSTestSupport.h"
#include "platform/CodePage.h"
#include "sms/SMSFiles.h"
#include "support/TestMain.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {
// Keeps the CR LF line ends, unlike smsFileLines(), so the tests can compare a file exactly. A
// missing file and an empty one both give an empty string, which is why absence is checked with
// QFile::exists.
QString contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? platform::fromCodePage(file.readAll()) : QString();
}
// Written once, when a file is created. The expected contents below are this line followed by the
// records.
const QString kHeader = u"#;Stav;Datum a čas;Telefonní číslo;Text zprávy;\r\n"_s;
} // namespace

// Two ways into a file are tested: AppendSMSRecord for a single record and AppendSelectedSMSToFile
// for the selected rows, as a copy or a move. The tests compare the exact file, the rows on
// screen, SMSModified and the boxes, since a refused or failed write must leave all of them
// consistent.
class TestSMSFiles : public QObject
{
    Q_OBJECT
private slots:
    void recordIntoNewAndExistingFile();
    void receiveFileNeverAddsARow();
    void namedFileShownAddsTheRow_data();
    void namedFileShownAddsTheRow();
    void writeErrorRetryAndIgnore();
    void rowsTheFileCannotHoldStay_data();
    void rowsTheFileCannotHoldStay();
    void recordTheFileCannotHoldIsNotWritten();
    void rowsIntoTheShownFileShowThere_data();
    void rowsIntoTheShownFileShowThere();
};

void TestSMSFiles::recordIntoNewAndExistingFile()
{
    SMSTestEnvironment env;
    const QString path = env.dir.filePath(u"archiv.sms"_s);
    // CR LF ends a record, so the line break inside the text is stored as a bare line feed:
    // "a;b\r\nc" becomes "a;b\nc".
    QVERIFY(AppendSMSRecord(env.host, u"Nová"_s, u"05/03/12,10:15:00"_s, u"+420603123456"_s, u"a;b\r\nc"_s,
                            QString(), path));
    QVERIFY(AppendSMSRecord(env.host, u"Přečtena"_s, QString(), u"1"_s, u"d"_s, QString(), path));
    QCOMPARE(contentOf(path),
             kHeader + u";Nová;05/03/12,10:15:00;+420603123456;a;b\nc;\r\n;Přečtena;;1;d;\r\n"_s);
    QVERIFY(env.host.state().SMSModified);
}

// A blank path stands for the receive file from the configuration. Even when that file is the one
// shown, the call adds no row and leaves SMSModified alone, unlike a file given by name.
void TestSMSFiles::receiveFileNeverAddsARow()
{
    SMSTestEnvironment env;
    Configuration.PathReadSMS = env.dir.filePath(u"prijate.sms"_s);
    env.host.state().SMSFilePath = Configuration.PathReadSMS;
    // Two spaces count as no name, just like the empty string used below.
    QVERIFY(AppendSMSRecord(env.host, u"Nová"_s, QString(), u"1"_s, u"x"_s, QString(), u"  "_s));
    QCOMPARE(env.smsList()->rowCount(), 0);
    QVERIFY(!env.host.state().SMSModified);
    QCOMPARE(contentOf(Configuration.PathReadSMS), kHeader + u";Nová;;1;x;\r\n"_s);
    // No receive file configured: nothing is written and the caller hears it.
    Configuration.PathReadSMS.clear();
    QVERIFY(!AppendSMSRecord(env.host, u"Nová"_s, QString(), u"1"_s, u"x"_s, QString(), QString()));
}

void TestSMSFiles::namedFileShownAddsTheRow_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("rows");
    QTest::newRow("that file") << u"pravidlo.sms"_s << 1;
    // This name begins with the whole target name, so a comparison by substring would add a row
    // wrongly.
    QTest::newRow("a longer name holding it") << u"pravidlo.sms.old"_s << 0;
    QTest::newRow("none") << QString() << 0;
}

void TestSMSFiles::namedFileShownAddsTheRow()
{
    QFETCH(QString, shown);
    QFETCH(int, rows);
    SMSTestEnvironment env;
    const QString path = env.dir.filePath(u"pravidlo.sms"_s);
    // An empty name has to stay empty to mean "no file shown", so it is not turned into a path in
    // the test's folder.
    env.host.state().SMSFilePath = shown.isEmpty() ? QString() : env.dir.filePath(shown);
    // With this entry the new row can show a name for the number, while realNumber keeps the
    // digits.
    env.host.list(ListKind::PhoneBook)
        ->addTopLevelItem(makeItem(PhoneBookRow{u"1"_s, 0, u"Jan Novák"_s, u"+420603123456"_s, {}, {}}));
    QVERIFY(
        AppendSMSRecord(env.host, u"PRECTENA+"_s, QString(), u"+420603123456"_s, u"x"_s, QString(), path));
    QCOMPARE(env.smsList()->rowCount(), rows);
    if (rows) {
        const SMSRow row = env.rows().at(0);
        // The status comes in capitals without accents. The row gets the usual spelling and the
        // icon that belongs to it.
        QCOMPARE(row.status, u"Přečtena+"_s);
        QCOMPARE(row.statusIcon, SMSStatusIcon::ReadAnswered);
        QCOMPARE(row.number, u"Jan Novák (1)"_s);
        QCOMPARE(row.realNumber, u"+420603123456"_s);
        QCOMPARE(row.position, QString());
    }
    // Holds for all three data rows, also when no row was added to the list.
    QVERIFY(env.host.state().SMSModified);
}

// Retry leads to a second attempt and a second box, and Cancel ends it, so two boxes stand for two
// failed writes. A move removes its rows only after the write succeeded.
void TestSMSFiles::writeErrorRetryAndIgnore()
{
    SMSTestEnvironment env;
    // A folder that is not there: every attempt fails.
    const QString path = env.dir.filePath(u"missing/archiv.sms"_s);
    env.addRow(smsRow(QString(), u"Nová"_s, u"1"_s, u"x"_s))->setSelected(true);
    env.dialogs.expectMessage(platform::MsgButton::Retry, u"Soubor : "_s + path);
    env.dialogs.expectMessage(platform::MsgButton::Cancel, u"Soubor : "_s + path);
    QVERIFY(!AppendSelectedSMSToFile(env.host, path, true));
    QCOMPARE(env.dialogs.asked().size(), 2);
    QCOMPARE(env.dialogs.last().title, u"Uložit položku SMS"_s);
    QCOMPARE(env.dialogs.last().buttons, platform::MsgButton::Retry | platform::MsgButton::Cancel);
    // A move that could not write keeps its rows.
    QCOMPARE(env.smsList()->rowCount(), 1);
    // IgnoreFatalError: no box, and still nothing lost.
    Configuration.IgnoreFatalError = true;
    // The row is still selected from the first try. The count of boxes stays at 2, and the result
    // is still false, so the caller learns of the failure without a box.
    QVERIFY(!AppendSelectedSMSToFile(env.host, path, true));
    QCOMPARE(env.dialogs.asked().size(), 2);
    QCOMPARE(env.smsList()->rowCount(), 1);
}

void TestSMSFiles::rowsTheFileCannotHoldStay_data()
{
    QTest::addColumn<bool>("move");
    QTest::newRow("copy") << false;
    QTest::newRow("move") << true;
}

// Of three selected rows only the Czech one fits Windows-1250; the Cyrillic text and the emoji do
// not. The file gets the one that fits, and the other two stay in the list for a move as well as
// for a copy.
void TestSMSFiles::rowsTheFileCannotHoldStay()
{
    QFETCH(bool, move);
    SMSTestEnvironment env;
    const QString path = env.dir.filePath(u"archiv.sms"_s);
    env.addRow(smsRow(QString(), u"Přečtena"_s, u"1"_s, u"Привет, как дела?"_s))->setSelected(true);
    env.addRow(smsRow(QString(), u"Přečtena"_s, u"2"_s, u"Žluťoučký kůň"_s))->setSelected(true);
    env.addRow(smsRow(QString(), u"Přečtena"_s, u"3"_s, u"🙂"_s))->setSelected(true);
    env.addRow(smsRow(QString(), u"Přečtena"_s, u"4"_s, u"nevybraná"_s));
    env.dialogs.expectMessage(platform::MsgButton::Ok);
    // True although two rows were refused: for a selection the result reports write errors, not
    // refusals. AppendSMSRecord differs and returns false for a refused record.
    QVERIFY(AppendSelectedSMSToFile(env.host, path, move));
    // Told once for the command, naming the file.
    QCOMPARE(env.dialogs.asked().size(), 1);
    QCOMPARE(
        env.dialogs.last().text,
        u"Soubor : "_s + path +
            u"\r\n2 SMS obsahují znaky, které soubor (kódování Windows-1250) neuloží (zapsaly by se jako "
            "\"?\").\r\n\r\nDo souboru zapsány nebyly; v seznamu i v telefonu zůstávají, kde byly."_s);
    QCOMPARE(env.dialogs.last().title, u"Uložit položku SMS"_s);
    QCOMPARE(contentOf(path), kHeader + u";Přečtena;;2;Žluťoučký kůň;\r\n"_s);
    QStringList texts;
    for (const SMSRow &row : env.rows())
        texts << row.text;
    // The move takes out only the row that was written. The unselected row stays in both cases.
    QCOMPARE(texts,
             move ? QStringList({u"Привет, как дела?"_s, u"🙂"_s, u"nevybraná"_s})
                  : QStringList({u"Привет, как дела?"_s, u"Žluťoučký kůň"_s, u"🙂"_s, u"nevybraná"_s}));
    // A copy to a file that is not shown leaves the list as it was; a move shortens it.
    QCOMPARE(env.host.state().SMSModified, move);

    // Nothing the file can hold: no file either.
    const QString other = env.dir.filePath(u"jiny.sms"_s);
    // The refused rows may still be selected, so the selection is cleared to leave exactly one.
    // Row 0 is the Cyrillic text after a copy and after a move alike.
    env.smsList()->clearSelection();
    env.smsList()->row(0)->setSelected(true);
    env.dialogs.expectMessage(platform::MsgButton::Ok, u"SMS obsahuje znaky"_s);
    QVERIFY(AppendSelectedSMSToFile(env.host, other, move));
    // Not even the header is written when no row can be stored.
    QVERIFY(!QFile::exists(other));
    QCOMPARE(env.rows().at(0).text, u"Привет, как дела?"_s);
}

// Outside a notice a refusal is told at once. While a SMSFileRefusalNotice lives, refusals are
// collected and told in one box when it is destroyed.
void TestSMSFiles::recordTheFileCannotHoldIsNotWritten()
{
    SMSTestEnvironment env;
    const QString path = env.dir.filePath(u"pravidlo.sms"_s);
    env.host.state().SMSFilePath = path;
    env.dialogs.expectMessage(platform::MsgButton::Ok, u"Soubor : "_s + path);
    QVERIFY(!AppendSMSRecord(env.host, u"Nová"_s, QString(), u"1"_s, u"Привет"_s, QString(), path));
    QVERIFY(!QFile::exists(path));
    // The file is shown, yet no row for a record it does not hold.
    QCOMPARE(env.smsList()->rowCount(), 0);
    QVERIFY(!env.host.state().SMSModified);

    // Inside one operation the refusals wait for its end and are told together.
    {
        const SMSFileRefusalNotice notice(env.host, u"Aplikovat SMS pravidla"_s);
        QVERIFY(!AppendSMSRecord(env.host, u"Nová"_s, QString(), u"1"_s, u"Привет"_s, QString(), path));
        QVERIFY(!AppendSMSRecord(env.host, u"Nová"_s, QString(), u"2"_s, u"Ольга"_s, QString(), path));
        QVERIFY(AppendSMSRecord(env.host, u"Nová"_s, QString(), u"3"_s, u"ahoj"_s, QString(), path));
        // Still the single box from before the block, although two more records have been refused.
        QCOMPARE(env.dialogs.asked().size(), 1);
        // The box opens when the notice goes out of scope at the closing brace, so its answer has
        // to be scripted before that.
        env.dialogs.expectMessage(platform::MsgButton::Ok, u"2 SMS obsahují"_s);
    }
    QCOMPARE(env.dialogs.asked().size(), 2);
    QCOMPARE(env.dialogs.last().title, u"Aplikovat SMS pravidla"_s);
    // The two refusals did not stop the third record, which created the file.
    QCOMPARE(contentOf(path), kHeader + u";Nová;;3;ahoj;\r\n"_s);
}

void TestSMSFiles::rowsIntoTheShownFileShowThere_data()
{
    QTest::addColumn<bool>("move");
    QTest::addColumn<QStringList>("texts");
    // The written record appears as a new last row. A copy keeps the old "a" in front, giving a,
    // b, a; a move removes it, giving b, a.
    QTest::newRow("copy") << false << QStringList({u"a"_s, u"b"_s, u"a"_s});
    QTest::newRow("move") << true << QStringList({u"b"_s, u"a"_s});
}

// Saving the list writes the file anew from its rows: what went into the file shown must
// be a row of it, or the save takes it out again.
void TestSMSFiles::rowsIntoTheShownFileShowThere()
{
    QFETCH(bool, move);
    SMSTestEnvironment env;
    const QString path = env.dir.filePath(u"archiv.sms"_s);
    env.host.state().SMSFilePath = path;
    env.host.list(ListKind::PhoneBook)
        ->addTopLevelItem(makeItem(PhoneBookRow{u"1"_s, 0, u"Jan Novák"_s, u"+420603123456"_s, {}, {}}));
    // Read from a Sagem: the memory icon in place of a status icon.
    SMSRow a = smsRow(u"   3"_s, u"Přečtena"_s, u"Jan Novák (1)"_s, u"a"_s);
    a.realNumber = u"+420603123456"_s;
    // This value does not come from the status text. The row added below must have
    // SMSStatusIcon::Read, so the icon has to be worked out from the status and not carried over.
    a.statusIcon = 2;
    env.addRow(a)->setSelected(true);
    env.addRow(smsRow(QString(), u"Nová"_s, u"2"_s, u"b"_s));
    QVERIFY(AppendSelectedSMSToFile(env.host, path, move));
    QCOMPARE(contentOf(path), kHeader + u";Přečtena;;+420603123456;a;\r\n"_s);
    QStringList texts;
    for (const SMSRow &row : env.rows())
        texts << row.text;
    // QTEST reads the expected value from the "texts" column itself, so there is no QFETCH for it.
    QTEST(texts, "texts");
    const SMSRow added = env.rows().last();
    // The new row stands for the record in the file, so it must not keep position 3, which belongs
    // to the message in the phone.
    QCOMPARE(added.position, QString());
    QCOMPARE(added.status, u"Přečtena"_s);
    QCOMPARE(added.statusIcon, SMSStatusIcon::Read);
    QCOMPARE(added.realNumber, u"+420603123456"_s);
    QVERIFY(env.host.state().SMSModified);
}

TELKAVO_TEST_MAIN(TestSMSFiles)
#include "tst_smsfiles.moc"

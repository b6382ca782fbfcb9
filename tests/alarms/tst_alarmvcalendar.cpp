// The vCalendar text of an alarm slot: the writer's lines and hexadecimal form, the
// reader's keys, and the round trip of every type, repetition and active mark.

#include "alarms/AlarmVCalendar.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Checks both directions of the alarm conversion on rows built in memory. A row from alarm() goes
// through AlarmVCalendarText or BuildAlarmVCalendarHex, and the result is compared with text
// composed by vcal() or with a hexadecimal fragment. Reading goes through parsed(), which hands
// text to ParseAlarmVCalendar and returns the filled row. The round trip joins the two paths, and
// the call alarm test adds a lookup from number to name on one side and its inverse on the other.
// No state is shared between the tests.
AlarmRow alarm(int type, const QString &repetition, const QString &active, const QString &note = u"Porada"_s)
{
    AlarmRow row;
    row.position = u"   1"_s;
    row.typeIcon = type;
    // The type is held twice, as a number and as its decimal text; the round trip compares whole
    // rows, so the two must agree.
    row.type = QString::number(type);
    row.dateTime = u"2002/03/01  12:00"_s;
    row.active = active;
    row.repetition = repetition;
    row.note = note;
    return row;
}

AlarmRow parsed(const QString &text, const NumberLookup &numberToName = {})
{
    // A new record for each call, so a value left by an earlier text cannot pass for one that was
    // read.
    AlarmRow record;
    ParseAlarmVCalendar(text, record, numberToName);
    return record;
}

// The join puts CR LF between the lines and the extra one ends the last line, which the reader
// would otherwise skip.
QString vcal(const QStringList &lines)
{
    return lines.join(u"\r\n"_s) + u"\r\n"_s;
}

// A phone book of one row: "Jan (1)" stands for 603123456.
QString nameOf(const QString &number)
{
    // An unknown number comes back unchanged, so a lookup that finds nothing still leaves a usable
    // note.
    return number == u"603123456" ? u"Jan (1)"_s : number;
}
QString numberOf(const QString &text)
{
    return text == u"Jan (1)" ? u"603123456"_s : text;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data is not run as a test but
// supplies the rows for the slot of the same name.
class TestAlarmVCalendar : public QObject
{
    Q_OBJECT

private slots:
    void writerLines();
    void writerHex();
    void roundTrip_data();
    void roundTrip();
    void callAlarmTravelsAsItsNumber();
    void readerKeys_data();
    void readerKeys();
    void charactersWindows1250LacksAreTold();
};

void TestAlarmVCalendar::writerLines()
{
    // The whole text is compared, so the order of the lines counts as well as their content.
    // Weekly becomes W1, and 2002/03/01 12:00 becomes 20020301T120000, with zero seconds added, in
    // all three date lines.
    QCOMPARE(
        AlarmVCalendarText(alarm(2, u"Týdně"_s, u"Ano"_s)),
        vcal({u"BEGIN:VCALENDAR"_s, u"VERSION:1.0"_s, u"BEGIN:VEVENT"_s, u"CATEGORIES:MEETING"_s,
              u"RRULE:W1"_s, u"DALARM:20020301T120000"_s, u"AALARM:20020301T120000"_s,
              u"DTSTART:20020301T120000"_s, u"DESCRIPTION:Porada"_s, u"END:VEVENT"_s, u"END:VCALENDAR"_s}));
    // Inactive and one-time: no rule and no alarm lines; an empty note keeps its key.
    QCOMPARE(AlarmVCalendarText(alarm(4, u"Datum"_s, u"Ne"_s, QString())),
             vcal({u"BEGIN:VCALENDAR"_s, u"VERSION:1.0"_s, u"BEGIN:VEVENT"_s, u"CATEGORIES:ANNIVERSARY"_s,
                   u"DTSTART:20020301T120000"_s, u"DESCRIPTION:"_s, u"END:VEVENT"_s, u"END:VCALENDAR"_s}));
}

void TestAlarmVCalendar::writerHex()
{
    const QString hex = BuildAlarmVCalendarHex(alarm(1, u"Měsíčně"_s, u"Ne"_s, u"Měsíčně"_s)).hex;
    QVERIFY(hex.startsWith(u"424547494E3A5643414C454E4441520D0A"_s));
    // The seven letters of the note take seven bytes, two digits each, between the colon and the
    // closing 0D0A. In UTF-8 the accented letters would take two bytes each and the match would
    // fail.
    QVERIFY2(hex.contains(u"4445534352495054494F4E3A4DEC73EDE86EEC0D0A"_s), qPrintable(hex));
    QCOMPARE(hex, hex.toUpper());
    // 130 to 136 characters for an inactive one-time alarm without a note.
    for (int type = 1; type <= 4; ++type) {
        const int size = int(BuildAlarmVCalendarHex(alarm(type, u"Datum"_s, u"Ne"_s, QString())).hex.size());
        // Each character gives two digits, hence 260 to 272. The spread comes from the category
        // alone: MEETING has 7 letters and gives 130 characters, MISCELLANEOUS has 13 and gives
        // 136.
        QVERIFY2(size >= 260 && size <= 272, qPrintable(QString::number(size)));
    }
}

// Four types, five repetitions and two active marks give 40 rows. The column names must match
// those fetched in roundTrip().
void TestAlarmVCalendar::roundTrip_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("repetition");
    QTest::addColumn<QString>("active");
    const QStringList repetitions{u"Datum"_s, u"Denně"_s, u"Týdně"_s, u"Měsíčně"_s, u"Ročně"_s};
    for (int type = 1; type <= 4; ++type)
        for (const QString &repetition : repetitions)
            for (const QString &active : {u"Ano"_s, u"Ne"_s})
                QTest::addRow("%d %s %s", type, qPrintable(repetition), qPrintable(active))
                    << type << repetition << active;
}

void TestAlarmVCalendar::roundTrip()
{
    QFETCH(int, type);
    QFETCH(QString, repetition);
    QFETCH(QString, active);
    // A call alarm carries a number as its note. The other types get a colon, a semicolon, quotes
    // and accented letters, which must come back as they were and not be taken for syntax.
    AlarmRow row = alarm(type, repetition, active, type == 3 ? u"777888999"_s : u"Zubař: č. 5; \"x\""_s);
    AlarmRow back = parsed(AlarmVCalendarText(row));
    // The slot position is not part of the vCalendar text, so it is copied over before the whole
    // rows are compared.
    back.position = row.position;
    QCOMPARE(back, row);
}

void TestAlarmVCalendar::callAlarmTravelsAsItsNumber()
{
    // The real number behind the shown reference goes out, and comes back as a reference.
    AlarmRow row = alarm(3, u"Datum"_s, u"Ano"_s, u"Jan (1)"_s);
    row.realNote = u"603123456"_s;
    const QString text = AlarmVCalendarText(row, numberOf);
    // The CR LF on both sides makes this match a complete line, so extra text around the number
    // would fail.
    QVERIFY(text.contains(u"\r\nDESCRIPTION:603123456\r\n"_s));
    const AlarmRow back = parsed(text, nameOf);
    QCOMPARE(back.note, u"Jan (1)"_s);
    QCOMPARE(back.realNote, u"603123456"_s);
    // Without a real number the shown reference is resolved.
    row.realNote.clear();
    QVERIFY(AlarmVCalendarText(row, numberOf).contains(u"\r\nDESCRIPTION:603123456\r\n"_s));
    // A description ahead of the category keeps the plain number.
    const AlarmRow early = parsed(vcal({u"DESCRIPTION:603123456"_s, u"CATEGORIES:PHONE CALL"_s}), nameOf);
    QCOMPARE(early.note, u"603123456"_s);
    QCOMPARE(early.typeIcon, 3);
}

void TestAlarmVCalendar::readerKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QString>("dateTime");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("repetition");
    QTest::addColumn<QString>("note");
    // A valid category ahead of the tested line gives type 1, which shows that a skipped line
    // leaves the earlier result alone.
    const QString start = u"CATEGORIES:MISCELLANEOUS"_s;
    QTest::newRow("seconds and Z dropped") << vcal({start, u"DTSTART:20040831T073059Z"_s}) << 1 << u"1"_s
                                           << u"2004/08/31  07:30"_s << u"Ne"_s << u"Datum"_s << QString();
    // The date is cut by position, so missing digits leave empty parts between the separators.
    // Without a category line the type text stays empty, while an unknown category below gives
    // "0".
    QTest::newRow("short DTSTART") << vcal({u"DTSTART:2004"_s}) << 0 << QString() << u"2004//  :"_s << u"Ne"_s
                                   << u"Datum"_s << QString();
    QTest::newRow("AALARM alone is inactive") << vcal({start, u"AALARM:20040831T073000"_s}) << 1 << u"1"_s
                                              << QString() << u"Ne"_s << u"Datum"_s << QString();
    // A key counts at the start of a line; everything after the first colon belongs to the note,
    // even if it looks like another key.
    QTest::newRow("DALARM in a note is no alarm")
        << vcal({start, u"DESCRIPTION:DALARM:x DESCRIPTION:y"_s}) << 1 << u"1"_s << QString() << u"Ne"_s
        << u"Datum"_s << u"DALARM:x DESCRIPTION:y"_s;
    QTest::newRow("lower-case category")
        << vcal({u"CATEGORIES:meeting"_s}) << 0 << u"0"_s << QString() << u"Ne"_s << u"Datum"_s << QString();
    // The colon must follow the key directly. With parameters in between, the note stays empty and
    // the repetition stays one-time.
    QTest::newRow("key with parameters skipped")
        << vcal({start, u"DESCRIPTION;CHARSET=UTF-8:x"_s, u"RRULE;X=1:D1"_s}) << 1 << u"1"_s << QString()
        << u"Ne"_s << u"Datum"_s << QString();
    QTest::newRow("last line without CR LF not read")
        << vcal({start, u"DALARM:20040831T073000"_s}) + u"DESCRIPTION:x"_s << 1 << u"1"_s << QString()
        << u"Ano"_s << u"Datum"_s << QString();
    QTest::newRow("MD") << vcal({u"RRULE:MD1 31 #0"_s}) << 0 << QString() << QString() << u"Ne"_s
                        << u"Měsíčně"_s << QString();
    // Every seven days is read as weekly, so D7 must not be caught by the rule for D1.
    QTest::newRow("D7") << vcal({u"RRULE:D7"_s}) << 0 << QString() << QString() << u"Ne"_s << u"Týdně"_s
                        << QString();
    QTest::newRow("YD") << vcal({u"RRULE:YD1 #5"_s}) << 0 << QString() << QString() << u"Ne"_s << u"Ročně"_s
                        << QString();
    QTest::newRow("D1 and more") << vcal({u"RRULE:D1 #10"_s}) << 0 << QString() << QString() << u"Ne"_s
                                 << u"Denně"_s << QString();
    // An interval of two weeks has no matching repetition and falls back to the one-time value.
    QTest::newRow("W2 is one-time") << vcal({u"RRULE:W2"_s}) << 0 << QString() << QString() << u"Ne"_s
                                    << u"Datum"_s << QString();
    QTest::newRow("later line wins") << vcal({u"CATEGORIES:MEETING"_s, u"CATEGORIES:ANNIVERSARY"_s}) << 4
                                     << u"4"_s << QString() << u"Ne"_s << u"Datum"_s << QString();
    QTest::newRow("empty text") << QString() << 0 << QString() << QString() << u"Ne"_s << u"Datum"_s
                                << QString();
}

// Each QTEST compares with the column of that name in the current row. No lookup is passed, so
// notes are compared as read.
void TestAlarmVCalendar::readerKeys()
{
    QFETCH(QString, text);
    const AlarmRow record = parsed(text);
    QTEST(record.typeIcon, "type");
    QTEST(record.type, "typeText");
    QTEST(record.dateTime, "dateTime");
    QTEST(record.active, "active");
    QTEST(record.repetition, "repetition");
    QTEST(record.note, "note");
}

void TestAlarmVCalendar::charactersWindows1250LacksAreTold()
{
    // The note ends in a question mark of its own, so a "?" in the output cannot by itself mean
    // that a character was lost.
    const AlarmVCalendarHex czech =
        BuildAlarmVCalendarHex(alarm(1, u"Datum"_s, u"Ne"_s, u"Žluťoučký kůň?"_s));
    QVERIFY(!czech.lostCharacters);
    const AlarmVCalendarHex euro = BuildAlarmVCalendarHex(alarm(1, u"Datum"_s, u"Ne"_s, u"Cena 5€"_s));
    QVERIFY(!euro.lostCharacters); // "€" is in Windows-1250
    const AlarmVCalendarHex arrow = BuildAlarmVCalendarHex(alarm(1, u"Datum"_s, u"Ne"_s, u"a → b"_s));
    QVERIFY(arrow.lostCharacters);
    // Only the missing character becomes "?"; the rest of the note is kept.
    QVERIFY(arrow.hex.contains(u"4445534352495054494F4E3A61203F20620D0A"_s));
}

TELKAVO_TEST_MAIN(TestAlarmVCalendar)
#include "tst_alarmvcalendar.moc"

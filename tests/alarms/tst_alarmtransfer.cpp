// The alarm slots to and from the simulated phone: the read batch with its collision
// answers, the write batch, one slot written, and what a failed batch says.

#include "AlarmTestSupport.h"

#include "alarms/AlarmTransfer.h"
#include "support/TestMain.h"

#include "platform/CodePage.h"

#include <QRegularExpression>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The four alarms all differ, so after a batch a row shows whether it came from the phone or was
// kept from the list. PhoneTwo is inactive, which lets the tests check that reading it arms no
// notice.
const AlarmRow PhoneOne = alarmRow(2, u"2024/03/01  09:00"_s, u"Ano"_s, u"Týdně"_s, u"Porada"_s);
const AlarmRow PhoneTwo = alarmRow(4, u"2024/06/12  08:00"_s, u"Ne"_s, u"Ročně"_s, u"Eva"_s);
const AlarmRow ListOne = alarmRow(1, u"2024/01/05  07:00"_s, u"Ano"_s, u"Datum"_s, u"Zubař"_s);
const AlarmRow ListTwo = alarmRow(1, u"2024/01/06  07:00"_s, u"Ano"_s, u"Denně"_s, u"Běh"_s);

// Rows in the list carry their slot number, while the constants above have none, so it is cleared
// before the two are compared.
AlarmRow withoutPosition(AlarmRow row)
{
    row.position.clear();
    return row;
}

// The object texts the phone was given (each data part decoded; one part each here).
QStringList objectTexts(const QStringList &log)
{
    QStringList texts;
    for (const QString &line : log) {
        // Data lines are hex digits and T is not one, so a data line can never be mistaken for a
        // command here.
        if (line.startsWith(u"AT"))
            continue;
        QString hex = line;
        // The log shows the closing Ctrl-Z as the visible text \x1a. It must go before decoding:
        // fromHex skips the backslash and the x but would take "1a" as one more byte.
        hex.remove(u"\\x1a"_s);
        texts << platform::fromCodePage(QByteArray::fromHex(hex.toLatin1()));
    }
    return texts;
}

QStringList dataLines(const QStringList &log)
{
    QStringList out;
    for (const QString &line : log)
        if (!line.startsWith(u"AT"))
            out << line;
    return out;
}

} // namespace

// Each test gives the simulated phone its slots, fills the list, runs a read or write batch and
// then compares three things: the rows, the exact commands the phone received and the message
// panel. The questions are answered in advance through the fake dialogs or a CollisionHand.
class TestAlarmTransfer : public QObject
{
    Q_OBJECT

private slots:
    void readAllWithoutQuestions();
    void readSelectedTakesOnlyThose();
    void collisionAnswers_data();
    void collisionAnswers();
    void emptyPhoneSlotAgainstUsedRow();
    void failedSlotReadIsReported();
    void writeSelectedAsksFirst();
    void writeEveryRowAndOneRow();
    void failedWritesAreCountedAndSendNoData();
    void lostCharactersToldOncePerWrite();
    void noteIsOneLineOfTheObject_data();
    void noteIsOneLineOfTheObject();
    void invalidDateIsNotWritten_data();
    void invalidDateIsNotWritten();
};

void TestAlarmTransfer::readAllWithoutQuestions()
{
    AlarmEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s, slotLine(1, PhoneOne), slotLine(30, PhoneTwo)}));
    env.put(2, ListOne); // the phone's slot 2 is empty: the row is emptied without a question
    QVERIFY(ReadAlarmsFromPhone(env.host, true));
    QCOMPARE(withoutPosition(env.row(1)), PhoneOne);
    QCOMPARE(withoutPosition(env.row(30)), PhoneTwo);
    QCOMPARE(env.row(2).typeIcon, 0);
    QVERIFY(env.pending(1));
    QVERIFY(!env.pending(30)); // inactive
    QVERIFY(env.host.state().AlarmsModified);
    const QStringList log = env.phone->receivedCommands();
    // One probe and thirty slot reads, because an empty slot is found out by asking for it as
    // well.
    QCOMPARE(log.size(), 31);
    QCOMPARE(log.first(), u"AT"_s);
    QCOMPARE(log.last(), u"AT^SBNR=\"vcs\",30"_s);
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), QString());
    QVERIFY(!env.host.abortHintShown());
    QVERIFY(!env.host.isBusy());
    // The flag is already off at the end, so the recorded event is what shows that the host was
    // busy during the batch.
    QVERIFY(env.host.events.contains(u"busy on"_s));
}

void TestAlarmTransfer::readSelectedTakesOnlyThose()
{
    AlarmEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s, slotLine(1, PhoneOne), slotLine(3, PhoneTwo)}));
    env.item(3)->setSelected(true);
    QVERIFY(ReadAlarmsFromPhone(env.host, false));
    QCOMPARE(env.phone->receivedCommands(), (QStringList{u"AT"_s, u"AT^SBNR=\"vcs\",3"_s}));
    // The phone has an alarm in slot 1, but that row was not selected and must stay as it was.
    QCOMPARE(env.row(1).typeIcon, 0);
    QCOMPARE(withoutPosition(env.row(3)), PhoneTwo);
    // A slot equal to its row changes nothing and leaves the list unmodified.
    env.host.setModified(ListKind::Alarms, false);
    // The second read brings the same alarm into row 3, so the flag cleared just above has to stay
    // clear.
    QVERIFY(ReadAlarmsFromPhone(env.host, false));
    QVERIFY(!env.host.state().AlarmsModified);
}

void TestAlarmTransfer::collisionAnswers_data()
{
    // The list holds alarms in rows 1 and 2, the phone other ones in slots 1 and 2; rows
    // from 3 on are empty, the phone's slots too.
    QTest::addColumn<QList<int>>("answers");
    // How many times the user is asked in the whole batch, not per slot.
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<AlarmRow>("row1");
    QTest::addColumn<AlarmRow>("row2");
    QTest::addColumn<AlarmRow>("row3");
    QTest::addColumn<int>("slotsRead");
    const AlarmRow empty;
    QTest::newRow("0 Storno ends after slot 1") << QList<int>{0} << 1 << ListOne << ListTwo << empty << 1;
    // The first answer also settles slot 2, so the second collision brings no dialog.
    QTest::newRow("1 Přepsat vše asks once") << QList<int>{1} << 1 << PhoneOne << PhoneTwo << empty << 30;
    QTest::newRow("2 skip, 3 overwrite") << QList<int>{2, 3} << 2 << ListOne << PhoneTwo << empty << 30;
    // The list's alarm moves from row 1 to row 3, the first empty one, and the phone's alarm takes
    // row 1. Slot 3 then comes empty from the phone and meets the moved alarm, yet there are two
    // dialogs, not three.
    QTest::newRow("4 move, 2 skip") << QList<int>{4, 2} << 2 << PhoneOne << ListTwo << ListOne << 30;
    // The moved alarm lands in row 3, whose phone slot is empty: "Přepsat vše" must not
    // empty it when slot 3 comes.
    QTest::newRow("4 move, then 1 overwrite all")
        << QList<int>{4, 1} << 2 << PhoneOne << PhoneTwo << ListOne << 30;
}

void TestAlarmTransfer::collisionAnswers()
{
    QFETCH(QList<int>, answers);
    QFETCH(int, dialogs);
    QFETCH(int, slotsRead);
    AlarmEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s, slotLine(1, PhoneOne), slotLine(2, PhoneTwo)}));
    // Without this setting the read overwrites used rows and asks nothing.
    Configuration.AlmReadConfirm = true;
    env.put(1, ListOne);
    env.put(2, ListTwo);
    // Gives the listed answers one after another and records what each dialog showed.
    CollisionHand hand(answers);
    const bool complete = ReadAlarmsFromPhone(env.host, true);
    // Storno makes the read return false; skipping or moving alarms still counts as a complete
    // read.
    QCOMPARE(complete, answers.first() != 0);
    QCOMPARE(hand.seen.size(), dialogs);
    QVERIFY(!hand.leftOver());
    QCOMPARE(hand.seen.first().slotText, u"#1"_s);
    QCOMPARE(hand.seen.first().phoneLabel, u"položkou z telefonu :"_s);
    // A move needs an empty row to go to, and rows from 3 on are empty here.
    QVERIFY(hand.seen.first().moveEnabled);
    QTEST(withoutPosition(env.row(1)), "row1");
    QTEST(withoutPosition(env.row(2)), "row2");
    QTEST(withoutPosition(env.row(3)), "row3");
    QCOMPARE(env.row(3).position, u"   3"_s); // a moved alarm takes the row's own slot number
    // The probe comes on top of the slot reads: 2 commands after Storno in slot 1, 31 in the other
    // cases.
    QCOMPARE(env.phone->receivedCommands().size(), 1 + slotsRead);
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), QString()); // Storno is no abort
}

void TestAlarmTransfer::emptyPhoneSlotAgainstUsedRow()
{
    AlarmEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s}));
    Configuration.AlmReadConfirm = true;
    for (int slot = 1; slot <= 30; ++slot)
        env.put(slot, ListTwo); // no empty row: no move
    env.item(5)->setSelected(true);
    // Slot 6 was just announced: its flag is cleared, and a skipped empty slot of the phone
    // does not arm it again.
    env.item(6)->setSelected(true);
    env.item(6)->setData(0, AlarmNoticePendingRole, false);
    env.host.setModified(ListKind::Alarms, false);
    // Overwrite for slot 5, then skip for slot 6, in the order in which the slots are read.
    CollisionHand hand({3, 2});
    QVERIFY(ReadAlarmsFromPhone(env.host, false));
    QCOMPARE(hand.seen.size(), 2);
    // The label warns that overwriting with an empty phone slot means deleting the list's alarm.
    QCOMPARE(hand.seen.first().phoneLabel, u"prázdnou položkou z telefonu = smazat"_s);
    // All thirty rows are used, so there is nowhere to move the alarm.
    QVERIFY(!hand.seen.first().moveEnabled);
    QCOMPARE(withoutPosition(env.row(5)), AlarmRow());
    QVERIFY(!env.pending(5));
    QCOMPARE(withoutPosition(env.row(6)), ListTwo);
    QVERIFY(!env.pending(6));
    // Row 6 was skipped, so the change comes from emptying row 5.
    QVERIFY(env.host.state().AlarmsModified);
}

void TestAlarmTransfer::failedSlotReadIsReported()
{
    AlarmEnvironment env;
    // Slot 3 lies behind the slot that will fail, so it shows whether the batch carries on.
    QVERIFY(env.startPhone({u"family siemens"_s, slotLine(2, PhoneTwo), slotLine(3, PhoneOne)}));
    env.put(2, ListTwo);
    QVERIFY(env.phone->control(u"object refuse read 2"_s));
    QVERIFY(!ReadAlarmsFromPhone(env.host, true));
    QVERIFY(IsUnknownAlarmSlot(env.row(2)));         // what the phone holds there is unknown
    QCOMPARE(withoutPosition(env.row(3)), PhoneOne); // and the batch goes on
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u"!!! Nenačteno alarmů : 1"_s);

    // A failed probe reads nothing but still ends the batch.
    QVERIFY(env.phone->control(u"refuse AT 1"_s));
    // Empties the log, so the next comparison sees the commands of the second batch alone.
    env.phone->newCommands();
    QVERIFY(!ReadAlarmsFromPhone(env.host, true));
    QCOMPARE(env.phone->newCommands(), QStringList{u"AT"_s});
    QVERIFY(!env.host.isBusy());
}

void TestAlarmTransfer::writeSelectedAsksFirst()
{
    AlarmEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s, slotLine(2, PhoneTwo)}));
    const AlarmRow inactive =
        alarmRow(1, u"2024/01/05  07:00"_s, u"Ne"_s, u"Datum"_s, u"Zubař"_s); // one part
    env.put(1, inactive);
    env.item(1)->setSelected(true);
    env.item(2)->setSelected(true); // empty: its slot is deleted
    env.dialogs.expectMessage(platform::MsgButton::No);
    // With 0 and 0 the selected rows are written after a question. Elsewhere in these tests 1 and
    // 0 writes every row, and 0 with a row number writes that row, both without asking.
    WriteAlarmsToPhone(env.host, 0, 0);
    QCOMPARE(env.dialogs.asked().last().text, u"Opravdu aktualizovat v telefonu vybrané položky alarmů ?"_s);
    QCOMPARE(env.dialogs.asked().last().title, u"Pozor"_s);
    QCOMPARE(env.dialogs.asked().last().defaultButton, platform::MsgButton::No);
    // The question comes before the probe, so after No the phone has not received even an AT.
    QVERIFY(env.phone->receivedCommands().isEmpty());

    env.dialogs.expectMessage(platform::MsgButton::Yes);
    WriteAlarmsToPhone(env.host, 0, 0);
    const QStringList log = env.phone->receivedCommands();
    // The probe, the start of slot 1, its data and the delete of slot 2.
    QCOMPARE(log.size(), 4);
    QCOMPARE(log[0], u"AT"_s);
    // The numbers are the slot, the part and the count of parts; a start with 0 after the slot
    // deletes it.
    QCOMPARE(log[1], u"AT^SBNW=\"vcs\",1,1,1"_s);
    QCOMPARE(log[2], BuildAlarmVCalendarHex(inactive).hex + u"\\x1a"_s);
    QCOMPARE(log[3], u"AT^SBNW=\"vcs\",2,0"_s);
    // The phone holds what the list holds.
    env.host.setModified(ListKind::Alarms, false);
    // Reading everything back finds no difference, which shows that what was written is read as
    // the same alarm.
    QVERIFY(ReadAlarmsFromPhone(env.host, true));
    QVERIFY(!env.host.state().AlarmsModified);
}

void TestAlarmTransfer::writeEveryRowAndOneRow()
{
    AlarmEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s}));
    const AlarmRow longNote = alarmRow(2, u"2024/03/01  09:00"_s, u"Ano"_s, u"Týdně"_s, QString(60, u'x'));
    // Guards the test's own premise: the object must be too long for one part, or the two starts
    // expected below would not come.
    QVERIFY(BuildAlarmVCalendarHex(longNote).hex.size() > 352);
    env.put(3, longNote);
    WriteAlarmsToPhone(env.host, 1, 0); // no question
    QStringList log = env.phone->newCommands();
    // The probe, 29 deletes for the empty rows, and two starts with a data line each for slot 3.
    QCOMPARE(log.size(), 1 + 29 + 4);
    QVERIFY(log.contains(u"AT^SBNW=\"vcs\",3,1,2"_s));
    QVERIFY(log.contains(u"AT^SBNW=\"vcs\",3,2,2"_s));
    QCOMPARE(dataLines(log).size(), 2);

    WriteAlarmsToPhone(env.host, 0, 3); // row 3 alone, no question
    log = env.phone->newCommands();
    QCOMPARE(log.first(), u"AT"_s);
    QCOMPARE(log.size(), 5);
    // This function counts rows from 0, unlike the row number passed to WriteAlarmsToPhone, so
    // index 3 addresses slot 4. It also sends no probe, as the next line shows.
    QVERIFY(WriteAlarmToPhone(env.host, 3)); // index 3: the fourth row, empty
    QCOMPARE(env.phone->newCommands(), QStringList{u"AT^SBNW=\"vcs\",4,0"_s});
}

void TestAlarmTransfer::failedWritesAreCountedAndSendNoData()
{
    AlarmEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s}));
    env.put(1, ListOne);
    env.put(2, ListTwo);
    // Refuses the starts of writes; the delete of slot 3 still goes through.
    QVERIFY(env.phone->control(u"object refuse start any"_s));
    env.item(1)->setSelected(true);
    env.item(2)->setSelected(true);
    env.item(3)->setSelected(true);
    // The row number -1 writes the selected rows like 0 does, but no question is expected here.
    WriteAlarmsToPhone(env.host, 0, -1);
    const QStringList log = env.phone->receivedCommands();
    // Data may follow an accepted start and nothing else, so two refused starts must leave no data
    // line.
    QVERIFY(dataLines(log).isEmpty());
    QCOMPARE(log.size(), 4); // AT, two refused starts, one delete
    // The last slot (a delete) succeeded; the panel still says that two failed.
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u"!!! Nezapsáno alarmů : 2"_s);
    // One slot alone names its slot.
    QVERIFY(!WriteAlarmToPhone(env.host, 1));
    // Index 1 is slot 2, and the message uses the slot number the user sees.
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u"!!! Chyba při zápisu alarmu #2"_s);
}

void TestAlarmTransfer::lostCharactersToldOncePerWrite()
{
    AlarmEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s}));
    // The arrow has no place in the phone's code page. The star in the next row has none either,
    // so a single notice has to name both slots.
    env.put(1, alarmRow(1, u"2024/01/05  07:00"_s, u"Ano"_s, u"Datum"_s, u"a → b"_s));
    env.put(2, alarmRow(1, u"2024/01/05  08:00"_s, u"Ano"_s, u"Datum"_s, u"★"_s));
    env.dialogs.expectMessage(platform::MsgButton::Ok, u"#1, #2"_s);
    WriteAlarmsToPhone(env.host, 1, 0);
    QCOMPARE(env.dialogs.asked().size(), 1);
    QCOMPARE(env.dialogs.asked().first().icon, platform::MsgIcon::Information);
    QVERIFY(env.dialogs.asked().first().text.contains(u"\"?\""_s));
    // The rest of the note reached the phone.
    ReadAlarmsFromPhone(env.host, true);
    // One "?" replaces the arrow, and the text and blanks around it are kept.
    QCOMPARE(env.row(1).note, u"a ? b"_s);
}

// A line break of any form becomes one blank, so CR LF does not give two, while Ctrl-Z is dropped
// without a blank. The user is told whenever the note had to be altered.
void TestAlarmTransfer::noteIsOneLineOfTheObject_data()
{
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("told");
    QTest::newRow("CR") << u"Porada\rsál"_s << u"Porada sál"_s << true;
    QTest::newRow("LF, as an .alm file holds it") << u"Porada\nsál"_s << u"Porada sál"_s << true;
    QTest::newRow("CR LF") << u"Porada\r\nsál"_s << u"Porada sál"_s << true;
    // The literal is split because a hex escape takes in every hex digit that follows, and "ada"
    // consists of such digits.
    QTest::newRow("Ctrl-Z") << u"Por\x1a"_s + u"ada"_s << u"Porada"_s << true;
    // If the break were kept, the rest of the note would stand on a line of its own and read as an
    // alarm time of the object.
    QTest::newRow("DALARM after LF") << u"Porada\nDALARM:20270304T075500"_s
                                     << u"Porada DALARM:20270304T075500"_s << true;
    QTest::newRow("DALARM after CR LF")
        << u"Porada\r\nDALARM:20270304T075500"_s << u"Porada DALARM:20270304T075500"_s << true;
    QTest::newRow("one line") << u"Porada"_s << u"Porada"_s << false;
}

void TestAlarmTransfer::noteIsOneLineOfTheObject()
{
    QFETCH(QString, note);
    QFETCH(QString, written);
    QFETCH(bool, told);
    AlarmEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s}));
    // The alarm is inactive, so the object has no alarm line of its own and any that appears must
    // have come from the note.
    env.put(2, alarmRow(2, u"2031/03/04  07:55"_s, u"Ne"_s, u"Datum"_s, note));
    if (told)
        env.dialogs.expectMessage(platform::MsgButton::Ok, u"Poznámka alarmu #2"_s);
    WriteAlarmsToPhone(env.host, 0, 2);
    QCOMPARE(env.dialogs.asked().size(), told ? 1 : 0);
    QCOMPARE(env.row(2).note, note); // the row itself is never changed by writing

    const QStringList texts = objectTexts(env.phone->newCommands());
    QCOMPARE(texts.size(), 1);
    const QString &text = texts.first();
    // Lines end with CR LF and nowhere else; nothing in them ends a part.
    QCOMPARE(text.count(u'\r'), text.count(u"\r\n"_s));
    // Together with the count of CR above, this leaves no lone CR or LF in the text: each one
    // belongs to a CR LF pair.
    QCOMPARE(text.count(u'\n'), text.count(u"\r\n"_s));
    // Character 26 is Ctrl-Z, which closes a data part, so one inside the note would cut the
    // object short.
    QVERIFY(!text.contains(QChar(26)));
    const QStringList lines = text.split(u"\r\n"_s);
    QCOMPARE(lines.filter(QRegularExpression(u"^DESCRIPTION:"_s)), QStringList{u"DESCRIPTION:"_s + written});
    // The pattern covers both DALARM and AALARM at the start of a line.
    QVERIFY(lines.filter(QRegularExpression(u"^[DA]ALARM:"_s)).isEmpty()); // an inactive alarm

    Configuration.AlmReadConfirm = false;
    QVERIFY(ReadAlarmsFromPhone(env.host, true));
    // The row takes the altered note now, through reading, although writing had left it untouched.
    QCOMPARE(env.row(2).note, written);
    // Had the note's text been taken for an alarm line, the alarm would come back active.
    QCOMPARE(env.row(2).active, u"Ne"_s);
    QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));
}

// Writing wants exactly "yyyy/MM/dd  HH:mm" with two blanks and a real date, and each row here
// misses that in one way.
void TestAlarmTransfer::invalidDateIsNotWritten_data()
{
    QTest::addColumn<QString>("dateTime");
    QTest::newRow("a garbled file") << u"9999/99/99  99:99"_s;
    QTest::newRow("one blank") << u"2031/03/01 09:00"_s;
    QTest::newRow("no such day") << u"2031/02/30  09:00"_s;
    QTest::newRow("seconds") << u"2031/03/01  09:00:00"_s;
    QTest::newRow("the phone's form") << u"20310301T090000"_s;
    // The row has a type, so it is no unknown slot in spite of the mark, and its date has to be
    // refused as invalid.
    QTest::newRow("unknown mark with a type") << u"???"_s;
    QTest::newRow("empty") << QString();
}

void TestAlarmTransfer::invalidDateIsNotWritten()
{
    QFETCH(QString, dateTime);
    AlarmEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s, slotLine(2, PhoneTwo)}));
    env.put(1, ListOne);
    env.put(2, alarmRow(1, dateTime, u"Ano"_s, u"Datum"_s, u"Zubař"_s));
    // The date is valid, but the line break in the note needs a notice too, which tests that both
    // messages share one dialog.
    env.put(3, alarmRow(1, u"2031/03/01  09:00"_s, u"Ne"_s, u"Datum"_s, u"a\nb"_s));
    // One notice for the whole write tells both.
    env.dialogs.expectMessage(platform::MsgButton::Ok, u"Alarm #2 má neplatné datum, nezapsán."_s);
    WriteAlarmsToPhone(env.host, 1, 0);
    QCOMPARE(env.dialogs.asked().size(), 1);
    QVERIFY(env.dialogs.asked().first().text.contains(u"Poznámka alarmu #3"_s));
    // An alarm left out makes the notice a warning; altered characters alone give an information
    // icon.
    QCOMPARE(env.dialogs.asked().first().icon, platform::MsgIcon::Warning);
    const QStringList log = env.phone->newCommands();
    // Slot 2 gets neither a write nor a delete, while the empty rows after it are still deleted in
    // the phone.
    QCOMPARE(touchedSlots(log), slotRange(1, 30) - QSet<int>{2});
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u"!!! Nezapsáno alarmů : 1"_s);

    // The phone keeps what it had in that slot.
    Configuration.AlmReadConfirm = false;
    QVERIFY(ReadAlarmsFromPhone(env.host, true));
    QCOMPARE(withoutPosition(env.row(2)), PhoneTwo);
}

TELKAVO_TEST_MAIN(TestAlarmTransfer)
#include "tst_alarmtransfer.moc"

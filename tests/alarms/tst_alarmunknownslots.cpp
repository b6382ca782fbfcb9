// Alarm slots the program knows nothing of, in the whole program against the simulated
// phone: a fresh start, a new list, a file that names only some slots, a slot whose read
// the phone refused and one that holds an alarm of no type we know leave "???" rows, and
// no write of any kind deletes or overwrites those slots in the phone; the list file keeps
// them as "???".

#include "AlarmTestSupport.h"

#include "alarms/AlarmEditorWindow.h"
#include "alarms/AlarmTransfer.h"
#include "alarms/InstallAlarms.h"
#include "common/TextRoutines.h"
#include "files/InstallFiles.h"
#include "host/CommandIds.h"
#include "support/TestMain.h"
#include "support/WhenModal.h"
#include "transfer/InstallSync.h"

#include <QAbstractButton>
#include <QFile>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const AlarmRow Meeting = alarmRow(2, u"2031/03/01  09:00"_s, u"Ano"_s, u"Týdně"_s, u"Porada"_s);
const AlarmRow Birthday = alarmRow(4, u"2031/06/12  08:00"_s, u"Ne"_s, u"Ročně"_s, u"Eva"_s);
const AlarmRow Dentist = alarmRow(1, u"2031/01/05  07:00"_s, u"Ano"_s, u"Datum"_s, u"Zubař"_s);

const QString NothingKnown = u" Alarmy nebyly načteny - nezapsány"_s;

AlarmRow withoutPosition(AlarmRow row)
{
    row.position.clear();
    return row;
}

QString unknownNotWritten(int n)
{
    return u"!!! Nenačtené alarmy nezapsány : "_s + QString::number(n);
}

// The alarms with the list files and the write dialog, on a phone whose slots 1, 3 and 5
// hold alarms; the list starts as the program starts it.
struct ProgramWorld : StatePhoneEnv
{
    ProgramWorld()
    {
        ready = startPhone({u"family siemens"_s, u"phonebook SM 5 20 14"_s, slotLine(1, Meeting),
                            slotLine(3, Birthday), slotLine(5, Dentist)});
        MakeAlarmSlots(alarms());
        InstallFiles(host);
        InstallAlarms(host);
        InstallSync(host);
        host.hooks().runStep(MainStep::LoadPanel);
        host.showList(ListKind::Alarms);
    }

    ReportList *alarms() const { return host.list(ListKind::Alarms); }
    // The row of a slot, wherever the list's order put it.
    AlarmRow row(int slot) const
    {
        for (int i = 0; i < alarms()->rowCount(); ++i) {
            if (AlarmSlotNumber(alarms()->row(i)) == slot)
                return alarmRowOf(alarms()->row(i));
        }
        return {};
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    // The alarm tab's new list, as Ctrl+N makes it.
    void newList()
    {
        ClearAlarmSlots(alarms());
        host.state().AlarmFilePath.clear();
        host.state().AlarmsModified = false;
    }
    // Ctrl+W, "Aktualizovat vše" in the write dialog, Yes to the last warning.
    void writeAllThroughTheDialog()
    {
        WhenModal(u"Form16"_s,
                  [](QWidget *dialog) { dialog->findChild<QAbstractButton *>(u"Command1(1)"_s)->click(); });
        dialogs.expectMessage(platform::MsgButton::Yes, u"Opravdu aktualizovat data v telefonu ?"_s);
        host.runCommand(Command::WriteToPhone);
    }
    // Every row selected, then the tab's "Zapsat vybrané do tel. ...".
    void writeSelectedFromTheTab()
    {
        ApplySelectionItem(alarms(), 1);
        dialogs.expectMessage(platform::MsgButton::Yes,
                              u"Opravdu aktualizovat v telefonu vybrané položky alarmů ?"_s);
        QVERIFY(host.runMenuItem(MenuItem::AlarmWriteSelected));
    }

    FakeHost host;
    bool ready = false;
};

} // namespace

class TestAlarmUnknownSlots : public QObject
{
    Q_OBJECT

private slots:
    void unknownSlotsAreNeverWritten_data();
    void unknownSlotsAreNeverWritten();
    void refusedReadAsksNothing_data();
    void refusedReadAsksNothing();
    void slotOfNoKnownTypeStaysUnknown_data();
    void slotOfNoKnownTypeStaysUnknown();
    void newAlarmTakesAnEmptySlotFirst();
    void newAlarmMakesAnUnknownSlotKnown();
    void listFileKeepsUnknownSlots();
    void phoneBookFailureDoesNotHideTheAlarms();
};

void TestAlarmUnknownSlots::unknownSlotsAreNeverWritten_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("throughDialog");
    QTest::addColumn<QList<int>>("unknown");
    QTest::addColumn<QString>("panel");

    const QList<int> none;
    const QList<int> all = slotRange(1, 30).values();
    const QList<int> beyondTheFile = slotRange(11, 30).values();
    const QList<int> refused{3, 4, 5};
    for (const bool dialog : {true, false}) {
        const char *how = dialog ? "write dialog" : "tab's write selected";
        QTest::addRow("never read nor opened, %s", how) << u"fresh"_s << dialog << all << NothingKnown;
        QTest::addRow("new list, %s", how) << u"new list"_s << dialog << all << NothingKnown;
        QTest::addRow("file without slots 11 to 30, %s", how)
            << u"file"_s << dialog << beyondTheFile << unknownNotWritten(20);
        // Slot 3 answers ERROR, slot 4 a header without its line, slot 5 no final OK.
        QTest::addRow("slot reads refused, %s", how)
            << u"refused"_s << dialog << refused << unknownNotWritten(3);
    }
}

void TestAlarmUnknownSlots::unknownSlotsAreNeverWritten()
{
    QFETCH(QString, before);
    QFETCH(bool, throughDialog);
    QFETCH(QList<int>, unknown);
    QFETCH(QString, panel);

    ProgramWorld w;
    QVERIFY(w.ready);
    if (before == u"new list") {
        QVERIFY(ReadAlarmsFromPhone(w.host, true));
        QCOMPARE(withoutPosition(w.row(1)), Meeting);
        w.newList();
    } else if (before == u"file") {
        QFile file(w.path(u"deset.alm"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#;Datum a \xE8"
                   "as;Aktivn\xED;Opakov\xE1n\xED;Pozn\xE1mka / Tel. \xE8\xEDslo;Typ;\r\n");
        file.write("   1;2031/01/05  07:00;Ano;Datum;Zuba\xF8;1;\r\n");
        for (int slot = 2; slot <= 10; ++slot)
            file.write(PadLeft(QString::number(slot), 4).toLatin1() + ";;;;;;\r\n");
        file.close();
        w.host.hooks().openListFile(ListKind::Alarms, w.path(u"deset.alm"_s), false);
        QCOMPARE(withoutPosition(w.row(1)), Dentist);
    } else if (before == u"refused") {
        QVERIFY(w.phone->control(u"object refuse read 3"_s));
        QVERIFY(w.phone->control(u"object refuse header 4"_s));
        QVERIFY(w.phone->control(u"object refuse cut 5"_s));
        Configuration.AlmReadConfirm = true;
        QVERIFY(!ReadAlarmsFromPhone(w.host, true));
        QCOMPARE(w.host.statusPanelText(MainPanel::Message), u"!!! Nenačteno alarmů : 3"_s);
        QCOMPARE(withoutPosition(w.row(1)), Meeting);
    }
    for (int slot = 1; slot <= 30; ++slot) {
        const AlarmRow row = w.row(slot);
        QVERIFY2(IsUnknownAlarmSlot(row) == unknown.contains(slot), qPrintable(QString::number(slot)));
        if (IsUnknownAlarmSlot(row)) {
            // Shown as "???", type 0, nothing else.
            QCOMPARE(row.dateTime, u"???"_s);
            QVERIFY(row.active.isEmpty() && row.repetition.isEmpty() && row.note.isEmpty() &&
                    row.type.isEmpty());
        }
    }

    w.phone->newCommands();
    if (throughDialog)
        w.writeAllThroughTheDialog();
    else
        w.writeSelectedFromTheTab();
    const QStringList log = w.phone->newCommands();
    const QSet<int> unknownSlots(unknown.begin(), unknown.end());
    QCOMPARE(touchedSlots(log), slotRange(1, 30) - unknownSlots);
    QCOMPARE(w.host.statusPanelText(MainPanel::Message), panel);
    QVERIFY2(w.dialogs.problems().isEmpty(), qPrintable(w.dialogs.problems()));

    // What the phone held in the unknown slots is still there.
    if (before == u"refused") {
        QVERIFY(w.phone->control(u"object refuse off"_s));
        QVERIFY(ReadAlarmsFromPhone(w.host, true));
        QCOMPARE(withoutPosition(w.row(3)), Birthday);
        QCOMPARE(withoutPosition(w.row(5)), Dentist);
        QVERIFY(!IsUnknownAlarmSlot(w.row(4)));
    }
}

void TestAlarmUnknownSlots::refusedReadAsksNothing_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("listAlarmStays");
    // Asked to be asked before an alarm of the list is overwritten: no question can show
    // what the phone did not tell, so the list's alarm stays.
    QTest::newRow("compare items") << true << true;
    QTest::newRow("overwrite without asking") << false << false;
}

void TestAlarmUnknownSlots::refusedReadAsksNothing()
{
    QFETCH(bool, confirm);
    QFETCH(bool, listAlarmStays);
    AlarmEnvironment env;
    QVERIFY(env.startPhone({u"family siemens"_s, slotLine(1, Meeting), slotLine(2, Birthday)}));
    Configuration.AlmReadConfirm = confirm;
    env.put(1, Dentist);
    QVERIFY(env.phone->control(u"object refuse read 1"_s));
    QVERIFY(env.phone->control(u"object refuse header 2"_s));
    env.host.setModified(ListKind::Alarms, false);
    CollisionHand hand({});
    QVERIFY(!ReadAlarmsFromPhone(env.host, true));
    QCOMPARE(hand.seen.size(), 0);
    QCOMPARE(IsUnknownAlarmSlot(env.row(1)), !listAlarmStays);
    if (listAlarmStays)
        QCOMPARE(withoutPosition(env.row(1)), Dentist);
    QVERIFY(IsUnknownAlarmSlot(env.row(2))); // was known empty
    QVERIFY(env.host.state().AlarmsModified);
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u"!!! Nenačteno alarmů : 2"_s);
    QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));
}

void TestAlarmUnknownSlots::slotOfNoKnownTypeStaysUnknown_data()
{
    QTest::addColumn<QString>("category"); // the line, "" for none
    QTest::addColumn<bool>("confirm");
    QTest::newRow("a category of another phone") << u"CATEGORIES:VACATION"_s << false;
    QTest::newRow("a known category in lower case") << u"CATEGORIES:meeting"_s << false;
    QTest::newRow("no category, asked before overwriting") << QString() << true;
}

void TestAlarmUnknownSlots::slotOfNoKnownTypeStaysUnknown()
{
    QFETCH(QString, category);
    QFETCH(bool, confirm);
    QString text = u"BEGIN:VCALENDAR\r\nVERSION:1.0\r\nBEGIN:VEVENT\r\n"_s;
    if (!category.isEmpty())
        text += category + u"\r\n"_s;
    text += u"DTSTART:20310301T090000\r\nDESCRIPTION:Dovolena\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n"_s;
    const QString held = QString::fromLatin1(text.toLatin1().toHex().toUpper());
    AlarmEnvironment env;
    QVERIFY(env.startPhone(
        {u"family siemens"_s, slotLine(1, Meeting), u"object vcs 2 "_s + held, slotLine(3, Birthday)}));
    Configuration.AlmReadConfirm = confirm;
    CollisionHand hand({});
    QVERIFY(!ReadAlarmsFromPhone(env.host, true));
    QCOMPARE(hand.seen.size(), 0);
    QCOMPARE(withoutPosition(env.row(1)), Meeting);
    QVERIFY(IsUnknownAlarmSlot(env.row(2)));
    QCOMPARE(withoutPosition(env.row(3)), Birthday);
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u"!!! Nenačteno alarmů : 1"_s);
    // A new alarm goes into a slot known to be empty.
    QCOMPARE(FindFreeAlarmSlot(env.alarms()), 4);

    // Writing every row leaves what the phone holds there.
    env.phone->newCommands();
    WriteAlarmsToPhone(env.host, 1, 0);
    QCOMPARE(touchedSlots(env.phone->newCommands()), slotRange(1, 30) - QSet<int>{2});
    // The phone still holds it: read again, the slot is still not understood.
    QVERIFY(!ReadAlarmsFromPhone(env.host, true));
    QVERIFY(IsUnknownAlarmSlot(env.row(2)));
    QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));
}

void TestAlarmUnknownSlots::newAlarmTakesAnEmptySlotFirst()
{
    AlarmEnvironment env;
    MakeAlarmSlots(env.alarms());
    // Only unknown slots: a new alarm may take the first of them.
    QCOMPARE(FindFreeAlarmSlot(env.alarms()), 1);
    env.put(7, AlarmRow()); // deleted by the user: known to be empty
    QCOMPARE(FindFreeAlarmSlot(env.alarms()), 7);
    for (int slot = 1; slot <= 30; ++slot)
        env.put(slot, Meeting);
    QCOMPARE(FindFreeAlarmSlot(env.alarms()), 0);
}

void TestAlarmUnknownSlots::newAlarmMakesAnUnknownSlotKnown()
{
    ProgramWorld w;
    QVERIFY(w.ready);
    {
        AlarmEditorWindow editor(w.host);
        editor.prepareNew(1, u"Porada"_s, QDate(2030, 6, 1));
        editor.show();
        editor.store();
        QVERIFY(editor.changed());
    }
    QCOMPARE(w.row(1).note, u"Porada"_s);
    w.phone->newCommands();
    w.writeAllThroughTheDialog();
    QCOMPARE(touchedSlots(w.phone->newCommands()), QSet<int>{1});
    QCOMPARE(w.host.statusPanelText(MainPanel::Message), unknownNotWritten(29));
}

void TestAlarmUnknownSlots::listFileKeepsUnknownSlots()
{
    ProgramWorld w;
    QVERIFY(w.ready);
    QVERIFY(w.phone->control(u"object refuse read 3"_s));
    QVERIFY(!ReadAlarmsFromPhone(w.host, true));
    QVERIFY(IsUnknownAlarmSlot(w.row(3)));
    const QString file = w.path(u"alarmy.alm"_s);
    QVERIFY(w.host.hooks().saveListFile(ListKind::Alarms, file, false));
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Lines in the list's order, which put the used slots first.
    const QList<QByteArray> lines = saved.readAll().split('\n');
    QVERIFY(lines.contains("   3;???;;;;;\r"));
    QVERIFY(lines.contains("   2;;;;;;\r")); // read: known to be empty

    w.newList();
    w.host.hooks().openListFile(ListKind::Alarms, file, false);
    QVERIFY(IsUnknownAlarmSlot(w.row(3)));
    QVERIFY(!IsUnknownAlarmSlot(w.row(2)));
    QCOMPARE(withoutPosition(w.row(5)), Dentist);
    w.phone->newCommands();
    w.writeAllThroughTheDialog();
    QCOMPARE(touchedSlots(w.phone->newCommands()), slotRange(1, 30) - QSet<int>{3});
    QCOMPARE(w.host.statusPanelText(MainPanel::Message), unknownNotWritten(1));
}

void TestAlarmUnknownSlots::phoneBookFailureDoesNotHideTheAlarms()
{
    ProgramWorld w;
    QVERIFY(w.ready);
    w.host.list(ListKind::PhoneBook)
        ->addTopLevelItem(makeItem(PhoneBookRow{u"   1"_s, 1, u"Jan"_s, u"603"_s, {}, {}}));
    QVERIFY(w.phone->control(u"refuse +CPBW 1"_s));
    w.phone->newCommands();
    w.writeAllThroughTheDialog();
    QVERIFY(touchedSlots(w.phone->newCommands()).isEmpty());
    const QString panel = w.host.statusPanelText(MainPanel::Message);
    QVERIFY2(panel.contains(u"!!! Některé položky se nepodařilo zapsat do telefonu"_s), qPrintable(panel));
    QVERIFY2(panel.contains(NothingKnown.trimmed()), qPrintable(panel));
}

TELKAVO_TEST_MAIN(TestAlarmUnknownSlots)
#include "tst_alarmunknownslots.moc"

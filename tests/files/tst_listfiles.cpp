/*
 * Opens and saves the phone book, SMS, call and alarm lists through a FilesFixture and compares
 * the bytes on disk, the rows, and the host's file path and modified flag. A test fills rows,
 * queues the answers a user would give, and then calls save, open or a command; an answer has to
 * be queued before the call that raises its box. A refused or cancelled operation must leave file,
 * rows, path and flag as they were, while a load that breaks half-way keeps the rows it got but
 * drops the path. Small helper classes imitate a full disk, a broken read and a user acting while
 * a box is up.
 */
#include "FilesFixture.h"
#include "alarms/AlarmSlots.h"
#include "files/ListFileFormat.h"
#include "files/ListFileIO.h"
#include "host/CommandIds.h"
#include "lists/IconTables.h"
#include "platform/CodePage.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;
using platform::MsgButton;

// A slot ending in _data supplies the rows for the slot of the same name. The tests build their
// own FilesFixture, so rows, paths and queued answers do not pass from one to the next.
class TestListFiles : public QObject
{
    Q_OBJECT

private slots:
    void phoneBookRoundTrip();
    void smsRoundTripKeepsSemicolonAndLineBreak();
    void callsRoundTrip();
    void alarmsRoundTripKeepsThirtySlots();
    void writerMendsBreakingCharacters();
    void readerRules_data();
    void readerRules();
    void fileWithUnixLineEndsKeepsItsRows();
    void namesWithoutDotGetTheExtension();
    void caseIsKeptAndPathsAreAbsolute();
    void saveDialogCancelChangesNothing();
    void saveIntoReadOnlyFolderKeepsOldFileAndFlag();
    void failingWriteKeepsOldFile();
    void retryAfterTheCauseIsGoneSaves();
    void readOnlyFileIsNotReplaced();
    void missingFileGivesEmptyListUnderItsName();
    void unreadableFileIsReportedAndListKept();
    void strangeFileIsRefusedAndListKept_data();
    void strangeFileIsRefusedAndListKept();
    void partialLoadIsReportedAndNotClean();
    void openAsksBeforeReplacingModifiedList();
    void cancelledSaveStopsTheOpen();
    void autoSaveSavesWithoutAsking();
    void smsNumberIsWrittenPlain();
    void openKeyAsksInTheListsFolder();
    void charactersTheFileLacksAskFirst_data();
    void charactersTheFileLacksAskFirst();
    void noToTheLostCharactersStopsTheOpening();
    void unattendedSaveOfLostCharactersDoesNotAsk();
};

namespace {

// Two rows of the kind whose texts Windows-1250 lacks (Cyrillic, an emoji), one that it holds.
void addRowsTheFileCannotHold(FilesFixture &f, ListKind kind)
{
    switch (kind) {
    case ListKind::PhoneBook:
        f.addRow(kind, PhoneBookRow{u"   1"_s, 1, u"Иван"_s, u"+420601"_s, {}, {}});
        f.addRow(kind, PhoneBookRow{u"   2"_s, 1, u"Šárka"_s, u"602"_s, {}, {}});
        // The emoji sits in the note, not in the name, so looking at the name column alone would
        // count one row here instead of two.
        f.addRow(kind, PhoneBookRow{u"   3"_s, 1, u"Eva"_s, u"603"_s, {}, u"dort 🎂"_s});
        break;
    case ListKind::SMS:
        f.addRow(kind, SMSRow{{}, 8, u"Přečtena"_s, {}, u"+420601"_s, {}, u"Привет, как дела?"_s});
        f.addRow(kind, SMSRow{{}, 8, u"Přečtena"_s, {}, u"602"_s, {}, u"Žluťoučký kůň"_s});
        f.addRow(kind, SMSRow{{}, 8, u"Přečtena"_s, {}, u"603"_s, {}, u"🙂"_s});
        break;
    case ListKind::Calls:
        f.addRow(kind,
                 CallRow{u"   1"_s, MemoryIcon::MissedCalls, u"Иван"_s, u"601"_s, u"Ztracené volání"_s});
        f.addRow(kind,
                 CallRow{u"   2"_s, MemoryIcon::MissedCalls, u"Šárka"_s, u"602"_s, u"Ztracené volání"_s});
        // Greek letters are missing from Windows-1250 as well, which keeps the count at two of
        // three rows.
        f.addRow(kind,
                 CallRow{u"   3"_s, MemoryIcon::MissedCalls, u"Ολγα"_s, u"603"_s, u"Ztracené volání"_s});
        break;
    case ListKind::Alarms: {
        ReportList *alarms = f.list(kind);
        // The slots have to exist before rows 0 to 2 can be overwritten; alarms are written into
        // fixed slots, not added as new rows.
        MakeAlarmSlots(alarms);
        writeRow(alarms->row(0),
                 AlarmRow{u"   1"_s, 1, u"2027/01/02  07:30"_s, u"Ano"_s, u"Denně"_s, u"Урок"_s, {}, u"1"_s});
        writeRow(
            alarms->row(1),
            AlarmRow{u"   2"_s, 2, u"2027/01/03  08:00"_s, u"Ne"_s, u"Datum"_s, u"Porada"_s, {}, u"2"_s});
        writeRow(
            alarms->row(2),
            AlarmRow{u"   3"_s, 4, u"2027/01/04  09:00"_s, u"Ano"_s, u"Ročně"_s, u"Ольга"_s, {}, u"4"_s});
        break;
    }
    }
}

// The SMS list of those rows, modified, with its file on disk; returns the file's bytes.
QByteArray modifiedSMSListTheFileCannotHold(FilesFixture &f, const QString &file)
{
    addRowsTheFileCannotHold(f, ListKind::SMS);
    // The old contents differ from the rows in the list, so a write that should not have happened
    // shows in the bytes.
    const QByteArray before = "#;\r\n;nova;;1;stara;\r\n";
    FilesFixture::writeBytes(file, before);
    f.host->state().SMSFilePath = file;
    f.host->state().SMSModified = true;
    // The caller compares the file with these bytes after the save that must not touch it.
    return before;
}

} // namespace

void TestListFiles::charactersTheFileLacksAskFirst_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("phone book") << int(ListKind::PhoneBook);
    QTest::newRow("SMS") << int(ListKind::SMS);
    QTest::newRow("calls") << int(ListKind::Calls);
    QTest::newRow("alarms") << int(ListKind::Alarms);
}

void TestListFiles::charactersTheFileLacksAskFirst()
{
    QFETCH(int, kind);
    // The number has two uses: as the ListKind, and as the index of that list's top-level node in
    // the tree.
    const ListKind list = ListKind(kind);
    FilesFixture f;
    addRowsTheFileCannotHold(f, list);
    const QString file = f.path(u"seznam.txt"_s);
    const QByteArray before = "#;stary;\r\n   9;obsah;\r\n";
    FilesFixture::writeBytes(file, before);
    f.host->filePath(list) = file;
    // modifiedFlag may return null for a list, so the pointer is tested wherever the flag is set
    // or read.
    if (bool *modified = f.host->modifiedFlag(list))
        *modified = true;
    // The files of a list hang below its node. The count taken here must stay the same after No
    // and grow by one after Yes.
    const int nodes = f.tree()->topLevelItem(kind)->childCount();

    // No, to the save command and to "Uložit jako": no name asked, nothing changed.
    for (const bool askName : {false, true}) {
        f.dialogs.expectMessage(MsgButton::No);
        f.host->showList(list);
        // The hook is called directly so that both values of askName can be tried. With true, the
        // question about the characters comes before any file dialog, so No ends the command
        // without a name being asked.
        QVERIFY(!f.host->hooks().saveListFile(list, file, askName));
        const RecordedQuestion &asked = f.dialogs.last();
        // Two of the three rows hold characters outside the code page, and the count is of rows,
        // not of characters.
        QCOMPARE(asked.text, u"2 položek obsahuje znaky, které soubor neuloží (zapíší se jako \"?\").\n\n"
                             "Přesto uložit ?"_s);
        QCOMPARE(asked.title, u"Uložit soubor"_s);
        QCOMPARE(asked.buttons, MsgButton::Yes | MsgButton::No);
        QCOMPARE(asked.icon, platform::MsgIcon::Warning);
        // With No as the default, Enter alone leaves the file untouched.
        QCOMPARE(asked.requestedDefault, MsgButton::No);
        QCOMPARE(FilesFixture::bytesOf(file), before);
        QCOMPARE(f.host->filePath(list), file);
        if (const bool *modified = f.host->modifiedFlag(list))
            QVERIFY(*modified);
        QCOMPARE(f.tree()->topLevelItem(kind)->childCount(), nodes);
    }
    // Two rounds with one question each: neither round raised a file dialog.
    QCOMPARE(f.dialogs.asked().size(), 2);

    // Yes: saved as the user agreed, "?" and all.
    f.dialogs.expectMessage(MsgButton::Yes, u"2 položek"_s);
    QVERIFY(f.save(list, file));
    const QByteArray saved = FilesFixture::bytesOf(file);
    QVERIFY2(saved.contains('?'), saved.constData());
    // The one row that fits the code page must arrive unharmed beside those with "?". Its text
    // differs by list: the SMS and alarm rows carry other words than the two lists that hold
    // names.
    const QString held = list == ListKind::SMS      ? u"Žluťoučký kůň"_s
                         : list == ListKind::Alarms ? u"Porada"_s
                                                    : u"Šárka"_s;
    QVERIFY(saved.contains(platform::toCodePage(held)));
    if (const bool *modified = f.host->modifiedFlag(list))
        QVERIFY(!*modified);
    QCOMPARE(f.tree()->topLevelItem(kind)->childCount(), nodes + 1);
    QVERIFY2(f.dialogs.problems().isEmpty(), qPrintable(f.dialogs.problems()));
}

void TestListFiles::noToTheLostCharactersStopsTheOpening()
{
    FilesFixture f;
    const QString current = f.path(u"zpravy.sms"_s);
    const QByteArray before = modifiedSMSListTheFileCannotHold(f, current);
    const QString other = f.path(u"jiny.sms"_s);
    // A valid file, so if the opening went on after the No, the three rows would be replaced by
    // this one.
    FilesFixture::writeBytes(other, "#;\r\n;nova;;2;jina;\r\n");

    // The user's Yes to saving, then No to the lost characters: the opening stops.
    f.dialogs.expectMessage(MsgButton::Yes, u"Uložit do souboru ?"_s);
    f.dialogs.expectMessage(MsgButton::No, u"Přesto uložit ?"_s);
    f.open(ListKind::SMS, other);
    QCOMPARE(f.list(ListKind::SMS)->rowCount(), 3);
    QCOMPARE(smsRowOf(f.list(ListKind::SMS)->row(0)).text, u"Привет, как дела?"_s);
    // The path still names the old file, so a later save cannot land in the file whose opening was
    // stopped.
    QCOMPARE(f.host->state().SMSFilePath, current);
    QVERIFY(f.host->state().SMSModified);
    QCOMPARE(FilesFixture::bytesOf(current), before);

    // The auto-save of an opening is the user's too: it asks the same.
    Configuration.AutoSaveSMS = true;
    f.dialogs.expectMessage(MsgButton::No, u"Přesto uložit ?"_s);
    f.open(ListKind::SMS, other);
    QCOMPARE(f.list(ListKind::SMS)->rowCount(), 3);
    QCOMPARE(FilesFixture::bytesOf(current), before);
    QVERIFY2(f.dialogs.problems().isEmpty(), qPrintable(f.dialogs.problems()));
}

void TestListFiles::unattendedSaveOfLostCharactersDoesNotAsk()
{
    FilesFixture f;
    const QString file = f.path(u"zpravy.sms"_s);
    const QByteArray before = modifiedSMSListTheFileCannotHold(f, file);
    // Another list is on show, so the save has to work on the list it is given and not on the
    // visible one.
    f.host->showList(ListKind::PhoneBook);
    // Unattended mode must not wait for an answer: the save returns false, writes nothing, keeps
    // the flag and leaves its reason in the status panel.
    QVERIFY(!f.host->hooks().saveListFile(ListKind::SMS, file, false, ListSaveMode::Unattended));
    QVERIFY(f.dialogs.asked().isEmpty());
    QCOMPARE(FilesFixture::bytesOf(file), before);
    QVERIFY(f.host->state().SMSModified);
    QCOMPARE(f.host->statusPanelText(MainPanel::Message),
             u"!!! Seznam neuložen : 2 položek obsahuje znaky, které soubor neuloží"_s);

    // Once the texts fit, the same save goes through without a word.
    delete f.list(ListKind::SMS)->row(2);
    delete f.list(ListKind::SMS)->row(0);
    QVERIFY(f.host->hooks().saveListFile(ListKind::SMS, file, false, ListSaveMode::Unattended));
    QVERIFY(f.dialogs.asked().isEmpty());
    QVERIFY(!f.host->state().SMSModified);
    // The row left over is the one with the number 602, whose text the code page holds in full.
    QVERIFY(platform::fromCodePage(FilesFixture::bytesOf(file)).contains(u";602;Žluťoučký kůň;"_s));
}

void TestListFiles::phoneBookRoundTrip()
{
    FilesFixture f;
    f.addRow(ListKind::PhoneBook,
             PhoneBookRow{u"   1"_s, MemoryIcon::Sim, u"Doma"_s, u"+420601111222"_s, u"*"_s, {}});
    // The file has no column for the icon, so the reader has to work it out again from the record.
    // The two rows use positions 1 and 150 to cover both the SIM and the phone memory.
    f.addRow(ListKind::PhoneBook,
             PhoneBookRow{
                 u" 150"_s, MemoryIcon::PhoneMemory, u"Řehoř Šťastný!"_s, u"777"_s, {}, u"žluťoučký kůň"_s});
    f.host->state().PhoneBookModified = true;
    const QString file = f.path(u"Kontakty.tlf"_s);
    QVERIFY(f.save(ListKind::PhoneBook, file));
    // The whole file is compared, so the padding of the position, the empty fields and the closing
    // ";" of each record are fixed as well.
    QCOMPARE(FilesFixture::bytesOf(file),
             platform::toCodePage(u"#;Jméno;Telefonní číslo;VIP;Poznámka;\r\n"
                                  "   1;Doma;+420601111222;*;;\r\n"
                                  " 150;Řehoř Šťastný!;777;;žluťoučký kůň;\r\n"_s));
    QCOMPARE(f.host->state().PhoneBookFilePath, file);
    QVERIFY(!f.host->state().PhoneBookModified);

    // Emptied first, so the rows compared below can only come from the file.
    f.list(ListKind::PhoneBook)->clear();
    f.open(ListKind::PhoneBook, file);
    QCOMPARE(f.list(ListKind::PhoneBook)->rowCount(), 2);
    QCOMPARE(phoneBookRowOf(f.list(ListKind::PhoneBook)->row(0)),
             (PhoneBookRow{u"   1"_s, MemoryIcon::Sim, u"Doma"_s, u"+420601111222"_s, u"*"_s, {}}));
    QCOMPARE(phoneBookRowOf(f.list(ListKind::PhoneBook)->row(1)),
             (PhoneBookRow{
                 u" 150"_s, MemoryIcon::PhoneMemory, u"Řehoř Šťastný!"_s, u"777"_s, {}, u"žluťoučký kůň"_s}));
    QVERIFY(f.dialogs.problems().isEmpty());
}

void TestListFiles::smsRoundTripKeepsSemicolonAndLineBreak()
{
    FilesFixture f;
    // The text holds both characters that could break a record, ";" and LF. The status word has to
    // lead back to the icon, which the file does not store.
    f.addRow(ListKind::SMS, SMSRow{u"   3"_s,
                                   SMSStatusIcon::ReadAnswered,
                                   u"Přečtena+"_s,
                                   u"26/12/24,18:30:00"_s,
                                   u"+420603"_s,
                                   {},
                                   u"Ahoj; zítra\nv šest; čau"_s});
    // Covers an empty position and a text with outer blanks, both of which come back changed.
    f.addRow(ListKind::SMS,
             SMSRow{{}, SMSStatusIcon::Unsent, u"Neodesl."_s, {}, u"604"_s, {}, u"  mezery  "_s});
    const QString file = f.path(u"zprávy.sms"_s);
    QVERIFY(f.save(ListKind::SMS, file));
    f.open(ListKind::SMS, file);
    QCOMPARE(f.list(ListKind::SMS)->rowCount(), 2);
    const SMSRow first = smsRowOf(f.list(ListKind::SMS)->row(0));
    QCOMPARE(first.text, u"Ahoj; zítra\nv šest; čau"_s);
    QCOMPARE(first.status, u"Přečtena+"_s);
    QCOMPARE(first.statusIcon, SMSStatusIcon::ReadAnswered);
    QCOMPARE(first.dateTime, u"26/12/24,18:30:00"_s);
    // The writer's final ";" makes the reader trim the text.
    const SMSRow second = smsRowOf(f.list(ListKind::SMS)->row(1));
    // The empty position returns as four blanks because the reader pads it to the column width.
    QCOMPARE(second.position, u"    "_s);
    QCOMPARE(second.text, u"mezery"_s);
    QCOMPARE(second.statusIcon, SMSStatusIcon::Unsent);
}

void TestListFiles::callsRoundTrip()
{
    FilesFixture f;
    f.addRow(ListKind::Calls,
             CallRow{u"   1"_s, MemoryIcon::MissedCalls, u"Babička"_s, u"123"_s, u"Ztracené volání"_s});
    // The type is not one the reader knows. The row must still be read, and its icon comes back as
    // 0.
    f.addRow(ListKind::Calls, CallRow{u"   2"_s, 0, {}, u"456"_s, u"Jiné"_s});
    const QString file = f.path(u"volání.svo"_s);
    QVERIFY(f.save(ListKind::Calls, file));
    QCOMPARE(f.host->state().CallsFilePath, file);
    f.open(ListKind::Calls, file);
    QCOMPARE(callRowOf(f.list(ListKind::Calls)->row(0)),
             (CallRow{u"   1"_s, MemoryIcon::MissedCalls, u"Babička"_s, u"123"_s, u"Ztracené volání"_s}));
    // An unknown type leaves the row without an icon.
    QCOMPARE(SmallIcon(f.list(ListKind::Calls)->row(1)), 0);
}

void TestListFiles::alarmsRoundTripKeepsThirtySlots()
{
    FilesFixture f;
    ReportList *alarms = f.list(ListKind::Alarms);
    MakeAlarmSlots(alarms);
    // Row 4 is slot 5, as positions count from 1. The alarm holds both a name to show and a
    // number, and both share one column in the file.
    writeRow(alarms->row(4), AlarmRow{u"   5"_s, 3, u"2027/01/02  07:30"_s, u"Ano"_s, u"Denně"_s,
                                      u"Máma (2)"_s, u"+420605"_s, u"3"_s});
    const QString file = f.path(u"budíky.alm"_s);
    QVERIFY(f.save(ListKind::Alarms, file));
    // The call alarm's number goes into the file, not the name shown.
    QVERIFY(FilesFixture::bytesOf(file).contains(
        platform::toCodePage(u"   5;2027/01/02  07:30;Ano;Denně;+420605;3;"_s)));

    // A hand-made file with fewer records, one out of range and a duplicate slot.
    FilesFixture::writeBytes(file,
                             platform::toCodePage(u"#;x;\r\n   2;2027/03/04  08:00;Ne;Datum;Schůzka;2;\r\n"
                                                  "  99;2027/05/06  09:00;Ano;Týdně;Narozky;4;\r\n"
                                                  "   2;2027/07/08  10:00;Ano;Ročně;Druhá;1;\r\n"
                                                  // Content without an alarm type, and an empty slot.
                                                  "   5;2027/09/10  11:00;Ano;Datum;Jiný;7;\r\n"
                                                  "   6;;;;;;\r\n"
                                                  "   7;2027/09/10  11:00;Ne;Datum;Dovolená;0;\r\n"_s));
    f.open(ListKind::Alarms, file);
    QCOMPARE(alarms->rowCount(), AlarmSlotCount);
    // Positions follow from the row index, not from the file: row 0 shows "   1" even though its
    // record said 99.
    for (int i = 0; i < AlarmSlotCount; ++i)
        QCOMPARE(cellText(alarms->row(i), AlarmColumn::Position), PadLeft(QString::number(i + 1), 4));
    QCOMPARE(cellText(alarms->row(1), AlarmColumn::Note), u"Schůzka"_s);
    QCOMPARE(SmallIcon(alarms->row(1)), 2);
    // This record says "Ne", so no notice is pending for it; the active alarm in row 0 has one.
    QCOMPARE(alarms->row(1)->data(0, AlarmNoticePendingRole).toBool(), false);
    // Records without a slot of their own take the first free ones.
    QCOMPARE(cellText(alarms->row(0), AlarmColumn::Note), u"Narozky"_s);
    QCOMPARE(alarms->row(0)->data(0, AlarmNoticePendingRole).toBool(), true);
    // Slot 2 is taken by the first record, so record 99 gets slot 1 and the second record 2 goes
    // on to slot 3. Slot 4 is named by no record and stays empty.
    QCOMPARE(cellText(alarms->row(2), AlarmColumn::Note), u"Druhá"_s);
    QCOMPARE(SmallIcon(alarms->row(3)), 0);
    // A slot the file names without an alarm type is not known to be empty.
    QVERIFY(IsUnknownAlarmSlot(alarmRowOf(alarms->row(4))));
    // Slot 6 has a record with all its fields blank, which counts as known to be empty. Slot 7 has
    // contents with type 0 and is unknown, just as slot 5 is with type 7.
    QVERIFY(!IsUnknownAlarmSlot(alarmRowOf(alarms->row(5))));
    QVERIFY(alarmRowOf(alarms->row(5)).dateTime.isEmpty());
    QVERIFY(IsUnknownAlarmSlot(alarmRowOf(alarms->row(6))));
    // The record says "Ano", but without a usable type it must not announce an alarm.
    QCOMPARE(alarms->row(4)->data(0, AlarmNoticePendingRole).toBool(), false);
}

void TestListFiles::writerMendsBreakingCharacters()
{
    FilesFixture f;
    // Three ways to break a record: a CR in the name, a ";" in the number and a CR LF in the note.
    f.addRow(ListKind::PhoneBook, PhoneBookRow{u"   1"_s, 1, u"Jan\rNovák"_s, u"1;2"_s, {}, u"a\r\nb"_s});
    // The text ends with a ";" of its own and the writer adds another. The reader takes away one,
    // so the text comes back with its own.
    f.addRow(ListKind::SMS, SMSRow{u"   1"_s, 14, u"Nová"_s, {}, u"1"_s, {}, u"x\r\ny\rz;"_s});
    const QString book = f.path(u"a.tlf"_s);
    const QString sms = f.path(u"a.sms"_s);
    // The ";" that becomes "," is said once for the save; the SMS text keeps its own.
    f.dialogs.expectMessage(MsgButton::Ok, u"Znak ; "_s);
    QVERIFY(f.save(ListKind::PhoneBook, book));
    QVERIFY(f.save(ListKind::SMS, sms));
    QCOMPARE(f.dialogs.asked().size(), 1);
    // Header, record and the empty piece after the last LF make three parts. A line break that
    // slipped through from a field would make more.
    QCOMPARE(FilesFixture::bytesOf(book).split('\n').size(), 3);
    f.open(ListKind::PhoneBook, book);
    QCOMPARE(f.list(ListKind::PhoneBook)->rowCount(), 1);
    QCOMPARE(phoneBookRowOf(f.list(ListKind::PhoneBook)->row(0)).name, u"Jan Novák"_s);
    QCOMPARE(phoneBookRowOf(f.list(ListKind::PhoneBook)->row(0)).number, u"1,2"_s);
    // In a plain field CR and LF turn into one blank each, hence two blanks. In an SMS text the
    // pair becomes a single LF.
    QCOMPARE(phoneBookRowOf(f.list(ListKind::PhoneBook)->row(0)).note, u"a  b"_s);
    f.open(ListKind::SMS, sms);
    QCOMPARE(f.list(ListKind::SMS)->rowCount(), 1);
    QCOMPARE(smsRowOf(f.list(ListKind::SMS)->row(0)).text, u"x\ny\nz;"_s);
}

void TestListFiles::readerRules_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("text");

    // The status is matched without regard to diacritics, so "nova" gives "Nová" and its icon.
    QTest::newRow("nova, text with ; and final ;") << u";nova;;1;a;b;"_s << u"Nová"_s << 14 << u"a;b"_s;
    QTest::newRow("nova, without final ;") << u";nova;;1;a;b"_s << u"Nová"_s << 14 << u"a;b"_s;
    QTest::newRow("upper case with diacritics") << u"1;PŘEČTENA;;1;x;"_s << u"Přečtena"_s << 8 << u"x"_s;
    QTest::newRow("unknown status") << u"1;x;;1;y;"_s << u"???"_s << 0 << u"y"_s;
    QTest::newRow("neodesl without dot") << u"1;neodesl;;1;y;"_s << u"Neodesl."_s << 16 << u"y"_s;
    QTest::newRow("blanks kept without final ;")
        << u"1;odeslana;;1;  hi  "_s << u"Odeslána"_s << 9 << u"  hi  "_s;
}

void TestListFiles::readerRules()
{
    QFETCH(QString, line);
    QFETCH(QString, status);
    QFETCH(int, icon);
    QFETCH(QString, text);
    FilesFixture f;
    const QString file = f.path(u"r.sms"_s);
    // The first line is never a record, even when it looks like one; blank lines give none.
    FilesFixture::writeBytes(file,
                             platform::toCodePage(u"1;nova;;1;header;\r\n   \r\n"_s + line + u"\r\n\r\n"_s));
    f.open(ListKind::SMS, file);
    QCOMPARE(f.list(ListKind::SMS)->rowCount(), 1);
    const SMSRow row = smsRowOf(f.list(ListKind::SMS)->row(0));
    QCOMPARE(row.status, status);
    QCOMPARE(row.statusIcon, icon);
    QCOMPARE(row.text, text);
}

void TestListFiles::fileWithUnixLineEndsKeepsItsRows()
{
    // A list file that went through a tool writing LF alone (no CR anywhere): read as one
    // header line it would open empty under its own name, and the next save would wipe it.
    FilesFixture f;
    const QString file = f.path(u"unix.tlf"_s);
    // Without a CR in the whole file an LF has to end the records; the header and both records are
    // separated by nothing else.
    const QByteArray bytes = platform::toCodePage(u"#;Jméno;Telefonní číslo;VIP;Poznámka;\n"
                                                  u"   1;Doma;123;*;;\n   2;Práce;456;;pozn;\n"_s);
    FilesFixture::writeBytes(file, bytes);
    f.open(ListKind::PhoneBook, file);
    QCOMPARE(f.list(ListKind::PhoneBook)->rowCount(), 2);
    QCOMPARE(phoneBookRowOf(f.list(ListKind::PhoneBook)->row(1)).name, u"Práce"_s);
    QCOMPARE(phoneBookRowOf(f.list(ListKind::PhoneBook)->row(1)).note, u"pozn"_s);

    // A file of the program's own (CR LF) still keeps the LF of an SMS text inside its record.
    const QString sms = f.path(u"own.sms"_s);
    // One CR LF pair is enough to make LF part of the text again, so "a\nb" stays a single record.
    FilesFixture::writeBytes(sms, platform::toCodePage(u"h;\r\n;nova;;1;a\nb;\r\n"_s));
    f.open(ListKind::SMS, sms);
    QCOMPARE(f.list(ListKind::SMS)->rowCount(), 1);
    QCOMPARE(smsRowOf(f.list(ListKind::SMS)->row(0)).text, u"a\nb"_s);
}

void TestListFiles::namesWithoutDotGetTheExtension()
{
    FilesFixture f;
    f.addRow(ListKind::Calls, CallRow{u"   1"_s, 11, u"A"_s, u"1"_s, u"Volané číslo"_s});
    // Saved under a bare name from the dialog, found again under the same bare name.
    f.host->showList(ListKind::Calls);
    f.dialogs.expectSaveFile(f.path(u"doma"_s));
    QVERIFY(f.host->hooks().saveListFile(ListKind::Calls, QString(), true));
    QVERIFY(QFileInfo::exists(f.path(u"doma.svo"_s)));
    // The row counted further down must come from the file, not from what was left in the list.
    f.list(ListKind::Calls)->clear();
    // The blanks around the name are cut off before the extension is added; otherwise the file
    // "doma.svo" would not be found.
    f.open(ListKind::Calls, u"  "_s + f.path(u"doma"_s) + u" "_s);
    QCOMPARE(f.host->state().CallsFilePath, f.path(u"doma.svo"_s));
    QCOMPARE(f.list(ListKind::Calls)->rowCount(), 1);
    // last() is still the save dialog, since opening by name raised no box in between.
    QCOMPARE(f.dialogs.last().filter, u"Seznam volání (*.svo);;Všechny soubory (*)"_s);
    QCOMPARE(f.dialogs.last().title, u"Uložit soubor"_s);
}

void TestListFiles::caseIsKeptAndPathsAreAbsolute()
{
    FilesFixture f;
    f.addRow(ListKind::PhoneBook, PhoneBookRow{u"   1"_s, 1, u"A"_s, u"1"_s, {}, {}});
    // The extension is recognised whatever its case, so no second ".tlf" is added and the name is
    // not turned to lower case.
    QVERIFY(f.save(ListKind::PhoneBook, f.path(u"Doma.TLF"_s)));
    QCOMPARE(f.host->state().PhoneBookFilePath, f.path(u"Doma.TLF"_s));
    QVERIFY(QFileInfo::exists(f.path(u"Doma.TLF"_s)));
    // This check needs a file system that tells upper case from lower case; elsewhere both names
    // would mean the same file.
    QVERIFY(!QFileInfo::exists(f.path(u"doma.tlf"_s)));
}

void TestListFiles::saveDialogCancelChangesNothing()
{
    FilesFixture f;
    f.addRow(ListKind::PhoneBook, PhoneBookRow{u"   1"_s, 1, u"A"_s, u"1"_s, {}, {}});
    f.host->state().PhoneBookModified = true;
    // An empty file name is how the scripted dialog plays Cancel.
    f.dialogs.expectSaveFile(QString());
    // The list has no path yet, so the save command has to ask for a name.
    f.host->runCommand(Command::SaveFile);
    QCOMPARE(f.dialogs.last().kind, DialogKind::SaveFile);
    QVERIFY(f.host->state().PhoneBookModified);
    QVERIFY(f.host->state().PhoneBookFilePath.isEmpty());
    QVERIFY(f.tree()->topLevelItem(0)->childCount() == 0);
}

void TestListFiles::saveIntoReadOnlyFolderKeepsOldFileAndFlag()
{
    FilesFixture f;
    QString folder = f.path(u"ro"_s);
    QVERIFY(QDir().mkpath(folder));
    QString file = folder + u"/seznam.tlf"_s;
    FilesFixture::writeBytes(file, "old contents\r\n");
    // Reading and entering the folder stay allowed, but no new file can be made in it. The old
    // file keeps its own rights, so the refusal comes from the folder.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFileInfo(folder).isWritable()) {
        // Rights that ignore folder permissions: a "folder" that is a file refuses a new
        // file in it all the same.
        folder = f.path(u"soubor"_s);
        FilesFixture::writeBytes(folder, "old contents\r\n");
        file = folder + u"/seznam.tlf"_s;
    }

    f.addRow(ListKind::PhoneBook, PhoneBookRow{u"   1"_s, 1, u"A"_s, u"1"_s, {}, {}});
    // A path other than the one being saved, so that a failed save which took over the new name
    // would be noticed.
    f.host->state().PhoneBookFilePath = f.path(u"before.tlf"_s);
    f.host->state().PhoneBookModified = true;
    // Cancel ends the attempts. Retry would run the same save again, as
    // retryAfterTheCauseIsGoneSaves does.
    f.dialogs.expectMessage(MsgButton::Cancel, u"Soubor : "_s + file);
    QVERIFY(!f.save(ListKind::PhoneBook, file));
    QCOMPARE(f.dialogs.last().title, u"Uložit soubor"_s);
    QCOMPARE(f.dialogs.last().buttons, MsgButton::Retry | MsgButton::Cancel);
    QCOMPARE(f.dialogs.last().icon, platform::MsgIcon::Critical);
    QCOMPARE(f.dialogs.last().requestedDefault, MsgButton::Retry);
    // The old contents are in the file inside the real folder or, in the fallback, in the file
    // that stands in for the folder. The ending "ro" tells the two apart, as "soubor" does not
    // have it.
    QCOMPARE(FilesFixture::bytesOf(folder.endsWith(u"ro"_s) ? file : folder), QByteArray("old contents\r\n"));
    QVERIFY(f.host->state().PhoneBookModified);
    QCOMPARE(f.host->state().PhoneBookFilePath, f.path(u"before.tlf"_s));
    QVERIFY(!f.panel()->fileNodeOf(file));
    // The right to write is given back, since without it the entries of the folder could not be
    // deleted. The folder "ro" exists in both cases.
    QFile::setPermissions(f.path(u"ro"_s),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

namespace {
// The process may write no file beyond limit bytes while it lives: a full disk as the
// writer meets it, a write that fails part-way.
class FileSizeLimit
{
public:
    // The limit holds for the whole process, not for one file, so an object of this class should
    // live just around the save under test.
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // By default SIGXFSZ ends the process. Ignored, it lets the write that goes over the limit
        // return an error, which the writer can then report.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_old;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without special rights.
        small.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the handler returns, so there is no moment when a small limit
        // meets the default action of the signal.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};
} // namespace

void TestListFiles::failingWriteKeepsOldFile()
{
    FilesFixture f;
    const QString file = f.path(u"velký.sms"_s);
    const QByteArray old =
        platform::toCodePage(ListFileHeaderLine(ListKind::SMS) + u"\r\n;Nová;;1;stará;\r\n"_s);
    FilesFixture::writeBytes(file, old);
    // A record takes more than 40 bytes, so 2000 of them make over 80,000 bytes, far beyond the
    // limit of 8192, and the write breaks off part-way.
    for (int i = 0; i < 2000; ++i)
        f.addRow(ListKind::SMS,
                 SMSRow{{}, 14, u"Nová"_s, {}, u"1"_s, {}, u"Zpráva číslo %1 s trochou textu"_s.arg(i)});
    f.host->state().SMSModified = true;
    {
        // The inner block ends the limit before the checks, so they run under the normal one.
        const FileSizeLimit limit(8192);
        f.dialogs.expectMessage(MsgButton::Cancel, u"Chyba "_s);
        QVERIFY(!f.save(ListKind::SMS, file));
    }
    // The old file must be whole, not cut off at the limit, so the new contents may replace it
    // only after they were written completely.
    QCOMPARE(FilesFixture::bytesOf(file), old);
    QVERIFY(f.host->state().SMSModified);
    QVERIFY(f.host->state().SMSFilePath.isEmpty());
    // No temporary file is left behind.
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList{u"velký.sms"_s});

    // With IgnoreFatalError the same failure ends without a box.
    Configuration.IgnoreFatalError = true;
    {
        const FileSizeLimit limit(8192);
        QVERIFY(!f.save(ListKind::SMS, file));
    }
    QCOMPARE(FilesFixture::bytesOf(file), old);
}

namespace {
// Scripted answers, with something the user does while the box is up.
class DialogsWithAction : public ScriptedDialogs
{
public:
    // May be left empty; then the class answers just like ScriptedDialogs.
    std::function<void()> whileAsking;
    platform::MsgButton message(const platform::MessageRequest &request) override
    {
        // The action runs before the answer is returned, so by the time the caller gets Retry the
        // cause of the failure is already gone.
        if (whileAsking)
            whileAsking();
        return ScriptedDialogs::message(request);
    }
};
} // namespace

void TestListFiles::retryAfterTheCauseIsGoneSaves()
{
    FilesFixture f;
    // The box has to reach this object and not f.dialogs of the fixture, so both the answer and
    // the count are taken from here.
    DialogsWithAction dialogs;
    const QString folder = f.path(u"zatím není"_s);
    const QString file = folder + u"/seznam.tlf"_s;
    f.addRow(ListKind::PhoneBook, PhoneBookRow{u"   1"_s, 1, u"A"_s, u"1"_s, {}, {}});
    // The folder is missing; the user creates it while the box is up and answers Retry.
    dialogs.whileAsking = [&folder] { QDir().mkpath(folder); };
    dialogs.expectMessage(MsgButton::Retry, u"Soubor : "_s + file);
    QVERIFY(f.save(ListKind::PhoneBook, file));
    // One question means that the second attempt succeeded; a further failure would have asked
    // again.
    QCOMPARE(dialogs.asked().size(), 1);
    QVERIFY(FilesFixture::bytesOf(file).contains("   1;A;1;;;"));
    QCOMPARE(f.host->state().PhoneBookFilePath, file);
}

void TestListFiles::readOnlyFileIsNotReplaced()
{
    FilesFixture f;
    const QString file = f.path(u"chráněný.tlf"_s);
    FilesFixture::writeBytes(file, "keep\r\n");
    // The folder remains writable, so a new file could still be moved over this one. The save has
    // to look at the rights of the file itself and refuse.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    f.addRow(ListKind::PhoneBook, PhoneBookRow{u"   1"_s, 1, u"A"_s, u"1"_s, {}, {}});
    f.dialogs.expectMessage(MsgButton::Cancel, u"přístup odepřen"_s);
    QVERIFY(!f.save(ListKind::PhoneBook, file));
    QCOMPARE(FilesFixture::bytesOf(file), QByteArray("keep\r\n"));
    // Makes the file writable again before the test folder is cleared.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestListFiles::missingFileGivesEmptyListUnderItsName()
{
    FilesFixture f;
    f.addRow(ListKind::PhoneBook, PhoneBookRow{u"   1"_s, 1, u"A"_s, u"1"_s, {}, {}});
    const QString file = f.path(u"nový.tlf"_s);
    // No such file exists. That is no error: the list is emptied and takes the name, so the next
    // save creates the file.
    f.open(ListKind::PhoneBook, file);
    QCOMPARE(f.list(ListKind::PhoneBook)->rowCount(), 0);
    QCOMPARE(f.host->state().PhoneBookFilePath, file);
    QVERIFY(!f.host->state().PhoneBookModified);
    QVERIFY(f.dialogs.asked().isEmpty());
    // The panel shows it with its missing-file picture.
    QCOMPARE(NavigationPanel::nodePicture(f.panel()->fileNodeOf(file)), 10);

    // An empty file (not even a header) is an empty list, without a message.
    const QString empty = f.path(u"prázdný.tlf"_s);
    FilesFixture::writeBytes(empty, {});
    f.open(ListKind::PhoneBook, empty);
    QCOMPARE(f.list(ListKind::PhoneBook)->rowCount(), 0);
    QCOMPARE(f.host->state().PhoneBookFilePath, empty);
    QVERIFY(f.dialogs.asked().isEmpty());
}

void TestListFiles::unreadableFileIsReportedAndListKept()
{
    FilesFixture f;
    QString file = f.path(u"zamčený.tlf"_s);
    FilesFixture::writeBytes(file, "#;\r\n   1;X;1;;;\r\n");
    // Write permission alone makes reading fail for an ordinary user. The probe below finds out
    // whether the process is bound by it.
    QFile::setPermissions(file, QFileDevice::WriteOwner);
    if (QFile(file).open(QIODevice::ReadOnly)) {
        // Rights that ignore file permissions: a folder of that name cannot be read either.
        file = f.path(u"složka.tlf"_s);
        QVERIFY(QDir().mkpath(file));
    }
    f.addRow(ListKind::PhoneBook, PhoneBookRow{u"   1"_s, 1, u"Stará"_s, u"1"_s, {}, {}});
    f.host->state().PhoneBookFilePath = f.path(u"stará.tlf"_s);
    // The file's error text, or for the folder the refusal of what is not a file.
    f.dialogs.expectMessage(MsgButton::Ok, file);
    f.open(ListKind::PhoneBook, file);
    QCOMPARE(f.dialogs.last().title, u"Otevřít soubor"_s);
    QCOMPARE(f.list(ListKind::PhoneBook)->rowCount(), 1);
    // The old path stays with the old row; with the new one, a save would write this row over a
    // file that was never read.
    QCOMPARE(f.host->state().PhoneBookFilePath, f.path(u"stará.tlf"_s));
    // Refers to the first file by name, because the variable may by now hold the folder.
    QFile::setPermissions(f.path(u"zamčený.tlf"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// What is not a file of a sane size never reaches the reader: a FIFO would hang the
// start, a link to /dev/zero would fill the memory.
void TestListFiles::strangeFileIsRefusedAndListKept_data()
{
    // The word selects how the test creates its file; the second column is the part of the message
    // that gives the reason.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << u"fifo"_s << u"není obyčejný soubor"_s;
    QTest::newRow("link to /dev/zero") << u"zero"_s << u"není obyčejný soubor"_s;
    QTest::newRow("over the limit") << u"huge"_s << u"je větší než 256 MB"_s;
}

void TestListFiles::strangeFileIsRefusedAndListKept()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    FilesFixture f;
    const QString file = f.path(u"divný.tlf"_s);
    if (kind == u"fifo"_s) {
        // Nobody writes to this FIFO, so a plain opening for reading would block and the test
        // would never end.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (kind == u"zero"_s) {
        // The link has to be judged by its target, as the entry itself is in an ordinary folder.
        QVERIFY(QFile::link(u"/dev/zero"_s, file));
    } else {
        // The contents are a valid list, so the size is the sole ground for refusing it. The file
        // is then stretched to 268,435,457 bytes, one more than 256 MB.
        FilesFixture::writeBytes(file, "#;\r\n   1;X;1;;;\r\n");
        // Sparse: no real space is used.
        QVERIFY(QFile(file).resize(qint64(256) * 1024 * 1024 + 1));
    }
    f.addRow(ListKind::PhoneBook, PhoneBookRow{u"   1"_s, 1, u"Stará"_s, u"1"_s, {}, {}});
    f.host->state().PhoneBookFilePath = f.path(u"stará.tlf"_s);
    f.host->state().PhoneBookModified = true;
    // Turns off the question about the modified list, so the refusal is the one box to answer.
    Configuration.AskSave = false;
    f.dialogs.expectMessage(MsgButton::Ok, reason);
    f.open(ListKind::PhoneBook, file);
    QCOMPARE(f.dialogs.last().title, u"Otevřít soubor"_s);
    QVERIFY(f.dialogs.last().text.contains(file));
    // The list was modified and nobody was asked, so the file has to be refused before the old row
    // is removed.
    QCOMPARE(f.list(ListKind::PhoneBook)->rowCount(), 1);
    QCOMPARE(f.host->state().PhoneBookFilePath, f.path(u"stará.tlf"_s));
}

namespace {
// Gives its bytes, then fails as a disk that stops answering.
class FailingDevice : public QIODevice
{
public:
    // The device opens itself, so it can be handed over ready for reading.
    explicit FailingDevice(QByteArray bytes) : m_bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Returning -1 after the last byte reports an error; 0 would look like a normal end of the
        // data.
        if (m_pos >= m_bytes.size())
            return -1;
        // A call gives at most 100 bytes, so the caller must read repeatedly: 250 bytes come as
        // 100, 100 and 50, and the next call fails.
        const qint64 count = std::min<qint64>(maxSize, std::min<qint64>(m_bytes.size() - m_pos, 100));
        memcpy(data, m_bytes.constData() + m_pos, size_t(count));
        m_pos += count;
        return count;
    }
    // QIODevice declares this method pure virtual, so it must exist although the device is opened
    // for reading.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    // Stays between 0 and the size of m_bytes, because a read never hands out more than is left.
    qint64 m_pos = 0;
};
} // namespace

void TestListFiles::partialLoadIsReportedAndNotClean()
{
    FilesFixture f;
    // The text is a header, twenty complete records and the start of a record 21 without its line
    // end.
    QString text = ListFileHeaderLine(ListKind::PhoneBook) + u"\r\n"_s;
    for (int i = 1; i <= 20; ++i)
        text += u"%1;Jméno %1;%1;;;\r\n"_s.arg(PadLeft(QString::number(i), 4));
    text += u"  21;Useknut"_s; // the read fails inside this record
    const QByteArray bytes = platform::toCodePage(text);
    // The lambda holds its own copy of the bytes and builds a new device on each call, which
    // starts from the first byte again.
    SetListFileOpener([bytes](const QString &) { return std::make_unique<FailingDevice>(bytes); });
    f.host->state().PhoneBookFilePath = f.path(u"dříve.tlf"_s);
    f.dialogs.expectMessage(MsgButton::Ok, u"Soubor : "_s);
    f.open(ListKind::PhoneBook, f.path(u"velký.tlf"_s));
    // The opener is put back before the first check, because a failed QCOMPARE leaves the function
    // at once and later tests would go on reading from the failing device.
    SetListFileOpener({});
    // The cut-off record 21 is dropped; the complete ones before it are kept.
    QCOMPARE(f.list(ListKind::PhoneBook)->rowCount(), 20);
    // Neither the old path nor the new one may stay: the rows are not those of the old file, and
    // of the new one they are just a part.
    QVERIFY(f.host->state().PhoneBookFilePath.isEmpty());
    // The flag is set although the user changed nothing, since these rows match no file.
    QVERIFY(f.host->state().PhoneBookModified);
    QVERIFY(!f.panel()->fileNodeOf(f.path(u"velký.tlf"_s)));
    // A later "Save" asks for a name instead of overwriting the file with the partial list.
    f.dialogs.expectSaveFile(QString());
    f.host->runCommand(Command::SaveFile);
    QCOMPARE(f.dialogs.last().kind, DialogKind::SaveFile);
}

void TestListFiles::openAsksBeforeReplacingModifiedList()
{
    FilesFixture f;
    const QString kept = f.path(u"rozpracovaný.sms"_s);
    f.addRow(ListKind::SMS, SMSRow{{}, 14, u"Nová"_s, {}, u"1"_s, {}, u"neuložená"_s});
    f.host->state().SMSFilePath = kept;
    f.host->state().SMSModified = true;
    const QString other = f.path(u"jiný.sms"_s);
    // The text is given in code page bytes: 0xE1 is "á", so it must be read as "druhá".
    FilesFixture::writeBytes(other, "#;\r\n;nova;;2;druh\xe1;\r\n");
    // The list has a path, so Yes saves straight into it and no name is asked.
    f.dialogs.expectMessage(MsgButton::Yes);
    f.open(ListKind::SMS, other);
    QCOMPARE(f.dialogs.last().text, u"Údaje v SMS seznamu byly změněny !\n\nUložit do souboru ?"_s);
    QCOMPARE(f.dialogs.last().title, u"Pozor"_s);
    QCOMPARE(f.dialogs.last().buttons, MsgButton::Yes | MsgButton::No);
    QCOMPARE(f.dialogs.last().requestedDefault, MsgButton::Yes);
    // The search stops before "ž", which is one byte in the file but two in this UTF-8 source.
    QVERIFY(FilesFixture::bytesOf(kept).contains("neulo"));
    QCOMPARE(smsRowOf(f.list(ListKind::SMS)->row(0)).text, u"druhá"_s);
    QCOMPARE(f.host->state().SMSFilePath, other);

    // No drops the changes.
    f.host->state().SMSModified = true;
    f.dialogs.expectMessage(MsgButton::No);
    f.open(ListKind::SMS, kept);
    // This text was never in the file beforehand, so finding it shows that the Yes above really
    // saved the row.
    QCOMPARE(smsRowOf(f.list(ListKind::SMS)->row(0)).text, u"neuložená"_s);
}

void TestListFiles::cancelledSaveStopsTheOpen()
{
    FilesFixture f;
    // Auto-save leaves out the question whether to save, but it cannot make up a name, so the file
    // dialog is still needed.
    Configuration.AutoSaveTel = true;
    f.addRow(ListKind::PhoneBook, PhoneBookRow{u"   1"_s, 1, u"Neuložený"_s, u"1"_s, {}, {}});
    f.host->state().PhoneBookModified = true;
    const QString other = f.path(u"jiný.tlf"_s);
    FilesFixture::writeBytes(other, "#;\r\n   1;Jiný;2;;;\r\n");
    // The untitled list asks for a name; Cancel keeps the list and stops the opening.
    f.dialogs.expectSaveFile(QString());
    f.open(ListKind::PhoneBook, other);
    // The old row is still there, so the opening ended before the list was replaced.
    QCOMPARE(phoneBookRowOf(f.list(ListKind::PhoneBook)->row(0)).name, u"Neuložený"_s);
    QVERIFY(f.host->state().PhoneBookModified);
    QVERIFY(f.host->state().PhoneBookFilePath.isEmpty());
}

void TestListFiles::autoSaveSavesWithoutAsking()
{
    FilesFixture f;
    Configuration.AutoSaveAlm = true;
    MakeAlarmSlots(f.list(ListKind::Alarms));
    // The file does not exist yet, so finding it afterwards proves that the auto-save ran.
    const QString current = f.path(u"alarmy.alm"_s);
    f.host->state().AlarmFilePath = current;
    f.host->state().AlarmsModified = true;
    f.open(ListKind::Alarms, f.path(u"jiné.alm"_s));
    QVERIFY(f.dialogs.asked().isEmpty());
    QVERIFY(QFileInfo::exists(current));
    QCOMPARE(f.host->state().AlarmFilePath, f.path(u"jiné.alm"_s));
    // The file to open is missing, and an alarm list without a file still has its full set of
    // slots, where the phone book would have no rows.
    QCOMPARE(f.list(ListKind::Alarms)->rowCount(), AlarmSlotCount);
}

void TestListFiles::smsNumberIsWrittenPlain()
{
    FilesFixture f;
    // The row carries the shown name and the plain number apart; the number is what goes into the
    // file.
    f.addRow(ListKind::SMS, SMSRow{{}, 8, u"Přečtena"_s, {}, u"Eva (3)"_s, u"+420777"_s, u"x"_s});
    // Here the plain number is empty, so it has to be looked up from the shown name while saving.
    // The phone book rows are added later than this one.
    f.addRow(ListKind::SMS, SMSRow{{}, 8, u"Přečtena"_s, {}, u"Petr (4)"_s, {}, u"y"_s});
    // "Petr (4)" names the phone book's fourth row.
    for (const QString &name : {u"Adam"_s, u"Bára"_s, u"Cyril"_s})
        f.addRow(ListKind::PhoneBook, PhoneBookRow{{}, 0, name, u"1"_s, {}, {}});
    f.addRow(ListKind::PhoneBook, PhoneBookRow{{}, 0, u"Petr"_s, u"+420444"_s, {}, {}});
    const QString file = f.path(u"n.sms"_s);
    QVERIFY(f.save(ListKind::SMS, file));
    const QString text = platform::fromCodePage(FilesFixture::bytesOf(file));
    QVERIFY2(text.contains(u";+420777;x;"_s), qPrintable(text));
    QVERIFY2(text.contains(u";+420444;y;"_s), qPrintable(text));
    // The list keeps showing the names.
    QCOMPARE(cellText(f.list(ListKind::SMS)->row(0), SMSColumn::Number), u"Eva (3)"_s);
}

void TestListFiles::openKeyAsksInTheListsFolder()
{
    FilesFixture f;
    const QString folder = f.path(u"seznamy"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString chosen = folder + u"/jiný.tlf"_s;
    FilesFixture::writeBytes(chosen, "#;\r\n   7;Sedm;7;;;\r\n");
    // The file itself does not exist; what counts is its folder, where the dialog has to start.
    f.host->state().PhoneBookFilePath = folder + u"/první.tlf"_s;
    f.dialogs.expectOpenFile(chosen);
    f.host->runCommand(Command::OpenFile);
    QCOMPARE(f.dialogs.last().title, u"Otevřít soubor"_s);
    QCOMPARE(f.dialogs.last().initialPath, folder);
    QCOMPARE(f.dialogs.last().filter, u"Telefonní seznam (*.tlf);;Všechny soubory (*)"_s);
    QCOMPARE(f.host->state().PhoneBookFilePath, chosen);
    QCOMPARE(phoneBookRowOf(f.list(ListKind::PhoneBook)->row(0)).name, u"Sedm"_s);
    // Cancel leaves the rows as they are.
    f.dialogs.expectOpenFile(QString());
    f.host->runCommand(Command::OpenFile);
    QCOMPARE(f.list(ListKind::PhoneBook)->rowCount(), 1);
    QCOMPARE(f.host->state().PhoneBookFilePath, chosen);
}

// The test class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after
// it.
TELKAVO_TEST_MAIN(TestListFiles)
#include "tst_listfiles.moc"

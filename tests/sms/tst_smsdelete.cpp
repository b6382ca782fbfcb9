// The Delete command on the SMS tab: its questions and defaults, the phone, the basket.

#include "SMSTestSupport.h"
#include "host/CommandIds.h"
#include "platform/CodePage.h"
#include "sms/InstallSMS.h"
#include "sms/SMSDeleteCommand.h"
#include "support/TestMain.h"

#include <QFile>

using namespace Qt::StringLiterals;
using platform::MsgButton;

namespace {
// questions() compares this with the whole text of the box, so the runs of spaces inside it and at
// its end count.
const QString kPhoneQuestion =
    u"Opravdu vymazat SMS položku(y)  také v telefonu ?     \n\nNE = smazat pouze v programu "_s;
} // namespace

// Each test builds its own SMSTestEnvironment, fills the list, selects rows and scripts the
// answers before it runs the delete, because the boxes open during that call. Afterwards it
// compares what is left in the list, the commands the phone received and the lines of the basket
// file. The last test goes through the registered command; the others call DeleteSelectedSMS
// directly.
class TestSMSDelete : public QObject
{
    Q_OBJECT
private slots:
    void questions_data();
    void questions();
    void deletesInThePhoneAndKeepsUnknownRows();
    void refusedDeleteStaysAndSkipsTheBasket();
    void failedProbeDeletesNothingInThePhone();
    void basketGetsOnlyRemovedRows();
    void basketShownGetsNoCopyOfItself();
    void textTheBasketCannotHoldStays();
    void untitledEmptyListIsNotModified();
    void sagemSelectsTheMessageMemory();
};

// The position decides between the phone question and the list-only one, and the two basket flags
// change the wording or drop the question. An empty question tells questions() that no box may
// open.
void TestSMSDelete::questions_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<bool>("basket");
    QTest::addColumn<bool>("basketShown");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("buttons");
    QTest::newRow("in the phone") << u"   1"_s << false << false << kPhoneQuestion
                                  << int(MsgButton::Yes | MsgButton::No | MsgButton::Cancel);
    QTest::newRow("list only") << QString() << false << false
                               << u"Opravdu v programu vymazat SMS položku(y) ?     "_s
                               << int(MsgButton::Yes | MsgButton::No);
    // With the basket file itself on screen there is nowhere left to keep a copy, so the wording
    // changes to permanent removal.
    QTest::newRow("basket shown") << QString() << true << true
                                  << u"Opravdu trvale odstranit SMS položku(y) ?     "_s
                                  << int(MsgButton::Yes | MsgButton::No);
    QTest::newRow("into the basket, no question") << QString() << true << false << QString() << 0;
}

// Rows with a question check the box and that declining it keeps the row. The row without one
// checks that the delete runs at once and fills the basket.
void TestSMSDelete::questions()
{
    QFETCH(QString, position);
    QFETCH(bool, basket);
    QFETCH(bool, basketShown);
    QFETCH(QString, question);
    QFETCH(int, buttons);
    SMSTestEnvironment env;
    Configuration.SMSBasket = basket;
    Configuration.PathSMSBasket = env.dir.filePath(u"kos.sms"_s);
    // The "./" spells the basket's path differently, so this case passes only if the two paths are
    // compared as files and not as plain strings.
    if (basketShown)
        env.host.state().SMSFilePath = env.dir.filePath(u"./kos.sms"_s);
    env.addRow(smsRow(position, u"Přečtena"_s, u"1"_s, u"a"_s))->setSelected(true);
    // Cancel is scripted where it is offered, because there No means "delete in the program only"
    // and would remove the row that must still be counted below.
    if (!question.isEmpty()) {
        // The safe answer is the default; No on a list-only question keeps the rows.
        env.dialogs.expectMessage(buttons & int(MsgButton::Cancel) ? MsgButton::Cancel : MsgButton::No);
        DeleteSelectedSMS(env.host);
        QCOMPARE(env.dialogs.last().text, question);
        QCOMPARE(env.dialogs.last().title, u"Pozor - mazání SMS"_s);
        QCOMPARE(int(env.dialogs.last().buttons), buttons);
        // The requested default is No for all three questions, also where the script answers
        // Cancel.
        QCOMPARE(env.dialogs.last().requestedDefault, MsgButton::No);
        QCOMPARE(env.dialogs.last().icon, platform::MsgIcon::Warning);
        QCOMPARE(env.smsList()->rowCount(), 1);
        return;
    }
    DeleteSelectedSMS(env.host);
    QVERIFY(env.dialogs.asked().isEmpty());
    QCOMPARE(env.smsList()->rowCount(), 0);
    // Two lines are the header of the new file and the one record.
    QCOMPARE(smsFileLines(Configuration.PathSMSBasket).size(), 2);
}

// Yes removes both selected rows, one in the phone and one that exists only in the list, and
// leaves the unselected ones, whatever their status.
void TestSMSDelete::deletesInThePhoneAndKeepsUnknownRows()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    Configuration.SMSSim = 10;
    env.host.state().SMSFilePath = env.dir.filePath(u"moje.sms"_s);
    env.addRow(smsRow(u"   1"_s, u"Nová"_s, u"1"_s, u"a"_s))->setSelected(true);
    env.addRow(smsRow(u"   2"_s, u"???"_s, u"1"_s, u"unknown, not selected"_s));
    env.addRow(smsRow(u"   3"_s, u"Přečtena"_s, u"1"_s, u"kept"_s));
    // This row has no position, so it leaves the list without any command to the phone.
    env.addRow(smsRow(QString(), u"Přečtena"_s, u"1"_s, u"only in the list"_s))->setSelected(true);
    env.dialogs.expectMessage(MsgButton::Yes, kPhoneQuestion);
    DeleteSelectedSMS(env.host);
    QStringList left;
    for (const SMSRow &row : env.rows())
        left << row.text;
    QCOMPARE(left, QStringList({u"unknown, not selected"_s, u"kept"_s}));
    // The log is compared whole and in order: the probe, the choice of memory, a single delete for
    // position 1, then the memory command again. A second AT+CMGD or a delete sent before AT+CPMS
    // would fail here.
    QCOMPARE(env.log(), QStringList({u"AT"_s, u"AT+CPMS=\"SM\""_s, u"AT+CMGD=1"_s, u"AT+CPMS=\"SM\""_s}));
    QVERIFY(env.host.state().SMSModified);
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), QString());
    const int busyOn = int(env.host.events.indexOf(u"busy on"_s));
    // indexOf gives -1 for a missing event. Without the first condition, a lone "busy off" at
    // index 0 would pass as coming after "busy on".
    QVERIFY(busyOn >= 0 && env.host.events.indexOf(u"busy off"_s) > busyOn);
}

// One selected row is refused by the phone and the other is only in the list. The refusal must not
// stop the second, and the basket must end up without the message that still exists.
void TestSMSDelete::refusedDeleteStaysAndSkipsTheBasket()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    // The phone has to be started first, since the control command goes to the running simulator.
    QVERIFY(env.phone->control(u"refuse cmgd on"_s));
    Configuration.SMSBasket = true;
    Configuration.PathSMSBasket = env.dir.filePath(u"kos.sms"_s);
    env.addRow(smsRow(u"   1"_s, u"Nová"_s, u"1"_s, u"refused"_s))->setSelected(true);
    env.addRow(smsRow(QString(), u"Přečtena"_s, u"2"_s, u"gone"_s))->setSelected(true);
    env.dialogs.expectMessage(MsgButton::Yes, kPhoneQuestion);
    DeleteSelectedSMS(env.host);
    QCOMPARE(env.rows().size(), 1);
    QCOMPARE(env.rows().at(0).text, u"refused"_s);
    // The error stays in the panel even though the other row was removed successfully.
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u"!!! Chyba při mazání SMS "_s);
    QCOMPARE(smsFileLines(Configuration.PathSMSBasket),
             QStringList({u"#;Stav;Datum a čas;Telefonní číslo;Text zprávy;"_s, u";Přečtena;;2;gone;"_s}));
}

// The answer is Yes, but the phone is silent. Only the probe "AT" is sent, no memory is chosen,
// and the row stays in the list.
void TestSMSDelete::failedProbeDeletesNothingInThePhone()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    QVERIFY(env.phone->control(u"fault silence"_s));
    env.addRow(smsRow(u"   1"_s, u"Nová"_s, u"1"_s, u"a"_s))->setSelected(true);
    env.dialogs.expectMessage(MsgButton::Yes, kPhoneQuestion);
    DeleteSelectedSMS(env.host);
    QCOMPARE(env.smsList()->rowCount(), 1);
    QCOMPARE(env.log(), QStringList({u"AT"_s}));
}

// No phone is started, as neither row has a position, and no answer is scripted, as a basket that
// is on and not shown asks nothing.
void TestSMSDelete::basketGetsOnlyRemovedRows()
{
    SMSTestEnvironment env;
    Configuration.SMSBasket = true;
    Configuration.PathSMSBasket = env.dir.filePath(u"kos.sms"_s);
    SMSRow named = smsRow(QString(), u"Přečtena+"_s, u"Jan Novák (1)"_s, u"a;b\nc"_s, u"05/03/12,10:15:00"_s);
    // The basket gets this number and not the displayed "Jan Novák (1)", so the record does not
    // depend on the phone book.
    named.realNumber = u"+420603123456"_s;
    env.addRow(named)->setSelected(true);
    env.addRow(smsRow(QString(), u"Nová"_s, u"2"_s, u"not selected"_s));
    DeleteSelectedSMS(env.host);
    // The semicolon inside the text is written as it is. The bare line feed stays within the
    // record because smsFileLines splits at CR LF only.
    QCOMPARE(smsFileLines(Configuration.PathSMSBasket),
             QStringList({u"#;Stav;Datum a čas;Telefonní číslo;Text zprávy;"_s,
                          u";Přečtena+;05/03/12,10:15:00;+420603123456;a;b\nc;"_s}));
    QCOMPARE(env.smsList()->rowCount(), 1);
}

// Deleting from the basket's own list must not append the row to the file it is being removed
// from. The second half shows another file, and the basket works normally again.
void TestSMSDelete::basketShownGetsNoCopyOfItself()
{
    SMSTestEnvironment env;
    Configuration.SMSBasket = true;
    Configuration.PathSMSBasket = env.dir.filePath(u"kos.sms"_s);
    env.host.state().SMSFilePath = Configuration.PathSMSBasket;
    env.addRow(smsRow(QString(), u"Nová"_s, u"1"_s, u"a"_s))->setSelected(true);
    env.dialogs.expectMessage(MsgButton::Yes, u"trvale"_s);
    DeleteSelectedSMS(env.host);
    QCOMPARE(env.smsList()->rowCount(), 0);
    QVERIFY(!QFile::exists(Configuration.PathSMSBasket));
    // A file whose name only contains the basket's is another file.
    env.host.state().SMSFilePath = Configuration.PathSMSBasket + u".old"_s;
    // No answer is scripted this time: the list is not the basket, so the row moves there without
    // a question.
    env.addRow(smsRow(QString(), u"Nová"_s, u"1"_s, u"b"_s))->setSelected(true);
    DeleteSelectedSMS(env.host);
    QCOMPARE(smsFileLines(Configuration.PathSMSBasket).size(), 2);
}

// A message may leave only if the basket can hold its text. The first half checks this with phone
// rows, the second with rows of the list only.
void TestSMSDelete::textTheBasketCannotHoldStays()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    Configuration.SMSBasket = true;
    Configuration.PathSMSBasket = env.dir.filePath(u"kos.sms"_s);
    const QString header = u"#;Stav;Datum a čas;Telefonní číslo;Text zprávy;"_s;
    // Only "?" of it would reach the basket: the message stays in the phone and the list.
    env.addRow(smsRow(u"   1"_s, u"Nová"_s, u"1"_s, u"Привет"_s))->setSelected(true);
    env.addRow(smsRow(u"   2"_s, u"Nová"_s, u"2"_s, u"ahoj"_s))->setSelected(true);
    // The question comes first and the notice second, so dialogs.last() below is the notice.
    env.dialogs.expectMessage(MsgButton::Yes, kPhoneQuestion);
    env.dialogs.expectMessage(MsgButton::Ok, u"SMS #1 obsahuje znaky, které soubor"_s);
    DeleteSelectedSMS(env.host);
    const RecordedQuestion &told = env.dialogs.last();
    QVERIFY2(told.text.startsWith(u"Soubor : "_s + Configuration.PathSMSBasket), qPrintable(told.text));
    QCOMPARE(told.icon, platform::MsgIcon::Warning);
    QCOMPARE(told.buttons, platform::MsgButtons(MsgButton::Ok));
    QVERIFY(env.log().contains(u"AT+CMGD=2"_s));
    QVERIFY2(!env.log().contains(u"AT+CMGD=1"_s), qPrintable(env.log().join(u' ')));
    QCOMPARE(env.rows().size(), 1);
    QCOMPARE(env.rows().at(0).position, u"   1"_s);
    QCOMPARE(smsFileLines(Configuration.PathSMSBasket), QStringList({header, u";Nová;;2;ahoj;"_s}));

    // Rows of the list only (no question with the basket on): the same, once for both.
    env.smsList()->clear();
    env.addRow(smsRow(QString(), u"Přečtena"_s, u"3"_s, u"Ελλάδα"_s))->setSelected(true);
    env.addRow(smsRow(QString(), u"Přečtena"_s, u"4"_s, u"Ολγα"_s))->setSelected(true);
    env.addRow(smsRow(QString(), u"Přečtena"_s, u"5"_s, u"pryč"_s))->setSelected(true);
    // The rows have no position to name, so the notice gives their number, 2, in one box for the
    // whole command.
    env.dialogs.expectMessage(MsgButton::Ok, u"2 SMS obsahují znaky"_s);
    DeleteSelectedSMS(env.host);
    QCOMPARE(env.rows().size(), 2);
    QCOMPARE(env.rows().at(1).text, u"Ολγα"_s);
    // The basket is appended to: "ahoj" from the first half is still there, and the header is not
    // repeated.
    QCOMPARE(smsFileLines(Configuration.PathSMSBasket),
             QStringList({header, u";Nová;;2;ahoj;"_s, u";Přečtena;;5;pryč;"_s}));
    QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));
}

// Emptying a list without a file leaves nothing to save, so the flag is cleared. Emptying a list
// that has a file is a change to that file, so the flag is set.
void TestSMSDelete::untitledEmptyListIsNotModified()
{
    SMSTestEnvironment env;
    // Starting from true proves that the delete clears the flag, not merely that it leaves it
    // alone.
    env.host.state().SMSModified = true;
    env.addRow(smsRow(QString(), u"Nová"_s, u"1"_s, u"a"_s))->setSelected(true);
    env.dialogs.expectMessage(MsgButton::Yes);
    DeleteSelectedSMS(env.host);
    QVERIFY(!env.host.state().SMSModified);

    env.host.state().SMSFilePath = env.dir.filePath(u"moje.sms"_s);
    env.addRow(smsRow(QString(), u"Nová"_s, u"1"_s, u"a"_s))->setSelected(true);
    env.dialogs.expectMessage(MsgButton::Yes);
    DeleteSelectedSMS(env.host);
    QVERIFY(env.host.state().SMSModified);
}

// For this family the log holds neither the "AT" probe nor the closing memory command that
// deletesInThePhoneAndKeepsUnknownRows() expects.
void TestSMSDelete::sagemSelectsTheMessageMemory()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone({}, {u"--family"_s, u"sagem"_s}));
    Configuration.PhoneType = PhoneFamily::Sagem;
    Configuration.SMSSim = 10;
    env.addRow(smsRow(u"  31"_s, u"Nová"_s, u"1"_s, u"a"_s))->setSelected(true);
    env.dialogs.expectMessage(MsgButton::Yes, kPhoneQuestion);
    // Through the command, as the toolbar key runs it.
    env.installSMS();
    // The handler from installSMS() runs the delete step of the current list, so the SMS list has
    // to be shown before the command.
    env.host.showList(ListKind::SMS);
    env.host.runCommand(Command::Delete);
    // The padded "  31" reaches the phone as 31, with no offset taken off, and the memory is "MT"
    // instead of "SM".
    QCOMPARE(env.log(), QStringList({u"AT+CPMS=\"MT\""_s, u"AT+CMGD=31"_s}));
    QCOMPARE(env.smsList()->rowCount(), 0);
}

// The class is declared in a .cpp file, so the moc file has to be included here, after the
// declaration.
TELKAVO_TEST_MAIN(TestSMSDelete)
#include "tst_smsdelete.moc"

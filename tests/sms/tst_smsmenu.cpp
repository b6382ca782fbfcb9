// The menu "SMS": its opening pass, marking, dialling, archiving and reading new messages.

#include "SMSTestSupport.h"
#include "host/CommandIds.h"
#include "host/MenuOpening.h"
#include "lists/IconTables.h"
#include "platform/CodePage.h"
#include "sms/EmailGateway.h"
#include "sms/InstallSMS.h"
#include "sms/SMSMenu.h"
#include "support/TestMain.h"

#include <QAction>
#include <QFile>

using namespace Qt::StringLiterals;

// Runs the SMS menu against a simulated host. Each test builds its own SMSTestEnvironment, calls
// installSMS() and, where rows matter, fills the list. It then either opens the top menu, whose
// opening pass sets captions and enabling, or runs an item and checks what it left in the list,
// the phone log, the dialogs and the host state. Tests that look at the phone log start the phone
// before installing, and answers to dialogs are queued before the item that asks for them.
class TestSMSMenu : public QObject
{
    Q_OBJECT
private slots:
    void installRegistersWhatIsBuilt();
    void emptyListAndBusy();
    void enablingFollowsSelectionAndCurrentRow();
    void markReadAndUnread();
    void dialUsesTheRealNumberAsAVoiceCall();
    void dialRefusesWhatIsNoNumber();
    void archiveCopiesAndMoves();
    void readNewOnlyOnSiemens();
};

void TestSMSMenu::installRegistersWhatIsBuilt()
{
    SMSTestEnvironment env;
    env.installSMS();
    for (const MenuItem item :
         {MenuItem::SMSView, MenuItem::SMSMarkRead, MenuItem::SMSMarkUnread, MenuItem::SMSCopyToFile,
          MenuItem::SMSMoveToFile, MenuItem::SMSDialOnPhone, MenuItem::SMSReadNew, MenuItem::SMSMailToAddress,
          MenuItem::SMSSelectAll, MenuItem::SMSClearSelection})
        QVERIFY2(env.host.hasMenuItem(item), qPrintable(objectNameOf(item).toString()));
    // What needs the compose window or the entry editor stays greyed.
    for (const MenuItem item :
         {MenuItem::SMSSaveToPhoneBook, MenuItem::SMSReplyToSender, MenuItem::SMSSendAgain,
          MenuItem::SMSReplyToMail, MenuItem::SMSNewFromSelected, MenuItem::SMSStoreInPhone})
        QVERIFY2(!env.host.hasMenuItem(item), qPrintable(objectNameOf(item).toString()));
    // Delete is looked up as a command, not as a menu item like the ones above.
    QVERIFY(env.host.hasCommand(Command::Delete));
    // The preview's e-mail sender.
    QTreeWidgetItem *mail = env.addRow(smsRow(QString(), u"Nová"_s, u"2255"_s, u"Od jan@firma.cz ahoj"_s));
    // Same wording as the mail row but without an @, so "Od" followed by a word is not enough to
    // make a sender.
    QTreeWidgetItem *plain = env.addRow(smsRow(QString(), u"Nová"_s, u"2255"_s, u"Od jana ahoj"_s));
    QCOMPARE(EmailSMSSender(cellText(mail, SMSColumn::Text)), u"jan@firma.cz"_s);
    QCOMPARE(EmailSMSSender(cellText(plain, SMSColumn::Text)), QString());
}

void TestSMSMenu::emptyListAndBusy()
{
    SMSTestEnvironment env;
    env.installSMS();
    OpenTopMenu(env.host, TopMenu::SMS);
    QVERIFY(!env.host.menuItem(MenuItem::SMSView)->isEnabled());
    QVERIFY(env.host.menuItem(MenuItem::SMSReadNew)->isEnabled());
    QCOMPARE(env.host.menuItem(MenuItem::SMSSendAgain)->text(), u"Poslat SMS ..."_s);
    // The compose window is not there: its items stay greyed.
    QVERIFY(!env.host.menuItem(MenuItem::SMSSendAgain)->isEnabled());

    // The row is there so that busy, not an empty list, is what greys SMSView below.
    env.addRow(smsRow(u"   1"_s, u"Nová"_s, u"+420603123456"_s, u"a"_s))->setSelected(true);
    env.host.setBusy(true);
    OpenTopMenu(env.host, TopMenu::SMS);
    QVERIFY(!env.host.menuItem(MenuItem::SMSView)->isEnabled());
    QVERIFY(!env.host.menuItem(MenuItem::SMSReadNew)->isEnabled());
    // Busy affects enabling only: the caption still changes from the empty list's "Poslat SMS ..."
    // to the one for a chosen message.
    QCOMPARE(env.host.menuItem(MenuItem::SMSSendAgain)->text(), u"Odeslat vybranou zprávu ..."_s);
}

void TestSMSMenu::enablingFollowsSelectionAndCurrentRow()
{
    SMSTestEnvironment env;
    env.installSMS();
    QTreeWidgetItem *sent = env.addRow(smsRow(u"   1"_s, u"Odeslána"_s, u"+420603123456"_s, u"a"_s));
    QTreeWidgetItem *mail =
        env.addRow(smsRow(u"   2"_s, u"Přečtena"_s, u"Jan (1)"_s, u"Od jan@firma.cz ahoj"_s));
    sent->setSelected(true);
    // NoUpdate moves the current row without touching the selection. Here "sent" is selected and
    // "mail" is current, so each check shows which of the two an item follows.
    env.smsList()->setCurrentItem(mail, 0, QItemSelectionModel::NoUpdate);
    OpenTopMenu(env.host, TopMenu::SMS);
    // Marks follow the selected rows, the rest the current row.
    QVERIFY(!env.host.menuItem(MenuItem::SMSMarkRead)->isEnabled());
    // The one selected row is a sent message, which can be marked neither read nor unread,
    // although the current row is a read one.
    QVERIFY(!env.host.menuItem(MenuItem::SMSMarkUnread)->isEnabled());
    QCOMPARE(env.host.menuItem(MenuItem::SMSReplyToSender)->text(), u"Odpovědět odesílateli ..."_s);
    QVERIFY(env.host.menuItem(MenuItem::SMSMailToAddress)->isEnabled());
    QVERIFY(!env.host.menuItem(MenuItem::SMSSaveToPhoneBook)->isEnabled());
    QVERIFY(env.host.menuItem(MenuItem::SMSDialOnPhone)->isEnabled());
    QVERIFY(env.host.menuItem(MenuItem::SMSDelete)->isEnabled());

    env.smsList()->setCurrentItem(sent, 0, QItemSelectionModel::NoUpdate);
    // Now both rows are selected and the current one is the sent message. The read row in the
    // selection is enough to enable marking as unread.
    mail->setSelected(true);
    OpenTopMenu(env.host, TopMenu::SMS);
    QCOMPARE(env.host.menuItem(MenuItem::SMSReplyToSender)->text(), u"Poslat SMS adresátovi ..."_s);
    QVERIFY(env.host.menuItem(MenuItem::SMSMarkUnread)->isEnabled());
    // The current row's text is just "a", so there is no e-mail address to write to, even though
    // the selected mail row has one.
    QVERIFY(!env.host.menuItem(MenuItem::SMSMailToAddress)->isEnabled());
}

void TestSMSMenu::markReadAndUnread()
{
    SMSTestEnvironment env;
    env.installSMS();
    int hidden = 0;
    env.host.hooks().provideService(HostService::HideNewSMSTrayIcon, [&] { ++hidden; });
    QTreeWidgetItem *answered = env.addRow(smsRow(u"   1"_s, u"Přečtena+"_s, u"1"_s, u"a"_s));
    SMSRow sagemRow = smsRow(u"  31"_s, u"Nová"_s, u"1"_s, u"b"_s);
    // Gives a new message an icon that does not say "new", so marking by icon would miss it.
    sagemRow.statusIcon = MemoryIcon::PhoneMemory;
    QTreeWidgetItem *sagem = env.addRow(sagemRow);
    answered->setSelected(true);
    sagem->setSelected(true);
    QVERIFY(env.host.runMenuItem(MenuItem::SMSMarkRead));
    // The status text decides, not the icon.
    QCOMPARE(cellText(sagem, SMSColumn::Status), u"Přečtena"_s);
    QCOMPARE(SmallIcon(sagem), SMSStatusIcon::Read);
    // Two rows were selected, yet the tray icon service is called once for the whole command.
    QCOMPARE(hidden, 1);
    QVERIFY(env.host.state().SMSModified);
    // Relies on both rows still being selected after the first command.
    QVERIFY(env.host.runMenuItem(MenuItem::SMSMarkUnread));
    // The "+" of "Přečtena+" is not carried over: the status becomes plain "Nová".
    QCOMPARE(cellText(answered, SMSColumn::Status), u"Nová"_s);
    QCOMPARE(SmallIcon(answered), SMSStatusIcon::New);
    QCOMPARE(SmallIcon(sagem), SMSStatusIcon::New);
}

void TestSMSMenu::dialUsesTheRealNumberAsAVoiceCall()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    env.installSMS();
    SMSRow row = smsRow(u"   1"_s, u"Nová"_s, u"Jan Novák (3)"_s, u"a"_s);
    // The blanks around the number must be gone in the dial command, and the name in the visible
    // column must not reach the phone.
    row.realNumber = u" +420603123456 "_s;
    env.smsList()->setCurrentItem(env.addRow(row));
    // Leaves a text in the panel so that the check at the end can tell a cleared panel from one
    // that was never filled.
    env.host.setStatusPanelText(MainPanel::Message, u"old"_s);
    QVERIFY(env.host.runMenuItem(MenuItem::SMSDialOnPhone));
    // The closing semicolon makes ATD a voice call; without it the phone would try a data call.
    QCOMPARE(env.log(), QStringList({u"ATD=+420603123456;"_s}));
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), QString());
}

void TestSMSMenu::dialRefusesWhatIsNoNumber()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    env.installSMS();
    // In an AT command line the semicolon ends the dial string and H would be read as a further
    // command, so such a number must be refused whole.
    env.smsList()->setCurrentItem(env.addRow(smsRow(u"   1"_s, u"Nová"_s, u"123;H"_s, u"a"_s)));
    env.dialogs.expectMessage(platform::MsgButton::Ok, u"nelze vytočit"_s);
    // The item counts as run even though it only showed the message; the empty log proves that
    // nothing was dialled.
    QVERIFY(env.host.runMenuItem(MenuItem::SMSDialOnPhone));
    QCOMPARE(env.log(), QStringList());
}

void TestSMSMenu::archiveCopiesAndMoves()
{
    SMSTestEnvironment env;
    env.installSMS();
    // The dialog takes only a file that exists, and appends to it without a question.
    const QString path = env.dir.filePath(u"archiv.sms"_s);
    {
        // The inner block closes the file, and so flushes it, before the menu command opens the
        // same path.
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write(platform::toCodePage(
            u"#;Stav;Datum a čas;Telefonní číslo;Text zprávy;\r\n;Nová;;9;staré;\r\n"_s));
    }
    SMSRow named = smsRow(u"   1"_s, u"Přečtena"_s, u"Jan (1)"_s, u"a;b"_s);
    named.realNumber = u"+420603123456"_s;
    env.addRow(named)->setSelected(true);
    // Not selected, so it has to stay in the list and out of the file.
    env.addRow(smsRow(QString(), u"???"_s, u"2"_s, u"unknown"_s));
    env.addRow(smsRow(QString(), u"Nová"_s, u"3"_s, u"c"_s))->setSelected(true);
    env.dialogs.expectSaveFile(path);
    QVERIFY(env.host.runMenuItem(MenuItem::SMSCopyToFile));
    QCOMPARE(env.dialogs.last().title, u"Přidat položky do souboru"_s);
    QCOMPARE(env.dialogs.last().saveMode, platform::SaveMode::AppendExisting);
    QCOMPARE(env.smsList()->rowCount(), 3);
    // Copying changes no row, so the list must not count as modified; moving does set the flag.
    QVERIFY(!env.host.state().SMSModified);
    env.dialogs.expectSaveFile(path);
    // Works on the selection the copy left behind: two of the three rows go.
    QVERIFY(env.host.runMenuItem(MenuItem::SMSMoveToFile));
    QCOMPARE(env.smsList()->rowCount(), 1);
    QCOMPARE(env.rows().at(0).text, u"unknown"_s);
    QVERIFY(env.host.state().SMSModified);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString content = platform::fromCodePage(file.readAll());
    // The header is not written again and both runs append in list order. The real number replaces
    // "Jan (1)", the first field stays empty although the row had "   1" there, and the semicolon
    // in "a;b" is written as it is.
    QCOMPARE(content, u"#;Stav;Datum a čas;Telefonní číslo;Text zprávy;\r\n;Nová;;9;staré;\r\n"
                      ";Přečtena;;+420603123456;a;b;\r\n;Nová;;3;c;\r\n"
                      ";Přečtena;;+420603123456;a;b;\r\n;Nová;;3;c;\r\n"_s);
    // A cancelled choice appends nothing.
    env.dialogs.expectSaveFile(QString());
    env.smsList()->row(0)->setSelected(true);
    QVERIFY(env.host.runMenuItem(MenuItem::SMSMoveToFile));
    QCOMPARE(env.smsList()->rowCount(), 1);
}

void TestSMSMenu::readNewOnlyOnSiemens()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    env.installSMS();
    Configuration.SMSSim = 4;
    Configuration.PhoneType = PhoneFamily::Sagem;
    // The phone type is read when the item runs, since it changes here after installSMS(). For a
    // Sagem the item runs but sends nothing.
    QVERIFY(env.host.runMenuItem(MenuItem::SMSReadNew));
    QCOMPARE(env.log(), QStringList());
    Configuration.PhoneType = PhoneFamily::Siemens;
    QVERIFY(env.host.runMenuItem(MenuItem::SMSReadNew));
    QCOMPARE(env.smsList()->rowCount(), 4);
    // One on/off pair for both runs together: the Sagem run never went busy and the Siemens run
    // released it again.
    QCOMPARE(env.host.events.filter(u"busy"_s), QStringList({u"busy on"_s, u"busy off"_s}));
}

// A class with Q_OBJECT defined in a .cpp file needs its moc output included in that same file,
// after the class.
TELKAVO_TEST_MAIN(TestSMSMenu)
#include "tst_smsmenu.moc"

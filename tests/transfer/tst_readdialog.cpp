// The read dialog and its run: which boxes it ticks and offers, its range boxes, the
// order of its questions, probe and emptying, Esc stopping the whole run, the quick
// read through the progress window, and how the toolbar key opens it.

#include "../phonebook/PhoneBookTestSupport.h"

#include "alarms/AlarmSlots.h"
#include "phonebook/InstallPhoneBook.h"
#include "phonebook/NameReferences.h"
#include "platform/SettingsStore.h"
#include "support/TestMain.h"
#include "transfer/InstallTransfer.h"
#include "transfer/ReadFromPhoneDialog.h"
#include "transfer/ReadProgressWindow.h"
#include "transfer/ReadRanges.h"
#include "transfer/WriteToPhoneDialog.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestReadDialog : public QObject
{
    Q_OBJECT
private slots:
    void ticksByTab_data();
    void ticksByTab();
    void boxesOfListsWithoutReaderAreDisabled();
    void sagemOffersNoSpecialListNoQuickRead();
    void sagemReadsAndWritesEachPositionOnce_data();
    void sagemReadsAndWritesEachPositionOnce();
    void fullSimWithoutPhoneMemory_data();
    void fullSimWithoutPhoneMemory();
    void rangeBoxValue_data();
    void rangeBoxValue();
    void rangeBoxesKeepTheirLimits();
    void phoneSwitchedOffLeavesEveryList();
    void cancelAtAQuestionLeavesEveryList();
    void questionsComeBeforeAnythingIsSent();
    void newSMSListLeavesItsFile();
    void sagemAppendingMarksOnlyWhatCame_data();
    void sagemAppendingMarksOnlyWhatCame();
    void escStopsTheWholeRun();
    void alarmsNotReachedStayUnknown();
    void quickReadAddsFreeRowsOnlyInsideTheRange();
    void escInTheProgressWindow();
    void toolbarKeyWithAndWithoutTheDialog();

private:
    static QCheckBox *check(QWidget *dialog, const char *name)
    {
        return dialog->findChild<QCheckBox *>(QLatin1String(name));
    }
};

void TestReadDialog::ticksByTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("ticked");
    QTest::newRow("phone book") << 0 << QStringList({u"Check1"_s, u"Check2"_s, u"Check6"_s});
    QTest::newRow("SMS") << 1 << QStringList({u"Check3"_s});
    QTest::newRow("calls") << 2 << QStringList({u"Check4(0)"_s, u"Check4(1)"_s, u"Check4(2)"_s});
    QTest::newRow("alarms") << 3 << QStringList({u"Check5"_s});
}

void TestReadDialog::ticksByTab()
{
    QFETCH(int, tab);
    PhoneBookWorld w;
    for (ReadStep step : {ReadStep::SMS, ReadStep::CallLists, ReadStep::Alarms})
        w.host->hooks().registerReadStep(step, [](const ReadRun &) { return true; });
    ReadFromPhoneDialog dialog(*w.host, w.host->dialogParent());
    w.host->showList(ListKind(tab));
    dialog.prepareForActiveTab();
    QStringList ticked;
    for (const char *name :
         {"Check1", "Check2", "Check6", "Check3", "Check4(0)", "Check4(1)", "Check4(2)", "Check5"}) {
        if (check(&dialog, name)->isChecked())
            ticked << QLatin1String(name);
    }
    QTEST(ticked, "ticked");
    QCOMPARE(check(&dialog, "Check9")->isEnabled(), tab == 0);
    QCOMPARE(check(&dialog, "Check10")->isEnabled(), tab == 3);
    QCOMPARE(check(&dialog, "Check1")->text(), u"Seznam na SIM kartě   (1 - 100)"_s);
    QCOMPARE(check(&dialog, "Check2")->text(), u"Seznam v telefonu  (1 - 100)"_s);
}

void TestReadDialog::boxesOfListsWithoutReaderAreDisabled()
{
    PhoneBookWorld w;
    ReadFromPhoneDialog dialog(*w.host, w.host->dialogParent());
    w.host->showList(ListKind::SMS);
    dialog.prepareForActiveTab();
    for (const char *name : {"Check3", "Check7", "Check4(0)", "Check4(1)", "Check4(2)", "Check5"}) {
        QVERIFY2(!check(&dialog, name)->isEnabled(), name);
        QVERIFY2(!check(&dialog, name)->isChecked(), name);
    }
    // Nothing to read on this tab: the user is told, nothing is sent.
    w.dialogs->expectMessage(platform::MsgButton::Ok, u"Není vybrán žádný seznam"_s);
    dialog.runRead();
    QCOMPARE(w.newCommands(), QStringList());
    // Another main window's reader is not this one's.
    FakeHost other;
    other.hooks().registerReadStep(ReadStep::SMS, [](const ReadRun &) { return true; });
    dialog.prepareForActiveTab();
    QVERIFY(!check(&dialog, "Check3")->isEnabled());
    // The SMS reader arrives: its box is offered.
    w.host->hooks().registerReadStep(ReadStep::SMS, [](const ReadRun &) { return true; });
    dialog.prepareForActiveTab();
    QVERIFY(check(&dialog, "Check3")->isEnabled());
    QVERIFY(check(&dialog, "Check3")->isChecked());
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestReadDialog::sagemOffersNoSpecialListNoQuickRead()
{
    PhoneBookWorld w;
    Configuration.PhoneType = PhoneFamily::Sagem;
    for (ReadStep step : {ReadStep::SMS, ReadStep::CallLists, ReadStep::Alarms})
        w.host->hooks().registerReadStep(step, [](const ReadRun &) { return true; });
    ReadFromPhoneDialog dialog(*w.host, w.host->dialogParent());
    dialog.prepareForActiveTab();
    dialog.tickEverything();
    QVERIFY(check(&dialog, "Check1")->isChecked() && check(&dialog, "Check2")->isChecked());
    QVERIFY(check(&dialog, "Check3")->isChecked());
    for (const char *name : {"Check6", "Check4(0)", "Check5", "Check9"}) {
        QVERIFY2(!check(&dialog, name)->isEnabled(), name);
        QVERIFY2(!check(&dialog, name)->isChecked() || QByteArray(name) == "Check9", name);
    }
}

void TestReadDialog::sagemReadsAndWritesEachPositionOnce_data()
{
    // The SIM range is 1..100; on a Sagem both ranges lie in "MT" once the SIM range reaches
    // TelMin.
    QTest::addColumn<int>("telMin");
    QTest::addColumn<int>("telMax");
    QTest::addColumn<int>("last"); // every position 1..last once
    QTest::newRow("the default settings: the same range twice") << 1 << 100 << 100;
    QTest::newRow("ranges that overlap") << 51 << 150 << 150;
    QTest::newRow("ranges one after the other") << 101 << 250 << 250;
}

void TestReadDialog::sagemReadsAndWritesEachPositionOnce()
{
    QFETCH(int, telMin);
    QFETCH(int, telMax);
    QFETCH(int, last);
    PhoneBookWorld w({u"--family"_s, u"sagem"_s});
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    Configuration.PhoneType = PhoneFamily::Sagem;
    Configuration.TelMin = telMin;
    Configuration.TelMax = telMax;
    const auto eachOnce = [last](const QStringList &commands, const QString &prefix) {
        QStringList positions;
        for (const QString &c : commands.filter(prefix)) {
            // The range read that confirms the free positions is no read of one position.
            if (prefix == u"AT+CPBR="_s && c.contains(u','))
                continue;
            positions << c.mid(prefix.size()).section(u',', 0, 0);
        }
        QStringList expected;
        for (int p = 1; p <= last; ++p)
            expected << QString::number(p);
        return positions == expected;
    };
    {
        ReadFromPhoneDialog dialog(*w.host, w.host->dialogParent());
        dialog.prepareForActiveTab();
        dialog.tickEverything(); // "Načíst vše"
        dialog.runRead();
    }
    QVERIFY2(eachOnce(w.newCommands(), u"AT+CPBR="_s), "each position is read once");
    const QStringList rows = w.rows();
    QCOMPARE(rows.size(), last);
    QCOMPARE(rows.at(0).section(u'|', 0, 2), u"1|Jan Novák|+420603123456"_s);
    QCOMPARE(rows.at(last - 1).section(u'|', 0, 0), QString::number(last));
    // "Aktualizovat vše": one write a position.
    WriteToPhoneDialog dialog(*w.host, w.host->dialogParent());
    w.dialogs->expectMessage(platform::MsgButton::Yes, u"Opravdu aktualizovat data v telefonu ?"_s);
    dialog.runWrite(true);
    QVERIFY2(eachOnce(w.newCommands(), u"AT+CPBW="_s), "each position is written once");
    QCOMPARE(w.host->statusPanelText(MainPanel::Message), QString());
    // The settings keep their values.
    QCOMPARE(Configuration.SimMax, 100);
    QCOMPARE(Configuration.TelMin, telMin);
    QCOMPARE(Configuration.TelMax, telMax);
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestReadDialog::fullSimWithoutPhoneMemory_data()
{
    QTest::addColumn<bool>("quickRead");
    QTest::newRow("one position a command") << false;
    QTest::newRow("quick read") << true;
}

void TestReadDialog::fullSimWithoutPhoneMemory()
{
    // 250 SIM entries and no phone memory configured: the phone range boxes end at 0.
    QFETCH(bool, quickRead);
    PhoneBookWorld w({u"--state"_s, QStringLiteral(TELKAVO_PHONESIM_STATES "/phonebook-250.txt")});
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    Configuration.SimMax = 250;
    Configuration.TelMax = 0;
    Configuration.SpecialMax = 0;
    Configuration.TelBookQuickRead = quickRead;
    {
        ReadFromPhoneDialog dialog(*w.host, w.host->dialogParent());
        dialog.prepareForActiveTab(); // the phone book: SIM and phone memory
        dialog.runRead();
    }
    const QStringList reads = w.newCommands().filter(u"AT+CPBR="_s);
    QCOMPARE(reads.size(), quickRead ? 1 : 250);
    const QStringList rows = w.rows();
    QCOMPARE(rows.size(), 250);
    QCOMPARE(rows.last(), u"250|Jan Kučerová|+420603000250|1"_s);
    // "Aktualizovat vše": 250 rows, 250 writes, the last position once.
    WriteToPhoneDialog dialog(*w.host, w.host->dialogParent());
    w.dialogs->expectMessage(platform::MsgButton::Yes, u"Opravdu aktualizovat data v telefonu ?"_s);
    dialog.runWrite(true);
    const QStringList writes = w.newCommands().filter(u"AT+CPBW="_s);
    QCOMPARE(writes.size(), 250);
    QCOMPARE(writes.filter(u"AT+CPBW=250,"_s).size(), 1);
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestReadDialog::rangeBoxValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("number") << u"42"_s << 42;
    QTest::newRow("number and text") << u"12x"_s << 12;
    QTest::newRow("no number") << u"abc"_s << 0;
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("half to even, down") << u"2.5"_s << 2;
    QTest::newRow("half to even, up") << u"3.5"_s << 4;
    QTest::newRow("blank first") << u" 7"_s << 7;
}

void TestReadDialog::rangeBoxValue()
{
    QFETCH(QString, text);
    QTEST(RangeBoxValue(text), "value");
}

void TestReadDialog::rangeBoxesKeepTheirLimits()
{
    PhoneBookWorld w;
    ReadFromPhoneDialog dialog(*w.host, w.host->dialogParent());
    auto *from = dialog.findChild<QLineEdit *>(u"Text3"_s);
    auto *to = dialog.findChild<QLineEdit *>(u"Text4"_s);
    QCOMPARE(from->maxLength(), 3);
    auto loseFocus = [](QLineEdit *edit) {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(edit, &out);
    };
    from->setText(u"0"_s);
    loseFocus(from);
    QCOMPARE(from->text(), u"1"_s);
    to->setText(u"999"_s);
    loseFocus(to);
    QCOMPARE(to->text(), u"100"_s);
    from->setText(u"50"_s);
    to->setText(u"20"_s);
    loseFocus(to);
    QCOMPARE(to->text(), u"50"_s);
    to->setText(u"20"_s);
    loseFocus(from);
    QCOMPARE(from->text(), u"20"_s);
}

void TestReadDialog::phoneSwitchedOffLeavesEveryList()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    InstallTransfer(*w.host);
    bool smsRead = false;
    w.host->hooks().registerReadStep(ReadStep::SMS, [&smsRead](const ReadRun &) { return smsRead = true; });
    w.addRow(1, u"Jan"_s, u"603123456"_s, 1);
    w.addRow(7, u"Eva"_s, u"777"_s, 1);
    SMSRow sms;
    sms.position = u"   1"_s;
    sms.number = u"+420603123456"_s;
    w.host->list(ListKind::SMS)->addTopLevelItem(makeItem(sms));
    ShowSMSNames(*w.host);
    QVERIFY(w.phone->control(u"fault silence"_s));
    Configuration.TimeOut = 0.1F;
    w.host->hooks().runStep(MainStep::ReadFromPhoneUnseen);
    QCOMPARE(w.rows(), QStringList({u"1|Jan|603123456|1"_s, u"7|Eva|777|1"_s}));
    QCOMPARE(w.host->list(ListKind::SMS)->rowCount(), 1);
    QCOMPARE(cellText(w.host->list(ListKind::SMS)->row(0), SMSColumn::Number), u"Jan (1)"_s);
    QVERIFY(!w.host->state().PhoneBookModified);
    QCOMPARE(w.host->statusPanelText(MainPanel::Message), u" Chyba komunikace !!!"_s);
    QVERIFY(!smsRead);
    QVERIFY(!w.host->isBusy());
    QCOMPARE(w.newCommands(), QStringList({u"AT"_s}));
}

void TestReadDialog::cancelAtAQuestionLeavesEveryList()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    InstallTransfer(*w.host);
    w.host->hooks().registerReadStep(ReadStep::CallLists, [](const ReadRun &) { return true; });
    w.addRow(1, u"Jan"_s, u"603123456"_s, 1);
    w.host->state().PhoneBookModified = true;
    CallRow call;
    call.position = u"   1"_s;
    call.number = u"224123456"_s;
    w.host->list(ListKind::Calls)->addTopLevelItem(makeItem(call));
    ReadFromPhoneDialog dialog(*w.host, w.host->dialogParent());
    dialog.prepareForActiveTab();
    check(&dialog, "Check4(0)")->setChecked(true);
    w.dialogs->expectMessage(platform::MsgButton::Ok, u"Položky v telefonním seznamu budou přepsány ?"_s);
    w.dialogs->expectMessage(platform::MsgButton::Cancel, u"Seznam volání bude přepsán ?"_s);
    dialog.runRead();
    QCOMPARE(w.dialogs->last().title, u"Pozor"_s);
    QCOMPARE(w.dialogs->last().defaultButton, platform::MsgButton::Ok);
    QCOMPARE(w.rows(), QStringList({u"1|Jan|603123456|1"_s}));
    QCOMPARE(w.host->list(ListKind::Calls)->rowCount(), 1);
    QCOMPARE(w.newCommands(), QStringList());
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestReadDialog::questionsComeBeforeAnythingIsSent()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    int smsReads = 0;
    w.host->hooks().registerReadStep(ReadStep::SMS, [&](const ReadRun &) {
        ++smsReads;
        // The phone book was read before the SMS step.
        return w.host->list(ListKind::PhoneBook)->rowCount() > 0;
    });
    w.host->state().PhoneBookModified = true;
    w.host->state().SMSModified = true;
    w.addRow(9, u"stará"_s, u"1234"_s, 1);
    ReadFromPhoneDialog dialog(*w.host, w.host->dialogParent());
    dialog.prepareForActiveTab();
    check(&dialog, "Check3")->setChecked(true);
    check(&dialog, "Check2")->setChecked(false);
    check(&dialog, "Check6")->setChecked(false);
    Configuration.ReadEmpty = false;
    w.dialogs->expectMessage(platform::MsgButton::Ok, u"Položky v telefonním seznamu budou přepsány ?"_s);
    w.dialogs->expectMessage(platform::MsgButton::Ok, u"SMS seznam bude přepsán ?"_s);
    dialog.runRead();
    QCOMPARE(w.dialogs->asked().size(), 2);
    const QStringList sent = w.newCommands();
    QCOMPARE(sent.first(), u"AT"_s);
    QCOMPARE(sent.at(1), u"AT+CPBS=\"SM\""_s);
    QCOMPARE(w.rows().mid(0, 4),
             QStringList({u"1|Jan Novák|+420603123456|1"_s, u"2|Petra Šťastná|+420777654321|1"_s,
                          u"4|Čeněk Řezník|224123456|1"_s, u"5|Žofie Müller|+420602111222|1"_s}));
    QCOMPARE(smsReads, 1);
    QVERIFY(w.host->state().PhoneBookModified);
    QVERIFY(!AbortRequested());
    QCOMPARE(platform::SettingsStore::instance().read(u"General"_s, u"EmptySMS"_s), u"0"_s);
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestReadDialog::newSMSListLeavesItsFile()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    w.host->hooks().registerReadStep(ReadStep::SMS, [](const ReadRun &) { return true; });
    QStringList told;
    w.host->hooks().addNotificationReaction(HostNotification::ListLeftItsFile,
                                            [&] { told << u"left %1"_s.arg(w.host->state().SMSFilePath); });
    w.host->hooks().provideService(HostService::HideNewSMSTrayIcon, [&] { told << u"tray icon hidden"_s; });
    w.host->state().SMSFilePath = u"přijaté.sms"_s;
    w.host->showList(ListKind::SMS);
    ReadFromPhoneDialog dialog(*w.host, w.host->dialogParent());
    dialog.prepareForActiveTab();
    check(&dialog, "Check7")->setChecked(true);
    dialog.runRead();
    QCOMPARE(told, (QStringList{u"left "_s, u"tray icon hidden"_s}));
    QVERIFY(!w.host->state().SMSModified);
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestReadDialog::sagemAppendingMarksOnlyWhatCame_data()
{
    QTest::addColumn<bool>("markedBefore");
    QTest::addColumn<bool>("messageComes");
    QTest::addColumn<bool>("markedAfter");
    // Changes not saved yet keep their mark when nothing came: else the exit would drop
    // them without the question.
    QTest::newRow("unsaved, nothing came") << true << false << true;
    QTest::newRow("saved, nothing came") << false << false << false;
    QTest::newRow("saved, a message came") << false << true << true;
}

void TestReadDialog::sagemAppendingMarksOnlyWhatCame()
{
    QFETCH(bool, markedBefore);
    QFETCH(bool, messageComes);
    QFETCH(bool, markedAfter);
    PhoneBookWorld w({u"--family"_s, u"sagem"_s});
    QVERIFY(w.phone->isReady());
    Configuration.PhoneType = PhoneFamily::Sagem;
    Configuration.AppendReadSMS = true;
    Configuration.DelReadSMS = true;
    w.host->hooks().registerReadStep(ReadStep::SMS, [&](const ReadRun &) {
        if (messageComes) {
            SMSRow sms;
            sms.status = u"Nová"_s;
            w.host->list(ListKind::SMS)->addTopLevelItem(makeItem(sms));
        }
        return true;
    });
    w.host->state().SMSFilePath = u"přijaté.sms"_s;
    w.host->state().SMSModified = markedBefore;
    w.host->showList(ListKind::SMS);
    ReadFromPhoneDialog dialog(*w.host, w.host->dialogParent());
    dialog.prepareForActiveTab();
    // Appending: the list is neither asked about nor emptied.
    QVERIFY(!check(&dialog, "Check7")->isEnabled());
    dialog.runRead();
    QCOMPARE(w.host->state().SMSModified, markedAfter);
    QCOMPARE(w.host->list(ListKind::SMS)->rowCount(), messageComes ? 1 : 0);
    QVERIFY2(w.dialogs->problems().isEmpty(), qPrintable(w.dialogs->problems()));
}

void TestReadDialog::escStopsTheWholeRun()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    bool smsRead = false;
    w.host->hooks().registerReadStep(ReadStep::SMS, [&smsRead](const ReadRun &) { return smsRead = true; });
    Configuration.ReadEmpty = true;
    ReadFromPhoneDialog dialog(*w.host, w.host->dialogParent());
    dialog.prepareForActiveTab(); // SIM, phone memory and fixed dialling
    check(&dialog, "Check3")->setChecked(true);
    w.host->onPanel1 = [](const QString &text) {
        if (text == u"... načítám položku #2")
            RequestAbort(); // Esc in the main window
    };
    dialog.runRead();
    QCOMPARE(w.rows(), QStringList({u"1|Jan Novák|+420603123456|1"_s, u"2|Petra Šťastná|+420777654321|1"_s}));
    const QStringList sent = w.newCommands();
    QCOMPARE(sent.filter(u"CPBS"_s), QStringList({u"AT+CPBS=\"SM\""_s}));
    QVERIFY2(!smsRead, "the later steps of the run are skipped too");
    QCOMPARE(w.host->statusPanelText(MainPanel::Message), u" Přerušeno uživatelem "_s);
    QVERIFY(!AbortRequested());
    QVERIFY(!w.host->isBusy());
}

void TestReadDialog::alarmsNotReachedStayUnknown()
{
    // The alarm list is emptied for the read; a run that ends before the alarms must not
    // leave slots that the next write would delete in the phone.
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    bool alarmsRead = false;
    w.host->hooks().registerReadStep(ReadStep::Alarms, [&](const ReadRun &) { return alarmsRead = true; });
    ReportList *alarms = w.host->list(ListKind::Alarms);
    MakeAlarmSlots(alarms);
    AlarmRow used;
    used.position = alarmRowOf(alarms->row(0)).position;
    used.typeIcon = 1;
    used.type = u"1"_s;
    used.dateTime = u"2031/01/05  07:00"_s;
    writeRow(alarms->row(0), used);
    Configuration.AlmReadConfirm = false;
    ReadFromPhoneDialog dialog(*w.host, w.host->dialogParent());
    dialog.prepareForActiveTab();
    check(&dialog, "Check3")->setChecked(true);
    check(&dialog, "Check5")->setChecked(true);
    w.host->onPanel1 = [](const QString &text) {
        if (text == u"... načítám položku #2")
            RequestAbort(); // Esc in the main window
    };
    dialog.runRead();
    QVERIFY(!alarmsRead);
    for (int i = 0; i < alarms->rowCount(); ++i)
        QVERIFY2(IsUnknownAlarmSlot(alarmRowOf(alarms->row(i))), qPrintable(QString::number(i + 1)));
}

void TestReadDialog::quickReadAddsFreeRowsOnlyInsideTheRange()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    Configuration.TelBookQuickRead = true;
    Configuration.ReadEmpty = true;
    ReadFromPhoneDialog dialog(*w.host, w.host->dialogParent());
    dialog.prepareForActiveTab();
    check(&dialog, "Check2")->setChecked(false);
    dialog.findChild<QLineEdit *>(u"Text4"_s)->setText(u"10"_s);
    dialog.runRead();
    QStringList positions;
    for (const QString &row : w.rows())
        positions << row.section(u'|', 0, 0);
    std::sort(positions.begin(), positions.end(),
              [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    // SIM 1..10 and the fixed-dialling list were read; the phone memory was not.
    QStringList expected;
    for (int p = 1; p <= 10; ++p)
        expected << QString::number(p);
    for (int p = 201; p <= 225; ++p)
        expected << QString::number(p);
    QCOMPARE(positions, expected);
    QCOMPARE(w.newCommands(), QStringList({u"AT"_s, u"AT+CPBS=\"SM\""_s, u"AT+CPBR=1,10"_s,
                                           u"AT+CPBS=\"FD\""_s, u"AT+CPBR=1,25"_s}));
    QVERIFY(w.host->state().PhoneBookModified);
}

void TestReadDialog::escInTheProgressWindow()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    Configuration.ReadEmpty = true;
    PhoneBookReadPlan plan;
    plan.sim = plan.phone = plan.special = true;
    plan.simFrom = 1;
    plan.simTo = 100;
    plan.phoneFrom = 101;
    plan.phoneTo = 200;
    ReadProgressWindow window(*w.host, plan, w.host->dialogParent());
    QCOMPARE(window.objectName(), u"Form19"_s);
    QCOMPARE(window.windowTitle(), u"Moment, probíhá načítání ..."_s);
    QCOMPARE(window.stepLabel(0)->text(), u"seznam ze SIM karty"_s);
    QVERIFY(window.stepLabel(3)->isEnabled());
    QVERIFY(!window.stepLabel(4)->isVisibleTo(&window));
    // Esc as soon as the window shows, before its first command.
    QTimer::singleShot(0, &window, [&window] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &esc);
    });
    window.exec();
    QVERIFY(w.host->panelHistory.contains(u"Stisknuta kláv. ESC  (načítání bude přerušeno) !"_s));
    QCOMPARE(w.host->statusPanelText(MainPanel::Message), u"Přerušeno uživatelem !"_s);
    QCOMPARE(w.phoneBook()->rowCount(), 0);
    QCOMPARE(w.newCommands(), QStringList());
    QVERIFY(AbortRequested());
}

void TestReadDialog::toolbarKeyWithAndWithoutTheDialog()
{
    PhoneBookWorld w;
    QVERIFY(w.phone->isReady());
    InstallPhoneBook(*w.host);
    InstallTransfer(*w.host);
    QVERIFY(w.host->hasCommand(Command::ReadFromPhone));
    // Shown: "Zpět" reads nothing.
    QTimer::singleShot(0, w.host->dialogParent(), [&w] {
        auto *dialog = w.host->dialogParent()->findChild<QDialog *>(u"Form3"_s);
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), u"Parametry pro načtení dat z telefonu"_s);
        dialog->findChild<QPushButton *>(u"Command2"_s)->click();
    });
    w.host->runCommand(Command::ReadFromPhone);
    QCOMPARE(w.newCommands(), QStringList());
    // Unseen: read at once with the ranges from the settings.
    Configuration.NoReadDataDlg = true;
    Configuration.SimMax = 5;
    Configuration.TelBookQuickRead = true;
    Configuration.ReadEmpty = false;
    Configuration.SpecialMax = 0;
    w.host->runCommand(Command::ReadFromPhone);
    QCOMPARE(w.newCommands(), QStringList({u"AT"_s, u"AT+CPBS=\"SM\""_s, u"AT+CPBR=1,5"_s,
                                           u"AT+CPBS=\"ME\""_s, u"AT+CPBR=1,100"_s}));
    QCOMPARE(w.phoneBook()->rowCount(), 7);
    QVERIFY(Configuration.NoReadDataDlg);
    // The settings dialog applies new ranges: the boxes and captions follow.
    Configuration.SimMax = 60;
    w.host->hooks().notify(HostNotification::SettingsApplied);
    auto *dialog = w.host->dialogParent()->findChild<QDialog *>(u"Form3"_s);
    QCOMPARE(dialog->findChild<QLineEdit *>(u"Text4"_s)->text(), u"60"_s);
    QCOMPARE(check(dialog, "Check1")->text(), u"Seznam na SIM kartě   (1 - 60)"_s);
}

TELKAVO_TEST_MAIN(TestReadDialog)
#include "tst_readdialog.moc"

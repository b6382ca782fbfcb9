// "SMS zpráva" (Form7): filling, stepping with the save question, the delete of the shown
// message, the counts and captions.

#include "SMSTestSupport.h"
#include "host/CommandIds.h"
#include "lists/IconTables.h"
#include "lists/Twips.h"
#include "sms/InstallSMS.h"
#include "sms/SMSViewWindow.h"
#include "support/TestMain.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;
using platform::MsgButton;

namespace {
// The name has to be the object name of an existing line edit in the window, because the pointer
// found is used directly. The texts are compared exactly, trailing spaces included.
QString box(SMSViewWindow &w, const char *name)
{
    return w.findChild<QLineEdit *>(QLatin1String(name))->text();
}
QAction *action(SMSViewWindow &w, const char *name)
{
    return w.findChild<QAction *>(QLatin1String(name));
}
QPlainTextEdit *textBox(SMSViewWindow &w)
{
    return w.findChild<QPlainTextEdit *>(u"Text5"_s);
}
} // namespace

// Each test builds its own environment and rows, makes one row current, then creates a window and
// calls fillFromCurrentRow() by hand. An answer to a message box has to be queued with
// expectMessage() before the action that raises the box, because trigger() and close() run their
// handlers before they return.
class TestSMSViewWindow : public QObject
{
    Q_OBJECT
private slots:
    void fillingMarksReadAndFormats();
    void answeredStatusAndTextModeRow();
    void stepsWithTheSaveQuestion();
    void captionAndCount_data();
    void captionAndCount();
    void deleteRemovesOnlyTheShownMessage();
    void deleteOfTheOnlyRow_data();
    void deleteOfTheOnlyRow();
    void geometryIsKept();
    void mailFieldsOfAGatewayMessage();
};

// Filling is not read-only: it turns a new message into a read one in the list, so the test checks
// both the boxes of the window and the row behind them.
void TestSMSViewWindow::fillingMarksReadAndFormats()
{
    SMSTestEnvironment env;
    SMSRow row = smsRow(u"   3"_s, u"Nová"_s, u"Jan Novák (1)"_s, u"Ahoj\nTy"_s, u"02/08/29,10:15:00"_s);
    row.realNumber = u"+420603123456"_s;
    QTreeWidgetItem *item = env.addRow(row);
    env.smsList()->setCurrentItem(item);
    SMSViewWindow w(env.host, nullptr);
    w.fillFromCurrentRow();
    // The box shows the change of status, while the row's cell below holds just the resulting one.
    QCOMPARE(box(w, "Text2"), u"Nová -> Přečtena"_s);
    QCOMPARE(SmallIcon(item), SMSStatusIcon::Read);
    QCOMPARE(cellText(item, SMSColumn::Status), u"Přečtena"_s);
    QVERIFY(env.host.state().SMSModified);
    QCOMPARE(box(w, "Text1"), u"Pozice : 3"_s);
    // The stored date runs year/month/day: 02/08/29 is shown as 29.08.2002, and the comma before
    // the time gives way to two spaces.
    QCOMPARE(box(w, "Text3"), u"29.08.2002  10:15:00"_s);
    // The real number comes first, then three spaces and the name. The "(1)" is cut from the name
    // but the space before it stays, hence the trailing space.
    QCOMPARE(box(w, "Text4"), u"+420603123456   Jan Novák "_s);
    QCOMPARE(textBox(w)->toPlainText(), u"Ahoj\nTy"_s);
    QVERIFY(item->isSelected());
    // With a single row there is no neighbour in either direction, so both steps are disabled.
    QVERIFY(!action(w, "mnuZpravaPrev")->isEnabled());
    QVERIFY(!action(w, "mnuZpravaNext")->isEnabled());
    QCOMPARE(action(w, "mnuZpravaDelete")->text(), u"Smazat ..."_s);
}

void TestSMSViewWindow::answeredStatusAndTextModeRow()
{
    SMSTestEnvironment env;
    Configuration.SMSBasket = true;
    Configuration.PathSMSBasket = env.dir.filePath(u"kos.sms"_s);
    env.addRow(smsRow(QString(), u"Přečtena+"_s, u"1"_s, u"a"_s));
    // The date here has two spaces where the other format has a comma, which changes how it is
    // shown at the end of this test.
    SMSRow sagem = smsRow(u"  31"_s, u"Nová"_s, u"2"_s, u"b"_s, u"05/03/12  10:15:00"_s);
    sagem.statusIcon = MemoryIcon::PhoneMemory;
    QTreeWidgetItem *second = env.addRow(sagem);
    env.smsList()->setCurrentItem(env.smsList()->row(0));
    SMSViewWindow w(env.host, nullptr);
    w.fillFromCurrentRow();
    QCOMPARE(box(w, "Text2"), u"Přečtena s odpovědí"_s);
    QCOMPARE(box(w, "Text1"), QString());
    // Not in the phone, basket on, another list shown: the delete asks nothing.
    QCOMPARE(action(w, "mnuZpravaDelete")->text(), u"Smazat"_s);
    env.smsList()->setCurrentItem(second);
    w.fillFromCurrentRow();
    // A text-mode row carries its memory icon: nothing is marked read.
    QCOMPARE(box(w, "Text2"), u"Nová"_s);
    QCOMPARE(SmallIcon(second), MemoryIcon::PhoneMemory);
    // For this format the converted date is put in front of the whole stored text: 05/03/12 gives
    // 12.03.2005, followed by the original date and time unchanged.
    QCOMPARE(box(w, "Text3"), u"12.03.2005  05/03/12  10:15:00"_s);
}

// Runs through the three answers to the save question: Cancel stays on the row and keeps the edit,
// No moves on and drops it, Yes stores it in the row being left and then moves.
void TestSMSViewWindow::stepsWithTheSaveQuestion()
{
    SMSTestEnvironment env;
    for (const QString &t : {u"one"_s, u"two"_s, u"three"_s})
        env.addRow(smsRow(QString(), u"Přečtena"_s, u"1"_s, t));
    env.smsList()->setCurrentItem(env.smsList()->row(0));
    SMSViewWindow w(env.host, nullptr);
    w.fillFromCurrentRow();
    w.show();
    QVERIFY(action(w, "mnuZpravaNext")->isEnabled());

    // Replacing the text from code counts as an edit too, which the star in the title shows.
    textBox(w)->setPlainText(u"edited\nline"_s);
    QCOMPARE(w.windowTitle(), u"SMS zpráva *"_s);
    env.dialogs.expectMessage(MsgButton::Cancel, u"Text zprávy byl změněn, uložit změny ?   "_s);
    action(w, "mnuZpravaNext")->trigger();
    QCOMPARE(env.smsList()->currentItem(), env.smsList()->row(0));
    QCOMPARE(textBox(w)->toPlainText(), u"edited\nline"_s);

    env.dialogs.expectMessage(MsgButton::No);
    action(w, "mnuZpravaNext")->trigger();
    QCOMPARE(env.smsList()->currentItem(), env.smsList()->row(1));
    QCOMPARE(cellText(env.smsList()->row(0), SMSColumn::Text), u"one"_s);
    // The selection has to follow the current row, otherwise the row just left would remain
    // selected beside the new one.
    QVERIFY(!env.smsList()->row(0)->isSelected());
    QCOMPARE(w.windowTitle(), u"SMS zpráva "_s);

    textBox(w)->setPlainText(u"new\ntext"_s);
    env.dialogs.expectMessage(MsgButton::Yes);
    action(w, "mnuZpravaPrev")->trigger();
    // The text goes to row 1, where it was typed, and not to row 0, which the step arrives at.
    QCOMPARE(cellText(env.smsList()->row(1), SMSColumn::Text), u"new\ntext"_s);
    QCOMPARE(env.smsList()->currentItem(), env.smsList()->row(0));
    QVERIFY(!action(w, "mnuZpravaPrev")->isEnabled());
    // On the first row "Předchozí" does nothing.
    action(w, "mnuZpravaPrev")->trigger();
    QCOMPARE(env.smsList()->currentItem(), env.smsList()->row(0));
    w.close();
}

void TestSMSViewWindow::captionAndCount_data()
{
    QTest::addColumn<int>("phoneType");
    QTest::addColumn<QString>("count");
    // "abcde\nfghij" is 5 + 1 + 5 = 11 characters when the line break counts as one. The other
    // phone type counts the break as two, which makes 12.
    QTest::newRow("Siemens") << 1 << u"11 znaků "_s;
    QTest::newRow("Sagem") << 0 << u"12 znaků "_s;
}

void TestSMSViewWindow::captionAndCount()
{
    QFETCH(int, phoneType);
    QFETCH(QString, count);
    SMSTestEnvironment env;
    Configuration.PhoneType = PhoneFamily(phoneType);
    env.smsList()->setCurrentItem(env.addRow(smsRow(QString(), u"Přečtena"_s, u"1"_s, u"abcde\nfghij"_s)));
    SMSViewWindow w(env.host, nullptr);
    w.fillFromCurrentRow();
    const QList<QLabel *> labels = w.findChildren<QLabel *>();
    bool found = false;
    // The label is found by its text, so the expected count has to match it whole, including the
    // space at the end.
    for (const QLabel *label : labels)
        found = found || label->text() == count;
    QVERIFY2(found, qPrintable(count));
    QCOMPARE(w.windowTitle(), u"SMS zpráva "_s);
}

void TestSMSViewWindow::deleteRemovesOnlyTheShownMessage()
{
    SMSTestEnvironment env;
    env.installSMS();
    // Which list is shown affects whether the delete asks, so the SMS list is brought up before
    // the window exists.
    env.host.showList(ListKind::SMS);
    env.addRow(smsRow(QString(), u"Přečtena"_s, u"1"_s, u"selected before"_s))->setSelected(true);
    QTreeWidgetItem *shown = env.addRow(smsRow(QString(), u"Přečtena"_s, u"1"_s, u"shown"_s));
    env.addRow(smsRow(QString(), u"Přečtena"_s, u"1"_s, u"third"_s));
    // NoUpdate makes this row current without touching the selection. The first row stays
    // selected, so a delete that worked on the selection would take the wrong message.
    env.smsList()->setCurrentItem(shown, 0, QItemSelectionModel::NoUpdate);
    SMSViewWindow w(env.host, nullptr);
    w.fillFromCurrentRow();
    w.show();
    env.dialogs.expectMessage(MsgButton::Yes, u"Opravdu v programu vymazat SMS položku(y) ?     "_s);
    action(w, "mnuZpravaDelete")->trigger();
    QStringList left;
    for (const SMSRow &row : env.rows())
        left << row.text;
    QCOMPARE(left, QStringList({u"selected before"_s, u"third"_s}));
    // Other rows remain, so the window stays open; it closes when the last one is deleted.
    QVERIFY(w.isVisible());
    w.close();
}

void TestSMSViewWindow::deleteOfTheOnlyRow_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("deleted: the window closes") << true;
    QTest::newRow("not deleted: the edit stays") << false;
}

void TestSMSViewWindow::deleteOfTheOnlyRow()
{
    QFETCH(bool, confirmed);
    SMSTestEnvironment env;
    env.installSMS();
    env.host.showList(ListKind::SMS);
    env.smsList()->setCurrentItem(env.addRow(smsRow(QString(), u"Přečtena"_s, u"1"_s, u"stored"_s)));
    SMSViewWindow w(env.host, nullptr);
    w.fillFromCurrentRow();
    w.show();
    // The unsaved edit is there for the refused delete: answering No must lose neither the typed
    // text nor the star.
    textBox(w)->setPlainText(u"typed\nby hand"_s);
    env.dialogs.expectMessage(confirmed ? MsgButton::Yes : MsgButton::No, u"Opravdu v programu vymazat"_s);
    action(w, "mnuZpravaDelete")->trigger();
    if (confirmed) {
        QCOMPARE(env.smsList()->rowCount(), 0);
        QVERIFY(!w.isVisible());
        return;
    }
    // The row still has its old text, since a refused delete does not save the edit either.
    QCOMPARE(env.rows().at(0).text, u"stored"_s);
    QCOMPARE(textBox(w)->toPlainText(), u"typed\nby hand"_s);
    QCOMPARE(w.windowTitle(), u"SMS zpráva *"_s);
    // Closing still asks about it.
    env.dialogs.expectMessage(MsgButton::Yes, u"Text zprávy byl změněn, uložit změny ?   "_s);
    w.close();
    QCOMPARE(env.rows().at(0).text, u"typed\nby hand"_s);
    QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));
}

void TestSMSViewWindow::geometryIsKept()
{
    SMSTestEnvironment env;
    env.smsList()->setCurrentItem(env.addRow(smsRow(QString(), u"Přečtena"_s, u"1"_s, u"a"_s)));
    {
        // The inner block destroys the first window before the settings are read and the second
        // window is built from them.
        SMSViewWindow w(env.host, nullptr);
        w.fillFromCurrentRow();
        w.show();
        w.resize(TwipsToPixels(7000), TwipsToPixels(5000));
        // The item starts checked, so one trigger switches the mail fields off, and "False" is
        // what gets stored.
        action(w, "mnuMailShow")->trigger();
        w.close();
    }
    QCOMPARE(platform::GetSetting(u"General"_s, u"SMSViewMail"_s), u"False"_s);
    // The width passes through whole pixels, so it cannot come back exactly. At 96 dpi a pixel is
    // 15 twips: 7000 becomes 466 or 467 pixels, which is 6990 or 7005 twips.
    QVERIFY(qAbs(platform::GetSetting(u"Window"_s, u"SMSViewWidth"_s).toInt() - 7000) < 30);
    QCOMPARE(platform::GetSetting(u"Window"_s, u"SMSViewWindowState"_s), u"0"_s);
    SMSViewWindow again(env.host, nullptr);
    // The second window is never filled or shown, so the state checked here comes from its
    // construction alone.
    QVERIFY(!action(again, "mnuMailShow")->isChecked());
    QVERIFY(qAbs(again.width() - TwipsToPixels(7000)) < 3);
}

void TestSMSViewWindow::mailFieldsOfAGatewayMessage()
{
    SMSTestEnvironment env;
    // The address box is expected to hold just the part of the text between the "Z emailu" prefix
    // and the colon.
    env.smsList()->setCurrentItem(
        env.addRow(smsRow(QString(), u"Přečtena"_s, u"999111"_s, u"Z emailu jan@firma.cz: Ahoj"_s)));
    env.addRow(smsRow(QString(), u"Přečtena"_s, u"1"_s, u"plain"_s));
    SMSViewWindow w(env.host, nullptr);
    w.fillFromCurrentRow();
    QCOMPARE(box(w, "Text6"), u"jan@firma.cz"_s);
    QVERIFY(action(w, "mnuMailEmail")->isEnabled());
    QVERIFY(action(w, "EMail")->isEnabled());
    // Answering by SMS needs the compose window: greyed.
    QVERIFY(!action(w, "mnuMailSMS")->isEnabled());
    // The window has to be on screen for the visibility check further down: a child of a hidden
    // window reports itself as not visible in any case.
    w.show();
    action(w, "mnuZpravaNext")->trigger();
    // Stepping to a plain message has to empty the box, or the address of the previous message
    // would stay.
    QCOMPARE(box(w, "Text6"), QString());
    QVERIFY(!action(w, "mnuMailEmail")->isEnabled());
    // Fields hidden: the e-mail box and its items go, and the next fill keeps them off.
    action(w, "mnuMailShow")->trigger();
    QVERIFY(!w.findChild<QLineEdit *>(u"Text6"_s)->isVisible());
    QVERIFY(!action(w, "EMail")->isVisible());
    // This returns to the message whose address was shown at the start; with the fields hidden it
    // is no longer filled in.
    action(w, "mnuZpravaPrev")->trigger();
    QVERIFY(!action(w, "mnuMailEmail")->isEnabled());
    QCOMPARE(box(w, "Text6"), QString());
    w.close();
}

TELKAVO_TEST_MAIN(TestSMSViewWindow)
#include "tst_smsviewwindow.moc"

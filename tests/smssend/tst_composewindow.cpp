// The compose window against the simulated phone: sending parts to recipients with a
// refused part, the send-error dialog's ways, the sent-SMS file, text mode on a Sagem,
// storing in the phone and the close question after a failed save.

#include "SentParts.h"
#include "sms/SMSTestSupport.h"
#include "sms/TextModeSMS.h"
#include "smssend/ComposeWindow.h"
#include "smssend/InstallCompose.h"
#include "smssend/MessageParts.h"
#include "smssend/PartPreviewWindow.h"
#include "smssend/SendErrorDialog.h"
#include "support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

const QString kFirst = u"603111222"_s;
const QString kSecond = u"604333444"_s;

// Runs f on the modal window of that name as soon as it shows.
void whenModal(const QString &objectName, std::function<void(QWidget *)> f)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, objectName, f] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w->objectName() != objectName)
            return;
        timer->stop();
        timer->deleteLater();
        f(w);
    });
    timer->start();
}

void click(QWidget *dialog, const QString &button)
{
    auto *b = dialog->findChild<QPushButton *>(button);
    QVERIFY2(b, qPrintable(button));
    b->click();
}

QString czechText()
{
    // 200 characters with Czech letters and blanks: two parts of at most 160.
    QString text;
    while (text.size() < 200)
        text += u"Příliš žluťoučký kůň úpěl ďábelské ódy. "_s;
    return text.left(200);
}

// The sent-SMS file in the test's folder, records for every recipient or for the first.
void useSentFile(SMSTestEnvironment &env, bool forAll)
{
    Configuration.SaveSMS = true;
    Configuration.SaveSMSForAll = forAll;
    Configuration.PathSaveSMS = env.dir.filePath(u"sent.sms"_s);
}

// The records of an SMS file, without its header line.
QStringList recordsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = platform::fromCodePage(file.readAll()).split(u"\r\n"_s);
    lines.removeAll(QString());
    if (!lines.isEmpty())
        lines.removeFirst();
    return lines;
}

} // namespace

class TestComposeWindow : public QObject
{
    Q_OBJECT
private slots:
    void sendsPartsWithTheReportOnTheLastAndReportsTheRefused();
    void errorDialogWays_data();
    void errorDialogWays();
    void oneRecordForAllAfterFullSuccess();
    void textModeOnSagem();
    void newSMSStoresInThePhoneAndRefusesNoNumber();
    void errorDialogStoreSaysWhatWasCut();
    void failedSaveKeepsTheCloseQuestion();
    void replyMarksTheRowChosenAtOpening();
    void previewText();
    void previewShowsLineFeedsAsBreaksOnlyWhenTicked();
    void pickerKeyFilterAndModes();
    void deleteAndBackspaceInRecipients_data();
    void deleteAndBackspaceInRecipients();
    void storeItemCaptionByOpener();
    void saveCommandAppendsWithoutAReplaceQuestion();
    void charactersTheFileCannotHoldAreSavedOnlyWhenAgreed_data();
    void charactersTheFileCannotHoldAreSavedOnlyWhenAgreed();
    void emailTemplateWritesBlankGatewayBack();
    void sentFileLossIsToldAfterTheSend_data();
    void sentRecordHoldsWhatWasSent_data();
    void sentRecordHoldsWhatWasSent();
    void insertTextFile_data();
    void insertTextFile();
    void sentFileLossIsToldAfterTheSend();
};

void TestComposeWindow::sendsPartsWithTheReportOnTheLastAndReportsTheRefused()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    Configuration.SaveSMS = true;
    Configuration.SaveSMSForAll = true;
    Configuration.PathSaveSMS = env.dir.filePath(u"sent.sms"_s);
    const QString text = czechText();
    ComposeRequest request;
    request.recipients = kFirst + u"; "_s + kSecond + u"; "_s;
    request.text = text;
    auto *window = new ComposeWindow(env.host, request);
    window->show();
    QVERIFY(env.host.state().ComposeWindowOpen);
    window->findChild<QAction *>(u"Ack"_s)->trigger(); // delivery report for this message
    // The preview before sending brings the window's activation again: the option stays.
    window->findChild<QCheckBox *>(u"Check7"_s)->click();
    whenModal(u"Form8a"_s, [&](QWidget *preview) { click(preview, u"Command1"_s); });
    // Recipient 1's second part is refused by the phone.
    QVERIFY(env.phone->control(u"refuse cmgs next 2"_s));
    QString status;
    QString failedList;
    whenModal(u"Form8_"_s, [&](QWidget *dialog) {
        status = dialog->findChild<QStatusBar *>(u"StatusBar1"_s)->currentMessage();
        failedList = dialog->findChild<QPlainTextEdit *>(u"Text1"_s)->toPlainText();
        click(dialog, u"Command1"_s);
    });
    window->sendCommand();
    QCOMPARE(failedList, kFirst + u";\n"_s);
    QCOMPARE(status, u"Stav odeslání :  1 chybně  (1 správně)"_s);

    // What the phone reads: the letters without their accents where its alphabet has none
    // ("é" it has); the cut falls after the fourth sentence.
    const QString sentence = u"Prilis zlutoucky kun upel dabelské ody."_s;
    const QString phone1 = QStringList(4, sentence).join(u' ');
    const QString phone2 = sentence;
    QCOMPARE(SentParts(env.log()),
             QStringList({SentPartLine(kFirst, phone1), SentPartLine(kFirst, phone2, true),
                          SentPartLine(kSecond, phone1), SentPartLine(kSecond, phone2, true)}));
    QCOMPARE(env.log().size(), 8); // nothing else on the wire
    // Only the recipient served whole gets a record; the window stays open, not busy.
    QFile sent(Configuration.PathSaveSMS);
    QVERIFY(sent.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = sent.readAll().split('\n');
    QCOMPARE(lines.size(), 3); // the header, one record, the empty rest after its CR LF
    QVERIFY(lines.at(1).startsWith(";Odesl"));
    QVERIFY(lines.at(1).contains(";" + kSecond.toLatin1() + ";"));
    QVERIFY(!lines.at(1).contains(kFirst.toLatin1()));
    QVERIFY(window->isVisible());
    QVERIFY(!window->busy());
    QVERIFY(!env.host.isBusy());
    QCOMPARE(window->recipientsText(), request.recipients);
    window->close();
    QVERIFY(!env.host.state().ComposeWindowOpen);
    QVERIFY(env.dialogs.problems().isEmpty());
}

void TestComposeWindow::errorDialogWays_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("recipientsAfter");
    QTest::addColumn<bool>("openAfter");
    QTest::addColumn<int>("commandsAfterFailure");
    QTest::newRow("resend") << u"Command2(0)"_s << kFirst + u";"_s << true << 2;
    QTest::newRow("back with the failed") << u"Command2(1)"_s << kFirst + u";"_s << true << 0;
    QTest::newRow("back with all") << u"Command1"_s << kFirst + u"; "_s + kSecond + u"; "_s << true << 0;
    QTest::newRow("quit") << u"Command3"_s << QString() << false << 0;
    QTest::newRow("store in the phone") << u"Command4"_s << QString() << false << 3;
}

void TestComposeWindow::errorDialogWays()
{
    QFETCH(QString, button);
    QFETCH(QString, recipientsAfter);
    QFETCH(bool, openAfter);
    QFETCH(int, commandsAfterFailure);
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    ComposeRequest request;
    request.recipients = kFirst + u"; "_s + kSecond + u"; "_s;
    request.text = u"Ahoj"_s;
    QPointer<ComposeWindow> window = new ComposeWindow(env.host, request);
    window->show();
    // Typed after showing, with letters that the phone gets without their accents.
    window->findChild<QPlainTextEdit *>(u"Text2"_s)->setPlainText(u"ďábelské ódy"_s);
    QVERIFY(env.phone->control(u"refuse cmgs next 1"_s));
    whenModal(u"Form8_"_s, [&](QWidget *dialog) { click(dialog, button); });
    // "Ukončit odeslání" closes through the normal path: the unsaved message is asked about.
    if (button == u"Command3")
        env.dialogs.expectMessage(platform::MsgButton::No, u"Uložit změny  ?"_s);
    window->sendCommand();
    // Failure 1, success 2, then what the button did.
    QCOMPARE(env.log().size(), 4 + commandsAfterFailure);
    if (button == u"Command4") {
        QVERIFY(env.log().at(4).startsWith(u"AT+CMGW="_s));
        // Stored from the send mode: no row in the SMS list.
        QCOMPARE(env.smsList()->rowCount(), 0);
    }
    if (button == u"Command2(0)")
        QCOMPARE(SentParts(env.log().mid(4)), QStringList{SentPartLine(kFirst, u"dabelské ody"_s)});
    QTRY_COMPARE(!window.isNull() && window->isVisible(), openAfter);
    if (openAfter) {
        QCOMPARE(window->recipientsText(), recipientsAfter);
        QCOMPARE(window->typedText(), u"ďábelské ódy"_s);
        QVERIFY(!window->busy());
        // Back from the dialog the send command is offered again.
        QVERIFY(window->findChild<QAction *>(u"mnuSend"_s)->isEnabled());
        QVERIFY(window->findChild<QAction *>(u"Send"_s)->isEnabled());
        // Unsent to someone: closing asks about the message.
        if (button != u"Command2(0)")
            env.dialogs.expectMessage(platform::MsgButton::No, u"Uložit změny  ?"_s);
        window->close();
    }
    QTRY_VERIFY(window.isNull());
    QVERIFY(!env.host.isBusy());
    QVERIFY(!env.host.state().ComposeWindowOpen);
}

void TestComposeWindow::oneRecordForAllAfterFullSuccess()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    Configuration.SaveSMS = true;
    Configuration.SaveSMSForAll = false;
    Configuration.PathSaveSMS = env.dir.filePath(u"sent.sms"_s);
    env.host.state().SMSFilePath = Configuration.PathSaveSMS;
    ComposeRequest request;
    request.recipients = kFirst + u"; "_s + kSecond;
    request.text = u"Dva\r\nřádky"_s;
    auto *window = new ComposeWindow(env.host, request);
    window->show();
    window->sendCommand();
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u"Všechny zprávy byly úspěšně odeslány."_s);
    QCOMPARE(window->sendState(), u"Odeslána"_s);
    QFile sent(Configuration.PathSaveSMS);
    QVERIFY(sent.open(QIODevice::ReadOnly));
    const QString content = QString::fromLatin1(sent.readAll());
    QCOMPARE(content.count(u"\r\n"_s), 2); // the header and one record
    QVERIFY(content.contains(u";"_s + kFirst + u";"_s));
    QVERIFY(!content.contains(kSecond));
    // The list shows that file: the record became its last row, the list unmodified.
    QCOMPARE(env.rows().size(), 1);
    QCOMPARE(env.rows().at(0).status, u"Odeslána"_s);
    QCOMPARE(env.rows().at(0).text, u"Dva\nřádky"_s);
    QVERIFY(!env.host.state().SMSModified);
    QCOMPARE(platform::GetSetting(u"Window"_s, u"SMSWindowLastNum1"_s), request.recipients);
    // Sent: closing asks nothing.
    window->close();
    QVERIFY(env.dialogs.asked().isEmpty());
}

void TestComposeWindow::textModeOnSagem()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone({}, {u"--family"_s, u"sagem"_s}));
    Configuration.PhoneType = PhoneFamily::Sagem;
    ComposeRequest request;
    request.recipients = kFirst;
    request.text = u"Ahoj\r\nok"_s;
    auto *window = new ComposeWindow(env.host, request);
    window->show();
    window->sendCommand();
    QCOMPARE(env.log(), QStringList({u"AT+CMGF=1"_s, u"AT+CMGS=\"603111222\""_s, u"Ahoj\\r\\nok\\x1a"_s}));
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u"Zpráva byla úspěšně odeslána."_s);
    // A refused text whose echo holds "+CMGS:" and an "OK" line is no success.
    QVERIFY(env.phone->control(u"refuse cmgs to 603111222"_s));
    window->findChild<QPlainTextEdit *>(u"Text2"_s)->setPlainText(u"+CMGS: 7\nOK"_s);
    whenModal(u"Form8_"_s, [&](QWidget *dialog) { click(dialog, u"Command1"_s); });
    window->sendCommand();
    QVERIFY(!window->allSent());
    QVERIFY(!TextModeSendConfirmed(u"+CMGS: 7\r\nOK\r\n\r\nOK\r\n"_s, u"+CMGS: 7\r\nOK"_s));
    QVERIFY(TextModeSendConfirmed(u"ok\r\n\r\n+CMGS: 3\r\n\r\nOK\r\n"_s, u"ok"_s));
    env.dialogs.expectMessage(platform::MsgButton::No, u"Uložit změny  ?"_s);
    window->close();
}

void TestComposeWindow::newSMSStoresInThePhoneAndRefusesNoNumber()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    ComposeRequest request;
    request.mode = ComposeMode::NewInPhone;
    request.recipients = u"12\"3"_s;
    request.text = u"Uložit"_s;
    QPointer<ComposeWindow> window = new ComposeWindow(env.host, request);
    window->show();
    QCOMPARE(window->windowTitle(), u"Nová SMS"_s);
    env.dialogs.expectMessage(platform::MsgButton::Ok, u"není platné telefonní číslo"_s);
    window->sendCommand();
    QCOMPARE(env.log(), QStringList());
    QVERIFY(window->isVisible());
    window->setRecipientsText(kFirst);
    window->sendCommand();
    QVERIFY(env.log().value(0).startsWith(u"AT+CMGW="_s));
    QTRY_VERIFY(window.isNull());
    QCOMPARE(env.rows().size(), 1);
    QCOMPARE(env.rows().at(0).status, u"Neodesl."_s);
    QVERIFY(!env.host.isBusy());
}

void TestComposeWindow::errorDialogStoreSaysWhatWasCut()
{
    // A message of two parts whose sending failed: the dialog stores its first 160
    // characters, and the user is told that the rest did not go.
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    ComposeRequest request;
    request.recipients = kFirst;
    request.text = QString(160, u'a') + u"0123456789"_s;
    QPointer<ComposeWindow> window = new ComposeWindow(env.host, request);
    window->show();
    QVERIFY(env.phone->control(u"refuse cmgs next 1"_s));
    whenModal(u"Form8_"_s, [&](QWidget *dialog) { click(dialog, u"Command4"_s); });
    env.dialogs.expectMessage(platform::MsgButton::Ok,
                              u"konec textu nebyl uložen (znaků: 10): „0123456789“"_s);
    window->sendCommand();
    const QStringList log = env.log();
    const auto stored = std::find_if(log.cbegin(), log.cend(),
                                     [](const QString &line) { return line.startsWith(u"AT+CMGW="_s); });
    QVERIFY(stored != log.cend());
    // The phone got the first 160 characters: a user-data length of A0.
    QVERIFY2((stored + 1)->contains(u"0000B4A0"_s), qPrintable(*(stored + 1)));
    QTRY_VERIFY(window.isNull());
    QVERIFY(env.dialogs.problems().isEmpty());
}

void TestComposeWindow::failedSaveKeepsTheCloseQuestion()
{
    SMSTestEnvironment env;
    ComposeRequest request;
    request.recipients = kFirst;
    auto *window = new ComposeWindow(env.host, request);
    window->show();
    window->findChild<QPlainTextEdit *>(u"Text2"_s)->setPlainText(u"změna"_s);
    QVERIFY(window->changed());
    env.dialogs.expectSaveFile(env.dir.filePath(u"no/such/folder/x.sms"_s));
    env.dialogs.expectMessage(platform::MsgButton::Cancel, u"Soubor : "_s);
    window->saveCommand();
    QVERIFY(window->changed());
    // Closing still asks; Cancel keeps the window.
    env.dialogs.expectMessage(platform::MsgButton::Cancel, u"Uložit změny  ?"_s);
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    env.dialogs.expectMessage(platform::MsgButton::No, u"Uložit změny  ?"_s);
    QVERIFY(window->close());
    QVERIFY(env.dialogs.problems().isEmpty());
}

void TestComposeWindow::replyMarksTheRowChosenAtOpening()
{
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    InstallCompose(env.host);
    QTreeWidgetItem *answered = env.addRow(smsRow(u"   1"_s, u"Přečtena"_s, kFirst, u"Dotaz"_s));
    QTreeWidgetItem *other = env.addRow(smsRow(u"   2"_s, u"Přečtena"_s, kSecond, u"Jiná"_s));
    env.smsList()->setCurrentItem(answered);
    QVERIFY(env.host.runMenuItem(MenuItem::SMSReplyToSender));
    ComposeWindow *window = ComposeWindow::openIn(env.host);
    QVERIFY(window);
    QCOMPARE(window->recipientsText(), kFirst);
    window->findChild<QPlainTextEdit *>(u"Text2"_s)->setPlainText(u"Odpověď"_s);
    // The list's current row moves while the window is open: the answered row is still marked.
    env.smsList()->setCurrentItem(other);
    window->sendCommand();
    QCOMPARE(smsRowOf(answered).status, u"Přečtena+"_s);
    QCOMPARE(smsRowOf(other).status, u"Přečtena"_s);
    QVERIFY(env.host.state().SMSModified);
    window->close();
}

void TestComposeWindow::previewText()
{
    const QString preview = PartPreviewText(QString(170, u'x'), true, true, true);
    const QString dashes(9, QChar(0x2014));
    QVERIFY(preview.startsWith(QChar(12) + dashes + u"    #1   [159 zn.]    "_s + dashes + QChar(12) +
                               u"\r\n\r\n01/02:\r\n"_s));
    QVERIFY(preview.contains(u"#2   [25 zn.]"_s));
    QVERIFY(PartPreviewText(QString(170, u'x'), false, true, true).contains(u"#2   [10 zn.]"_s));
    QVERIFY(PartPreviewText(u"   "_s, false, true, true).isEmpty());
    // Unticked, the message's line feeds stand as signs in their line; the header's own
    // breaks stay, and the count is that of the part as sent.
    const QString header = QChar(12) + dashes + u"    #1   [6 zn.]    "_s + dashes + QChar(12);
    QCOMPARE(PartPreviewText(u"ab\ncd\n"_s, false, true, false),
             header + u"\r\n\r\nab\u240Acd\u240A\r\n\r\n"_s);
    QCOMPARE(PartPreviewText(u"ab\ncd\n"_s, false, true, true), header + u"\r\n\r\nab\r\ncd\r\n\r\n\r\n"_s);
    // Text mode keeps CR LF in the message: one line feed, shown as one sign.
    QCOMPARE(PartPreviewText(u"ab\r\ncd"_s, false, false, false),
             QChar(12) + dashes + u"    #1   [6 zn.]    "_s + dashes + QChar(12) +
                 u"\r\n\r\nab\u240Acd\r\n\r\n"_s);
}

void TestComposeWindow::previewShowsLineFeedsAsBreaksOnlyWhenTicked()
{
    SMSTestEnvironment env;
    ComposeRequest request;
    request.recipients = kFirst;
    request.text = u"první\r\ndruhý"_s;
    auto *window = new ComposeWindow(env.host, request);
    window->show();
    QStringList linesSeen;
    whenModal(u"Form8a"_s, [&](QWidget *preview) {
        auto *box = preview->findChild<QPlainTextEdit *>(u"Text1"_s);
        auto lineOf = [box](const QString &word) {
            return box->document()->find(word).block().blockNumber();
        };
        linesSeen << QString::number(lineOf(u"druhý"_s) - lineOf(u"první"_s));
        preview->findChild<QCheckBox *>(u"Check1"_s)->click();
        linesSeen << QString::number(lineOf(u"druhý"_s) - lineOf(u"první"_s));
        preview->findChild<QCheckBox *>(u"Check1"_s)->click();
        linesSeen << QString::number(lineOf(u"druhý"_s) - lineOf(u"první"_s));
        linesSeen << box->toPlainText().section(u'\n', 2, 2);
        click(preview, u"Command2"_s);
    });
    window->previewCommand();
    QCOMPARE(linesSeen, (QStringList{u"0"_s, u"1"_s, u"0"_s, u"první\u240Adruhý"_s}));
    QCOMPARE(platform::GetSetting(u"General"_s, u"SMSPrevNoCRLF"_s), u"0"_s);
    window->close();
    QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));
}

void TestComposeWindow::pickerKeyFilterAndModes()
{
    SMSTestEnvironment env;
    PhoneBookRow named;
    named.position = u"1"_s;
    named.name = u"Jana"_s;
    named.number = u"+420777123456"_s;
    PhoneBookRow freeRow;
    freeRow.position = u"2"_s;
    env.host.list(ListKind::PhoneBook)->addTopLevelItem(makeItem(named));
    env.host.list(ListKind::PhoneBook)->addTopLevelItem(makeItem(freeRow));
    ComposeRequest request;
    request.recipients = u"111"_s;
    auto *window = new ComposeWindow(env.host, request);
    window->show();
    auto *recipients = window->findChild<QPlainTextEdit *>(u"Text1"_s);
    auto *picker = window->findChild<QListWidget *>(u"List1"_s);
    QCOMPARE(picker->count(), 1);
    QCOMPARE(picker->item(0)->text(), u"Jana                 (1)"_s);
    // Picked into the recipients field after one number without a separator.
    recipients->setFocus();
    QTest::keyClick(recipients, Qt::Key_End);
    window->showPicker();
    QVERIFY(picker->isVisible());
    QTest::keyClick(picker, Qt::Key_Return);
    QCOMPARE(window->recipientsText(), u"111; +420777123456; "_s);
    QVERIFY(!picker->isVisible());
    // A letter is refused in the recipients field, a digit passes.
    QTest::keyClicks(recipients, u"a5"_s);
    QCOMPARE(window->recipientsText(), u"111; +420777123456; 5"_s);
    // Removing diacritics while typing.
    window->findChild<QCheckBox *>(u"Check4"_s)->click();
    auto *text = window->findChild<QPlainTextEdit *>(u"Text2"_s);
    text->setFocus();
    text->insertPlainText(u"žluť"_s);
    QCOMPARE(window->typedText(), u"zlut"_s);
    QCOMPARE(platform::GetSetting(u"General"_s, u"IgnoreDiakr"_s), u"1"_s);
    env.dialogs.expectMessage(platform::MsgButton::No, u"Uložit změny  ?"_s);
    window->close();

    // "Nová SMS" hides the options tab and the counters, and its limit is 160.
    ComposeRequest store;
    store.mode = ComposeMode::NewInPhone;
    store.text = QString(200, u'x');
    auto *newWindow = new ComposeWindow(env.host, store);
    newWindow->show();
    QVERIFY(!newWindow->findChild<QTabWidget *>(u"SSTab1"_s)->isTabVisible(1));
    QVERIFY(!newWindow->findChild<QLabel *>(u"Panel2"_s)->isVisible());
    QCOMPARE(newWindow->typedText().size(), 160);
    newWindow->close();
    QVERIFY(env.dialogs.problems().isEmpty());
}

void TestComposeWindow::deleteAndBackspaceInRecipients_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("Poslat SMS") << int(ComposeMode::Send);
    QTest::newRow("Nová SMS") << int(ComposeMode::NewInPhone);
    QTest::newRow("Odpovědět na mail") << int(ComposeMode::EmailReply);
}

void TestComposeWindow::deleteAndBackspaceInRecipients()
{
    QFETCH(int, mode);
    SMSTestEnvironment env;
    ComposeRequest request;
    request.mode = static_cast<ComposeMode>(mode);
    request.recipients = u"12345"_s;
    auto *window = new ComposeWindow(env.host, request);
    window->show();
    auto *recipients = window->findChild<QPlainTextEdit *>(u"Text1"_s);
    recipients->setFocus();
    QTextCursor cursor = recipients->textCursor();
    cursor.setPosition(2);
    recipients->setTextCursor(cursor);
    // The keys as the keyboard gives them: Delete carries DEL, BackSpace BS.
    auto press = [recipients](Qt::Key key, const QString &text) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(recipients, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(recipients, &up);
    };
    press(Qt::Key_Delete, QString(QChar(0x7f)));
    QCOMPARE(window->recipientsText(), u"1245"_s);
    press(Qt::Key_Backspace, QString(QChar(0x08)));
    QCOMPARE(window->recipientsText(), u"145"_s);
    // A letter is still refused.
    press(Qt::Key_A, u"a"_s);
    QCOMPARE(window->recipientsText(), u"145"_s);
    window->close();
    QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));
}

void TestComposeWindow::storeItemCaptionByOpener()
{
    SMSTestEnvironment env;
    InstallCompose(env.host);
    env.smsList()->setCurrentItem(env.addRow(smsRow(u"   1"_s, u"Přečtena"_s, kFirst, u"Text"_s)));
    env.host.runCommand(Command::NewSMS);
    QPointer<ComposeWindow> empty = ComposeWindow::openIn(env.host);
    QVERIFY(empty);
    QCOMPARE(empty->findChild<QAction *>(u"mnuSend"_s)->text(), u"Zapsat SMS"_s);
    empty->close();
    QTRY_VERIFY(empty.isNull());

    QVERIFY(env.host.runMenuItem(MenuItem::SMSNewFromSelected));
    QPointer<ComposeWindow> fromRow = ComposeWindow::openIn(env.host);
    QVERIFY(fromRow);
    QCOMPARE(fromRow->windowTitle(), u"Nová SMS"_s);
    QCOMPARE(fromRow->findChild<QAction *>(u"mnuSend"_s)->text(), u"Zapsat SMS           Enter"_s);
    QCOMPARE(fromRow->recipientsText(), kFirst);
    fromRow->close();
    QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));
}

void TestComposeWindow::saveCommandAppendsWithoutAReplaceQuestion()
{
    SMSTestEnvironment env;
    const QString path = env.dir.filePath(u"archiv.sms"_s);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(platform::toCodePage(
            u"#;Stav;Datum a čas;Telefonní číslo;Text zprávy;\r\n;Odeslána;;1;staré;\r\n"_s));
    }
    ComposeRequest request;
    request.recipients = kFirst;
    request.text = u"nové"_s;
    auto *window = new ComposeWindow(env.host, request);
    window->show();
    env.dialogs.expectSaveFile(path);
    window->saveCommand();
    QCOMPARE(env.dialogs.last().title, u"Uložit (přidat) SMS do souboru"_s);
    QCOMPARE(env.dialogs.last().saveMode, platform::SaveMode::Append);
    const QStringList lines = smsFileLines(path);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(1), u";Odeslána;;1;staré;"_s);
    QVERIFY2(lines.at(2).startsWith(u";Neodesl.;"_s) && lines.at(2).endsWith(u";"_s + kFirst + u";nové"_s),
             qPrintable(lines.at(2)));
    QVERIFY(!window->changed());
    window->close();
    QCOMPARE(env.dialogs.asked().size(), 1); // the file choice, nothing else
    QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));
}

// The message and the recipient group go into files of the Windows-1250 code page: what it
// lacks would be written as "?", so the user is asked first and No saves nothing.
void TestComposeWindow::charactersTheFileCannotHoldAreSavedOnlyWhenAgreed_data()
{
    QTest::addColumn<bool>("group");
    QTest::addColumn<QString>("recipients");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("agreed");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("written"); // the file's lines after its header
    const QString one =
        u"1 položek obsahuje znaky, které soubor neuloží (zapíší se jako \"?\").\n\nPřesto uložit ?"_s;
    const QString two =
        u"2 položek obsahuje znaky, které soubor neuloží (zapíší se jako \"?\").\n\nPřesto uložit ?"_s;
    QTest::newRow("message, No") << false << kFirst << u"Привет"_s << false << one << QStringList();
    QTest::newRow("message, Yes") << false << kFirst << u"Привет"_s << true << one
                                  << QStringList({u";Neodesl.;*;"_s + kFirst + u";??????"_s});
    QTest::newRow("message for each of two, Yes")
        << false << kFirst + u"; "_s + kSecond << u"Ахой"_s << true << two
        << QStringList({u";Neodesl.;*;"_s + kFirst + u";????"_s, u";Neodesl.;*;"_s + kSecond + u";????"_s});
    QTest::newRow("group, No") << true << kFirst + u"; Ж"_s << QString() << false << one << QStringList();
    QTest::newRow("group, Yes") << true << kFirst + u"; Ж"_s << QString() << true << one
                                << QStringList({kFirst + u"; ?"_s});
}

void TestComposeWindow::charactersTheFileCannotHoldAreSavedOnlyWhenAgreed()
{
    QFETCH(bool, group);
    QFETCH(QString, recipients);
    QFETCH(QString, text);
    QFETCH(bool, agreed);
    QFETCH(QString, question);
    QFETCH(QStringList, written);
    SMSTestEnvironment env;
    const QString path = env.dir.filePath(group ? u"skupina.sgr"_s : u"archiv.sms"_s);
    ComposeRequest request;
    request.recipients = recipients;
    auto *window = new ComposeWindow(env.host, request);
    window->show();
    if (!group) {
        window->findChild<QPlainTextEdit *>(u"Text2"_s)->setPlainText(text);
        QVERIFY(window->changed());
        if (written.size() > 1)
            env.dialogs.expectMessage(platform::MsgButton::Yes, u"Uložit zprávu pro každého adresáta"_s);
    }
    env.dialogs.expectMessage(agreed ? platform::MsgButton::Yes : platform::MsgButton::No, question);
    if (agreed)
        env.dialogs.expectSaveFile(path);
    if (group)
        window->saveGroup();
    else
        window->saveCommand();
    QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));

    const RecordedQuestion &asked = env.dialogs.asked().at(written.size() > 1 ? 1 : 0);
    QCOMPARE(asked.text, question);
    QCOMPARE(asked.title, u"Uložit soubor"_s);
    QCOMPARE(asked.buttons, platform::MsgButton::Yes | platform::MsgButton::No);
    QCOMPARE(asked.icon, platform::MsgIcon::Warning);
    QCOMPARE(asked.requestedDefault, platform::MsgButton::No);
    QCOMPARE(env.dialogs.asked().size(), (agreed ? 2 : 1) + (written.size() > 1 ? 1 : 0));
    if (!agreed) {
        // Nothing chosen, nothing written, the message still unsaved.
        QVERIFY(!QFile::exists(path));
        if (!group) {
            QVERIFY(window->changed());
            env.dialogs.expectMessage(platform::MsgButton::No, u"Uložit změny  ?"_s);
        }
        window->close();
        QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));
        return;
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList lines = platform::fromCodePage(file.readAll()).split(u"\r\n"_s);
    lines.removeAll(QString());
    if (!group)
        lines.removeFirst();
    QCOMPARE(lines.size(), written.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The date is the clock's: only its place is compared.
        QString line = lines.at(i);
        if (!group)
            line = line.section(u';', 0, 1) + u";*;"_s + line.section(u';', 3);
        QCOMPARE(line, written.at(i));
    }
    if (!group)
        QVERIFY(!window->changed());
    window->close();
    QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));
}

void TestComposeWindow::emailTemplateWritesBlankGatewayBack()
{
    SMSTestEnvironment env;
    // Paegas: its number missing, its pattern stored as blanks; Oskar stored in full.
    platform::SaveSetting(u"EMail"_s, u"2_Text"_s, u"   "_s);
    platform::SaveSetting(u"EMail"_s, u"3_Number"_s, u"7777"_s);
    platform::SaveSetting(u"EMail"_s, u"3_Text"_s, u"adr vzkaz"_s);
    auto *window = new ComposeWindow(env.host, ComposeRequest{});
    window->show();
    window->emailTemplate(2);
    QCOMPARE(window->recipientsText(), u"4616"_s);
    QCOMPARE(platform::GetSetting(u"EMail"_s, u"2_Number"_s), u"4616"_s);
    QCOMPARE(platform::GetSetting(u"EMail"_s, u"2_Text"_s), u"   "_s);
    QCOMPARE(platform::GetSetting(u"EMail"_s, u"LastSelected"_s), u"2"_s);
    QVERIFY(!platform::SettingsStore::instance().contains(u"EMail"_s, u"1_Number"_s));

    env.dialogs.expectMessage(platform::MsgButton::Yes, u"Opravdu nahradit původní číslo a text ?"_s);
    window->emailTemplate(3);
    QCOMPARE(window->recipientsText(), u"7777"_s);
    QCOMPARE(window->typedText(), u"adr vzkaz"_s);
    QCOMPARE(platform::GetSetting(u"EMail"_s, u"3_Number"_s), u"7777"_s);
    QCOMPARE(platform::GetSetting(u"EMail"_s, u"3_Text"_s), u"adr vzkaz"_s);
    env.dialogs.expectMessage(platform::MsgButton::No, u"Uložit změny  ?"_s);
    window->close();
    QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));
}

TELKAVO_TEST_MAIN(TestComposeWindow)
#include "tst_composewindow.moc"

void TestComposeWindow::sentFileLossIsToldAfterTheSend_data()
{
    QTest::addColumn<bool>("forAll");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("secondRefused");
    QTest::addColumn<QStringList>("records"); // status and the rest after the date, per record
    QTest::addColumn<bool>("told");
    QTest::newRow("a record for each of two") << true << u"Привет"_s << false
                                              << QStringList({u";Odeslána;*;"_s + kFirst + u";??????"_s,
                                                              u";Odeslána;*;"_s + kSecond + u";??????"_s})
                                              << true;
    QTest::newRow("one record for all")
        << false << u"Привет"_s << false << QStringList({u";Odeslána;*;"_s + kFirst + u";??????"_s}) << true;
    QTest::newRow("one of two refused")
        << true << u"Ахой"_s << true << QStringList({u";Odeslána;*;"_s + kFirst + u";????"_s}) << true;
    QTest::newRow("Czech letters the file holds")
        << true << u"Žluťoučký kůň"_s << false
        << QStringList({u";Odeslána;*;"_s + kFirst + u";Žluťoučký kůň"_s,
                        u";Odeslána;*;"_s + kSecond + u";Žluťoučký kůň"_s})
        << false;
}

void TestComposeWindow::sentFileLossIsToldAfterTheSend()
{
    QFETCH(bool, forAll);
    QFETCH(QString, text);
    QFETCH(bool, secondRefused);
    QFETCH(QStringList, records);
    QFETCH(bool, told);
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    useSentFile(env, forAll);
    ComposeRequest request;
    request.recipients = kFirst + u"; "_s + kSecond + u"; "_s;
    request.text = text;
    QPointer<ComposeWindow> window = new ComposeWindow(env.host, request);
    window->show();
    if (secondRefused)
        QVERIFY(env.phone->control(u"refuse cmgs to "_s + kSecond));
    if (told)
        env.dialogs.expectMessage(platform::MsgButton::Ok, u"v záznamu odeslané zprávy jsou zapsány jako"_s);
    qsizetype askedBeforeTheErrorDialog = -1;
    if (secondRefused) {
        whenModal(u"Form8_"_s, [&](QWidget *dialog) {
            askedBeforeTheErrorDialog = env.dialogs.asked().size();
            click(dialog, u"Command1"_s);
        });
    }
    window->sendCommand();
    QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));

    // Told once, when every part had gone out, whatever the number of records.
    QCOMPARE(env.dialogs.asked().size(), told ? 1 : 0);
    if (told) {
        const RecordedQuestion &notice = env.dialogs.asked().at(0);
        QCOMPARE(notice.text, u"Soubor : "_s + Configuration.PathSaveSMS +
                                  u"\n\nZpráva obsahuje znaky, které soubor neuloží: v záznamu odeslané "
                                  u"zprávy jsou zapsány jako \"?\"."_s);
        QCOMPARE(notice.title, u"Uložit SMS"_s);
        QCOMPARE(notice.buttons, platform::MsgButton::Ok);
        QCOMPARE(notice.icon, platform::MsgIcon::Information);
    }
    if (secondRefused)
        QCOMPARE(askedBeforeTheErrorDialog, 1);
    QStringList lines = recordsOf(Configuration.PathSaveSMS);
    for (QString &line : lines)
        line = line.section(u';', 0, 1) + u";*;"_s + line.section(u';', 3);
    QCOMPARE(lines, records);
    if (window && window->isVisible())
        window->close();
}

void TestComposeWindow::insertTextFile_data()
{
    QTest::addColumn<QString>("kind"); // "file", "fifo" or "cancel"
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    // The word "dva" is selected before the insert.
    QTest::newRow("replaces the selection") << u"file"_s << QByteArray("t\xf8i\r\n\xe8ty\xf8i")
                                            << u"jedna dva jedna"_s << u"jedna tři\nčtyři jedna"_s;
    QTest::newRow("longer than the box")
        << u"file"_s << QByteArray(2000, 'a') << QString() << QString(1600, u'a');
    QTest::newRow("a FIFO that no one writes to")
        << u"fifo"_s << QByteArray() << u"jedna dva jedna"_s << u"jedna dva jedna"_s;
    QTest::newRow("cancelled") << u"cancel"_s << QByteArray() << u"jedna dva jedna"_s << u"jedna dva jedna"_s;
}

void TestComposeWindow::insertTextFile()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(QString, expected);
    SMSTestEnvironment env;
    const QString path = env.dir.filePath(u"text.txt"_s);
    if (kind == u"file") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    } else if (kind == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    ComposeRequest request;
    request.text = message;
    QPointer<ComposeWindow> window = new ComposeWindow(env.host, request);
    window->show();
    auto *text = window->findChild<QPlainTextEdit *>(u"Text2"_s);
    const qsizetype word = message.indexOf(u"dva"_s);
    if (word >= 0) {
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(int(word));
        cursor.setPosition(int(word) + 3, QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
    }
    env.dialogs.expectOpenFile(kind == u"cancel" ? QString() : path);
    window->insertTextFile();
    QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));
    QCOMPARE(env.dialogs.last().title, u"Načíst text zprávy"_s);
    QCOMPARE(text->toPlainText(), expected);
    // Only what was inserted counts as a change.
    QCOMPARE(window->changed(), kind == u"file");
    if (window->changed())
        env.dialogs.expectMessage(platform::MsgButton::No, u"Uložit změny  ?"_s);
    window->close();
    QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));
}

void TestComposeWindow::sentRecordHoldsWhatWasSent_data()
{
    QTest::addColumn<bool>("forAll");
    QTest::newRow("a record for each") << true;
    QTest::newRow("one record") << false;
}

void TestComposeWindow::sentRecordHoldsWhatWasSent()
{
    QFETCH(bool, forAll);
    SMSTestEnvironment env;
    QVERIFY(env.startPhone());
    useSentFile(env, forAll);
    platform::SaveSetting(u"General"_s, u"SignText"_s, u"Jan"_s);
    QString message;
    while (message.size() < 1600)
        message += u"abcdefghi "_s;
    ComposeRequest request;
    request.recipients = kFirst;
    request.text = message;
    QPointer<ComposeWindow> window = new ComposeWindow(env.host, request);
    window->show();
    // The signature ticked on a message at its limit; the preview's return then cuts the
    // box to the limit the signature leaves, after the text to send was taken.
    window->findChild<QCheckBox *>(u"Check3"_s)->click();
    window->findChild<QCheckBox *>(u"Check7"_s)->click();
    whenModal(u"Form8a"_s, [&](QWidget *preview) { click(preview, u"Command1"_s); });
    window->sendCommand();
    QVERIFY2(env.dialogs.problems().isEmpty(), qPrintable(env.dialogs.problems()));
    QCOMPARE(env.host.statusPanelText(MainPanel::Message), u"Všechny zprávy byly úspěšně odeslány."_s);

    const QStringList records = recordsOf(Configuration.PathSaveSMS);
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.at(0).section(u';', 4), message + u" Jan"_s);
    if (window && window->isVisible())
        window->close();
}

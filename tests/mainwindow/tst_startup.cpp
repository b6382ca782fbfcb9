/*
 * Checks what happens between the command line and the main window: parsing of arguments, the
 * password question, the question about a second copy and the splash window. GuardStart opens its
 * dialogs from inside one blocking call, so the answers must be arranged before it: message boxes
 * are queued in ScriptedDialogs, and typed passwords come from a zero timer that fires in the
 * dialog's own event loop. The tests that call GuardStart each set up FreshSettings and a lock
 * file in a temporary directory, so they share no lock. The splash tests watch one current window,
 * reached through CurrentStartWindow, and the moment at which it hands over.
 */
#include "host/StartupPassword.h"
#include "mainwindow/LoginDialog.h"
#include "mainwindow/SingleInstance.h"
#include "mainwindow/StartOptions.h"
#include "mainwindow/StartWindow.h"
#include "platform/SettingsStore.h"
#include "support/FreshSettings.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;
using platform::MsgButton;
using platform::MsgIcon;

namespace {

// Hands back the setting as it is stored, so that a test can see which form GuardStart left
// behind.
QString storedPassword()
{
    return platform::GetSetting(u"General"_s, u"Password"_s);
}

// Types each of the attempts into the password dialog once it is up, pressing OK after
// each, as long as the dialog stays open.
void typeIntoLoginWhenShown(const QStringList &attempts, QStringList *typed)
{
    // The timer cannot fire before an event loop runs, and that is the loop of the dialog
    // GuardStart opens; so this helper has to be called first. The attempts are copied because the
    // helper has returned by then, while the list behind typed must outlive the dialog.
    QTimer::singleShot(0, [attempts, typed] {
        auto *login = qobject_cast<LoginDialog *>(QApplication::activeModalWidget());
        // A failed check leaves only this lambda; the failure is recorded and the calling test
        // goes on to its own checks.
        QVERIFY2(login != nullptr, "the password dialog is not up");
        for (const QString &attempt : attempts) {
            // A third wrong attempt closes the dialog, so further attempts are neither typed nor
            // recorded.
            if (!login->isVisible())
                break;
            login->passwordEdit()->setText(attempt);
            QTest::mouseClick(login->okButton(), Qt::LeftButton);
            typed->append(attempt);
        }
        // With the attempts used up and the dialog still open, GuardStart would wait in its modal
        // loop without end; rejecting lets it return and the test fail normally.
        if (login->isVisible())
            login->reject();
    });
}

} // namespace

// Qt Test runs the private slots as tests and finds the rows of a test by the suffix _data, so the
// two names of a pair must stay in step.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
    void fileKindByExtension_data();
    void fileKindByExtension();

    void loginDialogCountsThreeAttempts();
    void loginDialogRightPasswordOnThirdAttempt();
    void loginDialogCancelAndEscRefuse();

    void threeWrongPasswordsEndTheStart();
    void rightPasswordLetsTheStartGoOn();
    void noPasswordNoDialog();

    void secondCopyQuestion_data();
    void secondCopyQuestion();
    void lockLeftBehind_data();
    void lockLeftBehind();

    void splashHandsOverToMainWindow();
    void nosplashShowsMainWindowAtOnce();
    void splashTexts();
};

void TestStartup::commandLine_data()
{
    // The column names are looked up as strings at run time by QFETCH and QTEST, so a renamed
    // column must be changed in commandLine too.
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("debug0");
    QTest::addColumn<bool>("tray");
    QTest::addColumn<bool>("nosplash");
    QTest::addColumn<QString>("file");

    // /DEBUG0 switches on both debug and debug0, whereas /debug in a later row sets debug alone.
    QTest::newRow("switches in any case, file kept as typed")
        << QStringList{u"/DEBUG0"_s, u"/Tray"_s, u"/home/Petr/Kontakty.TLF"_s} << true << true << true
        << false << u"/home/Petr/Kontakty.TLF"_s;
    QTest::newRow("nosplash alone opens nothing")
        << QStringList{u"/NoSplash"_s} << false << false << false << true << QString();
    QTest::newRow("debug is not debug0")
        << QStringList{u"/debug"_s} << true << false << false << false << QString();
    // A switch must be the whole argument; "tray" and "debug0" as pieces of a path set nothing.
    QTest::newRow("switch names inside a path stay the path")
        << QStringList{u"/tmp/tray/debug0.tlf"_s} << false << false << false << false
        << u"/tmp/tray/debug0.tlf"_s;
    // A leading slash does not make a switch, since absolute paths start with one too; whatever
    // matches no switch is taken as the file.
    QTest::newRow("near-switch is a file")
        << QStringList{u"/debugX"_s} << false << false << false << false << u"/debugX"_s;
    QTest::newRow("switches after the file") << QStringList{u"Seznam"_s, u"/TRAY"_s, u"/nosplash"_s} << false
                                             << false << true << true << u"Seznam"_s;
    // What is left after the switches is joined with one blank: "Moje" and "Kontakty.tlf" give
    // "Moje Kontakty.tlf".
    QTest::newRow("unquoted name with blanks") << QStringList{u"/debug"_s, u"Moje"_s, u"Kontakty.tlf"_s}
                                               << true << false << false << false << u"Moje Kontakty.tlf"_s;
    // Joined as they are, these would give a name made of blanks; the expected file is empty.
    QTest::newRow("blank arguments are no file")
        << QStringList{u""_s, u"  "_s} << false << false << false << false << QString();
}

// The extension of the last path component decides, in any case of letters, and an unknown or
// absent one falls back to the phone book.
void TestStartup::fileKindByExtension_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind");
    QTest::newRow("phone book") << u"/tmp/Kontakty.tlf"_s << int(ListKind::PhoneBook);
    QTest::newRow("bare name") << u"Kontakty"_s << int(ListKind::PhoneBook);
    QTest::newRow("sms in capitals") << u"/home/Jana/Přijaté.SMS"_s << int(ListKind::SMS);
    QTest::newRow("call lists") << u"volání.svo"_s << int(ListKind::Calls);
    QTest::newRow("alarms") << u"/tmp/v1.alm/narozeniny.alm"_s << int(ListKind::Alarms);
    // Looking for ".sms" anywhere in the path would go wrong here, since only the folder carries
    // it.
    QTest::newRow("dotted folder, no extension") << u"/tmp/x.sms/seznam"_s << int(ListKind::PhoneBook);
    QTest::newRow("other extension") << u"zaloha.txt"_s << int(ListKind::PhoneBook);
}

void TestStartup::fileKindByExtension()
{
    QFETCH(QString, file);
    // The switch in front shows that the kind comes from the file argument and not simply from the
    // first argument.
    QTEST(int(ParseCommandLine({u"/nosplash"_s, file}).fileKind), "kind");
}

void TestStartup::commandLine()
{
    QFETCH(QStringList, args);
    const StartOptions o = ParseCommandLine(args);
    QTEST(o.debug, "debug");
    QTEST(o.debug0, "debug0");
    QTEST(o.tray, "tray");
    QTEST(o.nosplash, "nosplash");
    QTEST(o.fileArgument, "file");
}

// The dialog is opened with show() and not run modally, so the test keeps control and can look at
// its state after each Enter.
void TestStartup::loginDialogCountsThreeAttempts()
{
    ScriptedDialogs dialogs;
    // Two answers for three failures: the first two wrong attempts each bring a message, the third
    // closes the dialog without one.
    dialogs.expectMessage(MsgButton::Ok);
    dialogs.expectMessage(MsgButton::Ok);
    QStringList checked;
    // The dialog leaves the comparison to this function; recording each call shows that the text
    // arrives unchanged, in order and once per attempt.
    LoginDialog login(nullptr, [&](const QString &typed) {
        checked << typed;
        return typed == u"Heslo"_s;
    });
    QCOMPARE(login.windowTitle(), u"Telkavo"_s);
    QCOMPARE(login.passwordEdit()->echoMode(), QLineEdit::Password);
    login.show();

    // The empty attempt in the middle counts like any other wrong one, and the other two differ
    // from "Heslo" in case only.
    const QStringList attempts{u"heslo"_s, QString(), u"HESLO"_s};
    for (int i = 0; i < 3; ++i) {
        login.passwordEdit()->setText(attempts[i]);
        QTest::keyClick(login.passwordEdit(), Qt::Key_Return); // Enter takes OK
        if (i < 2) {
            QVERIFY(login.isVisible());
            // The wrong text stays selected, so the next keystroke replaces it. For the empty
            // attempt both sides are empty.
            QCOMPARE(login.passwordEdit()->selectedText(), attempts[i]);
        }
    }
    QCOMPARE(checked, attempts);
    QVERIFY(!login.isVisible());
    QCOMPARE(login.result(), int(QDialog::Rejected));
    QVERIFY(!login.succeeded());

    // Two messages, none after the third attempt.
    QCOMPARE(dialogs.asked().size(), 2);
    for (const RecordedQuestion &q : dialogs.asked()) {
        QCOMPARE(q.text, u"Chybné heslo, zkuste znovu!"_s);
        QCOMPARE(q.title, u"Přihlášení"_s);
        QCOMPARE(q.buttons, platform::MsgButtons(MsgButton::Ok));
        QCOMPARE(q.icon, MsgIcon::Warning);
    }
}

// Guards the edge of the counter: two failures must still leave a third attempt that is checked
// and can succeed.
void TestStartup::loginDialogRightPasswordOnThirdAttempt()
{
    ScriptedDialogs dialogs;
    dialogs.expectMessage(MsgButton::Ok, u"Chybné heslo"_s);
    dialogs.expectMessage(MsgButton::Ok, u"Chybné heslo"_s);
    LoginDialog login(nullptr, [](const QString &typed) { return typed == u"Heslo"_s; });
    login.show();
    for (const QString &typed : {u"a"_s, u"b"_s, u"Heslo"_s}) {
        login.passwordEdit()->setText(typed);
        QTest::mouseClick(login.okButton(), Qt::LeftButton);
    }
    QVERIFY(login.succeeded());
    QCOMPARE(login.result(), int(QDialog::Accepted));
}

// Leaves by the Cancel button, by Escape and by closing the window, with a fresh dialog each time.
// The checking function accepts any text, so a success here could only mean that leaving had taken
// the typed password.
void TestStartup::loginDialogCancelAndEscRefuse()
{
    ScriptedDialogs dialogs;
    for (int way = 0; way < 3; ++way) {
        LoginDialog login(nullptr, [](const QString &) { return true; });
        login.show();
        login.passwordEdit()->setText(u"Heslo"_s);
        if (way == 0)
            QTest::mouseClick(login.cancelButton(), Qt::LeftButton);
        else if (way == 1)
            QTest::keyClick(login.passwordEdit(), Qt::Key_Escape);
        else
            login.close();
        QVERIFY2(!login.isVisible(), qPrintable(QString::number(way)));
        QVERIFY(!login.succeeded());
    }
    QVERIFY(dialogs.asked().isEmpty());
}

// Four attempts are offered although three are allowed, with the right one last; "Heslo " with its
// trailing blank must fail, so the text is not trimmed before the comparison.
void TestStartup::threeWrongPasswordsEndTheStart()
{
    FreshSettings fresh;
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    dialogs.expectMessage(MsgButton::Ok, u"Chybné heslo"_s);
    dialogs.expectMessage(MsgButton::Ok, u"Chybné heslo"_s);
    // Must come before GuardStart, which asks for a password only when one is stored.
    SetStartupPassword(u"Heslo"_s);

    QStringList typed;
    typeIntoLoginWhenShown({u"heslo"_s, u"HESLO"_s, u"Heslo "_s, u"Heslo"_s}, &typed);
    SingleInstance instance(dir.filePath(u"telkavo.lock"_s));
    QVERIFY(!StartWindow::GuardStart(instance));
    // The fourth (right) one was never taken: after the third the dialog was gone.
    QCOMPARE(typed.size(), 3);
    QCOMPARE(dialogs.messageTexts(), QStringList(2, u"Chybné heslo, zkuste znovu!"_s));
}

// The wrong first attempt shows that a stored clear-text value is compared case for case, and that
// a failure does not hinder its later conversion.
void TestStartup::rightPasswordLetsTheStartGoOn()
{
    FreshSettings fresh;
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    dialogs.expectMessage(MsgButton::Ok, u"Chybné heslo"_s);
    // An old clear-text value: it works once more, and is a key afterwards.
    platform::SaveSetting(u"General"_s, u"Password"_s, u"Heslo"_s);

    QStringList typed;
    typeIntoLoginWhenShown({u"heslo"_s, u"Heslo"_s}, &typed);
    SingleInstance instance(dir.filePath(u"telkavo.lock"_s));
    QVERIFY(StartWindow::GuardStart(instance));
    QCOMPARE(typed.size(), 2);
    QVERIFY(startup_password::IsEncoded(storedPassword()));
}

void TestStartup::noPasswordNoDialog()
{
    FreshSettings fresh;
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    platform::SaveSetting(u"General"_s, u"Password"_s, QString());
    bool dialogSeen = false;
    // A safety net: should a dialog come up, its event loop fires this timer, which notes the
    // dialog and closes it, so the test fails instead of hanging.
    QTimer::singleShot(0, [&] {
        if (QApplication::activeModalWidget() != nullptr) {
            dialogSeen = true;
            QApplication::activeModalWidget()->close();
        }
    });
    SingleInstance instance(dir.filePath(u"telkavo.lock"_s));
    QVERIFY(StartWindow::GuardStart(instance));
    QVERIFY(instance.HoldsLock());
    // Without a dialog no event loop has run, so the timer is still pending. It must fire here,
    // while the locals it captured by reference are alive.
    QCoreApplication::processEvents();
    QVERIFY(!dialogSeen);
    QVERIFY(dialogs.asked().isEmpty());
}

void TestStartup::secondCopyQuestion_data()
{
    QTest::addColumn<MsgButton>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("OK runs a further copy") << MsgButton::Ok << true;
    QTest::newRow("Cancel ends the new copy") << MsgButton::Cancel << false;
}

// Two SingleInstance objects on one path stand for two running copies, so the first has to stay
// alive while the second tries.
void TestStartup::secondCopyQuestion()
{
    QFETCH(MsgButton, answer);
    QFETCH(bool, goesOn);
    FreshSettings fresh;
    QTemporaryDir dir;
    const QString lockPath = dir.filePath(u"telkavo.lock"_s);
    ScriptedDialogs dialogs;

    SingleInstance first(lockPath);
    QVERIFY(StartWindow::GuardStart(first));
    QVERIFY(first.HoldsLock());
    QVERIFY(dialogs.asked().isEmpty());

    // Queued only now, after the check that the first start asked nothing.
    dialogs.expectMessage(answer);
    SingleInstance second(lockPath);
    QCOMPARE(StartWindow::GuardStart(second), goesOn);
    QCOMPARE(dialogs.asked().size(), 1);
    const RecordedQuestion &q = dialogs.last();
    QCOMPARE(q.text, u"Aplikace Telkavo je již spuštěna.\n\nOpravdu spustit další instanci programu ? "_s);
    QCOMPARE(q.title, u"POZOR"_s);
    QCOMPARE(q.buttons, MsgButton::Ok | MsgButton::Cancel);
    QCOMPARE(q.icon, MsgIcon::Warning);
    QCOMPARE(q.defaultButton, MsgButton::Ok);
    // The running copy keeps its lock either way.
    QVERIFY(first.HoldsLock());
    // After OK the second copy runs without the lock, so a true result from GuardStart does not
    // imply HoldsLock.
    QVERIFY(!second.HoldsLock());
}

void TestStartup::lockLeftBehind_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("running");
    // The owner: a process that has ended, one that still runs, or no readable owner.
    QTest::newRow("copy that died") << u"dead"_s << false;
    QTest::newRow("copy that runs") << u"alive"_s << true;
    QTest::newRow("empty lock file") << QString() << false;
    QTest::newRow("garbage in the lock file") << u"garbage"_s << false;
}

// Writes the lock file by hand as a former copy would have left it, then starts. Only a living
// owner leads to the question; in the other rows the start takes the lock over silently.
void TestStartup::lockLeftBehind()
{
    QFETCH(QString, owner);
    QFETCH(bool, running);
    FreshSettings fresh;
    QTemporaryDir dir;
    const QString lockPath = dir.filePath(u"telkavo.lock"_s);

    QProcess process;
    QByteArray content;
    if (owner == u"dead" || owner == u"alive") {
        process.start(u"sleep"_s, {owner == u"dead" ? u"0"_s : u"30"_s});
        QVERIFY(process.waitForStarted());
        // Read before waitForFinished, because QProcess reports 0 once the process has ended.
        const qint64 pid = process.processId();
        if (owner == u"dead")
            QVERIFY(process.waitForFinished());
        // One item per line: process id, program name, host name. The host must be this one, as a
        // process id means something only on the machine that gave it.
        content = QByteArray::number(pid) + "\nsleep\n" + QSysInfo::machineHostName().toUtf8() + '\n';
    } else if (owner == u"garbage") {
        content = "nonsense\n";
    }
    QFile file(lockPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    ScriptedDialogs dialogs;
    if (running)
        dialogs.expectMessage(MsgButton::Cancel, u"je již spuštěna"_s);
    SingleInstance instance(lockPath);
    QCOMPARE(StartWindow::GuardStart(instance), !running);
    QCOMPARE(instance.HoldsLock(), !running);
    // Ends the 30-second sleep, since destroying a QProcess with a running child gives a warning;
    // in the other rows nothing is running.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
}

// The window is created with new and never deleted here: CloseStartWindow disposes of it.
void TestStartup::splashHandsOverToMainWindow()
{
    int shown = 0;
    auto *splash = new StartWindow(StartOptions{}, [&] { ++shown; });
    QCOMPARE(CurrentStartWindow(), splash);
    splash->LoadAndShow();
    QVERIFY(splash->isVisible());
    QVERIFY(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The hand-over comes from the event loop after LoadAndShow has returned, hence the waiting
    // comparison.
    QTRY_COMPARE(shown, 1);
    // Showing it again (after the SMS notice hid it) does not load a second main window.
    HideStartWindow();
    QVERIFY(!splash->isVisible());
    splash->show();
    QCoreApplication::processEvents();
    QCOMPARE(shown, 1);

    QPointer<StartWindow> guard(splash);
    CloseStartWindow();
    QCOMPARE(CurrentStartWindow(), nullptr);
    // A second call finds no current window and has to do nothing.
    CloseStartWindow();
    QTRY_VERIFY(guard.isNull());
}

void TestStartup::nosplashShowsMainWindowAtOnce()
{
    StartOptions options;
    options.nosplash = true;
    // Starts as true so that the later check also fails if the hand-over never ran.
    bool splashVisibleAtHandOver = true;
    auto *splash =
        new StartWindow(options, [&] { splashVisibleAtHandOver = CurrentStartWindow()->isVisible(); });
    QPointer<StartWindow> guard(splash);
    // Without a splash the hand-over happens inside this call; no events are processed before the
    // checks.
    splash->LoadAndShow();
    QVERIFY(!splashVisibleAtHandOver);
    QVERIFY(!splash->isVisible());
    // It lives on, hidden, until the main window closes it.
    QCOMPARE(CurrentStartWindow(), splash);
    CloseStartWindow();
    QTRY_VERIFY(guard.isNull());
}

void TestStartup::splashTexts()
{
    // The minor number is padded to two digits, and revision 0 adds the beta mark, while 1 and 2
    // leave no trace.
    QCOMPARE(SplashVersionText(3, 8, 1), u"ver. 3.08"_s);
    QCOMPARE(SplashVersionText(3, 8, 0), u"ver. 3.08   ßeta"_s);
    QCOMPARE(SplashVersionText(3, 12, 2), u"ver. 3.12"_s);

    // White over the top, black on the bottom row, a fade in the lowest seventh.
    QCOMPARE(SplashFadeGrey(0, 203), 255);
    QCOMPARE(SplashFadeGrey(174, 203), 255);
    // Integer division: 324000 / 203 is 1596, which gives grey 204. At row 174 the same formula
    // gives 258, where 255 is expected.
    QCOMPARE(SplashFadeGrey(180, 203), 1800 - (1800 * 180) / 203);
    QCOMPARE(SplashFadeGrey(203, 203), 0);

    const ProgramVersion v = CurrentProgramVersion();
    StartOptions nosplash;
    nosplash.nosplash = true;
    // Lives on the stack, unlike the windows above, so it must not be passed to CloseStartWindow;
    // the empty hand-over function has to be tolerated.
    StartWindow hidden(nosplash, {});
    hidden.LoadAndShow();
    QCOMPARE(hidden.versionLabel()->text(), SplashVersionText(v.major, v.minor, v.revision));
    // grab() renders the widget even though it is not shown.
    const QImage image = hidden.grab().toImage();
    // A limit and not an exact grey, since this row lies just above the black one: at a height of
    // 203, row 201 would have grey 18.
    QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() - 2)).red() < 40, true);
    QCOMPARE(QColor(image.pixel(image.width() - 5, 3)).red(), 255);
}

// The moc output is included below because the Q_OBJECT class is defined in a .cpp file.
TELKAVO_TEST_MAIN(TestStartup)
#include "tst_startup.moc"

// Every toolbar key and menu item is wired, and the program as installed has a part behind
// every step the window runs (and the window runs each), a provider for every service of its
// frame and a reaction to every notification: a forgotten Install… call or a handler
// registered under the wrong id shows up here as a failing id. (The family switch of every
// subsystem's keys and items: tst_mainwindow_tabs.)

#include "support/MainWindowControls.h"
#include "support/MainWindowFixture.h"

#include "host/CommandIds.h"
#include "link/ATEngine.h"
#include "lists/ReportList.h"
#include "mainwindow/RunningWindow.h"
#include "platform/SettingsStore.h"
#include "platform/Tray.h"
#include "support/PhoneFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QToolBar>
#include <QtTest>
#include <algorithm>
#include <array>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The argument that makes the test program a child that registers an id no menu has.
constexpr char UnknownNameChild[] = "--register-unknown-id";

} // namespace

class TestMainWindowWiring : public QObject
{
    Q_OBJECT

private slots:
    void headerNamesAreTheWindowsNames();
    void everyKeyIsWired();
    void everyMenuItemIsWired();
    void idWithoutATableEntryStopsTheProgram();
    void everyStepServiceAndNotificationHasItsPart();
    void everyStepIsRunByTheWindow();
};

void TestMainWindowWiring::headerNamesAreTheWindowsNames()
{
    MainWindowFixture fixture;
    MainWindow &w = fixture.load({}, {}, true);

    // The keys in toolbar order, separators left out.
    QStringList toolbarKeys;
    for (const QAction *button : toolbarButtonsOf(w)) {
        if (!button->isSeparator())
            toolbarKeys << button->objectName();
    }
    QStringList headerKeys;
    for (const Command key : AllCommands())
        headerKeys << keyOf(key).toString();
    QCOMPARE(toolbarKeys, headerKeys);

    // The items in menu order, sub-menus walked, separators and sub-menu entries left out.
    QStringList menuItems;
    const std::function<void(const QMenu *)> walk = [&](const QMenu *menu) {
        for (const QAction *entry : menu->actions()) {
            if (entry->menu())
                walk(entry->menu());
            else if (!entry->isSeparator())
                menuItems << entry->objectName();
        }
    };
    for (const QAction *top : w.menuBar()->actions())
        walk(top->menu());
    QStringList headerItems;
    for (const MenuItem item : AllMenuItems())
        headerItems << objectNameOf(item).toString();
    QCOMPARE(menuItems, headerItems);
}

void TestMainWindowWiring::everyKeyIsWired()
{
    MainWindowFixture fixture;
    MainWindow &w = fixture.load({}, {}, true);
    QStringList wrong;
    for (const Command key : AllCommands()) {
        if (!w.hasCommand(key))
            wrong << keyOf(key).toString() + u" is not wired"_s;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; "_s)));
}

void TestMainWindowWiring::everyMenuItemIsWired()
{
    MainWindowFixture fixture;
    // The help menu's links are wired once their addresses are set.
    platform::SaveSetting(u"About"_s, u"WebPage"_s, u"https://example.org/"_s);
    platform::SaveSetting(u"About"_s, u"Email"_s, u"author@example.org"_s);
    platform::SaveSetting(u"About"_s, u"Upgrade"_s, u"https://example.org/download"_s);
    MainWindow &w = fixture.load({}, {}, true);
    QStringList wrong;
    for (const MenuItem item : AllMenuItems()) {
        if (!w.IsMenuItemWired(item))
            wrong << objectNameOf(item).toString() + u" is not wired"_s;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; "_s)));
}

void TestMainWindowWiring::idWithoutATableEntryStopsTheProgram()
{
    // In every build type, not only where asserts are on: the child must die.
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(UnknownNameChild)});
    QVERIFY2(child.waitForFinished(60000), "the child did not end");
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0, qPrintable(errors));
    QVERIFY2(errors.contains(u"no menu item with the id %1"_s.arg(MenuItemCount)), qPrintable(errors));
    QVERIFY2(!errors.contains(u"registered"_s), qPrintable(errors));
}

void TestMainWindowWiring::everyStepServiceAndNotificationHasItsPart()
{
    platform::SetTrayAvailableForTests(true);
    MainWindowFixture fixture;
    MainWindow &w = fixture.load({}, {}, true);
    const SubsystemHooks &hooks = w.hooks();
    // Numbered in the order of their enums.
    QStringList missing;
    const auto requireEach = [&missing](const QString &what, int count, const std::function<bool(int)> &has) {
        for (int id = 0; id < count; ++id) {
            if (!has(id))
                missing << u"%1 %2"_s.arg(what).arg(id);
        }
    };
    requireEach(u"main step"_s, MainStepCount, [&](int id) { return hooks.hasStep(MainStep(id)); });
    requireEach(u"service"_s, HostServiceCount, [&](int id) { return hooks.hasService(HostService(id)); });
    requireEach(u"reaction to notification"_s, HostNotificationCount,
                [&](int id) { return hooks.hasNotificationReaction(HostNotification(id)); });
    requireEach(u"read step"_s, ReadStepCount, [&](int id) { return hooks.hasReadStep(ReadStep(id)); });
    requireEach(u"write step"_s, WriteStepCount,
                [&](int id) { return bool(hooks.writeStep(WriteStep(id))); });
    for (const ListKind kind : {ListKind::PhoneBook, ListKind::SMS, ListKind::Calls, ListKind::Alarms}) {
        if (!hooks.hasDeleteStep(kind))
            missing << u"Delete step of list %1"_s.arg(int(kind));
    }
    if (!hooks.hasListFileOpener() || !hooks.hasListFileSaver())
        missing << u"list files"_s;
    // Answered only where a notification area exists, as here.
    if (!hooks.hasQuery(MainQuery::TrayIconShown))
        missing << u"tray query"_s;
    platform::SetTrayAvailableForTests(std::nullopt);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u"; "_s)));
}

void TestMainWindowWiring::everyStepIsRunByTheWindow()
{
    // The window's paths without the subsystems' work behind them: each step the program
    // installed is replaced by a counter.
    PhoneFixture phone;
    QVERIFY(phone.isReady());
    MainWindowFixture fixture;
    phone.pointSettingsAtIt();
    std::array<int, MainStepCount> runs{};
    MainWindow &w = fixture.load(
        {},
        [&runs](MainWindow &window) {
            for (int step = 0; step < MainStepCount; ++step) {
                if (window.hooks().hasStep(MainStep(step)))
                    window.hooks().registerStep(MainStep(step), [&runs, step] { ++runs[step]; });
            }
        },
        true);
    const auto ran = [&runs](MainStep step) { return runs[std::size_t(step)]; };
    QVERIFY(ran(MainStep::LoadPanel) > 0);
    QVERIFY(ran(MainStep::RefreshNodeIcons) > 0);
    QVERIFY(ran(MainStep::SelectNodeOfCurrentTab) > 0);

    auto *running = w.findChild<RunningWindow *>(u"RunningWindow"_s);
    QVERIFY(running);
    Configuration.PhoneType = PhoneFamily::Siemens;
    Configuration.DetectSMS = false;
    Configuration.DetectCall = false;
    Configuration.SMSOnStartup = true;
    Configuration.ReadSMSOnStartup = true;
    // The first activation runs the alarm timer's tick once.
    Configuration.CheckAlarm = true;
    w.setupTimers();
    w.state().FirstActivation = true;
    running->FirstActivation();
    QCOMPARE(ran(MainStep::FirstActivationSMSRead), 1);
    QCOMPARE(ran(MainStep::AlarmTick), 1);
    Configuration.DetectSMS = true;
    Configuration.DetectCall = true;
    w.state().SMSPollCounter = 0;
    running->DetectionTick();
    QCOMPARE(ran(MainStep::CallQuery), 1);
    QCOMPARE(ran(MainStep::DetectionSMSRead), 1);

    tabsOf(w)->setCurrentIndex(0);
    addRow(w.list(ListKind::PhoneBook), {u"   1"_s, u"Jan"_s, u"603123456"_s});
    w.state().FindDialogOpen = true;
    QTest::keyClick(w.list(ListKind::PhoneBook), Qt::Key_Return);
    QCOMPARE(ran(MainStep::FindNext), 1);
    w.state().ReplaceDialogOpen = true;
    w.state().NormalizeDialogOpen = true;
    QTest::keyClick(w.list(ListKind::PhoneBook), Qt::Key_Escape);
    ClearAbortRequest();
    for (const MainStep close :
         {MainStep::CloseFindDialog, MainStep::CloseReplaceDialog, MainStep::CloseNormalizeDialog})
        QCOMPARE(ran(close), 1);
    w.state().FindDialogOpen = w.state().ReplaceDialogOpen = w.state().NormalizeDialogOpen = false;

    QTreeWidget *tree = w.navigationTree();
    auto *node = new QTreeWidgetItem(QStringList{u"node"_s});
    tree->addTopLevelItem(node);
    tree->setCurrentItem(node);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Delete);
    QCOMPARE(ran(MainStep::RemoveSelectedNode), 1);

    QVERIFY(w.runMenuItem(MenuItem::FileReadAllSMS));
    QCOMPARE(ran(MainStep::ReadFromPhoneUnseen), 1);

    QVERIFY(running->QueryShutdown());
    QCOMPARE(ran(MainStep::SavePanel), 1);

    QStringList neverRun;
    for (int step = 0; step < MainStepCount; ++step) {
        if (runs[std::size_t(step)] == 0)
            neverRun << QString::number(step);
    }
    QVERIFY2(neverRun.isEmpty(), qPrintable(u"main steps never run: "_s + neverRun.join(u", "_s)));
}

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], UnknownNameChild) == 0) {
        MainWindowFixture fixture;
        MainWindow &w = fixture.load({}, {}, true);
        // A number cast to an id: every id that is spelt compiles only when it exists.
        w.registerMenuItem(static_cast<MenuItem>(MenuItemCount), [] {});
        // Not reached: the registration above stops the program.
        qWarning("registered");
        return 0;
    }
    TestMainWindowWiring tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_mainwindow_wiring.moc"

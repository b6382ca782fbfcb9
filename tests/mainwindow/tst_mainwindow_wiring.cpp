// Every toolbar key and menu item is wired: a forgotten Install… call or a handler registered
// under the wrong item shows up here as a failing id.

#include "support/MainWindowControls.h"
#include "support/MainWindowFixture.h"

#include "host/CommandIds.h"
#include "platform/SettingsStore.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QToolBar>
#include <QtTest>
#include <algorithm>
#include <array>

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
        if (!w.isMenuItemWired(item))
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

// The synchronisation window's entry points in the main window: the toolbar key "Sync"
// (also Ctrl+Y) and the navigation panel's "Synchronizovat ...", on a Siemens only.

#include "support/MainWindowFixture.h"
#include "support/TestMain.h"
#include "support/WhenModal.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestSyncEntry : public QObject
{
    Q_OBJECT
private slots:
    void entryPointsOpenTheWindowOnSiemensOnly();
};

void TestSyncEntry::entryPointsOpenTheWindowOnSiemensOnly()
{
    MainWindowFixture f;
    MainWindow &w = f.load({}, {}, true);
    int opened = 0;
    const auto closeWhenUp = [&] {
        WhenModal(u"frmSync"_s, [&](QWidget *window) {
            ++opened;
            // The main window waits, the synchronisation window does not: no hourglass.
            QVERIFY(!QApplication::overrideCursor());
            QVERIFY(window->windowTitle() == u"Synchronizace telefonního seznamu"_s);
            window->close();
        });
    };
    closeWhenUp();
    w.runCommand(Command::Synchronize);
    QCOMPARE(opened, 1);
    // The navigation panel's item has its own handler, which runs the same command.
    closeWhenUp();
    w.menuItem(MenuItem::PanelSynchronize)->trigger();
    QCOMPARE(opened, 2);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!w.isBusy());
    // A Sagem phone has no synchronisation.
    Configuration.PhoneType = PhoneFamily::Sagem;
    w.applyPhoneType();
    QVERIFY(!w.menuItem(MenuItem::FileSynchronize)->isVisible());
    w.runCommand(Command::Synchronize);
    QCOMPARE(opened, 2);
    QVERIFY2(f.dialogs.problems().isEmpty(), qPrintable(f.dialogs.problems()));
}

TELKAVO_TEST_MAIN(TestSyncEntry)
#include "tst_syncentry.moc"

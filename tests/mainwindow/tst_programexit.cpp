// The end of the installed program by "Konec programu", as far as the application's own
// end: what the windows that were only hidden keep in the settings file.

#include "host/CommandIds.h"
#include "lists/ReportList.h"
#include "platform/SettingsStore.h"
#include "support/MainWindowFixture.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestProgramExit : public QObject
{
    Q_OBJECT
private slots:
    void normaliseBoxesAreSavedWhenTheProgramEnds();
};

void TestProgramExit::normaliseBoxesAreSavedWhenTheProgramEnds()
{
    MainWindowFixture f;
    MainWindow &w = f.load({u"/nosplash"_s}, {}, true);
    w.showNormal();
    QTRY_VERIFY(!w.state().FirstActivation);
    addRow(w.list(ListKind::PhoneBook), {u"   1"_s, u"Jan"_s, u"0602111222"_s});
    QVERIFY(w.runMenuItem(MenuItem::PhoneBookNormalize));
    auto *normalise = w.findChild<QDialog *>(u"Form11b"_s);
    QVERIFY(normalise && normalise->isVisible());
    normalise->findChild<QLineEdit *>(u"Text2"_s)->setText(u"6"_s);
    normalise->findChild<QLineEdit *>(u"Text1"_s)->setText(u"+421"_s);

    // "Zpět" only hides the window: nothing is written yet.
    normalise->findChild<QPushButton *>(u"Command2"_s)->click();
    QVERIFY(!normalise->isVisible());
    platform::SettingsStore &store = platform::SettingsStore::instance();
    QVERIFY(store.read(u"General"_s, u"NormalLen"_s).isEmpty());
    QVERIFY(store.read(u"General"_s, u"NormalText"_s).isEmpty());

    // The program ends as it does for the user: the menu item, the shut-down, the end of
    // the application's event loop.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    giveUp.start(20000);
    QTimer::singleShot(0, &w, [&] { w.menuItem(MenuItem::FileExit)->trigger(); });
    QCOMPARE(QCoreApplication::exec(), 0);
    giveUp.stop();
    QFile file(f.settings.filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.contains(u"NormalLen=6"_s), qPrintable(text));
    QVERIFY2(text.contains(u"NormalText=+421"_s), qPrintable(text));
    QVERIFY2(f.dialogs.problems().isEmpty(), qPrintable(f.dialogs.problems()));
}

TELKAVO_TEST_MAIN(TestProgramExit)
#include "tst_programexit.moc"

// The position display ("i / n") after a tab switch: the current row's position at once,
// the first row's in a list nobody clicked in yet, without selecting anything.

#include "lists/ReportList.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/StatusBarPanels.h"
#include "mainwindow/TabControl.h"
#include "support/MainWindowControls.h"
#include "support/MainWindowFixture.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestPositionDisplay : public QObject
{
    Q_OBJECT
private slots:
    void afterATabSwitch();
};

void TestPositionDisplay::afterATabSwitch()
{
    MainWindowFixture f;
    MainWindow &w = f.load({u"/nosplash"_s});
    for (int i = 1; i <= 3; ++i)
        addRow(w.list(ListKind::SMS),
               {u"   %1"_s.arg(i), u"Přečtena"_s, u"05/03/12,10:15:00"_s, u"602"_s, u"text"_s});
    for (int i = 1; i <= 4; ++i)
        addRow(w.list(ListKind::Calls), {u"   %1"_s.arg(i), QString(), u"60%1"_s.arg(i), u"Volané číslo"_s});

    tabsOf(w)->setCurrentIndex(1);
    QCOMPARE(positionBarOf(w)->panelText(1), u"1 / 3"_s);
    QVERIFY(w.list(ListKind::SMS)->selectedItems().isEmpty());

    // A row made current elsewhere keeps its place across switches.
    w.list(ListKind::Calls)->setCurrentItem(w.list(ListKind::Calls)->row(2));
    tabsOf(w)->setCurrentIndex(2);
    QCOMPARE(positionBarOf(w)->panelText(1), u"3 / 4"_s);
    tabsOf(w)->setCurrentIndex(1);
    QCOMPARE(positionBarOf(w)->panelText(1), u"1 / 3"_s);

    // An empty list shows nothing.
    tabsOf(w)->setCurrentIndex(0);
    QCOMPARE(positionBarOf(w)->panelText(1), QString());
}

TELKAVO_TEST_MAIN(TestPositionDisplay)
#include "tst_positiondisplay.moc"

#include "platform/SettingsStore.h"
#include "platform/StoredWindowFrame.h"
#include "support/FreshSettings.h"
#include "support/TestMain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

using namespace Qt::StringLiterals;
using platform::StoredWindowFrame;
using Edge = StoredWindowFrame::Edge;

namespace {

// Under the test main a twip is 1/15 pixel (96 dpi).
constexpr int kTwipsPerPixel = 15;

StoredWindowFrame testFrame(double defaultLeft = 1500, double defaultTop = 3000)
{
    return StoredWindowFrame(u"Window"_s,
                             {{Edge::Height, u"TestHeight"_s, 4500},
                              {Edge::Width, u"TestWidth"_s, 6000},
                              {Edge::Left, u"TestLeft"_s, defaultLeft},
                              {Edge::Top, u"TestTop"_s, defaultTop}},
                             u"TestWindowState"_s);
}

QString stored(const QString &key)
{
    return platform::GetSetting(u"Window"_s, key);
}

void store(const QString &key, const QString &value)
{
    platform::SaveSetting(u"Window"_s, key, value);
}

} // namespace

class TestStoredWindowFrame : public QObject
{
    Q_OBJECT

private slots:
    void fitsTheAvailableArea_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("fitted");
        // The area is 800 x 600 at the origin, the fallback size 633 x 433.
        QTest::newRow("inside stays") << QRect(20, 30, 700, 500) << QRect(20, 30, 700, 500);
        QTest::newRow("sticking out moves in") << QRect(300, 200, 700, 500) << QRect(100, 100, 700, 500);
        QTest::newRow("left of the area") << QRect(-900, 10, 700, 500) << QRect(0, 10, 700, 500);
        QTest::newRow("too wide and high") << QRect(10, 10, 32767, 32767) << QRect(0, 0, 800, 600);
        QTest::newRow("no width: the default") << QRect(10, 10, 0, 500) << QRect(10, 10, 633, 433);
        QTest::newRow("negative: the default") << QRect(10, 10, -50, -50) << QRect(10, 10, 633, 433);
        QTest::newRow("exactly the area") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
    }

    void fitsTheAvailableArea()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, fitted);
        QCOMPARE(platform::FitFrameToArea(stored, QRect(0, 0, 800, 600), QSize(633, 433)), fitted);
        // An area away from the origin (a second screen, a panel on the left) the same way.
        QCOMPARE(
            platform::FitFrameToArea(stored.translated(1920, 40), QRect(1920, 40, 800, 600), QSize(633, 433)),
            fitted.translated(1920, 40));
    }

    // Two screens side by side: the primary 800 x 600 at the origin, a second 1024 x 768
    // to its right. The fallback size is 400 x 300.
    void offEveryScreenComesBack_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("on the primary") << QRect(10, 20, 400, 300) << QRect(10, 20, 400, 300);
        QTest::newRow("on the second") << QRect(1000, 100, 500, 400) << QRect(1000, 100, 500, 400);
        QTest::newRow("across both") << QRect(600, 100, 500, 400) << QRect(600, 100, 500, 400);
        QTest::newRow("bigger than its screen") << QRect(0, 0, 900, 700) << QRect(0, 0, 900, 700);
        QTest::newRow("partly off the left") << QRect(-300, 50, 400, 300) << QRect(-300, 50, 400, 300);
        QTest::newRow("a grip's worth shows") << QRect(-368, 10, 400, 300) << QRect(-368, 10, 400, 300);
        QTest::newRow("less than a grip shows") << QRect(-369, 10, 400, 300) << QRect(0, 10, 400, 300);
        QTest::newRow("a sliver above") << QRect(100, -290, 400, 300) << QRect(100, 0, 400, 300);
        QTest::newRow("right of both") << QRect(5000, 100, 400, 300) << QRect(400, 100, 400, 300);
        QTest::newRow("below the primary only") << QRect(100, 650, 400, 300) << QRect(100, 300, 400, 300);
        QTest::newRow("far away and huge") << QRect(90000, 90000, 5000, 5000) << QRect(0, 0, 800, 600);
        QTest::newRow("small and shown whole") << QRect(790, 590, 10, 10) << QRect(790, 590, 10, 10);
        QTest::newRow("no size, off screen") << QRect(-5000, -5000, 0, 0) << QRect(0, 0, 400, 300);
        QTest::newRow("no size, on screen") << QRect(30, 40, 0, 0) << QRect(30, 40, 400, 300);
    }

    void offEveryScreenComesBack()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, placed);
        const QList<QRect> screens{QRect(0, 0, 800, 600), QRect(800, 0, 1024, 768)};
        QCOMPARE(platform::BringFrameOntoAreas(stored, screens, QSize(400, 300)), placed);
    }

    void mostlyOnTheSecondScreenFitsThere()
    {
        const QList<QRect> screens{QRect(0, 0, 800, 600), QRect(800, 0, 1024, 768)};
        // The main window's stricter rule: wholly on the screen it mostly lies on.
        QCOMPARE(platform::FitFrameToAreas(QRect(700, 500, 500, 400), screens, QSize(400, 300)),
                 QRect(800, 368, 500, 400));
        QCOMPARE(platform::FitFrameToAreas(QRect(9000, 0, 500, 400), screens, QSize(400, 300)),
                 QRect(300, 0, 500, 400));
        QCOMPARE(platform::FitFrameToAreas(QRect(9000, 0, 500, 400), {}, QSize(400, 300)),
                 QRect(9000, 0, 500, 400));
    }

    void restoreTakesTheStoredFrame_data()
    {
        QTest::addColumn<QStringList>("values"); // height, width, left, top ("-" not stored)
        QTest::addColumn<QRect>("frame");
        QTest::newRow("nothing stored: the defaults")
            << QStringList{"-", "-", "-", "-"} << QRect(100, 200, 400, 300);
        QTest::newRow("as stored") << QStringList{"3000", "4500", "750", "1500"} << QRect(50, 100, 300, 200);
        QTest::newRow("not numbers: the defaults")
            << QStringList{"x", "", "abc", " "} << QRect(100, 200, 400, 300);
        QTest::newRow("the leading number")
            << QStringList{"3000.9", "4500twips", " 750 ", "+1500"} << QRect(50, 100, 300, 200);
        QTest::newRow("partly off the left stays")
            << QStringList{"-", "-", "-3000", "-"} << QRect(-200, 200, 400, 300);
        QTest::newRow("off every screen comes back")
            << QStringList{"-", "-", "9000000", "-9000000"} << QRect(400, 0, 400, 300);
    }

    void restoreTakesTheStoredFrame()
    {
        QFETCH(QStringList, values);
        QFETCH(QRect, frame);
        const FreshSettings settings;
        const QString keys[] = {u"TestHeight"_s, u"TestWidth"_s, u"TestLeft"_s, u"TestTop"_s};
        for (int i = 0; i < 4; ++i) {
            if (values.at(i) != u"-")
                store(keys[i], values.at(i));
        }
        QWidget window;
        testFrame().restore(window);
        // The offscreen screen is 800 x 800 at the origin.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
        QCOMPARE(QRect(window.pos(), window.size()), frame);
        QVERIFY(!window.isMaximized());
    }

    void restoreKeepsTheMinimumAndMaximises()
    {
        const FreshSettings settings;
        store(u"TestWidth"_s, u"600"_s);
        store(u"TestHeight"_s, u"600"_s);
        store(u"TestWindowState"_s, u"2"_s);
        QWidget window;
        window.setMinimumSize(250, 30);
        testFrame().restore(window, QSize(100, 120));
        QCOMPARE(window.normalGeometry().size(), QSize(250, 120));
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        // Minimised ("1") and anything else restore a normal window.
        for (const QString &state : {u"1"_s, u"0"_s, u"x"_s}) {
            store(u"TestWindowState"_s, state);
            QWidget other;
            testFrame().restore(other);
            QCOMPARE(other.windowState(), Qt::WindowNoState);
        }
    }

    // The calendar keeps only its position, left before top; the size stays the window's.
    void positionOnlyFrameWritesInItsOrder()
    {
        const FreshSettings settings;
        const StoredWindowFrame calendar(u"Window"_s,
                                         {{Edge::Left, u"CalLeft"_s, 300}, {Edge::Top, u"CalTop"_s, 450}});
        QWidget window;
        window.resize(333, 222);
        calendar.restore(window);
        QCOMPARE(QRect(window.pos(), window.size()), QRect(20, 30, 333, 222));
        window.move(40, 50);
        calendar.save(window);
        calendar.saveState(window); // no state key: nothing
        const QList<QPair<QString, QString>> written =
            platform::SettingsStore::instance().listSection(u"Window"_s);
        QCOMPARE(written,
                 (QList<QPair<QString, QString>>{{u"CalLeft"_s, u"600"_s}, {u"CalTop"_s, u"750"_s}}));
    }

    void saveWritesTheNormalFrameOnly()
    {
        const FreshSettings settings;
        QWidget window;
        window.setGeometry(QRect(30, 60, 200, 100));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const StoredWindowFrame frame = testFrame();
        frame.save(window);
        const QRect shown(window.pos(), window.size());
        QCOMPARE(stored(u"TestLeft"_s).toInt(), shown.left() * kTwipsPerPixel);
        QCOMPARE(stored(u"TestTop"_s).toInt(), shown.top() * kTwipsPerPixel);
        QCOMPARE(stored(u"TestWidth"_s), u"3000"_s);
        QCOMPARE(stored(u"TestHeight"_s), u"1500"_s);
        frame.saveState(window);
        QCOMPARE(stored(u"TestWindowState"_s), u"0"_s);

        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        frame.saveState(window);
        QCOMPARE(stored(u"TestWindowState"_s), u"2"_s);
        // Maximised: the last normal frame stays, unless the window asks for its normal frame.
        store(u"TestWidth"_s, u"1"_s);
        frame.save(window);
        QCOMPARE(stored(u"TestWidth"_s), u"1"_s);
        frame.save(window, StoredWindowFrame::OutsideNormal::WriteNormalFrame);
        QCOMPARE(stored(u"TestWidth"_s), u"3000"_s);
        QCOMPARE(stored(u"TestHeight"_s), u"1500"_s);
    }

    void stateValues_data()
    {
        QTest::addColumn<int>("windowState");
        QTest::addColumn<int>("states");
        QTest::addColumn<QString>("written");
        const int twoValues = int(StoredWindowFrame::States::NormalOrMaximised);
        const int threeValues = int(StoredWindowFrame::States::NormalMinimisedMaximised);
        QTest::newRow("normal") << int(Qt::WindowNoState) << twoValues << u"0"_s;
        QTest::newRow("maximised") << int(Qt::WindowMaximized) << twoValues << u"2"_s;
        QTest::newRow("minimised, two values") << int(Qt::WindowMinimized) << twoValues << u"0"_s;
        QTest::newRow("minimised, three values") << int(Qt::WindowMinimized) << threeValues << u"1"_s;
        QTest::newRow("maximised, three values") << int(Qt::WindowMaximized) << threeValues << u"2"_s;
    }

    void stateValues()
    {
        QFETCH(int, windowState);
        QFETCH(int, states);
        QFETCH(QString, written);
        const FreshSettings settings;
        QWidget window;
        window.setWindowState(Qt::WindowStates(windowState));
        testFrame().saveState(window, StoredWindowFrame::States(states));
        QCOMPARE(stored(u"TestWindowState"_s), written);
    }

    void roundTrip()
    {
        const FreshSettings settings;
        {
            QWidget window;
            window.resize(345, 234);
            window.move(67, 89);
            testFrame().save(window);
        }
        QWidget again;
        testFrame().restore(again);
        QCOMPARE(QRect(again.pos(), again.size()), QRect(67, 89, 345, 234));
    }
};

TELKAVO_TEST_MAIN(TestStoredWindowFrame)
#include "tst_storedwindowframe.moc"

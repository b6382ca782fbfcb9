#pragma once
// main() for a test executable: a QApplication (headless under CTest), Qt's own
// dialogs instead of the desktop's, and QStandardPaths in test mode so that nothing
// a test does reaches the user's real settings or files.
//
//   TELKAVO_TEST_MAIN(TestSettingsStore)
//   #include "tst_settingsstore.moc"

#include <QApplication>
#include <QStandardPaths>
#include <QtTest>

#define TELKAVO_TEST_MAIN(TestObject)                                                                        \
    int main(int argc, char *argv[])                                                                         \
    {                                                                                                        \
        QStandardPaths::setTestModeEnabled(true);                                                            \
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);                                             \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }

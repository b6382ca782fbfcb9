#pragma once
// The main window's controls as a test reaches them: by the objectNames the window gives
// them, as the user sees them, not through accessors of the window class.

#include "host/CommandIds.h"
#include "mainwindow/StatusBarPanels.h"
#include "mainwindow/TabControl.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QtGlobal>

// The child of that type and name; a missing one ends the test run at once, naming it.
template <typename T> T *namedChild(const QObject &parent, const QString &name)
{
    T *child = parent.findChild<T *>(name);
    if (!child)
        qFatal("%s has no %s named %s", qPrintable(parent.objectName()), T::staticMetaObject.className(),
               qPrintable(name));
    return child;
}

inline TabControl *tabsOf(const QObject &window)
{
    return namedChild<TabControl>(window, QStringLiteral("SSTab1"));
}
// Panels 1..7.
inline StatusPanelBar *statusBarOf(const QObject &window)
{
    return namedChild<StatusPanelBar>(window, QStringLiteral("StatusBar1"));
}
// The position display.
inline StatusPanelBar *positionBarOf(const QObject &window)
{
    return namedChild<StatusPanelBar>(window, QStringLiteral("StatusBar2"));
}
// The type-ahead box of the phone book.
inline QLineEdit *searchBoxOf(const QObject &window)
{
    return namedChild<QLineEdit>(window, QStringLiteral("Text1"));
}
// The SMS preview: its pane, the message text, the header line, the character count and
// the status picture.
inline QWidget *previewPaneOf(const QObject &window)
{
    return namedChild<QWidget>(window, QStringLiteral("SMSPreviewPane"));
}
inline QPlainTextEdit *previewTextOf(const QObject &window)
{
    return namedChild<QPlainTextEdit>(window, QStringLiteral("Text2"));
}
inline QLineEdit *previewHeaderOf(const QObject &window)
{
    return namedChild<QLineEdit>(window, QStringLiteral("Text3"));
}
inline QLineEdit *previewLengthOf(const QObject &window)
{
    return namedChild<QLineEdit>(window, QStringLiteral("Text4"));
}
inline QLabel *previewPictureOf(const QObject &window)
{
    return namedChild<QLabel>(window, QStringLiteral("Picture3"));
}
// The navigation-panel frame.
inline QFrame *naviPanelOf(const QObject &window)
{
    return namedChild<QFrame>(window, QStringLiteral("Frame2"));
}
// The splitters between the navigation panel and the tabs, and between the SMS list and
// its preview.
inline QSplitter *panelSplitterOf(const QObject &window)
{
    return namedChild<QSplitter>(window, QStringLiteral("PanelSplitter"));
}
inline QSplitter *previewSplitterOf(const QObject &window)
{
    return namedChild<QSplitter>(window, QStringLiteral("PreviewSplitter"));
}
inline QTimer *detectionTimerOf(const QObject &window)
{
    return namedChild<QTimer>(window, QStringLiteral("Timer1"));
}
inline QTimer *alarmTimerOf(const QObject &window)
{
    return namedChild<QTimer>(window, QStringLiteral("Timer2"));
}
// The toolbar's entries in order, separators included.
inline QList<QAction *> toolbarButtonsOf(const QObject &window)
{
    return namedChild<QToolBar>(window, QStringLiteral("Toolbar1"))->actions();
}
// The toolbar button of a command's key.
inline QAction *toolbarButtonOf(const QObject &window, Command command)
{
    return namedChild<QAction>(*namedChild<QToolBar>(window, QStringLiteral("Toolbar1")),
                               keyOf(command).toString());
}
// Button n (1-based) in toolbar order, separators counted.
inline QAction *toolbarButtonAt(const QObject &window, int n)
{
    return toolbarButtonsOf(window).at(n - 1);
}
// A menu opening as the user opens it (its opening handler runs).
inline void openMenu(QMenu *menu)
{
    emit menu->aboutToShow();
}

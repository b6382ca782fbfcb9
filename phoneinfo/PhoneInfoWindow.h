#pragma once
// The phone-information window "Info a nastavení telefonu" (Form5): its pages on one tab
// control, its own status bar and progress bar. While it is open the main window is
// disabled; minimising it minimises the main window; it keeps its position and, on a
// Siemens phone, the page last shown. The window is busy (and refuses to close) while its
// tab control is disabled, which every exchange of a page does.

#include "platform/WaitCursor.h"

#include <QMap>
#include <QPointer>
#include <QWidget>

class InfoPage;
namespace platform {
class StoredWindowFrame;
}
class MainWindowHost;
class QLabel;
class QProgressBar;
class QStatusBar;
class QTabWidget;
class QTimer;

class PhoneInfoWindow : public QWidget
{
    Q_OBJECT
public:
    // The toolbar command "Info": the main controls off while the window loads (and, with
    // "ReadInfo", reads the phone), the window shown modeless over the main window.
    static PhoneInfoWindow *Open(MainWindowHost &host);
    // The host's open window, or nullptr.
    static PhoneInfoWindow *Current(MainWindowHost &host);

    ~PhoneInfoWindow() override;

    MainWindowHost &host() { return m_host; }
    // Panel 1 of the window's own status bar.
    void setStatusText(const QString &text);
    QString statusText() const;
    QProgressBar *progressBar() const { return m_progress; }
    // The page of that number, nullptr for a page the window does not have.
    InfoPage *page(int number) const { return m_pages.value(number); }
    int currentPageNumber() const;
    void showPage(int number);
    // Every page but `keep` disabled (a running scan) or enabled again as the phone family allows.
    void setOtherPagesEnabled(InfoPage *keep, bool enabled);

    // True while a page's exchange runs (the tab control is disabled).
    bool isBusy() const;
    // No exchange of the window may start now: busy, or another exchange waits.
    bool exchangeRunning() const;

    // The busy state of an exchange: the tab control disabled and the hourglass. The
    // control that had the focus (the button or box used) gets it back afterwards.
    class Busy
    {
    public:
        explicit Busy(PhoneInfoWindow &window);
        ~Busy();
        Busy(const Busy &) = delete;
        Busy &operator=(const Busy &) = delete;

    private:
        PhoneInfoWindow &m_window;
        bool m_wasEnabled;
        QPointer<QWidget> m_focus;
        platform::WaitCursor m_hourglass;
    };

    // The page switch: remembers the page (Siemens), empties the status panel and runs the
    // page's own step.
    void pageSwitch();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    explicit PhoneInfoWindow(MainWindowHost &host);
    void addPage(int number, InfoPage *page);
    void load();
    void activated();
    void unload();
    void restorePosition();
    // The page switch's step for the page shown, at once or once a waiting exchange is over.
    void runPageStep();
    platform::StoredWindowFrame storedFrame() const;

    MainWindowHost &m_host;
    QPointer<QWidget> m_main;
    QTabWidget *m_tabs = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QLabel *m_statusPanel = nullptr;
    QProgressBar *m_progress = nullptr;
    QMap<int, InfoPage *> m_pages;
    QTimer *m_pageStepLater = nullptr;
    bool m_shownOnce = false;
    // The activation steps have run since the window last became active.
    bool m_active = false;
    bool m_unloaded = false;
};

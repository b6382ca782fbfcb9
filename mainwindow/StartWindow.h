#pragma once
// The start window: guards the start (second copy, start-up password), shows the splash
// while the main window loads and hands over to it. The main window closes it at the end
// of its first activation.

#include "mainwindow/StartOptions.h"

#include <QPixmap>
#include <QWidget>
#include <functional>

class QLabel;
class SingleInstance;

struct ProgramVersion
{
    int major = 0;
    int minor = 0;
    int revision = 0;
};

// The version this program was built as.
ProgramVersion CurrentProgramVersion();

// "ver. 3.08", with "   ßeta" after it when the revision is 0 or less.
QString SplashVersionText(int major, int minor, int revision);

// Grey level of the splash background in row `row` of a window `height` pixels high:
// white over most of it, fading to black at the bottom row.
int SplashFadeGrey(int row, int height);

// The picture of a phone used by the splash and the About box.
QPixmap PhonePicture(QSize size);

// The program's name as the splash and the About box write it: Times New Roman 20.25 point,
// bold italic.
QFont ProgramNameFont();

// A centred, transparent label of one colour, laid over a painted background.
QLabel *OverlayLabel(QWidget *parent, const QString &text, const QFont &font, const QColor &colour,
                     const QRect &geometry);

class StartWindow : public QWidget
{
    Q_OBJECT
public:
    // showMainWindow creates, loads and shows the main window; it runs once.
    StartWindow(const StartOptions &options, std::function<void()> showMainWindow);
    ~StartWindow() override;

    // Before any window: asks before a second copy runs and asks for the start-up
    // password when one is set. False means the start was refused and the program
    // ends at once.
    static bool GuardStart(SingleInstance &instance);

    // The version label, then either the splash (on top of all windows) or, with
    // "/nosplash", the main window straight away.
    void LoadAndShow();

    QLabel *versionLabel() const { return m_versionLabel; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showMainWindowOnce();

    StartOptions m_options;
    QLabel *m_versionLabel = nullptr;
    std::function<void()> m_showMainWindow;
    bool m_mainWindowShown = false;
    // Closed and waiting to be deleted.
    bool m_closing = false;

    friend StartWindow *CurrentStartWindow();
    friend void CloseStartWindow();
};

// The start window while it exists, else nullptr.
StartWindow *CurrentStartWindow();
// Hides the splash (the notices of new SMS and due alarms do so before their boxes).
void HideStartWindow();
// Closes and destroys the start window; harmless when it is gone already.
void CloseStartWindow();

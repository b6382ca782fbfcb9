#pragma once
// Page 4 of the phone-information window, "&BTS scan": while a scan runs, a step every few
// seconds reads the operator, the cell, the location area and the signal, shows them with
// the cell's description and logs a line (newest on top) into the page's log box and, when
// asked for, into a "*.bts" log file that stays open for the whole scan.

#include "CellScanLog.h"
#include "InfoPage.h"

#include <QFile>

#include <cstdint>

class PhoneInfoWindow;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;

class ScanPage : public InfoPage
{
    Q_OBJECT
public:
    explicit ScanPage(PhoneInfoWindow &window);
    ~ScanPage() override;

    QString caption() const override;
    void pageShown() override;
    void loadSettings() override;
    void saveSettings() override;
    // During a step the window stays; during a scan it asks first and stops the scan.
    bool mayClose() override;

    bool scanning() const;
    // A step is reading the phone right now.
    bool stepRunning() const { return m_stepRunning; }

    // "Start" / "Stop".
    void startOrStop();
    void start();
    void stop();
    // The tick of the scan timer (every 200 ms while a scan runs).
    void tick();
    // "Smazat".
    void clearLog();
    // "Log do :" enables the log file's box and its button.
    void logSwitchChanged();
    // The button beside the log file's box.
    void chooseLogFile();

private:
    void step();
    void writeToLog(const QString &line);
    void closeLog(const QString &lastLine);
    int intervalSeconds() const;
    void intervalEdited();

    PhoneInfoWindow &m_window;
    QLineEdit *m_operator;
    QLineEdit *m_cellId;
    QLineEdit *m_areaCode;
    QLineEdit *m_signal;
    QLineEdit *m_description;
    QPlainTextEdit *m_log;
    QPushButton *m_startStop;
    QPushButton *m_clear;
    QCheckBox *m_logToFile;
    QLineEdit *m_logName;
    QToolButton *m_chooseLog;
    QCheckBox *m_onlyChanges;
    QLineEdit *m_interval;
    QTimer *m_timer;
    QFile m_logFile;
    QString m_lastCellId;
    std::uint32_t m_lastStepTick = 0;
    bool m_stepRunning = false;
};

/*
 * Polls the phone at a set interval for operator, cell, area code and signal, shows them in
 * read-only boxes and logs a line to the text box and, if wanted, to a file. A short timer calls
 * tick(), which compares clock ticks, runs step() when the interval is over and otherwise counts
 * down in the status panel. The caption of the start button is the scan state itself, and
 * m_stepRunning marks a step in progress, so that no second one starts inside it. start() locks
 * the settings and the other pages, and stop() opens them again. The log file is open only during
 * a scan, and a failed write closes it while the scan goes on.
 */
#include "ScanPage.h"

#include "CellDescriptions.h"
#include "InfoReplies.h"
#include "PhoneInfoWindow.h"
#include "StatePage.h"
#include "common/TextRoutines.h"
#include "files/FileErrorText.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/FileAccess.h"
#include "platform/PlainTextEdit.h"
#include "platform/Shell.h"
#include "platform/WaitCursor.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsValues.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace ir = inforeplies;
using platform::MsgButton;
using platform::MsgIcon;

namespace {

// The timer runs far more often than the scan interval: each tick refreshes the countdown, and a
// due step starts about 200 ms late at worst when nothing blocks it.
constexpr int TickMs = 200;

QLineEdit *lockedBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

QString checkValue(const QCheckBox *box)
{
    return box->isChecked() ? u"1"_s : u"0"_s;
}

} // namespace

ScanPage::ScanPage(PhoneInfoWindow &window) : InfoPage(nullptr), m_window(window)
{
    setObjectName(u"Page4"_s);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);

    auto *boxes = new QGridLayout;
    m_operator = lockedBox(u"Text13"_s, this);
    m_cellId = lockedBox(u"Text12(3)"_s, this);
    m_areaCode = lockedBox(u"Text12(2)"_s, this);
    m_signal = lockedBox(u"Text12(4)"_s, this);
    m_description = lockedBox(u"Text17"_s, this);
    boxes->addWidget(new QLabel(u"Operátor :"_s, this), 0, 0);
    boxes->addWidget(m_operator, 0, 1, 1, 5);
    boxes->addWidget(new QLabel(u"Cell ID :"_s, this), 1, 0);
    boxes->addWidget(m_cellId, 1, 1);
    boxes->addWidget(new QLabel(u"LAC :"_s, this), 1, 2);
    boxes->addWidget(m_areaCode, 1, 3);
    boxes->addWidget(new QLabel(u"Signal :"_s, this), 1, 4);
    boxes->addWidget(m_signal, 1, 5);
    boxes->addWidget(new QLabel(u"BTS info :"_s, this), 2, 0);
    boxes->addWidget(m_description, 2, 1, 1, 5);
    page->addLayout(boxes);

    m_log = new PlainTextEdit(this);
    m_log->setObjectName(u"Text15"_s);
    m_log->setReadOnly(true);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    page->addWidget(m_log, 1);

    auto *controls = new QHBoxLayout;
    m_startStop = new QPushButton(u"Start"_s, this);
    m_startStop->setObjectName(u"Command18"_s);
    m_clear = new QPushButton(u"Smazat"_s, this);
    m_clear->setObjectName(u"Command19"_s);
    m_logToFile = new QCheckBox(u"Log do :"_s, this);
    m_logToFile->setObjectName(u"Check9"_s);
    m_logToFile->setToolTip(u"Zápis do zadaného souboru"_s);
    m_logName = new QLineEdit(this);
    m_logName->setObjectName(u"Text22"_s);
    m_chooseLog = new QToolButton(this);
    m_chooseLog->setObjectName(u"Toolbar1"_s);
    m_chooseLog->setText(u"..."_s);
    m_onlyChanges = new QCheckBox(u"Jen změny BTS"_s, this);
    m_onlyChanges->setObjectName(u"Check10"_s);
    m_onlyChanges->setToolTip(u"Zápis pouze při změně BTS"_s);
    m_interval = new QLineEdit(u"30"_s, this);
    m_interval->setObjectName(u"Text14"_s);
    m_interval->setAlignment(Qt::AlignRight);
    m_interval->setToolTip(u"interval načítání dat o BTS z telefonu"_s);
    m_interval->setMaximumWidth(50);
    controls->addWidget(m_startStop);
    controls->addWidget(m_clear);
    controls->addWidget(m_logToFile);
    controls->addWidget(m_logName, 1);
    controls->addWidget(m_chooseLog);
    controls->addWidget(m_onlyChanges);
    controls->addWidget(new QLabel(u"Interval :"_s, this));
    controls->addWidget(m_interval);
    controls->addWidget(new QLabel(u"[sec]"_s, this));
    page->addLayout(controls);

    m_timer = new QTimer(this);
    m_timer->setInterval(TickMs);
    connect(m_timer, &QTimer::timeout, this, &ScanPage::tick);
    connect(m_startStop, &QPushButton::clicked, this, &ScanPage::startOrStop);
    connect(m_clear, &QPushButton::clicked, this, &ScanPage::clearLog);
    connect(m_logToFile, &QCheckBox::toggled, this, &ScanPage::logSwitchChanged);
    connect(m_chooseLog, &QToolButton::clicked, this, &ScanPage::chooseLogFile);
    connect(m_interval, &QLineEdit::editingFinished, this, &ScanPage::intervalEdited);
    // Tab from the interval goes on to "Start" (a refused value takes the focus back).
    WrapTabFocus(m_interval, m_startStop);
    // The signal toggled fires only on a change, so the name box and the choose button get their
    // first enabled state from this direct call.
    logSwitchChanged();
}

ScanPage::~ScanPage()
{
    // However the window ends, a running scan leaves a finished log file behind.
    // No question or message any more: the stop line is written as well as it goes.
    if (scanning() && m_logFile.isOpen()) {
        // The line is appended directly and not through writeToLog(), which would open a message
        // box on failure.
        platform::AppendToOpenFile(
            m_logFile, platform::toCodePage(cellscan::StopLine(platform::clock().now()) + u"\r\n"_s));
        m_logFile.close();
    }
}

QString ScanPage::caption() const
{
    return u"&BTS scan"_s;
}

void ScanPage::pageShown()
{
    m_startStop->setFocus();
}

void ScanPage::loadSettings()
{
    m_logToFile->setChecked(ReadSetting(Setting::CellLogToFile) == u"1");
    m_onlyChanges->setChecked(ReadSetting(Setting::CellLogOnlyChanges) == u"1");
    m_logName->setText(ReadSetting(Setting::CellLogFile));
    m_interval->setText(ReadSetting(Setting::CellScanInterval));
    // setChecked() emits nothing when the loaded value equals the current one, so the dependent
    // controls are brought in line explicitly.
    logSwitchChanged();
}

void ScanPage::saveSettings()
{
    WriteSetting(Setting::CellLogToFile, checkValue(m_logToFile));
    WriteSetting(Setting::CellLogOnlyChanges, checkValue(m_onlyChanges));
    WriteSetting(Setting::CellLogFile, m_logName->text());
    WriteSetting(Setting::CellScanInterval, m_interval->text());
}

bool ScanPage::mayClose()
{
    if (!scanning())
        return true;
    // Closing is refused without a question while a step is talking to the phone, since the step
    // still uses this page's widgets when its exchange returns.
    if (m_stepRunning)
        return false;
    // No step starts while the question waits for its answer.
    m_timer->stop();
    if (platform::messageBox(u"Opravdu ukončit scanování BTS ?"_s, u"Pozor"_s, MsgButton::Yes | MsgButton::No,
                             MsgIcon::Warning, MsgButton::Yes, &m_window) != MsgButton::Yes) {
        // The step time was not touched, so if the interval ran out while the question was open,
        // the next tick takes a step at once.
        m_timer->start();
        return false;
    }
    stop();
    return true;
}

// The button caption is the only record of a running scan. Whoever changes the text "Stop" here or
// in start() must change both, and setting the caption is what switches the state.
bool ScanPage::scanning() const
{
    return m_startStop->text() == u"Stop";
}

void ScanPage::startOrStop()
{
    if (scanning())
        stop();
    else
        start();
}

// A value that cannot be used counts as 2 seconds. During a scan this does not arise from typing,
// because start() checks the text and then disables the box.
int ScanPage::intervalSeconds() const
{
    return cellscan::IntervalSeconds(m_interval->text()).value_or(2);
}

void ScanPage::intervalEdited()
{
    const auto seconds = cellscan::IntervalSeconds(m_interval->text());
    if (!seconds) {
        // Below 2 seconds the phone would be asked all the time: the box keeps the focus.
        platform::beep();
        // The focus is still on its way to another widget when editingFinished arrives, so taking
        // it back waits for the next pass of the event loop. With the box as context object, the
        // call is dropped if the box is destroyed first.
        QTimer::singleShot(0, m_interval, [box = m_interval] {
            box->setFocus();
            box->selectAll();
        });
        return;
    }
    m_interval->setText(QString::number(*seconds));
}

void ScanPage::start()
{
    // Unlike the file problems below, this and a bad interval stop the scan from starting at all.
    if (m_window.exchangeRunning())
        return;
    if (!cellscan::IntervalSeconds(m_interval->text())) {
        m_interval->setFocus();
        m_interval->selectAll();
        return;
    }
    const QString name = m_logName->text().trimmed();
    // With the switch on but no name given, the scan runs with the text box alone and no message
    // appears.
    if (m_logToFile->isChecked() && !name.isEmpty()) {
        const QFileInfo info(name);
        // Unbuffered: a line the disk did not take whole is cut off again at once.
        QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered;
        if (FileExists(name)) {
            const MsgButton answer =
                platform::messageBox(u"Log soubor existuje.\r\n\r\nVymazat původní záznamy ?"_s, u"Pozor"_s,
                                     MsgButton::Yes | MsgButton::No | MsgButton::Cancel, MsgIcon::Question,
                                     MsgButton::Yes, &m_window);
            // Cancel or a closed box leaves before anything was locked or opened, so there is
            // nothing to undo. Yes keeps the truncating mode set above, and No appends to the old
            // records.
            if (answer == MsgButton::Cancel || answer == MsgButton::NoButton)
                return;
            if (answer == MsgButton::No)
                mode = QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered;
        }
        m_logFile.setFileName(name);
        // Only a plain file is a log: a FIFO would block the window, a folder cannot be written.
        const bool plain = !info.exists() || info.isFile();
        // When the file cannot be opened, m_logFile stays closed, and that alone makes
        // writeToLog() and closeLog() do nothing for the whole scan.
        if (!plain || !m_logFile.open(mode))
            platform::messageBox(
                u"Log soubor %1 nelze otevřít pro zápis (%2).\n\nScan poběží bez zápisu do souboru."_s.arg(
                    name, plain ? m_logFile.errorString() : u"není to soubor"_s),
                u"Chyba"_s, MsgButton::Ok, MsgIcon::Warning, MsgButton::Ok, &m_window);
    }
    // From this line on scanning() is true; the timer is started last, when the rest of the state
    // is ready.
    m_startStop->setText(u"Stop"_s);
    m_window.setOtherPagesEnabled(this, false);
    m_logToFile->setEnabled(false);
    m_logName->setEnabled(false);
    m_interval->setEnabled(false);
    m_chooseLog->setEnabled(false);
    // With an empty last cell, the first cell found counts as a change and is logged even under
    // "Jen změny BTS".
    m_lastCellId.clear();
    // The first tick takes a step at once.
    m_lastStepTick = platform::clock().tickCount() - std::uint32_t(intervalSeconds()) * 1000U;
    m_timer->start();
}

void ScanPage::stop()
{
    const QString line = cellscan::StopLine(platform::clock().now());
    // New lines go on top of the box, whereas the file gets them at its end, so the two run in
    // opposite order.
    m_log->setPlainText(line + u"\r\n"_s + m_log->toPlainText());
    closeLog(line);
    m_logToFile->setEnabled(true);
    // The two controls follow the check box directly; logSwitchChanged() would keep them disabled,
    // as scanning() stays true until the caption changes below.
    m_logName->setEnabled(m_logToFile->isChecked());
    m_interval->setEnabled(true);
    m_chooseLog->setEnabled(m_logToFile->isChecked());
    m_window.setOtherPagesEnabled(this, true);
    m_timer->stop();
    m_startStop->setText(u"Start"_s);
    m_window.setStatusText(QString());
}

void ScanPage::tick()
{
    // No step starts under another step or another exchange.
    if (m_stepRunning || !scanning())
        return;
    const std::uint32_t intervalMs = std::uint32_t(intervalSeconds()) * 1000U;
    if (platform::elapsedMs(m_lastStepTick, platform::clock().tickCount()) >= intervalMs) {
        // The step time is left alone here, so a due step is not lost: the following ticks try
        // again until the other exchange is over.
        if (ExchangeInProgress())
            return;
        // The time is taken before the step, so the interval runs from start to start and a slow
        // exchange shortens the pause that follows.
        m_lastStepTick = platform::clock().tickCount();
        m_window.setStatusText(u"Načítám ..."_s);
        step();
    }
    // If the scan was stopped during the step, the countdown must not overwrite the status text
    // that stop() cleared.
    if (!scanning())
        return;
    const std::uint32_t passed = platform::elapsedMs(m_lastStepTick, platform::clock().tickCount());
    // Whole seconds are shown, rounded down: 4200 ms into a 30-second interval leaves 25800 ms,
    // shown as 25. The comparison comes first because the unsigned subtraction would wrap to a
    // huge number when a step took longer than the interval.
    const std::uint32_t left = passed >= intervalMs ? 0 : (intervalMs - passed) / 1000U;
    m_window.setStatusText(u"Pauza : "_s + QString::number(left) + u" [sec]"_s);
}

void ScanPage::step()
{
    // This stays set through every exchange and message box of the step, so tick() starts no other
    // and mayClose() refuses. An early return added below would leave it set and halt the scan.
    m_stepRunning = true;
    const platform::WaitCursor hourglass(Qt::BusyCursor);
    // The log line carries the time at which the step began, not when the phone finished
    // answering.
    const QDateTime moment = platform::clock().now();
    cellscan::CellStep cell;
    if (!SendATCommand(u"AT"_s).isOk()) {
        m_areaCode->clear();
        m_cellId->clear();
        m_signal->clear();
        m_operator->clear();
        ShowCommError();
    } else {
        m_window.host().setStatusPanelText(MainPanel::Message, QString());
        // The operator is read twice, first in numeric format for the description lookup and then
        // as a name for display. Each format must be set just before its query, since the same
        // query returns whichever was chosen last.
        if (!SendATCommand(u"AT+COPS=3,2"_s).isOk()) {
            m_operator->setText(u"???"_s);
        } else {
            cell.operatorCode = ir::OperatorCodeOf(SendATCommand(u"AT+COPS?"_s).text()).value_or(QString());
            SendATCommand(u"AT+COPS=3,0"_s);
            cell.operatorName = ir::OperatorNameOf(SendATCommand(u"AT+COPS?"_s).text()).value_or(QString());
            m_operator->setText(cellscan::OperatorText(cell.operatorCode, cell.operatorName));
        }
        if (const auto location = ir::CellLocationOf(SendATCommand(u"AT+CREG?"_s).text())) {
            m_areaCode->setText(location->areaCode);
            m_cellId->setText(location->cellId);
        } else {
            m_areaCode->setText(u"???"_s);
            m_cellId->setText(u"???"_s);
        }
        if (const auto rssi = ir::SignalOf(SendATCommand(u"AT+CSQ"_s).text())) {
            // 99: the phone cannot measure now; the last value stays.
            if (*rssi < 99)
                m_signal->setText(ir::SignalText(*rssi));
        } else {
            m_signal->setText(u"??? dBm"_s);
        }
    }
    cell.cellId = m_cellId->text();
    cell.areaCode = m_areaCode->text();
    // With the switch on, a line is written only when the cell differs from the last one logged.
    // If cell 1A2B is followed by two steps without an answer, the first gives a line with an
    // empty cell and the second gives none.
    if (!m_onlyChanges->isChecked() || cell.cellId != m_lastCellId) {
        m_lastCellId = cell.cellId.trimmed();
        cell.description = cellscan::ShownDescription(LookUpCellDescription(cell.operatorCode, m_lastCellId),
                                                      m_lastCellId, cell.areaCode);
        m_description->setText(cell.description);
        // The box still holds the earlier reading when the phone reported 99, so the line may
        // carry a signal older than its time.
        cell.signal = m_signal->text();
        const QString line = cellscan::ScanLogLine(moment, cell);
        m_log->setPlainText(line + u"\r\n"_s + m_log->toPlainText());
        writeToLog(line);
    }
    m_stepRunning = false;
}

void ScanPage::writeToLog(const QString &line)
{
    if (!m_logFile.isOpen())
        return;
    // A line the disk took only in part is cut off again: the file ends with its last whole line.
    const platform::FileResult written =
        platform::AppendToOpenFile(m_logFile, platform::toCodePage(line + u"\r\n"_s));
    if (written.ok())
        return;
    // Told once; the scan goes on into the box alone.
    m_logFile.close();
    QString why = FileErrorDescription(written.error);
    if (!written.errorString.isEmpty())
        why += u" – "_s + written.errorString;
    platform::messageBox(
        u"Do log souboru %1 nelze zapisovat: %2.\n\nSoubor končí posledním celým řádkem, scan pokračuje bez "
        u"zápisu do souboru."_s.arg(m_logFile.fileName(), why),
        u"Chyba"_s, MsgButton::Ok, MsgIcon::Warning, MsgButton::Ok, &m_window);
}

void ScanPage::closeLog(const QString &lastLine)
{
    if (!m_logFile.isOpen())
        return;
    // The write may fail and close the file itself; the close below then has nothing left to do.
    writeToLog(lastLine);
    m_logFile.close();
}

void ScanPage::clearLog()
{
    m_log->clear();
    // Forgetting the cell lets the next step log the current one again, so the emptied box does
    // not stay blank until the phone changes cells. The log file is not touched.
    m_lastCellId.clear();
}

void ScanPage::logSwitchChanged()
{
    const bool on = m_logToFile->isChecked();
    // Both conditions matter: the name cannot be edited with logging off, nor during a scan, when
    // the file is already open under the old name.
    m_logName->setEnabled(on && !scanning());
    m_chooseLog->setEnabled(on && !scanning());
}

void ScanPage::chooseLogFile()
{
    platform::FileRequest request;
    request.title = u"Zadej jméno souboru"_s;
    request.filter = QtFileFilter(u"BTS scan log file (*.bts)|*.bts|Všechny soubory (*.*)|*.*|"_s);
    request.parent = &m_window;
    const QString path = platform::dialogs().saveFile(request);
    if (!path.isEmpty())
        m_logName->setText(path);
    // The focus goes to the name box even after a cancel, which leaves the old name; the cursor is
    // set at the end without selecting, so typing does not replace the path.
    m_logName->setFocus();
    m_logName->end(false);
}

#pragma once
// One connection to the phone: the phone and modem ports, the exchange that runs on the
// phone port, the abort request of the operation in progress, where the engine shows what
// it does, and the debug log of the exchanges. The program runs one session (app/ makes
// it at start, the test fixture a fresh one per test); SendATCommand, ExchangeInProgress,
// ShowCommError, the abort functions, PhonePort and ModemPort act on it.

#include "link/PhoneReply.h"
#include "platform/SerialPort.h"

#include <QString>

#include <cstdint>
#include <memory>

class StatusSink;

class PhoneSession
{
public:
    PhoneSession();
    // Closes both ports.
    ~PhoneSession();
    PhoneSession(const PhoneSession &) = delete;
    PhoneSession &operator=(const PhoneSession &) = delete;

    // Created on first use ("CommPort" and "Modem" settings sections), owned here.
    platform::SerialPort &phonePort();
    platform::SerialPort &modemPort();
    // Closes and deletes both ports; the next phonePort()/modemPort() makes fresh ones.
    // While an exchange waits the phone port is left alone.
    void destroyPorts();

    // See SendATCommand and ShowCommError (link/ATEngine.h).
    // quietMs: see SendATCommandUntilQuiet.
    PhoneReply sendATCommand(const QString &command, std::uint32_t quietMs = 0);
    void showCommError();
    bool exchangeInProgress() const { return m_exchangeRunning; }

    // Set by Esc and by port errors; long operations clear it when they start and test it
    // between commands.
    bool abortRequested() const { return m_abortRequested; }
    void setAbortRequested(bool requested) { m_abortRequested = requested; }

    // Status panel 7, status panel 1 and the tray's busy picture; a sink that shows
    // nothing until one is set. Not owned; nullptr: show nothing again.
    StatusSink &statusSink();
    void setStatusSink(StatusSink *sink) { m_sink = sink; }

    // "/debug" on the command line: every exchange goes to the debug log.
    bool debugLog() const { return m_debugLog; }
    void setDebugLog(bool on) { m_debugLog = on; }
    // What the debug log keeps between its entries (link/DebugLog.h).
    struct DebugLogState
    {
        QString folder; // "" = the per-user application data folder
        // The last entry's command carried codes and its reply did not hold the whole
        // echo: the rest of that echo, code and all, comes with the next entry.
        bool echoTailPending = false;
    };
    DebugLogState &debugLogState() { return m_debugLogState; }

    // The PIN2 the user gave while writing the phone book, for the rest of this session
    // only; never stored.
    QString &sessionPin2() { return m_sessionPin2; }

private:
    std::unique_ptr<platform::SerialPort> m_phonePort;
    std::unique_ptr<platform::SerialPort> m_modemPort;
    bool m_exchangeRunning = false;
    bool m_abortRequested = false;
    bool m_debugLog = false;
    StatusSink *m_sink = nullptr;
    DebugLogState m_debugLogState;
    QString m_sessionPin2;
};

// The program's session: the one installed last, else one made on first use.
PhoneSession &ProgramSession();
// Makes `session` the program's session while it lives (not owned); nullptr: the one made
// on first use again. Returns the session installed before.
PhoneSession *InstallProgramSession(PhoneSession *session);

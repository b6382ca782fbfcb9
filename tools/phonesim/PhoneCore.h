#pragma once
// The simulated phone without any port: bytes from the PC go in, the phone's bytes come
// out. It assembles command lines (CR ends a line; after a "> " prompt the data part ends
// with Ctrl-Z and ESC cancels it), echoes each line as a real phone does and answers
// through a table of command handlers.

#include "PhoneState.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <functional>
#include <optional>
#include <utility>

namespace phonesim {

struct AtCommand
{
    enum Kind { Action, Set, Query, Test };
    QByteArray name; // upper case: "+CPBR", "^SBNR", "E", "Z", "D", "&F"
    Kind kind = Action;
    QByteArray args; // after "=" for Set, the digits of a basic command, the dial string of D
};

struct AtResult
{
    // Silent: the phone sends the information lines (or only its echo) and no final result.
    // Nothing: no result line now (a modem's dial, whose result comes later or never).
    enum Final { Ok, Error, CmeError, CmsError, Prompt, Silent, Nothing };
    Final final = Ok;
    int code = 0;
    QList<QByteArray> lines; // information lines, without their CR LF

    static AtResult ok(QList<QByteArray> lines = {}) { return {Ok, 0, std::move(lines)}; }
    static AtResult error() { return {Error, 0, {}}; }
    static AtResult cme(int code) { return {CmeError, code, {}}; }
    static AtResult cms(int code) { return {CmsError, code, {}}; }
    static AtResult silent() { return {Silent, 0, {}}; }
};

enum class Fault { None, Silence, Garbage, Cut };

class PhoneCore
{
public:
    using Handler = std::function<AtResult(PhoneCore &, const AtCommand &)>;
    // Runs on the data part that follows a prompt (without its Ctrl-Z).
    using DataHandler = std::function<AtResult(PhoneCore &, const QByteArray &)>;

    explicit PhoneCore(PhoneState state);

    // Feeds bytes from the PC; returns the phone's replies, one per finished line or data part.
    QList<QByteArray> feed(const QByteArray &bytes);
    // The same, joined.
    QByteArray feedAll(const QByteArray &bytes);

    // The table of commands; registering a name again replaces its handler.
    void setHandler(const QByteArray &name, Handler handler);
    void clearHandlers() { m_handlers.clear(); }
    QList<QByteArray> commandNames() const { return m_handlers.keys(); }
    // A handler that returns AtResult::Prompt sets what the data part goes to.
    void expectData(DataHandler handler);

    void setFault(Fault fault) { m_fault = fault; }
    Fault fault() const { return m_fault; }
    // Bytes put into the next reply after its echo, before its answer lines.
    void setInside(const QByteArray &bytes) { m_inside = bytes; }
    // Commands answered with ERROR whatever they ask, until cleared or `times` answers
    // (-1: always): "+CVIB" refuses every form, "+CVIB=" only the setting, "+CVIB?" only
    // the query, "+CVIB=?" only the test, "+CPBR=2" only the setting with exactly these
    // arguments; a leading "AT" is ignored ("ATA" refuses the basic command A), so "AT"
    // alone refuses the bare "AT".
    void refuse(const QByteArray &pattern, int times = -1);
    void clearRefusals() { m_refused.clear(); }
    // True (and one answer counted) when the command is refused.
    bool refuses(const QByteArray &name, AtCommand::Kind kind, const QByteArray &args = {});
    void setEcho(bool on) { m_echo = on; }
    bool echo() const { return m_echo; }

    // Events from the network (Incoming.cpp). Each returns the unsolicited bytes the phone
    // sends at once, or says why it cannot happen.
    std::optional<QByteArray> incomingCall(const QString &number, QString *why);
    // Stores an SMS-DELIVER as REC UNREAD in the memory; +CMTI follows when AT+CNMI asks for it.
    std::optional<QByteArray> incomingSms(const QString &memory, const QByteArray &pdu, QString *why);

    // Every command line and data part received (data parts keep their Ctrl-Z).
    const QList<QByteArray> &received() const { return m_received; }

    PhoneState &state() { return m_state; }
    const PhoneState &state() const { return m_state; }

    // Bytes a command sends some time after its reply (a modem's dial result). The server
    // takes them after each feed; a cancel (ATH) drops what is still to come.
    struct Later
    {
        QByteArray bytes;
        int delayMs = 0;
        int generation = 0;
    };
    void sendLater(const QByteArray &bytes, int delayMs)
    {
        m_later = Later{bytes, delayMs, m_laterGeneration};
    }
    std::optional<Later> takeLater() { return std::exchange(m_later, std::nullopt); }
    void cancelLater()
    {
        m_later.reset();
        ++m_laterGeneration;
    }
    bool laterStillWanted(const Later &later) const { return later.generation == m_laterGeneration; }

    // The modem (--family modem): how the next dials end ("OK", "CONNECT", "BUSY",
    // "NO CARRIER", "NO DIALTONE", "NO ANSWER", or "" for no answer at all) and after
    // how long.
    QByteArray dialEnding = "OK";
    int dialDelayMs = 0;

    // Settings of the phone that commands change.
    int cmee = 0;
    int cmgf = 0;
    QByteArray cscs = "GSM";
    QString phoneBookMemory = QStringLiteral("SM");
    QString smsReadMemory = QStringLiteral("SM");
    QString smsWriteMemory = QStringLiteral("SM");
    QString smsReceiveMemory = QStringLiteral("SM");
    bool pin2Entered = false;
    // An FD write was refused for want of PIN2: AT+CPIN? reports "SIM PIN2" until it is given.
    bool pin2Wanted = false;
    // How AT+CPBR=<n> answers a free position: "default" (Siemens OK alone, Sagem
    // +CME ERROR: 22), "ok", "empty" (a line EMPTY, then OK) or "error" (ERROR).
    QByteArray phoneBookFreeAnswer = "default";
    // How AT+CPBW answers: "ok" (as it should), "error" (ERROR, nothing written) or
    // "echo" (the echo alone, nothing written).
    QByteArray phoneBookWriteAnswer = "ok";
    // How AT+CMGR=<n> answers a free position: "cms" (+CMS ERROR: 321) or "error" (ERROR).
    QByteArray smsFreeAnswer = "cms";
    // How AT^SDLD answers: "ok" (the dialled numbers cleared) or "error" (ERROR, kept).
    QByteArray clearDialledAnswer = "ok";
    int nextMessageReference = 1;
    QByteArray cnmi = "0,0,0,0,0";
    // Control line "refuse cmgd on": AT+CMGD is answered +CMS ERROR: 321 and deletes nothing.
    bool refuseDelete = false;
    // Control lines "refuse cmgs to <number>" / "refuse cmgs next <n>": every message sent
    // to that number (compared by its digits), or the n-th data part of AT+CMGS from now,
    // is answered +CMS ERROR: 500 and not sent. "refuse cmgs off" ends both.
    QString refuseSendTo;
    int refuseSendCountdown = 0;
    int cfun = 1;
    // Set by a switch-off command: the phone answers it, then falls silent.
    bool switchOffAfterReply = false;
    QString serviceCentre = QStringLiteral("+420603052000");
    // The calls there are, in the order of their ids as AT+CLCC lists them: one dialled
    // with ATD or coming in, and a second one that comes in while the user is in a call
    // (a waiting call), as GSM 07.07 numbers their states.
    struct Call
    {
        enum State { Active = 0, Held = 1, Incoming = 4, Waiting = 5 };
        int id = 1;
        bool incoming = false;
        int state = Active;
        bool answered = false; // an incoming call that was taken
        QString number;
    };
    QList<Call> calls;
    bool inCall() const { return !calls.isEmpty(); }
    qint64 clockOffsetSecs = 0; // AT+CCLK sets the phone's clock relative to ours
    // Phone settings of the information window.
    int speakerVolume = 2; // +CLVL
    bool vibration = false;
    int melody = 3; // ^SRTC
    int ringVolume = 3;
    bool ringTest = false;
    int alertMode = 0;             // +CALM
    int operatorFormat = 0;        // +COPS=3,<format>
    int registrationMode = 0;      // +CREG
    QHash<QByteArray, bool> locks; // +CLCK facility -> on
    // Call forwarding: reason -> class (1 voice, 2 data, 4 fax) -> number, type, delay.
    struct Forwarding
    {
        QString number;
        int type = 129;
        int delay = 20;
    };
    QMap<int, QMap<int, Forwarding>> forwardings;
    // An object written in parts with AT^SBNW: "type,index", the parts so far, the part count.
    QString uploadKey;
    QByteArray uploadBytes;
    int uploadParts = 0;
    int uploadNextPart = 0;
    // Control line "object refuse ...": ERROR in place of the start of a write, its data
    // or a read, for one index or any, a number of times or until "object refuse off".
    struct ObjectRefusal
    {
        QByteArray step; // "start", "data" or "read"
        int index = -1;  // -1 any
        int times = -1;  // -1 until switched off
    };
    QList<ObjectRefusal> objectRefusals;
    // Control line "object limit <type> <bytes>": the largest object of a type it takes
    // (+CME ERROR: 24 for the data part that goes past it).
    QHash<QString, int> objectLimits;

    // The phone's errors as CMEE wants them.
    AtResult cmeError(int code) const;

private:
    QByteArray handleLine(const QByteArray &line);
    QByteArray handleData(const QByteArray &data);
    QByteArray runCommands(const QByteArray &line, bool *prompt);
    QByteArray compose(const QByteArray &echoed, const QByteArray &answer);
    QByteArray formatResult(const AtResult &result) const;

    PhoneState m_state;
    QHash<QByteArray, Handler> m_handlers;
    DataHandler m_dataHandler;
    bool m_inData = false;
    QByteArray m_buffer;
    QList<QByteArray> m_received;
    QByteArray m_inside;
    struct Refusal
    {
        QByteArray pattern;
        int times = -1;
    };
    QList<Refusal> m_refused;
    Fault m_fault = Fault::None;
    bool m_echo = true;
    std::optional<Later> m_later;
    int m_laterGeneration = 0;
};

// Fills the table with the commands this phone knows (Commands.cpp).
void registerStandardCommands(PhoneCore &core);
// Replaces the table with a plain Hayes modem's commands (ModemCommands.cpp).
void registerModemCommands(PhoneCore &core);

} // namespace phonesim

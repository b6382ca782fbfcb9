#pragma once
// A call on the modem port: the dialler's steps without its window. It talks to the
// modem port itself, with its own wait (1 s while nothing came, 5 s in all); the phone
// port and the AT engine are not involved. Status texts go to `showStatus`.

#include <QString>

#include <functional>

class ModemCall
{
public:
    enum class DialResult { Placed, Failed };
    enum class HangUpResult { HungUp, NoAnswer, PortError };

    // The dialler's panel texts: "Inicializace portu ...", "Příprava ...", "On Line ...",
    // "Zavěšeno !", " Chyba vytáčení ...".
    std::function<void(const QString &text)> showStatus;

    // "ATX3", then "ATDT"/"ATDP" with the number, each judged by its own answer. A failed
    // dial leaves the port closed and " Chyba vytáčení ..." shown. The number must have
    // passed IsValidNumber.
    DialResult dial(const QString &number, bool toneDial);
    // "ATH": an answer line closes the port ("Zavěšeno !"); none leaves it open.
    HangUpResult hangUp();
    // True while a wait runs: nothing else may be written to the modem port then.
    bool waiting() const { return m_waiting; }

private:
    bool send(const QString &command);
    bool wait(bool dialling);
    void status(const QString &text);

    QString m_reply;
    bool m_waiting = false;
};

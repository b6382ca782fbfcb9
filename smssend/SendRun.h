#pragma once
// One send run of the compose window: every part of the message to every recipient
// through the phone, with the per-message options, without the window. The window's send
// command (ComposeWindow::sendCommand, in SendRun.cpp) adds what the user sees around it:
// the part preview before, the error dialog after.

#include <QString>
#include <functional>

class MainWindowHost;
class QWidget;

struct SendOptions
{
    // The recipients field as typed ("603111222; 604333444; "): its blanks are dropped.
    QString recipients;
    // The outgoing text (signature added, line breaks as the phone family takes them).
    QString text;
    // 160, or 152 when the parts are numbered.
    int partLength = 160;
    // This message to the phone's display (class 0); a delivery report for its last part.
    bool flash = false;
    bool deliveryReport = false;
    // PDU mode: the delivery reports go to the SIM (set before the first part).
    bool reportsToSIM = false;
    // Appended to this SMS file for each recipient that got every part; "" none.
    QString sentFile;
    QString sentFileText; // the text of that record
    // Asked before each part; false stops the run (its owner went away meanwhile).
    std::function<bool()> stillWanted;
    // Parent of the run's message boxes; nullptr: the main window.
    QWidget *dialogParent = nullptr;
};

struct SendResult
{
    enum Outcome {
        AllSent,
        SomeFailed, // failedRecipients names them
        Refused,    // a character text mode cannot send: nothing went out, nothing is failed
        Stopped,    // stillWanted said no
    };
    Outcome outcome = AllSent;
    // "603111222;\r\n" for each recipient that did not get every part.
    QString failedRecipients;
    // Parts of the message (for each recipient).
    int partCount = 0;
    // A record reached the sent-SMS file with "?" for characters its code page lacks.
    bool sentFileLostCharacters = false;
};

// Sends while the host's status panel 1 shows "Odesílání SMS : adresát r/n,  zpráva i/m  ...".
// A recipient whose number is not valid, or whose part the phone refuses, goes to the failed
// list and gets no further part. In text mode a phone that will not switch to text mode
// fails every recipient (after the communication error and its message box).
SendResult RunSend(MainWindowHost &host, const SendOptions &options);

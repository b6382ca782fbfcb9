#pragma once
// Reading SMS from the phone into the SMS list: position by position in PDU mode
// (Siemens), in one listing in text mode (Sagem). The readers add rows; they never clear
// the list, and they neither disable nor enable the main controls (their callers do).
// While the rules are switched on ("SMSRules"/"_Active"), each new message goes through
// the session's rules engine (sms/SMSListRules.h) before it may be deleted in the phone.

#include <QString>

class MainWindowHost;
class ReportList;
class SMSRulesEngine;

// One AT+CMGR reply in PDU mode.
struct CMGRReply
{
    bool found = false; // a "+CMGR:" line
    // The PDU line is followed by the final "OK" (a header alone, with "OK" after it, is
    // whole too and has no PDU); a reply cut by MaxTime is not.
    bool whole = false;
    int status = 0;
    QString pdu;
};
CMGRReply ParseCMGRReply(const QString &reply);

// Every SIM position 1..SMSSim, then every phone-memory position 1..SMSTel (PDU mode).
void ReadAllSMS(MainWindowHost &host, SMSRulesEngine &rules);
// As ReadAllSMS, but positions that already are rows of the list are not read again.
void ReadNewSMS(MainWindowHost &host, SMSRulesEngine &rules);
// Text mode: AT+CPMS="MT", AT+CMGF=1 and one AT+CMGL.
void ReadAllSMSText(MainWindowHost &host, SMSRulesEngine &rules);
// The reader of the phone family: ReadAllSMS or ReadAllSMSText.
void ReadAllSMSOfFamily(MainWindowHost &host, SMSRulesEngine &rules);

// The read of the first activation and of the detection tick: every position when read
// messages are deleted (DelReadSMS), else only the new ones.
void ReadSMSAsConfigured(MainWindowHost &host, SMSRulesEngine &rules);

// True when some row's position has the numeric value `position` (blank rows never match).
bool IsSMSInList(const ReportList *list, int position);

// The end of every read: the result in status panel 1 (unless an error of the read is
// still shown there), the sound, the tray icon.
void FinishSMSRead(MainWindowHost &host, bool errorShown);

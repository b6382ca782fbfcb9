#pragma once
// The program options that are not kept by a single window: one record, held once in
// Configuration, loaded at start and written back at exit or by the settings dialog.
// Sections "CommPort", "General", "Modem" and the key "StateOfStart" of "Window".

#include "common/PhoneFamily.h"

#include <QString>
#include <QtGlobal>

struct SettingsRecord
{
    int PortNumber = 1;      // "CommPort"/"PortNumber": phone port, 1 = COM1
    int BaudRate = 2;        // "CommPort"/"BaudRate": speed index 0..5 (4800 .. 115200)
    bool DTREnabled = false; // "CommPort"/"DTREnabled"
    // "General"/"Phone": the number of the family
    PhoneFamily PhoneType = PhoneFamily::Siemens;
    int SimMin = 1;
    int SimMax = 100;
    int TelMin = 1;
    int TelMax = 100;
    int SpecialMax = 25; // fixed-dialling positions, 0 = none
    QString PIN2;        // digits as typed (a leading 0 matters); "" = none; kept in the secret store
    int SimNumber = 20;
    int SimName = 14;
    int TelNumber = 20;
    int TelName = 16;
    int SMSTel = 0;
    int SMSSim = 10;
    bool SortByName = false;
    bool AskSave = true;                          // "General"/"Save"
    int ModemPortNumber = 2;                      // "Modem"/"PortNumber"
    int ModemBaudRate = 4;                        // "Modem"/"BaudRate"
    bool ModemFilter = true;                      // "Modem"/"Filter"
    QString ModemFilter1 = QStringLiteral("+42"); // "Modem"/"Filter1"
    QString ModemFilter2 = QStringLiteral("02");  // "Modem"/"Filter2"
    bool ModemAddPre = false;                     // "Modem"/"AddPre"
    QString ModemPre = QStringLiteral("0");       // "Modem"/"Pre"
    bool ModemToneDial = true;                    // "Modem"/"ToneDial"
    bool KeepPortOpen = true;                     // "CommPort"/"Open"
    int CheckCalling = 10;                        // detection timer period, seconds (1..65)
    bool ReadSMSOnStartup = false;
    bool SMSSortByTime = false;
    bool SaveConfiguration = true;
    bool ReadEmpty = true;
    bool EmptyAtTheEnd = false;
    bool OpenLastTelBook = false;
    bool OpenLastAlarm = false;
    bool OpenLastSMS = false;
    bool OpenReceiveSMSFile = false;
    bool CheckAlarm = false;
    bool CheckAlarmBefore = false;
    int AlarmTimeBefore = 10;
    bool DelReadSMS = false;
    bool DelReadOnlyInputSMS = false;
    bool AppendReadSMS = false;
    QString PathReadSMS;
    bool AutoSaveReadSMS = false;
    bool DetectCall = false;
    bool DetectSMS = false;
    bool NotifyNewSMS = true;
    int DetectSMSNumInt = 10; // new SMS read on every n-th detection tick (>= 1)
    bool ReadInfo = false;
    bool SaveSMS = false;
    QString PathSaveSMS;
    bool SaveSMSForAll = false;
    bool NoReadDataDlg = false;
    bool NaviPanelToolTip = false;
    bool SMSBasket = false;
    bool SMSBasketEmpty = false;
    QString PathSMSBasket;
    bool SMSOnStartup = false;
    bool AutoSaveTel = false;
    bool AutoSaveSMS = false;
    bool AutoSaveAlm = false;
    bool AlmActive = true;
    qint32 AlmActiveColor = 0;
    bool AlmNoActive = true;
    qint32 AlmNoActiveColor = qint32(0x8000000FU); // system colour: button face
    bool AlmNow = true;
    qint32 AlmNowColor = 192; // dark red
    bool AlmOnlyDate = false;
    bool AlmSortByTime = true;
    bool AlmEmptyAtTheEnd = true;
    bool AlmWeek = true;
    qint32 AlmWeekColor = qint32(0x80000016U); // system colour: 3-D light edge
    bool AlmReadConfirm = false;
    bool GridLines = true;
    bool TelBookQuickRead = false;
    float TimeOut = 1.0F; // seconds without any reply
    int MaxTime = 45;     // longest exchange, seconds
    // "OnlineSeznam": new, edited and deleted phone-book entries go to the phone too.
    bool OnlinePhoneBook = false;
    bool OnlineAlarm = false;
    bool NoQuickConfigDlg = false;
    bool TrayOnNewSMS = true;
    bool SoundOnNewSMS = false;
    QString SoundNameOnNewSMS;
    int StateOfStart = 3; // "Window"/"StateOfStart": 0 normal, 1 minimised, 2 maximised, 3 as last time
    bool IgnoreFatalError = false;

    friend bool operator==(const SettingsRecord &, const SettingsRecord &) = default;
};

extern SettingsRecord Configuration;

// Reads every field of Configuration from the settings store. A missing key, or a value
// that does not convert or would break its users, gives the field's default. PIN2 comes
// from the secret store (platform/SecretStore.h); a PIN2 an older version left in the
// settings file is moved there, or kept for this session only, and leaves the file.
// Returns what it did with such a PIN2, for the settings dialog ("" nothing found).
QString LoadSettings();

// Writes every field of Configuration except SaveConfiguration (the settings dialog writes
// that key itself with SaveConfigurationKey()) into the store, the file in one write;
// PIN2 into the secret store. False when the file could not be written (the store's
// lastError() says why).
bool SaveSettings();
// Writes "General"/"SaveConfiguration" from Configuration.
bool SaveConfigurationKey();

// The text forms of the store: "True"/"False", and a Single to at most 7 significant
// digits with the locale's decimal separator ("0,5" under Czech, "1" for one).
QString BooleanText(bool value);
QString SingleText(double value);

// The main window's own keys of section "Window" (twips, except State and SMSPreview).
struct MainWindowKeys
{
    double Width = 9500;
    double Height = 6500;
    double Top = 500;
    double Left = 200;
    int State = 0;        // at the last exit: 0 normal, 1 minimised, 2 maximised
    double ResPos = 2500; // width of the navigation-panel frame
    double ResPos2 = 800; // height of the SMS preview text
    bool SMSPreview = true;
};

MainWindowKeys LoadMainWindowKeys();
// Writes "State", then "Top", "Left", "Height", "Width", "ResPos", "ResPos2", "SMSPreview".
// ("StateOfStart" is written by SaveSettings.)
void SaveMainWindowKeys(const MainWindowKeys &keys);

// A column width key of "Window" ("TelColumn1" ...): the leading decimal number of the
// stored text, "." as the only decimal point; designWidth when the key is missing or
// holds no number.
double LoadColumnWidth(const QString &key, double designWidth);
void SaveColumnWidth(const QString &key, double width);

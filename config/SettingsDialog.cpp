// The settings dialog: filling its controls from Configuration and applying them back.

#include "config/SettingsDialog.h"

#include "ui_SettingsDialog.h"

#include "config/ExportSettings.h"
#include "config/MemoryCapacity.h"
#include "config/SaveAllSettings.h"
#include "host/MainWindowHost.h"
#include "host/StartupPassword.h"
#include "link/ATEngine.h"
#include "link/PhonePorts.h"
#include "lists/ReportList.h"
#include "platform/Dialogs.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"
#include "platform/WaitCursor.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsRecord.h"
#include "settings/SettingsValues.h"

#include <QKeyEvent>
#include <QSerialPortInfo>
#include <QTreeWidget>
#include <variant>

namespace {

constexpr int kComPorts = 8;

// The position in this table is the value kept in BaudRate and ModemBaudRate and handed to
// SetPortSpeed, so 2 stands for 19200. A speed put in anywhere but at the end would change what
// stored indexes mean.
const char *const kSpeeds[] = {"4800", "9600", "19200", "38400", "57600", "115200"};

// What a port list names: a port number (COM1 …) or a device of this system.
using PortChoice = std::variant<std::monostate, int, QString>;

// Port numbers count from 1 and the device names from 0, so COM1 is /dev/ttyS0 and COM8 is
// /dev/ttyS7. fillPortList also compares against these names.
QString comDevice(int number)
{
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
}

QString comItemText(int number)
{
    return QStringLiteral("COM%1  (%2)").arg(number).arg(comDevice(number));
}

// The numbers as the program always offered them, each with the device it opens here,
// then the serial devices the system lists, then a configured device it does not list.
void fillPortList(QComboBox *combo, Setting deviceKey, int number)
{
    // Starts from an empty list, so filling it again does not repeat the items. Each item carries
    // its choice as data, an int for a port number and a QString for a device, and portChoiceOf
    // tells the two apart by that type.
    combo->clear();
    for (int n = 1; n <= kComPorts; ++n)
        combo->addItem(comItemText(n), n);
    QStringList devices;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        devices << info.systemLocation();
    devices.sort();
    for (const QString &device : std::as_const(devices)) {
        // The devices /dev/ttyS0 to /dev/ttyS7 are in the list already as COM1 to COM8 and would
        // appear twice; /dev/ttyS8 gets an item of its own.
        bool isCom = false;
        for (int n = 1; n <= kComPorts; ++n)
            isCom = isCom || device == comDevice(n);
        if (!isCom)
            combo->addItem(device, device);
    }
    // A configured device goes before the number, since the engine opens it whatever the number
    // says. Hence the return below: the number picks the item only when no device is set.
    const QString configured = ReadSetting(deviceKey).trimmed();
    if (!configured.isEmpty()) {
        // Matches only items whose data is a device name. A configured /dev/ttyS0 does not match
        // COM1, whose data is the int 1, and so is added as its own item.
        int index = combo->findData(configured);
        if (index < 0) {
            combo->addItem(configured, configured);
            index = combo->count() - 1;
        }
        combo->setCurrentIndex(index);
        return;
    }
    int index = combo->findData(number);
    if (index < 0) {
        // A number outside the list, reachable only through the settings file.
        combo->addItem(QStringLiteral("COM%1").arg(number), number);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
}

// The port the list names now: its item, or what was typed into it ("COM3", "/dev/…").
PortChoice portChoiceOf(const QComboBox *combo)
{
    // Typing into the list need not move its current index, so the index counts only while its
    // item still has the text shown. Otherwise the typed text itself is read: first as a device
    // path, then as a COM number.
    const QString typed = combo->currentText().trimmed();
    const int index = combo->currentIndex();
    if (index >= 0 && combo->itemText(index).trimmed() == typed) {
        const QVariant data = combo->itemData(index);
        if (data.typeId() == QMetaType::Int)
            return data.toInt();
        return data.toString();
    }
    if (typed.startsWith(u'/'))
        return typed;
    if (typed.startsWith(QLatin1String("COM"), Qt::CaseInsensitive)) {
        bool ok = false;
        // "COM12  (x)" loses its first three characters and is cut at the first blank, leaving 12.
        // "COM 3" leaves nothing before the blank and "COM300" is over 255, so neither is taken as
        // a port.
        const int number = typed.mid(3).section(u' ', 0, 0).toInt(&ok);
        if (ok && number >= 1 && number <= 255)
            return number;
    }
    return std::monostate();
}

// Kind R: the list position is the speed index; a typed speed of the table counts too.
int speedIndexOf(const QComboBox *combo, int current)
{
    // The text is compared with the table instead of asking for the list's index, which covers a
    // typed speed and a chosen one alike. "19200" gives 2; "14400" is not in the table and gives
    // back current, so the old speed stays.
    const QString typed = combo->currentText().trimmed();
    for (int i = 0; i < int(std::size(kSpeeds)); ++i) {
        if (typed == QLatin1String(kSpeeds[i]))
            return i;
    }
    return current;
}

void setPortFromChoice(platform::SerialPort &port, Setting deviceKey, const PortChoice &choice, int &number)
{
    // A chosen number must also delete the device key, or the engine would go on opening the old
    // device. The number is read back from the port, so the field holds what the port reports. An
    // empty choice matches neither branch and changes nothing.
    if (const int *n = std::get_if<int>(&choice)) {
        DeleteSetting(deviceKey);
        port.setPortNumber(*n);
        number = port.portNumber();
    } else if (const QString *device = std::get_if<QString>(&choice)) {
        // The engine opens the device named here whatever the number says.
        WriteSetting(deviceKey, *device);
    }
}

// A text that IntegerFromBox cannot turn into a number leaves the field with its old value instead
// of setting it to 0.
void setIntegerFromBox(int &field, const QLineEdit *box)
{
    if (const std::optional<int> value = IntegerFromBox(box->text()))
        field = *value;
}

} // namespace

SettingsDialog::SettingsDialog(MainWindowHost &host, QWidget *parent)
    : QDialog(parent), m_host(host), m_ui(std::make_unique<Ui::SettingsDialog>())
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("Form6"));
    setWindowFlags(
        (windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
        ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
    // Tab runs through the shown page and the buttons, never through the page tabs.
    m_ui->pageTabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    m_ui->simOffsetEdit->setEnabled(false);
    // This hidden box keeps the path of the sound file while the dialog is open: fill() puts it in
    // and applySettings() reads it from here.
    m_ui->soundFileEdit->setVisible(false);
    m_ui->setPasswordButton->setEnabled(false);
    m_ui->activeAlarmSwatch->setPart(ColorSwatch::Part::Border);
    m_ui->inactiveAlarmSwatch->setPart(ColorSwatch::Part::Border);
    m_ui->todaySwatch->setPart(ColorSwatch::Part::Text);
    m_ui->weekendSwatch->setPart(ColorSwatch::Part::Background);
    for (QComboBox *speeds : {m_ui->phoneSpeedCombo, m_ui->modemSpeedCombo}) {
        for (const char *speed : kSpeeds)
            speeds->addItem(QLatin1String(speed));
    }
    m_ui->startStateCombo->addItems({QStringLiteral("normálně"), QStringLiteral("minimalizovaně"),
                                     QStringLiteral("maximalizovaně"), QStringLiteral("dle ukončení")});

    connect(m_ui->okButton, &QPushButton::clicked, this, [this] {
        if (applySettings(ApplyButton::Ok))
            accept();
    });
    connect(m_ui->applyButton, &QPushButton::clicked, this, [this] { applySettings(ApplyButton::Apply); });
    connect(m_ui->saveButton, &QPushButton::clicked, this, [this] { applySettings(ApplyButton::Save); });
    connect(m_ui->cancelButton, &QPushButton::clicked, this, &SettingsDialog::cancel);
    connect(m_ui->exportButton, &QPushButton::clicked, this, &SettingsDialog::exportSettings);
    connect(m_ui->readFromPhoneButton, &QPushButton::clicked, this, &SettingsDialog::readFromPhone);
    connect(m_ui->setPasswordButton, &QPushButton::clicked, this, &SettingsDialog::setPassword);
    connect(m_ui->removePasswordButton, &QPushButton::clicked, this, &SettingsDialog::removePassword);
    connectRules();
    // Comes last: it selects entries by index in the speed and start-state lists, which the lines
    // above have to fill first.
    fill();
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_ui->pageTabs->setCurrentIndex(0);
    // setCurrentIndex(0) sends no signal when the first page is current already, so the page's
    // step is run directly on every show.
    pageShown(0);
}

void SettingsDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc is "Zpět", which also empties status panel 1; the close box does not.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancel();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Undoes nothing: boxes edited since the last apply are dropped, but settings already taken by
// Apply or Save and a password already stored stay in force.
void SettingsDialog::cancel()
{
    m_host.setStatusPanelText(MainPanel::Message, QString());
    reject();
}

void SettingsDialog::fill()
{
    // setText and setChecked below send change signals just as an edit by the user does, and the
    // rules are connected before the first fill. The flag marks that time and is cleared only
    // after the last rule has run.
    m_filling = true;
    const SettingsRecord &c = Configuration;
    Ui::SettingsDialog &ui = *m_ui;
    m_host.setStatusPanelText(MainPanel::Message, QString());

    const auto number = [](QLineEdit *box, int value) { box->setText(QString::number(value)); };
    number(ui.simFirstEdit, c.SimMin);
    number(ui.simLastEdit, c.SimMax);
    number(ui.phoneFirstEdit, c.TelMin);
    number(ui.phoneLastEdit, c.TelMax);
    number(ui.simNumberLengthEdit, c.SimNumber);
    number(ui.simNameLengthEdit, c.SimName);
    number(ui.phoneNumberLengthEdit, c.TelNumber);
    number(ui.phoneNameLengthEdit, c.TelName);
    number(ui.phoneSmsCountEdit, c.SMSTel);
    number(ui.simSmsCountEdit, c.SMSSim);
    number(ui.specialListEdit, c.SpecialMax);
    ui.pin2Edit->setText(c.PIN2);
    number(ui.checkCallingEdit, c.CheckCalling);
    number(ui.detectSmsIntervalEdit, c.DetectSMSNumInt);
    ui.timeOutEdit->setText(TimeOutText(double(c.TimeOut)));
    number(ui.maxTimeEdit, c.MaxTime);
    number(ui.alarmWarningMinutesEdit, c.AlarmTimeBefore);

    fillPortLists();
    // A speed index outside the table leaves nothing selected. speedIndexOf then finds no matching
    // text and keeps the stored index, so such a value survives an apply.
    ui.phoneSpeedCombo->setCurrentIndex(c.BaudRate);
    // Clamped because applySettings stores the list's index as it is: a stored 7 is shown as entry
    // 3, where an unselected list would be saved as -1.
    ui.startStateCombo->setCurrentIndex(std::clamp(c.StateOfStart, 0, 3));

    // Pairs each box with its setting. The way back is written out in applySettings, so a new
    // switch needs a row here and an assignment there; without the second the user's change would
    // be lost.
    const struct
    {
        QCheckBox *box;
        bool value;
    } checks[] = {
        {ui.keepPortOpenCheck, c.KeepPortOpen},
        {ui.dtrCheck, c.DTREnabled},
        {ui.sortByNameCheck, c.SortByName},
        {ui.quickReadCheck, c.TelBookQuickRead},
        {ui.readEmptyCheck, c.ReadEmpty},
        {ui.emptyLastCheck, c.EmptyAtTheEnd},
        {ui.onlinePhoneBookCheck, c.OnlinePhoneBook},
        {ui.alarmSortByTimeCheck, c.AlmSortByTime},
        {ui.alarmEmptyLastCheck, c.AlmEmptyAtTheEnd},
        {ui.onlineAlarmCheck, c.OnlineAlarm},
        {ui.alarmReadConfirmCheck, c.AlmReadConfirm},
        {ui.askSaveCheck, c.AskSave},
        {ui.smsOnStartupCheck, c.SMSOnStartup},
        {ui.readSmsOnStartupCheck, c.ReadSMSOnStartup},
        {ui.smsSortByTimeCheck, c.SMSSortByTime},
        {ui.incomingOnlyCheck, c.DelReadOnlyInputSMS},
        {ui.trayOnNewSmsCheck, c.TrayOnNewSMS},
        {ui.deleteReadSmsCheck, c.DelReadSMS},
        {ui.appendReadSmsCheck, c.AppendReadSMS},
        {ui.openReceiveFileCheck, c.OpenReceiveSMSFile},
        {ui.basketCheck, c.SMSBasket},
        {ui.basketEmptyCheck, c.SMSBasketEmpty},
        {ui.saveSentCheck, c.SaveSMS},
        {ui.saveForEachCheck, c.SaveSMSForAll},
        {ui.openLastPhoneBookCheck, c.OpenLastTelBook},
        {ui.openLastSmsCheck, c.OpenLastSMS},
        {ui.openLastAlarmsCheck, c.OpenLastAlarm},
        {ui.autoSavePhoneBookCheck, c.AutoSaveTel},
        {ui.autoSaveSmsCheck, c.AutoSaveSMS},
        {ui.autoSaveAlarmsCheck, c.AutoSaveAlm},
        {ui.alarmWarningCheck, c.CheckAlarmBefore},
        {ui.announceAlarmsCheck, c.CheckAlarm},
        {ui.detectCallCheck, c.DetectCall},
        {ui.detectSmsCheck, c.DetectSMS},
        {ui.autoSaveReadSmsCheck, c.AutoSaveReadSMS},
        {ui.notifyNewSmsCheck, c.NotifyNewSMS},
        {ui.readInfoCheck, c.ReadInfo},
        {ui.noReadDataDialogCheck, c.NoReadDataDlg},
        {ui.noQuickConfigDialogCheck, c.NoQuickConfigDlg},
        {ui.ignoreFatalErrorCheck, c.IgnoreFatalError},
        {ui.calendarActiveCheck, c.AlmActive},
        {ui.calendarInactiveCheck, c.AlmNoActive},
        {ui.calendarTodayCheck, c.AlmNow},
        {ui.calendarWeekendCheck, c.AlmWeek},
        {ui.onlyDateCheck, c.AlmOnlyDate},
        {ui.gridLinesCheck, c.GridLines},
        {ui.naviToolTipCheck, c.NaviPanelToolTip},
        {ui.saveOnExitCheck, c.SaveConfiguration},
    };
    for (const auto &check : checks)
        check.box->setChecked(check.value);

    ui.sentFileEdit->setText(c.PathSaveSMS);
    ui.readSmsFileEdit->setText(c.PathReadSMS);
    ui.basketFileEdit->setText(c.PathSMSBasket);

    ui.activeAlarmSwatch->setColorValue(c.AlmActiveColor);
    ui.inactiveAlarmSwatch->setColorValue(c.AlmNoActiveColor);
    ui.todaySwatch->setColorValue(c.AlmNowColor);
    ui.weekendSwatch->setColorValue(c.AlmWeekColor);

    // With a blank file name the box stays off even if the switch is stored on, and the next apply
    // stores it off as well unless it is ticked again.
    ui.soundCheck->setChecked(c.SoundOnNewSMS && !c.SoundNameOnNewSMS.trimmed().isEmpty());
    ui.soundFileEdit->setText(c.SoundNameOnNewSMS);

    ui.modemSpeedCombo->setCurrentIndex(c.ModemBaudRate);
    ui.modemFilterCheck->setChecked(c.ModemFilter);
    ui.modemAddPrefixCheck->setChecked(c.ModemAddPre);
    ui.modemFilter1Edit->setText(c.ModemFilter1);
    ui.modemFilter2Edit->setText(c.ModemFilter2);
    ui.modemPrefixEdit->setText(c.ModemPre);
    (c.ModemToneDial ? ui.toneDialOption : ui.pulseDialOption)->setChecked(true);

    // The family: its rule runs with the family unchanged (Siemens shows "Tel." "od" 1).
    if (c.PhoneType == PhoneFamily::Sagem || c.PhoneType == PhoneFamily::Siemens) {
        (IsSiemens(c.PhoneType) ? ui.siemensOption : ui.sagemOption)->setChecked(true);
        phoneFamilyChosen(c.PhoneType, false);
    }
    updateOffset();

    // The rules are run by hand because setChecked sends no signal when a box already had that
    // state, and what depends on it would then not be brought up to date.
    basketRule();
    smsOnStartupRule();
    applyPhoneType(); // the rule of "přidávat do stejného souboru"
    sentFileRule();
    applyPhoneType(); // the rule of "načítané zprávy … mazat"
    openReceiveFileRule();
    autoSaveRule();
    alarmWarningRule();
    ui.soundCheck->setToolTip(c.SoundNameOnNewSMS);

    showPin2Note();
    m_filling = false;
}

// Says where the PIN2 stands: that it lasts for this session only, or else the note left from
// loading it. With neither to say the label is hidden. applySettings calls this again after
// storing, as the place may have changed by then.
void SettingsDialog::showPin2Note()
{
    QLabel *note = m_ui->pin2NoteLabel;
    if (platform::CurrentPin2Place() == platform::Pin2Place::SessionOnly)
        note->setText(
            QStringLiteral("Úložiště hesel není k dispozici: PIN2 platí jen do ukončení programu."));
    else
        note->setText(m_host.state().Pin2LoadNote);
    note->setVisible(!note->text().isEmpty());
}

void SettingsDialog::fillPortLists()
{
    fillPortList(m_ui->phonePortCombo, Setting::PhonePortDevice, Configuration.PortNumber);
    fillPortList(m_ui->modemPortCombo, Setting::ModemPortDevice, Configuration.ModemPortNumber);
}

// Takes the boxes into Configuration, sets up ports, timers and lists, and then saves. Both
// refusals come before the first field is written, so false means that Configuration was not
// touched here; true means the settings were taken, even when saving them failed.
bool SettingsDialog::applySettings(ApplyButton button)
{
    // The port is closed and set up anew below; a waiting exchange must not lose it.
    if (ExchangeInProgress()) {
        platform::beep();
        return false;
    }
    if (!checkAllBoxes())
        return false;
    SettingsRecord &c = Configuration;
    Ui::SettingsDialog &ui = *m_ui;

    c.PhoneType = ui.sagemOption->isChecked() ? PhoneFamily::Sagem : PhoneFamily::Siemens;
    setIntegerFromBox(c.SimMin, ui.simFirstEdit);
    setIntegerFromBox(c.SimMax, ui.simLastEdit);
    setIntegerFromBox(c.TelMin, ui.phoneFirstEdit);
    setIntegerFromBox(c.TelMax, ui.phoneLastEdit);
    setIntegerFromBox(c.SimNumber, ui.simNumberLengthEdit);
    setIntegerFromBox(c.SimName, ui.simNameLengthEdit);
    setIntegerFromBox(c.TelNumber, ui.phoneNumberLengthEdit);
    setIntegerFromBox(c.TelName, ui.phoneNameLengthEdit);
    setIntegerFromBox(c.SMSTel, ui.phoneSmsCountEdit);
    setIntegerFromBox(c.SMSSim, ui.simSmsCountEdit);
    setIntegerFromBox(c.SpecialMax, ui.specialListEdit);
    // A new PIN2 goes to the secret store at once, so the dialog can say where it went
    // (the settings file never holds it, so there is nothing to wait for there).
    c.PIN2 = Pin2FromBox(ui.pin2Edit->text());
    if (c.PIN2 != platform::CurrentPin2())
        platform::StorePin2(c.PIN2);
    showPin2Note();
    if (const std::optional<double> seconds = TimeOutFromBox(ui.timeOutEdit->text()))
        c.TimeOut = float(*seconds);
    setIntegerFromBox(c.MaxTime, ui.maxTimeEdit);
    if (const std::optional<int> minutes = WholeMinutesFromBox(ui.alarmWarningMinutesEdit->text()))
        c.AlarmTimeBefore = *minutes;

    // Must be taken before applyPorts, which passes this switch on to the phone port.
    c.DTREnabled = ui.dtrCheck->isChecked();
    applyPorts();
    c.StateOfStart = ui.startStateCombo->currentIndex();

    c.SortByName = ui.sortByNameCheck->isChecked();
    c.TelBookQuickRead = ui.quickReadCheck->isChecked();
    c.ReadEmpty = ui.readEmptyCheck->isChecked();
    c.EmptyAtTheEnd = ui.emptyLastCheck->isChecked();
    c.OnlinePhoneBook = ui.onlinePhoneBookCheck->isChecked();
    c.AlmSortByTime = ui.alarmSortByTimeCheck->isChecked();
    c.AlmEmptyAtTheEnd = ui.alarmEmptyLastCheck->isChecked();
    c.OnlineAlarm = ui.onlineAlarmCheck->isChecked();
    c.AlmReadConfirm = ui.alarmReadConfirmCheck->isChecked();
    c.SMSSortByTime = ui.smsSortByTimeCheck->isChecked();
    c.DelReadOnlyInputSMS = ui.incomingOnlyCheck->isChecked();
    c.SoundOnNewSMS = ui.soundCheck->isChecked();
    c.TrayOnNewSMS = ui.trayOnNewSmsCheck->isChecked();
    c.DelReadSMS = ui.deleteReadSmsCheck->isChecked();
    c.OpenReceiveSMSFile = ui.openReceiveFileCheck->isChecked();
    c.SMSBasketEmpty = ui.basketEmptyCheck->isChecked();
    c.SaveSMSForAll = ui.saveForEachCheck->isChecked();
    c.OpenLastTelBook = ui.openLastPhoneBookCheck->isChecked();
    c.OpenLastSMS = ui.openLastSmsCheck->isChecked();
    c.OpenLastAlarm = ui.openLastAlarmsCheck->isChecked();
    c.AutoSaveTel = ui.autoSavePhoneBookCheck->isChecked();
    c.AutoSaveSMS = ui.autoSaveSmsCheck->isChecked();
    c.AutoSaveAlm = ui.autoSaveAlarmsCheck->isChecked();
    c.CheckAlarmBefore = ui.alarmWarningCheck->isChecked();
    c.CheckAlarm = ui.announceAlarmsCheck->isChecked();
    c.DetectCall = ui.detectCallCheck->isChecked();
    c.DetectSMS = ui.detectSmsCheck->isChecked();
    c.AutoSaveReadSMS = ui.autoSaveReadSmsCheck->isChecked();
    c.NotifyNewSMS = ui.notifyNewSmsCheck->isChecked();
    c.ReadInfo = ui.readInfoCheck->isChecked();
    c.NoReadDataDlg = ui.noReadDataDialogCheck->isChecked();
    c.NoQuickConfigDlg = ui.noQuickConfigDialogCheck->isChecked();
    c.IgnoreFatalError = ui.ignoreFatalErrorCheck->isChecked();
    c.AlmActive = ui.calendarActiveCheck->isChecked();
    c.AlmNoActive = ui.calendarInactiveCheck->isChecked();
    c.AlmNow = ui.calendarTodayCheck->isChecked();
    c.AlmWeek = ui.calendarWeekendCheck->isChecked();
    c.AlmOnlyDate = ui.onlyDateCheck->isChecked();
    c.GridLines = ui.gridLinesCheck->isChecked();
    c.NaviPanelToolTip = ui.naviToolTipCheck->isChecked();
    c.SaveConfiguration = ui.saveOnExitCheck->isChecked();

    // A switch to keep or append SMS without a file to do it in is stored off.
    c.SaveSMS = ui.saveSentCheck->isChecked() && !ui.sentFileEdit->text().trimmed().isEmpty();
    // The path is trimmed for this test only: a ticked box with blanks for a path is stored as
    // off, while the path fields below take the text as typed.
    c.AppendReadSMS = ui.appendReadSmsCheck->isChecked() && !ui.readSmsFileEdit->text().trimmed().isEmpty();
    c.SMSBasket = ui.basketCheck->isChecked() && !ui.basketFileEdit->text().trimmed().isEmpty();

    c.AlmActiveColor = ui.activeAlarmSwatch->colorValue();
    c.AlmNoActiveColor = ui.inactiveAlarmSwatch->colorValue();
    c.AlmNowColor = ui.todaySwatch->colorValue();
    c.AlmWeekColor = ui.weekendSwatch->colorValue();
    c.SoundNameOnNewSMS = ui.soundFileEdit->text();
    // A path shown before stays no longer, whether the tool tips are on or off now.
    if (QTreeWidget *tree = m_host.navigationTree())
        tree->setToolTip(QString());

    c.PathSaveSMS = ui.sentFileEdit->text();
    c.PathReadSMS = ui.readSmsFileEdit->text();
    c.PathSMSBasket = ui.basketFileEdit->text();
    c.ReadSMSOnStartup = ui.readSmsOnStartupCheck->isChecked();
    c.SMSOnStartup = ui.smsOnStartupCheck->isChecked();
    setIntegerFromBox(c.CheckCalling, ui.checkCallingEdit);
    setIntegerFromBox(c.DetectSMSNumInt, ui.detectSmsIntervalEdit);
    m_host.setupTimers();
    c.AskSave = ui.askSaveCheck->isChecked();

    c.ModemBaudRate = speedIndexOf(ui.modemSpeedCombo, c.ModemBaudRate);
    SetPortSpeed(ModemPort(), c.ModemBaudRate);
    c.ModemFilter = ui.modemFilterCheck->isChecked();
    c.ModemFilter1 = ui.modemFilter1Edit->text();
    c.ModemFilter2 = ui.modemFilter2Edit->text();
    c.ModemAddPre = ui.modemAddPrefixCheck->isChecked();
    c.ModemPre = ui.modemPrefixEdit->text();
    c.ModemToneDial = ui.toneDialOption->isChecked();

    // Has to be stored before the next call, which opens the port only when this is on. applyPorts
    // closed the phone port, so with the switch off it is left closed here.
    c.KeepPortOpen = ui.keepPortOpenCheck->isChecked();
    openPhonePortAfterApply();
    m_host.updatePortPanel();
    m_host.setStatusPanelText(MainPanel::Message, QString());

    // A family without call and alarm tabs must not leave one of those lists as the current one,
    // so the phone book is shown before applyPhoneType runs for the new family.
    if (!HasCallAndAlarmTabs(c.PhoneType) &&
        (m_host.currentList() == ListKind::Calls || m_host.currentList() == ListKind::Alarms))
        m_host.showList(ListKind::PhoneBook);
    applyPhoneType();
    bool written = SaveConfigurationKey();
    m_host.hooks().notify(HostNotification::SettingsApplied);
    for (ListKind kind : {ListKind::PhoneBook, ListKind::SMS, ListKind::Alarms})
        m_host.updateTabCaption(kind);

    if (button == ApplyButton::Save) {
        // SaveAllSettings stands first in the && so that it runs even when the key above could not
        // be written; written stays true only if both worked.
        written = SaveAllSettings(m_host) && written;
    } else {
        for (ListKind kind : {ListKind::PhoneBook, ListKind::SMS, ListKind::Calls, ListKind::Alarms})
            m_host.list(kind)->setGridLines(c.GridLines);
        if (m_host.currentList() == ListKind::PhoneBook)
            m_host.reapplyListOrder(ListKind::PhoneBook);
    }
    // A failed save is only reported. The settings hold for this run, so the result is still true
    // and OK closes the dialog.
    if (!written && !c.IgnoreFatalError) {
        platform::messageBox(QStringLiteral("Nastavení se nepodařilo uložit:\n") +
                                 platform::SettingsStore::instance().lastError(),
                             QStringLiteral("Nastavení programu"), platform::MsgButton::Ok,
                             platform::MsgIcon::Warning, platform::MsgButton::Ok, this);
    }
    // "OK" closes the dialog (its caller does); "&Použít" and "&Uložit" keep it open.
    return true;
}

// The phone port is closed before port, speed and DTR are set, so that the next open starts with
// all of them. Opening is left to openPhonePortAfterApply. The caller has ruled out a running
// exchange, which closing would cut off.
void SettingsDialog::applyPorts()
{
    SettingsRecord &c = Configuration;
    platform::SerialPort &phone = PhonePort();
    // Closing may fail on a port that is already gone; that changes nothing here.
    if (phone.isOpen())
        phone.close();
    setPortFromChoice(phone, Setting::PhonePortDevice, portChoiceOf(m_ui->phonePortCombo), c.PortNumber);
    c.BaudRate = speedIndexOf(m_ui->phoneSpeedCombo, c.BaudRate);
    SetPortSpeed(phone, c.BaudRate);
    phone.setDtr(c.DTREnabled);
    setPortFromChoice(ModemPort(), Setting::ModemPortDevice, portChoiceOf(m_ui->modemPortCombo),
                      c.ModemPortNumber);
}

void SettingsDialog::openPhonePortAfterApply()
{
    if (!Configuration.KeepPortOpen)
        return;
    platform::SerialPort &port = PhonePort();
    // The new settings stay whatever happens here: a device that does not open is
    // reported as the engine reports it, and can be tried again.
    while (!port.open()) {
        // With messages switched off nobody can answer Cancel, and the loop would go on for as
        // long as the port fails; one attempt has to do.
        if (Configuration.IgnoreFatalError)
            return;
        const QString text = QStringLiteral("ID : ") + QString::number(port.errorNumber()) +
                             QStringLiteral("\n\n") + port.errorText();
        const platform::MsgButton answer = platform::messageBox(
            text, QStringLiteral("Chyba COM portu"), platform::MsgButton::Retry | platform::MsgButton::Cancel,
            platform::MsgIcon::Critical, platform::MsgButton::Retry, this);
        if (answer != platform::MsgButton::Retry)
            return;
        port.clearError();
    }
}

void SettingsDialog::readFromPhone()
{
    if (ExchangeInProgress())
        return;
    Ui::SettingsDialog &ui = *m_ui;
    // Held while the reads wait for the phone, so that a click on them cannot apply or change
    // boxes that are only partly filled. Both loops work on this one list, so each widget disabled
    // is enabled again.
    QWidget *const held[] = {ui.pageTabs,     ui.phoneTypeGroup, ui.okButton,    ui.saveButton,
                             ui.cancelButton, ui.applyButton,    ui.exportButton};
    for (QWidget *w : held)
        w->setEnabled(false);
    const platform::WaitCursor hourglass;
    m_host.setStatusPanelText(MainPanel::Message, QString());
    if (!SendATCommand(QStringLiteral("AT")).isOk()) {
        ShowCommError();
    } else {
        // Rows follow kCapacityReads, columns the slots of MemorySlots, and nullptr marks a slot
        // without a box. A SIM phone-book reply "(1-250),20,14" puts 1, 250, 20 and 14 into the
        // first row. A read added to kCapacityReads needs a row here in the same position, as the
        // loop indexes by r.
        QLineEdit *const boxes[5][4] = {
            {ui.simFirstEdit, ui.simLastEdit, ui.simNumberLengthEdit, ui.simNameLengthEdit},
            {ui.phoneFirstEdit, ui.phoneLastEdit, ui.phoneNumberLengthEdit, ui.phoneNameLengthEdit},
            {ui.simSmsCountEdit, nullptr, nullptr, nullptr},
            {ui.phoneSmsCountEdit, nullptr, nullptr, nullptr},
            {nullptr, ui.specialListEdit, nullptr, nullptr},
        };
        MemorySlots found;
        bool answered = true;
        // Silence ends the loop, but boxes filled from earlier memories keep their new values. A
        // refusal counts as an answer with empty slots and so empties the boxes of that memory.
        for (std::size_t r = 0; r < kCapacityReads.size() && answered; ++r) {
            // The boxes of a memory the phone did not answer for keep what they hold.
            answered = ReadPositions(kCapacityReads[r].phoneBook,
                                     QString::fromLatin1(kCapacityReads[r].memory), found);
            for (std::size_t s = 0; s < found.size() && answered; ++s) {
                if (boxes[r][s])
                    boxes[r][s]->setText(found[s]);
            }
        }
        if (answered)
            m_host.setStatusPanelText(MainPanel::Message, QStringLiteral("Údaje načteny ..."));
        else
            ShowCommError();
    }
    // Reached on both outcomes, as nothing returns after the widgets are disabled; an early return
    // there would leave the dialog unusable.
    for (QWidget *w : held)
        w->setEnabled(true);
}

void SettingsDialog::setPassword()
{
    storePassword(m_ui->passwordEdit->text(), QStringLiteral("Heslo bylo nastaveno."));
}

void SettingsDialog::removePassword()
{
    storePassword(QString(), QStringLiteral("Heslo bylo odstraněno."));
}

void SettingsDialog::storePassword(const QString &password, const QString &done)
{
    // IgnoreFatalError silences only the failure; success is reported in either case. On failure
    // the box adds the store's last error beneath the text.
    const bool stored = SetStartupPassword(password);
    // What the file did not take is not set: the next start asks for the old one, or none.
    if (!stored && Configuration.IgnoreFatalError)
        return;
    platform::messageBox(stored ? done
                                : QStringLiteral("Heslo se nepodařilo uložit, při příštím spuštění platí "
                                                 "dosavadní.\n\n") +
                                      platform::SettingsStore::instance().lastError(),
                         QStringLiteral("Nastavení hesla"), platform::MsgButton::Ok,
                         stored ? platform::MsgIcon::Information : platform::MsgIcon::Warning,
                         platform::MsgButton::Ok, this);
}

void SettingsDialog::exportSettings()
{
    // Exports what the settings store holds, so edits in the boxes that are not yet saved do not
    // appear. The result is ignored because ExportSettings reports its own write failure and a
    // cancel needs no message; the chosen name goes into LastDialogFile by reference.
    ExportSettings(kExportAllSections, QString(), m_host.state().LastDialogFile, this);
}

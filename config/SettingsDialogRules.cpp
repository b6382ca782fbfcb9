// The settings dialog's dependent controls, value checks, pickers and focus.

#include "config/SettingsDialog.h"

#include "ui_SettingsDialog.h"

#include "config/FileChoice.h"
#include "host/MainWindowHost.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "settings/SettingsRecord.h"
#include "settings/SettingsValues.h"

#include <QFile>
#include <QFocusEvent>
#include <QStackedWidget>
#include <QTimer>

namespace {

// Label and pattern alternate between the bars, and the text ends with a bar.
const QString kSmsListMask = QStringLiteral("SMS seznam (*.sms)|*.sms|Všechny soubory (*.*)|*.*|");
const QString kWavMask = QStringLiteral("WAV soubory (*.wav)|*.wav|Všechny soubory (*.*)|*.*|");

// A partially checked box counts as ticked too; only a clear one does not.
bool ticked(const QCheckBox *box)
{
    return box->checkState() != Qt::Unchecked;
}

} // namespace

// Needs the controls of m_ui in place and is meant to run once: a second call would connect the
// same slots again, and one click would then run a rule twice.
void SettingsDialog::connectRules()
{
    Ui::SettingsDialog &ui = *m_ui;
    // Clicks only: filling sets the boxes without running their rules twice.
    for (QCheckBox *box :
         {ui.deleteReadSmsCheck, ui.detectCallCheck, ui.detectSmsCheck, ui.appendReadSmsCheck})
        connect(box, &QCheckBox::clicked, this, &SettingsDialog::applyPhoneType);
    connect(ui.saveSentCheck, &QCheckBox::clicked, this, &SettingsDialog::sentFileRule);
    connect(ui.smsOnStartupCheck, &QCheckBox::clicked, this, &SettingsDialog::smsOnStartupRule);
    connect(ui.basketCheck, &QCheckBox::clicked, this, &SettingsDialog::basketRule);
    connect(ui.openReceiveFileCheck, &QCheckBox::clicked, this, &SettingsDialog::openReceiveFileRule);
    for (QCheckBox *box : {ui.autoSavePhoneBookCheck, ui.autoSaveSmsCheck, ui.autoSaveAlarmsCheck})
        connect(box, &QCheckBox::clicked, this, &SettingsDialog::autoSaveRule);
    connect(ui.alarmWarningCheck, &QCheckBox::clicked, this, &SettingsDialog::alarmWarningRule);
    // A click on the option already chosen also arrives here, so phoneFamilyChosen has to bear
    // being run again for the same family.
    connect(ui.sagemOption, &QRadioButton::clicked, this,
            [this] { phoneFamilyChosen(PhoneFamily::Sagem, true); });
    connect(ui.siemensOption, &QRadioButton::clicked, this,
            [this] { phoneFamilyChosen(PhoneFamily::Siemens, true); });
    connect(ui.dtrCheck, &QCheckBox::clicked, this, &SettingsDialog::dtrWarning);
    connect(ui.soundCheck, &QCheckBox::clicked, this, &SettingsDialog::soundChoice);
    // Unlike clicked, this signal also comes when code turns the page, as checkAllBoxes does.
    connect(ui.pageTabs, &QTabWidget::currentChanged, this, &SettingsDialog::pageShown);
    // textChanged also fires when setText changes a box, so the offset and the password button
    // follow values set by code as well as typed ones.
    connect(ui.simLastEdit, &QLineEdit::textChanged, this, &SettingsDialog::updateOffset);
    connect(ui.passwordEdit, &QLineEdit::textChanged, this, &SettingsDialog::updatePasswordButton);
    connect(ui.confirmEdit, &QLineEdit::textChanged, this, &SettingsDialog::updatePasswordButton);
    // The number is the swatch's place in the array inside pickColor; the two orders must stay the
    // same.
    connect(ui.activeAlarmSwatch, &ColorSwatch::doubleClicked, this, [this] { pickColor(0); });
    connect(ui.inactiveAlarmSwatch, &ColorSwatch::doubleClicked, this, [this] { pickColor(1); });
    connect(ui.weekendSwatch, &ColorSwatch::doubleClicked, this, [this] { pickColor(2); });
    connect(ui.todaySwatch, &ColorSwatch::doubleClicked, this, [this] { pickColor(3); });
    connect(ui.sentFileBrowseButton, &QToolButton::clicked, this, [this] { browse(m_ui->sentFileEdit); });
    connect(ui.readSmsFileBrowseButton, &QToolButton::clicked, this,
            [this] { browse(m_ui->readSmsFileEdit); });
    connect(ui.basketFileBrowseButton, &QToolButton::clicked, this, [this] { browse(m_ui->basketFileEdit); });

    // The boxes whose values are checked, with the most characters each takes. A box added here
    // also needs its branch in checkBox and restoreBox and a place in the list of checkAllBoxes.
    const struct
    {
        QLineEdit *box;
        int length;
    } checked[] = {{ui.checkCallingEdit, 2},
                   {ui.detectSmsIntervalEdit, 3},
                   {ui.timeOutEdit, 4},
                   {ui.maxTimeEdit, 2},
                   {ui.alarmWarningMinutesEdit, 3}};
    for (const auto &c : checked) {
        // The limit cuts text set by code too, not only typing: a four-digit number put into a
        // three-character box loses its last digit.
        c.box->setMaxLength(c.length);
        // The filter lets eventFilter see the box lose the focus, which is when its value gets
        // checked.
        c.box->installEventFilter(this);
    }
}

void SettingsDialog::applyPhoneType()
{
    applyDialogPhoneType();
    m_host.applyPhoneType();
}

// Works from Configuration.PhoneType and not from the two radio buttons, so the family must be
// stored before this is called. It touches the dialog only; applyPhoneType adds the host's part.
void SettingsDialog::applyDialogPhoneType()
{
    Ui::SettingsDialog &ui = *m_ui;
    const bool siemens = IsSiemens(Configuration.PhoneType);
    const bool detectSms = ticked(ui.detectSmsCheck);
    const bool deleteRead = ticked(ui.deleteReadSmsCheck);
    ui.autoSaveReadSmsCheck->setEnabled(detectSms);
    ui.notifyNewSmsCheck->setEnabled(detectSms);
    ui.appendReadSmsCheck->setEnabled(siemens && deleteRead);
    // Must come before openReceiveFileRule and the background line, as both read this box's
    // enabled state. Example: on a Siemens with all three boxes ticked, clearing
    // deleteReadSmsCheck greys this one; it keeps its tick but no longer holds openLastSmsCheck
    // back.
    ui.openReceiveFileCheck->setEnabled(siemens && ticked(ui.appendReadSmsCheck) && deleteRead);
    openReceiveFileRule();
    setBoxBackground(ui.readSmsFileEdit, ui.openReceiveFileCheck->isEnabled());
    ui.incomingOnlyCheck->setEnabled(siemens);
    ui.readSmsFileBrowseButton->setEnabled(siemens && deleteRead);
    ui.readSmsFileEdit->setEnabled(siemens && deleteRead);
    // The list's type is spelled out because check boxes and colour swatches are mixed, and the
    // compiler cannot deduce a common pointer type by itself.
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui.announceAlarmsCheck, ui.openLastAlarmsCheck, ui.detectCallCheck, ui.detectSmsCheck,
             ui.readEmptyCheck, ui.calendarActiveCheck, ui.calendarInactiveCheck, ui.autoSaveAlarmsCheck,
             ui.onlyDateCheck, ui.todaySwatch, ui.activeAlarmSwatch, ui.inactiveAlarmSwatch,
             ui.quickReadCheck, ui.noQuickConfigDialogCheck})
        w->setEnabled(siemens);
    ui.detectSmsIntervalEdit->setEnabled(detectSms);
    setBoxBackground(ui.detectSmsIntervalEdit, detectSms);
    // Hiding a group also changes what checkAllBoxes does with a checked box inside it: usableBox
    // then reports false, and a refused value is replaced instead of stopping the apply.
    ui.autoDetectGroup->setVisible(siemens);
    ui.alarmListGroup->setVisible(siemens);
}

// Order matters: Configuration.PhoneType is stored before updateReadButton and the phone-type
// rules run, because they read the family from there. The host is left out only while the dialog
// is being filled and the choice is not the user's.
void SettingsDialog::phoneFamilyChosen(PhoneFamily family, bool byUser)
{
    Ui::SettingsDialog &ui = *m_ui;
    const bool siemens = IsSiemens(family);
    ui.offsetLabel->setVisible(siemens);
    ui.simOffsetEdit->setVisible(siemens);
    ui.specialListFrame->setVisible(siemens);
    // With a Siemens both first positions are locked, and the phone's is set to 1; going back to
    // the other family unlocks them but leaves that 1 in the box.
    ui.simFirstEdit->setEnabled(!siemens);
    ui.phoneFirstEdit->setEnabled(!siemens);
    if (siemens)
        ui.phoneFirstEdit->setText(QStringLiteral("1"));
    // The family takes effect at once, for the whole program; "Zpět" keeps it.
    Configuration.PhoneType = family;
    updateReadButton();
    if (byUser || !m_filling)
        applyPhoneType();
    else
        applyDialogPhoneType();
}

// Greying leaves the file name and the tick of saveForEachCheck as they were, so they are back in
// use when the box is ticked again.
void SettingsDialog::sentFileRule()
{
    const bool on = m_ui->saveSentCheck->isChecked();
    m_ui->sentFileEdit->setEnabled(on);
    m_ui->sentFileBrowseButton->setEnabled(on);
    m_ui->saveForEachCheck->setEnabled(on);
    setBoxBackground(m_ui->sentFileEdit, on);
}

void SettingsDialog::smsOnStartupRule()
{
    m_ui->readSmsOnStartupCheck->setEnabled(m_ui->smsOnStartupCheck->isChecked());
}

void SettingsDialog::basketRule()
{
    const bool on = m_ui->basketCheck->isChecked();
    m_ui->basketFileEdit->setEnabled(on);
    m_ui->basketFileBrowseButton->setEnabled(on);
    m_ui->basketEmptyCheck->setEnabled(on);
    setBoxBackground(m_ui->basketFileEdit, on);
}

void SettingsDialog::openReceiveFileRule()
{
    const QCheckBox *open = m_ui->openReceiveFileCheck;
    // Greyed only while the other box is both ticked and usable; a tick left in a greyed box does
    // not count. applyDialogPhoneType therefore calls this after setting that box's enabled state.
    m_ui->openLastSmsCheck->setEnabled(!(open->isChecked() && open->isEnabled()));
}

void SettingsDialog::autoSaveRule()
{
    // The question is pointless only when all three kinds save themselves: with the phone book and
    // SMS ticked but the alarms not, askSaveCheck stays usable.
    const bool all = m_ui->autoSavePhoneBookCheck->isChecked() && m_ui->autoSaveSmsCheck->isChecked() &&
                     m_ui->autoSaveAlarmsCheck->isChecked();
    m_ui->askSaveCheck->setEnabled(!all);
}

void SettingsDialog::alarmWarningRule()
{
    // While greyed, a refused value in this box does not stop checkAllBoxes; the minutes from
    // Configuration are put back instead.
    m_ui->alarmWarningMinutesEdit->setEnabled(m_ui->alarmWarningCheck->isChecked());
}

void SettingsDialog::dtrWarning()
{
    // clicked comes after the box has changed, so isChecked is already the new state. The message
    // only warns: the tick stays.
    if (m_filling || !m_ui->dtrCheck->isChecked() || !m_ui->siemensOption->isChecked())
        return;
    platform::messageBox(QStringLiteral("Povolení DTR u telefonů Siemens může způsbit následující potíže \n"
                                        "způsobené zvýšením napětím na výstupu převodníku :\n\n"
                                        "  1) při komunikaci dochází opakovaně k vyhledávání sítě\n"
                                        "  2) telefon je nedostupný "),
                         QStringLiteral("Pozor"), platform::MsgButton::Ok, platform::MsgIcon::Warning,
                         platform::MsgButton::Ok, this);
}

void SettingsDialog::soundChoice()
{
    if (m_filling || !m_ui->soundCheck->isChecked())
        return;
    ChooseFileIntoBox(m_ui->soundFileEdit, kWavMask, kFileMustExist);
    const QString path = m_ui->soundFileEdit->text();
    // What counts is the path in the box after the dialog closes: an empty one or a missing file
    // takes the tick away. setChecked does not emit clicked, so this does not start the choice
    // again.
    m_ui->soundCheck->setChecked(!path.isEmpty() && QFile::exists(path));
    m_ui->soundCheck->setToolTip(path);
}

void SettingsDialog::browse(QLineEdit *box)
{
    // Passes 0 where soundChoice passes kFileMustExist.
    ChooseFileIntoBox(box, kSmsListMask, 0);
    // With the cursor at the end, a path longer than the box shows its file name rather than its
    // beginning.
    box->setCursorPosition(int(box->text().size()));
    box->setFocus();
}

// The target must be 0 to 3, as it indexes the array directly.
void SettingsDialog::pickColor(int target)
{
    ColorSwatch *const swatches[] = {m_ui->activeAlarmSwatch, m_ui->inactiveAlarmSwatch, m_ui->weekendSwatch,
                                     m_ui->todaySwatch};
    ColorSwatch *swatch = swatches[target];
    const std::optional<QColor> chosen =
        platform::dialogs().color(ColorOfSetting(swatch->colorValue()), this);
    // Without a valid colour chosen, the swatch keeps its value. Only the swatch changes here, not
    // Configuration.
    if (chosen && chosen->isValid())
        swatch->setColorValue(SettingOfColor(*chosen));
}

void SettingsDialog::pageShown(int page)
{
    Ui::SettingsDialog &ui = *m_ui;
    // One entry per page, in tab order: the chosen family's option for page 0, simLastEdit for
    // page 1 and so on. Moving a tab means moving its entry.
    QWidget *const first[] = {ui.sagemOption->isChecked() ? static_cast<QWidget *>(ui.sagemOption)
                                                          : static_cast<QWidget *>(ui.siemensOption),
                              ui.simLastEdit, ui.smsOnStartupCheck, ui.openLastPhoneBookCheck,
                              ui.calendarActiveCheck};
    // currentChanged gives -1 when no page is left, and a page beyond the array has no entry.
    // While the dialog is not visible the focus is left alone.
    if (page >= 0 && page < int(std::size(first)) && isVisible()) {
        QWidget *target = first[page];
        // A control of the page that is greyed cannot take the focus; its first usable one does.
        if (!target->isEnabled())
            target->nextInFocusChain()->setFocus(Qt::TabFocusReason);
        else
            target->setFocus(Qt::OtherFocusReason);
    }
    updateReadButton();
}

void SettingsDialog::updateReadButton()
{
    // Depends on both the page and the phone family, so pageShown and phoneFamilyChosen each call
    // this. Index 1 is the second page.
    m_ui->readFromPhoneButton->setVisible(m_ui->pageTabs->currentIndex() == 1 &&
                                          AnswersStatusQueries(Configuration.PhoneType));
}

void SettingsDialog::updateOffset()
{
    m_ui->simOffsetEdit->setText(OffsetText(m_ui->simLastEdit->text()));
}

void SettingsDialog::updatePasswordButton()
{
    const QString password = m_ui->passwordEdit->text();
    // Trimming serves only to refuse a blank password; the comparison keeps spaces. Three spaces
    // in both boxes leave the button greyed, and "ab" does not match "ab " with a space after it.
    m_ui->setPasswordButton->setEnabled(!password.trimmed().isEmpty() &&
                                        password == m_ui->confirmEdit->text());
}

void SettingsDialog::setBoxBackground(QLineEdit *box, bool usable)
{
    QPalette p = box->palette();
    // Both colours come from the dialog's palette, not the box's own: once a box has been painted
    // as unusable, its own Base is the button colour and could not bring the normal one back.
    p.setColor(QPalette::Base, usable ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    box->setPalette(p);
}

// The check hands back a verdict and a text, and that text goes into the box even when the check
// failed. Beep and focus are left to the callers, eventFilter and checkAllBoxes. A box without a
// check passes.
bool SettingsDialog::checkBox(QLineEdit *box)
{
    Ui::SettingsDialog &ui = *m_ui;
    BoxCheck check;
    if (box == ui.checkCallingEdit)
        check = CheckIntervalBox(box->text());
    else if (box == ui.detectSmsIntervalEdit)
        check = CheckEveryNthBox(box->text());
    else if (box == ui.timeOutEdit)
        check = CheckTimeOutBox(box->text());
    else if (box == ui.maxTimeEdit)
        check = CheckMaxTimeBox(box->text());
    else if (box == ui.alarmWarningMinutesEdit)
        check = CheckAlarmMinutesBox(box->text());
    else
        return true;
    // Setting an equal text would still move the cursor and drop the undo history, hence the
    // comparison.
    if (box->text() != check.text)
        box->setText(check.text);
    return check.passed;
}

bool SettingsDialog::checkAllBoxes()
{
    Ui::SettingsDialog &ui = *m_ui;
    QLineEdit *const boxes[] = {ui.timeOutEdit, ui.maxTimeEdit, ui.checkCallingEdit, ui.detectSmsIntervalEdit,
                                ui.alarmWarningMinutesEdit};
    for (QLineEdit *box : boxes) {
        if (checkBox(box))
            continue;
        // A greyed or hidden box cannot take the focus; a value there that its check
        // refuses would break its users (the detection timer divides by the n-th interval),
        // so it goes back to the one in use.
        if (!usableBox(box)) {
            restoreBox(box);
            continue;
        }
        platform::beep();
        // The page is turned first because a box on a hidden page cannot hold the focus. Turning
        // it runs pageShown, which may focus that page's first control, so the box's own setFocus
        // has to come last.
        for (int page = 0; page < ui.pageTabs->count(); ++page) {
            if (ui.pageTabs->widget(page)->isAncestorOf(box))
                ui.pageTabs->setCurrentIndex(page);
        }
        box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool SettingsDialog::usableBox(const QLineEdit *box) const
{
    // Up to its page, which is hidden whenever another page is shown.
    for (const QWidget *w = box; w && !qobject_cast<const QStackedWidget *>(w->parentWidget());
         w = w->parentWidget()) {
        // isHidden tells whether the widget itself was hidden, so a box on another page still
        // counts as usable while one in a hidden group does not. isVisible would refuse both.
        if (w->isHidden())
            return false;
    }
    // Qt disables children along with their parent, so this covers a greyed group too.
    return box->isEnabled();
}

// Takes the value from Configuration, not the last text of the box, so applying copies back the
// number already in use.
void SettingsDialog::restoreBox(QLineEdit *box)
{
    Ui::SettingsDialog &ui = *m_ui;
    const SettingsRecord &c = Configuration;
    if (box == ui.checkCallingEdit)
        box->setText(QString::number(c.CheckCalling));
    else if (box == ui.detectSmsIntervalEdit)
        box->setText(QString::number(c.DetectSMSNumInt));
    else if (box == ui.timeOutEdit)
        box->setText(TimeOutText(double(c.TimeOut)));
    else if (box == ui.maxTimeEdit)
        box->setText(QString::number(c.MaxTime));
    else if (box == ui.alarmWarningMinutesEdit)
        box->setText(QString::number(c.AlarmTimeBefore));
}

bool SettingsDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Tested first, as the cast to QFocusEvent below holds only for focus events.
    if (event->type() == QEvent::FocusOut) {
        auto *box = qobject_cast<QLineEdit *>(watched);
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Only when the focus moves to another control of this dialog (not to another
        // window or a menu) and the box is still here to take it back.
        if (box && isVisible() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !checkBox(box)) {
            platform::beep();
            // The focus is still on its way to the other control here, so it is taken back only
            // once the event loop runs again. With the box as context, the call is dropped if the
            // box is destroyed first.
            QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
        }
    }
    // The event is passed on even after a failed check, so the box still handles its own loss of
    // focus.
    return QDialog::eventFilter(watched, event);
}

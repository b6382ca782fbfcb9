/*
 * Builds the page for volumes, melody, vibration and clock, reads their values from the phone and
 * sends a user's choice at once. Handlers start only when no exchange is running; otherwise the
 * control goes back to its former value. For the combo boxes that value comes from m_settled,
 * which holds the text last read or accepted for each box. It must be refreshed after each read,
 * or a refused choice would bring back an outdated text. The forwarding and ring-tone frames are
 * placed here but work through their own classes.
 */
#include "SettingsPage.h"

#include "ForwardingFrame.h"
#include "PhoneInfoWindow.h"
#include "PhoneReplies.h"
#include "RingToneFrame.h"
#include "SettingsReplies.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace sr = settingsreplies;
using platform::MsgButton;

namespace {

// Keeps the unknown mark out of the commands: "?" and blank text fail the conversion, "3" passes.
bool isNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// Shows the entry with this text; a value the box has no entry for leaves it as it was.
void showEntry(QComboBox *box, const QString &text)
{
    // findText() gives -1 for a missing entry. Setting the index from code does not emit
    // activated, so showing a value never sends it.
    const int at = box->findText(text);
    if (at >= 0)
        box->setCurrentIndex(at);
}

// Shows the text again, also one a box that takes typed text has no entry for.
void showAgain(QComboBox *box, const QString &text)
{
    showEntry(box, text);
    // For a text without an entry the index stays and only the edit field changes. Setting the
    // text also clears the field's modified mark, which the ring volume handlers use to tell typed
    // text from a choice.
    if (box->isEditable())
        box->setEditText(text);
}

// A refusal by the phone counts as an error here too, unlike in vibrationChanged().
void sendOrShowError(const QString &command)
{
    if (!SendATCommand(command).isOk())
        ShowCommError();
}

} // namespace

// Does not test for a running exchange itself, so the caller has to do it first, as the clock
// button's handler does.
void SetPhoneClockFromPC(MainWindowHost &host)
{
    host.setStatusPanelText(MainPanel::Message, QString());
    if (platform::messageBox(u"Čas a datum bude nastaven dle PC ?"_s, u"Varování"_s,
                             MsgButton::Ok | MsgButton::Cancel, platform::MsgIcon::Warning,
                             MsgButton::Cancel) != MsgButton::Ok)
        return;
    // The time is taken after the question is answered, so the wait in the message box does not
    // make it late. The same value goes into the command and the message.
    const QDateTime now = platform::clock().now();
    if (!SendATCommand(sr::ClockCommand(now)).isOk()) {
        ShowCommError();
        return;
    }
    host.setStatusPanelText(MainPanel::Message, sr::ClockSetText(now));
}

SettingsPage::SettingsPage(PhoneInfoWindow &window) : StatePage(nullptr), m_window(window)
{
    setObjectName(u"Page1"_s);
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(4, 4, 4, 4);
    auto *left = new QVBoxLayout;
    columns->addLayout(left);

    auto *speaker = new QHBoxLayout;
    m_speakerVolume = new QComboBox(this);
    m_speakerVolume->setObjectName(u"Combo3"_s);
    m_speakerVolume->addItems(sr::VolumeEntries());
    auto *speakerLabel = new QLabel(u"Hlasitost reproduktoru"_s, this);
    speakerLabel->setBuddy(m_speakerVolume);
    speaker->addWidget(speakerLabel);
    speaker->addWidget(m_speakerVolume);
    left->addLayout(speaker);

    auto *ring = new QGroupBox(u"Vyzvánění"_s, this);
    auto *ringGrid = new QGridLayout(ring);
    m_melody = new QComboBox(ring);
    m_melody->setObjectName(u"Combo1"_s);
    m_melody->addItems(sr::MelodyEntries());
    m_ringVolume = new QComboBox(ring);
    m_ringVolume->setObjectName(u"Combo2"_s);
    // Has to come before setCompleter() and the connection to lineEdit() below: the edit field
    // exists only in an editable box.
    m_ringVolume->setEditable(true);
    // The box shows any digit the phone reports; what is typed into it is never sent nor
    // added to the list.
    m_ringVolume->setInsertPolicy(QComboBox::NoInsert);
    // Without this, the default completer would extend typed text to an entry of the list.
    m_ringVolume->setCompleter(nullptr);
    m_ringVolume->addItems(sr::VolumeEntries());
    m_ringTest = new QPushButton(u"Test"_s, ring);
    m_ringTest->setObjectName(u"Command2"_s);
    m_vibration = new StateCheckBox(u"Vibrace"_s, ring);
    m_vibration->setObjectName(u"Check1"_s);
    ringGrid->addWidget(new QLabel(u"Melodie"_s, ring), 0, 0);
    ringGrid->addWidget(m_melody, 0, 1);
    ringGrid->addWidget(m_ringTest, 0, 2);
    ringGrid->addWidget(new QLabel(u"Hlasitost"_s, ring), 1, 0);
    ringGrid->addWidget(m_ringVolume, 1, 1);
    ringGrid->addWidget(m_vibration, 2, 0, 1, 3);
    left->addWidget(ring);

    auto *clock = new QGroupBox(u"Datum a čas "_s, this);
    auto *clockLayout = new QHBoxLayout(clock);
    m_clock = new QPushButton(u"Synchronizovat s PC"_s, clock);
    m_clock->setObjectName(u"Command7"_s);
    clockLayout->addWidget(m_clock);
    left->addWidget(clock);
    left->addWidget(new RingToneFrame(window, this));
    left->addStretch(1);

    m_forwarding = new ForwardingFrame(window, this);
    columns->addWidget(m_forwarding, 1);
    m_forwarding->fillPickList();

    // Only a choice of the user acts: a value read from the phone is not sent back.
    connect(m_speakerVolume, &QComboBox::activated, this, &SettingsPage::speakerVolumeChosen);
    connect(m_melody, &QComboBox::activated, this, &SettingsPage::melodyChosen);
    connect(m_ringVolume, &QComboBox::activated, this, &SettingsPage::ringVolumeChosen);
    // Comes on Enter or when the field loses focus. Only typed text is marked as modified, so a
    // value chosen or read is left alone and typed text gives way to the settled one.
    connect(m_ringVolume->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (m_ringVolume->lineEdit()->isModified())
            showAgain(m_ringVolume, m_settled.value(m_ringVolume));
    });
    connect(m_ringTest, &QPushButton::clicked, this, &SettingsPage::ringTestPressed);
    connect(m_vibration, &QCheckBox::clicked, this, &SettingsPage::vibrationChanged);
    connect(m_clock, &QPushButton::clicked, this, [this] {
        if (mayStartExchange())
            SetPhoneClockFromPC(m_window.host());
    });
    WrapTabFocus(m_forwarding->lastControl(), m_speakerVolume);
    // Gives each box an entry in m_settled before the first choice can be refused.
    settleAll();
}

QString SettingsPage::caption() const
{
    return u"&Nastavení / Přesměrování "_s;
}

void SettingsPage::pageShown()
{
    ReadPageState(m_window, *this);
}

QWidget *SettingsPage::firstControl() const
{
    return m_speakerVolume;
}

void SettingsPage::showUnknownState()
{
    showEntry(m_speakerVolume, u"?"_s);
    showEntry(m_ringVolume, u"?"_s);
    showEntry(m_melody, u"?"_s);
    m_vibration->setCheckState(Qt::PartiallyChecked);
    // A choice refused from now on returns to what is shown here, not to a value from before.
    settleAll();
}

void SettingsPage::readState()
{
    // What this read does not tell (a refused query, a value the box has no entry for) is
    // unknown: neither the box's first entry nor what an earlier showing read.
    showEntry(m_speakerVolume, u"?"_s);
    showAgain(m_ringVolume, u"?"_s);
    showEntry(m_melody, u"?"_s);
    PhoneReply reply = SendATCommand(u"AT+CLVL?"_s);
    // A "+CLVL: 3" selects the entry "3". With a refused query or no digit the box stays as set
    // above.
    if (reply.isOk())
        if (const auto volume = sr::DigitAfter(reply.text(), u"+CLVL:"_s))
            showEntry(m_speakerVolume, QString::number(*volume));

    m_vibration->setCheckState(Qt::PartiallyChecked);
    reply = SendATCommand(u"AT+CVIB?"_s);
    if (reply.isOk())
        ShowCheckValue(m_vibration, sr::DigitAfter(reply.text(), u"+CVIB:"_s));

    reply = SendATCommand(u"AT^SRTC?"_s);
    if (reply.isOk()) {
        // One reply carries both melody and volume, and either may be missing; each is shown on
        // its own.
        const sr::RingToneState tone = sr::RingToneOf(reply.text());
        if (tone.melody)
            showEntry(m_melody, QString::number(*tone.melody));
        if (tone.volume)
            showAgain(m_ringVolume, QString::number(*tone.volume));
    }
    // "?" converts to 0, so an unknown melody disables the test, as does melody 1; from 2 on it is
    // enabled.
    m_ringTest->setEnabled(m_melody->currentText().toInt() > 1);
    // Must stay last: it records the boxes as the whole read has left them.
    settleAll();
}

bool SettingsPage::mayStartExchange() const
{
    // These actions do not mark the window busy; one exchange still never starts under another.
    return !m_window.exchangeRunning();
}

void SettingsPage::settle(QComboBox *box)
{
    // The text is kept rather than the index, because the ring volume may show a value that has no
    // entry.
    m_settled.insert(box, box->currentText());
}

void SettingsPage::settleAll()
{
    for (QComboBox *box : {m_speakerVolume, m_melody, m_ringVolume})
        settle(box);
}

// Called first by the choice handlers, when the box already shows the new entry. With "2" settled,
// picking "4" during an exchange puts "2" back and returns true. Otherwise "4" becomes the settled
// text, even before the command is sent.
bool SettingsPage::choiceRefused(QComboBox *box)
{
    if (mayStartExchange()) {
        settle(box);
        return false;
    }
    showAgain(box, m_settled.value(box));
    return true;
}

void SettingsPage::speakerVolumeChosen()
{
    if (choiceRefused(m_speakerVolume))
        return;
    const QString text = m_speakerVolume->currentText();
    if (!isNumber(text))
        return;
    m_window.host().setStatusPanelText(MainPanel::Message, QString());
    sendOrShowError(sr::SpeakerVolumeCommand(text));
}

void SettingsPage::melodyChosen()
{
    if (choiceRefused(m_melody))
        return;
    const QString text = m_melody->currentText();
    if (!isNumber(text))
        return;
    const int shown = text.toInt();
    // The same limit as in readState(), so the button fits the melody whether it was read or
    // chosen.
    m_ringTest->setEnabled(shown > 1);
    m_window.host().setStatusPanelText(MainPanel::Message, QString());
    sendOrShowError(sr::MelodyCommand(shown));
}

void SettingsPage::ringVolumeChosen()
{
    // A typed text that names an entry comes here too: only a choice from the list is sent.
    if (m_ringVolume->lineEdit()->isModified()) {
        showAgain(m_ringVolume, m_settled.value(m_ringVolume));
        return;
    }
    if (choiceRefused(m_ringVolume))
        return;
    const QString text = m_ringVolume->currentText();
    if (!isNumber(text))
        return;
    m_window.host().setStatusPanelText(MainPanel::Message, QString());
    sendOrShowError(sr::RingVolumeCommand(text.trimmed()));
}

void SettingsPage::ringTestPressed()
{
    if (!mayStartExchange())
        return;
    m_window.host().setStatusPanelText(MainPanel::Message, QString());
    // The same command starts and stops the test, and the caption is the page's only record of
    // which comes next. It therefore changes only when the phone has accepted the command.
    if (SendATCommand(u"AT^SRTC"_s).isOk())
        m_ringTest->setText(m_ringTest->text() == u"Test"_s ? u"Stop"_s : u"Test"_s);
}

void SettingsPage::vibrationChanged()
{
    // The click has already changed the box, so a refused one must be undone and not just ignored.
    if (!mayStartExchange()) {
        m_vibration->undoClick();
        return;
    }
    if (m_vibration->checkState() == Qt::PartiallyChecked)
        return;
    m_window.host().setStatusPanelText(MainPanel::Message, QString());
    const PhoneReply reply =
        SendATCommand(phonereplies::VibrationCommand(m_vibration->checkState() == Qt::Checked));
    // A phone without vibration control refuses it: that is no communication error.
    if (!reply.isOk() && !reply.isError())
        ShowCommError();
}

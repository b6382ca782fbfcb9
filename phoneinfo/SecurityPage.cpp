/*
 * Builds the page for the phone's locks and for network call barring, reads the lock states and
 * sends changes as AT+CLCK commands. A grey box stands for an unknown state: reading starts from
 * grey, and a lock change the phone refuses goes back to it. Each user action that leads to an
 * exchange first tests exchangeRunning(), and the command handlers then hold a Busy object while
 * they talk to the phone. The key lock is sent on the click itself, while the other locks and the
 * barring need a usable code and a button. An accepted barring change reads the status back
 * through the routine the query button uses.
 */
#include "SecurityPage.h"

#include "ChangeCodeDialog.h"
#include "PhoneInfoWindow.h"
#include "PhoneReplies.h"
#include "SettingsReplies.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"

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

namespace {

// Indexed by the entry of m_barringCallType: voice 1, data 2, fax 4, and 7 as their sum (1 + 2 +
// 4) for all of them. The order must follow the entries added in the constructor; index 2, fax,
// gives 4.
constexpr int ClassOfCallType[] = {1, 2, 4, 7};

// The digit a check box stands for in a command, with the blank before it.
QString digitOf(const QCheckBox *box)
{
    // A grey box would give " 0" just like an unchecked one, so both callers turn grey away before
    // they build a command.
    return u" "_s + QString::number(box->checkState() == Qt::Checked ? 1 : 0);
}

QLineEdit *codeBox(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(8);
    // Six digits set the width, though eight characters fit in: a longer code scrolls inside the
    // box.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(u"000000"_s) + 12);
    return edit;
}

QPushButton *button(const QString &text, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

// Used by index in barringStatus() and changeBarring(), so a new or moved entry here needs the
// same change in the list of m_barringType. Index 2, outgoing international calls except home,
// gives "OX".
QStringList SecurityPage::BarringFacilities()
{
    return {u"AO"_s, u"OI"_s, u"OX"_s, u"AI"_s, u"IR"_s};
}

// The conversion serves only as a test for a number; its value is dropped, and the code is sent as
// the text in the box. "1234" passes, "123" fails on its length and "12ab" on the conversion. An
// empty box fails too, which keeps its button disabled.
bool SecurityPage::CodeUsable(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok && text.size() >= 4 && !text.trimmed().isEmpty();
}

SecurityPage::SecurityPage(PhoneInfoWindow &window) : StatePage(nullptr), m_window(window)
{
    setObjectName(u"Page2"_s);
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(4, 4, 4, 4);
    auto *left = new QVBoxLayout;
    columns->addLayout(left);

    m_keyLock = new StateCheckBox(u"Zamčení klávesnice"_s, this);
    m_keyLock->setObjectName(u"Check2"_s);
    left->addWidget(m_keyLock);

    // One lock: its box, and below it the code box with its label and "Nastavit".
    const auto lockRow = [](QGroupBox *frame, int row, StateCheckBox **box, const QString &caption,
                            const QString &boxName, const QString &codeLabel, QLineEdit **code,
                            const QString &codeName, QPushButton **apply, const QString &applyName) {
        // The frame must already have a QGridLayout, as the cast is not checked; that is why each
        // caller creates the layout just before its first lockRow().
        auto *grid = static_cast<QGridLayout *>(frame->layout());
        *box = new StateCheckBox(caption, frame);
        (*box)->setObjectName(boxName);
        *code = codeBox(codeName, frame);
        *apply = button(u"Nastavit"_s, applyName, frame);
        // Each lock takes two grid rows: row 0 uses 0 and 1, row 1 uses 2 and 3. Two locks can
        // therefore share one frame without overlapping.
        grid->addWidget(*box, 2 * row, 0, 1, 3);
        grid->addWidget(new QLabel(codeLabel, frame), 2 * row + 1, 0);
        grid->addWidget(*code, 2 * row + 1, 1);
        grid->addWidget(*apply, 2 * row + 1, 2);
    };
    auto *device = new QGroupBox(u"Zabezpečení přístroje "_s, this);
    new QGridLayout(device);
    lockRow(device, 0, &m_deviceLock, u"Kontrola SIM"_s, u"Check3"_s, u"Kód př."_s, &m_deviceCode,
            u"Text9(1)"_s, &m_applyDevice, u"Command11(1)"_s);
    lockRow(device, 1, &m_pinRequest, u"PIN při zapnutí"_s, u"Check4"_s, u"PIN"_s, &m_pin, u"Text9(0)"_s,
            &m_applyPin, u"Command11(0)"_s);
    left->addWidget(device);
    auto *dialling = new QGroupBox(u"Vytáčení "_s, this);
    new QGridLayout(dialling);
    lockRow(dialling, 0, &m_fixedDialling, u"Pouze z tel. seznamu"_s, u"Check8"_s, u"PIN2"_s, &m_pin2,
            u"Text11"_s, &m_applyFixed, u"Command12"_s);
    left->addWidget(dialling);

    left->addStretch(1);

    auto *barring = new QGroupBox(u"Blokování sítě "_s, this);
    auto *barringGrid = new QGridLayout(barring);
    m_barringType = new QComboBox(barring);
    m_barringType->setObjectName(u"Combo8"_s);
    m_barringType->addItems({u"Všechna odchozí volání"_s, u"Odchozí mezinárodní volání"_s,
                             u"Odchozí mezinárodní volání mimo domů"_s, u"Všechna příchozí volání"_s,
                             u"Příchozí volání při roamingu"_s});
    m_barringCallType = new QComboBox(barring);
    m_barringCallType->setObjectName(u"Combo9"_s);
    m_barringCallType->addItems({u"Hlasové"_s, u"Data"_s, u"Fax"_s, u"Všechny"_s});
    // Index 3 is the entry for all call types; readState() goes back to it at each read.
    m_barringCallType->setCurrentIndex(3);
    m_barringPassword = codeBox(u"Text10"_s, barring);
    m_barringOn = button(u"Nastavit omezení"_s, u"Command8"_s, barring);
    m_barringOff = button(u"Zrušit omezení"_s, u"Command9"_s, barring);
    m_barringQuery = button(u"Zjistit stav"_s, u"Command10"_s, barring);
    for (QComboBox *box : {m_barringType, m_barringCallType}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(12);
    }
    barringGrid->addWidget(new QLabel(u"Typ "_s, barring), 0, 0);
    barringGrid->addWidget(m_barringType, 0, 1, 1, 2);
    barringGrid->addWidget(new QLabel(u"Typ volání"_s, barring), 1, 0);
    barringGrid->addWidget(m_barringCallType, 1, 1, 1, 2);
    barringGrid->addWidget(new QLabel(u"Heslo (PIN)"_s, barring), 2, 0);
    barringGrid->addWidget(m_barringPassword, 2, 1, 1, 2);
    barringGrid->addWidget(m_barringOn, 3, 0, 1, 2);
    barringGrid->addWidget(m_barringOff, 3, 2);
    barringGrid->addWidget(m_barringQuery, 4, 0);
    auto *status = new QGroupBox(u"Stav omezení"_s, barring);
    status->setObjectName(u"FrameBarringStatus"_s);
    auto *statusLayout = new QHBoxLayout(status);
    const QString statusCaptions[] = {u"Hlasové volání"_s, u"Data"_s, u"Fax"_s};
    for (int i = 0; i < 3; ++i) {
        m_barringStatus[i] = new QCheckBox(statusCaptions[i], status);
        m_barringStatus[i]->setObjectName(u"Check%1"_s.arg(5 + i));
        // Grey until a status query answers. Setting this state also turns the box tristate, which
        // barringStatus() undoes when it has a real value.
        m_barringStatus[i]->setCheckState(Qt::PartiallyChecked);
        statusLayout->addWidget(m_barringStatus[i]);
    }
    // The status boxes only show what the network said.
    status->setEnabled(false);
    barringGrid->addWidget(status, 5, 0, 1, 3);
    // Created after the barring frame above it, so that Tab goes down the right column and
    // "Změnit kód přístroje" is the page's last control.
    auto *codes = new QGroupBox(u"Kódy "_s, this);
    auto *codesLayout = new QGridLayout(codes);
    const QString codeCaptions[] = {u"Změnit PIN"_s, u"Změnit PIN2"_s, u"Změnit kód přístroje"_s};
    for (int i = 0; i < 3; ++i) {
        m_codeButtons[i] = button(codeCaptions[i], u"Command13(%1)"_s.arg(i), codes);
        codesLayout->addWidget(m_codeButtons[i], i / 2, i % 2);
        // The loop index is cast to CodeKind, so the captions must stay in the order of the
        // enumerators.
        connect(m_codeButtons[i], &QPushButton::clicked, this, [this, i] { changeCode(CodeKind(i)); });
    }
    auto *right = new QVBoxLayout;
    right->addWidget(barring);
    right->addWidget(codes);
    right->addStretch(1);
    columns->addLayout(right, 1);

    // Both the text of the code boxes and the code buttons meet in one slot, which works out all
    // the buttons again whichever box has changed.
    for (QLineEdit *box : {m_deviceCode, m_pin, m_pin2, m_barringPassword})
        connect(box, &QLineEdit::textChanged, this, &SecurityPage::updateCodeButtons);
    // clicked comes from the user and not from setCheckState(), so a state read from the phone is
    // not sent back as a command.
    connect(m_keyLock, &QCheckBox::clicked, this, &SecurityPage::keyLockChanged);
    connect(m_applyDevice, &QPushButton::clicked, this, &SecurityPage::applyDeviceLock);
    connect(m_applyPin, &QPushButton::clicked, this, &SecurityPage::applyPinRequest);
    connect(m_applyFixed, &QPushButton::clicked, this, &SecurityPage::applyFixedDialling);
    connect(m_barringQuery, &QPushButton::clicked, this, &SecurityPage::askBarringStatus);
    connect(m_barringOn, &QPushButton::clicked, this, [this] { changeBarring(true); });
    connect(m_barringOff, &QPushButton::clicked, this, [this] { changeBarring(false); });
    connect(m_barringType, &QComboBox::currentIndexChanged, this, &SecurityPage::updateCodeButtons);
    // The page's last and first controls. firstControl() names the same key lock, so a new control
    // at either end has to be taken into account here and there.
    WrapTabFocus(m_codeButtons[2], m_keyLock);
    // The page has the window's fixed size to live in.
    for (QGroupBox *frame : findChildren<QGroupBox *>()) {
        frame->layout()->setContentsMargins(4, 2, 4, 2);
        frame->layout()->setSpacing(2);
    }
    columns->setSpacing(4);
    left->setSpacing(2);
    // The code boxes are still empty, so the page starts with its apply and barring buttons
    // disabled.
    updateCodeButtons();
}

QString SecurityPage::caption() const
{
    return u"&Zabezpečení / Blokování"_s;
}

void SecurityPage::pageShown()
{
    ReadPageState(m_window, *this);
}

QWidget *SecurityPage::firstControl() const
{
    return m_keyLock;
}

// The query button is left out on purpose of the code test: asking for the barring status needs no
// password. The handlers repeat the test themselves, since they are public and can be called
// without a button.
void SecurityPage::updateCodeButtons()
{
    m_applyPin->setEnabled(CodeUsable(m_pin->text()));
    m_applyDevice->setEnabled(CodeUsable(m_deviceCode->text()));
    m_applyFixed->setEnabled(CodeUsable(m_pin2->text()));
    m_barringOn->setEnabled(CodeUsable(m_barringPassword->text()));
    m_barringOff->setEnabled(CodeUsable(m_barringPassword->text()));
}

void SecurityPage::showUnknownState()
{
    for (QCheckBox *box : {m_keyLock, m_deviceLock, m_pinRequest, m_fixedDialling})
        box->setCheckState(Qt::PartiallyChecked);
}

// Resets the barring choice and its status to unknown, then asks for the four locks one by one
// with mode 2, the query form of AT+CLCK. The barring status is not asked for here; it waits for
// the query button or a barring change.
void SecurityPage::readState()
{
    m_barringType->setCurrentIndex(0);
    m_barringCallType->setCurrentIndex(3);
    updateCodeButtons();
    // Grey comes before the queries, so a lock whose query is refused stays unknown instead of
    // keeping the value of an earlier read.
    showUnknownState();
    for (QCheckBox *box : m_barringStatus)
        box->setCheckState(Qt::PartiallyChecked);
    // The facilities must be paired with the same boxes as in the apply methods and in
    // keyLockChanged(); otherwise a box would show one lock and change another.
    for (const auto &[facility, box] : {std::pair{u"PS"_s, m_deviceLock}, std::pair{u"SC"_s, m_pinRequest},
                                        std::pair{u"FD"_s, m_fixedDialling}, std::pair{u"CS"_s, m_keyLock}}) {
        const PhoneReply reply = SendATCommand(u"AT+CLCK=\""_s + facility + u"\",2"_s);
        if (reply.isOk())
            ShowCheckValue(box, sr::DigitAfter(reply.text(), u"+CLCK:"_s));
    }
}

void SecurityPage::keyLockChanged()
{
    // The lock acts at once: a click while another exchange waits is not taken.
    if (m_window.exchangeRunning()) {
        m_keyLock->undoClick();
        return;
    }
    // Grey has no digit of its own, so nothing is sent for it.
    if (m_keyLock->checkState() == Qt::PartiallyChecked)
        return;
    MainWindowHost &host = m_window.host();
    host.setStatusPanelText(MainPanel::Message, u"Moment ... "_s);
    {
        // Busy ends with this inner block, before the message is cleared. Any failed reply turns
        // the box grey, as the phone's real state is then not known.
        PhoneInfoWindow::Busy busy(m_window);
        if (!SendATCommand(u"AT+CLCK=\"CS\","_s + digitOf(m_keyLock)).isOk())
            m_keyLock->setCheckState(Qt::PartiallyChecked);
    }
    host.setStatusPanelText(MainPanel::Message, QString());
}

// Shared by the three locks that need a code. The box gives the wanted state and the code goes
// along as typed: the PIN request checked with "1234" sends AT+CLCK="SC", 1,1234.
void SecurityPage::applyLock(QCheckBox *box, const QString &facility, QLineEdit *code,
                             const QString &errorText)
{
    // A grey box is a state nobody knows: it is never sent.
    if (box->checkState() == Qt::PartiallyChecked || !CodeUsable(code->text()) || m_window.exchangeRunning())
        return;
    MainWindowHost &host = m_window.host();
    host.setStatusPanelText(MainPanel::Message, u"Moment ... "_s);
    PhoneInfoWindow::Busy busy(m_window);
    const PhoneReply reply =
        SendATCommand(u"AT+CLCK=\""_s + facility + u"\","_s + digitOf(box) + u',' + code->text());
    // Three outcomes: an accepted change clears the message, a refusal turns the box grey and
    // shows the caller's text, and a reply that is neither is reported as a communication error
    // with the box left as it was.
    if (reply.isOk()) {
        host.setStatusPanelText(MainPanel::Message, QString());
    } else if (reply.isError()) {
        box->setCheckState(Qt::PartiallyChecked);
        host.setStatusPanelText(MainPanel::Message, errorText);
    } else {
        ShowCommError();
    }
}

// This and the next two methods only bind a box to its facility, its code box and its error text;
// applyLock() does the checks and the exchange.
void SecurityPage::applyDeviceLock()
{
    applyLock(m_deviceLock, u"PS"_s, m_deviceCode, u"Chyba hesla, nebo již nastaveno"_s);
}

void SecurityPage::applyPinRequest()
{
    applyLock(m_pinRequest, u"SC"_s, m_pin, u"Chyba hesla, nebo již nastaveno"_s);
}

void SecurityPage::applyFixedDialling()
{
    applyLock(m_fixedDialling, u"FD"_s, m_pin2, u"Chyba hesla"_s);
}

// Takes no Busy and does not test for a running exchange: both callers have done so already, and a
// test here would stop the read that follows a barring change.
void SecurityPage::barringStatus()
{
    MainWindowHost &host = m_window.host();
    host.setStatusPanelText(MainPanel::Message, u"Načítám stav ... "_s);
    // Old values go before the query, so a failed one leaves grey boxes and not the status of
    // another barring type.
    for (QCheckBox *box : m_barringStatus)
        box->setCheckState(Qt::PartiallyChecked);
    // max() turns the -1 of a box without a selection into the first entry. Index 1 sends
    // AT+CLCK=OI,2.
    const QString facility = BarringFacilities().value(std::max(0, m_barringType->currentIndex()));
    const PhoneReply reply = SendATCommand(u"AT+CLCK="_s + facility + u",2"_s);
    if (!reply.isOk()) {
        host.setStatusPanelText(MainPanel::Message, u"Nelze načíst"_s);
        return;
    }
    const auto status = sr::BarringStatusOf(reply.text());
    for (int i = 0; i < 3; ++i) {
        // A call type with no value in the reply stays grey. For the others tristate is switched
        // off again, so the box has just the two known states.
        if (status[i]) {
            m_barringStatus[i]->setTristate(false);
            m_barringStatus[i]->setCheckState(*status[i] ? Qt::Checked : Qt::Unchecked);
        }
    }
    host.setStatusPanelText(MainPanel::Message, QString());
}

void SecurityPage::askBarringStatus()
{
    if (m_window.exchangeRunning())
        return;
    PhoneInfoWindow::Busy busy(m_window);
    barringStatus();
}

// Both barring buttons end here and differ only in the mode digit, 1 to set and 0 to cancel.
void SecurityPage::changeBarring(bool activate)
{
    if (!CodeUsable(m_barringPassword->text()) || m_window.exchangeRunning())
        return;
    MainWindowHost &host = m_window.host();
    host.setStatusPanelText(MainPanel::Message, u"Moment ... "_s);
    PhoneInfoWindow::Busy busy(m_window);
    const QString facility = BarringFacilities().value(std::max(0, m_barringType->currentIndex()));
    const int callClass = ClassOfCallType[std::clamp(m_barringCallType->currentIndex(), 0, 3)];
    // Setting the first type for all call types with "1234" sends AT+CLCK=AO,1,1234, 7.
    const QString command = u"AT+CLCK="_s + facility + (activate ? u",1,"_s : u",0,"_s) +
                            m_barringPassword->text() + u", "_s + QString::number(callClass);
    if (!SendATCommand(command).isOk()) {
        host.setStatusPanelText(MainPanel::Message, u"Nelze, nebo chyba hesla"_s);
        // The status boxes keep what they showed, since nothing was read after the refusal.
        return;
    }
    // Read back under the Busy that is still held. On success this also replaces the waiting
    // message and finally clears it.
    barringStatus();
}

void SecurityPage::changeCode(CodeKind kind)
{
    if (m_window.exchangeRunning())
        return;
    {
        // The block destroys the dialog before the page is read again. The result of exec() is not
        // used, so the page is refreshed after a cancelled dialog too.
        ChangeCodeDialog dialog(kind, &m_window);
        dialog.exec();
    }
    // The codes may have changed the locks: the page shows what the phone holds now.
    if (m_window.currentPageNumber() == 2)
        m_window.pageSwitch();
}

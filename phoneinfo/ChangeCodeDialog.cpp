/*
 * Asks for an old code and a new one typed twice, sends the change to the phone and reports the
 * answer. Every edit of a box runs updateButton, which lets MayChange decide whether the button is
 * enabled; change relies on that state before it builds the command. An accepted code closes the
 * dialog, and a PIN2 is first copied into the shared Configuration and handed to the secret store.
 * After a refusal or a failed exchange the dialog stays open with the texts as typed.
 */
#include "ChangeCodeDialog.h"

#include "PhoneInfoWindow.h"
#include "PhoneReplies.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "platform/Dialogs.h"
#include "platform/SecretStore.h"
#include "platform/WaitCursor.h"
#include "settings/SettingsRecord.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::MsgButton;
using platform::MsgIcon;

namespace {

// The answers of the phone bear no title of their own: the box carries the program's name.
const QString ProgramTitle = u"Telkavo"_s;

bool isNumeric(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok && !text.trimmed().isEmpty();
}

// DeviceCode leaves the switch so that every path ends in a return, also for a value outside the
// enum.
QString captionOf(CodeKind kind)
{
    switch (kind) {
    case CodeKind::Pin:
        return u"Změnit PIN"_s;
    case CodeKind::Pin2:
        return u"Změnit PIN2"_s;
    case CodeKind::DeviceCode:
        break;
    }
    return u"Změnit kód přístroje"_s;
}

// Status panel 1 of the main window, when the dialog was opened from the information window.
void setStatus(QWidget *owner, const QString &text)
{
    // The cast gives null for a missing owner or another kind of window, and no status is shown.
    if (auto *window = qobject_cast<PhoneInfoWindow *>(owner))
        window->host().setStatusPanelText(MainPanel::Message, text);
}

} // namespace

ChangeCodeDialog::ChangeCodeDialog(CodeKind kind, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_kind(kind)
{
    setObjectName(u"Form17"_s);
    setWindowTitle(captionOf(kind));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    const auto box = [this](const QString &name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setEchoMode(QLineEdit::Password);
        // updateButton uses m_change, which is created further down, so no box may be given a text
        // before that.
        connect(edit, &QLineEdit::textChanged, this, &ChangeCodeDialog::updateButton);
        return edit;
    };
    m_old = box(u"Text1"_s);
    m_new = box(u"Text2"_s);
    m_confirmation = box(u"Text3"_s);
    form->addRow(u"Starý"_s, m_old);
    form->addRow(u"Nový"_s, m_new);
    form->addRow(u"Kontrola"_s, m_confirmation);
    layout->addLayout(form);
    auto *buttons = new QDialogButtonBox(this);
    m_change = buttons->addButton(u"Změnit"_s, QDialogButtonBox::AcceptRole);
    m_change->setObjectName(u"Command1"_s);
    m_change->setDefault(true);
    QPushButton *back = buttons->addButton(u"Zpět"_s, QDialogButtonBox::RejectRole);
    back->setObjectName(u"Command2"_s);
    layout->addWidget(buttons);
    connect(m_change, &QPushButton::clicked, this, &ChangeCodeDialog::change);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(sizeHint());
    // The empty boxes fail MayChange, so the dialog opens with the button disabled.
    updateButton();
}

// Command(CodeKind::Pin, "1234", "0123") gives AT+CPWD="SC",1234,0123; the codes stay texts, so
// the leading zero survives.
QString ChangeCodeDialog::Command(CodeKind kind, const QString &oldCode, const QString &newCode)
{
    const QString facility = kind == CodeKind::Pin ? u"SC"_s : kind == CodeKind::Pin2 ? u"P2"_s : u"PS"_s;
    return u"AT+CPWD=\""_s + facility + u"\","_s + oldCode + u',' + newCode;
}

// A new code "123" is too short, "0123" passes. The confirmation is compared as text, so "123"
// does not confirm "0123".
bool ChangeCodeDialog::MayChange(const QString &oldCode, const QString &newCode, const QString &confirmation)
{
    return isNumeric(oldCode) && isNumeric(newCode) && newCode.size() > 3 && confirmation == newCode;
}

// Each text that changes runs updateButton, so changeEnabled is up to date on return.
void ChangeCodeDialog::setCodes(const QString &oldCode, const QString &newCode, const QString &confirmation)
{
    m_old->setText(oldCode);
    m_new->setText(newCode);
    m_confirmation->setText(confirmation);
}

bool ChangeCodeDialog::changeEnabled() const
{
    return m_change->isEnabled();
}

void ChangeCodeDialog::updateButton()
{
    m_change->setEnabled(MayChange(m_old->text(), m_new->text(), m_confirmation->text()));
}

bool ChangeCodeDialog::change()
{
    if (!changeEnabled() || ExchangeInProgress())
        return false;
    setStatus(parentWidget(), u"Moment ... "_s);
    // Read once, so the code sent and the PIN2 kept afterwards are the same text.
    const QString newCode = m_new->text();
    // The lambda ends the wait cursor's life with the exchange, before a message box opens.
    const PhoneReply reply = [&] {
        const platform::WaitCursor hourglass;
        return SendATCommand(Command(m_kind, m_old->text(), newCode));
    }();
    if (reply.isOk()) {
        setStatus(parentWidget(), QString());
        QString message = m_kind == CodeKind::Pin ? u"PIN úspěšně změněn"_s
                          : m_kind == CodeKind::Pin2
                              ? u"PIN2 úspěšně změněn\r\n\r\nzměna promítnuta v Nastavení programu    "_s
                              : u"Kód přístroje úspěšně změněn"_s;
        // Reached only after the phone's OK, and done before the message box so that a missing
        // password store can be told in its text.
        if (m_kind == CodeKind::Pin2) {
            // The PIN2 the program writes the fixed-dialling list with, kept as typed.
            Configuration.PIN2 = newCode;
            if (platform::StorePin2(newCode) == platform::Pin2Place::SessionOnly)
                message += u"\r\n(úložiště hesel není k dispozici: PIN2 platí jen do ukončení programu)"_s;
        }
        platform::messageBox(message, ProgramTitle, MsgButton::Ok, MsgIcon::Information, MsgButton::Ok, this);
        accept();
        return true;
    }
    // An error answer is shown as a wrong old code, any other failure as a communication error.
    if (reply.isError())
        platform::messageBox(u"Chybné původní heslo"_s, ProgramTitle, MsgButton::Ok, MsgIcon::Critical,
                             MsgButton::Ok, this);
    else
        ShowCommError();
    return false;
}

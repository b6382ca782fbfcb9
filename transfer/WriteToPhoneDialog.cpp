#include "WriteToPhoneDialog.h"

#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "phonebook/PhoneBookCommands.h"
#include "phonebook/PhoneBookWriter.h"
#include "platform/Dialogs.h"
#include "settings/SettingsRecord.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

WriteToPhoneDialog::WriteToPhoneDialog(MainWindowHost &host, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_host(host), m_alarmWriter(host.hooks().writeStep(WriteStep::Alarms))
{
    setObjectName(QStringLiteral("Form16"));
    setWindowTitle(QStringLiteral("Parametry pro aktualizaci dat v telefonu"));
    m_phoneBook = new QCheckBox(QStringLiteral("&Telefonní seznam"), this);
    m_phoneBook->setObjectName(QStringLiteral("Check1"));
    m_alarms = new QCheckBox(QStringLiteral("&Seznam alarmů"), this);
    m_alarms->setObjectName(QStringLiteral("Check2"));
    m_write = new QPushButton(QStringLiteral("&Aktualizovat"), this);
    m_write->setObjectName(QStringLiteral("Command1(0)"));
    m_write->setDefault(true);
    m_writeAll = new QPushButton(QStringLiteral("Aktualizovat &vše"), this);
    m_writeAll->setObjectName(QStringLiteral("Command1(1)"));
    for (QPushButton *button : {m_write, m_writeAll})
        button->setToolTip(QStringLiteral("Aktualizuji data v telefonu dle parametrů"));
    m_back = new QPushButton(QStringLiteral("Zpět"), this);
    m_back->setObjectName(QStringLiteral("Command2"));

    auto *boxes = new QVBoxLayout;
    boxes->addWidget(m_phoneBook);
    boxes->addWidget(m_alarms);
    boxes->addStretch();
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_write);
    buttons->addWidget(m_writeAll);
    buttons->addWidget(m_back);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(boxes, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The alarms are written only on a Siemens, and only by a program that has their writer.
    m_alarms->setEnabled(HasCallAndAlarmTabs(Configuration.PhoneType) && m_alarmWriter);
    m_phoneBook->setChecked(m_host.currentList() == ListKind::PhoneBook);
    m_alarms->setChecked(m_host.currentList() == ListKind::Alarms && m_alarms->isEnabled());
    connect(m_phoneBook, &QCheckBox::toggled, this, &WriteToPhoneDialog::updateButtons);
    connect(m_alarms, &QCheckBox::toggled, this, &WriteToPhoneDialog::updateButtons);
    connect(m_write, &QPushButton::clicked, this, [this] { runWrite(false); });
    connect(m_writeAll, &QPushButton::clicked, this, [this] { runWrite(true); });
    connect(m_back, &QPushButton::clicked, this, &QDialog::reject);
    updateButtons();
}

void WriteToPhoneDialog::updateButtons()
{
    const bool any = m_phoneBook->isChecked() || m_alarms->isChecked();
    m_write->setEnabled(any);
    m_writeAll->setEnabled(any);
}

void WriteToPhoneDialog::runWrite(bool everything)
{
    hide();
    const platform::MsgButton answer = platform::messageBox(
        QStringLiteral("Opravdu aktualizovat data v telefonu ?"), QStringLiteral("Poslední varování"),
        platform::MsgButton::Yes | platform::MsgButton::No, platform::MsgIcon::Warning,
        platform::MsgButton::No, m_host.dialogParent());
    if (answer != platform::MsgButton::Yes) {
        reject();
        return;
    }
    ClearAbortRequest();
    if (!SendATCommand(QStringLiteral("AT")).isOk()) {
        ShowCommError();
        reject();
        return;
    }
    // What panel 1 says of a phone book that was not written whole; "" when it was.
    QString phoneBookFailure;
    if (everything || m_phoneBook->isChecked()) {
        const PhoneBookBatchWrite written = WriteEntriesToPhone(m_host, -1, 0);
        if (!written.allWritten && !AbortRequested()) {
            // A batch with failures says so at its end, whatever row came last; a memory the
            // phone did not select keeps its communication error.
            phoneBookFailure = written.memorySelected
                                   ? QStringLiteral("!!! Některé položky se nepodařilo zapsat do telefonu")
                                   : CommErrorText();
            m_host.setStatusPanelText(MainPanel::Message, phoneBookFailure);
        }
    }
    if (!AbortRequested() && m_alarmWriter &&
        (m_alarms->isChecked() || (everything && m_alarms->isEnabled()))) {
        const WriteStepReport alarms = m_alarmWriter();
        // The alarm slots clear the panel as they go: the phone book's failure must not
        // vanish, nor what the alarm writer had to say (slots left unwritten). A phone that
        // did not answer the alarm writer keeps its communication error.
        const QString alarmText = alarms.summary.trimmed();
        if (!phoneBookFailure.isEmpty() && alarms.phoneAnswered)
            m_host.setStatusPanelText(
                MainPanel::Message,
                alarmText.isEmpty() ? phoneBookFailure : phoneBookFailure + QStringLiteral("; ") + alarmText);
    }
    accept();
}

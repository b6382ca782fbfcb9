#include "ForwardingFrame.h"

#include "InfoReplies.h"
#include "PhoneInfoWindow.h"
#include "PhoneReplies.h"
#include "SettingsReplies.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/ListKinds.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "phonebook/NameReferences.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
namespace sr = settingsreplies;

namespace {

// Shown while the state has not been read or could not be; NotSet appears only after a successful
// answer.
const QString Unknown = u"???"_s;
const QString NotSet = u"Není nastaveno"_s;

} // namespace

ForwardingFrame::ForwardingFrame(PhoneInfoWindow &window, QWidget *parent)
    : QGroupBox(u"Přesměrování"_s, parent), m_window(window)
{
    setObjectName(u"FrameForwarding"_s);
    auto *grid = new QGridLayout(this);
    m_reason = new QComboBox(this);
    m_reason->setObjectName(u"Combo4"_s);
    // The index is the reason passed to the commands; index 2, "Nezvedá", is the one with a delay.
    m_reason->addItems({u"Nepodmíněné"_s, u"Obsazeno"_s, u"Nezvedá"_s, u"Nepřístupný"_s});
    m_callType = new QComboBox(this);
    m_callType->setObjectName(u"Combo5"_s);
    m_callType->addItems({u"Hlasové"_s, u"Data"_s, u"Fax"_s});
    m_number = new QComboBox(this);
    m_number->setObjectName(u"Combo7"_s);
    m_number->setEditable(true);
    m_delay = new QComboBox(this);
    m_delay->setObjectName(u"Combo6"_s);
    // The last item, a blank, stands for no delay; reset looks it up by its text.
    m_delay->addItems({u"5"_s, u"10"_s, u"15"_s, u"20"_s, u"25"_s, u"30"_s, u" "_s});
    m_register = new QPushButton(u"Nastavit přesm."_s, this);
    m_register->setObjectName(u"Command4"_s);
    m_erase = new QPushButton(u"Zrušit přesm."_s, this);
    m_erase->setObjectName(u"Command5"_s);
    m_query = new QPushButton(u"Zjistit stav"_s, this);
    m_query->setObjectName(u"Command3"_s);

    int row = 0;
    for (const auto &[text, box] :
         {std::pair{u"Typ přesm."_s, m_reason}, std::pair{u"Typ volání"_s, m_callType},
          std::pair{u"Tel. číslo"_s, m_number}, std::pair{u"Prodleva"_s, m_delay}}) {
        auto *l = new QLabel(text, this);
        l->setBuddy(box);
        grid->addWidget(l, row, 0);
        grid->addWidget(box, row++, 1, 1, 2);
    }
    grid->addWidget(m_register, row, 0);
    grid->addWidget(m_erase, row, 1);
    grid->addWidget(m_query, row, 2);
    grid->setRowStretch(row + 1, 1);

    connect(m_reason, &QComboBox::currentIndexChanged, this, &ForwardingFrame::reasonChosen);
    connect(m_callType, &QComboBox::currentIndexChanged, this, &ForwardingFrame::reset);
    connect(m_query, &QPushButton::clicked, this, &ForwardingFrame::query);
    connect(m_register, &QPushButton::clicked, this, &ForwardingFrame::registerForwarding);
    connect(m_erase, &QPushButton::clicked, this, &ForwardingFrame::erase);
    // The first items were chosen before the signals were connected, so the starting state is set
    // here.
    reasonChosen();
}

void ForwardingFrame::fillPickList()
{
    // Clearing the box and adding items alter its text, so what was typed is saved and put back at
    // the end.
    const QString typed = m_number->currentText();
    m_number->clear();
    if (const ReportList *book = m_window.host().list(ListKind::PhoneBook)) {
        // The number in brackets is the row, counted from 1 with unnamed rows included: rows
        // "Office", "" and "Home" give "Office (1)" and "Home (3)".
        for (int i = 0; i < book->rowCount(); ++i) {
            const QString name = cellText(book->row(i), PhoneBookColumn::Name);
            if (!name.isEmpty())
                m_number->addItem(name + u" ("_s + QString::number(i + 1) + u')');
        }
    }
    m_number->setCurrentText(typed);
}

QWidget *ForwardingFrame::lastControl() const
{
    return m_query;
}

int ForwardingFrame::reason() const
{
    return std::max(0, m_reason->currentIndex());
}

// The class is one bit: voice 1, data 2, fax 4. The max keeps the shift from getting -1 when
// nothing is chosen.
int ForwardingFrame::callClass() const
{
    return 1 << std::max(0, m_callType->currentIndex());
}

void ForwardingFrame::reset()
{
    m_delay->setCurrentIndex(m_delay->findText(u" "_s));
    m_number->setCurrentText(Unknown);
}

void ForwardingFrame::reasonChosen()
{
    reset();
    m_delay->setEnabled(reason() == 2);
}

void ForwardingFrame::query()
{
    if (m_window.exchangeRunning())
        return;
    PhoneInfoWindow::Busy busy(m_window);
    m_window.host().setStatusPanelText(MainPanel::Message, QString());
    reset();
    const PhoneReply reply = SendATCommand(sr::ForwardingQuery(reason()));
    if (!reply.isOk()) {
        reset();
        ShowCommError();
        return;
    }
    const sr::ForwardingState state = sr::ForwardingOf(reply.text(), callClass(), reason() == 2);
    if (state.number) {
        m_number->setCurrentText(NumberToName(m_window.host(), *state.number));
        if (state.delay) {
            // A delay of "20" selects index 3; one missing from the list leaves the blank set by
            // reset.
            const int at = m_delay->findText(*state.delay);
            if (at >= 0)
                m_delay->setCurrentIndex(at);
        }
    }
    // Comes last, so "not set" wins over a number in the same state.
    if (state.notSet) {
        m_number->setCurrentText(NotSet);
        m_delay->setCurrentIndex(m_delay->findText(u" "_s));
    }
}

void ForwardingFrame::registerForwarding()
{
    if (m_window.exchangeRunning())
        return;
    // A name from the phone book has to become a number first; a refused number ends the call
    // before anything is sent.
    const QString number = NameToNumber(m_window.host(), m_number->currentText());
    // The number goes into the command as typed: only a real number may be sent.
    if (!inforeplies::IsOwnNumberAcceptable(number)) {
        platform::messageBox(u"\""_s + number + u"\" není platné telefonní číslo."_s + u"\n\n"_s +
                                 u"Číslo smí obsahovat jen číslice, znaky * a # a na začátku +."_s,
                             u"Přesměrování"_s, platform::MsgButton::Ok, platform::MsgIcon::Warning);
        return;
    }
    PhoneInfoWindow::Busy busy(m_window);
    m_window.host().setStatusPanelText(MainPanel::Message, QString());
    if (!SendATCommand(sr::ForwardingRegister(reason(), number, callClass(), m_delay->currentText()))
             .isOk()) {
        reset();
        ShowCommError();
    }
}

void ForwardingFrame::erase()
{
    if (m_window.exchangeRunning())
        return;
    PhoneInfoWindow::Busy busy(m_window);
    m_window.host().setStatusPanelText(MainPanel::Message, QString());
    if (SendATCommand(
            sr::ForwardingErase(reason(), m_number->currentText(), callClass(), m_delay->currentText()))
            .isOk()) {
        // The phone's OK is enough to show the forwarding as not set; the state is not queried
        // again.
        m_number->setCurrentText(NotSet);
        m_delay->setCurrentIndex(m_delay->findText(u" "_s));
    } else {
        reset();
        ShowCommError();
    }
}

/*
 * Lets the user choose lists and position ranges to read from the phone, then carries out the
 * read. The caller first has prepareForActiveTab set the ticks, then either shows the dialog or
 * goes straight to runRead, which takes its orders from the widgets even when they were never
 * shown. runRead clamps the ranges, asks before replacing data, checks that the phone answers,
 * empties the chosen lists and reads them, the phone book first. Limits, phone family and several
 * options come from the global Configuration, and some boxes write back to it. The abort request
 * is shared with the readers and tested between the stages.
 */
#include "ReadFromPhoneDialog.h"

#include "ReadProgressWindow.h"
#include "ReadRanges.h"

#include "alarms/AlarmSlots.h"
#include "host/AbortHintScope.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "phonebook/NameReferences.h"
#include "phonebook/PhoneBookReader.h"
#include "phonebook/ReadCoverage.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsRecord.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QCheckBox *box(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *b = new QCheckBox(caption, parent);
    b->setObjectName(objectName);
    return b;
}

QLineEdit *rangeBox(QWidget *parent, const QString &objectName)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    // Three characters keep a typed position at 999 or below.
    edit->setMaxLength(3);
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    return edit;
}

// The read dialog's questions: OK and Cancel, warning, "Pozor", OK the default.
bool mayReplace(const QString &question, QWidget *parent)
{
    // Any answer other than OK counts as a refusal, which makes askAll stop the whole run.
    return platform::messageBox(
               question, QStringLiteral("Pozor"), platform::MsgButton::Ok | platform::MsgButton::Cancel,
               platform::MsgIcon::Warning, platform::MsgButton::Ok, parent) == platform::MsgButton::Ok;
}

bool siemens()
{
    return IsSiemens(Configuration.PhoneType);
}

void indent(QGridLayout *grid, QWidget *widget, int row)
{
    grid->addWidget(widget, row, 0, 1, 4, Qt::AlignLeft);
    widget->setContentsMargins(22, 0, 0, 0);
}

} // namespace

ReadFromPhoneDialog::ReadFromPhoneDialog(MainWindowHost &host, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_host(host)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Parametry pro načtení dat z telefonu"));
    setModal(true);
    // The widgets must exist before loadRanges writes texts, captions and enabled states into
    // them.
    buildLayout();
    loadRanges();
}

void ReadFromPhoneDialog::buildLayout()
{
    // The first two captions stay empty here because they show the configured limits;
    // updateCaptionsAndEnabling fills them in.
    m_sim = box(this, QStringLiteral("Check1"), {});
    m_phone = box(this, QStringLiteral("Check2"), {});
    m_special = box(this, QStringLiteral("Check6"), QStringLiteral("Speciální seznam na SIM (PIN2)"));
    m_quickRead = box(this, QStringLiteral("Check9"), QStringLiteral("rychlé načtení"));
    m_sms = box(this, QStringLiteral("Check3"), QStringLiteral("Seznam SMS"));
    m_newSmsList =
        box(this, QStringLiteral("Check7"), QStringLiteral("nový seznam  (nelze při funkci \"Přidávání\")"));
    m_calls[0] = box(this, QStringLiteral("Check4(0)"), QStringLiteral("Ztracená volání"));
    m_calls[1] = box(this, QStringLiteral("Check4(1)"), QStringLiteral("Přijaté volání"));
    m_calls[2] = box(this, QStringLiteral("Check4(2)"), QStringLiteral("Volaná čísla"));
    m_alarms = box(this, QStringLiteral("Check5"), QStringLiteral("Alarmy"));
    m_compareAlarms = box(this, QStringLiteral("Check10"), QStringLiteral("porovnávat položky"));
    m_noDialogNextTime =
        box(this, QStringLiteral("Check8"), QStringLiteral("příště tento dialog nezobrazovat"));
    m_simFromBox = rangeBox(this, QStringLiteral("Text3"));
    m_simToBox = rangeBox(this, QStringLiteral("Text4"));
    m_phoneFromBox = rangeBox(this, QStringLiteral("Text1"));
    m_phoneToBox = rangeBox(this, QStringLiteral("Text2"));

    m_read = new QPushButton(QStringLiteral("&Načíst"), this);
    m_read->setObjectName(QStringLiteral("Command1"));
    m_read->setDefault(true);
    m_readAll = new QPushButton(QStringLiteral("Načíst &vše"), this);
    m_readAll->setObjectName(QStringLiteral("Command3"));
    m_back = new QPushButton(QStringLiteral("Zpět"), this);
    m_back->setObjectName(QStringLiteral("Command2"));
    for (QPushButton *b : {m_read, m_readAll})
        b->setToolTip(QStringLiteral("Načti data dle parametrů"));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    int row = 0;
    // Takes row by reference, so each call moves on the same counter that the rows added below
    // continue from.
    auto rangeRow = [&](QCheckBox *check, QLineEdit *from, QLineEdit *to) {
        grid->addWidget(check, row, 0);
        grid->addWidget(from, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("-"), this), row, 2);
        grid->addWidget(to, row, 3);
        ++row;
    };
    rangeRow(m_sim, m_simFromBox, m_simToBox);
    rangeRow(m_phone, m_phoneFromBox, m_phoneToBox);
    grid->addWidget(m_special, row++, 0, 1, 4);
    indent(grid, m_quickRead, row++);
    grid->addItem(new QSpacerItem(0, 8), row++, 0);
    grid->addWidget(m_sms, row++, 0, 1, 4);
    indent(grid, m_newSmsList, row++);
    grid->addItem(new QSpacerItem(0, 8), row++, 0);
    for (QCheckBox *call : m_calls)
        grid->addWidget(call, row++, 0, 1, 4);
    grid->addItem(new QSpacerItem(0, 8), row++, 0);
    grid->addWidget(m_alarms, row++, 0, 1, 4);
    indent(grid, m_compareAlarms, row++);
    grid->addItem(new QSpacerItem(0, 8), row++, 0);
    grid->addWidget(m_noDialogNextTime, row++, 0, 1, 4);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_read);
    buttons->addWidget(m_readAll);
    buttons->addStretch(1);
    buttons->addWidget(m_back);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    // Ties the dialog to the layout's size hint: the user cannot resize it, and it follows when a
    // caption with new limits needs more room.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // clicked fires for the user's clicks but not for setChecked, so the ticks set by
    // prepareForActiveTab and tickEverything do not run these handlers. With toggled, filling in
    // the boxes would also write to Configuration.
    for (QCheckBox *b : {m_sim, m_phone, m_special})
        connect(b, &QCheckBox::clicked, this, &ReadFromPhoneDialog::applyEnablingRules);
    connect(m_alarms, &QCheckBox::clicked, this, &ReadFromPhoneDialog::applyEnablingRules);
    // Written at once, not on accept, so leaving the dialog with the back button keeps the new
    // choice. readPhoneBook looks at this setting and not at the box.
    connect(m_quickRead, &QCheckBox::clicked, this, [](bool on) { Configuration.TelBookQuickRead = on; });
    connect(m_compareAlarms, &QCheckBox::clicked, this, [](bool on) { Configuration.AlmReadConfirm = on; });
    for (QLineEdit *edit : {m_simFromBox, m_simToBox, m_phoneFromBox, m_phoneToBox})
        edit->installEventFilter(this);

    connect(m_read, &QPushButton::clicked, this, &QDialog::accept);
    // The ticks must be set before accept, because the caller starts runRead from them as soon as
    // exec returns.
    connect(m_readAll, &QPushButton::clicked, this, [this] {
        tickEverything();
        accept();
    });
    connect(m_back, &QPushButton::clicked, this, &ReadFromPhoneDialog::reject);
}

// Reached from the back button and from Esc. The choice about a new SMS list is kept even when
// nothing is read; an accepted dialog gets it stored by runRead instead.
void ReadFromPhoneDialog::reject()
{
    storeEmptySMS();
    QDialog::reject();
}

// Clamps a range box when it loses the focus. The event still goes on to the base class and is not
// swallowed, so the box finishes its own focus handling.
bool ReadFromPhoneDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (auto *edit = qobject_cast<QLineEdit *>(watched))
            applyRangeLimits(edit);
    }
    return QDialog::eventFilter(watched, event);
}

// Holds the edited end of a range to its configured limit, the lower boxes to SimMin or TelMin and
// the upper ones to SimMax or TelMax. The clamp helpers get both texts of the pair and return
// both, so both boxes are rewritten even though only one was edited.
void ReadFromPhoneDialog::applyRangeLimits(QLineEdit *edit)
{
    const SettingsRecord &c = Configuration;
    auto apply = [](QLineEdit *from, QLineEdit *to, RangeBoxes boxes) {
        from->setText(boxes.from);
        to->setText(boxes.to);
    };
    if (edit == m_simFromBox)
        apply(m_simFromBox, m_simToBox, ClampRangeFrom({m_simFromBox->text(), m_simToBox->text()}, c.SimMin));
    else if (edit == m_simToBox)
        apply(m_simFromBox, m_simToBox, ClampRangeTo({m_simFromBox->text(), m_simToBox->text()}, c.SimMax));
    else if (edit == m_phoneFromBox)
        apply(m_phoneFromBox, m_phoneToBox,
              ClampRangeFrom({m_phoneFromBox->text(), m_phoneToBox->text()}, c.TelMin));
    else if (edit == m_phoneToBox)
        apply(m_phoneFromBox, m_phoneToBox,
              ClampRangeTo({m_phoneFromBox->text(), m_phoneToBox->text()}, c.TelMax));
}

// Replaces whatever was typed in the range boxes with the full configured ranges. Callers that
// want to keep the typed ranges must use prepareForActiveTab alone, which leaves these boxes
// untouched.
void ReadFromPhoneDialog::loadRanges()
{
    const SettingsRecord &c = Configuration;
    m_simFromBox->setText(QString::number(c.SimMin));
    m_simToBox->setText(QString::number(c.SimMax));
    m_phoneFromBox->setText(QString::number(c.TelMin));
    m_phoneToBox->setText(QString::number(c.TelMax));
    updateCaptionsAndEnabling();
}

// Brings captions and enabled states in line with the current limits, phone family and registered
// read steps. It does not remove ticks, so a box can be ticked and disabled afterwards; the
// ...Ticked methods allow for that.
void ReadFromPhoneDialog::updateCaptionsAndEnabling()
{
    const SettingsRecord &c = Configuration;
    m_sim->setText(QStringLiteral("Seznam na SIM kartě   (%1 - %2)").arg(c.SimMin).arg(c.SimMax));
    m_phone->setText(QStringLiteral("Seznam v telefonu  (%1 - %2)").arg(c.TelMin).arg(c.TelMax));
    m_special->setEnabled(siemens() && c.SpecialMax > 0);
    // A list whose reader is not part of the program is not offered.
    m_sms->setEnabled(m_host.hooks().hasReadStep(ReadStep::SMS));
    // With both AppendReadSMS and DelReadSMS set, messages can only be added to the present list.
    // The disabled box is also the sign by which askAll and clearChosenLists leave the SMS list
    // alone.
    m_newSmsList->setEnabled(m_sms->isEnabled() && !(c.AppendReadSMS && c.DelReadSMS));
    for (QCheckBox *call : m_calls)
        call->setEnabled(siemens() && m_host.hooks().hasReadStep(ReadStep::CallLists));
    m_alarms->setEnabled(siemens() && m_host.hooks().hasReadStep(ReadStep::Alarms));
}

// Handles the boxes that depend on other ticks, so it has to run after those ticks are set: quick
// read needs a phone book part ticked on a Siemens, comparing needs the alarms ticked.
void ReadFromPhoneDialog::applyEnablingRules()
{
    m_quickRead->setEnabled(siemens() && phoneBookTicked());
    m_compareAlarms->setEnabled(m_alarms->isChecked());
}

// Ticks the lists that belong to the current tab and reloads the options from the settings. Must
// run before each exec or runRead, or the ticks of the previous use would still apply.
void ReadFromPhoneDialog::prepareForActiveTab()
{
    // Comes first because tick below looks at isEnabled. On the calls tab with a phone that is not
    // a Siemens, for example, the call boxes are disabled here and therefore end up unticked.
    updateCaptionsAndEnabling();
    const ListKind tab = m_host.currentList();
    auto tick = [](QCheckBox *b, bool on) { b->setChecked(on && b->isEnabled()); };
    tick(m_sim, tab == ListKind::PhoneBook);
    tick(m_phone, tab == ListKind::PhoneBook);
    tick(m_special, tab == ListKind::PhoneBook);
    tick(m_sms, tab == ListKind::SMS);
    for (QCheckBox *call : m_calls)
        tick(call, tab == ListKind::Calls);
    tick(m_alarms, tab == ListKind::Alarms);
    m_newSmsList->setChecked(ReadSetting(Setting::ReadIntoNewSMSList) == u"1");
    m_noDialogNextTime->setChecked(Configuration.NoReadDataDlg);
    m_quickRead->setChecked(Configuration.TelBookQuickRead);
    m_compareAlarms->setChecked(Configuration.AlmReadConfirm);
    applyEnablingRules();
}

// The SIM and phone boxes are not disabled by this dialog and need no test; the others are ticked
// only where they are offered. The options, such as quick read, keep their state.
void ReadFromPhoneDialog::tickEverything()
{
    m_sim->setChecked(true);
    m_phone->setChecked(true);
    m_sms->setChecked(m_sms->isEnabled());
    m_special->setChecked(m_special->isEnabled());
    for (QCheckBox *call : m_calls)
        call->setChecked(call->isEnabled());
    m_alarms->setChecked(m_alarms->isEnabled());
}

bool ReadFromPhoneDialog::simTicked() const
{
    return m_sim->isChecked();
}
bool ReadFromPhoneDialog::phoneTicked() const
{
    return m_phone->isChecked();
}
// A tick may be left from before the box was disabled, for instance when new settings bring
// SpecialMax down to 0, so both states count.
bool ReadFromPhoneDialog::specialTicked() const
{
    return m_special->isChecked() && m_special->isEnabled();
}
int ReadFromPhoneDialog::simFrom() const
{
    return RangeBoxValue(m_simFromBox->text());
}
int ReadFromPhoneDialog::simTo() const
{
    return RangeBoxValue(m_simToBox->text());
}
int ReadFromPhoneDialog::phoneFrom() const
{
    return RangeBoxValue(m_phoneFromBox->text());
}
int ReadFromPhoneDialog::phoneTo() const
{
    return RangeBoxValue(m_phoneToBox->text());
}

bool ReadFromPhoneDialog::phoneBookTicked() const
{
    return m_sim->isChecked() || m_phone->isChecked() || specialTicked();
}
bool ReadFromPhoneDialog::smsTicked() const
{
    return m_sms->isChecked() && m_sms->isEnabled();
}
// One of the three boxes is enough, since they share a single list that is asked about and cleared
// as a whole.
bool ReadFromPhoneDialog::callsTicked() const
{
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [](const QCheckBox *b) { return b->isChecked() && b->isEnabled(); });
}

// Stores the tick for a new SMS list as "1" or "0", the form prepareForActiveTab compares against.
void ReadFromPhoneDialog::storeEmptySMS()
{
    WriteSetting(Setting::ReadIntoNewSMSList,
                 m_newSmsList->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Asks only about ticked lists that would lose something, and stops at the first refusal. It
// changes no list itself, so runRead can still give up without harm. Its conditions for what gets
// emptied must stay in step with clearChosenLists, or a list could be cleared unasked.
bool ReadFromPhoneDialog::askAll() const
{
    QWidget *parent = m_host.dialogParent();
    MainState &state = m_host.state();
    if (phoneBookTicked() && state.PhoneBookModified &&
        !mayReplace(QStringLiteral("Položky v telefonním seznamu budou přepsány ?"), parent))
        return false;
    if (smsTicked() && m_newSmsList->isEnabled() && state.SMSModified &&
        !mayReplace(QStringLiteral("SMS seznam bude přepsán ?"), parent))
        return false;
    // Calls are asked about whenever the list has rows; there is no test for unsaved changes as
    // with the other lists.
    if (callsTicked() && m_host.list(ListKind::Calls)->rowCount() > 0 &&
        !mayReplace(QStringLiteral("Seznam volání bude přepsán ?"), parent))
        return false;
    // With AlmReadConfirm set the alarms are not cleared before the read, so there is nothing to
    // ask here.
    if (m_alarms->isChecked() && m_alarms->isEnabled() && !Configuration.AlmReadConfirm &&
        state.AlarmsModified &&
        !mayReplace(QStringLiteral("Položky v seznamu alarmů budou přepsány ?"), parent))
        return false;
    return true;
}

// Empties the lists about to be read. runRead calls it only after the questions are answered and
// the phone has replied, because nothing here can be undone.
void ReadFromPhoneDialog::clearChosenLists()
{
    if (phoneBookTicked()) {
        // No reference may outlive the rows it names.
        RestoreSMSNumbers(m_host);
        RestoreAlarmNumbers(m_host);
        ReportList *phoneBook = m_host.list(ListKind::PhoneBook);
        phoneBook->clear();
        BeginReadCoverage(phoneBook);
        m_host.listChanged(ListKind::PhoneBook, ListRefresh::CaptionOnly);
    }
    if (smsTicked() && m_newSmsList->isEnabled()) {
        m_host.list(ListKind::SMS)->clear();
        // A new list was asked for while the old one has a file: the list gives up that file name,
        // so the messages about to be read do not count as the old file's content.
        if (m_newSmsList->isChecked() && !m_host.listFile(ListKind::SMS).isEmpty()) {
            m_host.listSavedAs(ListKind::SMS, QString());
            m_host.refreshView();
            m_host.hooks().notify(HostNotification::ListLeftItsFile);
        } else {
            // An emptied list that still belongs to its file counts as changed.
            if (m_host.listFile(ListKind::SMS).isEmpty())
                m_host.listSavedAs(ListKind::SMS, QString());
            else
                m_host.listChanged(ListKind::SMS, ListRefresh::CaptionOnly);
        }
        m_host.updateTabCaption(ListKind::SMS);
        m_host.hooks().useService(HostService::HideNewSMSTrayIcon);
    }
    if (callsTicked())
        m_host.list(ListKind::Calls)->clear();
    if (m_alarms->isChecked() && m_alarms->isEnabled() && !Configuration.AlmReadConfirm) {
        // Unknown, not empty: a slot the run does not reach (Esc, a refused read) must
        // not be deleted by the next write.
        ClearAlarmSlots(m_host.list(ListKind::Alarms));
        m_host.listChanged(ListKind::Alarms, ListRefresh::CaptionOnly);
    }
}

void ReadFromPhoneDialog::readPhoneBook()
{
    const SettingsRecord &c = Configuration;
    // On a Siemens the phone's positions are numbered on after the SIM's. With SimMax 100, a box
    // range of 1 to 50 is read as 101 to 150; on other phones the offset is 0 and the numbers go
    // out as typed.
    const int phoneOffset = siemens() ? c.SimMax : 0;
    // A memory's positions begin at 1. The boxes of a memory with no positions (TelMax 0)
    // end at 0, and phone position 0 plus the offset would be the SIM's last one again.
    const int simFirst = std::max(1, simFrom());
    // With TelMax 0 both boxes hold 0, so the first position becomes 1 and the test 1 <= 0 skips
    // the range.
    const int phoneFirst = std::max(1, phoneFrom());
    if (siemens() && c.TelBookQuickRead) {
        PhoneBookReadPlan plan;
        // The plan carries the offset already added to the phone range. An empty range is switched
        // off by its flag, so its bounds do not matter then.
        plan.sim = simTicked() && simFirst <= simTo();
        plan.simFrom = simFirst;
        plan.simTo = simTo();
        plan.phone = phoneTicked() && phoneFirst <= phoneTo();
        plan.phoneFrom = phoneFirst + phoneOffset;
        plan.phoneTo = phoneTo() + phoneOffset;
        plan.special = specialTicked();
        ReadProgressWindow progress(m_host, plan, m_host.dialogParent());
        // Blocks until the window closes, so the SMS, calls and alarms that runRead reads next do
        // not overlap with it.
        progress.exec();
        return;
    }
    // Every range, the first included, is skipped once Esc was pressed in this run.
    if (simTicked() && simFirst <= simTo() && !AbortRequested())
        ReadPhoneBookRange(m_host, simFirst, simTo());
    if (phoneTicked() && phoneFirst <= phoneTo() && !AbortRequested())
        ReadPhoneBookRange(m_host, phoneFirst + phoneOffset, phoneTo() + phoneOffset);
    // The special list follows both other memories: with SimMax 100, TelMax 50 and SpecialMax 10
    // it covers 151 to 160. It has no range boxes and is read whole.
    if (siemens() && specialTicked() && !AbortRequested())
        ReadPhoneBookRange(m_host, c.SimMax + c.TelMax + 1, c.SimMax + c.TelMax + c.SpecialMax);
}

void ReadFromPhoneDialog::showPositionOfActiveList()
{
    ReportList *list = m_host.list(m_host.currentList());
    if (!list || list->rowCount() == 0)
        return;
    QTreeWidgetItem *row = list->selectedRow();
    // Shown counting from 1, so the third of twenty rows gives "3 / 20". Without a selection the
    // first row is assumed, and an empty list has already returned with the old text left in
    // place.
    const int index = row ? list->indexOfTopLevelItem(row) + 1 : 1;
    m_host.setPositionText(QStringLiteral("%1 / %2").arg(index).arg(list->rowCount()));
}

// Does the whole read from the ticks and ranges as they stand, whether the dialog was accepted or
// not shown at all. The early returns leave all lists untouched.
void ReadFromPhoneDialog::runRead()
{
    // A box that still has the focus keeps its limits too.
    for (QLineEdit *edit : {m_simFromBox, m_simToBox, m_phoneFromBox, m_phoneToBox})
        applyRangeLimits(edit);
    storeEmptySMS();
    hide();
    if (!phoneBookTicked() && !smsTicked() && !callsTicked() &&
        !(m_alarms->isChecked() && m_alarms->isEnabled())) {
        platform::messageBox(QStringLiteral("Není vybrán žádný seznam, který lze načíst z telefonu."),
                             QStringLiteral("Načíst data z telefonu"), platform::MsgButton::Ok,
                             platform::MsgIcon::Information, platform::MsgButton::Ok, m_host.dialogParent());
        return;
    }
    // Every question first: a Cancel leaves every list as it was.
    if (!askAll())
        return;

    const BusyScope busy(m_host);
    // An Esc left over from before would make every stage below skip itself.
    ClearAbortRequest();
    m_host.setStatusPanelText(MainPanel::Message, QString());
    const platform::WaitCursor busyPointer(Qt::BusyCursor);
    // Only a phone that answers gets its lists emptied.
    if (!SendATCommand(QStringLiteral("AT")).isOk()) {
        ShowCommError();
    } else {
        clearChosenLists();
        // Counted after clearing and before reading, to tell later whether an appending run
        // brought messages: 12 rows now and 15 at the end mark the list as changed, 12 and 12 do
        // not.
        const int smsRowsAfterClear = m_host.list(ListKind::SMS)->rowCount();
        const AbortHintScope abortHint(m_host);
        if (phoneBookTicked()) {
            readPhoneBook();
            if (siemens())
                RefreshVipMarks(m_host.list(ListKind::PhoneBook));
            // Must wait until the phone book has been read, since the order is applied to the rows
            // present at that moment.
            if (Configuration.EmptyAtTheEnd)
                m_host.reapplyListOrder(ListKind::PhoneBook);
        }
        if (smsTicked() && !AbortRequested())
            m_host.hooks().runReadStep(ReadStep::SMS, ReadRun{});
        if (siemens() && callsTicked() && !AbortRequested()) {
            // The ticks alone are enough here: the three boxes are enabled together, and
            // callsTicked has just found one of them enabled.
            const ReadRun run{m_calls[0]->isChecked(), m_calls[1]->isChecked(), m_calls[2]->isChecked()};
            m_host.hooks().runReadStep(ReadStep::CallLists, run);
        }
        if (siemens() && m_alarms->isChecked() && m_alarms->isEnabled() && !AbortRequested())
            m_host.hooks().runReadStep(ReadStep::Alarms, ReadRun{});
        // Appending on a Sagem: the list changed only when messages came.
        // Changes of its own that are not saved yet keep their mark.
        if (!siemens() && smsTicked() && !m_newSmsList->isEnabled() &&
            m_host.list(ListKind::SMS)->rowCount() != smsRowsAfterClear)
            m_host.listChanged(ListKind::SMS, ListRefresh::CaptionOnly);
    }
    // Also reached after a communication error, when the lists still hold their old rows.
    showPositionOfActiveList();
    // The toolbar and menus follow the lists as they are now; the run's last message stays.
    const QString message = m_host.statusPanelText(MainPanel::Message);
    m_host.refreshView();
    m_host.setStatusPanelText(MainPanel::Message, message);
    // Cleared again so that an Esc meant for this run does not stop a later exchange.
    ClearAbortRequest();
    // Taken over only by a run that got past the questions; with nothing ticked or a refusal the
    // old setting stays. A communication error does not prevent it.
    Configuration.NoReadDataDlg = m_noDialogNextTime->isChecked();
    QApplication::beep();
}

// The rules editor's behaviour: the rule shown in the frame and the question before it is
// left changed, the list's buttons, the picker, and the window's stored placement. Its
// widgets are built in SMSRulesEditorLayout.cpp, its rows are rules through SMSRuleRows.
#include "SMSRulesEditor.h"

#include "SMSRuleRows.h"
#include "common/ListRows.h"
#include "common/TextRoutines.h"
#include "config/ExportSettings.h"
#include "config/FileChoice.h"
#include "host/MainWindowHost.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
#include "phonebook/NameReferences.h"
#include "platform/Shell.h"
#include "platform/StoredWindowFrame.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsRecord.h"
#include "sms/RecipientEntries.h"
#include "sms/SMSRuleStore.h"
#include "sms/SMSRulesEngine.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCollator>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

using platform::MsgButton;

namespace {

// Picker entries sort as a Czech reader expects ("Čeněk" after "Cyril", not after "Z").
class PickerEntry : public QListWidgetItem
{
public:
    using QListWidgetItem::QListWidgetItem;
    // QListWidget sorts through this operator, so the order holds for a sorted picker without
    // further code.
    bool operator<(const QListWidgetItem &other) const override
    {
        // Built at the first comparison and shared by all later ones, as setting up a collator for
        // each pair would be slow.
        static const QCollator collator = [] {
            QCollator c{QLocale(QLocale::Czech, QLocale::Czechia)};
            c.setCaseSensitivity(Qt::CaseInsensitive);
            return c;
        }();
        return collator.compare(text(), other.text()) < 0;
    }
};

// "SMSRules" among the sections the settings export knows.
constexpr int SMSRulesExportIndex = 4;
const QString DialogTitle = QStringLiteral("SMS pravidla");

// What the editor says under a run rule that hands the sender's number or text to a shell.
QString shellWarningText(const ShellFieldUse &use)
{
    // Expects at least one field in use. With number and text together the sentence takes the
    // plural forms "určují" and "nich", with one of them the singular "určuje" and "něm".
    QStringList fields;
    if (use.number)
        fields << QStringLiteral("%3 (číslo)");
    if (use.text)
        fields << QStringLiteral("%4 (text zprávy)");
    const bool both = fields.size() > 1;
    return QStringLiteral("Pozor: „") + use.shell + QStringLiteral("“ je příkazový interpret a ") +
           fields.join(QStringLiteral(" a ")) +
           (both ? QStringLiteral(" určují") : QStringLiteral(" určuje")) +
           QStringLiteral(" odesílatel SMS: příkazy v ") +
           (both ? QStringLiteral("nich") : QStringLiteral("něm")) + QStringLiteral(" by se spustily.");
}

// The counterpart of setFlag: what this writes, setFlag can read back.
QString flagText(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// A stored "0" or "1" ticks or clears the box; any other text leaves it as it was.
void setFlag(QCheckBox *box, const QString &text)
{
    if (text == u"0")
        box->setChecked(false);
    else if (text == u"1")
        box->setChecked(true);
}

// Left and top default to the main window's (twips).
platform::StoredWindowFrame storedFrame(double defaultLeft, double defaultTop)
{
    using Edge = platform::StoredWindowFrame::Edge;
    return StoredFrameOf(
        FramedWindow::SMSRules,
        {{Edge::Height, 5000}, {Edge::Width, 7700}, {Edge::Left, defaultLeft}, {Edge::Top, defaultTop}});
}

} // namespace

SMSRulesEditor::SMSRulesEditor(MainWindowHost &host, QWidget *parent) : QDialog(parent), m_host(host)
{
    setObjectName(QStringLiteral("frmSMSRules"));
    setWindowTitle(QStringLiteral("Pravidla pro SMS"));
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) &
                   ~Qt::WindowMinimizeButtonHint & ~Qt::WindowContextHelpButtonHint);
    setSizeGripEnabled(true);
    // The widgets must exist before the steps below, which use them directly.
    buildWidgets();

    // Opening: placement and columns, the action list, the picker, the switch, the rules.
    restoreWindowKeys();
    // Chosen before a rule is shown, because showRule leaves the combo box alone when the row's
    // action name is not among its entries.
    m_actionCombo->setCurrentIndex(static_cast<int>(SMSRuleAction::Delete));
    fillPicker();
    loadRules();
    if (m_ruleList->rowCount() > 0) {
        // The quiet selection keeps currentRuleChanged from acting, so the frame has to be filled
        // by hand in the next step.
        selectQuietly(m_ruleList->row(0));
        showRule(m_ruleList->row(0));
    }
    // Comes last, since the buttons depend on the row count, the selection and the fields'
    // contents.
    UpdateRuleButtons();
}

void SMSRulesEditor::restoreWindowKeys()
{
    // Never smaller than the fields need in this font.
    const QSize needed = layout()->minimumSize();
    // Each side takes the larger of a fixed minimum and what the layout asks for, so a large font
    // raises the limit.
    setMinimumSize(std::max(TwipsToPixels(6550), needed.width()),
                   std::max(TwipsToPixels(4700), needed.height()));
    // Without a main window the default place is the screen's origin.
    QPoint mainTopLeft(0, 0);
    if (QWidget *main = m_host.dialogParent())
        mainTopLeft = main->geometry().topLeft();
    storedFrame(PixelsToTwips(mainTopLeft.x()), PixelsToTwips(mainTopLeft.y())).restore(*this);
    for (int column = 0; column < RuleColumn::Count; ++column) {
        m_ruleList->setColumnWidth(column,
                                   TwipsToPixels(LoadColumnWidth(ColumnWidths::SMSRules, column,
                                                                 m_ruleList->designWidthTwips(column))));
    }
}

void SMSRulesEditor::saveWindowKeys()
{
    // Widths are kept in twips, as restoreWindowKeys reads them, and rounded to whole numbers.
    auto twips = [](int pixels) { return QString::number(std::lround(PixelsToTwips(pixels))); };
    // The defaults play no part in writing.
    const platform::StoredWindowFrame frame = storedFrame(0, 0);
    frame.saveState(*this);
    frame.save(*this);
    for (int column = 0; column < RuleColumn::Count; ++column)
        WriteSetting(ColumnWidthKey(ColumnWidths::SMSRules, column), twips(m_ruleList->columnWidth(column)));
}

// Offers the phone book's named rows as recipients. Without a phone book list the picker stays
// empty.
void SMSRulesEditor::fillPicker()
{
    const ReportList *book = m_host.list(ListKind::PhoneBook);
    if (!book)
        return;
    for (int i = 0; i < book->rowCount(); ++i) {
        const PhoneBookRow row = phoneBookRowOf(book->row(i));
        if (row.name.isEmpty())
            continue;
        auto *entry =
            new PickerEntry(PadRight(row.name, 20) + QStringLiteral(" (") + QString::number(i + 1) + u')');
        // The row's own number: what the entry's name reference resolves to.
        entry->setData(Qt::UserRole, row.number);
        m_picker->addItem(entry);
    }
}

// Rows are added in the stored order, and SaveRules writes them back in list order, so the order
// survives a round trip.
void SMSRulesEditor::loadRules()
{
    const SMSRuleSet set = LoadSMSRules();
    m_applyOnReadCheck->setChecked(set.active);
    for (const SMSRule &rule : set.rules)
        WriteRuleRow(AppendRuleRow(*m_ruleList), rule);
}

// The current row wins over the selection, which is consulted only when there is no current row.
QTreeWidgetItem *SMSRulesEditor::selectedRule() const
{
    QTreeWidgetItem *current = m_ruleList->currentItem();
    if (current)
        return current;
    const QList<QTreeWidgetItem *> selected = m_ruleList->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

// Counts from 1, so that 0 can mean "no rule": it results for null and also for a row outside the
// list, where Qt answers -1. Callers subtract 1 before using it as a row number.
int SMSRulesEditor::indexOfRule(const QTreeWidgetItem *row) const
{
    // The cast is needed because Qt's lookup takes a non-const pointer; the row is not changed.
    return row ? m_ruleList->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(row)) + 1 : 0;
}

// Selects a row without the question and the refill that a user's selection brings. The change
// signal arrives during setCurrentItem, so the flag must be up around it. Callers that want the
// frame filled call showRule themselves.
void SMSRulesEditor::selectQuietly(QTreeWidgetItem *row)
{
    m_quietSelection = true;
    m_ruleList->setCurrentItem(row);
    if (row)
        row->setSelected(true);
    m_quietSelection = false;
}

// Reacts to the user moving to another rule: the shown one is settled first, then the new one
// fills the frame. A null row, as when the list runs empty, is ignored.
void SMSRulesEditor::currentRuleChanged(QTreeWidgetItem *current)
{
    if (m_quietSelection || !current)
        return;
    hidePicker();
    // Before the window is shown there can be no edits to ask about.
    if (isVisible()) {
        // Coming back to the rule already in the frame must not refill it, or unsaved edits would
        // be lost.
        if (indexOfRule(current) == m_shownRuleIndex)
            return;
        // On Cancel the selection is already back on the old row, so the frame stays as it is.
        if (m_shownRuleIndex > 0 &&
            ConfirmRuleChange(m_ruleList->row(m_shownRuleIndex - 1)) == MsgButton::Cancel)
            return;
    }
    showRule(current);
    UpdateRuleButtons();
}

// Copies a row into the frame and makes it the one that later edits are compared with. The row
// must not be null.
void SMSRulesEditor::showRule(QTreeWidgetItem *row)
{
    m_descriptionEdit->setText(row->text(RuleColumn::Description));
    m_numbersEdit->setText(row->text(RuleColumn::Numbers));
    m_textAEdit->setText(row->text(RuleColumn::TextA));
    m_textBEdit->setText(row->text(RuleColumn::TextB));
    m_targetEdit->setText(row->text(RuleColumn::Target));
    setFlag(m_stopCheck, row->text(RuleColumn::Stop));
    setFlag(m_skipUnreadCheck, row->text(RuleColumn::SkipUnread));
    setFlag(m_markReadCheck, row->text(RuleColumn::MarkRead));
    // An action name that the combo box does not list gives -1, and the former choice stays.
    const int action = m_actionCombo->findText(row->text(RuleColumn::Action));
    if (action >= 0)
        m_actionCombo->setCurrentIndex(action);
    m_shownRuleIndex = indexOfRule(row);
}

// Used when the last rule is gone. The check boxes keep their state, and index 0 switches off the
// question about changes.
void SMSRulesEditor::clearFrame()
{
    for (QLineEdit *edit : {m_descriptionEdit, m_numbersEdit, m_textAEdit, m_textBEdit, m_targetEdit})
        edit->clear();
    m_actionCombo->setCurrentIndex(static_cast<int>(SMSRuleAction::Delete));
    m_shownRuleIndex = 0;
}

// Settles the frame's edits against the given row. Yes means they were written, No that there was
// nothing to write or that they are dropped, and Cancel that the caller must stop. Callers need to
// test for Cancel only.
platform::MsgButton SMSRulesEditor::ConfirmRuleChange(QTreeWidgetItem *row)
{
    if (m_shownRuleIndex == 0 || !row)
        return MsgButton::No;
    auto flagDiffers = [row](const QCheckBox *box, int column) {
        // Flags are compared as numbers, not as texts: a ticked box counts as 1 and a clear one as
        // 0 against the number read from the cell.
        return (box->isChecked() ? 1.0 : 0.0) != LeadingNumberOf(row->text(column));
    };
    const bool changed = flagDiffers(m_stopCheck, RuleColumn::Stop) ||
                         flagDiffers(m_markReadCheck, RuleColumn::MarkRead) ||
                         flagDiffers(m_skipUnreadCheck, RuleColumn::SkipUnread) ||
                         m_actionCombo->currentText() != row->text(RuleColumn::Action) ||
                         shownTarget() != row->text(RuleColumn::Target) ||
                         m_textBEdit->text() != row->text(RuleColumn::TextB) ||
                         m_textAEdit->text() != row->text(RuleColumn::TextA) ||
                         m_numbersEdit->text() != row->text(RuleColumn::Numbers) ||
                         m_descriptionEdit->text() != row->text(RuleColumn::Description);
    if (!changed)
        return MsgButton::No;
    const MsgButton answer = platform::messageBox(
        QStringLiteral("Specifikace vybraného pravidla byla změněna !     \r\n\r\nZapsat změny ?     "),
        DialogTitle, MsgButton::Yes | MsgButton::No | MsgButton::Cancel, platform::MsgIcon::Warning,
        MsgButton::Yes, this);
    // Only the row is updated here; the stored settings change later, in SaveRules.
    if (answer == MsgButton::Yes)
        StoreRuleFields(row);
    else if (answer == MsgButton::Cancel)
        selectQuietly(row);
    return answer;
}

QString SMSRulesEditor::shownTarget() const
{
    // A delete rule has no target: what the disabled field still holds is neither stored
    // nor taken for a change.
    const bool deletes = m_actionCombo->currentIndex() == static_cast<int>(SMSRuleAction::Delete);
    return deletes ? QString() : m_targetEdit->text();
}

// Writes the frame into the row's cells. The active mark is left alone: it is the check state of
// the description cell, and setting that cell's text does not touch it.
void SMSRulesEditor::StoreRuleFields(QTreeWidgetItem *row)
{
    if (!row)
        return;
    row->setText(RuleColumn::Description, m_descriptionEdit->text());
    row->setText(RuleColumn::Numbers, m_numbersEdit->text());
    row->setText(RuleColumn::TextA, m_textAEdit->text());
    row->setText(RuleColumn::TextB, m_textBEdit->text());
    row->setText(RuleColumn::SkipUnread, flagText(m_skipUnreadCheck));
    // The action is stored by its shown name, so the combo box texts must match what
    // SMSRuleActionOfName reads.
    row->setText(RuleColumn::Action, m_actionCombo->currentText());
    row->setText(RuleColumn::Target, shownTarget());
    row->setText(RuleColumn::Stop, flagText(m_stopCheck));
    row->setText(RuleColumn::MarkRead, flagText(m_markReadCheck));
}

// Derives the state of buttons, target field, tool tip and shell warning from the fields and the
// list. It changes no rule, so it can be called after any step that may have altered them.
void SMSRulesEditor::UpdateRuleButtons()
{
    // The combo box index is compared with SMSRuleAction values here and elsewhere, so its entries
    // must keep the enum's order.
    const int action = m_actionCombo->currentIndex();
    const bool deletes = action == static_cast<int>(SMSRuleAction::Delete);
    const bool hasRules = m_ruleList->rowCount() > 0;
    const int selected = indexOfRule(selectedRule());

    // Actions other than delete need a target, and one made of blanks alone does not count.
    m_addButton->setEnabled(deletes || !m_targetEdit->text().trimmed().isEmpty());
    // Must follow the line above, whose result it reads.
    m_writeButton->setEnabled(hasRules && m_addButton->isEnabled());
    m_deleteButton->setEnabled(hasRules);
    m_exportButton->setEnabled(hasRules);
    for (QWidget *w : std::initializer_list<QWidget *>{m_targetEdit, m_targetLabel, m_fileButton})
        w->setEnabled(!deletes);
    // While a delete rule is shown, the disabled target field takes the button colour as its
    // background; otherwise it gets the default palette's base colour back.
    QPalette palette = m_targetEdit->palette();
    palette.setColor(QPalette::Base, deletes ? m_targetEdit->palette().color(QPalette::Button)
                                             : QPalette().color(QPalette::Base));
    m_targetEdit->setPalette(palette);
    // Marking as read cannot be chosen while unread messages are skipped. The box is only
    // disabled, so its tick is kept.
    m_markReadCheck->setEnabled(!m_skipUnreadCheck->isChecked());
    // The index counts from 1. With three rules, the first can only go down, the third only up,
    // and with none selected (0) both buttons are off.
    m_upButton->setEnabled(hasRules && selected > 1);
    m_downButton->setEnabled(hasRules && selected > 0 && selected < m_ruleList->rowCount());

    switch (action) {
    case static_cast<int>(SMSRuleAction::Move):
    case static_cast<int>(SMSRuleAction::Copy):
        m_targetEdit->setToolTip(QStringLiteral("Specifikace cílového souboru "));
        break;
    case static_cast<int>(SMSRuleAction::RunProgram):
        m_targetEdit->setToolTip(
            QStringLiteral("Specifikace aplikace + Parametry (%1 = stav, %2 = datum, %3=číslo, %4 = text)"));
        break;
    default:
        m_targetEdit->setToolTip(QString());
    }

    // Only a run rule's target is a command line; for the other actions the empty result hides the
    // warning.
    const ShellFieldUse shellUse = action == static_cast<int>(SMSRuleAction::RunProgram)
                                       ? RuleCommandShellFields(m_targetEdit->text())
                                       : ShellFieldUse();
    const bool warn = !shellUse.shell.isEmpty();
    if (warn)
        m_shellWarning->setText(shellWarningText(shellUse));
    m_shellWarning->setVisible(warn);
    // Follows the new text and visibility, since it measures the label as it now stands.
    makeRoomForShellWarning();
}

void SMSRulesEditor::makeRoomForShellWarning()
{
    // isHidden tells whether the label itself was hidden, even before the window is open.
    // Measuring waits until the window is visible, and showEvent then makes up for it.
    if (m_shellWarning->isHidden() || !isVisible())
        return;
    // The window grows by the warning's lines rather than squeezing the fields.
    const QWidget *frame = m_shellWarning->parentWidget();
    const QMargins margins = frame->layout()->contentsMargins();
    // The wrapped text's height depends on the width inside the frame, so the margins are taken
    // off first.
    const int lineWidth = frame->contentsRect().width() - margins.left() - margins.right();
    m_shellWarning->setMinimumHeight(m_shellWarning->heightForWidth(lineWidth));
    // Makes the layout take in the label's new minimum height at once; otherwise the next line
    // could read the old size.
    layout()->activate();
    const int needed = layout()->minimumSize().height();
    // The window only grows. The resize brings another resizeEvent and so another call, which ends
    // here because the height then suffices.
    if (height() < needed)
        resize(width(), needed);
}

void SMSRulesEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    makeRoomForShellWarning();
}

// A new width wraps the warning differently, so the room it needs is worked out again.
void SMSRulesEditor::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    makeRoomForShellWarning();
}

// Writes the frame into the selected row without asking, since the user pressed the button for it.
void SMSRulesEditor::writeRule()
{
    hidePicker();
    StoreRuleFields(selectedRule());
    UpdateRuleButtons();
}

// Makes a new rule from what the frame holds now and puts it at the end, ticked as active. The row
// shown before is not changed.
void SMSRulesEditor::addRule()
{
    hidePicker();
    QTreeWidgetItem *row = AppendRuleRow(*m_ruleList);
    row->setCheckState(RuleColumn::Description, Qt::Checked);
    // A normal selection would ask about changes and refill the frame from the still empty row,
    // losing the entries that are stored two lines below.
    selectQuietly(row);
    m_shownRuleIndex = indexOfRule(row);
    StoreRuleFields(row);
    UpdateRuleButtons();
}

void SMSRulesEditor::deleteRule()
{
    hidePicker();
    QTreeWidgetItem *row = selectedRule();
    if (!row)
        return;
    if (platform::messageBox(QStringLiteral("Opravdu pravidlo odstranit ?     "),
                             QStringLiteral("SMS pravidla "), MsgButton::Yes | MsgButton::No,
                             platform::MsgIcon::Warning, MsgButton::Yes, this) != MsgButton::Yes)
        return;
    // Taken before the row is deleted, as its place cannot be asked for afterwards.
    const int index = indexOfRule(row) - 1;
    m_shownRuleIndex = 0; // no question for the removed rule
    // Deleting an item takes it out of the tree and may move the current row, which would
    // otherwise reach currentRuleChanged in the middle of the removal.
    m_quietSelection = true;
    delete row;
    m_quietSelection = false;
    const int count = m_ruleList->rowCount();
    if (count == 0) {
        clearFrame();
    } else {
        // The rule that moved up into the gap is shown next, or the new last one. Of three rules,
        // deleting index 2 gives min(2, 1) = 1, and deleting index 0 gives 0.
        QTreeWidgetItem *next = m_ruleList->row(std::min(index, count - 1));
        selectQuietly(next);
        showRule(next);
    }
    UpdateRuleButtons();
}

// Moves the selected rule one place up (-1) or down (+1).
void SMSRulesEditor::moveRule(int step)
{
    hidePicker();
    QTreeWidgetItem *row = selectedRule();
    // With no row this is -1, which the check below catches before a row is used.
    const int index = indexOfRule(row) - 1;
    const int other = index + step;
    if (!row || other < 0 || other >= m_ruleList->rowCount())
        return;
    QTreeWidgetItem *neighbour = m_ruleList->row(other);
    // The contents change places while the items stay, so the selection has to go to the
    // neighbour, which now holds the moved rule.
    SwapRuleRows(row, neighbour);
    selectQuietly(neighbour);
    // The shown index follows the rule, so edits still in the frame are compared with the right
    // row. The frame is not refilled and the edits stay.
    m_shownRuleIndex = other + 1;
    UpdateRuleButtons();
}

// Saves the rows, not the frame. Callers settle open edits through ConfirmRuleChange first, or
// those would be left out.
void SMSRulesEditor::SaveRules()
{
    SMSRuleSet set;
    set.active = m_applyOnReadCheck->isChecked();
    set.rules = RulesOfList(*m_ruleList);
    SaveSMSRules(set);
}

void SMSRulesEditor::okClicked()
{
    // While the picker is open, OK takes its entry and the window stays open.
    if (m_picker->isVisible()) {
        takePickerEntry();
        return;
    }
    // Yes writes the edits into the row before saving, No saves the rows without them, and Cancel
    // keeps the window open.
    if (m_shownRuleIndex > 0 && ConfirmRuleChange(m_ruleList->row(m_shownRuleIndex - 1)) == MsgButton::Cancel)
        return;
    SaveRules();
    accept();
}

void SMSRulesEditor::exportClicked()
{
    hidePicker();
    if (m_shownRuleIndex > 0 && ConfirmRuleChange(m_ruleList->row(m_shownRuleIndex - 1)) == MsgButton::Cancel)
        return;
    // The export is given only the section's index, not the rules, so they have to be in the
    // settings before it starts.
    SaveRules();
    // The rules stay saved whether or not the export goes through.
    ExportSettings(SMSRulesExportIndex, QString(), m_host.state().LastDialogFile, this);
}

// Cancelling works in two steps: an open picker is closed first, and only the next call leaves the
// window. Changed rules are then dropped without a question.
void SMSRulesEditor::reject()
{
    if (m_picker->isVisible()) {
        hidePicker();
        m_numbersEdit->setFocus();
        return;
    }
    QDialog::reject();
}

// accept and reject both end here, so placement and column widths are kept whichever way the
// dialog is left. Rules are not saved at this point; okClicked has done that before.
void SMSRulesEditor::done(int result)
{
    saveWindowKeys();
    m_host.setStatusPanelText(MainPanel::Message, QString());
    m_host.updateTabCaption(m_host.currentList());
    QDialog::done(result);
}

void SMSRulesEditor::closeEvent(QCloseEvent *event)
{
    // The close box closes the window even while the picker is open.
    hidePicker();
    // Qt's handler calls reject, which would merely close an open picker and keep the window; that
    // is why it is hidden beforehand.
    QDialog::closeEvent(event);
}

void SMSRulesEditor::changeEvent(QEvent *event)
{
    // Runs only when the window becomes active, not when it loses activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        UpdateRuleButtons();
    QDialog::changeEvent(event);
}

void SMSRulesEditor::showPicker()
{
    // Lower right corner at the picker button, 2500 twips less high than the window.
    const QRect button(m_pickerButton->mapTo(this, QPoint(0, 0)), m_pickerButton->size());
    // The height has a floor of 1000 twips: a window 6000 high gives 3500, one 3000 high gives
    // 1000 instead of 500.
    const int pickerHeight = std::max(TwipsToPixels(1000), height() - TwipsToPixels(2500));
    // Not wider than the space left of the button's right edge, so the picker's left side cannot
    // fall outside the window.
    const int pickerWidth = std::min(TwipsToPixels(3600), button.right());
    const int top = std::max(0, button.bottom() - pickerHeight);
    m_picker->setGeometry(button.right() - pickerWidth, top, pickerWidth, button.bottom() - top);
    m_picker->show();
    // The picker shares the window with the fields and has to lie above them.
    m_picker->raise();
    if (m_picker->count() > 0)
        m_picker->setCurrentRow(0);
    // Focus moves to the list so that the arrow keys work in it straight away.
    m_picker->setFocus();
}

void SMSRulesEditor::hidePicker()
{
    m_picker->hide();
}

void SMSRulesEditor::takePickerEntry()
{
    QListWidgetItem *entry = m_picker->currentItem();
    // The current entry need not be selected; without a selection nothing is added and the picker
    // just closes.
    if (entry && entry->isSelected()) {
        QString numbers = m_numbersEdit->text();
        // Trailing blanks go first so that the separator is not doubled. "123" and "123; " both
        // become "123; 456; " when 456 is picked.
        while (numbers.endsWith(u' '))
            numbers.chop(1);
        if (!numbers.isEmpty())
            numbers += numbers.endsWith(u';') ? QStringLiteral(" ") : QStringLiteral("; ");
        numbers += entry->data(Qt::UserRole).toString() + QStringLiteral("; ");
        m_numbersEdit->setText(numbers);
    }
    hidePicker();
    m_numbersEdit->setFocus();
    // Puts the cursor behind the added number without selecting text, ready for typing on.
    m_numbersEdit->end(false);
}

void SMSRulesEditor::chooseTarget()
{
    hidePicker();
    const bool runs = m_actionCombo->currentIndex() == static_cast<int>(SMSRuleAction::RunProgram);
    // Remembered to tell a newly chosen file from a cancelled choice: an existing command line
    // with parameters also contains blanks and must not be put in quotes as a whole.
    const QString before = m_targetEdit->text();
    ChooseFileIntoBox(m_targetEdit,
                      runs ? QStringLiteral("Všechny soubory (*.*)|*.*|")
                           : QStringLiteral("SMS seznam (*.sms)|*.sms|Všechny soubory (*.*)|*.*|"),
                      0);
    // The command line is split at blanks: a chosen program path with blanks is kept whole.
    const QString path = m_targetEdit->text();
    if (runs && path != before && path.contains(u' '))
        m_targetEdit->setText(u'"' + path + u'"');
}

// Shows the names behind the entered numbers as the field's tool tip and refreshes the buttons.
void SMSRulesEditor::numbersChanged()
{
    QStringList names;
    for (const QString &number : RecipientEntries(m_numbersEdit->text())) {
        QString name = NumberToName(m_host, number);
        // Cuts a bracketed ending at the last bracket: "Jan (3)" becomes "Jan". A name without one
        // is used whole.
        const qsizetype bracket = name.lastIndexOf(u'(');
        if (bracket >= 0)
            name = name.left(bracket).trimmed();
        names << name;
    }
    m_numbersEdit->setToolTip(names.join(QStringLiteral(", ")));
    UpdateRuleButtons();
}

// Removes all blanks, then puts one after each semicolon: "123;45 6" becomes "123; 456". It runs
// when the field loses focus, so it does not disturb typing.
void SMSRulesEditor::normaliseNumbers()
{
    QString numbers = m_numbersEdit->text();
    numbers.remove(u' ');
    numbers.replace(u';', QStringLiteral("; "));
    // Setting an equal text would move the cursor for nothing.
    if (numbers != m_numbersEdit->text())
        m_numbersEdit->setText(numbers);
}

// Handles keys and clicks for the watched widgets. Returning true swallows the event; the other
// events go on to the base class and then to the widget.
bool SMSRulesEditor::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A click on a watched widget closes the picker but still has its usual effect.
        hidePicker();
        break;
    case QEvent::FocusOut:
        if (watched == m_numbersEdit)
            normaliseNumbers();
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_numbersEdit && !key->text().isEmpty()) {
            const QChar c = key->text().front();
            // Only printable characters are checked, so Backspace and other control keys pass. A
            // refused character beeps and never reaches the field.
            if (c.isPrint() && !IsValidNumberListKey(c)) {
                platform::beep();
                return true;
            }
        }
        if (watched == m_ruleList) {
            const bool ctrl = key->modifiers() & Qt::ControlModifier;
            if (ctrl && key->key() == Qt::Key_Up) {
                if (m_upButton->isEnabled())
                    moveRule(-1);
                // Swallowed even when the rule cannot move, so the list does not react to Ctrl+Up
                // in its own way.
                return true;
            }
            if (ctrl && key->key() == Qt::Key_Down) {
                if (m_downButton->isEnabled())
                    moveRule(+1);
                return true;
            }
            if (!ctrl && key->key() == Qt::Key_Delete && m_ruleList->rowCount() > 0) {
                deleteRule();
                return true;
            }
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        // F2 acts when the key is released: in the number field it opens the picker, in the target
        // field the file choice.
        if (key->key() == Qt::Key_F2 && watched == m_numbersEdit) {
            showPicker();
            return true;
        }
        if (key->key() == Qt::Key_F2 && watched == m_targetEdit) {
            chooseTarget();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

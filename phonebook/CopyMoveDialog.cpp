/*
 * Copies or moves the selected phone-book row to another position of the list. The constructor
 * remembers the source row and fills the position box, freeOnlyToggled narrows or refills that
 * box, and apply does the work when OK is pressed. A target position either has a row already,
 * whose fields are then overwritten, or gets a new row at the end of the list that is sorted into
 * place afterwards. The state of the free-only box is saved however the dialog ends.
 */
#include "CopyMoveDialog.h"

#include "DialogLayout.h"
#include "PhoneBookListRows.h"
#include "PhoneBookPositions.h"
#include "platform/WaitCursor.h"

#include "host/MainWindowHost.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/Dialogs.h"
#include "settings/SettingKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

namespace {

// A box for display only: read-only, left out of the focus order and greyed, so that it does not
// look like a field to fill in.
QLineEdit *shownBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette grey = box->palette();
    grey.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    box->setPalette(grey);
    return box;
}

} // namespace

// The source row is fixed when the dialog is built and is null without a selection; the later
// steps test the pointer before using it.
CopyMoveDialog::CopyMoveDialog(MainWindowHost &host, bool move, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_host(host), m_move(move), m_sourceRow(host.list(ListKind::PhoneBook)->selectedRow())
{
    setObjectName(QStringLiteral("Form13"));
    setModal(true);
    setWindowTitle(move ? QStringLiteral("Přesunout položku") : QStringLiteral("Kopírovat položku"));

    m_name = shownBox(this, QStringLiteral("Text2"));
    m_name->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 14);
    m_source = shownBox(this, QStringLiteral("Text1"));
    m_position = new QComboBox(this);
    m_position->setObjectName(QStringLiteral("ImageCombo1"));
    m_position->setEditable(true);
    m_position->setInsertPolicy(QComboBox::NoInsert);
    // A typed position stays as typed: completing "2" to a taken "21" would copy or store there.
    m_position->setCompleter(nullptr);
    m_position->installEventFilter(this);
    m_freeOnly = new QCheckBox(QStringLiteral("zobrazit pouze volné pozice"), this);
    m_freeOnly->setObjectName(QStringLiteral("Check1"));
    m_ok = DialogButton(this, QStringLiteral("OK"), QStringLiteral("Command1"));
    m_ok->setDefault(true);
    m_back = DialogButton(this, QStringLiteral("Zpět"), QStringLiteral("Command2"));

    auto *grid = new QGridLayout;
    grid->addWidget(FieldLabel(this, QStringLiteral("Jméno")), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(FieldLabel(this, QStringLiteral("Původní pozice")), 1, 0);
    grid->addWidget(m_source, 1, 1);
    grid->addWidget(FieldLabel(this, QStringLiteral("Nová pozice")), 2, 0);
    grid->addWidget(m_position, 2, 1);
    grid->addWidget(m_freeOnly, 3, 1);
    LayOutBesideButtons(this, grid, {m_ok, m_back});

    {
        const platform::WaitCursor hourglass;
        // The box is still unticked here, so this first call puts in the full list. The ticked
        // state needs it: its branch is handed only the taken positions and removes them from what
        // the box already holds.
        freeOnlyToggled();
        // Everything except a stored "0" counts as ticked, a setting that was never written
        // included.
        const bool freeOnly = ReadSetting(Setting::CopyShowsFreeOnly) != u"0";
        m_freeOnly->setChecked(freeOnly);
        // Unticked: the full list afresh, as the box would give it.
        if (!freeOnly)
            freeOnlyToggled();
        // Connected only after setChecked above, so restoring the setting does not run the slot by
        // itself; the ticked case is therefore called by hand on the next line.
        connect(m_freeOnly, &QCheckBox::toggled, this, &CopyMoveDialog::freeOnlyToggled);
        if (freeOnly)
            freeOnlyToggled();
        if (m_position->count() > 0)
            m_position->setCurrentIndex(0);
        if (m_sourceRow) {
            m_source->setText(cellText(m_sourceRow, PhoneBookColumn::Position).trimmed());
            m_name->setText(cellText(m_sourceRow, PhoneBookColumn::Name));
        }
        host.setStatusPanelText(MainPanel::Message, QString());
    }

    // The dialog closes only when apply gives true; a refused position or a "No" to overwriting
    // leaves it open for another choice.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (apply())
            accept();
    });
    connect(m_back, &QPushButton::clicked, this, &QDialog::reject);
}

CopyMoveDialog::~CopyMoveDialog() = default;

void CopyMoveDialog::freeOnlyToggled()
{
    const platform::WaitCursor hourglass;
    m_host.setStatusPanelText(MainPanel::Message, QStringLiteral("Moment, zjišťuji pozice ..."));
    // Unticking builds the full list again instead of putting the removed positions back one by
    // one.
    if (m_freeOnly->isChecked())
        RemoveOccupiedFromPositionBox(m_position, TakenOrUnreadPositions(m_host.list(ListKind::PhoneBook)));
    else
        FillPositionBox(m_position, AllListPositions());
    if (m_position->count() > 0)
        m_position->setCurrentIndex(0);
    m_host.setStatusPanelText(MainPanel::Message, QString());
}

bool CopyMoveDialog::targetAccepted() const
{
    return CopyTargetAllowed(PlainPositionValue(m_position->currentText()));
}

bool CopyMoveDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A refused position keeps the focus in its box.
    if (watched == m_position && event->type() == QEvent::FocusOut && !targetAccepted() &&
        (m_ok->hasFocus() || m_freeOnly->hasFocus())) {
        // Only a move to OK or to the check box is turned back. The button "Zpět" is left out of
        // the test so that the user can still leave with a bad position in the box.
        m_position->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool CopyMoveDialog::apply()
{
    ReportList *book = m_host.list(ListKind::PhoneBook);
    // If the source row is no longer in the list there is nothing to copy, and true lets the
    // dialog close. The pointer is only compared here, not read.
    if (!m_sourceRow || book->indexOfTopLevelItem(m_sourceRow) < 0)
        return true;
    // Checked again although the focus is guarded, because Enter triggers the default button
    // without moving the focus out of the box.
    if (!targetAccepted()) {
        m_position->setFocus();
        return false;
    }
    const int target = PlainPositionValue(m_position->currentText());
    // Onto its own position: the entry stays as it is.
    if (PositionValue(cellText(m_sourceRow, PhoneBookColumn::Position)) == target)
        return true;
    if (QTreeWidgetItem *row = RowWithPositionValue(book, target)) {
        const QString name = cellText(row, PhoneBookColumn::Name);
        // A row without a name counts as free and is overwritten without a question.
        if (!name.isEmpty()) {
            const platform::MsgButton answer = platform::messageBox(
                QStringLiteral("Opravdu přepsat položku  #") +
                    cellText(row, PhoneBookColumn::Position).trimmed() + QStringLiteral("  [ ") + name +
                    QStringLiteral(" ] ?"),
                QStringLiteral("Pozor"), platform::MsgButton::Yes | platform::MsgButton::No,
                platform::MsgIcon::Warning, platform::MsgButton::No, this);
            if (answer != platform::MsgButton::Yes)
                return false;
        }
        CopyEntryFields(m_sourceRow, row);
        // The source row keeps its position and is only emptied when the target row existed.
        // Moving 5 onto an existing 12 leaves row 5 in the list with blank fields.
        if (m_move) {
            for (const PhoneBookColumn column :
                 {PhoneBookColumn::Name, PhoneBookColumn::Number, PhoneBookColumn::Note})
                setCellText(m_sourceRow, column, QString());
        }
    } else {
        // The new row takes its texts from the source, so it has to be made before a move deletes
        // that row. Moving 5 to a missing 12 leaves no row 5 behind.
        QTreeWidgetItem *added = AppendPhoneBookRow(
            book, target, cellText(m_sourceRow, PhoneBookColumn::Name),
            cellText(m_sourceRow, PhoneBookColumn::Number), cellText(m_sourceRow, PhoneBookColumn::Note));
        if (m_move) {
            delete book->takeTopLevelItem(book->indexOfTopLevelItem(m_sourceRow));
            // The row was just deleted; the null pointer makes a further apply return at its first
            // test.
            m_sourceRow = nullptr;
            book->clearSelection();
            // The selection went with the deleted row, so the moved entry becomes the current and
            // selected one.
            book->setCurrentItem(added);
            added->setSelected(true);
        }
        // The row was appended at the end and has to be sorted in; overwriting an existing row
        // needs no such step.
        m_host.reapplyListOrder(ListKind::PhoneBook);
    }
    m_host.listChanged(ListKind::PhoneBook);
    return true;
}

void CopyMoveDialog::done(int result)
{
    // Accepting, "Zpět" and closing the window all pass through done, so the setting is written in
    // each case.
    WriteSetting(Setting::CopyShowsFreeOnly,
                 m_freeOnly->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    QDialog::done(result);
}

void CopyOrMoveEntry(MainWindowHost &host, bool move)
{
    if (host.list(ListKind::PhoneBook)->rowCount() == 0 || !host.list(ListKind::PhoneBook)->selectedRow())
        return;
    CopyMoveDialog dialog(host, move, host.dialogParent());
    dialog.exec();
}

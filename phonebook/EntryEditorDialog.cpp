/*
 * Edits one phone-book entry, new or existing, and stores it in the list and, if wanted, in the
 * phone. An opener calls prepareNew or prepareEdit first; the first show then runs activate, which
 * splits the V.I.P. mark from the name and sets the limits. While the user types, the text signals
 * keep the counters and the OK button current, and guardTyping holds the lengths. OK runs store,
 * which picks storeNew or storeExisting by m_editedRow; both write the row, send it online when
 * ticked, and end in finish.
 */
#include "EntryEditorDialog.h"

#include "DialogLayout.h"
#include "NameReferences.h"
#include "PhoneBookListRows.h"
#include "PhoneBookMemory.h"
#include "PhoneBookPositions.h"
#include "PhoneBookWriter.h"
#include "SearchWindows.h"

#include "common/TextRoutines.h"
#include "host/MainWindowHost.h"
#include "lists/IconTables.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "settings/SettingsRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidgetItem>

namespace {

// The width is measured for "000/000", so the row does not shift as the counts grow, and the base
// colour is that of the window, so the box reads like a label.
QLineEdit *counterBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignLeft);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000/000")) + 8);
    QPalette face = box->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Window));
    box->setPalette(face);
    return box;
}

// Asked from the configuration on each call, so the answer follows the phone type set at that
// moment.
bool siemens()
{
    return HasSiemensPhoneBookMemories(Configuration.PhoneType);
}

} // namespace

EntryEditorDialog::EntryEditorDialog(MainWindowHost &host, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_host(host)
{
    setObjectName(QStringLiteral("Form4"));
    setModal(true);

    m_position = new QComboBox(this);
    m_position->setObjectName(QStringLiteral("ImageCombo1"));
    m_position->setEditable(true);
    m_position->setInsertPolicy(QComboBox::NoInsert);
    // A typed position stays as typed: completing "2" to a taken "21" would copy or store there.
    m_position->setCompleter(nullptr);
    m_position->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 48);
    m_vip = new QCheckBox(QStringLiteral("V.I.P."), this);
    m_vip->setObjectName(QStringLiteral("Check1"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Text1"));
    m_name->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 16);
    m_nameCount = counterBox(this, QStringLiteral("Text4(0)"));
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("Text2"));
    m_numberCount = counterBox(this, QStringLiteral("Text4(1)"));
    m_online = new QCheckBox(QStringLiteral("online"), this);
    m_online->setObjectName(QStringLiteral("Check2"));
    m_online->setToolTip(QStringLiteral("aktualizovat položku zároveň i v telefonu"));
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("Text3"));
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("LineEndHint"));
    m_hint->setVisible(false);
    m_ok = DialogButton(this, QStringLiteral("OK"), QStringLiteral("Command1"));
    m_ok->setDefault(true);
    m_back = DialogButton(this, QStringLiteral("Zpět"), QStringLiteral("Command2"));

    auto *grid = new QGridLayout;
    grid->addWidget(FieldLabel(this, QStringLiteral("Pozice"), m_position), 0, 0);
    grid->addWidget(m_position, 0, 1, Qt::AlignLeft);
    grid->addWidget(m_vip, 0, 2, 1, 2);
    grid->addWidget(FieldLabel(this, QStringLiteral("Jméno"), m_name), 1, 0);
    grid->addWidget(m_name, 1, 1);
    grid->addWidget(m_nameCount, 1, 2);
    grid->addWidget(FieldLabel(this, QStringLiteral("Tel. číslo"), m_number), 2, 0);
    grid->addWidget(m_number, 2, 1);
    grid->addWidget(m_numberCount, 2, 2);
    grid->addWidget(m_online, 2, 3);
    grid->addWidget(FieldLabel(this, QStringLiteral("Poznámka"), m_note), 3, 0);
    grid->addWidget(m_note, 3, 1, 1, 3);
    grid->addWidget(m_hint, 4, 1, 1, 3);
    LayOutBesideButtons(this, grid, {m_ok, m_back});
    QWidget *const order[] = {m_position, m_vip, m_name, m_number, m_online, m_note, m_ok, m_back};
    // Each call links two neighbours, so the eight controls need seven calls; the bound i + 1
    // keeps the last pair inside the array.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(m_position, &QComboBox::currentTextChanged, this, &EntryEditorDialog::positionChanged);
    connect(m_vip, &QCheckBox::toggled, this, &EntryEditorDialog::vipToggled);
    // textEdited comes from the user's changes only, not from setText. The guard can therefore put
    // the old text back without calling itself, and long texts set by an opener are not cut by it.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) {
        guardTyping(m_name, text, m_nameLimit, m_previousName);
        refuseLineEnds(m_name);
    });
    // textChanged comes from setText as well, so the counters and the OK button also follow texts
    // set by the program.
    connect(m_name, &QLineEdit::textChanged, this, &EntryEditorDialog::nameChanged);
    connect(m_number, &QLineEdit::textEdited, this,
            [this](const QString &text) { guardTyping(m_number, text, m_numberLimit, m_previousNumber); });
    connect(m_number, &QLineEdit::textChanged, this, &EntryEditorDialog::numberChanged);
    connect(m_note, &QLineEdit::textEdited, this, [this] { refuseLineEnds(m_note); });
    m_number->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (store())
            accept();
    });
    connect(m_back, &QPushButton::clicked, this, &QDialog::reject);
}

// The null m_editedRow is what later sends store to storeNew. Enabling the box and resetting its
// palette undo what an earlier prepareEdit set.
void EntryEditorDialog::prepareNew(const QList<int> &positions, const QString &name, const QString &number)
{
    m_editedRow = nullptr;
    m_position->setEnabled(true);
    m_position->setPalette(QPalette());
    FillPositionBox(m_position, positions);
    m_position->setCurrentIndex(0);
    m_name->setText(name);
    m_number->setText(number);
    m_note->clear();
    // Set by hand because setText does not pass through guardTyping; otherwise the first refused
    // character would bring back an old text.
    m_previousName = m_name->text();
    m_previousNumber = m_number->text();
}

// The row stays the target of the later store, so the position box gets just this one entry and is
// locked. The name may still end with its "!", which activate turns into the tick.
void EntryEditorDialog::prepareEdit(QTreeWidgetItem *row)
{
    m_editedRow = row;
    const PhoneBookRow entry = phoneBookRowOf(row);
    const int value = PositionValue(entry.position);
    m_position->clear();
    m_position->addItem(RowIcon(MemoryIconForPosition(value)), entry.position.trimmed());
    m_position->setCurrentIndex(0);
    m_position->setEnabled(false);
    QPalette face = m_position->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    m_position->setPalette(face);
    m_number->setText(entry.number);
    m_name->setText(entry.name);
    m_note->setText(entry.note);
    m_previousName = m_name->text();
    m_previousNumber = m_number->text();
}

void EntryEditorDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can get more than one show event; running activate again would overwrite the tick
    // boxes the user has changed.
    if (!m_activated)
        activate();
}

void EntryEditorDialog::activate()
{
    m_activated = true;
    m_vip->setEnabled(siemens());
    // The mark is read before anything below alters the name. For a phone without the Siemens
    // memories a final "!" is an ordinary character and stays in the name.
    const bool vip = siemens() && m_name->text().endsWith(u'!');
    // setChecked sends no signal when the state stays the same, so vipToggled is called directly
    // in that case to set the limits.
    if (m_vip->isChecked() == vip)
        vipToggled();
    else
        m_vip->setChecked(vip);
    // Tested afresh because vipToggled may have cut the mark off already. With a name limit of 10,
    // ten letters and "!" are 11 characters, are cut to the ten letters, and a blind chop would
    // then take a letter.
    if (siemens() && m_name->text().endsWith(u'!'))
        m_name->setText(m_name->text().chopped(1));
    // Brings the counters up to date with the name as it stands without its mark.
    positionChanged();
    m_online->setEnabled(Configuration.OnlinePhoneBook);
    m_online->setChecked(Configuration.OnlinePhoneBook);
    // The name may have been cut or lost its mark since it was prepared, so the guard's starting
    // texts are taken again.
    m_previousName = m_name->text();
    m_previousNumber = m_number->text();
    // An entry's position is fixed: typing goes to its name, not to the V.I.P. box, where
    // a blank would tick it.
    if (!m_position->isEnabled()) {
        // After the window's own first focus step, which takes the first control in order.
        QTimer::singleShot(0, m_name, [name = m_name] {
            name->setFocus(Qt::OtherFocusReason);
            name->selectAll();
        });
    }
}

void EntryEditorDialog::positionChanged()
{
    // The limits depend on the position and on the V.I.P. tick, so either change comes through
    // here. A text already longer than a new limit is left alone and only shows in the counter.
    const FieldLimits limits =
        EditorFieldLimits(PositionValue(m_position->currentText()), m_vip->isChecked());
    m_nameLimit = limits.name;
    m_numberLimit = limits.number;
    nameChanged();
}

void EntryEditorDialog::vipToggled()
{
    positionChanged();
    // Unlike a change of position, a change of the tick cuts a name that is too long.
    if (m_name->text().size() > m_nameLimit)
        m_name->setText(m_name->text().left(m_nameLimit));
    // Without this a refused character would restore the name as it was before the cut.
    m_previousName = m_name->text();
}

void EntryEditorDialog::nameChanged()
{
    // OK depends on the name as well as the number, so a change of name also runs the check in
    // numberChanged.
    numberChanged();
    m_nameCount->setText(QStringLiteral("%1/%2").arg(m_name->text().size()).arg(m_nameLimit));
}

void EntryEditorDialog::numberChanged()
{
    // OK needs a name and a number that IsValidNumber accepts. This also catches pasted text,
    // which the key filter does not see character by character.
    m_ok->setEnabled(!m_name->text().isEmpty() && IsValidNumber(m_number->text()));
    m_numberCount->setText(QStringLiteral("%1/%2").arg(m_number->text().size()).arg(m_numberLimit));
}

QString EntryEditorDialog::nameCounter() const
{
    return m_nameCount->text();
}

QString EntryEditorDialog::numberCounter() const
{
    return m_numberCount->text();
}

// The limits hold typing only: a longer text an opener put in stays, but no typed
// character makes a text longer than its limit.
void EntryEditorDialog::guardTyping(QLineEdit *box, const QString &text, int limit, QString &previous)
{
    // Both tests are needed. With a limit of 5, a text going from 5 to 6 characters is refused,
    // while one set to 8 by an opener may shrink to 7 although it is still too long.
    if (text.size() > limit && text.size() > previous.size()) {
        // Worked out before setText, which moves the cursor to the end. One character typed after
        // the second leaves the cursor at 3; 3 - (6 - 5) gives 2, where it stood before.
        const int cursor = box->cursorPosition() - int(text.size() - previous.size());
        box->setText(previous);
        box->setCursorPosition(qMax(0, cursor));
        platform::beep();
        return;
    }
    previous = text;
}

void EntryEditorDialog::refuseLineEnds(QLineEdit *box)
{
    if (!DropLineEnds(box))
        return;
    // The name has just been shortened behind the guard's back, so its remembered text has to
    // follow. The note has no length guard and needs nothing.
    if (box == m_name)
        m_previousName = box->text();
    m_hint->setText(QString::fromUtf16(LineEndHint));
    m_hint->setVisible(true);
}

bool EntryEditorDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the key before the number box sees it, so the text and its counter
    // stay as they are.
    if (watched == m_number && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Control characters (Ctrl+C, Ctrl+V, Ctrl+X, backspace, Enter ...) and keys
        // without a character pass; a printable character only when a number holds it.
        if (text.size() == 1 && text.at(0).unicode() >= 32 && !IsValidNumberKey(text.at(0))) {
            platform::beep();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The reverse of what activate does: the tick becomes the final "!" again. With the tick off the
// name is stored exactly as typed.
QString EntryEditorDialog::storedName() const
{
    return m_name->text() + (m_vip->isChecked() ? QStringLiteral("!") : QString());
}

bool EntryEditorDialog::store()
{
    // A failure left from an earlier attempt must not be shown again by finish.
    m_writeFailure.clear();
    // refuseLineEnds sees only what the user edits; texts put in by prepareNew or prepareEdit are
    // checked for line ends here, before they can reach the list or the phone.
    if (HoldsLineEnd(m_name->text()) || HoldsLineEnd(m_note->text())) {
        platform::messageBox(QString::fromUtf16(LineEndHint), QStringLiteral("Chyba"),
                             platform::MsgButton::Ok, platform::MsgIcon::Critical, platform::MsgButton::Ok,
                             this);
        return false;
    }
    return m_editedRow ? storeExisting() : storeNew();
}

bool EntryEditorDialog::storeNew()
{
    ReportList *book = m_host.list(ListKind::PhoneBook);
    const int value = PlainPositionValue(m_position->currentText());
    // The box is editable, so the typed value can be outside the permitted positions; nothing is
    // changed before this test.
    if (!EntryPositionAllowed(value)) {
        platform::messageBox(QStringLiteral("Zadaná pozice není v povoleném rozsahu !"),
                             QStringLiteral("Chyba"), platform::MsgButton::Ok, platform::MsgIcon::Critical,
                             platform::MsgButton::Ok, this);
        return false;
    }
    QTreeWidgetItem *row = RowWithPositionText(book, PositionText(value));
    if (row) {
        // A row without a name counts as free and is filled without asking. "No" returns false,
        // which keeps the dialog open with the typed texts.
        if (!cellText(row, PhoneBookColumn::Name).isEmpty()) {
            const platform::MsgButton answer = platform::messageBox(
                QStringLiteral("Zadaná pozice v telefonním seznamu je obsazena.\n\n"
                               "Nahradit stávající položku telefonního seznamu?"),
                QStringLiteral("Pozor"), platform::MsgButton::Yes | platform::MsgButton::No,
                platform::MsgIcon::Warning, platform::MsgButton::No, this);
            if (answer != platform::MsgButton::Yes)
                return false;
        }
        setCellText(row, PhoneBookColumn::Name, storedName());
        setCellText(row, PhoneBookColumn::Number, m_number->text());
        setCellText(row, PhoneBookColumn::Note, m_note->text());
        m_host.listChanged(ListKind::PhoneBook, ListRefresh::CaptionOnly);
        // Written to the phone while the row is still where the list has it; finish may sort the
        // rows afterwards.
        if (m_online->isChecked())
            writeOnline(row);
        finish();
        return true;
    }
    QTreeWidgetItem *added = AppendPhoneBookRow(book, value, storedName(), m_number->text(), m_note->text());
    m_host.listChanged(ListKind::PhoneBook, ListRefresh::CaptionOnly);
    if (m_online->isChecked())
        writeOnline(added);
    // With the call list active, the call row the entry was made from shows the new name at once,
    // V.I.P. mark included.
    if (m_host.currentList() == ListKind::Calls && m_callRow)
        setCellText(m_callRow, CallColumn::Name, cellText(added, PhoneBookColumn::Name));
    finish();
    return true;
}

bool EntryEditorDialog::storeExisting()
{
    ReportList *book = m_host.list(ListKind::PhoneBook);
    // The edited row has left the list, so there is nothing to store; true lets the dialog close.
    if (book->indexOfTopLevelItem(m_editedRow) < 0)
        return true;
    // Compared before the cells are overwritten below, as afterwards no difference would be found.
    // storedName carries the mark, so changing only the V.I.P. tick counts as a change too.
    const bool changed = m_note->text() != cellText(m_editedRow, PhoneBookColumn::Note) ||
                         m_number->text() != cellText(m_editedRow, PhoneBookColumn::Number) ||
                         storedName() != cellText(m_editedRow, PhoneBookColumn::Name);
    if (changed)
        m_host.listChanged(ListKind::PhoneBook, ListRefresh::CaptionOnly);
    setCellText(m_editedRow, PhoneBookColumn::Name, storedName());
    setCellText(m_editedRow, PhoneBookColumn::Number, m_number->text());
    setCellText(m_editedRow, PhoneBookColumn::Note, m_note->text());
    // An entry that was opened and confirmed without a change is not sent to the phone again.
    if (changed && m_online->isChecked())
        writeOnline(m_editedRow);
    finish();
    return true;
}

// The common end of both store paths. The rows are sorted and their marks refreshed first, and a
// failed online write is reported last, when the list behind the message already shows its final
// state.
void EntryEditorDialog::finish()
{
    m_host.reapplyListOrder(ListKind::PhoneBook);
    RefreshVipMarks(m_host.list(ListKind::PhoneBook));
    m_host.updateTabCaption(ListKind::PhoneBook);
    // The toolbar and menus follow the list (the first entry enables "Edit"); the text of
    // a failed online write stays.
    const QString message = m_host.statusPanelText(MainPanel::Message);
    m_host.refreshView();
    m_host.setStatusPanelText(MainPanel::Message, message);
    if (!m_writeFailure.isEmpty())
        platform::messageBox(m_writeFailure, QStringLiteral("Chyba"), platform::MsgButton::Ok,
                             platform::MsgIcon::Warning, platform::MsgButton::Ok, this);
}

void EntryEditorDialog::writeOnline(QTreeWidgetItem *row)
{
    ReportList *book = m_host.list(ListKind::PhoneBook);
    // The writer is given the row's place in the list counted from 1, so the row at index 4 is
    // passed as 5. The number is valid only until the list is sorted again.
    const int index = book->indexOfTopLevelItem(row) + 1;
    if (WriteEntriesToPhone(m_host, 0, index).allWritten)
        return;
    m_host.listChanged(ListKind::PhoneBook, ListRefresh::CaptionOnly);
    // Only noted here and shown by finish. The stored row is not taken back, so the failure does
    // not cost the user the typed entry.
    m_writeFailure = QStringLiteral("Položku se nepodařilo zapsat do telefonu.\n"
                                    "Změna zůstává v seznamu v počítači; zapište ji později.");
}

/*
 * Copies phone-book rows into a held list and writes them back from there. The dialog fixes the
 * number of held rows and the free positions when it is built, so neither list should change while
 * it is open. checkOptions keeps the OK button in step with the chosen option; paste then works
 * out a target position for each held row, overwrites the row found there or appends one. Inside
 * that loop only the caption is refreshed, while sorting and the full refresh follow once at the
 * end.
 */
#include "PasteDialog.h"

#include "DialogLayout.h"
#include "PhoneBookListRows.h"
#include "PhoneBookPositions.h"
#include "platform/WaitCursor.h"

#include "host/MainWindowHost.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

void CopySelectedEntries(MainWindowHost &host)
{
    ReportList *clipboard = host.clipboardList();
    // Clearing comes first, so copying with nothing selected leaves the clipboard empty.
    clipboard->clear();
    for (QTreeWidgetItem *row : SelectedRowsInOrder(host.list(ListKind::PhoneBook))) {
        // A QTreeWidgetItem can belong to one tree only, hence new items, which the clipboard list
        // owns once they are added. Only the texts are taken over; icons and data roles stay
        // behind.
        auto *held = new QTreeWidgetItem;
        for (int column = 0; column < row->columnCount(); ++column)
            held->setText(column, row->text(column));
        clipboard->addTopLevelItem(held);
    }
}

void CutSelectedEntries(MainWindowHost &host)
{
    // The copy has to come first, because the loop below blanks the very texts it reads.
    CopySelectedEntries(host);
    for (QTreeWidgetItem *row : SelectedRowsInOrder(host.list(ListKind::PhoneBook))) {
        // The position column is left out on purpose of the loop: RowWithPositionText can still
        // find the emptied row when the entries are pasted back to their original positions.
        for (const PhoneBookColumn column :
             {PhoneBookColumn::Name, PhoneBookColumn::Number, PhoneBookColumn::Vip, PhoneBookColumn::Note})
            setCellText(row, column, QString());
    }
    host.listChanged(ListKind::PhoneBook);
}

void PasteEntries(MainWindowHost &host)
{
    if (host.clipboardList()->rowCount() == 0)
        return;
    PasteDialog dialog(host, host.dialogParent());
    dialog.exec();
}

PasteDialog::PasteDialog(MainWindowHost &host, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_host(host), m_count(host.clipboardList()->rowCount())
{
    setObjectName(QStringLiteral("Form18"));
    setModal(true);
    setWindowTitle(QStringLiteral("Vložit záznamy (%1)").arg(m_count));

    auto *frame = new QGroupBox(QStringLiteral("Kam "), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    m_toFree = new QRadioButton(QStringLiteral("na volné pozice"), frame);
    m_toFree->setObjectName(QStringLiteral("Option1"));
    m_toOriginal = new QRadioButton(QStringLiteral("na původní pozice"), frame);
    m_toOriginal->setObjectName(QStringLiteral("Option2"));
    m_fromStart = new QRadioButton(QStringLiteral("od pozice"), frame);
    m_fromStart->setObjectName(QStringLiteral("Option3"));
    m_start = new QLineEdit(frame);
    m_start->setObjectName(QStringLiteral("Text1"));
    m_start->setMaxLength(3);
    m_start->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    m_free = new QComboBox(this);
    m_free->setObjectName(QStringLiteral("Combo1"));
    // Stays hidden and serves as a store: entry k holds the free position that held row k will
    // get.
    m_free->hide();
    m_ok = DialogButton(this, QStringLiteral("OK"), QStringLiteral("Command1"));
    m_ok->setDefault(true);
    m_back = DialogButton(this, QStringLiteral("Zpět"), QStringLiteral("Command2"));

    auto *options = new QGridLayout(frame);
    options->addWidget(m_toFree, 0, 0, 1, 2);
    options->addWidget(m_toOriginal, 1, 0, 1, 2);
    options->addWidget(m_fromStart, 2, 0);
    options->addWidget(m_start, 2, 1, Qt::AlignLeft);
    auto *fields = new QVBoxLayout;
    fields->addWidget(frame);
    LayOutBesideButtons(this, fields, {m_ok, m_back});
    m_toFree->setChecked(true);

    {
        // The block ends the life of the wait cursor object before the dialog goes on to be used.
        const platform::WaitCursor hourglass;
        host.setStatusPanelText(MainPanel::Message, QStringLiteral("Moment, zjišťuji volné pozice ..."));
        for (const int p : FreeListPositions(host.list(ListKind::PhoneBook)))
            m_free->addItem(QString::number(p));
        host.setStatusPanelText(MainPanel::Message, QString());
    }
    // With 5 held rows and 3 free positions this option is disabled and the original positions are
    // chosen instead. That way a paste to free positions cannot run past the end of the combo box.
    m_toFree->setEnabled(m_free->count() >= m_count);
    if (m_free->count() < m_count)
        m_toOriginal->setChecked(true);
    // Nothing is connected yet, so the first state of the start box and OK has to be set by hand.
    checkOptions();

    // Switching options emits toggled twice, for the button going off and the one going on;
    // checkOptions only derives its result from the present state, so the extra call changes
    // nothing.
    for (QRadioButton *option : {m_toFree, m_toOriginal, m_fromStart})
        connect(option, &QRadioButton::toggled, this, &PasteDialog::checkOptions);
    connect(m_start, &QLineEdit::textChanged, this, &PasteDialog::checkOptions);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (paste())
            accept();
    });
    connect(m_back, &QPushButton::clicked, this, &QDialog::reject);
}

void PasteDialog::checkOptions()
{
    const bool from = m_fromStart->isChecked();
    m_start->setEnabled(from);
    m_ok->setEnabled(!from || PasteStartAllowed(PositionValue(m_start->text()), m_count));
}

bool PasteDialog::paste()
{
    // paste can be called from outside the dialog too, so it repeats the check instead of relying
    // on a click on OK.
    if (!m_ok->isEnabled())
        return false;
    // These two options can land on occupied positions, so the user is asked, with No as the
    // default; free positions need no question.
    if (m_toOriginal->isChecked() || m_fromStart->isChecked()) {
        const platform::MsgButton answer =
            platform::messageBox(QStringLiteral("Opravdu původní pozice přepsat ?"), QStringLiteral("Pozor"),
                                 platform::MsgButton::Yes | platform::MsgButton::No,
                                 platform::MsgIcon::Warning, platform::MsgButton::No, this);
        if (answer != platform::MsgButton::Yes)
            return false;
    }
    const platform::WaitCursor hourglass;
    m_host.setStatusPanelText(MainPanel::Message, QStringLiteral("Moment ..."));
    ReportList *book = m_host.list(ListKind::PhoneBook);
    const ReportList *clipboard = m_host.clipboardList();
    const int start = PositionValue(m_start->text());
    for (int k = 0; k < m_count; ++k) {
        const QTreeWidgetItem *held = clipboard->row(k);
        int p = 0;
        if (m_toFree->isChecked())
            p = m_free->itemText(k).toInt();
        else if (m_toOriginal->isChecked())
            p = PositionValue(cellText(held, PhoneBookColumn::Position));
        else
            p = PasteTarget(start, k);
        // A held row without a usable target is passed over, and the rows after it are still
        // pasted.
        if (p <= 0)
            continue;
        m_host.setStatusPanelText(MainPanel::Message, QStringLiteral("... vkládám #") + QString::number(p));
        // The row is found by its position text, since its index in the list depends on the
        // current sorting.
        if (QTreeWidgetItem *row = RowWithPositionText(book, PositionText(p)))
            CopyEntryFields(held, row);
        else
            AppendPhoneBookRow(book, p, cellText(held, PhoneBookColumn::Name),
                               cellText(held, PhoneBookColumn::Number),
                               cellText(held, PhoneBookColumn::Note));
        m_host.listChanged(ListKind::PhoneBook, ListRefresh::CaptionOnly);
    }
    m_host.setStatusPanelText(MainPanel::Message, QString());
    m_host.reapplyListOrder(ListKind::PhoneBook);
    m_host.listChanged(ListKind::PhoneBook);
    return true;
}

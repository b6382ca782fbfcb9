/*
 * Shows the list's alarm and the phone's record one above the other and offers five answers as
 * buttons. Each button hands its answer to choose, which stores it and accepts the dialog. The
 * caller therefore runs the dialog first and reads answer() afterwards.
 */
#include "AlarmCollisionDialog.h"

#include "lists/IconTables.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

// The picture and four fields of one side: date and time, active, repetition, note.
void addSide(QGridLayout *grid, int line, const AlarmRow &row, bool showFields, const QString &prefix)
{
    auto *picture = new QLabel;
    picture->setObjectName(prefix + QStringLiteral("Picture"));
    // The question mark stands in for the type picture when the side has no fields to show or its
    // row has no type.
    const QIcon icon = showFields && row.typeIcon > 0
                           ? AlarmTypeIcon(row.typeIcon)
                           : picture->style()->standardIcon(QStyle::SP_MessageBoxQuestion);
    picture->setPixmap(icon.pixmap(16, 16));
    grid->addWidget(picture, line, 0);
    const QString texts[] = {row.dateTime, row.active, row.repetition, row.note};
    const char *names[] = {"DateTime", "Active", "Repetition", "Note"};
    for (int i = 0; i < 4; ++i) {
        auto *field = new QLineEdit(texts[i]);
        field->setObjectName(prefix + QString::fromLatin1(names[i]));
        field->setReadOnly(true);
        field->setVisible(showFields);
        grid->addWidget(field, line, i + 1);
    }
    // Column 4 holds the note, the longest text, so it takes the spare width.
    grid->setColumnStretch(4, 1);
}

} // namespace

AlarmCollisionDialog::AlarmCollisionDialog(const AlarmRow &listRow, const AlarmRow &phoneRecord,
                                           bool phoneSlotEmpty, int slot, int freeRow, QWidget *parent)
    : QDialog(parent,
              Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmAlm_"));
    setWindowTitle(QStringLiteral("Načítání alarmů - kolize položek"));
    setModal(true);

    auto *grid = new QGridLayout;
    auto *top = new QLabel(QStringLiteral("Přepsat položku v seznamu :"));
    auto *slotLabel = new QLabel(QStringLiteral("#") + QString::number(slot));
    slotLabel->setObjectName(QStringLiteral("SlotLabel"));
    grid->addWidget(top, 0, 0, 1, 4);
    grid->addWidget(slotLabel, 0, 4, Qt::AlignRight);
    addSide(grid, 1, listRow, true, QStringLiteral("List"));
    auto *phoneLabel = new QLabel(phoneSlotEmpty ? QStringLiteral("prázdnou položkou z telefonu = smazat")
                                                 : QStringLiteral("položkou z telefonu :"));
    phoneLabel->setObjectName(QStringLiteral("PhoneLabel"));
    grid->addWidget(phoneLabel, 2, 0, 1, 5);
    addSide(grid, 3, phoneRecord, !phoneSlotEmpty, QStringLiteral("Phone"));

    auto *buttons = new QHBoxLayout;
    // The order on screen differs from the enum's values, and the object name follows the value:
    // "Přepsat" stands first but is named "Command3", while "Storno" stands last as "Command0".
    const struct
    {
        const char16_t *caption;
        AlarmCollisionAnswer answer;
    } order[] = {
        {u"&Přepsat", AlarmCollisionAnswer::Overwrite}, {u"Přepsat &vše", AlarmCollisionAnswer::OverwriteAll},
        {u"Pře&skočit", AlarmCollisionAnswer::Skip},    {u"Přesu&nout", AlarmCollisionAnswer::Move},
        {u"Storno", AlarmCollisionAnswer::Cancel},
    };
    for (const auto &entry : order) {
        auto *button = new QPushButton(QString::fromUtf16(entry.caption));
        button->setObjectName(QStringLiteral("Command") + QString::number(int(entry.answer)));
        // Keeps any of the buttons from becoming the dialog's default, which Enter would press.
        button->setAutoDefault(false);
        const AlarmCollisionAnswer answer = entry.answer;
        connect(button, &QPushButton::clicked, this, [this, answer] { choose(answer); });
        if (answer == AlarmCollisionAnswer::Move) {
            button->setToolTip(QStringLiteral("Položku v seznamu přesunout na prázdnou pozici a pak načíst"));
            // Moving needs an empty row to move to; freeRow 0 means there is none, so the button
            // stays grey.
            button->setEnabled(freeRow > 0);
        }
        buttons->addWidget(button);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The window follows the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Esc and the close box leave the answer at "Storno".
}

void AlarmCollisionDialog::choose(AlarmCollisionAnswer answer)
{
    // The dialog is accepted for "Storno" as well, so its result code does not tell the answers
    // apart; answer() does.
    m_answer = answer;
    accept();
}

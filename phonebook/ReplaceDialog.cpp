#include "ReplaceDialog.h"

#include "FindDialog.h"
#include "ListSearch.h"
#include "PhoneBookPositions.h"
#include "SearchWindows.h"

#include "common/TextRoutines.h"
#include "mainwindow/ListRowItems.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/ReportList.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

ReplaceDialog::ReplaceDialog(MainWindowHost &host, QWidget *parent)
    : QDialog(parent, SearchWindowFlags()), m_host(host)
{
    setObjectName(QStringLiteral("Form11a"));
    setWindowTitle(QStringLiteral("Nahradit text "));
    setModal(false);

    m_text = new SelectAllLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 18);
    m_replacement = new SelectAllLineEdit(this);
    m_replacement->setObjectName(QStringLiteral("Text2"));
    const char16_t *columnCaptions[] = {u"&Jméno", u"&Telefon", u"&Poznámka"};
    for (int i = 0; i < 3; ++i) {
        m_columns[static_cast<size_t>(i)] = new QCheckBox(QString::fromUtf16(columnCaptions[i]), this);
        m_columns[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Check2(%1)").arg(i));
        m_columns[static_cast<size_t>(i)]->setChecked(true);
    }
    m_case = new QCheckBox(QStringLiteral("&Rozlišovat malá / VELKÁ"), this);
    m_case->setObjectName(QStringLiteral("Check1"));
    const char16_t *buttonCaptions[] = {FindFirstCaption, u"Na&hradit", u"Nahradit &vše"};
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = new QPushButton(QString::fromUtf16(buttonCaptions[i]), this);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        b->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Nahradit vše")) + 24);
        connect(b, &QPushButton::clicked, this, [this, i] { press(i); });
        m_buttons[static_cast<size_t>(i)] = b;
    }
    m_buttons[0]->setDefault(true);
    m_buttons[1]->setEnabled(false);
    m_back = new QPushButton(QStringLiteral("Zpět"), this);
    m_back->setObjectName(QStringLiteral("Command2"));

    auto *fields = new QGridLayout;
    auto *textLabel = new QLabel(QStringLiteral("Hledaný text"), this);
    textLabel->setBuddy(m_text);
    auto *replacementLabel = new QLabel(QStringLiteral("Nahradit čím"), this);
    replacementLabel->setBuddy(m_replacement);
    fields->addWidget(textLabel, 0, 0);
    fields->addWidget(m_text, 0, 1);
    fields->addWidget(replacementLabel, 1, 0);
    fields->addWidget(m_replacement, 1, 1);
    auto *columns = new QHBoxLayout;
    columns->addWidget(new QLabel(QStringLiteral("Nahradit v"), this));
    for (QCheckBox *box : m_columns)
        columns->addWidget(box);
    fields->addLayout(columns, 2, 1);
    fields->addWidget(m_case, 3, 1);
    auto *note = new QLabel(QStringLiteral("\"Dlouhé\" položky jsou zkráceny dle příslušné maximální délky"), this);
    fields->addWidget(note, 4, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : m_buttons)
        buttons->addWidget(b);
    buttons->addWidget(m_back);
    buttons->addStretch();
    auto *outer = new QHBoxLayout(this);
    outer->addLayout(fields);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_text, &QLineEdit::textChanged, this, &ReplaceDialog::textChanged);
    connect(m_replacement, &QLineEdit::textEdited, this, [this] { DropLineEnds(m_replacement); });
    connect(m_back, &QPushButton::clicked, this, &ReplaceDialog::closeDialog);
    textChanged();
}

void ReplaceDialog::showModeless()
{
    m_host.state().ReplaceDialogOpen = true;
    show();
    raise();
    activateWindow();
    m_text->setFocus();
}

void ReplaceDialog::textChanged()
{
    const bool any = !m_text->text().isEmpty();
    m_buttons[0]->setEnabled(any);
    m_buttons[2]->setEnabled(any);
    m_buttons[0]->setText(QString::fromUtf16(FindFirstCaption));
}

void ReplaceDialog::press(int index)
{
    // The window serves the phone book only; on another tab a press does nothing.
    if (m_host.currentList() != ListKind::PhoneBook || index < 0 || index > 2)
        return;
    ReportList *book = m_host.list(ListKind::PhoneBook);
    m_count = 0;
    m_numberError = false;
    m_changed = false;
    m_host.setStatusPanelText(1, QString());
    if (index == 1) {
        QTreeWidgetItem *current = book->currentItem();
        if (current)
            replaceInEntry(current);
        if (m_count > 0 || m_changed)
            m_host.setModified(ListKind::PhoneBook, true);
        if (m_numberError)
            return;
    }
    if (index == 0 || index == 1) {
        find();
    } else {
        for (int i = 0; i < book->rowCount(); ++i)
            replaceInEntry(book->row(i));
        if (m_count > 0 || m_changed)
            m_host.setModified(ListKind::PhoneBook, true);
        platform::messageBox(QStringLiteral("Počet provedených záměn :  %1    ").arg(m_count),
                             QStringLiteral("Nahradit"), platform::MsgButton::Ok, platform::MsgIcon::Information,
                             platform::MsgButton::Ok, this);
        textChanged();
        m_text->setFocus();
    }
    m_host.updateTabCaption(ListKind::PhoneBook);
    ShowRowPosition(m_host, book, book->currentItem());
}

bool ReplaceDialog::find()
{
    ReportList *book = m_host.list(ListKind::PhoneBook);
    const bool further = m_buttons[0]->text() == QString::fromUtf16(FindNextCaption);
    int start = 0;
    if (further)
        start = book->currentItem() ? book->indexOfTopLevelItem(book->currentItem()) + 1 : 0;
    for (int i = start; i < book->rowCount(); ++i) {
        QTreeWidgetItem *row = book->row(i);
        for (int column = 1; column < book->columnCount(); ++column) {
            if (CellHoldsText(row->text(column), m_text->text(), m_case->isChecked())) {
                m_buttons[0]->setText(QString::fromUtf16(FindNextCaption));
                m_buttons[1]->setEnabled(true);
                MakeCurrentRow(m_host, book, row);
                return true;
            }
        }
    }
    platform::messageBox(further ? QStringLiteral("Další výskyt hledaného textu nenalezen.")
                                 : QStringLiteral("Hledaný text nebyl nalezen."),
                         QStringLiteral("Nahradit"), platform::MsgButton::Ok, platform::MsgIcon::Information,
                         platform::MsgButton::Ok, this);
    m_buttons[1]->setEnabled(false);
    textChanged();
    m_text->setFocus();
    return false;
}

void ReplaceDialog::replaceInEntry(QTreeWidgetItem *row)
{
    const QString what = m_text->text();
    const QString with = m_replacement->text();
    const bool matchCase = m_case->isChecked();
    const FieldLimits limits = StoredFieldLimits(PositionValue(cellText(row, PhoneBookColumn::Position)));
    const PhoneBookColumn columns[] = {PhoneBookColumn::Name, PhoneBookColumn::Number, PhoneBookColumn::Note};
    for (int i = 0; i < 3; ++i) {
        const PhoneBookColumn column = columns[i];
        const QString cell = cellText(row, column);
        if (!m_columns[static_cast<size_t>(i)]->isChecked() || !CellHoldsText(cell, what, matchCase))
            continue;
        const QString replaced = ReplaceEveryOccurrence(cell, what, with, matchCase);
        QString stored = replaced;
        if (column == PhoneBookColumn::Name) {
            stored = replaced.left(limits.name);
            ++m_count;
        } else if (column == PhoneBookColumn::Number) {
            if (!IsValidNumber(replaced)) {
                if (!m_numberError) {
                    m_numberError = true;
                    platform::beep();
                    m_host.setStatusPanelText(1, QStringLiteral("Chyba při záměně tel. čísla !!!"));
                }
                continue;
            }
            stored = replaced.left(limits.number);
            ++m_count;
        }
        if (stored != cell) {
            setCellText(row, column, stored);
            m_changed = true;
        }
    }
}

void ReplaceDialog::closeDialog()
{
    m_text->setFocus();
    m_buttons[0]->setText(QString::fromUtf16(FindFirstCaption));
    m_buttons[1]->setEnabled(false);
    m_host.state().ReplaceDialogOpen = false;
    hide();
    m_host.refreshView();
}

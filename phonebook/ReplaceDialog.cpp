/*
 * Builds the replace form and supplies the steps of a find-and-replace run that are its own: which
 * row is a hit and how a row is changed. The base class PhoneBookStepWindow gets the window's
 * texts in its constructor and is told through searchChanged whether there is a search text. The
 * options are read from the boxes at each call, so a change there takes effect with the next row
 * handled.
 */
#include "ReplaceDialog.h"

#include "ListSearch.h"
#include "PhoneBookPositions.h"
#include "SearchWindows.h"

#include "common/TextRoutines.h"
#include "host/MainWindowHost.h"
#include "lists/ListRowItems.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidgetItem>

ReplaceDialog::ReplaceDialog(MainWindowHost &host, QWidget *parent)
    : PhoneBookStepWindow(host,
                          {QStringLiteral("Form11a"), QStringLiteral("Nahradit text "),
                           QStringLiteral("Na&hradit"), QStringLiteral("Nahradit &vše"),
                           QStringLiteral("Nahradit"), QStringLiteral("Hledaný text nebyl nalezen."),
                           QStringLiteral("Další výskyt hledaného textu nenalezen.")},
                          &host.state().ReplaceDialogOpen, parent)
{
    m_text = new SelectAllLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 18);
    m_replacement = new SelectAllLineEdit(this);
    m_replacement->setObjectName(QStringLiteral("Text2"));
    const char16_t *columnCaptions[] = {u"&Jméno", u"&Telefon", u"&Poznámka"};
    for (int i = 0; i < 3; ++i) {
        // The box order, name, number and note, must match the columns array in changeEntry, which
        // shares the index.
        m_columns[static_cast<size_t>(i)] = new QCheckBox(QString::fromUtf16(columnCaptions[i]), this);
        m_columns[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Check2(%1)").arg(i));
        m_columns[static_cast<size_t>(i)]->setChecked(true);
    }
    m_case = new QCheckBox(QStringLiteral("&Rozlišovat malá / VELKÁ"), this);
    m_case->setObjectName(QStringLiteral("Check1"));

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
    for (QCheckBox *box : m_columns)
        columns->addWidget(box);
    fields->addWidget(new QLabel(QStringLiteral("Nahradit v"), this), 2, 0);
    fields->addLayout(columns, 2, 1);
    fields->addWidget(m_case, 3, 1);
    fields->addWidget(
        new QLabel(QStringLiteral("\"Dlouhé\" položky jsou zkráceny dle příslušné maximální délky"), this), 4,
        0, 1, 2);
    layOut(fields);

    connect(m_text, &QLineEdit::textChanged, this, &ReplaceDialog::refreshButtons);
    // textEdited comes only from the user's own editing, so the setText in DropLineEnds does not
    // call this again.
    connect(m_replacement, &QLineEdit::textEdited, this, [this] { DropLineEnds(m_replacement); });
    refreshButtons();
}

// The search text is not trimmed: a single blank counts as a text to look for.
void ReplaceDialog::refreshButtons()
{
    const bool any = !m_text->text().isEmpty();
    searchChanged(any, any);
}

// Columns from 1 on are compared whatever column boxes are ticked; changeEntry is where those
// apply.
bool ReplaceDialog::isHit(const QTreeWidgetItem *row) const
{
    for (int column = 1; column < row->columnCount(); ++column) {
        if (CellHoldsText(row->text(column), m_text->text(), m_case->isChecked()))
            return true;
    }
    return false;
}

void ReplaceDialog::changeEntry(QTreeWidgetItem *row)
{
    const QString what = m_text->text();
    const QString with = m_replacement->text();
    const bool matchCase = m_case->isChecked();
    // The limits depend on the row's position, so they are fetched anew for each row.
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
            // With a limit of 14, replacing "old" by "building" in "Office old" gives "Office
            // building", 15 characters, which is stored as "Office buildin".
            stored = replaced.left(limits.name);
            countChange();
        } else if (column == PhoneBookColumn::Number) {
            // A number cut at the memory's limit would dial someone else: it stays as it was.
            if (!IsValidNumber(replaced) || replaced.size() > limits.number) {
                reportInvalidNumber();
                // Only the number is given up: a name already replaced stays, and the note is
                // still handled.
                continue;
            }
            countChange();
        }
        // A name or number replaced by the same text has been counted above but does not reach
        // markChanged.
        if (stored != cell) {
            setCellText(row, column, stored);
            markChanged();
        }
    }
}

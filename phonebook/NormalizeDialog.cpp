/*
 * Supplies what is particular to normalising within a PhoneBookStepWindow: which row is a hit, how
 * it is changed and when the buttons may be used. The hit test and the change read the two boxes
 * at the moment they run, so an edited threshold or prefix counts from the next row on. The boxes
 * are filled from the settings on construction and written back on destruction.
 */
#include "NormalizeDialog.h"

#include "ListSearch.h"
#include "PhoneBookPositions.h"
#include "SearchWindows.h"

#include "common/TextRoutines.h"
#include "host/MainWindowHost.h"
#include "lists/ListRowItems.h"
#include "settings/SettingKeys.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidgetItem>

NormalizeDialog::NormalizeDialog(MainWindowHost &host, QWidget *parent)
    : PhoneBookStepWindow(host,
                          {QStringLiteral("Form11b"), QStringLiteral("Normalizace tel. čísel"),
                           QStringLiteral("Nor&malizovat"), QStringLiteral("Normal. &vše"),
                           QStringLiteral("Normalizovat"),
                           QStringLiteral("Číslo k normalizaci nebylo nalezeno."),
                           QStringLiteral("Další číslo k normalizaci nebylo nalezeno.")},
                          &host.state().NormalizeDialogOpen, parent)
{
    m_threshold = new SelectAllLineEdit(this);
    m_threshold->setObjectName(QStringLiteral("Text2"));
    m_threshold->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    m_prefix = new SelectAllLineEdit(this);
    m_prefix->setObjectName(QStringLiteral("Text1"));
    m_prefix->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12);

    auto *threshold = new QHBoxLayout;
    threshold->addWidget(new QLabel(QStringLiteral("U čísel delších než"), this));
    threshold->addWidget(m_threshold);
    threshold->addWidget(new QLabel(QStringLiteral("zn."), this));
    threshold->addStretch();
    auto *fields = new QGridLayout;
    fields->addLayout(threshold, 0, 0, 1, 2);
    auto *prefixLabel = new QLabel(QStringLiteral("předsadit"), this);
    prefixLabel->setBuddy(m_prefix);
    fields->addWidget(prefixLabel, 1, 0);
    fields->addWidget(m_prefix, 1, 1);
    fields->addWidget(
        new QLabel(QStringLiteral("Normalizována jsou pouze čísla nezačínající zadaným textem"), this), 2, 0,
        1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Čísla jsou zkrácena dle maxima"), this), 3, 0, 1, 2);
    layOut(fields);

    // The texts are loaded before the signals are connected, so loading causes no refresh; the
    // explicit call at the end sets the buttons once.
    m_threshold->setText(ReadSetting(Setting::NormaliseLength));
    m_prefix->setText(ReadSetting(Setting::NormalisePrefix));
    connect(m_threshold, &QLineEdit::textChanged, this, &NormalizeDialog::refreshButtons);
    connect(m_prefix, &QLineEdit::textChanged, this, &NormalizeDialog::refreshButtons);
    // textEdited is emitted for the user's edits only, not for setText, so a text set by code does
    // not come back here.
    connect(m_prefix, &QLineEdit::textEdited, this, [this] { DropLineEnds(m_prefix); });
    refreshButtons();
}

NormalizeDialog::~NormalizeDialog()
{
    // QWidget's destructor deletes the child widgets after this body has run, so both boxes can
    // still be read.
    saveBoxes();
}

void NormalizeDialog::saveBoxes()
{
    WriteSetting(Setting::NormaliseLength, m_threshold->text());
    WriteSetting(Setting::NormalisePrefix, m_prefix->text());
}

void NormalizeDialog::refreshButtons()
{
    // A number in the threshold box is enough for the first condition; the second also needs a
    // prefix that IsValidNumber accepts.
    const bool threshold = IsLocaleNumber(m_threshold->text());
    searchChanged(threshold, threshold && IsValidNumber(m_prefix->text()));
}

bool NormalizeDialog::isHit(const QTreeWidgetItem *row) const
{
    return NumberWantsPrefix(cellText(row, PhoneBookColumn::Number), ThresholdValue(m_threshold->text()),
                             m_prefix->text());
}

void NormalizeDialog::changeEntry(QTreeWidgetItem *row)
{
    // The prefix goes in as typed, though isHit compares it trimmed: "+42" before "0601234567"
    // gives "+420601234567".
    const QString normalized = m_prefix->text() + cellText(row, PhoneBookColumn::Number);
    // The limits are looked up by the row's own position, not taken as one value for the whole
    // book.
    const FieldLimits limits = StoredFieldLimits(PositionValue(cellText(row, PhoneBookColumn::Position)));
    // A number cut at the memory's limit would dial someone else: it stays as it was.
    if (!IsValidNumber(normalized) || normalized.size() > limits.number) {
        reportInvalidNumber();
        return;
    }
    setCellText(row, PhoneBookColumn::Number, normalized);
    countChange();
}

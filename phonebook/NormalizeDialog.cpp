#include "NormalizeDialog.h"

#include "FindDialog.h"
#include "ListSearch.h"
#include "PhoneBookPositions.h"
#include "SearchWindows.h"

#include "common/TextRoutines.h"
#include "mainwindow/ListRowItems.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/ReportList.h"
#include "platform/Dialogs.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

NormalizeDialog::NormalizeDialog(MainWindowHost &host, QWidget *parent)
    : QDialog(parent, SearchWindowFlags()), m_host(host)
{
    setObjectName(QStringLiteral("Form11b"));
    setWindowTitle(QStringLiteral("Normalizace tel. čísel"));
    setModal(false);

    m_threshold = new SelectAllLineEdit(this);
    m_threshold->setObjectName(QStringLiteral("Text2"));
    m_threshold->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    m_prefix = new SelectAllLineEdit(this);
    m_prefix->setObjectName(QStringLiteral("Text1"));
    m_prefix->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12);
    const char16_t *captions[] = {FindFirstCaption, u"Nor&malizovat", u"Normal. &vše"};
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = new QPushButton(QString::fromUtf16(captions[i]), this);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        b->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Normalizovat")) + 24);
        connect(b, &QPushButton::clicked, this, [this, i] { press(i); });
        m_buttons[static_cast<size_t>(i)] = b;
    }
    m_buttons[0]->setDefault(true);
    m_buttons[1]->setEnabled(false);
    m_back = new QPushButton(QStringLiteral("Zpět"), this);
    m_back->setObjectName(QStringLiteral("Command2"));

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
    fields->addWidget(new QLabel(QStringLiteral("Normalizována jsou pouze čísla nezačínající zadaným textem"), this),
                      2, 0, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Čísla jsou zkrácena dle maxima"), this), 3, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : m_buttons)
        buttons->addWidget(b);
    buttons->addWidget(m_back);
    buttons->addStretch();
    auto *outer = new QHBoxLayout(this);
    outer->addLayout(fields);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    platform::SettingsStore &store = platform::SettingsStore::instance();
    m_threshold->setText(store.read(QStringLiteral("General"), QStringLiteral("NormalLen"), QStringLiteral("4")));
    m_prefix->setText(store.read(QStringLiteral("General"), QStringLiteral("NormalText"), QStringLiteral("+42")));
    connect(m_threshold, &QLineEdit::textChanged, this, &NormalizeDialog::textChanged);
    connect(m_prefix, &QLineEdit::textChanged, this, &NormalizeDialog::textChanged);
    connect(m_prefix, &QLineEdit::textEdited, this, [this] { DropLineEnds(m_prefix); });
    connect(m_back, &QPushButton::clicked, this, &NormalizeDialog::closeDialog);
    textChanged();
}

NormalizeDialog::~NormalizeDialog()
{
    platform::SettingsStore &store = platform::SettingsStore::instance();
    store.write(QStringLiteral("General"), QStringLiteral("NormalLen"), m_threshold->text());
    store.write(QStringLiteral("General"), QStringLiteral("NormalText"), m_prefix->text());
}

void NormalizeDialog::showModeless()
{
    m_host.state().NormalizeDialogOpen = true;
    show();
    raise();
    activateWindow();
    m_prefix->setFocus();
}

void NormalizeDialog::textChanged()
{
    const bool threshold = IsLocaleNumber(m_threshold->text());
    m_buttons[0]->setEnabled(threshold);
    m_buttons[2]->setEnabled(threshold && IsValidNumber(m_prefix->text()));
    m_buttons[0]->setText(QString::fromUtf16(FindFirstCaption));
}

bool NormalizeDialog::qualifies(const QTreeWidgetItem *row) const
{
    return NumberWantsPrefix(cellText(row, PhoneBookColumn::Number), ThresholdValue(m_threshold->text()),
                             m_prefix->text());
}

void NormalizeDialog::press(int index)
{
    // The window serves the phone book only; on another tab a press does nothing.
    if (m_host.currentList() != ListKind::PhoneBook || index < 0 || index > 2)
        return;
    ReportList *book = m_host.list(ListKind::PhoneBook);
    m_count = 0;
    m_numberError = false;
    m_host.setStatusPanelText(1, QString());
    if (index == 1) {
        if (QTreeWidgetItem *current = book->currentItem())
            normalizeEntry(current);
        if (m_count > 0)
            m_host.setModified(ListKind::PhoneBook, true);
        if (m_numberError)
            return;
    }
    if (index == 0 || index == 1) {
        find();
    } else {
        for (int i = 0; i < book->rowCount(); ++i) {
            if (qualifies(book->row(i)))
                normalizeEntry(book->row(i));
        }
        if (m_count > 0)
            m_host.setModified(ListKind::PhoneBook, true);
        platform::messageBox(QStringLiteral("Počet provedených záměn :  %1    ").arg(m_count),
                             QStringLiteral("Normalizovat"), platform::MsgButton::Ok,
                             platform::MsgIcon::Information, platform::MsgButton::Ok, this);
        textChanged();
        m_prefix->setFocus();
    }
    m_host.updateTabCaption(ListKind::PhoneBook);
    ShowRowPosition(m_host, book, book->currentItem());
}

void NormalizeDialog::find()
{
    ReportList *book = m_host.list(ListKind::PhoneBook);
    const bool further = m_buttons[0]->text() == QString::fromUtf16(FindNextCaption);
    int start = 0;
    if (further)
        start = book->currentItem() ? book->indexOfTopLevelItem(book->currentItem()) + 1 : 0;
    for (int i = start; i < book->rowCount(); ++i) {
        if (qualifies(book->row(i))) {
            m_buttons[0]->setText(QString::fromUtf16(FindNextCaption));
            m_buttons[1]->setEnabled(true);
            MakeCurrentRow(m_host, book, book->row(i));
            return;
        }
    }
    platform::messageBox(further ? QStringLiteral("Další číslo k normalizaci nebylo nalezeno.")
                                 : QStringLiteral("Číslo k normalizaci nebylo nalezeno."),
                         QStringLiteral("Normalizovat"), platform::MsgButton::Ok, platform::MsgIcon::Information,
                         platform::MsgButton::Ok, this);
    m_buttons[1]->setEnabled(false);
    textChanged();
    m_prefix->setFocus();
}

void NormalizeDialog::normalizeEntry(QTreeWidgetItem *row)
{
    const QString normalized = m_prefix->text() + cellText(row, PhoneBookColumn::Number);
    if (!IsValidNumber(normalized)) {
        if (!m_numberError) {
            m_numberError = true;
            platform::beep();
            m_host.setStatusPanelText(1, QStringLiteral("Chyba při záměně tel. čísla !!!"));
        }
        return;
    }
    const FieldLimits limits = StoredFieldLimits(PositionValue(cellText(row, PhoneBookColumn::Position)));
    setCellText(row, PhoneBookColumn::Number, normalized.left(limits.number));
    ++m_count;
}

void NormalizeDialog::closeDialog()
{
    m_prefix->setFocus();
    m_buttons[0]->setText(QString::fromUtf16(FindFirstCaption));
    m_buttons[1]->setEnabled(false);
    m_host.state().NormalizeDialogOpen = false;
    hide();
    m_host.refreshView();
}

/*
 * Searches the rows of whichever list is active, either stepping from hit to hit or selecting all
 * hits at once. The caption of the find button is the search state: the first caption starts at
 * the top row, the next caption goes on below the current row. Editing the text or closing the
 * window sets it back to the first. The host's FindDialogOpen flag is set on showing and cleared
 * on closing, so both paths must go through the methods here.
 */
#include "FindDialog.h"

#include "DialogLayout.h"
#include "ListSearch.h"
#include "SearchWindows.h"

#include "host/MainWindowHost.h"
#include "lists/ReportList.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

FindDialog::FindDialog(MainWindowHost &host, QWidget *parent)
    : QDialog(parent, SearchWindowFlags()), m_host(host)
{
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("Najít text"));
    setModal(false);

    m_text = new SelectAllLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 18);
    m_case = new QCheckBox(QStringLiteral("&rozlišovat malá / VELKÁ"), this);
    m_case->setObjectName(QStringLiteral("Check1"));
    m_all = new QCheckBox(QStringLiteral("vybrat &všechny záznamy"), this);
    m_all->setObjectName(QStringLiteral("Check2"));
    m_find = DialogButton(this, QString::fromUtf16(FindFirstCaption), QStringLiteral("Command1"));
    m_find->setDefault(true);
    // Wide enough for the longer of the two captions, so the button keeps its size when they
    // change.
    m_find->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Najít další")) + 24);
    m_back = DialogButton(this, QStringLiteral("Zpět"), QStringLiteral("Command2"));

    auto *fields = new QGridLayout;
    auto *label = new QLabel(QStringLiteral("Hledaný text"), this);
    label->setBuddy(m_text);
    fields->addWidget(label, 0, 0);
    fields->addWidget(m_text, 0, 1);
    fields->addWidget(m_case, 1, 1);
    fields->addWidget(m_all, 2, 1);
    LayOutBesideButtons(this, fields, {m_find, m_back});

    connect(m_text, &QLineEdit::textChanged, this, &FindDialog::textChanged);
    connect(m_find, &QPushButton::clicked, this, &FindDialog::findNext);
    connect(m_back, &QPushButton::clicked, this, &FindDialog::closeDialog);
    // The connection reports only later changes; this call sets the button for the still empty
    // box, which leaves it disabled.
    textChanged();
}

void FindDialog::showModeless()
{
    m_host.state().FindDialogOpen = true;
    show();
    raise();
    activateWindow();
    m_text->setFocus();
}

void FindDialog::textChanged()
{
    // Blanks alone cannot be searched for, but the text itself is not trimmed: "a " is later
    // looked for with its blank.
    m_find->setEnabled(!m_text->text().trimmed().isEmpty());
    m_find->setText(QString::fromUtf16(FindFirstCaption));
}

void FindDialog::findNext()
{
    ReportList *list = m_host.list(m_host.currentList());
    const bool all = m_all->isChecked();
    // The caption carries the state, so it must be compared with the same constant that set it,
    // ampersand included.
    const bool further = m_find->text() == QString::fromUtf16(FindNextCaption);
    // Rows selected earlier would otherwise mix with the new hits.
    if (all)
        list->clearSelection();
    int start = 0;
    if (further && !all) {
        QTreeWidgetItem *current = list->currentItem();
        // With row 4 current the search starts at row 5. Without a current row it starts at 0, as
        // a first search does.
        start = current ? list->indexOfTopLevelItem(current) + 1 : 0;
    }
    const QString wanted = m_text->text();
    const bool matchCase = m_case->isChecked();
    QTreeWidgetItem *firstHit = nullptr;
    for (int i = start; i < list->rowCount(); ++i) {
        QTreeWidgetItem *row = list->row(i);
        bool hit = false;
        // Column 0 is not searched, and the first matching cell settles the row.
        for (int column = 1; column < list->columnCount() && !hit; ++column)
            hit = CellHoldsText(row->text(column), wanted, matchCase);
        if (!hit)
            continue;
        // Kept in both modes: it is the row to move to, or the one to scroll to when all hits are
        // selected.
        if (!firstHit)
            firstHit = row;
        if (!all)
            break;
        row->setSelected(true);
    }
    if (!firstHit) {
        // The caption is left as it is, so after a failed further search another press again looks
        // below the current row.
        platform::messageBox(further ? QStringLiteral("Další výskyt hledaného textu nenalezen.")
                                     : QStringLiteral("Hledaný text nebyl nalezen."),
                             QStringLiteral("Hledání"), platform::MsgButton::Ok,
                             platform::MsgIcon::Information, platform::MsgButton::Ok, this);
        m_text->setFocus();
        return;
    }
    if (all) {
        // Selecting all hits covers the whole list, so there is no next one to continue to.
        m_find->setText(QString::fromUtf16(FindFirstCaption));
        list->scrollToItem(firstHit);
        // The selection loop does not set a current row itself; the first hit stands in when there
        // is none.
        ShowRowPosition(m_host, list, list->currentItem() ? list->currentItem() : firstHit);
        return;
    }
    m_find->setText(QString::fromUtf16(FindNextCaption));
    // Making the hit current is what moves the search on, since the next press counts from the
    // current row.
    MakeCurrentRow(m_host, list, firstHit);
}

void FindDialog::closeDialog()
{
    m_find->setText(QString::fromUtf16(FindFirstCaption));
    m_host.state().FindDialogOpen = false;
    hide();
}

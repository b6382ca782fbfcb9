/*
 * Runs the find, change and change-all presses of a modeless window over the phone-book list,
 * leaving what counts as a hit and how an entry changes to virtual methods. A press clears the
 * results of the one before, changes entries, tells the host once if anything changed, and then
 * either searches on or reports the count. The caption of the find button doubles as the search
 * state, so the code that sets it also decides where the next search starts.
 */
#include "PhoneBookStepWindow.h"

#include "DialogLayout.h"
#include "FindDialog.h"
#include "SearchWindows.h"

#include "host/MainWindowHost.h"
#include "lists/ReportList.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>

PhoneBookStepWindow::PhoneBookStepWindow(MainWindowHost &host, const Texts &texts, bool *openFlag,
                                         QWidget *parent)
    : QDialog(parent, SearchWindowFlags()), m_host(host), m_texts(texts), m_openFlag(openFlag)
{
    setObjectName(texts.objectName);
    setWindowTitle(texts.title);
    setModal(false);
    const QString captions[] = {QString::fromUtf16(FindFirstCaption), texts.changeCaption,
                                texts.changeAllCaption};
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = DialogButton(this, captions[i], QStringLiteral("Command1(%1)").arg(i));
        b->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Normalizovat")) + 24);
        connect(b, &QPushButton::clicked, this, [this, i] { press(i); });
        m_buttons[static_cast<size_t>(i)] = b;
    }
    m_buttons[0]->setDefault(true);
    // There is nothing to change until find() lands on a hit, which is what enables this button.
    m_buttons[1]->setEnabled(false);
    m_back = DialogButton(this, QStringLiteral("Zpět"), QStringLiteral("Command2"));
    connect(m_back, &QPushButton::clicked, this, &PhoneBookStepWindow::closeDialog);
}

void PhoneBookStepWindow::layOut(QLayout *fields)
{
    LayOutBesideButtons(this, fields, {m_buttons[0], m_buttons[1], m_buttons[2], m_back});
}

void PhoneBookStepWindow::searchChanged(bool findEnabled, bool changeAllEnabled)
{
    m_buttons[0]->setEnabled(findEnabled);
    m_buttons[2]->setEnabled(changeAllEnabled);
    // Edited search fields make a new search, so the next find starts at the first row again
    // instead of after the current one.
    m_buttons[0]->setText(QString::fromUtf16(FindFirstCaption));
}

void PhoneBookStepWindow::showModeless()
{
    *m_openFlag = true;
    show();
    raise();
    activateWindow();
    focusBox()->setFocus();
}

void PhoneBookStepWindow::press(int index)
{
    // The window serves the phone book only; on another tab a press does nothing.
    if (m_host.currentList() != ListKind::PhoneBook || index < 0 || index > 2)
        return;
    ReportList *book = m_host.list(ListKind::PhoneBook);
    m_count = 0;
    m_numberError = false;
    m_changed = false;
    m_host.setStatusPanelText(MainPanel::Message, QString());
    if (index == 2) {
        for (int i = 0; i < book->rowCount(); ++i) {
            if (changeAllTakes(book->row(i)))
                changeEntry(book->row(i));
        }
    } else if (index == 1) {
        if (QTreeWidgetItem *current = book->currentItem())
            changeEntry(current);
    }
    // The host is told once after the loop, not per entry; m_changed covers entries that changed
    // without adding to the count.
    if (m_count > 0 || m_changed) {
        m_host.listChanged(ListKind::PhoneBook, ListRefresh::CaptionOnly);
    }
    // Skipping find() keeps the entry with the invalid number as the current row instead of moving
    // on to the next hit.
    if (index == 1 && m_numberError)
        return;
    if (index == 2) {
        platform::messageBox(QStringLiteral("Počet provedených záměn :  %1    ").arg(m_count),
                             m_texts.messageTitle, platform::MsgButton::Ok, platform::MsgIcon::Information,
                             platform::MsgButton::Ok, this);
        refreshButtons();
        focusBox()->setFocus();
    } else {
        find();
    }
    ShowRowPosition(m_host, book, book->currentItem());
}

void PhoneBookStepWindow::find()
{
    ReportList *book = m_host.list(ListKind::PhoneBook);
    const bool further = m_buttons[0]->text() == QString::fromUtf16(FindNextCaption);
    int start = 0;
    // With the current row at index 4 the search resumes at index 5; without a current row it
    // starts at 0. It does not wrap round at the end.
    if (further)
        start = book->currentItem() ? book->indexOfTopLevelItem(book->currentItem()) + 1 : 0;
    for (int i = start; i < book->rowCount(); ++i) {
        if (isHit(book->row(i))) {
            m_buttons[0]->setText(QString::fromUtf16(FindNextCaption));
            m_buttons[1]->setEnabled(true);
            MakeCurrentRow(m_host, book, book->row(i));
            return;
        }
    }
    platform::messageBox(further ? m_texts.notFoundFurther : m_texts.notFound, m_texts.messageTitle,
                         platform::MsgButton::Ok, platform::MsgIcon::Information, platform::MsgButton::Ok,
                         this);
    m_buttons[1]->setEnabled(false);
    refreshButtons();
    focusBox()->setFocus();
}

void PhoneBookStepWindow::reportInvalidNumber()
{
    // press() clears the flag, so a change-all that meets three invalid numbers beeps once.
    if (m_numberError)
        return;
    m_numberError = true;
    platform::beep();
    m_host.setStatusPanelText(MainPanel::Message, QStringLiteral("Chyba při záměně tel. čísla !!!"));
}

void PhoneBookStepWindow::closeDialog()
{
    focusBox()->setFocus();
    // The window is hidden, not destroyed, so the search state is reset here for the next showing
    // to start with a fresh search.
    m_buttons[0]->setText(QString::fromUtf16(FindFirstCaption));
    m_buttons[1]->setEnabled(false);
    *m_openFlag = false;
    hide();
    m_host.refreshView();
}

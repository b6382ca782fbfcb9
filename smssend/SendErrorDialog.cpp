/*
 * Shows the numbers that could not be served in a modal window of fixed size and records which way
 * on the user chose. The text of the read-only list is the one source: the validity of the
 * numbers, the status line and the number to store are all worked out from it through
 * failedRecipients. The buttons end in finish, which notes the outcome and closes; storing gets
 * there only when the caller's callback reports success. The caller runs the dialog first and then
 * reads outcome() and failedRecipients().
 */
#include "SendErrorDialog.h"

#include "RecipientList.h"
#include "common/TextRoutines.h"
#include "platform/PlainTextEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

SendErrorDialog::SendErrorDialog(const QString &failedList, const QString &allRecipients,
                                 std::function<bool(const QString &)> store, QWidget *parent)
    : QDialog(parent), m_allRecipients(allRecipients), m_store(std::move(store))
{
    setObjectName(QStringLiteral("Form8_"));
    setWindowTitle(QStringLiteral("Chyba při odeslání SMS"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    auto *label = new QLabel(QStringLiteral("Seznam čísel s chybou :"), this);
    m_list = new PlainTextEdit(this);
    m_list->setObjectName(QStringLiteral("Text1"));
    m_list->setReadOnly(true);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The text edit separates lines by LF alone. The replacement works on a copy, since replace
    // changes the string it is called on and failedList is const.
    m_list->setPlainText(QString(failedList).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    m_resend = new QPushButton(QStringLiteral("&Odeslat na tato čísla"), this);
    m_resend->setObjectName(QStringLiteral("Command2(0)"));
    m_resend->setToolTip(QStringLiteral("SMS znovu odeslat na tato čísla"));
    m_resend->setDefault(true);
    m_backFailed = new QPushButton(QStringLiteral("Zpět - jen &tato čísla  "), this);
    m_backFailed->setObjectName(QStringLiteral("Command2(1)"));
    m_backFailed->setToolTip(QStringLiteral("Návrat do okna pro odeslání SMS pouze s neodeslanými čísly"));
    auto *backAll = new QPushButton(QStringLiteral("Zpět - &všechna čísla"), this);
    backAll->setObjectName(QStringLiteral("Command1"));
    backAll->setToolTip(QStringLiteral("Návrat do okna pro odeslání SMS"));
    auto *storeButton = new QPushButton(QStringLiteral("&Uložit do telefonu"), this);
    storeButton->setObjectName(QStringLiteral("Command4"));
    storeButton->setToolTip(
        QStringLiteral("Uložit zprávu resp. prvních 160 znaků do telefonu (s prvním neodeslaným číslem)"));
    auto *quit = new QPushButton(QStringLiteral("U&končit odeslání"), this);
    quit->setObjectName(QStringLiteral("Command3"));
    quit->setToolTip(QStringLiteral("Návrat do hlavního okna programu"));
    // Keeps Enter with the resend button, the dialog's default, even when the focus is on one of
    // these four.
    for (QPushButton *b : {m_backFailed, backAll, storeButton, quit})
        b->setAutoDefault(false);

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);

    auto *layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0, 1, 2);
    layout->addWidget(m_list, 1, 0, 5, 1);
    layout->addWidget(m_resend, 1, 1);
    layout->addWidget(m_backFailed, 2, 1);
    layout->addWidget(backAll, 3, 1);
    layout->addWidget(storeButton, 4, 1);
    layout->addWidget(quit, 5, 1);
    layout->addWidget(m_status, 6, 0, 1, 2);
    // Ties the window to the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_list->setMinimumSize(200, 140);

    connect(m_list, &QPlainTextEdit::textChanged, this, &SendErrorDialog::listChanged);
    connect(m_resend, &QPushButton::clicked, this, [this] { finish(Resend); });
    connect(m_backFailed, &QPushButton::clicked, this, [this] { finish(BackWithFailed); });
    connect(backAll, &QPushButton::clicked, this, [this] { finish(BackWithAll); });
    connect(quit, &QPushButton::clicked, this, [this] { finish(Quit); });
    connect(storeButton, &QPushButton::clicked, this, &SendErrorDialog::storeInPhone);
    // The list was filled before textChanged was connected, so the first check of the numbers has
    // to be started by hand.
    listChanged();
    m_status->showMessage(statusText());
}

// Joins the lines again: "601;" and "602;" on two lines become "601;602;". The semicolons already
// in the text keep the numbers apart.
QString SendErrorDialog::failedRecipients() const
{
    QString text = m_list->toPlainText();
    text.remove(u'\n');
    text.remove(u'\r');
    return text;
}

// The served numbers are the difference of the two counts. With 3 recipients and 1 failed it reads
// "Stav odeslání :  1 chybně  (2 správně)". The difference is held at 0 or above, should the list
// hold more numbers than the recipients field.
QString SendErrorDialog::statusText() const
{
    const int failed = RecipientCount(failedRecipients());
    const int served = RecipientCount(m_allRecipients) - failed;
    return QStringLiteral("Stav odeslání : ") + QStringLiteral(" ") + QString::number(failed) +
           QStringLiteral(" chybně  (") + QString::number(std::max(served, 0)) + QStringLiteral(" správně)");
}

// Only these two buttons hand the list back as recipients, so only they depend on its being valid;
// the other ways on stay open.
void SendErrorDialog::listChanged()
{
    const bool valid = IsValidNumberList(failedRecipients());
    m_resend->setEnabled(valid);
    m_backFailed->setEnabled(valid);
}

// The outcome is set before done(), which ends exec(), so the caller finds it ready. BackWithAll
// gives Rejected like Esc, which bypasses this method and leaves m_outcome at its initial
// BackWithAll.
void SendErrorDialog::finish(Outcome outcome)
{
    m_outcome = outcome;
    done(outcome == BackWithAll ? QDialog::Rejected : QDialog::Accepted);
}

// Takes the text before the first semicolon, or the whole list if there is none: "601;602;" gives
// "601". When the callback is missing or returns false the dialog stays open, and the user can
// choose another way.
void SendErrorDialog::storeInPhone()
{
    const QString list = failedRecipients();
    const qsizetype semicolon = list.indexOf(u';');
    const QString number = semicolon < 0 ? list : list.left(semicolon);
    if (m_store && m_store(number))
        finish(StoredInPhone);
}

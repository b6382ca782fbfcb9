// The compose window's toolbar and menus, and the SMS-to-e-mail templates they offer.
#include "ComposeWindow.h"
#include "ComposeWindowShared.h"

#include "platform/Dialogs.h"
#include "platform/SettingsStore.h"
#include "sms/EmailGateway.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>

using namespace compose;

namespace {

// Builds the toolbar first and the menus after it, then ties the two together. Most buttons only
// trigger their menu item, and the command is connected to that item, so a click, a menu choice
// and a shortcut end in the same handler. The checkable per-message options are linked in both
// directions instead, and the e-mail button has a handler of its own. Choosing an e-mail template
// replaces both fields, moves the tick to that operator and stores the choice. Operators are
// numbered from 1 to 3, and the table's slot 0 is there so that the number can serve as the index.
const char16_t *const kOperators[4] = {u"", u"Eurotel", u"Paegas", u"Oskar"};

} // namespace

void ComposeWindow::buildMenusAndToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    QStyle *s = style();
    // The buttons are known by their keys; the comments give their places on the bar.
    auto button = [&](QStyle::StandardPixmap icon, const QString &key, const QString &tip) {
        QAction *a = m_toolbar->addAction(s->standardIcon(icon), tip);
        a->setObjectName(key);
        a->setToolTip(tip);
        return a;
    };
    // Separators count as places too: this one is 1, so Send is 2, and the one after Preview makes
    // TelBook 6.
    m_toolbar->addSeparator();
    m_sendButton =
        button(QStyle::SP_ArrowForward, QStringLiteral("Send"), QStringLiteral("Odeslat SMS")); // 2
    m_saveButton = button(QStyle::SP_DialogSaveButton, QStringLiteral("Save"),
                          QStringLiteral("Uložit zprávu do souboru ...")); // 3
    m_previewButton = button(QStyle::SP_FileDialogContentsView, QStringLiteral("Preview"),
                             QStringLiteral("Náhled na SMS ...")); // 4
    m_toolbar->addSeparator();
    m_phoneBookButton = button(QStyle::SP_FileDialogListView, QStringLiteral("TelBook"),
                               QStringLiteral("Vložit tel. číslo ze seznamu ...")); // 6
    m_insertTextButton = button(QStyle::SP_FileIcon, QStringLiteral("InsertText"),
                                QStringLiteral("Vložit text ze souboru ...")); // 7
    m_emailButton = button(QStyle::SP_DriveNetIcon, QStringLiteral("EMail"),
                           QStringLiteral("SMS -> Email  (Eurotel)")); // 8
    m_groupSeparator = m_toolbar->addSeparator();                      // 9
    m_openGroupButton = button(QStyle::SP_DirOpenIcon, QStringLiteral("GrOpen"),
                               QStringLiteral("Vložit tel.čísla SMS skupiny ...")); // 10
    m_saveGroupButton = button(QStyle::SP_DriveFDIcon, QStringLiteral("GrSave"),
                               QStringLiteral("Uložit tel. čísla jako SMS skupinu ...")); // 11
    m_toolbar->addSeparator();
    m_clearButton = button(QStyle::SP_DialogResetButton, QStringLiteral("Clear"),
                           QStringLiteral("Vymazat textová pole")); // 13
    m_perMessageSeparator = m_toolbar->addSeparator();              // 14
    m_deliveryReportButton = button(QStyle::SP_DialogApplyButton, QStringLiteral("Ack"),
                                    QStringLiteral("potvrzení o doručení (pro tuto zprávu)")); // 15
    m_flashButton = button(QStyle::SP_MessageBoxInformation, QStringLiteral("Flash"),
                           QStringLiteral("doručit na displej (tuto zprávu)")); // 16
    m_deliveryReportButton->setCheckable(true);
    m_flashButton->setCheckable(true);
    connect(m_toolbar, &QToolBar::actionTriggered, this, [this] { m_picker->hide(); });

    QMenuBar *bar = menuBar();
    m_smsMenu = bar->addMenu(QStringLiteral("&SMS"));
    m_smsMenu->setObjectName(QStringLiteral("mnuSMS"));
    m_sendItem = m_smsMenu->addAction(QStringLiteral("Odeslat SMS       "));
    m_sendItem->setObjectName(QStringLiteral("mnuSend"));
    // Shortcuts are given to the menu items and not to the buttons as well: Qt treats one key on
    // two enabled actions of a window as ambiguous and triggers neither.
    m_sendItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    m_saveItem = m_smsMenu->addAction(QStringLiteral("Uložit SMS do ...     "));
    m_saveItem->setObjectName(QStringLiteral("mnuSave"));
    m_saveItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+U")));
    m_previewItem = m_smsMenu->addAction(QStringLiteral("Náhled SMS ..."));
    m_previewItem->setObjectName(QStringLiteral("mnuPreview"));
    m_previewItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    m_smsMenu->addSeparator();
    QAction *exit = m_smsMenu->addAction(QStringLiteral("Zpět"));
    exit->setObjectName(QStringLiteral("mnuExit"));

    m_editMenu = bar->addMenu(QStringLiteral("&Editace"));
    m_editMenu->setObjectName(QStringLiteral("mnuEdit"));
    m_phoneBookItem = m_editMenu->addAction(QStringLiteral("Vložit tel. číslo z akt. seznamu ..."));
    m_phoneBookItem->setObjectName(QStringLiteral("mnuTelBook"));
    m_phoneBookItem->setShortcut(QKeySequence(Qt::Key_F2));
    m_lastNumberItem = m_editMenu->addAction(QStringLiteral("Vložit tel. číslo z historie"));
    m_lastNumberItem->setObjectName(QStringLiteral("mnuLastNumber"));
    m_lastNumberItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    m_editMenu->addSeparator();
    m_openGroupItem = m_editMenu->addAction(QStringLiteral("Vložit tel. čísla SMS skupiny ..."));
    m_openGroupItem->setObjectName(QStringLiteral("mnuGrOpen"));
    m_openGroupItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    m_saveGroupItem = m_editMenu->addAction(QStringLiteral("Uložit tel. čísla jako SMS skupinu ...   "));
    m_saveGroupItem->setObjectName(QStringLiteral("mnuGrSave"));
    m_saveGroupItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    m_editMenu->addSeparator();
    QAction *insText = m_editMenu->addAction(QStringLiteral("Vložit text ze souboru ..."));
    insText->setObjectName(QStringLiteral("mnuInsText"));
    insText->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    QMenu *email = m_editMenu->addMenu(QStringLiteral("Vložit předpis SMS -> Email"));
    // The toolbar button gets a menu with actions of its own. They carry no tick; the ticks live
    // on the items of the Edit menu, and both kinds call emailTemplate() with the same number.
    auto *dropDown = new QMenu(this);
    // Addresses of the three members in the order of the operators: number k is stored at k - 1,
    // so 2 (Paegas) goes to the second.
    QAction **const templateItems[3] = {&m_eurotelTemplateItem, &m_paegasTemplateItem, &m_oskarTemplateItem};
    for (int k = 1; k <= 3; ++k) {
        QAction *item = email->addAction(QString::fromUtf16(kOperators[k]));
        item->setObjectName(QStringLiteral("mnuEmail(%1)").arg(k));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, k] { emailTemplate(k); });
        *templateItems[k - 1] = item;
        connect(dropDown->addAction(QString::fromUtf16(kOperators[k])), &QAction::triggered, this,
                [this, k] { emailTemplate(k); });
    }
    m_emailButton->setMenu(dropDown);
    // With this mode the arrow opens the list while the button's main part still triggers
    // m_emailButton itself. The cast yields null, and the step is skipped, if the bar shows the
    // action with some other widget.
    if (auto *tb = qobject_cast<QToolButton *>(m_toolbar->widgetForAction(m_emailButton)))
        tb->setPopupMode(QToolButton::MenuButtonPopup);
    m_editMenu->addSeparator();
    m_clearItem = m_editMenu->addAction(QStringLiteral("Vymazat textová pole"));
    m_clearItem->setObjectName(QStringLiteral("mnuClear"));
    m_clearItem->setShortcut(QKeySequence(QStringLiteral("Shift+Del")));
    m_editMenu->addSeparator();
    m_askToSaveItem = m_editMenu->addAction(QStringLiteral("Dotaz na uložení při změně"));
    m_askToSaveItem->setObjectName(QStringLiteral("mnuSaveChanged"));
    m_askToSaveItem->setCheckable(true);
    // The menu item copies the button's state at the moment the menu opens, so of the two it is
    // the button's state that leads.
    connect(m_editMenu, &QMenu::aboutToShow, this,
            [this] { m_saveGroupItem->setEnabled(m_saveGroupButton->isEnabled()); });

    m_optionsMenu = bar->addMenu(QStringLiteral("&Volby"));
    m_optionsMenu->setObjectName(QStringLiteral("mnuVolby"));
    m_optionsMenuAction = m_optionsMenu->menuAction();
    m_deliveryReportItem = m_optionsMenu->addAction(QStringLiteral("Potvrzení o doručení   "));
    m_deliveryReportItem->setObjectName(QStringLiteral("mnuVolby(0)"));
    m_deliveryReportItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    m_deliveryReportItem->setCheckable(true);
    m_flashItem = m_optionsMenu->addAction(QStringLiteral("Doručit na displej"));
    m_flashItem->setObjectName(QStringLiteral("mnuVolby(1)"));
    m_flashItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    m_flashItem->setCheckable(true);
    m_reportToSIMSeparator = m_optionsMenu->addSeparator();
    m_reportToSIMItem = m_optionsMenu->addAction(QStringLiteral("Potvrzení na SIM"));
    m_reportToSIMItem->setObjectName(QStringLiteral("mnuStatRepToSIM"));
    m_reportToSIMItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    m_reportToSIMItem->setCheckable(true);
    // Read from the settings at each opening, so a change made elsewhere shows up here. The choice
    // is open only while a delivery report is requested; switching the report off greys the item
    // but leaves the stored value alone.
    connect(m_optionsMenu, &QMenu::aboutToShow, this, [this] {
        m_reportToSIMItem->setChecked(boolSetting(kGeneral, QStringLiteral("SMSStatusToSIM"), false));
        m_reportToSIMItem->setEnabled(m_deliveryReportItem->isChecked());
    });
    // triggered follows the user's choice and not the setChecked() above, so opening the menu does
    // not write the setting.
    connect(m_reportToSIMItem, &QAction::triggered, this, [this](bool on) {
        platform::SaveSetting(kGeneral, QStringLiteral("SMSStatusToSIM"),
                              on ? QStringLiteral("True") : QStringLiteral("False"));
    });

    // The per-message options: menu item and toolbar button always agree.
    m_deliveryReportItem->setProperty("button", 15);
    // The links form a ring that still comes to rest, because setChecked() raises toggled only on
    // a real change. A click on the button ticks the item, the item sets the button, which already
    // has that state, and the chain ends.
    connect(m_deliveryReportItem, &QAction::toggled, m_deliveryReportButton, &QAction::setChecked);
    connect(m_deliveryReportButton, &QAction::toggled, m_deliveryReportItem, &QAction::setChecked);
    connect(m_flashItem, &QAction::toggled, m_flashButton, &QAction::setChecked);
    connect(m_flashButton, &QAction::toggled, m_flashItem, &QAction::setChecked);
    // Connected to triggered, since toggled would recompute the limits once for each partner. By
    // the time triggered arrives the toggled links have run, so item and button already agree.
    connect(m_deliveryReportItem, &QAction::triggered, this, [this] { updateTextLimits(); });
    connect(m_deliveryReportButton, &QAction::triggered, this, [this] { updateTextLimits(); });
    connect(m_flashItem, &QAction::triggered, this, [this] { updateTextLimits(); });
    connect(m_flashButton, &QAction::triggered, this, [this] { updateTextLimits(); });

    // The button sends its click to the menu item instead of calling the command, so each of these
    // commands is connected in one place, below. A new button of this kind needs its pair added
    // here.
    for (auto [a, b] :
         {std::pair{m_sendItem, m_sendButton}, std::pair{m_saveItem, m_saveButton},
          std::pair{m_previewItem, m_previewButton}, std::pair{m_phoneBookItem, m_phoneBookButton},
          std::pair{insText, m_insertTextButton}, std::pair{m_openGroupItem, m_openGroupButton},
          std::pair{m_saveGroupItem, m_saveGroupButton}, std::pair{m_clearItem, m_clearButton}}) {
        QAction *menuItem = a;
        connect(b, &QAction::triggered, menuItem, &QAction::trigger);
    }
    connect(m_sendItem, &QAction::triggered, this, [this] { sendCommand(); });
    connect(m_saveItem, &QAction::triggered, this, [this] { saveCommand(); });
    connect(m_previewItem, &QAction::triggered, this, [this] { previewCommand(); });
    connect(m_phoneBookItem, &QAction::triggered, this, [this] { showPicker(); });
    connect(m_lastNumberItem, &QAction::triggered, this, [this] { recallHistory(); });
    connect(insText, &QAction::triggered, this, [this] { insertTextFile(); });
    connect(m_openGroupItem, &QAction::triggered, this, [this] { insertGroup(); });
    connect(m_saveGroupItem, &QAction::triggered, this, [this] { saveGroup(); });
    connect(m_clearItem, &QAction::triggered, this, [this] { clearCommand(); });
    connect(exit, &QAction::triggered, this, &QWidget::close);
    // The main part of the button repeats the ticked template. emailTemplate() reduces the ticks
    // to the one it applied; with no tick at all the click does nothing.
    connect(m_emailButton, &QAction::triggered, this, [this] {
        for (int k = 1; k <= 3; ++k)
            if (templateItem(k)->isChecked())
                emailTemplate(k);
    });
    connect(m_askToSaveItem, &QAction::triggered, this, [](bool on) {
        platform::SaveSetting(kGeneral, QStringLiteral("WndSendSaveSMS"),
                              on ? QStringLiteral("True") : QStringLiteral("False"));
    });
}

// Puts the gateway's number and text pattern for operator k into the fields. Consent is asked for
// only when the two fields together hold more than white space; any answer but Yes leaves the
// fields and the settings untouched.
void ComposeWindow::emailTemplate(int k)
{
    if (!(m_recipients->toPlainText() + m_text->toPlainText()).trimmed().isEmpty() &&
        platform::messageBox(QStringLiteral("Opravdu nahradit původní číslo a text ?"),
                             QStringLiteral("Šablona SMS - Email"),
                             platform::MsgButton::Yes | platform::MsgButton::No, platform::MsgIcon::Question,
                             platform::MsgButton::Yes, this) != platform::MsgButton::Yes)
        return;
    const EmailGateway gateway = EmailGatewayOf(k);
    // In a visible window a change of either field raises textChanged, so the counters, the limit
    // and the changed mark follow without further calls.
    m_recipients->setPlainText(gateway.number);
    m_text->setPlainText(gateway.pattern);
    // A click on a checkable item has already flipped its tick, so choosing the ticked operator
    // again would leave it bare; this sets the tick anew.
    tickTemplateItem(k);
    platform::SaveSetting(QStringLiteral("EMail"), QStringLiteral("LastSelected"), QString::number(k));
    StoreBlankEmailGateway(k);
    // The letters "adr" in the pattern are selected so that the first key typed replaces them:
    // found at 4, the selection runs from 4 to 7. A pattern without them gets no selection.
    const qsizetype at = gateway.pattern.indexOf(QStringLiteral("adr"));
    if (at >= 0) {
        QTextCursor c = m_text->textCursor();
        c.setPosition(int(at));
        c.setPosition(int(at + 3), QTextCursor::KeepAnchor);
        m_text->setTextCursor(c);
    }
    m_text->setFocus();
}

// Maps an operator number to its menu item. Values other than 1 and 2 fall to the third item, so
// callers must keep to 1 to 3.
QAction *ComposeWindow::templateItem(int k) const
{
    switch (k) {
    case 1:
        return m_eurotelTemplateItem;
    case 2:
        return m_paegasTemplateItem;
    default:
        return m_oskarTemplateItem;
    }
}

// Leaves a tick on item k and clears the others, which Qt does not do by itself for items outside
// an action group. The number also indexes kOperators for the tooltip, so it must lie between 0
// and 3; 2 gives "SMS -> Email  (Paegas)". setChecked() does not raise triggered, so no template
// is inserted from here.
void ComposeWindow::tickTemplateItem(int k)
{
    for (int i = 1; i <= 3; ++i)
        templateItem(i)->setChecked(i == k);
    m_emailButton->setToolTip(QStringLiteral("SMS -> Email  (") + QString::fromUtf16(kOperators[k]) + u')');
}

#include "ComposeWindow.h"

#include "ComposedSMSRecord.h"
#include "MessageParts.h"
#include "PartPreviewWindow.h"
#include "RecipientList.h"
#include "SendErrorDialog.h"
#include "SendRun.h"
#include "common/TextRoutines.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "lists/TextBoxDiacritics.h"
#include "lists/Twips.h"
#include "phonebook/NameReferences.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"
#include "platform/OpenChildWindow.h"
#include "platform/SettingsStore.h"
#include "platform/StoredWindowFrame.h"
#include "platform/WaitCursor.h"
#include "settings/SettingsRecord.h"
#include "sms/EmailGateway.h"
#include "sms/SMSListAccess.h"
#include "sms/SMSPhone.h"
#include "sms/SMSRowLogic.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kWindow = QStringLiteral("Window");
const QString kUnsent = QStringLiteral("Neodesl.");
const QString kSent = QStringLiteral("Odeslána");
const char16_t *const kOperators[4] = {u"", u"Eurotel", u"Paegas", u"Oskar"};

bool pduMode()
{
    return !ReadsSMSInTextMode(Configuration.PhoneType);
}

bool boolSetting(const QString &section, const QString &key, bool def)
{
    const QString v =
        platform::GetSetting(section, key, def ? QStringLiteral("1") : QStringLiteral("0")).trimmed();
    return v == u"1" || v.compare(u"True", Qt::CaseInsensitive) == 0 || v == u"-1";
}

platform::StoredWindowFrame storedFrame()
{
    using Edge = platform::StoredWindowFrame::Edge;
    return platform::StoredWindowFrame(kWindow,
                                       {{Edge::Height, QStringLiteral("SMSHeight"), 4500},
                                        {Edge::Width, QStringLiteral("SMSWidth"), 5850},
                                        {Edge::Left, QStringLiteral("SMSLeft"), 100},
                                        {Edge::Top, QStringLiteral("SMSTop"), 100}},
                                       QStringLiteral("SMSWindowState"));
}

QString crLf(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return out;
}

bool rowIsInList(ReportList *list, const QTreeWidgetItem *row)
{
    if (!list || !row)
        return false;
    for (int i = 0; i < list->rowCount(); ++i)
        if (list->row(i) == row)
            return true;
    return false;
}

void selectEnd(QPlainTextEdit *box)
{
    QTextCursor c = box->textCursor();
    c.movePosition(QTextCursor::End);
    box->setTextCursor(c);
}

} // namespace

ComposeWindow *ComposeWindow::openIn(MainWindowHost &host)
{
    return platform::OpenChildWindow<ComposeWindow>(
        host.dialogParent(), [](const ComposeWindow &window) { return !window.m_closed; });
}

ComposeWindow::ComposeWindow(MainWindowHost &host, const ComposeRequest &request)
    : QMainWindow(host.dialogParent(), Qt::Window), m_host(host), m_mode(request.mode),
      m_answeredRow(request.answeredRow), m_reply(request.reply)
{
    setObjectName(QStringLiteral("Form8"));
    // The main window takes no input while this one is open, without its controls being
    // disabled one by one; the detection tick and the tray read ComposeWindowOpen.
    setWindowModality(Qt::WindowModal);
    buildWidgets();
    buildMenusAndToolbar();
    // Never smaller than the option frames and the counters need.
    const QSize needed = minimumSizeHint();
    setMinimumSize(std::max(m_minimumWidth, needed.width()), std::max(TwipsToPixels(4600), needed.height()));
    setWindowTitle(caption());
    const bool store = m_mode == ComposeMode::NewInPhone;
    setWindowIcon(style()->standardIcon(store ? QStyle::SP_DialogSaveButton : QStyle::SP_ArrowForward));
    if (store) {
        m_sendButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
        m_sendButton->setToolTip(QStringLiteral("Zapsat SMS do telefonu"));
        m_sendItem->setText(QStringLiteral("Zapsat SMS"));
        m_sendItem->setShortcuts({QKeySequence(QStringLiteral("Ctrl+S")), QKeySequence(Qt::Key_Return)});
    }

    // Loading: placement, the picker, the question on closing.
    storedFrame().restore(*this);
    if (ReportList *book = host.list(ListKind::PhoneBook)) {
        for (int i = 0; i < book->rowCount(); ++i) {
            const QString name = cellText(book->row(i), PhoneBookColumn::Name);
            if (!name.isEmpty())
                m_picker->addItem(PadRight(name, 20) + QStringLiteral(" (") + QString::number(i + 1) + u')');
        }
    }
    m_picker->sortItems();
    m_phoneBookButton->setEnabled(m_picker->count() > 0);
    m_phoneBookItem->setEnabled(m_picker->count() > 0);
    m_askToSaveItem->setChecked(boolSetting(kGeneral, QStringLiteral("WndSendSaveSMS"), true));
    m_tabs->setCurrentIndex(0);

    // Filled before it is shown: no change counts yet.
    m_recipients->setPlainText(request.recipients);
    m_text->setPlainText(QString(request.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (request.selectionStart >= 0) {
        QTextCursor c = m_text->textCursor();
        c.setPosition(std::min<int>(request.selectionStart, m_text->document()->characterCount() - 1));
        c.setPosition(std::min<int>(request.selectionStart + request.selectionLength,
                                    m_text->document()->characterCount() - 1),
                      QTextCursor::KeepAnchor);
        m_text->setTextCursor(c);
    }
    m_changed = false;
}

ComposeWindow::~ComposeWindow() = default;

QString ComposeWindow::caption() const
{
    switch (m_mode) {
    case ComposeMode::NewInPhone:
        return QStringLiteral("Nová SMS");
    case ComposeMode::EmailReply:
        return QStringLiteral("Odpovědět na mail");
    case ComposeMode::Send:
        break;
    }
    return QStringLiteral("Poslat SMS");
}

void ComposeWindow::buildWidgets()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));

    auto *messagePage = new QWidget(m_tabs);
    auto *to = new QLabel(QStringLiteral("&Komu :"), messagePage);
    m_recipients = new QPlainTextEdit(messagePage);
    m_recipients->setObjectName(QStringLiteral("Text1"));
    m_recipients->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_recipients->setTabChangesFocus(true);
    to->setBuddy(m_recipients);
    m_text = new QPlainTextEdit(messagePage);
    m_text->setObjectName(QStringLiteral("Text2"));
    m_text->setToolTip(QStringLiteral("Pomocí F2 nebo tlačítka lze vložit do textu tel. číslo"));
    m_text->setTabChangesFocus(true);
    m_signature = new QLineEdit(messagePage);
    m_signature->setObjectName(QStringLiteral("Text3"));
    m_signature->setMaxLength(155);
    m_signatureCheck = new QCheckBox(QStringLiteral("&Podpis"), messagePage);
    m_signatureCheck->setObjectName(QStringLiteral("Check3"));
    m_signatureCheck->setToolTip(QStringLiteral("Přidat k textu za mezeru následující text"));
    auto *messageLayout = new QVBoxLayout(messagePage);
    auto *toRow = new QHBoxLayout;
    toRow->addWidget(to);
    toRow->addWidget(m_recipients, 1);
    messageLayout->addLayout(toRow);
    messageLayout->addWidget(m_text, 1);
    auto *signRow = new QHBoxLayout;
    signRow->addWidget(m_signatureCheck);
    signRow->addWidget(m_signature, 1);
    messageLayout->addLayout(signRow);
    m_recipients->setFixedHeight(m_recipients->fontMetrics().lineSpacing() + 12);

    auto *optionsPage = new QWidget(m_tabs);
    auto box = [&](int i, const QString &text, const QString &tip) {
        auto *c = new QCheckBox(text, optionsPage);
        c->setObjectName(QStringLiteral("Check") + QString::number(i));
        if (!tip.isEmpty())
            c->setToolTip(tip);
        return c;
    };
    auto *delivery = new QGroupBox(QStringLiteral("Doručení zpráv  (přednast.) "), optionsPage);
    auto *dl = new QVBoxLayout(delivery);
    m_deliveryReportCheck = box(2, QStringLiteral("vyžádat p&otvrzení o doručení zprávy adresátovi"), {});
    m_flashCheck = box(1, QStringLiteral("zprávu doručit na &displej telefonu  (pouze 160 zn.)"),
                       QStringLiteral("poslat tzv. Flash SMS na displej telefonu"));
    dl->addWidget(m_deliveryReportCheck);
    dl->addWidget(m_flashCheck);
    auto *multi = new QGroupBox(QStringLiteral("Multi SMS "), optionsPage);
    auto *ml = new QVBoxLayout(multi);
    m_numberPartsCheck = box(8, QStringLiteral("přidat číslo&vání k jednotlivým zprávám"),
                             QStringLiteral("číslovat jednotlivé zprávy u multi SMS"));
    m_previewBeforeSendCheck =
        box(7, QStringLiteral("před odesláním zobrazovat ná&hled zpráv"),
            QStringLiteral("zobrazí náhled na jednotlivé zprávy před odesláním multi SMS"));
    ml->addWidget(m_numberPartsCheck);
    ml->addWidget(m_previewBeforeSendCheck);
    auto *program = new QGroupBox(QStringLiteral("Volby programu "), optionsPage);
    auto *pl = new QVBoxLayout(program);
    m_markAnsweredCheck =
        box(6, QStringLiteral("původní položku v seznamu ozn&ačit jako \"odpovězenou\""), {});
    m_saveSentCheck = box(9, QStringLiteral("odeslané zprávy &uložit do přednastaveného souboru"), {});
    m_closeAfterSendCheck = box(5, QStringLiteral("toto dialogové okno po odeslání zp&rávy zavřít"),
                                QStringLiteral("po odeslání návrat do hlavního okna"));
    m_ignoreDiacriticsCheck = box(4, QStringLiteral("formátovat text zprávy &bez diakritiky"), {});
    for (QCheckBox *option :
         {m_markAnsweredCheck, m_saveSentCheck, m_closeAfterSendCheck, m_ignoreDiacriticsCheck})
        pl->addWidget(option);
    auto *optionsLayout = new QVBoxLayout(optionsPage);
    optionsLayout->addWidget(delivery);
    optionsLayout->addWidget(multi);
    optionsLayout->addWidget(program);
    optionsLayout->addStretch(1);

    m_tabs->addTab(messagePage, QStringLiteral("&Zpráva"));
    m_tabs->addTab(optionsPage, QStringLiteral("&Možnosti"));
    setCentralWidget(m_tabs);

    m_picker = new QListWidget(this);
    m_picker->setObjectName(QStringLiteral("List1"));
    m_picker->setToolTip(QStringLiteral("ESC - zpět"));
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(8.25);
    m_picker->setFont(mono);
    m_picker->hide();
    connect(m_picker, &QListWidget::itemDoubleClicked, this, [this] { pick(); });

    auto *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // Each panel keeps room for its longest usual text, so no counter is ever clipped.
    const QString samples[6] = {{},
                                QStringLiteral(" 1600 / 160   [160 / 1600] "),
                                QStringLiteral(" Počet adresátů :  99  "),
                                QStringLiteral(" Počet SMS :  10  "),
                                QString(),
                                QStringLiteral(" Odeslána ")};
    QLabel **const panels[6] = {nullptr,           &m_lengthPanel, &m_recipientCountPanel,
                                &m_partCountPanel, &m_unusedPanel, &m_sendStatePanel};
    int panelsWidth = 0;
    for (int i = 1; i <= 5; ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("Panel") + QString::number(i));
        panel->setFrameShape(QFrame::StyledPanel);
        const int w = panel->fontMetrics().horizontalAdvance(samples[i]) + 8;
        panel->setMinimumWidth(w);
        panelsWidth += w + 6;
        bar->addWidget(panel, i == 1 ? 1 : 0);
        *panels[i] = panel;
    }
    m_unusedPanel->hide();
    m_minimumWidth = std::max(TwipsToPixels(6150), panelsWidth + 24);

    for (QPlainTextEdit *field : {m_recipients, m_text}) {
        field->installEventFilter(this);
        field->viewport()->installEventFilter(this);
    }
    m_signature->installEventFilter(this);

    connect(m_recipients, &QPlainTextEdit::textChanged, this, [this] {
        if (!isVisible())
            return;
        m_changed = true;
        updateRecipientInfo();
    });
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        if (m_inTextChange || !isVisible())
            return;
        m_inTextChange = true;
        if (m_ignoreDiacriticsCheck->isChecked())
            RemoveDiacriticsInTextBox(m_text);
        // The limit counts CR and LF of a line break one each.
        QString typed = typedText();
        if (typed.size() > m_textLimit) {
            const int position = m_text->textCursor().position();
            m_text->setPlainText(
                QString(typed.left(m_textLimit)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            QTextCursor c = m_text->textCursor();
            c.setPosition(std::min(position, m_text->document()->characterCount() - 1));
            m_text->setTextCursor(c);
        }
        m_changed = true;
        m_inTextChange = false;
        updateSMSCounter();
    });
    connect(m_signature, &QLineEdit::textEdited, this, [this] {
        platform::SaveSetting(kGeneral, QStringLiteral("SignText"), m_signature->text());
        if (m_ignoreDiacriticsCheck->isChecked())
            RemoveDiacriticsInTextBox(m_signature);
        updateSMSCounter();
    });
    connect(m_signatureCheck, &QCheckBox::clicked, this, [this] {
        storeOptionKey(QStringLiteral("Sign"), m_signatureCheck);
        signatureClicked();
    });
    connect(m_deliveryReportCheck, &QCheckBox::clicked, this, [this] {
        storeOptionKey(QStringLiteral("AckSMS"), m_deliveryReportCheck);
        m_deliveryReportItem->setChecked(m_deliveryReportCheck->isChecked());
        updateTextLimits();
    });
    connect(m_flashCheck, &QCheckBox::clicked, this, [this] {
        storeOptionKey(QStringLiteral("SplashSMS"), m_flashCheck);
        m_flashItem->setChecked(m_flashCheck->isChecked());
        updateTextLimits();
    });
    connect(m_numberPartsCheck, &QCheckBox::clicked, this, [this] {
        storeOptionKey(QStringLiteral("SMSMultiSMSNumber"), m_numberPartsCheck);
        updateSMSCounter();
    });
    connect(m_closeAfterSendCheck, &QCheckBox::clicked, this,
            [this] { storeOptionKey(QStringLiteral("CloseWndSendSMS"), m_closeAfterSendCheck); });
    connect(m_previewBeforeSendCheck, &QCheckBox::clicked, this,
            [this] { storeOptionKey(QStringLiteral("SMSPreviewBeforeSend"), m_previewBeforeSendCheck); });
    connect(m_ignoreDiacriticsCheck, &QCheckBox::clicked, this, [this] {
        storeOptionKey(QStringLiteral("IgnoreDiakr"), m_ignoreDiacriticsCheck);
        if (m_ignoreDiacriticsCheck->isChecked()) {
            RemoveDiacriticsInTextBox(m_text);
            RemoveDiacriticsInTextBox(m_signature);
            m_ignoreDiacriticsCheck->setFocus();
        }
    });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        m_picker->hide();
        if (index == 0)
            m_recipients->setFocus();
        else
            m_deliveryReportCheck->setFocus();
    });
}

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
    auto *dropDown = new QMenu(this);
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
    connect(m_optionsMenu, &QMenu::aboutToShow, this, [this] {
        m_reportToSIMItem->setChecked(boolSetting(kGeneral, QStringLiteral("SMSStatusToSIM"), false));
        m_reportToSIMItem->setEnabled(m_deliveryReportItem->isChecked());
    });
    connect(m_reportToSIMItem, &QAction::triggered, this, [this](bool on) {
        platform::SaveSetting(kGeneral, QStringLiteral("SMSStatusToSIM"),
                              on ? QStringLiteral("True") : QStringLiteral("False"));
    });

    // The per-message options: menu item and toolbar button always agree.
    m_deliveryReportItem->setProperty("button", 15);
    connect(m_deliveryReportItem, &QAction::toggled, m_deliveryReportButton, &QAction::setChecked);
    connect(m_deliveryReportButton, &QAction::toggled, m_deliveryReportItem, &QAction::setChecked);
    connect(m_flashItem, &QAction::toggled, m_flashButton, &QAction::setChecked);
    connect(m_flashButton, &QAction::toggled, m_flashItem, &QAction::setChecked);
    connect(m_deliveryReportItem, &QAction::triggered, this, [this] { updateTextLimits(); });
    connect(m_deliveryReportButton, &QAction::triggered, this, [this] { updateTextLimits(); });
    connect(m_flashItem, &QAction::triggered, this, [this] { updateTextLimits(); });
    connect(m_flashButton, &QAction::triggered, this, [this] { updateTextLimits(); });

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

QString ComposeWindow::typedText() const
{
    return crLf(m_text->toPlainText());
}

QString ComposeWindow::outgoingText() const
{
    return OutgoingSMSText(typedText(), m_signatureCheck->isChecked(), m_signature->text(), pduMode());
}

QString ComposeWindow::signedText() const
{
    return OutgoingSMSText(typedText(), m_signatureCheck->isChecked(), m_signature->text(), true);
}

QString ComposeWindow::recipientsText() const
{
    return m_recipients->toPlainText();
}

void ComposeWindow::setRecipientsText(const QString &text)
{
    m_recipients->setPlainText(text);
    selectEnd(m_recipients);
}

QString ComposeWindow::sendState() const
{
    return m_sendStatePanel->text();
}

bool ComposeWindow::busy() const
{
    return !m_toolbar->isEnabled();
}

int ComposeWindow::partLength() const
{
    return SMSPartLengthFor(outgoingText(), m_numberPartsCheck->isChecked(), pduMode());
}

void ComposeWindow::storeOptionKey(const QString &key, QCheckBox *box)
{
    platform::SaveSetting(kGeneral, key, box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void ComposeWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        activate();
    }
}

void ComposeWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_host.state().ActiveWindowId = ActiveWindow::Compose;
    if (event->type() == QEvent::WindowStateChange) {
        if (isMinimized()) {
            if (QWidget *main = m_host.dialogParent())
                main->showMinimized();
        } else {
            storedFrame().saveState(*this);
        }
    }
}

void ComposeWindow::activate()
{
    // Back from a modal window of its own: the focus returns here, not to the main window.
    if (isVisible()) {
        raise();
        activateWindow();
    }
    MainState &state = m_host.state();
    state.ActiveWindowId = ActiveWindow::Compose;
    state.ComposeWindowOpen = true;
    const bool email = m_mode == ComposeMode::EmailReply;
    const bool store = m_mode == ComposeMode::NewInPhone;
    m_flashCheck->setEnabled(!email);
    m_deliveryReportCheck->setEnabled(!email);
    // A preset that changes state carries this message's option with it; one that stays
    // as it was leaves what the user chose for this message (after the preview, say).
    const bool flashPreset = !email && boolSetting(kGeneral, QStringLiteral("SplashSMS"), false);
    const bool ackPreset = !email && boolSetting(kGeneral, QStringLiteral("AckSMS"), false);
    if (!m_presetsLoaded || flashPreset != m_flashCheck->isChecked())
        m_flashItem->setChecked(flashPreset);
    if (!m_presetsLoaded || ackPreset != m_deliveryReportCheck->isChecked())
        m_deliveryReportItem->setChecked(ackPreset);
    m_presetsLoaded = true;
    m_flashCheck->setChecked(flashPreset);
    m_deliveryReportCheck->setChecked(ackPreset);
    m_signatureCheck->setChecked(boolSetting(kGeneral, QStringLiteral("Sign"), false));
    m_ignoreDiacriticsCheck->setChecked(boolSetting(kGeneral, QStringLiteral("IgnoreDiakr"), false));
    m_closeAfterSendCheck->setChecked(boolSetting(kGeneral, QStringLiteral("CloseWndSendSMS"), false));
    m_signature->setText(platform::GetSetting(kGeneral, QStringLiteral("SignText")));
    m_markAnsweredCheck->setEnabled(m_reply);
    m_markAnsweredCheck->setChecked(m_reply);
    signatureClicked();
    m_previewBeforeSendCheck->setChecked(
        boolSetting(kGeneral, QStringLiteral("SMSPreviewBeforeSend"), false));
    m_numberPartsCheck->setChecked(boolSetting(kGeneral, QStringLiteral("SMSMultiSMSNumber"), false));
    m_reportToSIMItem->setChecked(boolSetting(kGeneral, QStringLiteral("SMSStatusToSIM"), false));
    const bool statRep = !email && pduMode();
    m_reportToSIMItem->setVisible(statRep);
    m_reportToSIMSeparator->setVisible(statRep);
    bool ok = false;
    int last =
        platform::GetSetting(QStringLiteral("EMail"), QStringLiteral("LastSelected"), QStringLiteral("1"))
            .toInt(&ok);
    if (!ok || last < 1 || last > 3)
        last = 1;
    tickTemplateItem(last);

    const bool counters = !store && !email;
    m_recipientCountPanel->setVisible(counters);
    m_partCountPanel->setVisible(counters);
    m_sendStatePanel->setVisible(!store);
    m_lastNumberItem->setVisible(!store);
    for (QAction *groupButton : {m_groupSeparator, m_openGroupButton, m_saveGroupButton})
        groupButton->setVisible(counters);
    m_openGroupItem->setVisible(counters);
    m_saveGroupItem->setVisible(counters);
    m_tabs->setTabVisible(1, !store);
    const bool perMessage = !email && !store;
    m_flashButton->setVisible(perMessage);
    m_deliveryReportButton->setVisible(perMessage);
    m_perMessageSeparator->setVisible(perMessage);
    m_optionsMenuAction->setVisible(perMessage);

    updateRecipientInfo();
    updateSMSCounter();
    m_tabs->setCurrentIndex(0);
    if (!m_recipients->toPlainText().isEmpty()) {
        if (m_text->isEnabled())
            m_text->setFocus();
    } else if (m_recipients->isEnabled()) {
        m_recipients->setFocus();
    }
    m_saveSentCheck->setEnabled(Configuration.SaveSMS);
    m_saveSentCheck->setChecked(Configuration.SaveSMS);
    updateTextLimits();
}

void ComposeWindow::signatureClicked()
{
    const bool on = m_signatureCheck->isChecked();
    m_signature->setEnabled(on);
    m_signature->setBackgroundRole(on ? QPalette::Base : QPalette::Button);
    updateSMSCounter();
}

void ComposeWindow::updateTextLimits()
{
    int limit = 1600;
    if (m_mode != ComposeMode::Send || m_flashButton->isChecked())
        limit = 160;
    if (m_signatureCheck->isChecked())
        limit -= int(m_signature->text().size()) + 1;
    m_textLimit = limit;
    const QString typed = typedText();
    if (typed.size() > limit) {
        const bool wasIn = m_inTextChange;
        m_inTextChange = true;
        m_text->setPlainText(
            QString(typed.left(limit)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        m_inTextChange = wasIn;
    }
    updateSMSCounter();
}

void ComposeWindow::updateCommandStates()
{
    const bool hasText = !TrimBlanks(typedText()).isEmpty();
    const bool fieldOn = m_recipients->isEnabled();
    const QString recipients = m_recipients->toPlainText();
    const bool validList = IsValidNumberList(recipients) && RecipientCount(recipients) > 0;
    const bool send = hasText && (m_mode == ComposeMode::NewInPhone || (fieldOn && validList));
    m_sendItem->setEnabled(send);
    m_sendButton->setEnabled(send);
    m_saveItem->setEnabled(fieldOn && hasText);
    m_saveButton->setEnabled(fieldOn && hasText);
    const bool clear = fieldOn && (hasText || !recipients.trimmed().isEmpty());
    m_clearItem->setEnabled(clear);
    m_clearButton->setEnabled(clear);
    const bool groupSave = fieldOn && IsValidNumberList(recipients);
    m_saveGroupButton->setEnabled(groupSave);
    m_saveGroupItem->setEnabled(groupSave);
}

void ComposeWindow::updateSMSCounter()
{
    if (!isVisible())
        return;
    QString counted = typedText();
    if (pduMode())
        counted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (m_signatureCheck->isChecked())
        counted += u' ' + m_signature->text();
    updateCommandStates();
    const int length = SMSPartLengthFor(counted, m_numberPartsCheck->isChecked(), false);
    const int n = SMSPartCount(counted, length, false);
    const int left = n == 0 ? 160 : 160 - SMSSeptets(SMSPart(counted, n, length));
    QString panel1 =
        u' ' + QString::number(SMSSeptets(counted)) + QStringLiteral(" / ") + QString::number(left);
    if (m_tabs->isTabVisible(1))
        panel1 += QStringLiteral("   [") + QString::number(length) + QStringLiteral(" / ") +
                  (m_textLimit > 160 ? QStringLiteral("1600] ") : QStringLiteral("160] "));
    else
        panel1 += QStringLiteral("  ");
    m_lengthPanel->setText(panel1);
    m_partCountPanel->setText(m_mode == ComposeMode::NewInPhone
                                  ? QStringLiteral("  ")
                                  : QStringLiteral(" Počet SMS : ") + u' ' + QString::number(n) +
                                        QStringLiteral("  "));
    m_sendStatePanel->setText(kUnsent);
    m_previewButton->setEnabled(!counted.isEmpty());
    m_previewItem->setEnabled(!counted.isEmpty());
}

void ComposeWindow::updateRecipientInfo()
{
    if (!isVisible())
        return;
    const QString field = m_recipients->toPlainText();
    const int lines = std::clamp(m_recipients->document()->lineCount(), 1, 5);
    m_recipients->setFixedHeight(m_recipients->fontMetrics().lineSpacing() * lines + 12);
    updateCommandStates();
    m_recipientCountPanel->setText(QStringLiteral(" Počet adresátů : ") + u' ' +
                                   QString::number(RecipientCount(field)) + QStringLiteral("  "));
    m_sendStatePanel->setText(kUnsent);
    if (field.trimmed().isEmpty()) {
        m_recipients->setToolTip(
            m_mode == ComposeMode::Send
                ? QStringLiteral("Telefonní číslo, nebo seznam čísel oddělený středníkem")
                : QStringLiteral("Telefonní číslo"));
        return;
    }
    QStringList names;
    for (const QString &entry : RecipientEntries(field)) {
        QString name = NumberToName(m_host, entry);
        const qsizetype paren = name.lastIndexOf(u'(');
        if (paren >= 0)
            name = name.left(paren).trimmed();
        names.append(name);
    }
    m_recipients->setToolTip(names.join(QStringLiteral(", ")));
}

void ComposeWindow::setBusyState(bool busy)
{
    m_host.setBusy(busy);
    if (m_closed)
        return;
    if (busy)
        m_waitCursor.emplace();
    m_smsMenu->setEnabled(!busy);
    m_editMenu->setEnabled(!busy);
    m_optionsMenu->setEnabled(!busy);
    m_recipients->setEnabled(!busy);
    m_toolbar->setEnabled(!busy);
    m_tabs->setEnabled(!busy);
    if (!busy) {
        // The commands follow the fields again, now that the recipients field is back.
        updateCommandStates();
        m_recipients->setFocus();
        m_waitCursor.reset();
    }
}

void ComposeWindow::markAnsweredRow()
{
    ReportList *list = m_host.list(ListKind::SMS);
    // The row chosen when the window opened, if it is still in the list.
    if (!rowIsInList(list, m_answeredRow))
        return;
    SMSRow row = smsRowOf(m_answeredRow);
    row.status = QStringLiteral("Přečtena+");
    row.statusIcon = SMSStatusIcon::ReadAnswered;
    writeRow(m_answeredRow, row);
    RedrawSMSPreview(m_host, m_answeredRow);
    m_host.setModified(ListKind::SMS, true);
    m_host.updateTabCaption(ListKind::SMS);
}

void ComposeWindow::sendCommand()
{
    if (m_picker->isVisible()) {
        pick();
        return;
    }
    if (m_host.isBusy() && m_runDepth == 0)
        return;
    if (ExchangeInProgress())
        return;
    QPointer<ComposeWindow> self(this);
    ++m_runDepth;
    setBusyState(true);
    const QString outgoing = outgoingText();
    auto leave = [&] {
        if (!self)
            return;
        --m_runDepth;
        if (m_closed) {
            m_host.setBusy(false);
            if (m_runDepth == 0)
                deleteLater();
            return;
        }
        setBusyState(false);
    };

    if (m_mode == ComposeMode::NewInPhone) {
        storeInPhone(m_recipients->toPlainText(), outgoing);
        leave();
        return;
    }

    const int length = partLength();
    const int m = SMSPartCount(outgoing, length, pduMode());
    m_allSent = true;
    if (m > 1 && m_previewBeforeSendCheck->isChecked()) {
        PartPreviewWindow preview(outgoing, m_numberPartsCheck->isChecked(), pduMode(), true, this);
        preview.exec();
        m_sendConfirmed = preview.confirmed();
        if (self && !m_closed)
            activate();
    } else {
        m_sendConfirmed = true;
    }
    if (!self)
        return;
    if (!m_sendConfirmed) {
        leave();
        return;
    }

    SendOptions options;
    options.recipients = m_recipients->toPlainText();
    options.text = outgoing;
    options.partLength = length;
    options.flash = m_flashButton->isChecked();
    options.deliveryReport = m_deliveryReportButton->isChecked();
    options.reportsToSIM = m_reportToSIMItem->isChecked();
    if (m_saveSentCheck->isChecked() && Configuration.SaveSMSForAll) {
        options.sentFile = Configuration.PathSaveSMS;
        options.sentFileText = signedText();
    }
    options.stillWanted = [self] { return !self.isNull(); };
    options.dialogParent = this;
    const SendResult result = RunSend(m_host, options);
    if (!self)
        return;
    if (result.outcome == SendResult::Refused) {
        leave();
        return;
    }
    m_allSent = result.outcome == SendResult::AllSent;
    const QString failed = result.failedRecipients;

    if (m_allSent) {
        m_host.setStatusPanelText(1, QString());
        m_sendStatePanel->setText(kSent);
        if (m_markAnsweredCheck->isChecked())
            markAnsweredRow();
        if (m_saveSentCheck->isChecked() && !Configuration.SaveSMSForAll)
            SaveComposedSMS(m_host, RecipientAt(m_recipients->toPlainText(), 1), Configuration.PathSaveSMS,
                            kSent, signedText());
        m_host.setStatusPanelText(1, RecipientCount(m_recipients->toPlainText()) * m == 1
                                         ? QStringLiteral("Zpráva byla úspěšně odeslána.")
                                         : QStringLiteral("Všechny zprávy byly úspěšně odeslány."));
        PushRecipientHistory(m_recipients->toPlainText());
        // Sent: nothing is left unsaved.
        m_changed = false;
        if (m_closeAfterSendCheck->isChecked()) {
            setBusyState(false);
            close();
            leave();
            return;
        }
        leave();
        return;
    }

    // Not every recipient got it: whatever an earlier run showed, the message is unsent.
    m_sendStatePanel->setText(kUnsent);
    SendErrorDialog dialog(
        failed, m_recipients->toPlainText(),
        [this, self](const QString &number) {
            if (!self)
                return false;
            m_host.setStatusPanelText(1, QStringLiteral("Moment, ukládám SMS ..."));
            const platform::WaitCursor hourglass;
            const QString written = outgoingText();
            return storeInPhone(number, written.left(160), written);
        },
        this);
    dialog.exec();
    if (!self)
        return;
    if (!m_closed) {
        switch (dialog.outcome()) {
        case SendErrorDialog::Resend:
            setRecipientsText(dialog.failedRecipients());
            activate();
            sendCommand();
            break;
        case SendErrorDialog::BackWithFailed:
            setRecipientsText(dialog.failedRecipients());
            activate();
            break;
        case SendErrorDialog::Quit:
            setBusyState(false);
            close();
            break;
        case SendErrorDialog::BackWithAll:
        case SendErrorDialog::StoredInPhone:
            activate();
            break;
        }
    }
    if (!self)
        return;
    leave();
}

bool ComposeWindow::storeInPhone(const QString &number, const QString &text, const QString &asWritten)
{
    const QString position = StoreSMSInPhone(m_host, number, text, asWritten);
    if (position.isEmpty())
        return false;
    // Only the window's store mode ("Nová SMS") shows the stored message as a row; the
    // send-error dialog's store does not.
    if (isVisible() && m_mode == ComposeMode::NewInPhone)
        AddStoredSMSRow(m_host, position, number, text);
    m_changed = false;
    m_toolbar->setEnabled(true);
    close();
    m_host.setBusy(false);
    return true;
}

void ComposeWindow::closeEvent(QCloseEvent *event)
{
    if (busy() && !m_closed) {
        event->ignore();
        return;
    }
    if (!m_closed && (m_sendStatePanel->text() == kUnsent || m_mode == ComposeMode::NewInPhone) &&
        m_changed && m_saveItem->isEnabled() && m_askToSaveItem->isChecked()) {
        const platform::MsgButton answer = platform::messageBox(
            QStringLiteral("Uložit změny  ?") + QString(38, u' '), caption(),
            platform::MsgButton::Yes | platform::MsgButton::No | platform::MsgButton::Cancel,
            platform::MsgIcon::Warning, platform::MsgButton::Yes, this);
        if (answer == platform::MsgButton::Cancel || answer == platform::MsgButton::NoButton) {
            event->ignore();
            return;
        }
        if (answer == platform::MsgButton::Yes) {
            saveCommand();
            if (m_changed) {
                event->ignore();
                return;
            }
        }
    }
    event->accept();
    finishClose();
}

void ComposeWindow::finishClose()
{
    if (m_closed)
        return;
    m_closed = true;
    if (isMaximized() || isMinimized())
        showNormal();
    {
        platform::SettingsStore::Batch batch;
        const platform::StoredWindowFrame frame = storedFrame();
        frame.saveState(*this);
        frame.save(*this);
    }
    MainState &state = m_host.state();
    state.ActiveWindowId = ActiveWindow::Main;
    state.ComposeWindowOpen = false;
    m_host.focusActiveList();
    // A send run that is still on the stack deletes the window when it ends.
    if (m_runDepth == 0)
        deleteLater();
}

bool ComposeWindow::eventFilter(QObject *watched, QEvent *event)
{
    const bool inRecipients = watched == m_recipients || watched == m_recipients->viewport();
    const bool inText = watched == m_text || watched == m_text->viewport();
    if (event->type() == QEvent::MouseButtonPress && (inRecipients || inText || watched == m_signature))
        m_picker->hide();
    if (inRecipients && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
            key->matches(QKeySequence::Cut))
            return false;
        const QString text = key->text();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QApplication::beep();
            return true;
        }
        if (!text.isEmpty() && text.at(0).unicode() >= 32) {
            const bool single = m_mode != ComposeMode::Send;
            const bool ok = single ? IsValidNumber(text) : IsValidNumberList(text);
            if (!ok) {
                QApplication::beep();
                return true;
            }
        }
    }
    if (event->type() == QEvent::KeyRelease) {
        if (inRecipients)
            m_pickTarget = PickTarget::Recipients;
        if (inText)
            m_pickTarget = PickTarget::Text;
    }
    if (event->type() == QEvent::FocusOut) {
        if (inRecipients) {
            m_pickTarget = PickTarget::Recipients;
            const QString tidy = TidyRecipients(m_recipients->toPlainText());
            if (tidy != m_recipients->toPlainText())
                m_recipients->setPlainText(tidy);
        }
        if (inText)
            m_pickTarget = PickTarget::Text;
    }
    return QMainWindow::eventFilter(watched, event);
}

void ComposeWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_picker->isVisible()) {
            m_picker->hide();
            (m_pickTarget == PickTarget::Text ? static_cast<QWidget *>(m_text) : m_recipients)->setFocus();
        } else {
            close();
        }
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_picker->isVisible()) {
        pick();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void ComposeWindow::showPicker()
{
    if (m_picker->count() == 0)
        return;
    m_picker->setGeometry(TwipsToPixels(1600), TwipsToPixels(150), TwipsToPixels(3600),
                          std::max(TwipsToPixels(600), height() - TwipsToPixels(1800)));
    m_picker->show();
    m_picker->raise();
    m_picker->setCurrentRow(0);
    m_picker->setFocus();
    m_picker->installEventFilter(this);
}

void ComposeWindow::pick()
{
    QListWidgetItem *item = m_picker->currentItem();
    if (!item) {
        m_picker->hide();
        return;
    }
    const QString entry = item->text();
    const QString number = NameToNumber(m_host, entry);
    if (m_pickTarget == PickTarget::Text) {
        m_text->setFocus();
        m_text->textCursor().insertText(number + u' ');
    } else if (m_mode == ComposeMode::NewInPhone) {
        m_recipients->setPlainText(number);
        m_text->setFocus();
    } else {
        m_recipients->setFocus();
        setRecipientsText(JoinRecipients(m_recipients->toPlainText(), number + QStringLiteral("; ")));
    }
    m_picker->hide();
}

void ComposeWindow::recallHistory()
{
    const QString entry = RecallRecipientHistory(m_lastNumber);
    if (!entry.isEmpty())
        setRecipientsText(entry);
}

void ComposeWindow::previewCommand()
{
    PartPreviewWindow preview(outgoingText(), m_numberPartsCheck->isChecked(), pduMode(), false, this);
    preview.exec();
    if (!m_closed)
        activate();
}

void ComposeWindow::saveCommand()
{
    const QString field = m_recipients->toPlainText();
    const int count = RecipientCount(field);
    bool each = false;
    if (count > 1) {
        const platform::MsgButton answer = platform::messageBox(
            QStringLiteral("Uložit zprávu pro každého adresáta  (") + QString::number(count) +
                QStringLiteral(")  ?     "),
            QStringLiteral("Uložit SMS"),
            platform::MsgButton::Yes | platform::MsgButton::No | platform::MsgButton::Cancel,
            platform::MsgIcon::Question, platform::MsgButton::Yes, this);
        if (answer != platform::MsgButton::Yes && answer != platform::MsgButton::No)
            return;
        each = answer == platform::MsgButton::Yes;
    }
    platform::FileRequest request;
    request.title = QStringLiteral("Uložit (přidat) SMS do souboru");
    request.filter = QStringLiteral("SMS seznam (*.sms);;Všechny soubory (*)");
    request.parent = this;
    const QString path = platform::dialogs().saveFile(request);
    if (path.isEmpty())
        return;
    const QString status = m_sendStatePanel->text() == kSent ? kSent : kUnsent;
    bool allSaved = true;
    for (int i = 1; i <= (each ? count : 1); ++i)
        allSaved = SaveComposedSMS(m_host, RecipientAt(field, i), path, status, signedText()) && allSaved;
    PushRecipientHistory(field);
    // A record that did not reach the file leaves the message unsaved: closing asks again.
    if (allSaved)
        m_changed = false;
    m_host.updateTabCaption(ListKind::SMS);
}

void ComposeWindow::insertGroup()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Načíst SMS skupinu");
    request.filter = QStringLiteral("SMS skupina (*.sgr);;Všechny soubory (*)");
    request.parent = this;
    const QString path = platform::dialogs().openFile(request);
    QString line;
    if (!path.isEmpty() && ReadGroupFile(path, &line) && !line.isEmpty())
        m_recipients->setPlainText(JoinRecipients(m_recipients->toPlainText(), line));
    selectEnd(m_recipients);
    m_recipients->setFocus();
}

void ComposeWindow::saveGroup()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Uložit SMS skupinu");
    request.filter = QStringLiteral("SMS skupina (*.sgr);;Všechny soubory (*)");
    request.parent = this;
    const QString path = platform::dialogs().saveFile(request);
    if (!path.isEmpty() && !WriteGroupFile(path, m_recipients->toPlainText()))
        platform::messageBox(QStringLiteral("Soubor : ") + path + QStringLiteral("\n\nSkupinu nelze uložit."),
                             QStringLiteral("Uložit SMS skupinu"), platform::MsgButton::Ok,
                             platform::MsgIcon::Critical, platform::MsgButton::Ok, this);
    m_recipients->setFocus();
}

void ComposeWindow::insertTextFile()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Načíst text zprávy");
    request.filter = QStringLiteral("Textový soubor (*.txt);;Všechny soubory (*)");
    request.parent = this;
    const QString path = platform::dialogs().openFile(request);
    if (!path.isEmpty()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QString text = platform::fromCodePage(file.readAll());
            file.close();
            m_text->setFocus();
            m_text->textCursor().insertText(
                QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        }
    }
    m_text->setFocus();
}

void ComposeWindow::clearCommand()
{
    if (!(m_recipients->toPlainText() + m_text->toPlainText()).trimmed().isEmpty() &&
        platform::messageBox(QStringLiteral("Opravdu vymazat pole Komu a Text ?"),
                             QStringLiteral("Vymazání okna"),
                             platform::MsgButton::Yes | platform::MsgButton::No, platform::MsgIcon::Question,
                             platform::MsgButton::Yes, this) != platform::MsgButton::Yes)
        return;
    m_recipients->clear();
    m_text->clear();
    m_recipients->setFocus();
}

void ComposeWindow::emailTemplate(int k)
{
    if (!(m_recipients->toPlainText() + m_text->toPlainText()).trimmed().isEmpty() &&
        platform::messageBox(QStringLiteral("Opravdu nahradit původní číslo a text ?"),
                             QStringLiteral("Šablona SMS - Email"),
                             platform::MsgButton::Yes | platform::MsgButton::No, platform::MsgIcon::Question,
                             platform::MsgButton::Yes, this) != platform::MsgButton::Yes)
        return;
    const EmailGateway gateway = EmailGatewayOf(k);
    m_recipients->setPlainText(gateway.number);
    m_text->setPlainText(gateway.pattern);
    tickTemplateItem(k);
    platform::SaveSetting(QStringLiteral("EMail"), QStringLiteral("LastSelected"), QString::number(k));
    const qsizetype at = gateway.pattern.indexOf(QStringLiteral("adr"));
    if (at >= 0) {
        QTextCursor c = m_text->textCursor();
        c.setPosition(int(at));
        c.setPosition(int(at + 3), QTextCursor::KeepAnchor);
        m_text->setTextCursor(c);
    }
    m_text->setFocus();
}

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

void ComposeWindow::tickTemplateItem(int k)
{
    for (int i = 1; i <= 3; ++i)
        templateItem(i)->setChecked(i == k);
    m_emailButton->setToolTip(QStringLiteral("SMS -> Email  (") + QString::fromUtf16(kOperators[k]) + u')');
}

ComposeWindow *OpenComposeWindow(MainWindowHost &host, const ComposeRequest &request)
{
    if (ComposeWindow *open = ComposeWindow::openIn(host)) {
        open->showNormal();
        open->raise();
        open->activateWindow();
        return open;
    }
    auto *window = new ComposeWindow(host, request);
    window->show();
    return window;
}

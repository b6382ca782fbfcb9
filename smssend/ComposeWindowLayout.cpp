// The compose window's widgets: the message and options pages, the phone-book picker and
// the status panels, each with the objectName tests and the stored settings know it by.
#include "ComposeWindow.h"
#include "ComposeWindowShared.h"

#include "lists/TextBoxDiacritics.h"
#include "lists/Twips.h"
#include "platform/PlainTextEdit.h"
#include "settings/SettingKeys.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace compose;

// Builds the two tab pages, the picker list and the status panels, then connects their signals.
// The widgets exist before the event filters go on and before the field and option handlers are
// connected, so building sets off none of those handlers. Edits of the recipients and the message
// run through textChanged, which marks the window changed and refreshes the counters, while the
// option boxes write their setting first and then recompute what depends on it. Some handlers
// touch menu items made in buildMenusAndToolbar(), so both builders must have run before the user
// can click.
void ComposeWindow::buildWidgets()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));

    auto *messagePage = new QWidget(m_tabs);
    auto *to = new QLabel(QStringLiteral("&Komu :"), messagePage);
    m_recipients = new PlainTextEdit(messagePage);
    m_recipients->setObjectName(QStringLiteral("Text1"));
    m_recipients->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_recipients->setTabChangesFocus(true);
    to->setBuddy(m_recipients);
    m_text = new PlainTextEdit(messagePage);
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
    // Room for one line; updateRecipientInfo() uses the same line spacing plus 12 to grow the
    // field up to five lines, so the two formulas must stay alike.
    m_recipients->setFixedHeight(m_recipients->fontMetrics().lineSpacing() + 12);

    auto *optionsPage = new QWidget(m_tabs);
    // The number becomes the objectName, so box(2, ...) is found as "Check2". Each must stay
    // unique, and 3 is already taken by the signature box on the message page. The box starts as a
    // child of the page and moves into its group when the group's layout takes it.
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

    // The list belongs to the window and to no layout: it floats above the pages, and showPicker()
    // places it each time it opens.
    m_picker = new QListWidget(this);
    m_picker->setObjectName(QStringLiteral("List1"));
    m_picker->setToolTip(QStringLiteral("ESC - zpět"));
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(8.25);
    m_picker->setFont(mono);
    // Without this the list would appear together with the window, since Qt shows child widgets
    // that were not hidden explicitly.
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
    // Slot 0 is a filler so that the index is the panel's number: the loop starts at 1, and
    // panels[2] receives the label named "Panel2".
    QLabel **const panels[6] = {nullptr,           &m_lengthPanel, &m_recipientCountPanel,
                                &m_partCountPanel, &m_unusedPanel, &m_sendStatePanel};
    int panelsWidth = 0;
    for (int i = 1; i <= 5; ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("Panel") + QString::number(i));
        panel->setFrameShape(QFrame::StyledPanel);
        const int w = panel->fontMetrics().horizontalAdvance(samples[i]) + 8;
        panel->setMinimumWidth(w);
        // Each panel counts with its own width plus 6 for the gap: a sample 100 pixels wide gives
        // a minimum of 108 and adds 114 to the sum.
        panelsWidth += w + 6;
        bar->addWidget(panel, i == 1 ? 1 : 0);
        *panels[i] = panel;
    }
    m_unusedPanel->hide();
    // The larger of the two is kept, so a wide font raises the minimum: panels summing to 400 ask
    // for 424 pixels.
    m_minimumWidth = std::max(TwipsToPixels(6150), panelsWidth + 24);

    // Keys and focus changes reach the field itself, but mouse presses go to its viewport, so
    // eventFilter() has to watch both.
    for (QPlainTextEdit *field : {m_recipients, m_text}) {
        field->installEventFilter(this);
        field->viewport()->installEventFilter(this);
    }
    m_signature->installEventFilter(this);

    connect(m_recipients, &QPlainTextEdit::textChanged, this, [this] {
        // Text set while the window is still hidden must not count as the user's change.
        if (!isVisible())
            return;
        m_changed = true;
        updateRecipientInfo();
    });
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        // The handler rewrites the text itself, and a rewrite raises textChanged again; the flag
        // makes those nested calls return at once.
        if (m_inTextChange || !isVisible())
            return;
        m_inTextChange = true;
        if (m_ignoreDiacriticsCheck->isChecked())
            RemoveDiacriticsInTextBox(m_text);
        // The limit counts CR and LF of a line break one each.
        QString typed = typedText();
        // With a limit of 5, "abc", a line break and "d" count as 6, so the "d" is cut, and the CR
        // LF left at the end goes back into the field as one line feed.
        if (typed.size() > m_textLimit) {
            const int position = m_text->textCursor().position();
            m_text->setPlainText(
                QString(typed.left(m_textLimit)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            QTextCursor c = m_text->textCursor();
            // characterCount() includes the closing paragraph mark: a text of 5 characters reports
            // 6, and 5 is the last position allowed. The old position may lie beyond the shortened
            // text.
            c.setPosition(std::min(position, m_text->document()->characterCount() - 1));
            m_text->setTextCursor(c);
        }
        m_changed = true;
        m_inTextChange = false;
        updateSMSCounter();
    });
    // textEdited comes from the user's edits and not from setText(), so filling in the signature
    // from code does not write the setting.
    connect(m_signature, &QLineEdit::textEdited, this, [this] {
        WriteSetting(Setting::ComposeSignature, m_signature->text());
        if (m_ignoreDiacriticsCheck->isChecked())
            RemoveDiacriticsInTextBox(m_signature);
        updateSMSCounter();
    });
    // clicked, unlike toggled, is not raised by setChecked(), so ticking the boxes from code
    // stores nothing.
    connect(m_signatureCheck, &QCheckBox::clicked, this, [this] {
        storeOptionKey(Setting::ComposeSigns, m_signatureCheck);
        signatureClicked();
    });
    connect(m_deliveryReportCheck, &QCheckBox::clicked, this, [this] {
        storeOptionKey(Setting::ComposeDeliveryReport, m_deliveryReportCheck);
        // The menu item passes the new state on to the toolbar button. setChecked() does not raise
        // its triggered signal, so the limits are recomputed here.
        m_deliveryReportItem->setChecked(m_deliveryReportCheck->isChecked());
        updateTextLimits();
    });
    connect(m_flashCheck, &QCheckBox::clicked, this, [this] {
        storeOptionKey(Setting::ComposeFlash, m_flashCheck);
        m_flashItem->setChecked(m_flashCheck->isChecked());
        updateTextLimits();
    });
    connect(m_numberPartsCheck, &QCheckBox::clicked, this, [this] {
        storeOptionKey(Setting::ComposeNumbersParts, m_numberPartsCheck);
        updateSMSCounter();
    });
    connect(m_closeAfterSendCheck, &QCheckBox::clicked, this,
            [this] { storeOptionKey(Setting::ComposeClosesAfterSend, m_closeAfterSendCheck); });
    connect(m_previewBeforeSendCheck, &QCheckBox::clicked, this,
            [this] { storeOptionKey(Setting::ComposePreviewsBeforeSend, m_previewBeforeSendCheck); });
    connect(m_ignoreDiacriticsCheck, &QCheckBox::clicked, this, [this] {
        storeOptionKey(Setting::ComposeIgnoresDiacritics, m_ignoreDiacriticsCheck);
        if (m_ignoreDiacriticsCheck->isChecked()) {
            RemoveDiacriticsInTextBox(m_text);
            RemoveDiacriticsInTextBox(m_signature);
            m_ignoreDiacriticsCheck->setFocus();
        }
    });
    // Connected after both addTab() calls, the first of which makes its page current, so building
    // the window moves no focus.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        m_picker->hide();
        if (index == 0)
            m_recipients->setFocus();
        else
            m_deliveryReportCheck->setFocus();
    });
}

// Options are kept as "1" or "0", whereas the switches in the menus are stored as "True" and
// "False"; code that reads them must expect the right pair.
void ComposeWindow::storeOptionKey(Setting key, QCheckBox *box)
{
    WriteSetting(key, box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

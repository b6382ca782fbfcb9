/*
 * Shows the user how a composed message will be divided, with the length of each part.
 * PartPreviewText asks the message part functions for the length, the count and each part, and
 * joins them into one text. The window puts that text into two boxes, one wrapping and one not,
 * and shows one of them at a time. The view options and the font are written to the settings as
 * soon as they change, the placement when the window ends. The caller learns from confirmed()
 * whether the user chose to send.
 */
#include "PartPreviewWindow.h"

#include "MessageParts.h"
#include "lists/Twips.h"
#include "platform/Dialogs.h"
#include "platform/PlainTextEdit.h"
#include "platform/SettingsStore.h"
#include "platform/StoredWindowFrame.h"
#include "settings/SettingKeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kDashes = QString(9, QChar(0x2014));

// The reading at opening and the writing at the end both go through this function, so they use the
// same stored keys and defaults.
platform::StoredWindowFrame storedFrame()
{
    using Edge = platform::StoredWindowFrame::Edge;
    return StoredFrameOf(FramedWindow::PartPreview,
                         {{Edge::Height, 4500}, {Edge::Width, 5850}, {Edge::Left, 100}, {Edge::Top, 100}});
}

// A box breaks the line at every line feed; where the user wants the message's line
// feeds seen in place, they are shown as the sign of a line feed.
QString shownLineFeeds(QString part, bool lineFeedBreaks)
{
    // Existing CR LF pairs are folded to LF first; otherwise the next replacement would turn them
    // into CR CR LF.
    part.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    part.replace(QStringLiteral("\n"), lineFeedBreaks ? QStringLiteral("\r\n") : QString(QChar(0x240A)));
    return part;
}

} // namespace

QString PartPreviewText(const QString &outgoing, bool numbering, bool pduMode, bool lineFeedBreaks)
{
    // For 200 plain letters without blanks and with numbering, the length is 152 and the count 2;
    // the headers then show 159 and 55, because the prefix of 7 is counted too.
    const int length = SMSPartLengthFor(outgoing, numbering, pduMode);
    const int count = SMSPartCount(outgoing, length, pduMode);
    QString text;
    for (int i = 1; i <= count; ++i) {
        // The length in the header is taken from this trimmed part before its line feeds are
        // replaced for display, so the CR added or the sign shown does not change the number.
        const QString part = TrimBlanks(SMSPart(outgoing, i, length));
        text += QChar(12) + kDashes + QStringLiteral("    #") + QString::number(i) + QStringLiteral("   [") +
                QString::number(SMSSeptets(part)) + QStringLiteral(" zn.]    ") + kDashes + QChar(12) +
                QStringLiteral("\r\n\r\n") + shownLineFeeds(part, lineFeedBreaks) +
                QStringLiteral("\r\n\r\n");
    }
    return text;
}

PartPreviewWindow::PartPreviewWindow(const QString &outgoing, bool numbering, bool pduMode, bool showSend,
                                     QWidget *parent)
    : QDialog(parent), m_outgoing(outgoing), m_numbering(numbering), m_pduMode(pduMode)
{
    setObjectName(QStringLiteral("Form8a"));
    setWindowTitle(QStringLiteral("Náhled SMS"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setModal(true);

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *frameLayout = new QVBoxLayout(frame);
    m_plain = new PlainTextEdit(frame);
    m_plain->setObjectName(QStringLiteral("Text1"));
    m_plain->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_wrapped = new PlainTextEdit(frame);
    m_wrapped->setObjectName(QStringLiteral("Text2"));
    // Both boxes get the same setup and share the layout; hiding one gives its room to the other.
    for (QPlainTextEdit *box : {m_plain, m_wrapped}) {
        box->setReadOnly(true);
        box->setFrameShape(QFrame::NoFrame);
        box->setBackgroundRole(QPalette::Button);
        frameLayout->addWidget(box);
    }

    m_lineBreaks = new QCheckBox(QStringLiteral("zalomit dle &LF"), this);
    m_lineBreaks->setObjectName(QStringLiteral("Check1"));
    m_lineBreaks->setToolTip(QStringLiteral("zobrazit se zalomením řádků dle znaků konce řádků"));
    m_wrap = new QCheckBox(QStringLiteral("&zalomit dle okna"), this);
    m_wrap->setObjectName(QStringLiteral("Check2"));
    m_wrap->setToolTip(QStringLiteral("zalomit řádky dle velikosti okna"));
    m_send = new QPushButton(QStringLiteral("Odeslat"), this);
    m_send->setObjectName(QStringLiteral("Command1"));
    auto *back = new QPushButton(QStringLiteral("Zpět"), this);
    back->setObjectName(QStringLiteral("Command2"));
    auto *font = new QPushButton(QStringLiteral("&Písmo"), this);
    font->setObjectName(QStringLiteral("Command3"));
    // Buttons in a dialog are auto-default unless told otherwise, so without the send button Enter
    // would press one of the others; that is why it is switched off for all three.
    if (showSend) {
        m_send->setDefault(true);
    } else {
        // Without the send button Enter confirms nothing.
        m_send->hide();
        m_send->setAutoDefault(false);
        back->setAutoDefault(false);
        font->setAutoDefault(false);
    }

    auto *checks = new QVBoxLayout;
    checks->addWidget(m_lineBreaks);
    checks->addWidget(m_wrap);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(font);
    buttons->addLayout(checks);
    buttons->addStretch(1);
    buttons->addWidget(m_send);
    buttons->addWidget(back);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    setMinimumSize(TwipsToPixels(4300), TwipsToPixels(2000));

    // Loading: placement, the two view options, the font.
    storedFrame().restore(*this);
    QFont f(ReadSetting(Setting::PartPreviewFontName));
    f.setBold(ReadSetting(Setting::PartPreviewFontBold).compare(u"True", Qt::CaseInsensitive) == 0);
    f.setItalic(ReadSetting(Setting::PartPreviewFontItalic).compare(u"True", Qt::CaseInsensitive) == 0);
    bool ok = false;
    // The size is read in the user's locale, the way chooseFont writes it. Text that is no number,
    // or a size of zero or less, gives 8 points.
    const double size = QLocale().toDouble(ReadSetting(Setting::PartPreviewFontSize), &ok);
    f.setPointSizeF(ok && size > 0 ? size : 8.0);
    applyFont(f);

    // The boxes are ticked before the first showPreview, which reads the line feed option from its
    // check box.
    m_lineBreaks->setChecked(ReadSetting(Setting::PartPreviewLineBreaks) == u"1");
    m_wrap->setChecked(ReadSetting(Setting::PartPreviewWraps) == u"1");
    showPreview();
    m_plain->setVisible(!m_wrap->isChecked());
    m_wrapped->setVisible(m_wrap->isChecked());

    // The clicked signal comes from the user and not from setChecked, so restoring the options
    // above writes no setting.
    connect(m_lineBreaks, &QCheckBox::clicked, this, &PartPreviewWindow::lineBreaksClicked);
    connect(m_wrap, &QCheckBox::clicked, this, &PartPreviewWindow::wrapClicked);
    connect(font, &QPushButton::clicked, this, &PartPreviewWindow::chooseFont);
    // The flag is set before accept() closes the dialog; "Zpět" and closing the window leave it
    // false.
    connect(m_send, &QPushButton::clicked, this, [this] {
        m_confirmed = true;
        accept();
    });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

QString PartPreviewWindow::shownText() const
{
    // Returns the text as it was built, with its CR LF breaks, instead of reading it back from a
    // box.
    return m_preview;
}

void PartPreviewWindow::applyFont(const QFont &font)
{
    m_plain->setFont(font);
    m_wrapped->setFont(font);
}

void PartPreviewWindow::lineBreaksClicked()
{
    WriteSetting(Setting::PartPreviewLineBreaks,
                 m_lineBreaks->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    showPreview();
}

void PartPreviewWindow::showPreview()
{
    // Rebuilt from the unchanged outgoing text each time, so switching the line feed option back
    // and forth loses nothing.
    m_preview = PartPreviewText(m_outgoing, m_numbering, m_pduMode, m_lineBreaks->isChecked());
    for (QPlainTextEdit *box : {m_plain, m_wrapped})
        box->setPlainText(m_preview);
}

void PartPreviewWindow::wrapClicked()
{
    WriteSetting(Setting::PartPreviewWraps, m_wrap->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // Both boxes already hold the current text, so only their visibility changes and the preview
    // is not built again.
    m_plain->setVisible(!m_wrap->isChecked());
    m_wrapped->setVisible(m_wrap->isChecked());
}

void PartPreviewWindow::chooseFont()
{
    // The chooser starts from the font in use; cancelling it leaves both the boxes and the
    // settings as they were.
    const std::optional<QFont> chosen = platform::dialogs().font(m_plain->font(), this);
    if (!chosen)
        return;
    applyFont(*chosen);
    const QFont f = m_plain->font();
    WriteSetting(Setting::PartPreviewFontName, f.family());
    WriteSetting(Setting::PartPreviewFontBold, f.bold() ? QStringLiteral("True") : QStringLiteral("False"));
    WriteSetting(Setting::PartPreviewFontItalic,
                 f.italic() ? QStringLiteral("True") : QStringLiteral("False"));
    // A font sized in pixels reports -1 here, which the constructor turns into 8 points at the
    // next opening.
    WriteSetting(Setting::PartPreviewFontSize, QLocale().toString(f.pointSizeF()));
}

void PartPreviewWindow::storePlacement()
{
    // Closing by the title bar passes through closeEvent and then, through the base class's
    // reject, done as well; the flag keeps the placement from being written twice.
    if (m_placementStored)
        return;
    m_placementStored = true;
    // Lives to the end of the function, so it spans both writes of the frame.
    platform::SettingsStore::Batch batch;
    const platform::StoredWindowFrame frame = storedFrame();
    frame.saveState(*this);
    frame.save(*this, platform::StoredWindowFrame::OutsideNormal::WriteNormalFrame);
}

void PartPreviewWindow::closeEvent(QCloseEvent *event)
{
    storePlacement();
    QDialog::closeEvent(event);
}

void PartPreviewWindow::done(int result)
{
    // Comes before the base class call, which hides the window, so that the state is taken while
    // the window is still shown.
    storePlacement();
    QDialog::done(result);
}

/*
 * Builds the strip that shows one row of the SMS list and refills it for each row it is given. The
 * constructor creates the widgets once; showRow and clear then only replace their contents. Both
 * therefore set the same four widgets, since one left out would keep showing the previous
 * message's data.
 */
#include "sms/SMSPreviewPane.h"

#include "lists/IconTables.h"
#include "lists/ListRowItems.h"
#include "lists/Twips.h"
#include "platform/PlainTextEdit.h"
#include "settings/SettingsRecord.h"
#include "sms/EmailGateway.h"
#include "sms/SMSPreviewText.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

SMSPreviewPane::SMSPreviewPane(QWidget *parent) : QWidget(parent)
{
    auto *preview = new QVBoxLayout(this);
    preview->setContentsMargins(0, 0, 0, 0);
    preview->setSpacing(2);
    auto *header = new QHBoxLayout;
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Picture3"));
    m_picture->setFixedSize(18, 18);
    m_header = new QLineEdit(this);
    m_header->setObjectName(QStringLiteral("Text3"));
    m_header->setReadOnly(true);
    QFont bold = m_header->font();
    bold.setBold(true);
    m_header->setFont(bold);
    m_header->setFrame(false);
    m_header->setBackgroundRole(QPalette::Button);
    m_header->setAutoFillBackground(true);
    m_length = new QLineEdit(QStringLiteral("0 zn."), this);
    m_length->setObjectName(QStringLiteral("Text4"));
    m_length->setReadOnly(true);
    m_length->setFrame(false);
    m_length->setAlignment(Qt::AlignRight);
    m_length->setFixedWidth(TwipsToPixels(750));
    {
        // The field stays enabled, so its text can still be selected; only the text colour is
        // borrowed from the palette's disabled state.
        QPalette grey = m_length->palette();
        grey.setColor(QPalette::Text, grey.color(QPalette::Disabled, QPalette::Text));
        m_length->setPalette(grey);
    }
    header->addWidget(m_picture);
    header->addWidget(m_header, 1);
    header->addWidget(m_length);
    m_text = new PlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("Text2"));
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setFixedHeight(TwipsToPixels(800));
    preview->addLayout(header);
    preview->addWidget(m_text);
}

void SMSPreviewPane::showRow(const QTreeWidgetItem *row)
{
    const QString message = cellText(row, SMSColumn::Text);
    m_text->setPlainText(SMSPreviewText(message));
    QString header = SMSPreviewHeader(cellText(row, SMSColumn::DateTime), cellText(row, SMSColumn::Number));
    // The sender is looked for in the message as stored, before its line breaks are changed for
    // the box.
    if (const QString sender = EmailSMSSender(message); !sender.isEmpty())
        header += QString(7, QLatin1Char(' ')) + sender;
    m_header->setText(header);
    // setText leaves the cursor at the end, which would scroll a header wider than the field past
    // its date.
    m_header->setCursorPosition(0);
    const int icon = SmallIcon(row);
    if (icon == 0)
        m_picture->clear();
    else
        m_picture->setPixmap(RowIcon(icon).pixmap(m_picture->size()));
    // Counted from the stored message, not from the box: there a CR LF pair is already one break,
    // so a family that counts it as two would get too low a number.
    m_length->setText(SMSCharacterCountText(message, Configuration.PhoneType));
}

void SMSPreviewPane::clear(const QString &count)
{
    m_picture->clear();
    m_text->setPlainText(QString());
    m_header->setText(QString());
    m_length->setText(count);
}

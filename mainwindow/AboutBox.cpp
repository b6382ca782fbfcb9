#include "mainwindow/AboutBox.h"

#include "common/TextRoutines.h"
#include "mainwindow/StartWindow.h"
#include "platform/Dialogs.h"
#include "settings/SettingKeys.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

namespace {

constexpr Setting kKeys[3] = {Setting::AuthorWebPage, Setting::AuthorEmail, Setting::UpgradePage};

// Only web addresses: a value of the store must not start a local program.
QString WebAddress(const QString &value)
{
    const QUrl url(value.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QString();
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return QString();
    return url.toString(QUrl::FullyEncoded);
}

QString MailAddress(const QString &value)
{
    static const QRegularExpression plain(QStringLiteral(R"(^[^\s@?&#/:;,<>"]+@[^\s@?&#/:;,<>"]+$)"));
    const QString address = value.trimmed();
    if (!plain.match(address).hasMatch())
        return QString();
    return QStringLiteral("mailto:") + address + QStringLiteral("?Subject=Telkavo");
}

QPixmap Banner(QSize size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient fill(0, 0, size.width(), 0);
    fill.setColorAt(0, QColor(0, 0, 128));
    fill.setColorAt(1, QColor(120, 140, 200));
    p.fillRect(pixmap.rect(), fill);
    p.setFont(ProgramNameFont());
    p.setPen(QColor(0, 0, 40));
    p.drawText(pixmap.rect().translated(2, 1).adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Telkavo"));
    p.setPen(Qt::white);
    p.drawText(pixmap.rect().adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Telkavo"));
    return pixmap;
}

// The rounded panel behind the version text.
class VersionPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF first(0.5, 0.5, width() - 2.5, height() - 2.5);
        p.setBrush(palette().color(QPalette::Dark));
        p.setPen(palette().color(QPalette::Light));
        p.drawRoundedRect(first, 6, 6);
        p.setBrush(Qt::NoBrush);
        p.setPen(palette().color(QPalette::Shadow));
        p.drawRoundedRect(first.translated(1, 1), 6, 6);
    }
};

} // namespace

QString AboutVersionText(int major, int minor, int revision)
{
    return QStringLiteral("verze programu   :        %1.%2     \"%3\"")
        .arg(major)
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(revision > 0 ? QStringLiteral("release") : QStringLiteral("ßeta"));
}

QString AboutBox::LinkAddress(int index)
{
    if (index < 0 || index > 2)
        return QString();
    const QString value = ReadSetting(kKeys[index]);
    return index == 1 ? MailAddress(value) : WebAddress(value);
}

void AboutBox::OpenLink(int index)
{
    if (index < 0 || index > 2)
        return;
    const QString address = LinkAddress(index);
    if (address.isEmpty()) {
        const SettingKey key = KeyOf(kKeys[index]);
        const QString value = ReadSetting(key).trimmed();
        const QString text =
            value.isEmpty() ? QStringLiteral("Adresa není nastavena (nastavení \"%1\", klíč \"%2\").")
                                  .arg(key.section, key.name)
                            : QStringLiteral("Adresa \"%1\" v nastavení \"%2\", klíč \"%3\" není platná.")
                                  .arg(value, key.section, key.name);
        platform::messageBox(text, QStringLiteral("Telkavo"), platform::MsgButton::Ok,
                             platform::MsgIcon::Information);
        return;
    }
    OpenFileWithAssociation(address);
}

AboutBox::AboutBox(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("O aplikaci ..."));
    setObjectName(QStringLiteral("Form9"));
    setFixedSize(453, 323);

    auto *banner = new QLabel(this);
    banner->setGeometry(5, 8, 443, 52);
    banner->setPixmap(Banner(banner->size()));

    auto *picture = new QLabel(this);
    picture->setGeometry(9, 64, 92, 209);
    picture->setPixmap(PhonePicture(picture->size()));

    auto *panel = new VersionPanel(this);
    panel->setGeometry(111, 65, 336, 30);

    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(9.75);
    font.setBold(true);
    // The highlight copy lies 1 px right and below, under the dark text.
    m_versionShadow =
        OverlayLabel(this, QString(), font, palette().color(QPalette::Light), QRect(123, 73, 310, 18));
    m_versionShadow->setObjectName(QStringLiteral("Label8"));
    m_versionLabel = OverlayLabel(this, QString(), font, QColor(0, 0, 64), QRect(122, 72, 310, 18));
    m_versionLabel->setObjectName(QStringLiteral("Label6"));

    const QString captions[3] = {QStringLiteral("&WWW stránka"), QStringLiteral("&Email kontakt"),
                                 QStringLiteral("Stažení &upgrade")};
    const int xs[3] = {14, 161, 309};
    for (int i = 0; i < 3; ++i) {
        m_linkButtons[i] = new QPushButton(captions[i], this);
        m_linkButtons[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        m_linkButtons[i]->setGeometry(xs[i], 290, 130, 23);
        m_linkButtons[i]->setAutoDefault(false);
        const QString address = LinkAddress(i);
        m_linkButtons[i]->setToolTip(address.isEmpty() ? QStringLiteral("Adresa není nastavena.") : address);
        connect(m_linkButtons[i], &QPushButton::clicked, this, [i] { OpenLink(i); });
    }
    fillTexts();
}

void AboutBox::fillTexts()
{
    const ProgramVersion version = CurrentProgramVersion();
    const QString text = AboutVersionText(version.major, version.minor, version.revision);
    m_versionLabel->setText(text);
    m_versionShadow->setText(text);
}

void ShowAboutBox(QWidget *parent)
{
    AboutBox box(parent);
    // Esc closes the box (QDialog's reject), as its key handler should.
    box.exec();
}

#include "mainwindow/StartWindow.h"

#include "host/StartupPassword.h"
#include "mainwindow/LoginDialog.h"
#include "mainwindow/SingleInstance.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#ifndef TELKAVO_VERSION_MAJOR
#error "TELKAVO_VERSION_MAJOR, _MINOR and _PATCH come from the build (app/CMakeLists.txt)"
#endif

namespace {

// The window as designed, 5250 x 3045 twips.
constexpr int kWidth = 350;
constexpr int kHeight = 203;

} // namespace

QFont ProgramNameFont()
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(20.25);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

QLabel *OverlayLabel(QWidget *parent, const QString &text, const QFont &font, const QColor &colour,
                     const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setGeometry(geometry);
    return label;
}

ProgramVersion CurrentProgramVersion()
{
    return {TELKAVO_VERSION_MAJOR, TELKAVO_VERSION_MINOR, TELKAVO_VERSION_PATCH};
}

QString SplashVersionText(int major, int minor, int revision)
{
    QString text = QStringLiteral("ver. %1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
    if (revision <= 0)
        text += QStringLiteral("   ßeta");
    return text;
}

int SplashFadeGrey(int row, int height)
{
    if (height <= 0)
        return 255;
    return std::min(255, 1800 - (1800 * row) / height);
}

QPixmap PhonePicture(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    const QRectF body(w * 0.25, h * 0.10, w * 0.50, h * 0.85);
    // Antenna, body, display, keypad: an old phone as this program knows them.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 60));
    p.drawRoundedRect(QRectF(body.right() - w * 0.12, h * 0.02, w * 0.07, h * 0.12), 3, 3);
    QLinearGradient shell(body.topLeft(), body.topRight());
    shell.setColorAt(0, QColor(60, 70, 110));
    shell.setColorAt(1, QColor(20, 25, 50));
    p.setBrush(shell);
    p.drawRoundedRect(body, w * 0.08, w * 0.08);
    const QRectF display(body.left() + body.width() * 0.12, body.top() + body.height() * 0.10,
                         body.width() * 0.76, body.height() * 0.28);
    QLinearGradient glass(display.topLeft(), display.bottomLeft());
    glass.setColorAt(0, QColor(190, 220, 170));
    glass.setColorAt(1, QColor(120, 160, 110));
    p.setBrush(glass);
    p.drawRoundedRect(display, 3, 3);
    p.setBrush(QColor(210, 210, 220));
    const qreal keyW = body.width() * 0.18;
    const qreal keyH = body.height() * 0.07;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 3; ++col) {
            const qreal x = body.left() + body.width() * (0.14 + 0.26 * col);
            const qreal y = body.top() + body.height() * (0.50 + 0.11 * row);
            p.drawRoundedRect(QRectF(x, y, keyW, keyH), 2, 2);
        }
    }
    return pixmap;
}

StartWindow::StartWindow(const StartOptions &options, std::function<void()> showMainWindow)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), m_options(options),
      m_showMainWindow(std::move(showMainWindow))
{
    setObjectName(QStringLiteral("Splash"));
    // Closing the splash must never end the program; the main window decides that.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::BusyCursor);
    setWindowTitle(QStringLiteral("Telkavo"));

    auto *picture = new QLabel(this);
    picture->setGeometry(4, 11, 155, 180);
    picture->setPixmap(PhonePicture(picture->size()));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->setAttribute(Qt::WA_TranslucentBackground);

    // The silver copy lies 2 px right and 1 px down behind the navy one.
    const QString name = QStringLiteral("Telkavo");
    OverlayLabel(this, name, ProgramNameFont(), QColor(192, 192, 192), QRect(162, 54, kWidth - 168, 40));
    OverlayLabel(this, name, ProgramNameFont(), QColor(0, 0, 128), QRect(160, 53, kWidth - 166, 40));

    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(9.75);
    m_versionLabel = OverlayLabel(this, QString(), font, QColor(0, 0, 64), QRect(184, 128, 139, 16));
    m_versionLabel->setObjectName(QStringLiteral("Label8"));

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

StartWindow::~StartWindow() = default;

bool StartWindow::GuardStart(SingleInstance &instance)
{
    if (instance.OtherCopyRunning()) {
        const auto answer = platform::messageBox(
            QStringLiteral("Aplikace Telkavo je již spuštěna.\n\nOpravdu spustit další instanci programu ? "),
            QStringLiteral("POZOR"), platform::MsgButton::Ok | platform::MsgButton::Cancel,
            platform::MsgIcon::Warning, platform::MsgButton::Ok);
        if (answer != platform::MsgButton::Ok)
            return false;
    }
    // An older store may still hold the password in the clear; it goes at the first start.
    MigrateStartupPassword();
    if (!IsStartupPasswordSet())
        return true;
    LoginDialog login;
    login.exec();
    return login.succeeded();
}

void StartWindow::LoadAndShow()
{
    setWindowState(Qt::WindowNoState);
    const ProgramVersion version = CurrentProgramVersion();
    m_versionLabel->setText(SplashVersionText(version.major, version.minor, version.revision));
    if (!m_options.nosplash) {
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        show();
        return;
    }
    setVisible(false);
    m_mainWindowShown = true;
    if (m_showMainWindow)
        m_showMainWindow();
}

void StartWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Not every desktop activates a window without a frame, so the hand-over follows the
    // first show; the queued call lets the splash paint before the main window loads.
    if (!m_mainWindowShown)
        QTimer::singleShot(0, this, &StartWindow::showMainWindowOnce);
}

void StartWindow::showMainWindowOnce()
{
    if (m_mainWindowShown)
        return;
    m_mainWindowShown = true;
    QCoreApplication::processEvents();
    if (m_showMainWindow)
        m_showMainWindow();
}

void StartWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int h = height();
    const int w = width();
    if (h == 0)
        return;
    for (int i = 0; i <= h; ++i) {
        const int g = SplashFadeGrey(i, h);
        p.fillRect(QRect(QPoint(-1, i - 1), QPoint(w, i + 1)), QColor(g, g, g));
    }
    p.setPen(QColor(64, 64, 64));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

StartWindow *CurrentStartWindow()
{
    // A top-level window of its own; one that is closing no longer counts.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *splash = qobject_cast<StartWindow *>(window); splash && !splash->m_closing)
            return splash;
    }
    return nullptr;
}

void HideStartWindow()
{
    if (StartWindow *splash = CurrentStartWindow())
        splash->setVisible(false);
}

void CloseStartWindow()
{
    StartWindow *splash = CurrentStartWindow();
    if (splash == nullptr)
        return;
    splash->m_closing = true;
    splash->hide();
    // Deferred: this may run from inside the splash's own hand-over to the main window.
    splash->deleteLater();
}

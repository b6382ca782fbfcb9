#include "platform/Tray.h"

#include <QSystemTrayIcon>

namespace platform {

namespace {
std::optional<bool> trayForTests;
constexpr int MaxTipLength = 63;
} // namespace

bool TrayAvailable()
{
    return trayForTests.value_or(QSystemTrayIcon::isSystemTrayAvailable());
}

void SetTrayAvailableForTests(std::optional<bool> available)
{
    trayForTests = available;
}

TrayIcon::TrayIcon(QObject *parent) : QObject(parent) {}

TrayIcon::~TrayIcon() = default;

void TrayIcon::setIcon(const QIcon &icon)
{
    m_icon = icon;
    if (m_shown)
        m_shown->setIcon(icon);
}

void TrayIcon::setToolTip(const QString &tip)
{
    m_toolTip = tip.trimmed();
    if (m_shown)
        m_shown->setToolTip(m_toolTip.left(MaxTipLength));
}

void TrayIcon::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (!visible) {
        // Hidden from within its own click (the tray menu's "Ukončit program" ends the
        // program under the right click), the desktop's icon must outlive that click: it
        // goes once the event loop that delivered the click runs again.
        if (m_shown) {
            m_shown->disconnect(this);
            m_shown.release()->deleteLater();
        }
        return;
    }
    // Only a desktop that has a notification area gets a real icon; a test's pretended
    // tray keeps the state alone.
    if (trayForTests || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_shown = std::make_unique<QSystemTrayIcon>(m_icon);
    m_shown->setToolTip(m_toolTip.left(MaxTipLength));
    connect(m_shown.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                switch (reason) {
                case QSystemTrayIcon::Trigger:
                    click(Click::Left);
                    break;
                case QSystemTrayIcon::Context:
                    click(Click::Right);
                    break;
                case QSystemTrayIcon::DoubleClick:
                    click(Click::Double);
                    break;
                default:
                    click(Click::Middle);
                    break;
                }
            });
    m_shown->show();
}

void TrayIcon::click(Click click)
{
    if (!m_visible)
        return;
    switch (click) {
    case Click::Left:
        emit leftClicked();
        break;
    case Click::Right:
        emit rightClicked();
        break;
    case Click::Double:
        emit doubleClicked();
        break;
    case Click::Middle:
        break;
    }
}

} // namespace platform

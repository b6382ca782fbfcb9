#pragma once
// An icon in the desktop's notification area: a picture, a tip of at most 63 characters,
// shown or not, and the clicks on it. Where the desktop has no notification area the icon
// keeps its state and shows nothing; tests drive the clicks with click().

#include <QIcon>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QSystemTrayIcon;

namespace platform {

// The desktop offers a notification area (a test may decide it).
bool TrayAvailable();
// std::nullopt goes back to asking the desktop.
void SetTrayAvailableForTests(std::optional<bool> available);

class TrayIcon : public QObject
{
    Q_OBJECT
public:
    enum class Click { Left, Right, Double, Middle };

    explicit TrayIcon(QObject *parent = nullptr);
    ~TrayIcon() override;

    void setIcon(const QIcon &icon);
    QIcon icon() const { return m_icon; }
    // Stored trimmed; the desktop shows the first 63 characters.
    void setToolTip(const QString &tip);
    QString toolTip() const { return m_toolTip; }
    // Showing an icon that is shown (or hiding a hidden one) does nothing.
    void setVisible(bool visible);
    bool isVisible() const { return m_visible; }

    // A click as the desktop reports it; a hidden icon gets none.
    void click(Click click);

Q_SIGNALS:
    void leftClicked();
    void rightClicked();
    void doubleClicked();

private:
    QIcon m_icon;
    QString m_toolTip;
    bool m_visible = false;
    std::unique_ptr<QSystemTrayIcon> m_shown; // only while visible on a desktop with a tray
};

} // namespace platform

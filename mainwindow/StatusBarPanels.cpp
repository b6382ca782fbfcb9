#include "StatusBarPanels.h"

#include "lists/Twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

class StatusPanel : public QFrame
{
public:
    StatusPanel(StatusPanelBar *bar, int number) : QFrame(bar), m_bar(bar), m_number(number)
    {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(3, 0, 3, 0);
        layout->setSpacing(3);
        m_picture = new QLabel(this);
        m_picture->setFixedSize(16, 16);
        m_picture->hide();
        m_text = new QLabel(this);
        m_text->setTextFormat(Qt::PlainText);
        layout->addWidget(m_picture);
        layout->addWidget(m_text, 1);
    }

    void setText(const QString &text) { m_text->setText(text); }
    QString text() const { return m_text->text(); }
    void setPicture(const QIcon &icon)
    {
        m_icon = icon;
        m_picture->setVisible(!icon.isNull());
        refreshPicture();
    }
    QIcon picture() const { return m_icon; }
    void setEnabledLook(bool enabled)
    {
        m_enabledLook = enabled;
        // Greyed as a disabled control looks, but still clickable.
        QPalette p = palette();
        p.setColor(QPalette::WindowText, enabled ? palette().color(QPalette::Active, QPalette::WindowText)
                                                 : palette().color(QPalette::Disabled, QPalette::WindowText));
        m_text->setPalette(p);
        refreshPicture();
    }
    bool enabledLook() const { return m_enabledLook; }
    bool shown = true;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            Q_EMIT m_bar->panelClicked(m_number);
        QFrame::mouseReleaseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            Q_EMIT m_bar->panelDoubleClicked(m_number);
        QFrame::mouseDoubleClickEvent(event);
    }

private:
    void refreshPicture()
    {
        if (!m_icon.isNull())
            m_picture->setPixmap(m_icon.pixmap(16, 16, m_enabledLook ? QIcon::Normal : QIcon::Disabled));
    }

    StatusPanelBar *m_bar;
    int m_number;
    QLabel *m_picture;
    QLabel *m_text;
    QIcon m_icon;
    bool m_enabledLook = true;
};

StatusPanelBar::StatusPanelBar(const QList<PanelSpec> &panels, QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    int number = 1;
    for (const PanelSpec &spec : panels) {
        auto *p = new StatusPanel(this, number++);
        if (spec.minimumWidthTwips > 0)
            p->setMinimumWidth(TwipsToPixels(spec.minimumWidthTwips));
        if (spec.stretch)
            addWidget(p, 1);
        else
            addPermanentWidget(p);
        m_panels.append(p);
    }
}

StatusPanel *StatusPanelBar::panel(int n) const
{
    Q_ASSERT_X(n >= 1 && n <= m_panels.size(), "StatusPanelBar", "panel number out of range");
    return n >= 1 && n <= m_panels.size() ? m_panels[n - 1] : nullptr;
}

void StatusPanelBar::setPanelText(int n, const QString &text)
{
    if (StatusPanel *p = panel(n))
        p->setText(text);
}

QString StatusPanelBar::panelText(int n) const
{
    const StatusPanel *p = panel(n);
    return p ? p->text() : QString();
}

void StatusPanelBar::setPanelToolTip(int n, const QString &tip)
{
    if (StatusPanel *p = panel(n))
        p->setToolTip(tip);
}

QString StatusPanelBar::panelToolTip(int n) const
{
    const StatusPanel *p = panel(n);
    return p ? p->toolTip() : QString();
}

void StatusPanelBar::setPanelPicture(int n, const QIcon &picture)
{
    if (StatusPanel *p = panel(n))
        p->setPicture(picture);
}

QIcon StatusPanelBar::panelPicture(int n) const
{
    const StatusPanel *p = panel(n);
    return p ? p->picture() : QIcon();
}

void StatusPanelBar::setPanelVisible(int n, bool visible)
{
    if (StatusPanel *p = panel(n)) {
        p->shown = visible;
        p->setVisible(visible);
        // The bar would otherwise keep the room of a panel hidden before it was shown.
        reformat();
    }
}

bool StatusPanelBar::isPanelVisible(int n) const
{
    // The panel's own switch: a hidden main window does not hide its panels.
    const StatusPanel *p = panel(n);
    return p && p->shown;
}

void StatusPanelBar::setPanelEnabledLook(int n, bool enabled)
{
    if (StatusPanel *p = panel(n))
        p->setEnabledLook(enabled);
}

bool StatusPanelBar::panelEnabledLook(int n) const
{
    const StatusPanel *p = panel(n);
    return p && p->enabledLook();
}

QWidget *StatusPanelBar::panelWidget(int n) const
{
    return panel(n);
}

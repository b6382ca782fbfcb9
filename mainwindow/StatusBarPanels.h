#pragma once
// A status bar of numbered panels (1-based): each has a text, a tool tip, a picture and
// an enabled (normal) or greyed look, can be hidden, and reports clicks and double clicks.

#include <QIcon>
#include <QList>
#include <QStatusBar>

class QLabel;

class StatusPanel;

class StatusPanelBar : public QStatusBar
{
    Q_OBJECT
public:
    struct PanelSpec
    {
        int minimumWidthTwips = 0;
        bool stretch = false;
    };
    explicit StatusPanelBar(const QList<PanelSpec> &panels, QWidget *parent = nullptr);

    int panelCount() const { return int(m_panels.size()); }

    void setPanelText(int panel, const QString &text);
    QString panelText(int panel) const;
    void setPanelToolTip(int panel, const QString &tip);
    QString panelToolTip(int panel) const;
    void setPanelPicture(int panel, const QIcon &picture);
    // Null when the panel shows no picture.
    QIcon panelPicture(int panel) const;
    void setPanelVisible(int panel, bool visible);
    bool isPanelVisible(int panel) const;
    void setPanelEnabledLook(int panel, bool enabled);
    bool panelEnabledLook(int panel) const;

    // Lays the panels out again after a widget of the bar was hidden or shown.
    void refreshLayout() { reformat(); }

    // For tests and callers that need the widget itself.
    QWidget *panelWidget(int panel) const;

Q_SIGNALS:
    void panelClicked(int panel);
    void panelDoubleClicked(int panel);

private:
    StatusPanel *panel(int n) const;
    QList<StatusPanel *> m_panels;
};

#pragma once
// A small colour sample of the settings dialog's calendar page: a square with a coloured
// border (the active and inactive alarms), a coloured background (the weekend) or a
// coloured text (today's "#"). A double click asks for a new colour.

#include <QLabel>
#include <QtGlobal>

class ColorSwatch : public QLabel
{
    Q_OBJECT
public:
    enum class Part { Border, Background, Text };

    explicit ColorSwatch(QWidget *parent = nullptr);

    void setPart(Part part);
    Part part() const { return m_part; }
    // The colour as the settings keep it (RGB with red lowest, or a system colour).
    void setColorValue(qint32 value);
    qint32 colorValue() const { return m_value; }

Q_SIGNALS:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    QSize sizeHint() const override;

private:
    void applyColor();

    Part m_part = Part::Border;
    qint32 m_value = 0;
};

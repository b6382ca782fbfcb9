/*
 * Shows one settings colour as a small label. Each setter ends in applyColor, which puts a
 * background or text colour into the palette for QLabel to paint; a border has no palette role, so
 * paintEvent draws it after the label.
 */
#include "config/ColorSwatch.h"

#include "settings/SettingsValues.h"

#include <QMouseEvent>
#include <QPainter>

ColorSwatch::ColorSwatch(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    applyColor();
}

void ColorSwatch::setPart(Part part)
{
    m_part = part;
    applyColor();
}

void ColorSwatch::setColorValue(qint32 value)
{
    m_value = value;
    applyColor();
}

void ColorSwatch::applyColor()
{
    QPalette p = palette();
    const QColor color = ColorOfSetting(m_value);
    setAutoFillBackground(m_part == Part::Background);
    if (m_part == Part::Background)
        p.setColor(QPalette::Window, color);
    if (m_part == Part::Text)
        p.setColor(QPalette::WindowText, color);
    setPalette(p);
    update();
}

void ColorSwatch::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    Q_EMIT doubleClicked();
}

void ColorSwatch::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (m_part != Part::Border)
        return;
    QPainter painter(this);
    // The 4 pixels taken off leave room for the 3-pixel pen, which is centred on the rectangle's
    // edge; a swatch 40 by 20 gets a square of 16.
    const int side = std::min(width(), height()) - 4;
    QRect square(0, 0, side, side);
    square.moveCenter(rect().center());
    painter.setPen(QPen(ColorOfSetting(m_value), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(square);
}

QSize ColorSwatch::sizeHint() const
{
    const int side = fontMetrics().height() + 8;
    return {side * 2, side};
}

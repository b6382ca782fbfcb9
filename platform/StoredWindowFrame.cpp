#include "StoredWindowFrame.h"

#include "SettingsStore.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {

// Twips at the primary screen's logical resolution, as the lists and the main window
// turn them into pixels.
double logicalDpi()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const double dpi = screen->logicalDotsPerInchX();
        if (dpi > 0)
            return dpi;
    }
    return 96.0;
}

int twipsToPixels(double twips)
{
    // A hand-edited store can hold any number; no window is bigger than this.
    constexpr double kMaxPixels = 1 << 20;
    const double pixels = twips * logicalDpi() / 1440.0;
    if (!std::isfinite(pixels))
        return 0;
    return static_cast<int>(std::lround(std::clamp(pixels, -kMaxPixels, kMaxPixels)));
}

QString twipsText(int pixels)
{
    return QString::number(std::lround(pixels * 1440.0 / logicalDpi()));
}

std::optional<double> leadingNumber(const QString &stored)
{
    const QString text = stored.trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text.at(end) == u'+' || text.at(end) == u'-'))
        ++end;
    bool digits = false;
    bool point = false;
    for (; end < text.size(); ++end) {
        const QChar c = text.at(end);
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c == u'.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return std::nullopt;
    return QLocale::c().toDouble(text.left(end));
}

qint64 overlapArea(const QRect &a, const QRect &b)
{
    const QRect overlap = a.intersected(b);
    return overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
}

bool normalState(const QWidget &window)
{
    return !(window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

} // namespace

StoredWindowFrame::StoredWindowFrame(QString section, QList<Key> keys, QString stateKey)
    : m_section(std::move(section)), m_keys(std::move(keys)), m_stateKey(std::move(stateKey))
{
}

QRect StoredWindowFrame::storedFrame(const QRect &current) const
{
    QRect frame = current;
    for (const Key &key : m_keys) {
        const int pixels = twipsToPixels(ReadStoredTwips(m_section, key.name).value_or(key.defaultTwips));
        switch (key.edge) {
        case Edge::Left:
            frame.moveLeft(pixels);
            break;
        case Edge::Top:
            frame.moveTop(pixels);
            break;
        case Edge::Width:
            frame.setWidth(pixels);
            break;
        case Edge::Height:
            frame.setHeight(pixels);
            break;
        }
    }
    return frame;
}

int StoredWindowFrame::storedState() const
{
    if (m_stateKey.isEmpty())
        return 0;
    bool ok = false;
    const int state =
        SettingsStore::instance().read(m_section, m_stateKey, QStringLiteral("0")).trimmed().toInt(&ok);
    return ok ? state : 0;
}

void StoredWindowFrame::restore(QWidget &window, const QSize &atLeast) const
{
    const QRect current(window.pos(), window.size());
    QRect frame = storedFrame(current);
    frame.setSize(frame.size().expandedTo(atLeast).expandedTo(window.minimumSize()));
    // A frame brought back with no usable size takes the default one.
    QSize fallback = current.size();
    for (const Key &key : m_keys) {
        if (key.edge == Edge::Width)
            fallback.setWidth(twipsToPixels(key.defaultTwips));
        else if (key.edge == Edge::Height)
            fallback.setHeight(twipsToPixels(key.defaultTwips));
    }
    frame = BringFrameOntoAreas(frame, ScreenAreas(), fallback.expandedTo(atLeast));
    if (frame.size() != current.size())
        window.resize(frame.size());
    window.move(frame.topLeft());
    if (storedState() == 2)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void StoredWindowFrame::save(const QWidget &window, OutsideNormal rule) const
{
    QRect frame(window.pos(), window.size());
    if (!normalState(window)) {
        if (rule == OutsideNormal::WriteNothing)
            return;
        // normalGeometry() is the client area; the stored position is the frame's, as
        // restore() moves the window by it.
        const QPoint frameOffset = window.pos() - window.geometry().topLeft();
        frame = window.normalGeometry();
        frame.moveTopLeft(frame.topLeft() + frameOffset);
    }
    SettingsStore::Batch batch;
    SettingsStore &store = SettingsStore::instance();
    for (const Key &key : m_keys) {
        int pixels = 0;
        switch (key.edge) {
        case Edge::Left:
            pixels = frame.left();
            break;
        case Edge::Top:
            pixels = frame.top();
            break;
        case Edge::Width:
            pixels = frame.width();
            break;
        case Edge::Height:
            pixels = frame.height();
            break;
        }
        store.write(m_section, key.name, twipsText(pixels));
    }
}

void StoredWindowFrame::saveState(const QWidget &window, States states) const
{
    if (m_stateKey.isEmpty())
        return;
    const Qt::WindowStates state = window.windowState();
    int value = 0;
    if (state & Qt::WindowMaximized)
        value = 2;
    else if (states == States::NormalMinimisedMaximised && (state & Qt::WindowMinimized))
        value = 1;
    SettingsStore::instance().write(m_section, m_stateKey, QString::number(value));
}

QRect FitFrameToArea(const QRect &frame, const QRect &available, const QSize &fallbackSize)
{
    if (available.isEmpty())
        return frame;
    QSize size = frame.size();
    if (size.width() <= 0 || size.height() <= 0)
        size = fallbackSize;
    size = size.boundedTo(available.size()).expandedTo(QSize(1, 1));
    const int left = std::clamp(frame.left(), available.left(), available.right() - size.width() + 1);
    const int top = std::clamp(frame.top(), available.top(), available.bottom() - size.height() + 1);
    return {QPoint(left, top), size};
}

QRect FitFrameToAreas(const QRect &frame, const QList<QRect> &areas, const QSize &fallbackSize)
{
    if (areas.isEmpty())
        return frame;
    const QRect *target = &areas.front();
    qint64 best = 0;
    for (const QRect &area : areas) {
        const qint64 overlap = overlapArea(area, frame);
        if (overlap > best) {
            best = overlap;
            target = &area;
        }
    }
    return FitFrameToArea(frame, *target, fallbackSize);
}

QRect BringFrameOntoAreas(const QRect &frame, const QList<QRect> &areas, const QSize &fallbackSize)
{
    if (frame.width() > 0 && frame.height() > 0) {
        const QSize grip = QSize(kFrameGrip, kFrameGrip).boundedTo(frame.size());
        for (const QRect &area : areas) {
            const QRect shown = area.intersected(frame);
            if (shown.width() >= grip.width() && shown.height() >= grip.height())
                return frame;
        }
    }
    return FitFrameToAreas(frame, areas, fallbackSize);
}

std::optional<double> ReadStoredTwips(const QString &section, const QString &key)
{
    const SettingsStore &store = SettingsStore::instance();
    if (!store.contains(section, key))
        return std::nullopt;
    return leadingNumber(store.read(section, key));
}

QList<QRect> ScreenAreas()
{
    QList<QRect> areas;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        areas.append(primary->availableGeometry());
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary)
            areas.append(screen->availableGeometry());
    }
    return areas;
}

} // namespace platform

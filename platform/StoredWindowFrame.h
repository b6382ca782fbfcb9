#pragma once
// A window's position, size and maximised state kept in the settings store, in twips.
//
// Each window names its own keys, defaults (twips) and the order the keys are written in;
// edges it does not keep are left out. In the constructor, after setMinimumSize() (the
// stored size never goes below it), and when the window closes:
//
//     using Edge = platform::StoredWindowFrame::Edge;
//     const platform::StoredWindowFrame frame(u"Window"_s,
//                                             {{Edge::Height, u"SyncHeight"_s, 5000},
//                                              {Edge::Width, u"SyncWidth"_s, 7700},
//                                              {Edge::Left, u"SyncLeft"_s, mainLeftTwips},
//                                              {Edge::Top, u"SyncTop"_s, mainTopTwips}},
//                                             u"SyncWindowState"_s);
//     frame.restore(*this);  // size, position, then maximised when the state key says 2
//     ...
//     frame.saveState(*this);  // "2" maximised, else "0"
//     frame.save(*this);       // the keys in the order listed; nothing unless normal
//
// A window that keeps only its position ("CalLeft" before "CalTop") lists Left and Top;
// a centred default is the caller's arithmetic, handed in as the default.
// A stored frame that lies off every screen (a screen unplugged since, a hand-edited
// value) comes back onto the primary screen; one that shows on a screen stays as stored.

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

namespace platform {

class StoredWindowFrame
{
public:
    enum class Edge { Left, Top, Width, Height };
    struct Key
    {
        Edge edge;
        QString name;
        double defaultTwips;
    };
    // What save() does while the window is maximised or minimised.
    enum class OutsideNormal {
        WriteNothing,     // the keys keep the last normal frame
        WriteNormalFrame, // the frame the window returns to
    };
    // The values saveState() writes.
    enum class States {
        NormalOrMaximised,        // "2" maximised, else "0"
        NormalMinimisedMaximised, // "2" maximised, "1" minimised, else "0"
    };

    StoredWindowFrame(QString section, QList<Key> keys, QString stateKey = QString());

    // The stored frame in pixels: a key that is missing or holds no number gives its
    // default; an edge the window does not keep comes from `current`.
    QRect storedFrame(const QRect &current) const;
    // The stored window state; 0 (normal) when the window keeps none.
    int storedState() const;
    // Gives the window its stored frame (no smaller than atLeast and its minimum size),
    // brought onto a screen, and maximises it when the stored state is 2.
    void restore(QWidget &window, const QSize &atLeast = QSize()) const;
    void save(const QWidget &window, OutsideNormal rule = OutsideNormal::WriteNothing) const;
    void saveState(const QWidget &window, States states = States::NormalOrMaximised) const;

private:
    QString m_section;
    QList<Key> m_keys;
    QString m_stateKey;
};

// The frame limited to the available area: no wider or higher than the area, a size of
// zero or less replaced by fallbackSize (itself limited), and moved, keeping its size, so
// that it lies wholly inside the area.
QRect FitFrameToArea(const QRect &frame, const QRect &available, const QSize &fallbackSize);

// The frame fitted (as above) to the area it overlaps most; to the first area (the
// primary screen) when it overlaps none. The frame as it is when there is no area.
QRect FitFrameToAreas(const QRect &frame, const QList<QRect> &areas, const QSize &fallbackSize);

// The frame as it is while some area shows a piece of it big enough to take hold of
// (kFrameGrip pixels each way, or all of a smaller frame); otherwise FitFrameToAreas.
constexpr int kFrameGrip = 32;
QRect BringFrameOntoAreas(const QRect &frame, const QList<QRect> &areas, const QSize &fallbackSize);

// The available area of every screen, the primary screen's first.
QList<QRect> ScreenAreas();

// A size or position in twips as the store keeps it (frames, column widths): the leading
// number of the value, "." as the decimal point whatever the locale; nothing when the key
// is missing or its value starts with no digit.
std::optional<double> ReadStoredTwips(const QString &section, const QString &key);

} // namespace platform

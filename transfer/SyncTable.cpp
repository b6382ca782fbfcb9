/*
 * Holds both sides of the synchronisation by position and derives from them the marks, the
 * filtered view, the free positions and the menu states. A read goes through reset(), then phone
 * rows and unknown ranges, then insertEmpty(), then duplicate() for the PC side, and last
 * compare(). That order matters, because the PC side is accepted only for positions that already
 * have a row. The free functions below change nothing in the table; they answer questions or
 * return a new mark for the caller to store.
 */
#include "SyncTable.h"

#include "common/TextRoutines.h"
#include "phonebook/PhoneBookMemory.h"

#include <cmath>

int MarkBit(const QString &mark)
{
    if (mark == SyncMark::Equal)
        return 1;
    if (mark == SyncMark::ToPC)
        return 2;
    if (mark == SyncMark::ToPhone)
        return 4;
    if (mark == SyncMark::Differ)
        return 8;
    // Anything that is not one of the four signs falls here, the empty mark included.
    return 16;
}

QString SyncRow::positionText() const
{
    return PadLeft(QString::number(position), 4);
}

QString ComparedMark(const SyncRow &row)
{
    // The mark stays as it was for an unknown row and for one with both names empty.
    if (row.unknown || !row.named())
        return row.mark;
    // Number and name must both match. "Eva" with 111 against "Eva" with 222 is not equal and gets
    // "?" below.
    if (row.pc == row.phone)
        return SyncMark::Equal;
    if (row.phone.named())
        return row.pc.named() ? SyncMark::Differ : SyncMark::ToPC;
    // Only the PC side can be named here, as a row with no name at all has left above.
    return SyncMark::ToPhone;
}

void SyncTable::reset(int lastPosition)
{
    // One element more than there are positions, so a position is its own index: reset(3) makes
    // indexes 0 to 3. A negative argument leaves just index 0, a table without positions.
    m_rows = QVector<SyncRow>(std::max(0, lastPosition) + 1);
    for (int p = 0; p < m_rows.size(); ++p)
        m_rows[p].position = p;
    m_complete = false;
}

// row() does not check its index, so a position from outside must pass this test first.
bool SyncTable::has(int position) const
{
    return position >= 1 && position < m_rows.size() && m_rows[position].present;
}

void SyncTable::addPhoneRow(const PhoneBookRow &row)
{
    bool ok = false;
    const int position = row.position.trimmed().toInt(&ok);
    // A position that is no number or lies outside the table is dropped without a message.
    if (!ok || position < 1 || position >= m_rows.size())
        return;
    SyncRow &r = m_rows[position];
    r.present = true;
    r.icon = row.memoryIcon;
    r.phone = {row.name, row.number};
}

void SyncTable::markUnknown(int from, int to)
{
    for (int p = std::max(1, from); p <= to && p < m_rows.size(); ++p) {
        SyncRow &r = m_rows[p];
        r.unknown = true;
        // What the reader could not take must not look like a free position.
        if (!r.phone.named())
            r.phone = {QStringLiteral("???"), QString()};
    }
}

void SyncTable::insertEmpty()
{
    for (int p = 1; p < m_rows.size(); ++p) {
        SyncRow &r = m_rows[p];
        if (r.present)
            continue;
        r.present = true;
        r.icon = MemoryIconForPosition(p);
    }
    m_complete = true;
}

int SyncTable::duplicate(const QList<PhoneBookRow> &pcRows)
{
    int outside = 0;
    for (int i = 0; i < pcRows.size(); ++i) {
        bool ok = false;
        const int p = pcRows.at(i).position.trimmed().toInt(&ok);
        // Before insertEmpty() a position the phone gave no row for would count as outside too.
        if (!ok || !has(p)) {
            ++outside;
            continue;
        }
        SyncRow &r = m_rows[p];
        r.pc = {pcRows.at(i).name, pcRows.at(i).number};
        // The link is the index in the given list, so the caller must pass every PC row in its
        // order, unusable ones included.
        r.link = i;
    }
    return outside;
}

void SyncTable::compare()
{
    for (int p = 1; p < m_rows.size(); ++p) {
        if (m_rows[p].present)
            m_rows[p].mark = ComparedMark(m_rows[p]);
    }
}

QList<int> SyncTable::positions() const
{
    QList<int> out;
    for (int p = 1; p < m_rows.size(); ++p) {
        if (m_rows[p].present)
            out.append(p);
    }
    return out;
}

ShownRows FilterRows(const SyncTable &table, int mask)
{
    ShownRows shown;
    for (int p = 1; p <= table.lastPosition(); ++p) {
        if (!table.has(p))
            continue;
        const SyncRow &r = table.row(p);
        if (!r.named())
            continue;
        // Counted before the mask is applied, so the total includes the named rows the filter
        // hides. Mask 6, for example, lists just ">" and "<" (2 + 4).
        ++shown.named;
        if (mask & MarkBit(r.mark))
            shown.positions.append(p);
    }
    return shown;
}

QString MarkAfterDoubleClick(const QString &mark)
{
    if (mark == SyncMark::ToPhone)
        return SyncMark::None;
    if (mark.isEmpty() || mark == SyncMark::Differ)
        return SyncMark::ToPC;
    if (mark == SyncMark::ToPC)
        return SyncMark::ToPhone;
    return mark;
}

QString MarkAfterDirectionItem(int item, const QString &mark)
{
    // Items 1 and 2 also give a direction to "?" and to a cleared row; the swap leaves those two
    // as they are.
    if (mark == SyncMark::Equal)
        return mark;
    switch (item) {
    case 0:
        return SyncMark::None;
    case 1:
        return SyncMark::ToPC;
    case 2:
        return SyncMark::ToPhone;
    case 3:
        if (mark == SyncMark::ToPhone)
            return SyncMark::ToPC;
        if (mark == SyncMark::ToPC)
            return SyncMark::ToPhone;
        return mark;
    default:
        return mark;
    }
}

bool MarkMayChange(const SyncRow &row)
{
    return !row.unknown && row.mark != SyncMark::Equal;
}

int FirstFreePosition(const SyncTable &table)
{
    for (int p = 1; p <= table.lastPosition(); ++p) {
        // An unknown position is passed over, because the phone may hold an entry there that an
        // overwrite would destroy.
        if (table.has(p) && !table.row(p).unknown && !table.row(p).named())
            return p;
    }
    return -1;
}

EditMenuState EditMenuEnabling(const SyncTable &table, const QList<int> &selected, int current)
{
    EditMenuState s;
    const bool whole = table.isComplete();
    // One fitting row in the selection is enough to enable an item; the action itself then has to
    // pass over the rows that do not fit.
    for (int p : selected) {
        if (!table.has(p))
            continue;
        const SyncRow &r = table.row(p);
        const bool direction = r.mark == SyncMark::ToPC || r.mark == SyncMark::ToPhone;
        s.run = s.run || (direction && whole);
        s.clear = s.clear || direction;
        s.swap = s.swap || direction;
        s.toRight = s.toRight || MarkMayChange(r);
        s.toLeft = s.toLeft || MarkMayChange(r);
        // What the read could not take is never deleted.
        s.deleteInPhone = s.deleteInPhone || (whole && r.phone.named() && !r.unknown);
        s.deleteInPC = s.deleteInPC || (whole && r.pc.named());
    }
    if (whole && table.has(current)) {
        const SyncRow &r = table.row(current);
        // Moving is meant for two different entries on one position, whatever mark the user gave
        // the row since.
        const bool movable = r.phone.named() && r.pc.named() && r.mark != SyncMark::Equal;
        s.movePhone = movable && !r.unknown;
        s.movePC = movable;
    }
    return s;
}

int RunPercent(int done, int failed, int total)
{
    if (total <= 0)
        return 0;
    // With the default rounding mode a half goes to the even number: 1 of 8 is 12.5 and gives 12,
    // 3 of 8 is 37.5 and gives 38.
    return static_cast<int>(std::nearbyint(double(done + failed) * 100.0 / double(total)));
}

#include "PhoneBookPositions.h"

#include "common/TextRoutines.h"
#include "settings/SettingsRecord.h"

#include <algorithm>

namespace {
bool siemens()
{
    return HasSiemensPhoneBookMemories(Configuration.PhoneType);
}
} // namespace

int PositionValue(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    qint64 value = 0;
    for (; i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128; ++i) {
        value = value * 10 + (text.at(i).unicode() - u'0');
        if (value > 1000000)
            return 1000000;
    }
    return static_cast<int>(value);
}

int PlainPositionValue(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 6)
        return 0;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9')
            return 0;
    }
    return t.toInt();
}

QString PositionText(int position)
{
    return PadLeft(QString::number(position), 4);
}

QList<int> AllListPositions()
{
    const SettingsRecord &c = Configuration;
    QList<int> out;
    for (int p = c.SimMin; p <= c.SimMax; ++p)
        out.append(p);
    const bool onSiemens = siemens();
    const int first = onSiemens ? c.SimMax + c.TelMin : c.TelMin;
    const int last = onSiemens ? c.SimMax + c.TelMax + c.SpecialMax : c.TelMax;
    for (int p = first; p <= last; ++p) {
        // A Sagem's phone range may begin inside the SIM range, both lying in its one memory
        // "MT": such a position is one place in the phone and is offered once.
        if (p < c.SimMin || p > c.SimMax)
            out.append(p);
    }
    return out;
}

QList<int> WithoutOccupied(QList<int> positions, const QList<int> &occupied)
{
    for (const int p : occupied)
        positions.removeOne(p);
    return positions;
}

bool EntryPositionAllowed(int value)
{
    const SettingsRecord &c = Configuration;
    if (value < c.SimMin || value < 1)
        return false;
    if (!siemens())
        return value <= c.TelMax && !(value > c.SimMax && value < c.TelMin);
    return value <= c.SimMax + c.TelMax + c.SpecialMax;
}

bool CopyTargetAllowed(int value)
{
    const SettingsRecord &c = Configuration;
    if (value < 1)
        return false;
    if (value >= c.SimMin && value <= c.SimMax)
        return true;
    if (siemens())
        return value >= c.SimMax + c.TelMin && value <= c.SimMax + c.TelMax + c.SpecialMax;
    return value >= c.TelMin && value <= c.TelMax;
}

FieldLimits EditorFieldLimits(int value, bool vip)
{
    const SettingsRecord &c = Configuration;
    FieldLimits limits{c.SimName, c.SimNumber};
    if (value > c.SimMax)
        limits = {c.TelName, c.TelNumber};
    if (siemens() && value > c.SimMax + c.TelMax)
        limits = {c.SimName, c.SimNumber};
    if (vip)
        limits.name = qMax(0, limits.name - 1);
    return limits;
}

FieldLimits StoredFieldLimits(int value)
{
    const SettingsRecord &c = Configuration;
    return value <= c.SimMax ? FieldLimits{c.SimName, c.SimNumber} : FieldLimits{c.TelName, c.TelNumber};
}

bool PasteStartAllowed(int start, int count)
{
    const SettingsRecord &c = Configuration;
    const int off = siemens() ? c.SimMax : 0;
    if (start <= 0 || start > c.TelMax + off - count + 1)
        return false;
    return (start >= c.SimMin && start <= c.SimMax) || (start >= c.TelMin + off && start <= c.TelMax + off);
}

int PasteTarget(int start, int k)
{
    const SettingsRecord &c = Configuration;
    int p = start + k;
    // A start already in the phone memory runs on there unchanged. A run that leaves the
    // SIM goes on at the first phone position beyond it: where the phone range begins inside
    // the SIM range, simply at the next position, never back over the positions just filled.
    if (!siemens() && start <= c.SimMax && p > c.SimMax)
        p = std::max(c.TelMin, c.SimMax + 1) - 1 + (p - c.SimMax);
    return p;
}

#pragma once
// The positions the phone-book editors offer and accept: every configured position,
// the free ones, the ranges a typed position must lie in, and the field limits by
// position. Pure: the settings are read at each call, no widget is touched.

#include <QList>
#include <QString>

// The value of a position text: the number it begins with after leading blanks, 0 when
// it begins with no digit ("  12" 12, "12a" 12, "x" 0).
int PositionValue(const QString &text);
// A position typed as a plain number (blanks around it allowed, nothing else): its value;
// 0 for any other text, so "12a", "1.5" or "" never stand for a position.
int PlainPositionValue(const QString &text);
// The row text of a position: right-aligned in 4 characters.
QString PositionText(int position);

// Every configured position in the editors' order, each once: SIM first, then on a
// Siemens the phone memory and the fixed-dialling list (SimMax+TelMin ..
// SimMax+TelMax+SpecialMax), on a Sagem TelMin .. TelMax less the part inside the SIM range.
QList<int> AllListPositions();
// The positions left when, for every occupied position in the given order, the first
// equal one is taken out.
QList<int> WithoutOccupied(QList<int> positions, const QList<int> &occupied);

// A position a new entry may take: on a Sagem SimMin..SimMax or TelMin..TelMax; on a
// Siemens SimMin up to the last configured position (one beyond it would land in no
// memory of the phone).
bool EntryPositionAllowed(int value);
// A target of "copy / move to position": within SimMin..SimMax or the phone memory
// (and on a Siemens the fixed-dialling list behind it).
bool CopyTargetAllowed(int value);

// The editor's limits of typed text by position value (SIM and fixed dialling use the
// SIM limits); the name limit is one less while the VIP box is ticked.
struct FieldLimits
{
    int name = 0;
    int number = 0;
};
FieldLimits EditorFieldLimits(int value, bool vip);
// The limits replace and normalise cut to: the SIM ones up to SimMax, else the phone's.
FieldLimits StoredFieldLimits(int value);

// Paste "od pozice": a start that keeps every one of `count` rows inside the SIM or the
// phone memory (never the fixed-dialling list).
bool PasteStartAllowed(int start, int count);
// The position of the k-th row (0-based) pasted from `start`; on a Sagem a run that
// leaves the SIM goes on at TelMin (at SimMax+1 when the phone range begins inside the SIM's).
int PasteTarget(int start, int k);

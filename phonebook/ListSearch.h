#pragma once
// The text tests of find, replace and normalise. Pure.

#include <QString>

// A cell holds the search text: both trimmed, the cell containing the text anywhere;
// without the case box both compared upper-cased. A blank cell never holds it, while an
// empty text is held by every other cell.
bool CellHoldsText(const QString &cell, const QString &wanted, bool matchCase);
// Every occurrence of `what` (as typed, blanks included) replaced by `with`; with the
// case box ticked only occurrences in the same case. An empty `what` changes nothing.
QString ReplaceEveryOccurrence(const QString &cell, const QString &what, const QString &with, bool matchCase);

// The threshold of the normalise window: the number its text begins with (blanks
// skipped, a sign allowed); 0 when it begins with none.
int ThresholdValue(const QString &text);
// The threshold box holds a number as the user's locale writes one.
bool IsLocaleNumber(const QString &text);
// A number qualifies for the prefix: longer than `threshold` characters (blanks counted)
// and, trimmed and upper-cased, not beginning with the trimmed, upper-cased prefix.
bool NumberWantsPrefix(const QString &number, int threshold, const QString &prefix);

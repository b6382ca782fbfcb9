#pragma once
// Which list positions the phone-book list holds from a read. A free row of the list is
// written to the phone as a deletion by "write all", so free rows are only added for
// positions that a read covered; positions it did not read are left without a row.
// The record lives with the list and is forgotten when the list is cleared (a new read,
// a file opened), after which every configured position counts.

class ReportList;

// Called on the phone-book list once: forget the record whenever the list is cleared.
void WatchReadCoverage(ReportList *phoneBook);
// The read run starts on an emptied list: from now on only the ranges added count.
void BeginReadCoverage(ReportList *phoneBook);
void AddReadCoverage(ReportList *phoneBook, int from, int to);
// True when the position may get a free row: the list holds no read, or a read covered it
// and could take it.
bool MayAddFreeRow(const ReportList *phoneBook, int position);
// True when a range of the read in the list has already asked the phone for the position
// (a Sagem's SIM and phone ranges may overlap in its one memory "MT").
bool ReadCovers(const ReportList *phoneBook, int position);

// Positions a read could not take (a failed range of the quick read, a "???" of the read
// one position at a time): neither free nor occupied as far as we know. The readers
// report them through ReportUnknownPositions (PhoneBookReader.h), which puts them here
// or into the synchronisation table while that is shown.
void AddUnknownPositions(ReportList *phoneBook, int from, int to);
bool IsUnknownPosition(const ReportList *phoneBook, int position);

#pragma once
// The text format of the four list files (".tlf", ".sms", ".svo", ".alm"): Windows-1250,
// CR LF line ends, a header line of column titles and then one record per row, every
// field followed by ";". Pure: the SMS appenders, the compose window and the rules use
// these as well as the list saver.

#include "common/ListTypes.h"
#include "common/TextRoutines.h"

#include <QString>
#include <QStringList>

// "#;Jméno;Telefonní číslo;VIP;Poznámka;" and so on, without CR LF.
QString ListFileHeaderLine(ListKind kind);

// One field as the writer puts it down outside the SMS text: CR and LF become blanks and
// ";" becomes ",", so that the field can never end its record or shift the next field.
QString ListFileField(const QString &text);

// The SMS text as the writer puts it down: CR LF and a lone CR become LF, which a reader
// keeps inside the record. Its ";" stay: the reader takes everything up to the record end.
QString ListFileSMSText(const QString &text);

// A record as the file takes it: a CR that slipped into it becomes LF, so that it cannot
// end the record early (the writers apply this to every record they are given).
QString ListFileRecordLine(const QString &record);

// Whether the file's code page holds every character of the record: none of them would
// be written as "?".
bool ListFileHolds(const QString &record);

// One record of a list row, without CR LF: each field mended by ListFileField (the SMS
// text of an SMS record by ListFileSMSText) and followed by ";".
QString ListFileRecord(ListKind kind, const QStringList &fields);

// One SMS record line without CR LF: firstField;status;dateTime;number;text, with a final
// ";" after the text when finalSemicolon is set (the appender of one received message
// writes none). The writer's mends are applied to every field.
QString SMSFileRecord(const QString &firstField, const QString &status, const QString &dateTime,
                      const QString &number, const QString &text, bool finalSemicolon);

// Appends the records (each without CR LF) to the file, in Windows-1250 with CR LF; a
// file that does not exist yet gets the kind's header line first. An existing file is
// never truncated. On failure returns false and, when errorText is given, a Czech text
// naming the file and the cause.
bool AppendRecordsToListFile(const QString &path, ListKind kind, const QStringList &records,
                             QString *errorText);

// FileExists(path), whether a regular file stands at path, comes with common/TextRoutines.h.

// The fields of one record line (without its line end) as the reader splits it into
// columnCount columns: a line without ";" gets the missing separators; the "#" field is
// trimmed and right-aligned to 4; missing fields are empty, extra fields are dropped; with
// lastFieldTakesRest (the SMS text) the last column keeps every ";" it holds, loses the
// record's final ";" and its outer blanks.
QStringList SplitListFileRecord(QStringView line, int columnCount, bool lastFieldTakesRest);

// Splits file text into lines the way the reader ends them: at CR LF or a lone CR; a lone
// LF stays inside the line, except in a text without any CR, whose lines end at LF.
QStringList SplitListFileLines(const QString &text);
// The same as views into the text, for a reader that copies only the fields.
QList<QStringView> SplitListFileLineViews(QStringView text);

// Number of columns of each kind's list.
int ListFileColumnCount(ListKind kind);

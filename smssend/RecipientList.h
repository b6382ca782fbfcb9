#pragma once
// Recipient lists of the compose window ("1234; 5678; "), the group files "*.sgr" and the
// recipient history. Pure apart from the files and the settings store they name.

#include <QString>
#include <QStringList>

// The entries of the list (sms/RecipientEntries.h), counted in a plain int: a list of
// more than 255 never wraps.
int RecipientCount(const QString &list);
// Entry index (from 1); "" outside 1..count.
QString RecipientAt(const QString &list, int index);

// The field with an addition joined after it: its trailing blanks go, then "; " (or " "
// after a ";") when it is not empty. The picker adds "number; ", a group its line.
QString JoinRecipients(const QString &field, const QString &addition);

// On leaving the field: every ";" becomes "; ", then each pair of blanks one blank.
QString TidyRecipients(const QString &field);

// The recipient history "Window"/"SMSWindowLastNum1".."5" (1 the newest).
void PushRecipientHistory(const QString &recipients);
// The next non-blank entry after lastNumber (0..4, advanced), ready for the field ("; " or
// " " added); "" when none.
QString RecallRecipientHistory(int &lastNumber);

// Group file: the recipients as its one line, CR LF, in the system code page.
bool WriteGroupFile(const QString &path, const QString &recipients);
// Its first line; false when it cannot be read.
bool ReadGroupFile(const QString &path, QString *line);

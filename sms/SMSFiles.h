#pragma once
// Appending SMS to SMS files ("*.sms" list files) record by record: the receive file, the
// basket and files the user chooses.

#include <QList>
#include <QString>

class MainWindowHost;
class QTreeWidgetItem;

// One record of the given fields; an empty path (after trimming) is the receive file
// PathReadSMS. The number is written as the number a name reference stands for. When the
// path was given and names the file the SMS list shows, the message is also added there as
// a row not in the phone. True when the record is in the file; a failure has been reported
// (retry box) unless IgnoreFatalError is on.
bool AppendSMSRecord(MainWindowHost &host, const QString &status, const QString &date, const QString &number,
                     const QString &text, const QString &firstField, const QString &path);

// Every selected row of the SMS list, with an empty position field. An empty path asks for
// the file ("Přidat položky do souboru"); move removes the rows once they are in the file.
// True when the rows were written; false after a cancelled choice or a failed write.
bool AppendSelectedSMSToFile(MainWindowHost &host, const QString &path, bool move);

// These rows of the SMS list, in the given order (the delete command's basket copy).
bool AppendSMSRowsToFile(MainWindowHost &host, const QList<QTreeWidgetItem *> &rows, const QString &path);

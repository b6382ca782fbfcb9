#pragma once
// Appending SMS to SMS files ("*.sms" list files) record by record: the receive file, the
// basket and files the user chooses.

#include <QList>
#include <QSet>
#include <QString>

#include <utility>

class MainWindowHost;
class QTreeWidgetItem;

// A message whose record holds a character the code page of SMS files lacks is never
// appended (it would come back with "?" in place of its letters): the appenders refuse it
// and note it here. While a notice lives (a read, a command over several rows) the notes
// are gathered and told in one box when the outermost notice ends; a note made while none
// lives is told at once.
class SMSFileRefusalNotice
{
public:
    SMSFileRefusalNotice(MainWindowHost &host, const QString &title);
    ~SMSFileRefusalNotice();
    SMSFileRefusalNotice(const SMSFileRefusalNotice &) = delete;
    SMSFileRefusalNotice &operator=(const SMSFileRefusalNotice &) = delete;

    // Tells what was gathered so far, before the end (the outermost notice only).
    void tell();

private:
    MainWindowHost &m_host;
    bool m_outermost;
};

// Notes a message the file cannot hold; position is its list position ("" none).
void NoteSMSFileRefusal(MainWindowHost &host, const QString &file, const QString &position);

// One record of the given fields; an empty path (after trimming) is the receive file
// PathReadSMS. The number is written as the number a name reference stands for. When the
// path was given and names the file the SMS list shows, the message is also added there as
// a row not in the phone. True when the record is in the file; a failure has been reported
// (retry box) unless IgnoreFatalError is on, a text the file cannot hold has been noted
// (under listPosition, the message's position in the list, when it has one).
bool AppendSMSRecord(MainWindowHost &host, const QString &status, const QString &date, const QString &number,
                     const QString &text, const QString &firstField, const QString &path,
                     const QString &listPosition = QString());

// The messages an SMS file holds, known by date, number and text (status and "#" aside),
// read from the file when first asked. The reader asks it whether a message an earlier read
// appended and the phone kept is still there, before it deletes it without appending it
// again. A file it cannot read holds nothing: the message is appended again, not lost.
class SMSFileMessages
{
public:
    explicit SMSFileMessages(QString path) : m_path(std::move(path)) {}
    bool holds(const QString &date, const QString &number, const QString &text);

private:
    QString m_path;
    bool m_loaded = false;
    QSet<QString> m_keys;
};

// Every selected row of the SMS list, with an empty position field. An empty path asks for
// the file ("Přidat položky do souboru"); move removes the rows once they are in the file.
// A row the file cannot hold stays, and the user is told once. True when the other rows
// were written; false after a cancelled choice or a failed write.
bool AppendSelectedSMSToFile(MainWindowHost &host, const QString &path, bool move);

// These rows of the SMS list, in the given order (the delete command's basket copy), but
// those the file cannot hold: they are noted and put into refused. False when the file
// could not be written.
bool AppendSMSRowsToFile(MainWindowHost &host, const QList<QTreeWidgetItem *> &rows, const QString &path,
                         QSet<QTreeWidgetItem *> &refused);

#include "SMSFiles.h"

#include "SMSListAccess.h"
#include "SMSRowLogic.h"
#include "common/TextRoutines.h"
#include "files/ListFileFormat.h"
#include "host/MainWindowHost.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "phonebook/NameReferences.h"
#include "platform/Dialogs.h"
#include "settings/SettingsRecord.h"

#include <QTreeWidgetItem>

namespace {

const QString kSaveItemTitle = QStringLiteral("Uložit položku SMS");
const QString kSaveReadTitle = QStringLiteral("Uložit načtené SMS");

// Appends the records (the header first into a new file); on failure the retry box offers
// the same write again. False when the records are not in the file.
bool appendRecords(MainWindowHost &host, const QString &path, const QStringList &records,
                   const QString &title)
{
    for (;;) {
        QString error;
        if (AppendRecordsToListFile(path, ListKind::SMS, records, &error))
            return true;
        if (Configuration.IgnoreFatalError)
            return false;
        const platform::MsgButton answer = platform::messageBox(
            error, title, platform::MsgButton::Retry | platform::MsgButton::Cancel,
            platform::MsgIcon::Critical, platform::MsgButton::Retry, host.dialogParent());
        if (answer != platform::MsgButton::Retry)
            return false;
    }
}

QString record(const QString &firstField, const QString &status, const QString &date, const QString &number,
               const QString &text)
{
    // The final ";" keeps a text holding ";" whole when the file is read again.
    return SMSFileRecord(firstField, status, date, number, text, true);
}

QString recordOfRow(MainWindowHost &host, const QTreeWidgetItem *item)
{
    const SMSRow row = smsRowOf(item);
    return record(QString(), row.status, row.dateTime, RealNumberOfRow(host, item), row.text);
}

} // namespace

bool AppendSMSRecord(MainWindowHost &host, const QString &status, const QString &date, const QString &number,
                     const QString &text, const QString &firstField, const QString &path)
{
    const bool receiveFile = path.trimmed().isEmpty();
    const QString target = receiveFile ? Configuration.PathReadSMS : path;
    if (target.trimmed().isEmpty())
        return false;
    QString plainNumber = number;
    if (number.contains(u'(')) {
        const QString real = NameToNumber(host, number);
        if (!real.isEmpty())
            plainNumber = real;
    }
    if (!appendRecords(host, target, {record(firstField, status, date, plainNumber, text)}, kSaveReadTitle))
        return false;
    if (receiveFile)
        return true;
    if (SameFilePath(host.state().SMSFilePath, target)) {
        SMSRow row;
        const SMSStatus shown = StatusOfRecordKey(status);
        row.status = shown.text;
        row.statusIcon = shown.icon;
        row.dateTime = date;
        SetShownNumber(host, row, plainNumber);
        row.text = WithLfLineBreaks(text);
        SMSList(host)->addTopLevelItem(makeItem(row));
    }
    host.setModified(ListKind::SMS, true);
    host.updateTabCaption(ListKind::SMS);
    return true;
}

bool AppendSMSRowsToFile(MainWindowHost &host, const QList<QTreeWidgetItem *> &rows, const QString &path)
{
    if (rows.isEmpty())
        return true;
    QStringList records;
    for (const QTreeWidgetItem *item : rows)
        records.append(recordOfRow(host, item));
    return appendRecords(host, path, records, kSaveItemTitle);
}

bool AppendSelectedSMSToFile(MainWindowHost &host, const QString &path, bool move)
{
    QString target = path;
    if (target.isEmpty()) {
        platform::FileRequest request;
        request.title = QStringLiteral("Přidat položky do souboru");
        request.filter = QStringLiteral("SMS seznam (*.sms);;Všechny soubory (*)");
        request.parent = host.dialogParent();
        target = platform::dialogs().saveFile(request);
        if (target.isEmpty())
            return false;
    }
    ReportList *list = SMSList(host);
    const QList<QTreeWidgetItem *> rows = SelectedSMSRows(list);
    if (!AppendSMSRowsToFile(host, rows, target))
        return false;
    if (!move)
        return true;
    const QSet<QTreeWidgetItem *> leaving(rows.begin(), rows.end());
    if (RemoveSMSRows(list, leaving) > 0)
        host.setModified(ListKind::SMS, true);
    ReselectCurrentSMSRow(host);
    host.updateTabCaption(ListKind::SMS);
    return true;
}

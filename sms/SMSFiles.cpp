#include "SMSFiles.h"

#include "SMSListAccess.h"
#include "SMSRowLogic.h"
#include "common/TextRoutines.h"
#include "config/SettingsRecord.h"
#include "mainwindow/ListRowItems.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/ReportList.h"
#include "platform/CodePage.h"
#include "platform/Dialogs.h"

#include <QFile>
#include <QTreeWidgetItem>

namespace {

const QString kSaveItemTitle = QStringLiteral("Uložit položku SMS");
const QString kSaveReadTitle = QStringLiteral("Uložit načtené SMS");

// Writes the lines (header first when the file is new) in one go; on failure the retry
// box offers the same write again. False when the lines are not in the file.
bool appendLines(MainWindowHost &host, const QString &path, const QStringList &records, const QString &title)
{
    for (;;) {
        const bool isNew = !FileExists(path);
        QByteArray bytes;
        if (isNew)
            bytes += platform::toCodePage(SMSFileHeader()) + "\r\n";
        for (const QString &record : records)
            bytes += platform::toCodePage(record) + "\r\n";
        QFile file(path);
        QString error;
        int number = 0;
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            error = file.errorString();
            number = int(file.error());
        } else if (file.write(bytes) != bytes.size() || !file.flush()) {
            error = file.errorString();
            number = int(file.error());
            file.close();
        } else {
            file.close();
            if (file.error() == QFileDevice::NoError)
                return true;
            error = file.errorString();
            number = int(file.error());
        }
        if (Configuration.IgnoreFatalError)
            return false;
        const platform::MsgButton answer = platform::messageBox(
            QStringLiteral("Soubor : ") + path + QStringLiteral("\n\nChyba ") + QString::number(number) +
                QStringLiteral(" : ") + error,
            title, platform::MsgButton::Retry | platform::MsgButton::Cancel, platform::MsgIcon::Critical,
            platform::MsgButton::Retry, host.dialogParent());
        if (answer != platform::MsgButton::Retry)
            return false;
    }
}

QString recordOfRow(MainWindowHost &host, const QTreeWidgetItem *item)
{
    const SMSRow row = smsRowOf(item);
    return SMSFileRecordLine(QString(), row.status, row.dateTime, RealNumberOfRow(host, item), row.text);
}

} // namespace

QString SMSFileHeader()
{
    return QStringLiteral("#;Stav;Datum a čas;Telefonní číslo;Text zprávy;");
}

QString SMSFileRecordLine(const QString &firstField, const QString &status, const QString &date,
                          const QString &number, const QString &text)
{
    // LF only inside the text, so the record stays one line of the file.
    return firstField + u';' + status + u';' + date + u';' + number + u';' + WithLfLineBreaks(text) + u';';
}

bool AppendSMSRecord(MainWindowHost &host, const QString &status, const QString &date, const QString &number,
                     const QString &text, const QString &firstField, const QString &path)
{
    const bool receiveFile = path.trimmed().isEmpty();
    const QString target = receiveFile ? Configuration.PathReadSMS : path;
    if (target.trimmed().isEmpty())
        return false;
    QString plainNumber = number;
    if (number.contains(u'(') && host.services().NameToNumber) {
        const QString real = host.services().NameToNumber(number);
        if (!real.isEmpty())
            plainNumber = real;
    }
    if (!appendLines(host, target, {SMSFileRecordLine(firstField, status, date, plainNumber, text)},
                     kSaveReadTitle))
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
    return appendLines(host, path, records, kSaveItemTitle);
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

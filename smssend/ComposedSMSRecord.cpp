/*
 * Turns one recipient's message into a line of an SMS list file and appends it, offering another
 * try when that fails. SaveComposedSMS builds the time stamp and the record line anew through the
 * two small helpers on each attempt. When the main window shows the same file, the message also
 * becomes a row of the SMS list, so that the list matches the file without being read again.
 */
#include "ComposedSMSRecord.h"

#include "common/ListRows.h"
#include "files/ListFileFormat.h"
#include "host/MainWindowHost.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "settings/SettingsRecord.h"
#include "sms/SMSListAccess.h"
#include "sms/SMSRowLogic.h"

QString ComposedSMSTimeStamp(const QDateTime &when)
{
    return when.toString(QStringLiteral("yy/MM/dd,HH:mm:ss"));
}

QString ComposedSMSRecordLine(const QString &status, const QString &date, const QString &number,
                              const QString &signedText)
{
    return SMSFileRecord(QString(), status, date, number, WithLfLineBreaks(signedText), false);
}

bool SaveComposedSMS(MainWindowHost &host, const QString &number, const QString &path, const QString &status,
                     const QString &signedText, bool *lostCharacters)
{
    const QString text = WithLfLineBreaks(signedText);
    for (;;) {
        // Taken inside the loop, so a record written after a retry carries the time of that
        // attempt; the list row below gets the same stamp.
        const QString date = ComposedSMSTimeStamp(platform::clock().now());
        QString error;
        const QString line = ComposedSMSRecordLine(status, date, number, signedText);
        // A blank path skips the append and leaves the error text empty, so the box further down
        // falls back to its own wording.
        if (!path.trimmed().isEmpty() && AppendRecordsToListFile(path, ListKind::SMS, {line}, &error)) {
            // The flag is raised here but not cleared anywhere, so the caller has to start it at
            // false and may share one flag between several recipients.
            if (lostCharacters && !ListFileHolds(line))
                *lostCharacters = true;
            if (SameFilePath(host.state().SMSFilePath, path)) {
                SMSRow row;
                row.position = QStringLiteral(" ");
                // Any status other than the unsent text becomes a sent row, while the record in
                // the file keeps the status as it was passed.
                const bool unsent = status == u"Neodesl.";
                row.status = unsent ? QStringLiteral("Neodesl.") : QStringLiteral("Odeslána");
                row.statusIcon = unsent ? SMSStatusIcon::Unsent : SMSStatusIcon::Sent;
                row.dateTime = date;
                SetShownNumber(host, row, number);
                row.text = text;
                SMSList(host)->addTopLevelItem(makeItem(row));
            }
            return true;
        }
        if (error.isEmpty())
            error = QStringLiteral("Soubor nelze otevřít.");
        // With IgnoreFatalError the condition ends before the box is shown, so the failure goes
        // straight on to the refresh and false, just as Cancel does.
        if (!Configuration.IgnoreFatalError &&
            platform::messageBox(QStringLiteral("Soubor : ") + path + QStringLiteral("\n\nChyba : ") + error,
                                 QStringLiteral("Uložit SMS"),
                                 platform::MsgButton::Retry | platform::MsgButton::Cancel,
                                 platform::MsgIcon::Critical, platform::MsgButton::Retry,
                                 host.dialogParent()) == platform::MsgButton::Retry)
            continue;
        host.refreshView();
        return false;
    }
}

void TellSentFileLostCharacters(const QString &path, QWidget *parent)
{
    platform::messageBox(QStringLiteral("Soubor : ") + path +
                             QStringLiteral("\n\nZpráva obsahuje znaky, které soubor neuloží: v záznamu "
                                            "odeslané zprávy jsou zapsány jako \"?\"."),
                         QStringLiteral("Uložit SMS"), platform::MsgButton::Ok,
                         platform::MsgIcon::Information, platform::MsgButton::Ok, parent);
}

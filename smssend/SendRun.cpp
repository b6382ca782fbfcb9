#include "SendRun.h"

#include "ComposedSMSRecord.h"
#include "MessageParts.h"
#include "RecipientList.h"
#include "common/PhoneFamily.h"
#include "common/TextRoutines.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "platform/Dialogs.h"
#include "settings/SettingsRecord.h"
#include "sms/SMSPhone.h"
#include "sms/SMSRowLogic.h"

namespace {

const QString kSent = QStringLiteral("Odeslána");

bool pduMode()
{
    return !ReadsSMSInTextMode(Configuration.PhoneType);
}

} // namespace

SendResult RunSend(MainWindowHost &host, const SendOptions &options)
{
    const auto wanted = [&options] { return !options.stillWanted || options.stillWanted(); };
    QWidget *const parent = options.dialogParent ? options.dialogParent : host.dialogParent();
    SendResult result;
    result.partCount = SMSPartCount(options.text, options.partLength, pduMode());
    QString recipients = options.recipients;
    recipients.remove(u' ');
    const int shownCount = RecipientCount(options.recipients);
    bool allSent = true;

    if (pduMode()) {
        if (options.deliveryReport && options.reportsToSIM)
            SetStatusReportRouting(host, true, true);
    } else if (HasForbiddenControlCharacter(options.text)) {
        // Ctrl-Z or ESC would end or cancel the text early: nothing is sent.
        platform::messageBox(ForbiddenControlCharacterMessage(), QStringLiteral("SMS"),
                             platform::MsgButton::Ok, platform::MsgIcon::Critical, platform::MsgButton::Ok,
                             parent);
        result.outcome = SendResult::Refused;
        return result;
    } else if (!SendATCommand(QStringLiteral("AT+CMGF=1")).contains(QStringLiteral("OK"))) {
        ShowCommError();
        platform::messageBox(QStringLiteral("Chyba komunikace - zpráva nemohla být odeslána."),
                             QStringLiteral("SMS"), platform::MsgButton::Ok, platform::MsgIcon::Critical,
                             platform::MsgButton::Ok, parent);
        result.failedRecipients = QString(recipients).replace(QStringLiteral(";"), QStringLiteral(";\r\n"));
        recipients.clear();
        allSent = false;
    }
    if (!wanted()) {
        result.outcome = SendResult::Stopped;
        return result;
    }

    const int count = RecipientCount(recipients);
    const int m = result.partCount;
    for (int r = 1; r <= count; ++r) {
        const QString number = RecipientAt(recipients, r).trimmed();
        for (int i = 1; i <= m; ++i) {
            host.setStatusPanelText(1, QStringLiteral("Odesílání SMS : adresát %1/%2,  zpráva %3/%4  ...")
                                           .arg(r)
                                           .arg(shownCount)
                                           .arg(i)
                                           .arg(m));
            // The whole number is checked before any command is built from it.
            const QString part = TrimBlanks(SMSPart(options.text, i, options.partLength));
            // Text mode ignores the two flags.
            const bool sent = IsValidNumber(number) &&
                              SendSMS(host, number, part, !options.flash, options.deliveryReport && i == m);
            if (!wanted()) {
                result.outcome = SendResult::Stopped;
                return result;
            }
            if (!sent) {
                allSent = false;
                result.failedRecipients += number + QStringLiteral(";\r\n");
                break;
            }
            if (i == m && !options.sentFile.isEmpty())
                SaveComposedSMS(host, number, options.sentFile, kSent, options.sentFileText);
        }
    }
    result.outcome = allSent ? SendResult::AllSent : SendResult::SomeFailed;
    return result;
}

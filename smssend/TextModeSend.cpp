/*
 * Sends one part in two exchanges with the phone: the number goes out first, and the text follows
 * only when the answer repeats that number without ERROR. The answer to the text is then judged
 * from the end of its echo. Number and text are checked before the first command, so a part
 * refused there never starts a dialogue with the phone.
 */
#include "TextModeSend.h"

#include "common/TextRoutines.h"
#include "link/ATEngine.h"
#include "mainwindow/MainWindowHost.h"
#include "platform/Dialogs.h"
#include "sms/SMSRowLogic.h"

bool TextModeSendConfirmed(const QString &reply, const QString &text)
{
    // The echo is the text as sent (a phone may drop the Ctrl-Z from it).
    qsizetype from = 0;
    const qsizetype echo = reply.indexOf(text);
    // With an empty text or no echo in the reply, the search starts at the beginning.
    if (!text.isEmpty() && echo >= 0)
        from = echo + text.size();
    return reply.indexOf(QStringLiteral("+CMGS:"), from) >= 0;
}

bool SendTextModeSMS(MainWindowHost &host, const QString &number, const QString &text)
{
    const QString trimmed = number.trimmed();
    if (!IsValidNumber(trimmed))
        return false;
    if (HasForbiddenControlCharacter(text)) {
        platform::messageBox(ForbiddenControlCharacterMessage(), QStringLiteral("SMS"), platform::MsgButton::Ok,
                             platform::MsgIcon::Critical, platform::MsgButton::Ok, host.dialogParent());
        return false;
    }
    const QString prompt = SendATCommand(QStringLiteral("AT+CMGS=\"") + trimmed + u'"');
    if (!prompt.contains(trimmed) || prompt.contains(QStringLiteral("ERROR")))
        return false;
    return TextModeSendConfirmed(SendATCommand(text + QChar(26)), text);
}

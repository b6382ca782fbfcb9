/*
 * Forwards each call to whichever session ProgramSession() returns at that moment, so installing
 * another session redirects later calls; the only thing defined here is the communication error
 * text, which the session's showCommError() reads back.
 */
#include "link/ATEngine.h"

#include "link/PhoneSession.h"

PhoneReply SendATCommand(const QString &command)
{
    return ProgramSession().sendATCommand(command);
}

PhoneReply SendATCommandUntilQuiet(const QString &command, std::uint32_t quietMs)
{
    return ProgramSession().sendATCommand(command, quietMs);
}

void ShowCommError()
{
    ProgramSession().showCommError();
}

QString CommErrorText()
{
    return QStringLiteral(" Chyba komunikace !!!");
}

bool ExchangeInProgress()
{
    return ProgramSession().exchangeInProgress();
}

bool AbortRequested()
{
    return ProgramSession().abortRequested();
}

void RequestAbort()
{
    ProgramSession().setAbortRequested(true);
}

void ClearAbortRequest()
{
    ProgramSession().setAbortRequested(false);
}

#include "link/ATEngine.h"

#include "link/PhoneSession.h"

QString SendATCommand(const QString &command)
{
    return ProgramSession().sendATCommand(command);
}

void ShowCommError()
{
    ProgramSession().showCommError();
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

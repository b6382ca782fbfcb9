#include "link/StatusSink.h"

#include "link/PhoneSession.h"

StatusSink &statusSink()
{
    return ProgramSession().statusSink();
}

void setStatusSink(StatusSink *sink)
{
    ProgramSession().setStatusSink(sink);
}

// Feeds arbitrary text to the parser of the text-mode AT+CMGL listing.

#include "sms/TextModeSMS.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString reply = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const TextModeSMSEntry &entry : ParseTextModeSMSList(reply)) {
        if (entry.text.size() > reply.size() || entry.text.size() > entry.length)
            __builtin_trap();
    }
    return 0;
}

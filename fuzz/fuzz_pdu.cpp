// Feeds arbitrary text to the PDU decoder: the first byte picks the +CMGR status, the rest is
// the PDU. The same bytes as UTF-8 text must also survive a store -> decode round trip.

#include "sms/GsmAlphabet.h"
#include "sms/SMSPDU.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int status = data[0] % 4;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const auto length = qsizetype(size - 1);

    const QString pdu = QString::fromLatin1(bytes, length);
    const DecodedSMS decoded = DecodeSMSPdu(pdu, status);
    // Seven-bit text is the longest a PDU gives (8 characters for 14 hex digits); a report adds
    // its fixed lines of under 160 characters.
    if (decoded.text.size() > pdu.size() + 160 || decoded.number.size() > pdu.size())
        __builtin_trap();
    (void)FromGsmAlphabet(Unpack7Bit(pdu));
    (void)SwapSemiOctets(pdu);
    (void)FormatSCTS(pdu.left(12));
    (void)StatusReportText(pdu.left(2));

    const QString text = QString::fromUtf8(bytes, length);
    if (GsmSeptetCount(text) <= 160) {
        const DecodedSMS back = DecodeSMSPdu(StoredSubmitPdu(QStringLiteral("+420123"), text), 2);
        if (back.text != FromGsmAlphabet(ToGsmAlphabet(text)) || back.number != QStringLiteral("+420123"))
            __builtin_trap();
    }
    return 0;
}

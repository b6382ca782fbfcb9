#!/usr/bin/env python3
"""Writes sms80.state: a Siemens with 30 messages on the SIM and 50 in the phone memory,
7-bit, UCS2, 8-bit and concatenated messages, stored ones and delivery reports.

    python3 make_sms80.py > sms80.state
"""

GSM = ("@£$¥èéùìòÇ\nØø\rÅåΔ_ΦΓΛΩΠΨΣΘΞ\x1bÆæßÉ !\"#¤%&'()*+,-./0123456789:;<=>?"
       "¡ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÑÜ§¿abcdefghijklmnopqrstuvwxyzäöñüà")
SCA = "07912470630250F0"  # +420736052000


def septets(text):
    return [GSM.index(c) for c in text]


def pack(values, fill_bits=0):
    bits = 0
    nbits = fill_bits
    out = bytearray()
    for v in values:
        bits |= v << nbits
        nbits += 7
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits > 0:
        out.append(bits & 0xFF)
    return out.hex().upper()


def address(number):
    intl = number.startswith("+")
    digits = number.lstrip("+")
    swapped = "".join((digits + "F")[i + 1] + (digits + "F")[i] for i in range(0, len(digits), 2))
    if len(digits) % 2 == 0:
        swapped = "".join(digits[i + 1] + digits[i] for i in range(0, len(digits), 2))
    return "%02X%s%s" % (len(digits), "91" if intl else "81", swapped)


def stamp(day, hour, minute):
    def sw(v):
        s = "%02d" % v
        return s[1] + s[0]
    return sw(5) + sw(3) + sw(day) + sw(hour) + sw(minute) + sw(0) + "40"


def deliver(number, text, day, hour, minute, dcs="7bit", udh=None):
    first = 0x04 | (0x40 if udh else 0)
    if dcs == "7bit":
        if udh:
            header = bytes([len(udh)]) + udh
            fill = (7 - (len(header) * 8) % 7) % 7
            septs = septets(text)
            # Header octets, then the septets packed after the fill bits.
            body = pack(septs, fill)
            ud = header.hex().upper() + body
            udl = (len(header) * 8 + fill) // 7 + len(septs)
        else:
            ud = pack(septets(text))
            udl = len(text)
        code = "00"
    elif dcs == "ucs2":
        data = text.encode("utf-16-be")
        if udh:
            data = bytes([len(udh)]) + udh + data
        ud = data.hex().upper()
        udl = len(data)
        code = "08"
    else:  # 8-bit
        data = text.encode("cp1250")
        ud = data.hex().upper()
        udl = len(data)
        code = "04"
    return SCA + "%02X" % first + address(number) + "00" + code + stamp(day, hour, minute) + "%02X" % udl + ud


def stored(number, text):
    return "001100" + address(number) + "0000AA" + "%02X" % len(text) + pack(septets(text))


def report(number, day, hour, minute, status="00"):
    return SCA + "06" + "2A" + address(number) + stamp(day, hour, minute) + stamp(day, hour, minute + 1) + status


def concat(ref, count, part):
    return bytes([0x00, 0x03, ref, count, part])


senders = ["+420603123456", "+420777654321", "+420602111222", "+420605987654", "224123456", "+420731555666"]
words = ["Ahoj, zitra v 8 u kina?", "Dekuji za zpravu. Ozvu se vecer.", "Prijedu v pondeli.",
         "Uz jsem doma.", "Volej mi prosim.", "Schuzka se posouva na 14:00."]
czech = ["Příliš žluťoučký kůň úpěl ďábelské ódy.", "Ještě dnes zavolám, čekej.", "Šťastnou cestu!"]

print("# 30 SIM and 50 phone-memory messages: 7-bit, UCS2, 8-bit, concatenated, stored, reports.")
print("# Written by make_sms80.py.")
print("family siemens")
print("smsmemory SM 30")
print("smsmemory ME 50")

lines = []
for i in range(1, 31):
    n = senders[i % len(senders)]
    if i % 10 == 5:
        lines.append(("SM", i, 1, deliver(n, czech[i % 3], 10 + i % 15, 8 + i % 12, i % 60, "ucs2")))
    elif i % 10 == 7:
        lines.append(("SM", i, 2, stored(n, words[i % 6])))
    elif i == 13 or i == 29:
        lines.append(("SM", i, 0, report(n, 11, 9, i)))
    else:
        lines.append(("SM", i, i % 2, deliver(n, words[i % 6], 1 + i % 27, 7 + i % 15, (i * 7) % 60)))

long_text = ("Toto je dlouha zprava, ktera se do jedne SMS nevejde, a proto prisla ve trech castech. "
             "Kazda cast ma v hlavicce svou referenci, pocet casti a poradi. ") * 3
parts7 = [long_text[k:k + 153] for k in range(0, len(long_text), 153)][:3]
ucs_text = "Dlouhá zpráva v UCS2: " + "ěščřžýáíé " * 10
parts16 = [ucs_text[k:k + 67] for k in range(0, len(ucs_text), 67)][:2]
for i in range(1, 51):
    n = senders[(i + 2) % len(senders)]
    if i <= 3:
        lines.append(("ME", i, 1, deliver(n, parts7[i - 1], 20, 12, i, "7bit", concat(0x42, 3, i))))
    elif i <= 5:
        lines.append(("ME", i, 0, deliver(n, parts16[i - 4], 21, 13, i, "ucs2", concat(0x43, 2, i - 3))))
    elif i % 9 == 0:
        lines.append(("ME", i, 1, deliver(n, "Kód: " + str(1000 + i), 3, 10, i % 60, "8bit")))
    elif i % 11 == 0:
        lines.append(("ME", i, 3, stored(n, words[i % 6])))
    elif i % 7 == 0:
        lines.append(("ME", i, 1, deliver(n, czech[i % 3], 4, 11, i % 60, "ucs2")))
    elif i == 40:
        lines.append(("ME", i, 1, report(n, 12, 10, 5, "45")))
    else:
        lines.append(("ME", i, i % 2, deliver(n, words[(i + 3) % 6] + " #" + str(i), 1 + i % 27, 6 + i % 17,
                                              (i * 11) % 60)))

for memory, index, status, pdu in lines:
    print("sms %s %d %d %s" % (memory, index, status, pdu))

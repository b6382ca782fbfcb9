/*
 * Translates between PC text and GSM septets and measures how much of a text fits into a message.
 * Both directions use the same two tables: outgoing text through a hash built from them on first
 * use, incoming text by index after some letters are folded. A round trip is therefore not exact:
 * "ä" leaves as 123 and returns as "a". Counting and cutting run the real encoder, so their
 * figures agree with what it produces.
 */
#include "sms/GsmAlphabet.h"

#include "common/TextRoutines.h"

#include <QHash>

namespace {

constexpr char16_t Escape = 27;

// The default alphabet, indexed by septet. Code 27 is the escape to the extension table.
constexpr char16_t DefaultAlphabet[128] = {
    u'@', u'£', u'$', u'¥', u'è', u'é', u'ù', u'ì',  u'ò', u'Ç', u'\n', u'Ø',   u'ø', u'\r', u'Å', u'å',
    u'Δ', u'_', u'Φ', u'Γ', u'Λ', u'Ω', u'Π', u'Ψ',  u'Σ', u'Θ', u'Ξ',  Escape, u'Æ', u'æ',  u'ß', u'É',
    u' ', u'!', u'"', u'#', u'¤', u'%', u'&', u'\'', u'(', u')', u'*',  u'+',   u',', u'-',  u'.', u'/',
    u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7',  u'8', u'9', u':',  u';',   u'<', u'=',  u'>', u'?',
    u'¡', u'A', u'B', u'C', u'D', u'E', u'F', u'G',  u'H', u'I', u'J',  u'K',   u'L', u'M',  u'N', u'O',
    u'P', u'Q', u'R', u'S', u'T', u'U', u'V', u'W',  u'X', u'Y', u'Z',  u'Ä',   u'Ö', u'Ñ',  u'Ü', u'§',
    u'¿', u'a', u'b', u'c', u'd', u'e', u'f', u'g',  u'h', u'i', u'j',  u'k',   u'l', u'm',  u'n', u'o',
    u'p', u'q', u'r', u's', u't', u'u', u'v', u'w',  u'x', u'y', u'z',  u'ä',   u'ö', u'ñ',  u'ü', u'à',
};

// The code is the septet that follows the escape: "€" travels as 27, 0x65.
struct ExtensionEntry
{
    char16_t character;
    char16_t code;
};

constexpr ExtensionEntry ExtensionTable[] = {
    {u'\f', 0x0A}, {u'^', 0x14}, {u'{', 0x28}, {u'}', 0x29}, {u'\\', 0x2F},
    {u'[', 0x3C},  {u'~', 0x3D}, {u']', 0x3E}, {u'|', 0x40}, {u'€', 0x65},
};

// Incoming, accented letters are shown plain and CR as a line break: the list and the
// message window have always shown them so.
char16_t incomingCharacter(char16_t code)
{
    // Only the codes listed are folded; Å (14), Ø (11) and ß (30) come through as they are.
    switch (code) {
    case 91:
        return u'A';
    case 92:
        return u'O';
    case 93:
        return u'N';
    case 94:
        return u'U';
    case 123:
    case 127:
        return u'a';
    case 124:
    case 8:
        return u'o';
    case 125:
        return u'n';
    case 126:
    case 6:
        return u'u';
    case 4:
    case 5:
        return u'e';
    case 7:
        return u'i';
    case 31:
        return u'E';
    case 13:
        return u'\n';
    default:
        // The index is not checked here: the code must be below 128, which FromGsmAlphabet tests
        // before each call.
        return DefaultAlphabet[code];
    }
}

// Outgoing code of a character: the septet, the escape pair as 0x100 | code, or -1.
const QHash<char16_t, int> &outgoingCodes()
{
    static const QHash<char16_t, int> codes = [] {
        QHash<char16_t, int> map;
        for (int code = 0; code < 128; ++code) {
            // Without this, a character 27 in the PC text would be sent as an escape and change
            // the meaning of the septet after it.
            if (code != Escape)
                map.insert(DefaultAlphabet[code], code);
        }
        // 0x100 lies above every septet and so marks a pair: "€" is kept as 0x165, and masking
        // with 0x7F gives back 0x65. No extension character is also in the default alphabet, so
        // nothing is overwritten.
        for (const ExtensionEntry &entry : ExtensionTable)
            map.insert(entry.character, 0x100 | entry.code);
        return map;
    }();
    return codes;
}

int outgoingCode(QChar c)
{
    const QHash<char16_t, int> &codes = outgoingCodes();
    // The exact character is tried first, so "é" keeps its own code 5 and only letters such as "č"
    // lose their accent.
    auto it = codes.constFind(c.unicode());
    if (it != codes.cend())
        return *it;
    const QString plain = RemoveDiacritics(QString(c));
    // One character must give one code, so a replacement of any other length is not used.
    if (plain.size() == 1) {
        it = codes.constFind(plain.at(0).unicode());
        if (it != codes.cend())
            return *it;
    }
    return -1;
}

} // namespace

QString ToGsmAlphabet(const QString &text)
{
    QString septets;
    septets.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const int code = outgoingCode(c);
        if (code < 0) {
            // One "?" for a whole character, also when it takes two UTF-16 units.
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
            septets += u'?';
        } else if (code > 0xFF) {
            septets += QChar(Escape);
            septets += QChar(char16_t(code & 0x7F));
        } else {
            septets += QChar(char16_t(code));
        }
    }
    return septets;
}

QString FromGsmAlphabet(const QString &septets)
{
    QString text;
    text.reserve(septets.size());
    for (qsizetype i = 0; i < septets.size(); ++i) {
        const char16_t code = septets.at(i).unicode();
        // Not a septet, so there is nothing to translate and the character is kept.
        if (code >= 128) {
            text += QChar(code);
            continue;
        }
        if (code != Escape) {
            text += QChar(incomingCharacter(code));
            continue;
        }
        if (i + 1 >= septets.size())
            break;
        // Moves the index on, so that the second half of the pair is not read again as a character
        // of its own.
        const char16_t next = septets.at(++i).unicode();
        if (next >= 128) {
            text += QChar(next);
            continue;
        }
        char16_t character = 0;
        for (const ExtensionEntry &entry : ExtensionTable) {
            if (entry.code == next)
                character = entry.character;
        }
        // 0 means that no entry matched. A doubled escape becomes a blank, since the alphabet
        // would give the escape character itself; 27 followed by 91 gives "A".
        if (character == 0)
            character = next == Escape ? u' ' : incomingCharacter(next);
        text += QChar(character);
    }
    return text;
}

int GsmSeptetCount(const QString &text)
{
    // "a€" counts 3: one septet for the letter, two for the pair.
    return int(ToGsmAlphabet(text).size());
}

GsmTextLoss GsmTextLossOf(const QString &text, int maxSeptets)
{
    GsmTextLoss loss;
    int septets = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QString character = text.mid(i, length);
        // The encoder treats characters independently of each other, so adding up their lengths
        // gives the same total as encoding the whole text.
        const QString encoded = ToGsmAlphabet(character);
        // With 159 of 160 septets used, "€" would make 161, so the cut begins at it, even if a
        // shorter character follows.
        if (septets + encoded.size() > maxSeptets) {
            loss.cut = text.mid(i);
            loss.cutCharacters = int(loss.cut.toUcs4().size());
            // The characters cut off are not looked at for replacement; they are reported in the
            // cut alone.
            break;
        }
        septets += int(encoded.size());
        // A "?" the user typed encodes to itself and is no loss, hence the comparison with the
        // original character.
        if (encoded == u"?" && character != u"?" && !loss.replaced.contains(character))
            loss.replaced += character;
        i += length;
    }
    return loss;
}

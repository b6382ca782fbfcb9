#pragma once
// The GSM 03.38 default alphabet and its extension table, between PC text and septets.
//
// A "septet text" is a QString whose characters all have codes 0..127: one character per
// septet as it travels in the user data. An extension character takes two septets, the
// escape (27) and its code.

#include <QString>

// PC text -> septet text. "@" "$" "_" "§" and every other character of the default alphabet get
// their GSM codes, € [ ] { } \ ^ ~ | and the form feed go through the escape; any other character
// first loses its diacritics (č -> c), and what still has no GSM code becomes "?".
QString ToGsmAlphabet(const QString &text);

// Septet text -> PC text. Accented GSM letters are folded to their base letters (ä -> a, É -> E),
// CR becomes LF, an escape pair becomes its extension character (an unknown one the character of
// the code that follows it, as GSM 03.38 asks); a lone escape at the end is dropped.
QString FromGsmAlphabet(const QString &septets);

// Septets the text needs in the user data: what TP-UDL counts (extension characters count two).
int GsmSeptetCount(const QString &text);

// What a text loses on its way into one message of at most maxSeptets septets.
struct GsmTextLoss
{
    // The end of the text beyond the limit, cut at a whole character (an extension
    // character is never split), and how many characters it holds (a character outside
    // the basic plane counts one).
    QString cut;
    int cutCharacters = 0;
    // The characters of the kept part that have no GSM code even without their diacritics
    // and go as "?", each once, in the order they first appear.
    QString replaced;

    bool isEmpty() const { return cutCharacters == 0 && replaced.isEmpty(); }
};
GsmTextLoss GsmTextLossOf(const QString &text, int maxSeptets = 160);

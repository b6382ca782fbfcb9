#pragma once
// How a composed message becomes the parts that are sent: the outgoing text with its
// signature, the cut into parts of 160 or 152 septets and their numbering. Pure.

#include <QString>
#include <QStringList>

inline constexpr int kSMSPartLength = 160;
// With numbering each part carries "01/03:" and an LF in front: 152 + 7 stays within 160.
inline constexpr int kNumberedPartLength = 152;

// The typed text (CR LF line breaks) as it is sent: CR LF -> LF for a PDU-mode phone;
// the signature after one blank, or directly when the typed text ends with a line break.
QString OutgoingSMSText(const QString &typed, bool signatureOn, const QString &signature, bool pduMode);

// Septets the text takes in the GSM alphabet (an extension character such as "€" takes two).
int SMSSeptets(const QString &text);

// The parts of the text, without numbering, each at most partLength septets: a part ends
// at the last blank or LF that fits (never at its first character), else hard; the blanks
// and line breaks after a cut are skipped, so no part is empty. A text of blanks has none.
QStringList SplitSMSParts(const QString &text, int partLength);

// Number of parts; CR LF counts as LF first when pduMode.
int SMSPartCount(const QString &text, int partLength, bool pduMode);

// 160, or 152 when the text needs more than one part of 160 and numbering is on.
int SMSPartLengthFor(const QString &text, bool numbering, bool pduMode);

// Part number (1-based) of the text as passed, with the numbering prefix when partLength
// is 152; outside 1..count: "" (or the prefix alone with 152).
QString SMSPart(const QString &text, int number, int partLength);

// "01/03:" and LF.
QString SMSPartPrefix(int number, int count);

// Only blanks (character 32) removed at both ends, as the parts are sent.
QString TrimBlanks(const QString &text);

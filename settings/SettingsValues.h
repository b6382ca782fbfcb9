#pragma once
// How the settings dialog reads and checks the texts of its boxes; no widgets here.

#include <QColor>
#include <QString>
#include <QtGlobal>
#include <optional>

// The number a text begins with, as BASIC's Val reads it: blanks skipped, an optional
// sign, digits, "." starting the fraction; reading stops at the first other character.
// A text that does not begin with a number gives 0.
double LeadingNumber(const QString &text);

// To the nearest whole number, a half to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// A number box of kind N: LeadingNumber rounded half to even; nothing when the result
// does not fit a 16-bit signed field.
std::optional<int> IntegerFromBox(const QString &text);
// Kind D: LeadingNumber rounded down.
std::optional<int> WholeMinutesFromBox(const QString &text);
// The PIN2 box: the digits its text begins with (blanks skipped), "" for none.
QString Pin2FromBox(const QString &text);

// TimeOut written in the locale's form ("0,5" in Czech); nothing when it is no number.
std::optional<double> TimeOutFromBox(const QString &text);
QString TimeOutText(double seconds);

// The value checks of the dialog's number boxes: whether the text passes, and the text
// the box shows afterwards.
struct BoxCheck
{
    bool passed = false;
    QString text;
};
BoxCheck CheckIntervalBox(const QString &text);     // CheckCalling 1..65
BoxCheck CheckEveryNthBox(const QString &text);     // DetectSMSNumInt >= 1
BoxCheck CheckTimeOutBox(const QString &text);      // TimeOut > 0.2 and <= 30, checked as rounded
BoxCheck CheckMaxTimeBox(const QString &text);      // MaxTime 30..60, as its integer part
BoxCheck CheckAlarmMinutesBox(const QString &text); // AlarmTimeBefore 2..600

// The offset box beside SIM "do": its number + 1, or "" when that number is not above 0.
QString OffsetText(const QString &simLastText);

// The filter of a BASIC file dialog ("WAV soubory (*.wav)|*.wav|Všechny soubory (*.*)|*.*|")
// as Qt writes it ("WAV soubory (*.wav);;Všechny soubory (*)").
QString QtFileFilter(const QString &mask);

// Colours as the settings keep them: RGB with red in the lowest byte, or with the top bit
// set a system colour by its index (0x8000000F button face, 0x80000016 3-D light edge,
// 0x80000005 window background).
QColor ColorOfSetting(qint32 value);
qint32 SettingOfColor(const QColor &color);

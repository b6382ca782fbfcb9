/*
 * Turns the texts of the settings boxes into numbers, digits and colours, and back. Most number
 * boxes run through LeadingNumber, then one rounding rule, then a range test. The time-out box
 * goes through the locale instead, so there the whole text must be a number. The checks only
 * return a verdict and a text to show; storing the value is left to the caller. No state is kept
 * between calls, but system colours are looked up in the application's palette at the moment of
 * the call.
 */
#include "settings/SettingsValues.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPalette>
#include <QStringList>

#include <cmath>
#include <limits>

double LeadingNumber(const QString &text)
{
    QString number;
    bool digits = false;
    bool point = false;
    bool sign = false;
    // Blanks are dropped even between digits and a comma ends the number: "1 2,5" reads as 12 and
    // "-.5x" as -0.5.
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if (!sign && !digits && !point && (c == u'-' || c == u'+')) {
            sign = true;
            number += c;
        } else if (c >= u'0' && c <= u'9') {
            digits = true;
            sign = true;
            number += c;
        } else if (c == u'.' && !point) {
            point = true;
            sign = true;
            number += c;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    // The text collected above uses "." whatever the user's language, hence the C locale. A number
    // too large for a double gives 0.
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    return ok && std::isfinite(value) ? value : 0;
}

double RoundHalfEven(double value)
{
    // floor keeps the fraction within 0..1 for negative values too: -2.5 gives floor -3 and
    // fraction 0.5, and as -3 is odd the result is -2.
    const double floor = std::floor(value);
    const double fraction = value - floor;
    // A decimal half read from a text may come out a hair off in binary.
    constexpr double kHalfTolerance = 1e-9;
    if (std::abs(fraction - 0.5) < kHalfTolerance)
        return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
    return std::round(value);
}

namespace {

std::optional<int> fitInteger16(double value)
{
    // The range is tested on the double, because converting one that int cannot hold is undefined.
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return int(value);
}

QLocale numberLocale()
{
    QLocale locale;
    // Group separators are neither written nor accepted, so a misplaced one makes the text invalid
    // instead of changing its size.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

BoxCheck rangeCheck(const QString &text, int min, int max)
{
    // An overflow arrives here as no value and fails like any number outside the limits. The text
    // goes back as typed, not as rounded.
    const std::optional<int> value = IntegerFromBox(text);
    return {value && *value >= min && *value <= max, text};
}

} // namespace

std::optional<int> IntegerFromBox(const QString &text)
{
    return fitInteger16(RoundHalfEven(LeadingNumber(text)));
}

std::optional<int> WholeMinutesFromBox(const QString &text)
{
    // Down means towards minus infinity: "2.9" gives 2 and "-0.5" gives -1.
    return fitInteger16(std::floor(LeadingNumber(text)));
}

QString Pin2FromBox(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t')
            continue;
        // No sign or point is accepted, unlike in LeadingNumber: "0 12-3" gives "012".
        if (c < u'0' || c > u'9')
            break;
        digits += c;
    }
    return digits;
}

std::optional<double> TimeOutFromBox(const QString &text)
{
    bool ok = false;
    // Anything left over after the number makes the conversion fail, so "1x" is no value rather
    // than 1.
    const double value = numberLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString TimeOutText(double seconds)
{
    return numberLocale().toString(seconds, 'g', 7);
}

BoxCheck CheckIntervalBox(const QString &text)
{
    // The limits apply after rounding: "65.4" becomes 65 and passes, "65.5" becomes 66 and fails.
    return rangeCheck(text, 1, 65);
}

BoxCheck CheckEveryNthBox(const QString &text)
{
    return rangeCheck(text, 1, std::numeric_limits<qint16>::max());
}

BoxCheck CheckTimeOutBox(const QString &text)
{
    const std::optional<double> value = TimeOutFromBox(text);
    if (!value)
        return {false, text};
    // Checked as it will stand in the box, so a text that passes never turns into one
    // that the same check refuses ("0,25" becomes "0,2").
    const double rounded = RoundHalfEven(*value * 10.0) / 10.0;
    // 2.0 / 10.0 is the same double as 0.2, so the strict lower limit refuses it. 0.26 becomes 0.3
    // and passes, 30.04 becomes 30 and passes.
    return {rounded > 0.2 && rounded <= 30.0, TimeOutText(rounded)};
}

BoxCheck CheckMaxTimeBox(const QString &text)
{
    // The fraction is cut, not rounded: "60.9" passes and shows "60", "29.9" fails and shows "29".
    const double whole = std::trunc(LeadingNumber(text));
    const QString shown = QString::number(whole, 'f', 0);
    return {whole >= 30 && whole <= 60, shown};
}

BoxCheck CheckAlarmMinutesBox(const QString &text)
{
    return rangeCheck(text, 2, 600);
}

QString OffsetText(const QString &simLastText)
{
    const std::optional<int> last = IntegerFromBox(simLastText);
    if (!last || *last <= 0)
        return QString();
    // The sum is made in int, so the largest accepted number, 32767, still gives "32768".
    return QString::number(*last + 1);
}

QString QtFileFilter(const QString &mask)
{
    QStringList parts = mask.split(u'|');
    // A mask closed with "|" splits into one empty part too many.
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    QStringList filters;
    // Parts go in pairs of description and patterns; a description without its patterns is left
    // out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(u';', u' ');
        // "*.*" names every file here, also those without a dot.
        patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        description.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
        // Qt takes the patterns from the parentheses, so they are added where the description has
        // none: "Zvuky|*.wav;*.mp3" becomes "Zvuky (*.wav *.mp3)".
        if (!description.contains(u'('))
            description += QStringLiteral(" (") + patterns + u')';
        filters << description;
    }
    return filters.join(QStringLiteral(";;"));
}

QColor ColorOfSetting(qint32 value)
{
    const auto bits = quint32(value);
    if ((bits & 0x80000000U) != 0) {
        const QPalette palette = QGuiApplication::palette();
        switch (bits & 0xFFU) {
        case 0x05:
            return palette.color(QPalette::Base);
        case 0x16:
            return palette.color(QPalette::Light);
        case 0x0F:
        // A system index not listed here is shown as the button face.
        default:
            return palette.color(QPalette::Button);
        }
    }
    // 192 is 0x0000C0: red 192, green 0, blue 0.
    return QColor(int(bits & 0xFFU), int((bits >> 8) & 0xFFU), int((bits >> 16) & 0xFFU));
}

qint32 SettingOfColor(const QColor &color)
{
    // The result is plain RGB with the top bit clear and without alpha. A system colour passed
    // through ColorOfSetting and back therefore becomes a fixed colour and no longer follows the
    // palette.
    return qint32(quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16));
}

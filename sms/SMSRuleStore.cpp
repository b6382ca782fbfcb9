/*
 * Loads the SMS rules from their settings section, saves them back and interprets the stored texts
 * as numbers and flags. Loading takes one snapshot of the section, finds which rule numbers occur
 * in its keys and builds a rule for each in ascending order. Saving deletes the section first and
 * then writes the rules numbered from 1 without gaps. The flag methods of a rule use the same
 * number parsers, which differ in how strictly they read a text.
 */
#include "SMSRuleStore.h"

#include "platform/SettingsStore.h"
#include "settings/SettingKeys.h"

#include <QHash>
#include <QSet>

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>

using platform::SettingsStore;

namespace {

const QString Section = SettingsSection::SMSRules.toString();

// The section's entries by lower-case key: one pass over the store, however many rules.
QHash<QString, QString> sectionEntries()
{
    // Keys are lowered here and again at lookup, so letter case in the section does not matter. Of
    // two keys that differ in case only, the one listed later wins.
    QHash<QString, QString> entries;
    for (const auto &[key, value] : SettingsStore::instance().listSection(Section))
        entries.insert(key.toLower(), value);
    return entries;
}

// The highest rule number that any entry of the section carries.
// The rule numbers that some key of the section names, at most `count`, in order: a
// _Count far above the rules present (9e18) costs nothing.
QList<long long> presentRuleNumbers(const QHash<QString, QString> &entries, long long count)
{
    // A set, because several fields of one rule name the same number: "Name2" and "Action2" both
    // give 2.
    QSet<long long> numbers;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QString &key = it.key();
        for (const SMSRuleField ruleField : AllSMSRuleFields) {
            const QString field = SMSRuleFieldName(ruleField);
            if (!key.startsWith(field.toLower()))
                continue;
            const QStringView digits = QStringView(key).mid(field.size());
            // "Name01" would parse as 1, but the lookup for rule 1 asks for "Name1", so a leading
            // zero names no rule.
            if (digits.isEmpty() || digits.front() == u'0')
                continue;
            bool ok = false;
            const long long n = digits.toLongLong(&ok);
            // toLongLong accepts a sign and blanks; a rule number is digits only.
            bool onlyDigits = true;
            for (QChar c : digits)
                onlyDigits = onlyDigits && c.isDigit() && c.unicode() < 128;
            // With a count of 3 and keys for 1, 2 and 5, the result is 1 and 2.
            if (ok && onlyDigits && n <= count)
                numbers.insert(n);
        }
    }
    QList<long long> sorted(numbers.begin(), numbers.end());
    // The set has no order of its own, while the engine applies rules in list order. Sorting
    // numbers, not keys, puts 2 before 10.
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

} // namespace

QStringList SMSRuleActionNames()
{
    return {QStringLiteral("Vymazat"), QStringLiteral("Přesunout"), QStringLiteral("Kopírovat"),
            QStringLiteral("Spustit aplikaci")};
}

QString SMSRuleActionName(int action)
{
    const QStringList names = SMSRuleActionNames();
    return action >= 0 && action < names.size() ? names.at(action) : QString();
}

int SMSRuleActionOfName(const QString &name)
{
    return static_cast<int>(SMSRuleActionNames().indexOf(name));
}

double LeadingNumberOf(const QString &text)
{
    // Reads optional blanks, one sign, then digits with at most one point, and ignores the rest:
    // "1.5.2" gives 1.5 and "1e3" gives 1. A sign alone fails to convert and gives 0.
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    bool point = false;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9')
            ++i;
        else if (c == u'.' && !point) {
            point = true;
            ++i;
        } else
            break;
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(QStringView(text).mid(start, i - start), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

bool WholeNumberOf(const QString &text, long long *value)
{
    bool ok = false;
    // The whole text must be a number, so "1x" is refused here though LeadingNumberOf takes it as
    // 1. The limit of 9.0e18 keeps the cast within long long. In the default rounding mode 0.5
    // becomes 0 and 1.5 becomes 2. On failure the caller's value stays untouched.
    const double number = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(number) || std::fabs(number) > 9.0e18)
        return false;
    *value = static_cast<long long>(std::nearbyint(number));
    return true;
}

bool BooleanOf(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    // "False" needs no case of its own: it is no number and so ends as false. "-1" is true, while
    // "0.4" rounds to 0 and is false.
    long long number = 0;
    return WholeNumberOf(t, &number) && number != 0;
}

namespace {
bool isWholeOne(const QString &text)
{
    long long value = 0;
    return WholeNumberOf(text, &value) && value == 1;
}
} // namespace

bool SMSRule::skipsUnread() const
{
    // Compared without rounding, unlike the other two flags: "1x" counts as set here and "1.2"
    // does not, while for those flags it is the other way round.
    return LeadingNumberOf(noNew) == 1.0;
}

bool SMSRule::stopsProcessing() const
{
    return isWholeOne(exit);
}

bool SMSRule::marksRead() const
{
    return isWholeOne(asRead);
}

bool SMSRulesActive()
{
    return BooleanOf(ReadSetting(Setting::SMSRulesActive));
}

SMSRuleSet LoadSMSRules()
{
    const QHash<QString, QString> entries = sectionEntries();
    SMSRuleSet set;
    // The default replaces a missing entry only; an entry that is present but empty stays empty.
    auto value = [&entries](const SettingKey &key) {
        return entries.value(key.name.toLower(), key.defaultValue);
    };
    set.active = BooleanOf(value(KeyOf(Setting::SMSRulesActive)));

    long long count = 0;
    if (!WholeNumberOf(value(KeyOf(Setting::SMSRuleCount)), &count) || count < 0)
        count = 0;
    // Gaps close up: entries numbered 1 and 4 become the first and second rule of the list.
    for (const long long n : presentRuleNumbers(entries, count)) {
        auto entry = [&](SMSRuleField field) { return value(SMSRuleKey(field, n)); };
        SMSRule rule;
        rule.name = entry(SMSRuleField::Name);
        rule.activated = BooleanOf(entry(SMSRuleField::Activated));
        rule.number = entry(SMSRuleField::Number);
        rule.textA = entry(SMSRuleField::TextA);
        rule.textB = entry(SMSRuleField::TextB);
        rule.noNew = entry(SMSRuleField::NoNew);
        const QString action = entry(SMSRuleField::Action);
        rule.action = -1;
        // The text must match exactly: "1" is an action, "01" or " 1" leaves -1.
        for (int a = 0; a < SMSRuleActionCount; ++a) {
            if (action == QString::number(a))
                rule.action = a;
        }
        rule.target = entry(SMSRuleField::Target);
        rule.exit = entry(SMSRuleField::Exit);
        rule.asRead = entry(SMSRuleField::AsRead);
        set.rules.append(rule);
    }
    return set;
}

void SaveSMSRules(const SMSRuleSet &set)
{
    // This has to come before the writes, which go into the same section.
    SettingsStore::instance().deleteSection(Section);
    WriteSetting(Setting::SMSRulesActive, set.active ? QStringLiteral("True") : QStringLiteral("False"));
    WriteSetting(Setting::SMSRuleCount, QString::number(set.rules.size()));
    for (qsizetype i = 0; i < set.rules.size(); ++i) {
        const SMSRule &rule = set.rules.at(i);
        // Numbers follow the list position, so the highest equals the count written above and no
        // rule is cut off at the next load.
        const long long n = i + 1;
        WriteSetting(SMSRuleKey(SMSRuleField::Name, n), rule.name);
        WriteSetting(SMSRuleKey(SMSRuleField::Activated, n),
                     rule.activated ? QStringLiteral("True") : QStringLiteral("False"));
        WriteSetting(SMSRuleKey(SMSRuleField::Number, n), rule.number);
        WriteSetting(SMSRuleKey(SMSRuleField::TextA, n), rule.textA);
        WriteSetting(SMSRuleKey(SMSRuleField::TextB, n), rule.textB);
        WriteSetting(SMSRuleKey(SMSRuleField::NoNew, n), rule.noNew);
        // An action of -1 has no stored value, so its entry is left out.
        if (rule.action >= 0 && rule.action < SMSRuleActionCount)
            WriteSetting(SMSRuleKey(SMSRuleField::Action, n), QString::number(rule.action));
        WriteSetting(SMSRuleKey(SMSRuleField::Target, n), rule.target);
        WriteSetting(SMSRuleKey(SMSRuleField::Exit, n), rule.exit);
        WriteSetting(SMSRuleKey(SMSRuleField::AsRead, n), rule.asRead);
    }
}

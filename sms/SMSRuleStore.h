#pragma once
// The SMS rules as the settings section "SMSRules" keeps them: one entry per field, the
// field's key followed by the rule's number ("Name1", "Action12" ...), plus "_Active" and
// "_Count". The editor and the engine both read the section through LoadSMSRules, so a
// hand-edited or imported section is taken the same way by both.

#include <QList>
#include <QString>
#include <QStringList>

// The actions in the order of their stored values "0" to "3".
enum class SMSRuleAction : int { Delete = 0, Move = 1, Copy = 2, RunProgram = 3 };
inline constexpr int SMSRuleActionCount = 4;
// "Vymazat", "Přesunout", "Kopírovat", "Spustit aplikaci".
QStringList SMSRuleActionNames();
// The name of a stored action value 0..3, "" for any other.
QString SMSRuleActionName(int action);
// The value 0..3 of an action name, -1 for any other text.
int SMSRuleActionOfName(const QString &name);

// One rule with its entries as stored; the flag entries keep their text ("0", "1", or
// whatever a hand-edited section holds) so the editor shows and writes them back unchanged.
struct SMSRule
{
    QString name;
    bool activated = false; // a missing or unreadable entry: not active
    QString number;         // ";"-separated sender numbers, "" any
    QString textA;
    QString textB;
    QString noNew = QStringLiteral("1");
    int action = -1; // 0..3; -1: the entry is missing or holds another text (no action)
    QString target;
    QString exit = QStringLiteral("0");
    QString asRead = QStringLiteral("0");
    bool operator==(const SMSRule &) const = default;

    // How the engine takes the flag texts.
    bool skipsUnread() const;
    bool stopsProcessing() const;
    bool marksRead() const;
};

struct SMSRuleSet
{
    bool active = false; // "_Active": apply the rules while SMS are read
    QList<SMSRule> rules;
    bool operator==(const SMSRuleSet &) const = default;
};

// Reads the section. "_Count" is trusted only as far as rules are present: a count beyond
// the highest numbered entry of the section, a negative or unreadable one is cut down, so
// a damaged section never makes the caller loop over millions of empty rules.
SMSRuleSet LoadSMSRules();
// "_Active" alone (false when missing).
bool SMSRulesActive();
// Rewrites the section whole, so no entry of a removed or renumbered rule survives.
void SaveSMSRules(const SMSRuleSet &rules);

// The flag readings of the store's texts.
// A leading number as Val reads it ("1", " 1x" → 1; "" or "x" → 0).
double LeadingNumberOf(const QString &text);
// The whole number a text holds, rounded half to even; false when it holds no number.
bool WholeNumberOf(const QString &text, long long *value);
// "True"/"False" in any letter case, or a number (not 0 = true); false for any other text.
bool BooleanOf(const QString &text);

#pragma once
// The SMS rules applied to one message: the rules of the settings section "SMSRules" are
// tried in order; a rule whose condition the message meets may mark it read, and then
// deletes it (into the basket when that is on), moves or copies it into a file, or hands it
// to a program. The engine sends nothing to the phone and removes no row: its result tells
// the caller what to do with the message.
//
// The readers call it for every message read from the phone, with the memory and index the
// message was read from: a message the rules have handled once is remembered for the
// session, so the next detection tick that reads it again neither appends it again nor
// starts the program again.

#include "common/ListRows.h"
#include "sms/SMSRuleStore.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

// What the engine needs of the rest of the program.
struct SMSRulesEnvironment
{
    // A name reference back to its number; any other text unchanged. Empty: the text itself.
    std::function<QString(const QString &text)> nameToNumber;
    // Appends the message as a record of the SMS file at path (the receive file for an
    // empty path); true only when the record was written.
    std::function<bool(const SMSRow &row, const QString &path)> appendRecord;
    // Starts a program with these arguments, not waiting for it; false when it cannot start.
    std::function<bool(const QString &program, const QStringList &arguments)> startProgram;
    // Deleted messages go to the basket file when it is on.
    bool basketOn = false;
    QString basketPath;
};

// Where the message was read from; an empty memory for a row that is not being read from
// the phone (the list command): such a row is always handled afresh.
struct SMSMessagePlace
{
    QString memory; // "SM", "ME", "MT"
    int index = 0;
};

struct SMSRulesResult
{
    // The message must leave the list: a delete or move rule applied and everything the
    // rules were to keep of it was kept.
    bool consumed = false;
    // At least one rule applied.
    bool applied = false;
    // A rule marked the message read (status "Přečtena", icon 8): the list is modified.
    bool markedRead = false;
    // An append (move, copy or basket) failed: the message is kept in the list and must not
    // be deleted in the phone either.
    bool appendFailed = false;
    // The rules handled this very message before in this session; nothing was done again.
    bool repeated = false;
    // True when deleting the message in the phone loses nothing the rules were to keep.
    bool mayDeleteInPhone() const { return !appendFailed; }
};

// The command line of a run rule: the target split once into the program and its
// arguments (blanks separate, double quotes group, as QProcess::splitCommand reads it);
// "%1" to "%4" in the arguments become status, date, number and text, each inside the one
// argument it stands in. The program name is taken as written. False when no program.
bool BuildRuleCommand(const QString &target, const QStringList &fields, QString *program,
                      QStringList *arguments);

// A run rule whose program is a command shell (sh, bash, dash, zsh, by the program's base
// name, also with a path) and whose arguments hold "%3" or "%4": the sender's number and
// the message text reach that shell, and text it reads as commands would run.
struct ShellFieldUse
{
    QString shell;       // the program's base name; "" when no shell gets a field
    bool number = false; // "%3" in an argument
    bool text = false;   // "%4" in an argument
};
ShellFieldUse RuleCommandShellFields(const QString &target);

class SMSRulesEngine
{
public:
    explicit SMSRulesEngine(SMSRulesEnvironment environment);

    // Applies the stored rules (read afresh from the settings store) to the row, which is
    // changed in place when a rule marks it read.
    SMSRulesResult apply(SMSRow &row, const SMSMessagePlace &place = {});
    // The same over a given rule list.
    SMSRulesResult apply(const QList<SMSRule> &rules, SMSRow &row, const SMSMessagePlace &place = {});

    // Forgets the messages handled so far.
    void forgetHandledMessages() { m_handled.clear(); }

    SMSRulesEnvironment &environment() { return m_environment; }

private:
    QString numberOf(const SMSRow &row) const;
    bool ruleApplies(const SMSRule &rule, const SMSRow &row, const QString &number) const;
    bool append(const SMSRow &row, const QString &path) const;

    SMSRulesEnvironment m_environment;
    struct Handled
    {
        SMSRulesResult result;
        SMSRow row; // as the rules left it
    };
    QHash<QString, Handled> m_handled;
};

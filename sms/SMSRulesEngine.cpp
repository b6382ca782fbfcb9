/*
 * Applies the SMS rules to one message at a time and tells the caller whether the message may
 * leave the phone. The sender's number is resolved first, then the session memory is asked whether
 * this message was handled before, and only then are the rules tried in order. Rules may change
 * the row's status, append it to files or start a program; the outside work goes through the
 * callbacks of the environment. Results are remembered by place and content, so a repeated read
 * does not carry out the actions again.
 */
#include "SMSRulesEngine.h"

#include "common/ListTypes.h"
#include "sms/RecipientEntries.h"

#include <QProcess>

#include <algorithm>

namespace {

// These must equal the texts that the row logic gives for PDU statuses 0 and 1, because marking as
// read compares the status text.
const QString UnreadStatus = QStringLiteral("Nová");
const QString ReadStatus = QStringLiteral("Přečtena");

// "%1".."%4" replaced in one pass, so text put in for one placeholder is never searched again.
QString substituteFields(const QString &argument, const QStringList &fields)
{
    QString result;
    result.reserve(argument.size());
    for (qsizetype i = 0; i < argument.size(); ++i) {
        const QChar c = argument.at(i);
        if (c == u'%' && i + 1 < argument.size()) {
            // Only one digit is read: "%12" gives the first field followed by "2". A "%" before
            // anything but 1 to 4 stays as it is, and a field missing from the list gives an empty
            // text.
            const int n = argument.at(i + 1).unicode() - u'0';
            if (n >= 1 && n <= 4) {
                result += fields.value(n - 1);
                ++i;
                continue;
            }
        }
        result += c;
    }
    return result;
}

// Session memory key: the place and what the message says, so a new message that the
// phone stored at a freed position is not taken for the old one.
QString handledKey(const SMSMessagePlace &place, const SMSRow &row, const QString &number)
{
    // The separator keeps neighbouring parts apart: without it, index 1 before a date starting
    // with "2" could look like index 12.
    const QChar sep(0x1f);
    return place.memory + sep + QString::number(place.index) + sep + row.dateTime + sep + number + sep +
           row.text;
}

} // namespace

bool BuildRuleCommand(const QString &target, const QStringList &fields, QString *program,
                      QStringList *arguments)
{
    // The command is split before the fields are put in, so a message text with blanks or quotes
    // stays within one argument. The program name itself gets no substitution. On false both
    // outputs are left unchanged.
    QStringList parts = QProcess::splitCommand(target);
    if (parts.isEmpty() || parts.front().trimmed().isEmpty())
        return false;
    *program = parts.takeFirst();
    arguments->clear();
    for (const QString &part : std::as_const(parts))
        arguments->append(substituteFields(part, fields));
    return true;
}

ShellFieldUse RuleCommandShellFields(const QString &target)
{
    const QStringList parts = QProcess::splitCommand(target);
    if (parts.isEmpty())
        return {};
    const QString &program = parts.front();
    // "/bin/bash" gives "bash". Without a slash both searches return -1, and adding 1 keeps the
    // whole name.
    const QString baseName = program.mid(std::max(program.lastIndexOf(u'/'), program.lastIndexOf(u'\\')) + 1);
    static const QStringList shells = {QStringLiteral("sh"), QStringLiteral("bash"), QStringLiteral("dash"),
                                       QStringLiteral("zsh")};
    if (!shells.contains(baseName))
        return {};
    ShellFieldUse use;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        use.number = use.number || parts.at(i).contains(QStringLiteral("%3"));
        use.text = use.text || parts.at(i).contains(QStringLiteral("%4"));
    }
    // The shell is named only when the number or the text is among its arguments; otherwise the
    // result stays empty.
    if (use.number || use.text)
        use.shell = baseName;
    return use;
}

SMSRulesEngine::SMSRulesEngine(SMSRulesEnvironment environment) : m_environment(std::move(environment)) {}

QString SMSRulesEngine::numberOf(const SMSRow &row) const
{
    // The real number behind a shown name reference is the sender's own.
    if (!row.realNumber.isEmpty())
        return row.realNumber;
    return m_environment.nameToNumber ? m_environment.nameToNumber(row.number) : row.number;
}

bool SMSRulesEngine::ruleApplies(const SMSRule &rule, const SMSRow &row, const QString &number) const
{
    if (!rule.activated)
        return false;
    // A blank number lets any sender through. Otherwise one entry contained in the number is
    // enough, so an entry written without the country prefix also matches the number with it.
    if (!rule.number.trimmed().isEmpty()) {
        // A list of separators only names no number and matches nothing.
        bool found = false;
        for (const QString &entry : RecipientEntries(rule.number)) {
            if (number.contains(entry)) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    // Both patterns must occur in the text, in any letter case; a blank one sets no condition.
    const QString text = row.text.toUpper();
    for (const QString &pattern : {rule.textA, rule.textB}) {
        const QString wanted = pattern.toUpper().trimmed();
        if (!wanted.isEmpty() && !text.contains(wanted))
            return false;
    }
    // Looks at the current icon, so a message that an earlier rule marked as read passes here.
    return !(rule.skipsUnread() && row.statusIcon == SMSStatusIcon::New);
}

bool SMSRulesEngine::append(const SMSRow &row, const QString &path) const
{
    // A missing callback counts as a failed append, which keeps the message in the phone.
    return m_environment.appendRecord && m_environment.appendRecord(row, path);
}

SMSRulesResult SMSRulesEngine::apply(SMSRow &row, const SMSMessagePlace &place)
{
    // The rules are loaded anew for each message, so changes saved in between take effect.
    return apply(LoadSMSRules().rules, row, place);
}

SMSRulesResult SMSRulesEngine::apply(const QList<SMSRule> &rules, SMSRow &row, const SMSMessagePlace &place)
{
    const QString number = numberOf(row);
    const bool remembered = !place.memory.isEmpty();
    // The key is built before any rule touches the row.
    const QString key = remembered ? handledKey(place, row, number) : QString();
    if (remembered) {
        const auto it = m_handled.constFind(key);
        if (it != m_handled.constEnd()) {
            // The earlier result is returned without running any action. The caller's row was read
            // afresh, so the status set back then has to be put on it again.
            SMSRulesResult again = it->result;
            again.repeated = true;
            if (again.markedRead) {
                row.status = it->row.status;
                row.statusIcon = it->row.statusIcon;
            }
            return again;
        }
    }

    SMSRulesResult result;
    // Set by Delete and Move, and never taken back by a later rule. If a Copy fails and a later
    // Delete reaches the basket, the message still stays, because one failed append is enough.
    bool leaves = false;
    for (const SMSRule &rule : rules) {
        if (!ruleApplies(rule, row, number))
            continue;
        result.applied = true;
        if (rule.marksRead() && row.status == UnreadStatus) {
            row.statusIcon = SMSStatusIcon::Read;
            row.status = ReadStatus;
            result.markedRead = true;
        }
        // A break inside the switch ends only the switch, so the check for stopping below is
        // reached after every action.
        switch (rule.action) {
        case static_cast<int>(SMSRuleAction::Delete):
            leaves = true;
            // The basket is where a deleted message stays recoverable: without it the
            // message is not deleted.
            if (m_environment.basketOn && !append(row, m_environment.basketPath))
                result.appendFailed = true;
            break;
        case static_cast<int>(SMSRuleAction::Move):
            leaves = true;
            if (!append(row, rule.target))
                result.appendFailed = true;
            break;
        case static_cast<int>(SMSRuleAction::Copy):
            if (!append(row, rule.target))
                result.appendFailed = true;
            break;
        case static_cast<int>(SMSRuleAction::RunProgram): {
            QString program;
            QStringList arguments;
            // The number as the list shows it: a name reference stays the name.
            const QStringList fields = {row.status, row.dateTime, row.number, row.text};
            if (BuildRuleCommand(rule.target, fields, &program, &arguments) && m_environment.startProgram)
                m_environment.startProgram(program, arguments); // a failure to start is not reported
            break;
        }
        // A rule without a valid action still counts as applied, and can mark the message as read
        // or stop the processing.
        default:
            break;
        }
        if (rule.stopsProcessing())
            break;
    }
    // A message leaves only when everything the rules were to keep of it was kept.
    result.consumed = leaves && !result.appendFailed;
    // A message that no rule matched is not remembered, so the next read tries the rules on it
    // again. The row is stored after the loop and thus carries the status a repeat needs.
    if (remembered && result.applied)
        m_handled.insert(key, {result, row});
    return result;
}

/*
 * Translates between SMSRule values and the rows of the rule list, one cell per field, with the
 * active mark held as the first cell's check state. Writing and reading mirror each other, so a
 * field added to one must be added to the other. Actions pass through their names on the way,
 * which is why swapping two rows handles that cell separately.
 */
#include "SMSRuleRows.h"

#include "lists/ReportList.h"

#include <QTreeWidgetItem>

void SetRuleListColumns(ReportList &list)
{
    // The captions must stand in RuleColumn's order, because the cells are addressed by those
    // numbers.
    list.setColumns({{QStringLiteral("Aktivní / Popis"), 1500},
                     {QStringLiteral("Telefonní číslo"), 1400},
                     {QStringLiteral("Text 1"), 1000},
                     {QStringLiteral("Text 2"), 1000},
                     {QStringLiteral("! nepřečt."), 800},
                     {QStringLiteral("Akce"), 1100},
                     {QStringLiteral("Cíl"), 1500},
                     {QStringLiteral("Stop"), 500},
                     {QStringLiteral("Označit"), 700}});
}

QTreeWidgetItem *AppendRuleRow(ReportList &list)
{
    auto *row = new QTreeWidgetItem(&list);
    // The flag only lets the user click the box; Qt draws it once a check state has been set.
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    return row;
}

void WriteRuleRow(QTreeWidgetItem *row, const SMSRule &rule)
{
    row->setText(RuleColumn::Description, rule.name);
    row->setCheckState(RuleColumn::Description, rule.activated ? Qt::Checked : Qt::Unchecked);
    row->setText(RuleColumn::Numbers, rule.number);
    row->setText(RuleColumn::TextA, rule.textA);
    row->setText(RuleColumn::TextB, rule.textB);
    row->setText(RuleColumn::SkipUnread, rule.noNew);
    row->setText(RuleColumn::Action, SMSRuleActionName(rule.action));
    row->setText(RuleColumn::Target, rule.target);
    row->setText(RuleColumn::Stop, rule.exit);
    row->setText(RuleColumn::MarkRead, rule.asRead);
}

SMSRule RuleOfRow(const QTreeWidgetItem *row)
{
    SMSRule rule;
    rule.name = row->text(RuleColumn::Description);
    // Anything but a full tick, including a row whose mark was never set, reads as inactive.
    rule.activated = row->checkState(RuleColumn::Description) == Qt::Checked;
    rule.number = row->text(RuleColumn::Numbers);
    rule.textA = row->text(RuleColumn::TextA);
    rule.textB = row->text(RuleColumn::TextB);
    rule.noNew = row->text(RuleColumn::SkipUnread);
    rule.action = SMSRuleActionOfName(row->text(RuleColumn::Action));
    rule.target = row->text(RuleColumn::Target);
    rule.exit = row->text(RuleColumn::Stop);
    rule.asRead = row->text(RuleColumn::MarkRead);
    return rule;
}

QList<SMSRule> RulesOfList(const ReportList &list)
{
    QList<SMSRule> rules;
    for (int i = 0; i < list.rowCount(); ++i)
        rules.append(RuleOfRow(list.row(i)));
    return rules;
}

void SwapRuleRows(QTreeWidgetItem *first, QTreeWidgetItem *second)
{
    // Both rules and both action texts are read before the first write, which overwrites the first
    // row.
    const SMSRule firstRule = RuleOfRow(first);
    const SMSRule secondRule = RuleOfRow(second);
    const QString firstAction = first->text(RuleColumn::Action);
    const QString secondAction = second->text(RuleColumn::Action);
    WriteRuleRow(first, secondRule);
    // WriteRuleRow has just put in a name derived from the action value; the raw text replaces it.
    first->setText(RuleColumn::Action, secondAction);
    WriteRuleRow(second, firstRule);
    second->setText(RuleColumn::Action, firstAction);
}

#pragma once
// The rules editor's model: its list holds one row per rule, a column per stored entry and
// the active mark as the first column's check box. The rows are the editor's own copy of
// the rules; the flag and action columns keep the stored texts as they are, so a
// hand-edited section is shown and written back unchanged.

#include "sms/SMSRuleStore.h"

#include <QList>

class QTreeWidgetItem;
class ReportList;

// Columns of the rule list.
namespace RuleColumn {
enum : int {
    Description = 0, // with the active mark
    Numbers = 1,
    TextA = 2,
    TextB = 3,
    SkipUnread = 4,
    Action = 5, // the action's name
    Target = 6,
    Stop = 7,
    MarkRead = 8,
    Count = 9
};
} // namespace RuleColumn

// The list's column captions and design widths.
void SetRuleListColumns(ReportList &list);

// A new row at the end of the list, with room for the active mark (not yet set).
QTreeWidgetItem *AppendRuleRow(ReportList &list);

void WriteRuleRow(QTreeWidgetItem *row, const SMSRule &rule);
SMSRule RuleOfRow(const QTreeWidgetItem *row);
// The rules of every row, in the list's order.
QList<SMSRule> RulesOfList(const ReportList &list);

// Two rules change places. The action texts go as shown, so one that names no stored
// action moves unchanged as well.
void SwapRuleRows(QTreeWidgetItem *first, QTreeWidgetItem *second);

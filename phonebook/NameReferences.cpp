/*
 * Swaps phone-book references in and out of the cells of the other lists. Showing the SMS or alarm
 * list first copies the book's names and numbers into a snapshot, then rewrites each cell from the
 * number kept under RealNumberRole; restoring makes that number the text again and clears the
 * role. Call rows only get a missing name filled in, so they have nothing to restore.
 * InstallNameReferences ties these passes to the tab-shown steps, and the remaining functions
 * translate single texts.
 */
#include "NameReferences.h"

#include "platform/WaitCursor.h"

#include "host/MainWindowHost.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "settings/SettingsRecord.h"

#include <QList>
#include <QTreeWidgetItem>

namespace {

struct NameAndNumber
{
    QString name;
    QString number;
};

// Reads the book once, in its present order, so that a pass over many rows need not reread its
// cells each time. The index in the snapshot must stay the row's index, because referenceIn prints
// it. A null book gives an empty snapshot, with which showReference puts plain numbers in the
// cells.
QList<NameAndNumber> snapshotOf(const ReportList *phoneBook)
{
    QList<NameAndNumber> rows;
    if (!phoneBook)
        return rows;
    rows.reserve(phoneBook->rowCount());
    for (int i = 0; i < phoneBook->rowCount(); ++i) {
        const QTreeWidgetItem *item = phoneBook->row(i);
        rows.append({cellText(item, PhoneBookColumn::Name), cellText(item, PhoneBookColumn::Number)});
    }
    return rows;
}

// Short codes ("112", "*4#") would match the end of almost any number.
bool matches(const QString &phoneBookNumber, const QString &number)
{
    // The stored number must be the tail of the given one: a stored "601234567" matches
    // "+420601234567", but not the other way round.
    return phoneBookNumber.size() > 3 && number.endsWith(phoneBookNumber);
}

QString referenceIn(const QList<NameAndNumber> &rows, const QString &number)
{
    if (number.isEmpty())
        return number;
    // The first match in list order wins, so when two rows fit, the order of the book decides
    // which name is shown. A match in row 0 named "Taxi" gives "Taxi (1)".
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (matches(rows.at(i).number, number))
            return rows.at(i).name + QStringLiteral(" (") + QString::number(i + 1) + u')';
    }
    return number;
}

// Shows the reference of the cell's real number, or the real number itself.
void showReference(QTreeWidgetItem *item, int column, const QList<NameAndNumber> &rows)
{
    // Starting from the stored number instead of the text allows repeated calls: a cell already
    // showing "Taxi (4)" is looked up by its number again and gets the row's present place.
    const QVariant stored = item->data(column, RealNumberRole);
    const QString real = stored.isValid() ? stored.toString() : item->text(column);
    if (real.isEmpty())
        return;
    const QString shown = referenceIn(rows, real);
    item->setText(column, shown);
    // The role is filled only while text and number differ. An invalid value means the text is
    // itself the real one, which restoreNumber relies on.
    item->setData(column, RealNumberRole, shown == real ? QVariant() : QVariant(real));
}

// Puts the real number back; a cell without one keeps its text, so an alphanumeric
// sender that looks like a reference ("Info (1)") is never turned into a number.
void restoreNumber(QTreeWidgetItem *item, int column)
{
    const QVariant stored = item->data(column, RealNumberRole);
    if (!stored.isValid())
        return;
    item->setText(column, stored.toString());
    // With the role cleared, a second restore returns early and the next showReference starts from
    // the text.
    item->setData(column, RealNumberRole, QVariant());
}

bool isCallAlarm(const QTreeWidgetItem *item)
{
    return alarmRowOf(item).typeIcon == static_cast<int>(AlarmType::Call);
}

} // namespace

QString NumberToName(const ReportList *phoneBook, const QString &number)
{
    if (number.isEmpty() || !phoneBook)
        return number;
    // Walks the list directly, which suits a single lookup. The match rule and the "name (i)"
    // format must stay the same as in referenceIn, or the same number would be shown in two ways.
    for (int i = 0; i < phoneBook->rowCount(); ++i) {
        const QTreeWidgetItem *item = phoneBook->row(i);
        if (matches(cellText(item, PhoneBookColumn::Number), number))
            return cellText(item, PhoneBookColumn::Name) + QStringLiteral(" (") + QString::number(i + 1) +
                   u')';
    }
    return number;
}

QString NameToNumber(const ReportList *phoneBook, const QString &text)
{
    // The last bracket is the one that counts, since a name may hold brackets itself: "Taxi
    // (night) (12)" leads to row 12.
    const qsizetype open = text.lastIndexOf(u'(');
    if (open < 0)
        return text;
    QString rest = text.mid(open + 1);
    rest.chop(1);
    // The number the rest begins with, blanks before it skipped; none counts as 0.
    qsizetype i = 0;
    while (i < rest.size() && rest.at(i) == u' ')
        ++i;
    qsizetype digitsEnd = i;
    while (digitsEnd < rest.size() && rest.at(digitsEnd).isDigit() && rest.at(digitsEnd).unicode() < 128)
        ++digitsEnd;
    bool ok = false;
    // The conversion fails both without digits and beyond 64 bits. The digit count below tells the
    // two apart: the first returns the text unchanged, the second an empty string.
    const qlonglong index = rest.mid(i, digitsEnd - i).toLongLong(&ok);
    if (!ok || index <= 0) {
        // Too many digits for a row index still names no row.
        if (digitsEnd - i > 0 && !ok)
            return QString();
        return text;
    }
    if (!phoneBook || index > phoneBook->rowCount())
        return QString();
    // "Taxi (3)" reads row index 2. The place counts in the present order, so a reference has to
    // be resolved before the book is sorted anew.
    return cellText(phoneBook->row(int(index - 1)), PhoneBookColumn::Number);
}

void ShowSMSNames(MainWindowHost &host)
{
    const platform::WaitCursor hourglass;
    host.setStatusPanelText(MainPanel::Message, QStringLiteral("Moment, probíhá substituce čísel ... "));
    const QList<NameAndNumber> rows = snapshotOf(host.list(ListKind::PhoneBook));
    ReportList *sms = host.list(ListKind::SMS);
    for (int i = 0; i < sms->rowCount(); ++i)
        showReference(sms->row(i), columnIndex(SMSColumn::Number), rows);
}

void RestoreSMSNumbers(MainWindowHost &host)
{
    const platform::WaitCursor hourglass;
    host.setStatusPanelText(MainPanel::Message, QStringLiteral("Moment, probíhá substituce jmen ... "));
    ReportList *sms = host.list(ListKind::SMS);
    for (int i = 0; i < sms->rowCount(); ++i)
        restoreNumber(sms->row(i), columnIndex(SMSColumn::Number));
}

void ShowAlarmNames(MainWindowHost &host)
{
    const QList<NameAndNumber> rows = snapshotOf(host.list(ListKind::PhoneBook));
    ReportList *alarms = host.list(ListKind::Alarms);
    for (int i = 0; i < alarms->rowCount(); ++i) {
        if (isCallAlarm(alarms->row(i)))
            showReference(alarms->row(i), columnIndex(AlarmColumn::Note), rows);
    }
}

void RestoreAlarmNumbers(MainWindowHost &host)
{
    ReportList *alarms = host.list(ListKind::Alarms);
    // No test of the alarm type is needed: restoreNumber skips cells without a stored number, so
    // the notes of other alarms stay as they are.
    for (int i = 0; i < alarms->rowCount(); ++i)
        restoreNumber(alarms->row(i), columnIndex(AlarmColumn::Note));
}

void RefreshVipMarks(ReportList *phoneBook)
{
    const bool siemens = HasSiemensPhoneBookMemories(Configuration.PhoneType);
    for (int i = 0; i < phoneBook->rowCount(); ++i) {
        QTreeWidgetItem *item = phoneBook->row(i);
        // With a phone type that lacks these memories the flag is false for every row, so marks
        // set earlier are wiped too.
        const bool vip = siemens && cellText(item, PhoneBookColumn::Name).endsWith(u'!');
        setCellText(item, PhoneBookColumn::Vip, vip ? QStringLiteral("*") : QString());
    }
}

QString NumberToName(MainWindowHost &host, const QString &number)
{
    return NumberToName(host.list(ListKind::PhoneBook), number);
}

QString NameToNumber(MainWindowHost &host, const QString &text)
{
    return NameToNumber(host.list(ListKind::PhoneBook), text);
}

std::function<QString(const QString &)> NumberToNameOf(MainWindowHost &host)
{
    // The function holds a reference to the host, not a copy, so it must not be called after the
    // host is gone.
    return [&host](const QString &number) { return NumberToName(host, number); };
}

std::function<QString(const QString &)> NameToNumberOf(MainWindowHost &host)
{
    return [&host](const QString &text) { return NameToNumber(host, text); };
}

void ShowCallNames(MainWindowHost &host)
{
    ReportList *calls = host.list(ListKind::Calls);
    for (int i = 0; i < calls->rowCount(); ++i) {
        QTreeWidgetItem *row = calls->row(i);
        if (!cellText(row, CallColumn::Name).trimmed().isEmpty())
            continue;
        const QString number = cellText(row, CallColumn::Number);
        const QString reference = NumberToName(host, number);
        // An unchanged result means no row matched, and the name then stays blank. Cutting at the
        // last bracket keeps brackets that belong to the name.
        const qsizetype open = reference.lastIndexOf(u'(');
        if (reference != number && open >= 0)
            setCellText(row, CallColumn::Name, reference.left(open));
    }
}

void InstallNameReferences(MainWindowHost &host)
{
    SubsystemHooks &hooks = host.hooks();
    // The steps capture this pointer by value, so the host has to exist whenever a tab is shown.
    MainWindowHost *h = &host;
    // The phone book shows the real numbers of the other lists and its VIP marks; every
    // other tab shows the references.
    hooks.addTabShownStep(ListKind::PhoneBook, [h] {
        RestoreSMSNumbers(*h);
        RestoreAlarmNumbers(*h);
        RefreshVipMarks(h->list(ListKind::PhoneBook));
    });
    hooks.addTabShownStep(ListKind::SMS, [h] { ShowSMSNames(*h); });
    hooks.addTabShownStep(ListKind::Calls, [h] { ShowCallNames(*h); });
    hooks.addTabShownStep(ListKind::Alarms, [h] { ShowAlarmNames(*h); });
}

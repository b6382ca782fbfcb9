#include "files/PrintList.h"

#include "files/PrintLayout.h"
#include "host/MainWindowHost.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "phonebook/NameReferences.h"
#include "platform/Dialogs.h"
#include "platform/Printer.h"
#include "platform/WaitCursor.h"
#include "settings/SettingsRecord.h"

#include <QCursor>
#include <QTreeWidgetItem>
#include <cmath>

namespace {

using platform::PrintFontPitch;
using platform::PrintJob;

const QString FixedFont = QStringLiteral("Courier New CE");
const QString SansFont = QStringLiteral("Arial CE");

// A page ends 1000 twips above its bottom for the layouts that break pages themselves.
constexpr double PageEndMargin = 1000;

// The rule under a title or column header, between 30 and 40 twips below the line. Drawn
// level: a line falling by 10 twips over the page shows a step on paper.
void printRule(PrintJob &job)
{
    const double y = job.currentY();
    job.drawLine(0, y + 35, job.pageWidth(), y + 35);
    job.setCurrentY(y + 40);
}

void printTableHead(PrintJob &job, const QString &title, const QString &header)
{
    job.printLine(title);
    job.printLine(QStringLiteral(" "));
    job.printLine(header);
    printRule(job);
    job.printLine(QString());
}

void showPrintFailure(QWidget *parent)
{
    platform::messageBox(QStringLiteral("Nastaly potíže při tisku."), QStringLiteral("CHYBA"),
                         platform::MsgButton::Ok, platform::MsgIcon::None, platform::MsgButton::Ok, parent);
}

bool printed(const QTreeWidgetItem *row, bool printAll)
{
    return printAll || row->isSelected();
}

void printPhoneBook(PrintJob &job, const ReportList &list, bool printAll)
{
    job.setFontSize(9);
    int page = 1;
    const bool siemens = HasSiemensPhoneBookMemories(Configuration.PhoneType);
    for (int i = 0; i < list.rowCount(); ++i) {
        if (job.currentY() == 0)
            printTableHead(job, PhoneBookPageTitle(page), QString::fromUtf16(PrintText::PhoneBookHeader));
        const PhoneBookRow row = phoneBookRowOf(list.row(i));
        if (!row.name.isEmpty() && printed(list.row(i), printAll))
            job.printLine(PhoneBookPrintLine(row, siemens));
        if (job.currentY() + job.textHeight(QStringLiteral(" ")) + PageEndMargin > job.pageHeight() &&
            i + 1 < list.rowCount()) {
            job.newPage();
            ++page;
        }
    }
}

void printSMSPageHeader(PrintJob &job, int page)
{
    job.setBold(false);
    job.setFontSize(8);
    const QString number = QStringLiteral("Str.  ") + QString::number(page);
    job.setCurrentX(job.pageWidth() - 1000 - job.textWidth(number));
    job.setCurrentY(0);
    job.printLine(number);
    job.setFontSize(11);
    job.setCurrentY(0);
    job.printLine(QString::fromUtf16(PrintText::SMSTitle));
    printRule(job);
}

void printSMS(PrintJob &job, MainWindowHost &host, const ReportList &list, bool printAll,
              const std::optional<QString> &shownMessageText)
{
    job.setFont(SansFont, PrintFontPitch::Proportional);
    int page = 1;
    const QTreeWidgetItem *current = list.selectedRow();
    for (int i = 0; i < list.rowCount(); ++i) {
        const QTreeWidgetItem *item = list.row(i);
        if (shownMessageText ? item != current : !printed(item, printAll))
            continue;
        const SMSRow row = smsRowOf(item);
        QString plain = realNumberOf(item);
        if (plain == row.number && row.number.contains(u'('))
            plain = NameToNumber(host, row.number);
        const QString header = SMSPrintHeader(SMSPrintNumber(row.number, plain), SMSPrintDate(row.dateTime),
                                              row.status, row.text.size());
        QString text = shownMessageText ? *shownMessageText : row.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

        job.setBold(true);
        job.setFontSize(9);
        const double limit = job.pageWidth() - 800;
        const QString wrapped =
            WrapPrintText(text, limit, [&job](const QString &t) { return job.textWidth(t); });
        // A message that fits on no page starts on a fresh one only when this one has
        // something on it already.
        if (job.currentY() > 0 &&
            job.currentY() + job.textHeight(header + QStringLiteral("\n") + wrapped) + PageEndMargin >=
                job.pageHeight()) {
            job.newPage();
            ++page;
        }
        if (job.currentY() == 0) {
            printSMSPageHeader(job, page);
            job.setBold(true);
        }
        job.setFontSize(9);
        job.printLine(QStringLiteral(" "));
        job.printLine(header);
        job.setCurrentY(job.currentY() + std::floor(std::round(job.textHeight(QStringLiteral(" "))) / 2));
        job.setBold(false);
        job.printLine(wrapped);
    }
}

void printCalls(PrintJob &job, const ReportList &list, bool printAll)
{
    job.setFontSize(10);
    printTableHead(job, QString::fromUtf16(PrintText::CallsTitle),
                   QString::fromUtf16(PrintText::CallsHeader));
    for (int i = 0; i < list.rowCount(); ++i) {
        if (printed(list.row(i), printAll))
            job.printLine(CallPrintLine(callRowOf(list.row(i))));
    }
}

void printAlarms(PrintJob &job, const ReportList &list, bool printAll)
{
    job.setFontSize(10);
    printTableHead(job, QString::fromUtf16(PrintText::AlarmsTitle),
                   QString::fromUtf16(PrintText::AlarmsHeader));
    for (int i = 0; i < list.rowCount(); ++i) {
        const AlarmRow row = alarmRowOf(list.row(i));
        // Empty slots are never printed.
        if (row.typeIcon != 0 && printed(list.row(i), printAll))
            job.printLine(AlarmPrintLine(row));
    }
}

// The SMS printout has nothing to print unless one of its rows is chosen.
bool smsHasWork(const ReportList &list, bool printAll, bool fromMessageWindow)
{
    if (fromMessageWindow)
        return list.selectedRow() != nullptr;
    for (int i = 0; i < list.rowCount(); ++i) {
        if (printed(list.row(i), printAll))
            return true;
    }
    return false;
}

} // namespace

void PrintCurrentList(MainWindowHost &host, bool printAll, const std::optional<QString> &shownMessageText)
{
    const ListKind kind = shownMessageText ? ListKind::SMS : host.currentList();
    const ReportList *list = host.list(kind);
    if (!list || list->rowCount() == 0)
        return;
    // An SMS printout of no message would be a blank page.
    if (kind == ListKind::SMS && !smsHasWork(*list, printAll, shownMessageText.has_value()))
        return;

    bool ok = false;
    {
        const platform::WaitCursor hourglass;
        PrintJob job;
        if (job.begin()) {
            job.setFont(FixedFont, PrintFontPitch::Fixed);
            switch (kind) {
            case ListKind::PhoneBook:
                printPhoneBook(job, *list, printAll);
                break;
            case ListKind::SMS:
                printSMS(job, host, *list, printAll, shownMessageText);
                break;
            case ListKind::Calls:
                printCalls(job, *list, printAll);
                break;
            case ListKind::Alarms:
                printAlarms(job, *list, printAll);
                break;
            }
            ok = !job.failed() && job.end();
        }
    }
    if (!ok)
        showPrintFailure(host.dialogParent());
}

void PrintTextLines(const QStringList &lines, const QString &fontFamily, double points, QWidget *parent)
{
    bool ok = false;
    {
        const platform::WaitCursor hourglass;
        PrintJob job;
        if (job.begin()) {
            job.setFont(fontFamily, PrintFontPitch::Fixed);
            job.setFontSize(points);
            for (const QString &line : lines)
                job.printLine(line);
            ok = !job.failed() && job.end();
        }
    }
    if (!ok)
        showPrintFailure(parent);
}

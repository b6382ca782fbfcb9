#include "lists/IconTables.h"

#include "lists/ReportList.h"

#include <QHash>
#include <QTreeWidgetItem>

#include <algorithm>

// The pictures are compiled into this static library; referencing their initialiser
// keeps the linker from dropping them.
static void initOwnPictures()
{
    Q_INIT_RESOURCE(icons);
}

namespace {

void ensureOwnPictures()
{
    static const bool done = (initOwnPictures(), true);
    Q_UNUSED(done);
}

// The number in the low 16 bits, above them the table its picture was taken from
// (1 RowIcon, 2 AlarmTypeIcon): one value per row keeps long lists small.
constexpr int SmallIconRole = Qt::UserRole + 0x5100;
constexpr int SmallIconNumberMask = 0xFFFF;
constexpr int SmallIconTableShift = 16;

int smallIconTableOf(const QTreeWidgetItem *row)
{
    const auto *list = qobject_cast<const ReportList *>(row->treeWidget());
    return list && list->iconTable() == ReportList::IconTable::AlarmTypes ? 2 : 1;
}

struct IconEntry
{
    int number;
    const char *themeName; // nullptr: only our own picture
    const char *fileName;  // our own picture in resources/icons
};

QIcon themedOrOwn(const char *themeName, const QString &resource)
{
    ensureOwnPictures();
    const QIcon own(resource);
    if (themeName == nullptr)
        return own;
    return QIcon::fromTheme(QString::fromLatin1(themeName), own);
}

QIcon lookup(QHash<int, QIcon> &cache, const IconEntry *table, std::size_t count, int number)
{
    if (auto it = cache.constFind(number); it != cache.constEnd())
        return *it;
    QIcon icon;
    for (std::size_t i = 0; i < count; ++i) {
        if (table[i].number == number) {
            icon = themedOrOwn(table[i].themeName,
                               QStringLiteral(":/icons/") + QLatin1String(table[i].fileName));
            break;
        }
    }
    cache.insert(number, icon);
    return icon;
}

const IconEntry mainTable[] = {
    {1, "document-open", "file-open.svg"},
    {2, "document-save", "file-save.svg"},
    {3, "document-print", "print.svg"},
    {4, nullptr, "phone-read.svg"},
    {5, nullptr, "phone-write.svg"},
    {6, "contact-new", "entry-new.svg"},
    {7, nullptr, "entry-edit.svg"},
    {8, "mail-message-new", "sms-new.svg"},
    {9, nullptr, "sms-file.svg"},
    {10, "edit-delete", "delete.svg"},
    {11, "edit-find", "find.svg"},
    {12, "mail-send", "sms-send.svg"},
    {13, "dialog-information", "phone-info.svg"},
    {14, "utilities-terminal", "at-console.svg"},
    {15, "preferences-system", "settings.svg"},
    {17, "document-new", "file-new.svg"},
    {18, nullptr, "modem-dial.svg"},
    {19, "appointment-new", "alarm-new.svg"},
    {20, nullptr, "alarm-edit.svg"},
    {22, nullptr, "tray-phone.svg"},
    {26, nullptr, "navigation-panel.svg"},
    {27, nullptr, "calls-file.svg"},
    {28, nullptr, "sms-preview.svg"},
    {29, nullptr, "tray-phone-busy.svg"},
    {31, nullptr, "sms-sent-file.svg"},
    {32, nullptr, "sms-received-file.svg"},
    {33, nullptr, "sms-basket.svg"},
    {35, "x-office-calendar", "calendar.svg"},
    {36, "help-about", "about.svg"},
    {38, nullptr, "quick-config.svg"},
    {40, "mail-reply-sender", "sms-reply.svg"},
    {41, "view-refresh", "sync.svg"},
};

const IconEntry rowTable[] = {
    {1, nullptr, "memory-sim.svg"},      {2, nullptr, "memory-phone.svg"},
    {8, nullptr, "sms-read.svg"},        {9, nullptr, "sms-sent.svg"},
    {10, nullptr, "calls-received.svg"}, {11, nullptr, "calls-dialled.svg"},
    {12, nullptr, "calls-missed.svg"},   {13, nullptr, "memory-fixed-dialling.svg"},
    {14, nullptr, "sms-unread.svg"},     {15, nullptr, "sms-answered.svg"},
    {16, nullptr, "sms-unsent.svg"},
};

const IconEntry alarmTable[] = {
    {1, nullptr, "alarm-type-alarm.svg"},
    {2, nullptr, "alarm-type-meeting.svg"},
    {3, nullptr, "alarm-type-call.svg"},
    {4, nullptr, "alarm-type-birthday.svg"},
};

} // namespace

QIcon MainIcon(int number)
{
    static QHash<int, QIcon> cache;
    return lookup(cache, mainTable, std::size(mainTable), number);
}

QIcon RowIcon(int number)
{
    static QHash<int, QIcon> cache;
    return lookup(cache, rowTable, std::size(rowTable), number);
}

QIcon AlarmTypeIcon(int type)
{
    static QHash<int, QIcon> cache;
    return lookup(cache, alarmTable, std::size(alarmTable), type);
}

QIcon SortArrowIcon(int number)
{
    ensureOwnPictures();
    static const QIcon up(QStringLiteral(":/icons/sort-up.svg"));
    static const QIcon down(QStringLiteral(":/icons/sort-down.svg"));
    return number == 1 ? up : number == 2 ? down : QIcon();
}

QIcon PortIcon(PortPicture picture)
{
    ensureOwnPictures();
    static const QIcon closed(QStringLiteral(":/icons/port-closed.svg"));
    static const QIcon open(QStringLiteral(":/icons/port-open.svg"));
    static const QIcon busy(QStringLiteral(":/icons/port-busy.svg"));
    static const QIcon error(QStringLiteral(":/icons/port-error.svg"));
    switch (picture) {
    case PortPicture::Closed:
        return closed;
    case PortPicture::Open:
        return open;
    case PortPicture::Busy:
        return busy;
    case PortPicture::Error:
        return error;
    }
    return {};
}

int SmallIcon(const QTreeWidgetItem *row)
{
    return row ? row->data(0, SmallIconRole).toInt() & SmallIconNumberMask : 0;
}

void SetSmallIcon(QTreeWidgetItem *row, int number)
{
    if (!row)
        return;
    number = std::clamp(number, 0, SmallIconNumberMask);
    const int table = smallIconTableOf(row);
    row->setData(0, SmallIconRole, number | (table << SmallIconTableShift));
    row->setIcon(0, number == 0 ? QIcon() : table == 2 ? AlarmTypeIcon(number) : RowIcon(number));
}

void RefreshSmallIcon(QTreeWidgetItem *row)
{
    if (row && SmallIcon(row) > 0 &&
        row->data(0, SmallIconRole).toInt() >> SmallIconTableShift != smallIconTableOf(row))
        SetSmallIcon(row, SmallIcon(row));
}

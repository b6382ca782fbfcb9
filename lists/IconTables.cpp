#include "lists/IconTables.h"

#include "lists/ReportList.h"

#include <QHash>
#include <QTreeWidgetItem>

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

constexpr int SmallIconRole = Qt::UserRole + 0x5100;

struct IconEntry
{
    int number;
    const char *themeName; // nullptr: only our own picture
};

QIcon themedOrOwn(const char *themeName, const QString &resource)
{
    ensureOwnPictures();
    const QIcon own(resource);
    if (themeName == nullptr)
        return own;
    return QIcon::fromTheme(QString::fromLatin1(themeName), own);
}

QIcon lookup(QHash<int, QIcon> &cache, const IconEntry *table, std::size_t count, const char *prefix,
             int number)
{
    if (auto it = cache.constFind(number); it != cache.constEnd())
        return *it;
    QIcon icon;
    for (std::size_t i = 0; i < count; ++i) {
        if (table[i].number == number) {
            icon = themedOrOwn(table[i].themeName,
                               QStringLiteral(":/icons/%1_%2.svg").arg(QLatin1String(prefix)).arg(number));
            break;
        }
    }
    cache.insert(number, icon);
    return icon;
}

const IconEntry mainTable[] = {
    {1, "document-open"},
    {2, "document-save"},
    {3, "document-print"},
    {4, nullptr},
    {5, nullptr},
    {6, "contact-new"},
    {7, nullptr},
    {8, "mail-message-new"},
    {9, nullptr},
    {10, "edit-delete"},
    {11, "edit-find"},
    {12, "mail-send"},
    {13, "dialog-information"},
    {14, "utilities-terminal"},
    {15, "preferences-system"},
    {17, "document-new"},
    {18, nullptr},
    {19, "appointment-new"},
    {20, nullptr},
    {22, nullptr},
    {26, nullptr},
    {27, nullptr},
    {28, nullptr},
    {31, nullptr},
    {32, nullptr},
    {33, nullptr},
    {35, "x-office-calendar"},
    {36, "help-about"},
    {38, nullptr},
    {40, "mail-reply-sender"},
    {41, "view-refresh"},
};

const IconEntry rowTable[] = {
    {1, nullptr},  {2, nullptr},  {8, nullptr},  {9, nullptr},  {10, nullptr}, {11, nullptr},
    {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}, {16, nullptr},
};

const IconEntry alarmTable[] = {{1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}};

} // namespace

QIcon MainIcon(int number)
{
    static QHash<int, QIcon> cache;
    return lookup(cache, mainTable, std::size(mainTable), "il1", number);
}

QIcon RowIcon(int number)
{
    static QHash<int, QIcon> cache;
    return lookup(cache, rowTable, std::size(rowTable), "il2", number);
}

QIcon AlarmTypeIcon(int type)
{
    static QHash<int, QIcon> cache;
    return lookup(cache, alarmTable, std::size(alarmTable), "alm", type);
}

QIcon SortArrowIcon(int number)
{
    ensureOwnPictures();
    static const QIcon up(QStringLiteral(":/icons/sort_up.svg"));
    static const QIcon down(QStringLiteral(":/icons/sort_down.svg"));
    return number == 1 ? up : number == 2 ? down : QIcon();
}

QIcon PortIcon(PortPicture picture)
{
    ensureOwnPictures();
    static const QIcon closed(QStringLiteral(":/icons/port_closed.svg"));
    static const QIcon open(QStringLiteral(":/icons/port_open.svg"));
    static const QIcon busy(QStringLiteral(":/icons/port_busy.svg"));
    static const QIcon error(QStringLiteral(":/icons/port_error.svg"));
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
    return row ? row->data(0, SmallIconRole).toInt() : 0;
}

void SetSmallIcon(QTreeWidgetItem *row, int number)
{
    if (!row)
        return;
    row->setData(0, SmallIconRole, number);
    const auto *list = qobject_cast<const ReportList *>(row->treeWidget());
    const bool alarms = list && list->iconTable() == ReportList::IconTable::AlarmTypes;
    row->setIcon(0, number <= 0 ? QIcon() : alarms ? AlarmTypeIcon(number) : RowIcon(number));
}

#include "lists/ListSort.h"

#include "lists/ReportList.h"

#include <QCollator>
#include <QDate>
#include <QHeaderView>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <QLocale>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <optional>
#include <thread>
#include <vector>

namespace {

const char *const kSortKeyProperty = "telkavoSortKey";
const char *const kSortOrderProperty = "telkavoSortOrder";

void setSortState(QTreeWidget *list, int key, int order)
{
    list->setProperty(kSortKeyProperty, key);
    list->setProperty(kSortOrderProperty, order);
}

// --- text -----------------------------------------------------------------------------

// Long lists are sorted on a few threads: each builds the keys of, and sorts, its own run
// of rows; the runs are merged afterwards. Short lists are not worth a thread.
constexpr size_t RowsPerThread = 25000;

unsigned threadsFor(size_t rows)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return unsigned(std::clamp<size_t>(rows / RowsPerThread, 1, std::min(cores, 4u)));
}

// Runs work(run, begin, end) over `threads` consecutive runs of [0, count), each on its own
// thread.
template <typename Work> void onRuns(size_t count, unsigned threads, Work work)
{
    if (threads <= 1) {
        work(0u, size_t(0), count);
        return;
    }
    std::vector<std::jthread> workers;
    workers.reserve(threads);
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back(
            [&work, count, threads, t] { work(t, count * t / threads, count * (t + 1) / threads); });
}

// std::stable_sort of the indexes, the runs of a long list sorted side by side and then
// merged; a merge keeps equal rows in their order, so the result is the same.
template <typename Less> void stableSortIndexes(std::vector<int> &order, Less less)
{
    const size_t count = order.size();
    const unsigned threads = threadsFor(count);
    onRuns(count, threads, [&](unsigned, size_t begin, size_t end) {
        std::stable_sort(order.begin() + qsizetype(begin), order.begin() + qsizetype(end), less);
    });
    for (unsigned width = 1; width < threads; width *= 2) {
        for (unsigned t = 0; t + width < threads; t += 2 * width) {
            const auto at = [&](unsigned run) { return order.begin() + qsizetype(count * run / threads); };
            std::inplace_merge(at(t), at(t + width), at(std::min(t + 2 * width, threads)), less);
        }
    }
}

// One collator for the whole program: building one costs more than sorting a short list.
class TextCollation
{
public:
    static const TextCollation &instance()
    {
        static const TextCollation collation;
        return collation;
    }
    bool czech() const { return m_czech; }
    const QCollator &collator() const { return m_collator; }

private:
    TextCollation() : m_collator(QLocale(QLocale::Czech, QLocale::Czechia))
    {
        // Without ICU, Qt falls back to the C library, which knows Czech only when the
        // system has that locale installed; check the rules we rely on before trusting it.
        m_czech = m_collator.compare(QStringLiteral("čas"), QStringLiteral("dům")) < 0 &&
                  m_collator.compare(QStringLiteral("cesta"), QStringLiteral("čas")) < 0 &&
                  m_collator.compare(QStringLiteral("hrad"), QStringLiteral("chata")) < 0 &&
                  m_collator.compare(QStringLiteral("adam"), QStringLiteral("Bedřich")) < 0;
    }
    QCollator m_collator;
    bool m_czech = false;
};

// The texts of one column for a text sort, taken out of the rows once. With the Czech
// collation short texts (names, numbers, dates) get the collator's sort key, built once per
// row: comparing two keys gives the collator's own answer at the cost of a byte comparison,
// where the collator walks its rules again in each of the n log n comparisons. Long texts
// (messages) are compared directly: the collator stops at their first difference, which
// costs less than a full key of every text. Either way the order is the collator's.
class TextKeys
{
public:
    explicit TextKeys(int rows) : m_czech(TextCollation::instance().czech())
    {
        m_texts.reserve(static_cast<size_t>(rows));
    }
    void add(const QString &text)
    {
        m_texts.push_back(m_czech ? text : FallbackCollationKey(text));
        m_length += text.size();
    }
    // After the last add, before the first compare.
    void prepare()
    {
        constexpr qsizetype LongestKeyedAverage = 32;
        if (!m_czech || m_texts.empty() || m_length > LongestKeyedAverage * qsizetype(m_texts.size()))
            return;
        // A collator is not shared between threads: each run builds its keys with its own.
        const unsigned threads = threadsFor(m_texts.size());
        std::vector<std::vector<QCollatorSortKey>> runs(threads);
        onRuns(m_texts.size(), threads, [&](unsigned run, size_t begin, size_t end) {
            const QCollator ownCollator(QLocale(QLocale::Czech, QLocale::Czechia));
            const QCollator &collator = threads > 1 ? ownCollator : TextCollation::instance().collator();
            runs[run].reserve(end - begin);
            for (size_t i = begin; i < end; ++i)
                runs[run].push_back(collator.sortKey(m_texts[i]));
        });
        m_keys.reserve(m_texts.size());
        for (std::vector<QCollatorSortKey> &run : runs)
            std::move(run.begin(), run.end(), std::back_inserter(m_keys));
        m_empty.reserve(m_texts.size());
        for (const QString &text : m_texts)
            m_empty.push_back(text.isEmpty());
        m_texts.clear();
    }
    int compare(int a, int b) const
    {
        const auto i = static_cast<size_t>(a);
        const auto j = static_cast<size_t>(b);
        if (!m_keys.empty()) {
            // The collator puts an empty text before any other, also before one whose
            // characters it ignores (a key of such a text equals the empty one's).
            if (m_empty[i] || m_empty[j])
                return int(m_empty[j]) - int(m_empty[i]);
            return m_keys[i].compare(m_keys[j]);
        }
        if (m_czech)
            return TextCollation::instance().collator().compare(m_texts[i], m_texts[j]);
        return m_texts[i].compare(m_texts[j]);
    }

private:
    bool m_czech;
    qsizetype m_length = 0;
    std::vector<QString> m_texts;
    std::vector<QCollatorSortKey> m_keys;
    std::vector<char> m_empty;
};

// --- numbers and dates ------------------------------------------------------------------

std::optional<double> readNumber(const QString &text, const QLocale &locale)
{
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

DateOrder localeDateOrder(const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype d = format.indexOf(QLatin1Char('d'));
    const qsizetype m = format.indexOf(QLatin1Char('M'));
    const qsizetype y = format.indexOf(QLatin1Char('y'));
    if (y >= 0 && (d < 0 || y < d) && (m < 0 || y < m))
        return DateOrder::YearMonthDay;
    if (m >= 0 && d >= 0 && m < d)
        return DateOrder::MonthDayYear;
    return DateOrder::DayMonthYear;
}

int expandYear(int year, int digits)
{
    if (digits > 2)
        return year;
    // The usual window of two-digit years: 00-29 this century, 30-99 the last one.
    return year < 30 ? 2000 + year : 1900 + year;
}

// The key of a date and time cell: YYYYMMDDhhmmss as one number, or nothing when the text
// does not read as a date. Read are the numeric forms of the locale (its order of day,
// month and year), ISO dates with the year first, and the SMS list's own form
// "yy/MM/dd,hh:mm:ss" (a two-digit year of this century); a time may follow the date.
std::optional<qint64> readDateKey(const QString &text, DateOrder order)
{
    int numbers[6] = {};
    int digits[6] = {};
    QChar separators[6];
    int count = 0;
    int run = -1;
    for (const QChar ch : text) {
        if (ch.isDigit() && ch.unicode() < 128) {
            if (run < 0) {
                if (count == 6)
                    return std::nullopt;
                run = count++;
            }
            if (++digits[run] > 4)
                return std::nullopt;
            numbers[run] = numbers[run] * 10 + (ch.unicode() - '0');
            continue;
        }
        run = -1;
        const char16_t c = ch.unicode();
        if (c == u' ' || c == u'\t') {
            continue;
        }
        if (c != u'.' && c != u'/' && c != u'-' && c != u',' && c != u':' && c != u'T')
            return std::nullopt;
        if (count == 0 || count == 6 || !separators[count].isNull())
            return std::nullopt;
        separators[count] = ch;
    }
    if (count != 3 && count != 5 && count != 6)
        return std::nullopt;

    int year = 0;
    int month = 0;
    int day = 0;
    const bool smsForm = digits[0] == 2 && separators[1] == u'/' && separators[2] == u'/' && count > 3 &&
                         separators[3] == u',';
    if (smsForm) {
        year = 2000 + numbers[0];
        month = numbers[1];
        day = numbers[2];
    } else if (digits[0] == 4 || order == DateOrder::YearMonthDay) {
        year = expandYear(numbers[0], digits[0]);
        month = numbers[1];
        day = numbers[2];
    } else if (order == DateOrder::MonthDayYear) {
        month = numbers[0];
        day = numbers[1];
        year = expandYear(numbers[2], digits[2]);
    } else {
        day = numbers[0];
        month = numbers[1];
        year = expandYear(numbers[2], digits[2]);
    }
    if (digits[1] > 2 || (!smsForm && digits[0] != 4 && digits[2] == 3) || !QDate::isValid(year, month, day))
        return std::nullopt;
    const int hour = count > 3 ? numbers[3] : 0;
    const int minute = count > 3 ? numbers[4] : 0;
    const int second = count > 5 ? numbers[5] : 0;
    if (count > 3 && (digits[3] > 2 || digits[4] > 2 || (count > 5 && digits[5] > 2)))
        return std::nullopt;
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return ((((qint64(year) * 100 + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 + second;
}

// --- moving the rows ----------------------------------------------------------------------

// Puts the rows into the order of `less` (on the rows' present indexes), stable, and keeps
// the selection and the current row. The list's signals stay quiet while the rows are
// out of it: to a handler nothing happens but a new order.
template <typename Less> void reorderRows(QTreeWidget *list, Less less)
{
    const int count = list->topLevelItemCount();
    std::vector<int> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    stableSortIndexes(order, less);
    bool unchanged = true;
    for (int i = 0; i < count && unchanged; ++i)
        unchanged = order[static_cast<size_t>(i)] == i;
    if (unchanged)
        return;

    // Rows keep the order we give them: the view's own sorting would move them again.
    if (list->isSortingEnabled())
        list->setSortingEnabled(false);

    QItemSelectionModel *selection = list->selectionModel();
    std::vector<char> selected(static_cast<size_t>(count), 0);
    if (selection) {
        const QModelIndexList rows = selection->selectedRows();
        for (const QModelIndex &index : rows) {
            if (!index.parent().isValid() && index.row() < count)
                selected[static_cast<size_t>(index.row())] = 1;
        }
    }
    QTreeWidgetItem *current = list->currentItem();
    const int currentColumn = list->currentColumn();

    const QSignalBlocker blocker(list);
    const bool updates = list->updatesEnabled();
    list->setUpdatesEnabled(false);
    // The view stays where the user had scrolled it, as a sort in place would leave it.
    const int scrolledTo = list->verticalScrollBar()->value();

    const QList<QTreeWidgetItem *> items = list->invisibleRootItem()->takeChildren();
    QList<QTreeWidgetItem *> sorted;
    sorted.reserve(count);
    for (const int row : order)
        sorted.append(items.at(row));
    AddRowsInBatches(*list, sorted);

    if (selection) {
        QItemSelection ranges;
        const int lastColumn = std::max(0, list->columnCount() - 1);
        QAbstractItemModel *model = list->model();
        int first = -1;
        for (int i = 0; i <= count; ++i) {
            const bool on = i < count && selected[static_cast<size_t>(order[static_cast<size_t>(i)])];
            if (on && first < 0)
                first = i;
            if (!on && first >= 0) {
                ranges.select(model->index(first, 0), model->index(i - 1, lastColumn));
                first = -1;
            }
        }
        if (current)
            selection->setCurrentIndex(list->indexFromItem(current, std::max(0, currentColumn)),
                                       QItemSelectionModel::NoUpdate);
        selection->select(ranges, QItemSelectionModel::ClearAndSelect);
    }
    if (scrolledTo > 0) {
        list->doItemsLayout();
        list->verticalScrollBar()->setValue(scrolledTo);
    }
    list->setUpdatesEnabled(updates);
}

QString cellText(const QTreeWidgetItem *item, int column)
{
    return column >= 0 ? item->text(column) : QString();
}

} // namespace

int ListSortKey(const QTreeWidget *list)
{
    return list ? list->property(kSortKeyProperty).toInt() : 0;
}

int ListSortOrder(const QTreeWidget *list)
{
    return list ? list->property(kSortOrderProperty).toInt() : 0;
}

void SetListSortState(QTreeWidget *list, int key, int order)
{
    if (list)
        setSortState(list, key, order != 0 ? 1 : 0);
}

int HeaderSortTag(const QTreeWidget *list, int column)
{
    if (!list || !list->headerItem())
        return 0;
    return list->headerItem()->data(column, Qt::UserRole).toInt();
}

void SetHeaderSortTag(QTreeWidget *list, int column, int tag)
{
    if (!list || !list->headerItem() || column < 0 || column >= list->columnCount())
        return;
    const QSignalBlocker blocker(list);
    list->headerItem()->setData(column, Qt::UserRole, tag);
}

QString FallbackCollationKey(const QString &text)
{
    // Two characters per letter: the base letter in case-folded form, then a mark that
    // puts the accented forms right behind the plain one. The text itself closes the key
    // so that texts equal but for letter case still have a fixed order.
    QString key;
    key.reserve(text.size() * 3 + 1);
    for (const QChar ch : text) {
        const QString decomposed = QString(ch).normalized(QString::NormalizationForm_D);
        const QChar base = decomposed.isEmpty() ? ch : decomposed.at(0);
        key.append(base.toCaseFolded());
        key.append(QChar(decomposed.size() > 1 ? 2 + decomposed.at(1).unicode() % 0x100 : 1));
    }
    key.append(QChar(0));
    key.append(text);
    return key;
}

bool CzechCollationAvailable()
{
    return TextCollation::instance().czech();
}

void SortListByText(QTreeWidget *list, int column, int order)
{
    if (!list)
        return;
    const int rows = list->topLevelItemCount();
    TextKeys keys(rows);
    for (int i = 0; i < rows; ++i)
        keys.add(cellText(list->topLevelItem(i), column));
    keys.prepare();
    const bool ascending = order == 0;
    reorderRows(list,
                [&](int a, int b) { return ascending ? keys.compare(a, b) < 0 : keys.compare(b, a) < 0; });
    setSortState(list, column, ascending ? 0 : 1);
}

void SortListView(QTreeWidget *list, int column, int dataType, bool ascending)
{
    if (!list)
        return;
    const int col = column - 1;
    const int rows = list->topLevelItemCount();
    QWidget *pointerOwner = list->viewport() ? list->viewport() : list;
    const bool hadCursor = pointerOwner->testAttribute(Qt::WA_SetCursor);
    const QCursor previousCursor = pointerOwner->cursor();
    pointerOwner->setCursor(Qt::WaitCursor);

    switch (dataType) {
    case SortAsText: {
        // Rows whose third column is blank (a free phone-book position, an empty alarm
        // slot) go behind all others, whichever the direction.
        TextKeys keys(rows);
        std::vector<char> blank(static_cast<size_t>(rows));
        for (int i = 0; i < rows; ++i) {
            const QTreeWidgetItem *item = list->topLevelItem(i);
            keys.add(cellText(item, col));
            blank[static_cast<size_t>(i)] = list->columnCount() < 3 || item->text(2).trimmed().isEmpty();
        }
        keys.prepare();
        reorderRows(list, [&](int a, int b) {
            const char blankA = blank[static_cast<size_t>(a)];
            const char blankB = blank[static_cast<size_t>(b)];
            if (blankA != blankB)
                return blankB != 0;
            return ascending ? keys.compare(a, b) < 0 : keys.compare(b, a) < 0;
        });
        break;
    }
    case SortAsNumber: {
        const QLocale locale;
        std::vector<std::optional<double>> keys;
        keys.reserve(static_cast<size_t>(rows));
        for (int i = 0; i < rows; ++i)
            keys.push_back(readNumber(cellText(list->topLevelItem(i), col), locale));
        // Not a number sorts before every number.
        const auto less = [&](int a, int b) {
            const auto &ka = keys[static_cast<size_t>(a)];
            const auto &kb = keys[static_cast<size_t>(b)];
            if (!ka || !kb)
                return !ka && kb;
            return *ka < *kb;
        };
        reorderRows(list, [&](int a, int b) { return ascending ? less(a, b) : less(b, a); });
        break;
    }
    case SortAsDate: {
        const DateOrder order = localeDateOrder(QLocale());
        std::vector<qint64> keys;
        keys.reserve(static_cast<size_t>(rows));
        for (int i = 0; i < rows; ++i)
            keys.push_back(readDateKey(cellText(list->topLevelItem(i), col), order).value_or(-1));
        reorderRows(list, [&](int a, int b) {
            const qint64 ka = keys[static_cast<size_t>(a)];
            const qint64 kb = keys[static_cast<size_t>(b)];
            return ascending ? ka < kb : kb < ka;
        });
        break;
    }
    default:
        SortListByText(list, col, ascending ? 0 : 1);
        break;
    }
    setSortState(list, col, ascending ? 0 : 1);

    if (hadCursor)
        pointerOwner->setCursor(previousCursor);
    else
        pointerOwner->unsetCursor();
}

void OrderRowsByPosition(QTreeWidget *list)
{
    if (!list)
        return;
    const int rows = list->topLevelItemCount();
    std::vector<int> positions;
    positions.reserve(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i)
        positions.push_back(cellText(list->topLevelItem(i), 0).trimmed().toInt());
    reorderRows(list, [&](int a, int b) {
        return positions[static_cast<size_t>(a)] < positions[static_cast<size_t>(b)];
    });
}

QTreeWidget *HeaderSortIcons::ListView() const
{
    return m_listView;
}

void HeaderSortIcons::setListView(QTreeWidget *lv)
{
    m_listView = lv;
}

bool HeaderSortIcons::SetHeaderIcons(int iActiveColumn, int iSortOrder)
{
    QTreeWidget *list = m_listView;
    if (!list || list->isHeaderHidden())
        return false;
    QHeaderView *header = list->header();
    if (!header || iActiveColumn < 0 || iActiveColumn >= list->columnCount())
        return false;
    header->setSortIndicatorShown(true);
    header->setSortIndicator(iActiveColumn, iSortOrder != 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
    return true;
}

void ListColumnClick(QTreeWidget *list, int column, HeaderSortIcons &icons, bool emptyLast)
{
    if (!list || column < 0 || column >= list->columnCount())
        return;
    if (column == ListSortKey(list))
        SetHeaderSortTag(list, column, ~HeaderSortTag(list, column));
    const int order = std::abs(HeaderSortTag(list, column)) != 0 ? 1 : 0;
    if (!icons.ListView())
        icons.setListView(list);
    if (emptyLast)
        SortListView(list, column + 1, SortAsText, order == 0);
    else
        SortListByText(list, column, order);
    icons.SetHeaderIcons(ListSortKey(list), ListSortOrder(list));
}

void InvertSortColumnTag(QTreeWidget *list)
{
    if (!list)
        return;
    const int column = ListSortKey(list);
    SetHeaderSortTag(list, column, ~HeaderSortTag(list, column));
}

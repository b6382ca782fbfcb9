/*
 * Turns SMS list rows and single messages into file records and appends them, with a retry box
 * when a write fails. A record is checked before the write, so a message the file cannot hold is
 * left out and noted in the main window's state. Notices share a depth counter there: the
 * outermost one tells the gathered notes in one box, and without a notice a note is told at once.
 * When a chosen target is also the file the list shows, AppendSMSRecord and
 * AppendSelectedSMSToFile add the rows to the list too.
 */
#include "SMSFiles.h"

#include "SMSListAccess.h"
#include "SMSRowLogic.h"
#include "common/TextRoutines.h"
#include "files/ListFileFormat.h"
#include "files/ListFileIO.h"
#include "host/MainWindowHost.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "phonebook/NameReferences.h"
#include "platform/Dialogs.h"
#include "settings/SettingsRecord.h"

#include <QTreeWidgetItem>

#include <algorithm>

namespace {

const QString kSaveItemTitle = QStringLiteral("Uložit položku SMS");
const QString kSaveReadTitle = QStringLiteral("Uložit načtené SMS");

// Appends the records (the header first into a new file); on failure the retry box offers
// the same write again. False when the records are not in the file.
bool appendRecords(MainWindowHost &host, const QString &path, const QStringList &records,
                   const QString &title)
{
    // Ends on a successful write, on an answer other than Retry, or without a box when
    // IgnoreFatalError is on. Each turn hands over the same full set of records.
    for (;;) {
        QString error;
        if (AppendRecordsToListFile(path, ListKind::SMS, records, &error))
            return true;
        if (Configuration.IgnoreFatalError)
            return false;
        const platform::MsgButton answer = platform::messageBox(
            error, title, platform::MsgButton::Retry | platform::MsgButton::Cancel,
            platform::MsgIcon::Critical, platform::MsgButton::Retry, host.dialogParent());
        if (answer != platform::MsgButton::Retry)
            return false;
    }
}

QString record(const QString &firstField, const QString &status, const QString &date, const QString &number,
               const QString &text)
{
    // The final ";" keeps a text holding ";" whole when the file is read again.
    return SMSFileRecord(firstField, status, date, number, text, true);
}

// The first field stays empty, so the record carries no phone position. The number is the one
// behind a shown name, where it can be found.
QString recordOfRow(MainWindowHost &host, const QTreeWidgetItem *item)
{
    const SMSRow row = smsRowOf(item);
    return record(QString(), row.status, row.dateTime, RealNumberOfRow(host, item), row.text);
}

// "SMS #3, #5 obsahují znaky ..." for the messages of one file, or their count when some
// have no position.
QString refusalsOfFile(const QStringList &positions)
{
    // One empty position is enough to switch to the count, since it would leave a bare "#" in the
    // list: "3" and "5" give "SMS #3, #5", but "3" and "" give "2 SMS".
    const bool allPlaced = std::none_of(positions.begin(), positions.end(),
                                        [](const QString &position) { return position.isEmpty(); });
    const QString which = allPlaced ? QStringLiteral("SMS #") + positions.join(QStringLiteral(", #"))
                                    : QStringLiteral("%1 SMS").arg(positions.size());
    // Czech takes the plural verb for 2 to 4 and the singular form for 1 and from 5 up.
    const bool few = positions.size() >= 2 && positions.size() <= 4;
    return which + (few ? QStringLiteral(" obsahují") : QStringLiteral(" obsahuje")) +
           QStringLiteral(" znaky, které soubor (kódování Windows-1250) neuloží (zapsaly by se jako \"?\").");
}

void tellRefusals(MainWindowHost &host)
{
    MainState &state = host.state();
    if (state.SMSFileRefusals.isEmpty())
        return;
    // The two lists run in parallel: positions[i] belongs to files[i], in the order the files were
    // first refused. Messages without a position cannot be told apart, so each note of that kind
    // counts: twice "3" is one message, twice "" is two.
    QStringList files;
    QList<QStringList> positions;
    for (const MainState::SMSFileRefusal &refusal : std::as_const(state.SMSFileRefusals)) {
        qsizetype at = files.indexOf(refusal.file);
        if (at < 0) {
            at = files.size();
            files.append(refusal.file);
            positions.append(QStringList());
        }
        // The same message refused twice by one file (two rules) is one message.
        if (refusal.position.isEmpty() || !positions[at].contains(refusal.position))
            positions[at].append(refusal.position);
    }
    // Emptied before the box opens, so these notes are not told again and later ones start a new
    // list.
    state.SMSFileRefusals.clear();
    QStringList parts;
    qsizetype refused = 0;
    for (qsizetype i = 0; i < files.size(); ++i) {
        refused += positions.at(i).size();
        parts.append(QStringLiteral("Soubor : ") + files.at(i) + QStringLiteral("\r\n") +
                     refusalsOfFile(positions.at(i)));
    }
    // The title is empty when the note was made outside a notice.
    const QString title = state.SMSFileRefusalTitle.isEmpty() ? kSaveReadTitle : state.SMSFileRefusalTitle;
    // The count runs over all files, so a message refused by two files counts as two and gets the
    // plural sentence.
    const QString left = refused == 1 ? QStringLiteral("Do souboru zapsána nebyla; v seznamu i v telefonu "
                                                       "zůstává, kde byla.")
                                      : QStringLiteral("Do souboru zapsány nebyly; v seznamu i v telefonu "
                                                       "zůstávají, kde byly.");
    platform::messageBox(parts.join(QStringLiteral("\r\n\r\n")) + QStringLiteral("\r\n\r\n") + left, title,
                         platform::MsgButton::Ok, platform::MsgIcon::Warning, platform::MsgButton::Ok,
                         host.dialogParent());
}

// A message as its record keeps it: the writer's mends, the reader's trimming.
QString messageKey(const QString &date, const QString &number, const QString &text)
{
    // The separator keeps neighbouring fields apart: without it number "12" with text "3x" and
    // number "123" with text "x" would give the same key.
    const QChar sep(0x1f);
    return ListFileField(date).trimmed() + sep + ListFileField(number).trimmed() + sep +
           ListFileSMSText(text).trimmed();
}

} // namespace

bool SMSFileMessages::holds(const QString &date, const QString &number, const QString &text)
{
    // The flag is set before the reading, so a file that gives no records is not read again at
    // each question. The keys are a snapshot of the first call: what is appended to the file later
    // is not seen here.
    if (!m_loaded) {
        m_loaded = true;
        const ListFileContent content = ReadListFile(m_path, ListKind::SMS);
        for (const QStringList &fields : content.records) {
            // The key needs the fields 2 to 4 (date, number, text); a shorter record has no text
            // to compare and is skipped.
            if (fields.size() >= 5)
                m_keys.insert(messageKey(fields.at(2), fields.at(3), fields.at(4)));
        }
    }
    return m_keys.contains(messageKey(date, number, text));
}

// The depth is read before the body raises it: the first notice sees 0 and is the outermost, one
// nested in it sees 1 and leaves the title alone. Notices must therefore end in the reverse order
// of their making, as local objects do.
SMSFileRefusalNotice::SMSFileRefusalNotice(MainWindowHost &host, const QString &title)
    : m_host(host), m_outermost(host.state().SMSFileRefusalDepth == 0)
{
    ++host.state().SMSFileRefusalDepth;
    if (m_outermost)
        host.state().SMSFileRefusalTitle = title;
}

SMSFileRefusalNotice::~SMSFileRefusalNotice()
{
    // Called while the depth still counts this notice, so NoteSMSFileRefusal opens no box of its
    // own in the meantime.
    tell();
    --m_host.state().SMSFileRefusalDepth;
}

void SMSFileRefusalNotice::tell()
{
    if (m_outermost)
        tellRefusals(m_host);
}

void NoteSMSFileRefusal(MainWindowHost &host, const QString &file, const QString &position)
{
    MainState &state = host.state();
    state.SMSFileRefusals.append({file, position});
    // At depth 0 no notice will end later to tell the note. The title is cleared first because an
    // ended notice leaves its own behind.
    if (state.SMSFileRefusalDepth == 0) {
        state.SMSFileRefusalTitle.clear();
        tellRefusals(host);
    }
}

bool AppendSMSRecord(MainWindowHost &host, const QString &status, const QString &date, const QString &number,
                     const QString &text, const QString &firstField, const QString &path,
                     const QString &listPosition)
{
    // A blank path chooses the receive file. If PathReadSMS is blank too, the call fails without a
    // box or a note.
    const bool receiveFile = path.trimmed().isEmpty();
    const QString target = receiveFile ? Configuration.PathReadSMS : path;
    if (target.trimmed().isEmpty())
        return false;
    QString plainNumber = number;
    // Only a number with "(" can be a name reference such as "name (1)". One the phone book cannot
    // resolve is written as it stands.
    if (number.contains(u'(')) {
        const QString real = NameToNumber(host, number);
        if (!real.isEmpty())
            plainNumber = real;
    }
    const QString line = record(firstField, status, date, plainNumber, text);
    // The whole finished line is tested, so a character in any of its fields can cause the
    // refusal, not only one in the text.
    if (!ListFileHolds(line)) {
        NoteSMSFileRefusal(host, target, listPosition.trimmed());
        return false;
    }
    if (!appendRecords(host, target, {line}, kSaveReadTitle))
        return false;
    // A record for the receive file ends here: the list gets no row and is not marked as changed.
    if (receiveFile)
        return true;
    if (SameFilePath(host.state().SMSFilePath, target)) {
        // The position stays unset: DeleteSelectedSMS takes a row with an empty position as one
        // that is not in the phone.
        SMSRow row;
        const SMSStatus shown = StatusOfRecordKey(status);
        row.status = shown.text;
        row.statusIcon = shown.icon;
        row.dateTime = date;
        SetShownNumber(host, row, plainNumber);
        row.text = WithLfLineBreaks(text);
        SMSList(host)->addTopLevelItem(makeItem(row));
    }
    host.listChanged(ListKind::SMS, ListRefresh::CaptionOnly);
    return true;
}

bool AppendSMSRowsToFile(MainWindowHost &host, const QList<QTreeWidgetItem *> &rows, const QString &path,
                         QSet<QTreeWidgetItem *> &refused)
{
    // The records are gathered first and written in one call, so a retry covers the whole batch.
    // Refused rows are added to the caller's set, which is not emptied here.
    QStringList records;
    for (QTreeWidgetItem *item : rows) {
        const QString line = recordOfRow(host, item);
        if (ListFileHolds(line)) {
            records.append(line);
        } else {
            refused.insert(item);
            NoteSMSFileRefusal(host, path, cellText(item, SMSColumn::Position).trimmed());
        }
    }
    // Also true when every row was refused, and the file is then not touched. A caller must look
    // into refused before it removes rows.
    if (records.isEmpty())
        return true;
    return appendRecords(host, path, records, kSaveItemTitle);
}

bool AppendSelectedSMSToFile(MainWindowHost &host, const QString &path, bool move)
{
    QString target = path;
    if (target.isEmpty()) {
        platform::FileRequest request;
        request.title = QStringLiteral("Přidat položky do souboru");
        request.filter = QStringLiteral("SMS seznam (*.sms);;Všechny soubory (*)");
        request.parent = host.dialogParent();
        request.saveMode = platform::SaveMode::AppendExisting;
        target = platform::dialogs().saveFile(request);
        if (target.isEmpty())
            return false;
    }
    ReportList *list = SMSList(host);
    const QList<QTreeWidgetItem *> rows = SelectedSMSRows(list);
    // Lives until the function returns, so the refusals are told after the list was brought up to
    // date, and also when the write fails.
    const SMSFileRefusalNotice notice(host, kSaveItemTitle);
    QSet<QTreeWidgetItem *> refused;
    // A failed write returns before the list is touched, so a move loses no row.
    if (!AppendSMSRowsToFile(host, rows, target, refused))
        return false;
    // Into the file the list shows: the list gets the records too, or saving the list
    // would write the file again without them (and a move would lose its messages).
    const bool intoShownFile = SameFilePath(host.state().SMSFilePath, target);
    if (intoShownFile) {
        // The rows were collected before this loop, so the copies added at the end of the list are
        // not visited themselves.
        for (QTreeWidgetItem *item : rows) {
            if (refused.contains(item))
                continue;
            // As the file gives it back: no position, the status icon by its text.
            SMSRow row = smsRowOf(item);
            row.position.clear();
            const SMSStatus shown = StatusOfRecordKey(row.status);
            row.status = shown.text;
            row.statusIcon = shown.icon;
            SetShownNumber(host, row, RealNumberOfRow(host, item));
            list->addTopLevelItem(makeItem(row));
        }
        host.listChanged(ListKind::SMS, ListRefresh::CaptionOnly);
    }
    if (!move) {
        if (intoShownFile)
            RedrawSMSPreviewForCurrent(host);
        return true;
    }
    // Refused rows are in no file and must stay: of three selected rows with one refused, two
    // leave. After a move into the shown file the copies added above remain, as they are not in
    // this set.
    QSet<QTreeWidgetItem *> leaving(rows.begin(), rows.end());
    leaving.subtract(refused);
    if (RemoveSMSRows(list, leaving) > 0)
        host.listChanged(ListKind::SMS, ListRefresh::CaptionOnly);
    ReselectCurrentSMSRow(host);
    host.updateTabCaption(ListKind::SMS);
    return true;
}

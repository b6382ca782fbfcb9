/*
 * Handles the recipient field as plain text: counting and picking entries, joining and tidying,
 * and keeping lists in the history settings or in group files. Entries are split by the shared
 * RecipientEntries, so count and index agree. History and group texts are handed back in a form
 * that JoinRecipients or the field can take.
 */
#include "RecipientList.h"

#include "platform/CodePage.h"
#include "platform/FileAccess.h"
#include "settings/SettingKeys.h"
#include "sms/RecipientEntries.h"

#include <QFile>

int RecipientCount(const QString &list)
{
    return int(RecipientEntries(list).size());
}

QString RecipientAt(const QString &list, int index)
{
    const QStringList entries = RecipientEntries(list);
    return index >= 1 && index <= entries.size() ? entries.at(index - 1) : QString();
}

QString JoinRecipients(const QString &field, const QString &addition)
{
    QString text = field;
    while (text.endsWith(u' '))
        text.chop(1);
    if (!text.isEmpty())
        text += text.endsWith(u';') ? QStringLiteral(" ") : QStringLiteral("; ");
    return text + addition;
}

QString TidyRecipients(const QString &field)
{
    QString text = field;
    // "1; 2" first becomes "1;  2" and is brought back to "1; 2" by the loop; three blanks in a
    // row end as two, since a pair is replaced only once.
    text.replace(QStringLiteral(";"), QStringLiteral("; "));
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u' ' && i + 1 < text.size() && text.at(i + 1) == u' ') {
            out += u' ';
            ++i;
            continue;
        }
        out += text.at(i);
    }
    return out;
}

void PushRecipientHistory(const QString &recipients)
{
    const QString entry = recipients.trimmed();
    if (entry.isEmpty())
        return;
    // Copies from the oldest slot downwards, so each value moves on before it is overwritten; the
    // fifth drops out.
    for (int i = 5; i >= 2; --i)
        WriteSetting(RecipientHistoryKey(i), ReadSetting(RecipientHistoryKey(i - 1)));
    WriteSetting(RecipientHistoryKey(1), entry);
}

QString RecallRecipientHistory(int &lastNumber)
{
    QString entry;
    // Starting from 3 it tries entries 4, 5 and 1 and then stops; starting from 0 it tries only
    // entry 1. The caller keeps lastNumber between calls to step further back.
    do {
        entry = ReadSetting(RecipientHistoryKey(lastNumber + 1)).trimmed();
        lastNumber = (lastNumber + 1) % 5;
    } while (entry.isEmpty() && lastNumber != 1);
    if (entry.isEmpty())
        return {};
    return entry + (entry.endsWith(u';') ? QStringLiteral(" ") : QStringLiteral("; "));
}

bool WriteGroupFile(const QString &path, const QString &recipients)
{
    return platform::WriteFileAtomically(path, platform::toCodePage(recipients) + "\r\n").ok();
}

bool ReadGroupFile(const QString &path, QString *line)
{
    QByteArray bytes;
    if (!platform::ReadRegularFile(path, bytes).ok())
        return false;
    // The line ends at whichever of CR and LF comes first; without either, the whole file is the
    // line.
    qsizetype end = bytes.indexOf('\r');
    const qsizetype lf = bytes.indexOf('\n');
    if (end < 0 || (lf >= 0 && lf < end))
        end = lf;
    *line = platform::fromCodePage(end < 0 ? bytes : bytes.left(end));
    return true;
}

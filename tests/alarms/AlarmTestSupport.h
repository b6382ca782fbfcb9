#pragma once
// What the alarm tests share: the phone with its object store, a fake main window whose
// alarm list holds the 30 slots (empty, as read from an empty phone), and a hand that
// answers the collision dialog.

#include "alarms/AlarmCollisionDialog.h"
#include "alarms/AlarmSlots.h"
#include "alarms/AlarmVCalendar.h"
#include "lists/ListRowItems.h"
#include "lists/ReportList.h"
#include "support/FakeHost.h"
#include "support/StatePhoneEnv.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QtTest>

inline AlarmRow alarmRow(int type, const QString &dateTime, const QString &active, const QString &repetition,
                         const QString &note)
{
    AlarmRow row;
    row.typeIcon = type;
    row.type = QString::number(type);
    row.dateTime = dateTime;
    row.active = active;
    row.repetition = repetition;
    row.note = note;
    return row;
}

// The state-file line of a slot holding that alarm.
inline QString slotLine(int slot, const AlarmRow &row)
{
    return QStringLiteral("object vcs ") + QString::number(slot) + u' ' + BuildAlarmVCalendarHex(row).hex;
}

// The slots that the phone was told to write into or delete.
inline QSet<int> touchedSlots(const QStringList &log)
{
    static const QRegularExpression write(QStringLiteral("^AT\\^SBNW=\"vcs\",(\\d+),"));
    QSet<int> found;
    for (const QString &line : log) {
        const QRegularExpressionMatch m = write.match(line);
        if (m.hasMatch())
            found.insert(m.captured(1).toInt());
    }
    return found;
}

inline QSet<int> slotRange(int from, int to)
{
    QSet<int> found;
    for (int slot = from; slot <= to; ++slot)
        found.insert(slot);
    return found;
}

struct AlarmEnvironment : StatePhoneEnv
{
    // The 30 slots as a read of an empty phone leaves them: known to be empty.
    AlarmEnvironment()
    {
        MakeAlarmSlots(alarms());
        for (int slot = 1; slot <= AlarmSlotCount; ++slot)
            put(slot, AlarmRow());
    }

    ReportList *alarms() { return host.list(ListKind::Alarms); }
    QTreeWidgetItem *item(int slot) { return alarms()->row(slot - 1); }
    AlarmRow row(int slot) { return alarmRowOf(item(slot)); }
    void put(int slot, const AlarmRow &alarm)
    {
        AlarmRow r = alarm;
        r.position = row(slot).position;
        writeRow(item(slot), r);
        item(slot)->setData(0, AlarmNoticePendingRole, alarm.active == u"Ano");
    }
    bool pending(int slot) { return item(slot)->data(0, AlarmNoticePendingRole).toBool(); }

    FakeHost host;
};

// Answers each collision dialog that opens with the next button of the list (the index
// of AlarmCollisionAnswer) and keeps what the dialog showed.
class CollisionHand : public QObject
{
public:
    explicit CollisionHand(QList<int> answers) : m_answers(std::move(answers))
    {
        connect(&m_timer, &QTimer::timeout, this, &CollisionHand::look);
        m_timer.start(5);
    }
    ~CollisionHand() override { m_timer.stop(); }

    struct Seen
    {
        QString slotText;
        QString phoneLabel;
        bool moveEnabled = false;
    };
    QList<Seen> seen;
    bool leftOver() const { return !m_answers.isEmpty(); }

private:
    void look()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != u"frmAlm_" || !dialog->isVisible())
            return;
        Seen s;
        s.slotText = dialog->findChild<QLabel *>(QStringLiteral("SlotLabel"))->text();
        s.phoneLabel = dialog->findChild<QLabel *>(QStringLiteral("PhoneLabel"))->text();
        s.moveEnabled = dialog->findChild<QAbstractButton *>(QStringLiteral("Command4"))->isEnabled();
        seen.append(s);
        if (m_answers.isEmpty()) {
            dialog->reject();
            return;
        }
        const int answer = m_answers.takeFirst();
        dialog->findChild<QAbstractButton *>(QStringLiteral("Command") + QString::number(answer))->click();
    }

    QList<int> m_answers;
    QTimer m_timer;
};

#pragma once
// Shared by the engine tests: a status sink that records what it was told, dialogs
// that can change the world just before a box is answered, and the check of the
// port-error box.

#include "link/StatusSink.h"
#include "platform/Dialogs.h"
#include "support/ScriptedDialogs.h"

#include <QRegularExpression>
#include <QStringList>
#include <QtTest>
#include <functional>

class RecordingSink : public StatusSink
{
public:
    RecordingSink() { setStatusSink(this); }
    ~RecordingSink() override { setStatusSink(nullptr); }
    RecordingSink(const RecordingSink &) = delete;
    RecordingSink &operator=(const RecordingSink &) = delete;

    void setPortPicture(PortPicture picture) override
    {
        static const char *const names[] = {"closed", "open", "busy", "error"};
        events << QStringLiteral("picture ") + QLatin1String(names[int(picture)]);
    }
    void setStatusText(const QString &text) override { events << QStringLiteral("text ") + text; }
    void setTrayBusy(bool busy) override
    {
        events << (busy ? QStringLiteral("tray busy") : QStringLiteral("tray normal"));
    }

    QStringList events;
};

// Runs `beforeAnswer` (with the number of the box, from 1) and then lets the scripted
// dialogs answer and record the question.
class HookedDialogs : public platform::UserDialogs
{
public:
    explicit HookedDialogs(ScriptedDialogs &scripted) : m_scripted(scripted) { platform::setDialogs(this); }
    ~HookedDialogs() override { platform::setDialogs(&m_scripted); }
    HookedDialogs(const HookedDialogs &) = delete;
    HookedDialogs &operator=(const HookedDialogs &) = delete;

    std::function<void(int box)> beforeAnswer;

    platform::MsgButton message(const platform::MessageRequest &request) override
    {
        if (beforeAnswer)
            beforeAnswer(++m_boxes);
        return m_scripted.message(request);
    }
    std::optional<QString> input(const platform::InputRequest &r) override { return m_scripted.input(r); }
    QString openFile(const platform::FileRequest &r) override { return m_scripted.openFile(r); }
    QString saveFile(const platform::FileRequest &r) override { return m_scripted.saveFile(r); }
    std::optional<QColor> color(const QColor &c, QWidget *p) override { return m_scripted.color(c, p); }
    std::optional<QFont> font(const QFont &f, QWidget *p) override { return m_scripted.font(f, p); }

private:
    ScriptedDialogs &m_scripted;
    int m_boxes = 0;
};

// The port-error box as the user sees it.
inline void verifyPortErrorBox(const RecordedQuestion &q)
{
    QCOMPARE(q.kind, DialogKind::Message);
    QCOMPARE(q.title, QStringLiteral("Chyba COM portu"));
    QCOMPARE(q.buttons, platform::MsgButton::Retry | platform::MsgButton::Cancel);
    QCOMPARE(q.icon, platform::MsgIcon::Critical);
    QCOMPARE(q.defaultButton, platform::MsgButton::Retry);
    static const QRegularExpression shape(QStringLiteral("^ID : \\d+\r\n\r\n\\S.*\\S {10}$"),
                                          QRegularExpression::DotMatchesEverythingOption);
    QVERIFY2(shape.match(q.text).hasMatch(), qPrintable(q.text));
}

#include "support/ScriptedDialogs.h"

#include <QDebug>
#include <QFileInfo>
#include <QWidget>
#include <QtTest>

using platform::MsgButton;

namespace {

// A question nobody scripted is a problem already; answer it the cautious way: as Escape
// would, else "No", else the box's default.
MsgButton unscriptedAnswer(const platform::MessageRequest &request)
{
    const MsgButton escape = platform::escapeButtonOf(request);
    if (escape != MsgButton::NoButton)
        return escape;
    if (platform::offeredButtons(request).testFlag(MsgButton::No))
        return MsgButton::No;
    return platform::defaultButtonOf(request);
}

QString buttonsText(platform::MsgButtons buttons)
{
    QStringList names;
    for (MsgButton b : {MsgButton::Ok, MsgButton::Cancel, MsgButton::Yes, MsgButton::No, MsgButton::Retry,
                        MsgButton::Abort, MsgButton::Ignore}) {
        if (buttons.testFlag(b))
            names << platform::buttonText(b);
    }
    return names.join(QLatin1Char('/'));
}

QString describe(const RecordedQuestion &q)
{
    QString s =
        QString::fromLatin1(dialogKindName(q.kind)) + QStringLiteral(" \"") + q.title + QStringLiteral("\"");
    if (q.kind == DialogKind::Message || q.kind == DialogKind::Input)
        s += QStringLiteral(": \"") + q.text + QStringLiteral("\"");
    if (q.kind == DialogKind::Message)
        s += QStringLiteral(" [") + buttonsText(q.buttons) + QStringLiteral("]");
    return s;
}

} // namespace

const char *dialogKindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Message:
        return "message box";
    case DialogKind::Input:
        return "input box";
    case DialogKind::OpenFile:
        return "open-file dialog";
    case DialogKind::SaveFile:
        return "save-file dialog";
    case DialogKind::Color:
        return "colour dialog";
    case DialogKind::Font:
        return "font dialog";
    }
    return "?";
}

ScriptedDialogs::ScriptedDialogs()
{
    platform::setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    platform::setDialogs(nullptr);
    const QString left = problems();
    if (left.isEmpty())
        return;
    if (QTest::currentTestFunction() != nullptr)
        QTest::qFail(qPrintable(QStringLiteral("scripted dialogs: ") + left), __FILE__, __LINE__);
    else
        qCritical("scripted dialogs: %s", qPrintable(left));
}

void ScriptedDialogs::expectMessage(MsgButton answer, const QString &textContains)
{
    Answer a;
    a.kind = DialogKind::Message;
    a.button = answer;
    a.textContains = textContains;
    m_script.append(a);
}

void ScriptedDialogs::expectInput(const std::optional<QString> &answer)
{
    Answer a;
    a.kind = DialogKind::Input;
    a.text = answer;
    m_script.append(a);
}

void ScriptedDialogs::expectOpenFile(const QString &path)
{
    Answer a;
    a.kind = DialogKind::OpenFile;
    a.text = path;
    m_script.append(a);
}

void ScriptedDialogs::expectSaveFile(const QString &path)
{
    Answer a;
    a.kind = DialogKind::SaveFile;
    a.text = path;
    m_script.append(a);
}

void ScriptedDialogs::expectColor(const std::optional<QColor> &answer)
{
    Answer a;
    a.kind = DialogKind::Color;
    a.color = answer;
    m_script.append(a);
}

void ScriptedDialogs::expectFont(const std::optional<QFont> &answer)
{
    Answer a;
    a.kind = DialogKind::Font;
    a.font = answer;
    m_script.append(a);
}

const RecordedQuestion &ScriptedDialogs::last() const
{
    if (m_asked.isEmpty()) {
        m_problems << QStringLiteral("last() called but no question was asked");
        m_none = RecordedQuestion();
        return m_none;
    }
    return m_asked.back();
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const RecordedQuestion &q : m_asked) {
        if (q.kind == DialogKind::Message)
            texts << q.text;
    }
    return texts;
}

QString ScriptedDialogs::problems() const
{
    QStringList all = m_problems;
    for (const Answer &a : m_script) {
        QString line = QStringLiteral("answer for a ") + QString::fromLatin1(dialogKindName(a.kind)) +
                       QStringLiteral(" was never asked for");
        if (a.kind == DialogKind::Message)
            line +=
                QStringLiteral(" (") + platform::buttonText(a.button) +
                (a.textContains.isEmpty() ? QString()
                                          : QStringLiteral(", \"") + a.textContains + QStringLiteral("\"")) +
                QStringLiteral(")");
        all << line;
    }
    return all.join(QLatin1Char('\n'));
}

QString ScriptedDialogs::takeProblems()
{
    const QString p = problems();
    m_problems.clear();
    m_script.clear();
    return p;
}

void ScriptedDialogs::problem(const QString &what)
{
    qWarning("scripted dialogs: %s", qPrintable(what));
    m_problems << what;
}

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::take(const RecordedQuestion &question)
{
    if (m_script.isEmpty()) {
        problem(QStringLiteral("unexpected ") + describe(question));
        return std::nullopt;
    }
    if (m_script.front().kind != question.kind) {
        problem(QStringLiteral("unexpected ") + describe(question) +
                QStringLiteral(" (next answer is for a ") +
                QString::fromLatin1(dialogKindName(m_script.front().kind)) + QStringLiteral(")"));
        return std::nullopt;
    }
    Answer a = m_script.takeFirst();
    if (!a.textContains.isEmpty() && !question.text.contains(a.textContains))
        problem(describe(question) + QStringLiteral(" does not contain \"") + a.textContains +
                QStringLiteral("\""));
    return a;
}

MsgButton ScriptedDialogs::message(const platform::MessageRequest &request)
{
    RecordedQuestion q;
    q.kind = DialogKind::Message;
    q.text = request.text;
    q.title = request.title;
    q.buttons = platform::offeredButtons(request);
    q.icon = request.icon;
    q.overShownWindow = !request.parent || request.parent->window()->isVisible();
    q.ownerName = request.parent ? request.parent->window()->objectName() : QString();
    q.requestedDefault = request.defaultButton;
    q.defaultButton = platform::defaultButtonOf(request);
    const std::optional<Answer> a = take(q);
    q.answeredFromScript = a.has_value();
    m_asked.append(q);
    if (!a)
        return unscriptedAnswer(request);
    if (!q.buttons.testFlag(a->button)) {
        problem(describe(q) + QStringLiteral(" has no button ") + platform::buttonText(a->button));
        return unscriptedAnswer(request);
    }
    return a->button;
}

std::optional<QString> ScriptedDialogs::input(const platform::InputRequest &request)
{
    RecordedQuestion q;
    q.kind = DialogKind::Input;
    q.text = request.prompt;
    q.title = request.title;
    q.defaultText = request.defaultText;
    const std::optional<Answer> a = take(q);
    q.answeredFromScript = a.has_value();
    m_asked.append(q);
    return a ? a->text : std::nullopt;
}

QString ScriptedDialogs::fileQuestion(DialogKind kind, const platform::FileRequest &request)
{
    RecordedQuestion q;
    q.kind = kind;
    q.title = request.title;
    q.filter = request.filter;
    q.initialPath = request.initialPath;
    q.saveMode = request.saveMode;
    const std::optional<Answer> a = take(q);
    q.answeredFromScript = a.has_value();
    m_asked.append(q);
    const QString chosen = a ? a->text.value_or(QString()) : QString();
    if (kind == DialogKind::SaveFile && q.saveMode == platform::SaveMode::AppendExisting &&
        !chosen.isEmpty() && !QFileInfo::exists(chosen))
        problem(describe(q) + QStringLiteral(" takes only an existing file, not ") + chosen);
    return chosen;
}

QString ScriptedDialogs::openFile(const platform::FileRequest &request)
{
    return fileQuestion(DialogKind::OpenFile, request);
}

QString ScriptedDialogs::saveFile(const platform::FileRequest &request)
{
    return fileQuestion(DialogKind::SaveFile, request);
}

std::optional<QColor> ScriptedDialogs::color(const QColor &initial, QWidget *)
{
    RecordedQuestion q;
    q.kind = DialogKind::Color;
    q.initialColor = initial;
    const std::optional<Answer> a = take(q);
    q.answeredFromScript = a.has_value();
    m_asked.append(q);
    return a ? a->color : std::nullopt;
}

std::optional<QFont> ScriptedDialogs::font(const QFont &initial, QWidget *)
{
    RecordedQuestion q;
    q.kind = DialogKind::Font;
    q.initialFont = initial;
    const std::optional<Answer> a = take(q);
    q.answeredFromScript = a.has_value();
    m_asked.append(q);
    return a ? a->font : std::nullopt;
}

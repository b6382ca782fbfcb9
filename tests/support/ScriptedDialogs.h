#pragma once
// Answers the program's questions from a script and records every question asked.
//
//   ScriptedDialogs d;                        // installs itself
//   d.expectMessage(platform::MsgButton::Yes);
//   runTheCode();
//   QCOMPARE(d.asked().size(), 1);
//   QCOMPARE(d.last().text, u"Uložit do souboru ?"_s);
//   QVERIFY2(d.problems().isEmpty(), qPrintable(d.problems()));
//
// Answers are used in the order they were queued; each must meet a question of its
// kind. A save dialog that takes only an existing file answered with a missing one is
// a problem too: the real dialog would not let the user choose it. A question with no answer queued (or with
// an answer of another kind next in the queue) is a problem and gets the negative answer: Escape for a
// message box, Cancel for the others. An answer left over at the end is a problem too. The destructor fails
// the running test when problems remain.

#include "platform/Dialogs.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class DialogKind { Message, Input, OpenFile, SaveFile, Color, Font };

const char *dialogKindName(DialogKind kind);

struct RecordedQuestion
{
    DialogKind kind = DialogKind::Message;
    // Message: text and title; Input: the prompt as text; files: the title.
    QString text;
    QString title;
    platform::MsgButtons buttons;                     // message boxes only
    platform::MsgIcon icon = platform::MsgIcon::None; // message boxes only
    bool overShownWindow = true; // message boxes: the parent given is a window on the screen
    QString ownerName;           // message boxes: the objectName of the parent's window ("" none)
    platform::MsgButton requestedDefault = platform::MsgButton::NoButton; // as the caller passed it
    platform::MsgButton defaultButton = platform::MsgButton::NoButton;    // the one the box would have
    QString defaultText;                                                  // input: the text offered
    QString filter;                                                       // file dialogs
    QString initialPath;                                                  // file dialogs
    platform::SaveMode saveMode = platform::SaveMode::Replace;            // save dialogs
    QColor initialColor;                                                  // colour dialog
    QFont initialFont;                                                    // font dialog
    bool answeredFromScript = false; // false: nobody expected this question
};

class ScriptedDialogs : public platform::UserDialogs
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    // The next message box is answered with `answer`; when `textContains` is given,
    // a box whose text does not contain it is reported as a problem.
    void expectMessage(platform::MsgButton answer, const QString &textContains = QString());
    // std::nullopt answers Cancel.
    void expectInput(const std::optional<QString> &answer);
    // "" answers Cancel.
    void expectOpenFile(const QString &path);
    void expectSaveFile(const QString &path);
    void expectColor(const std::optional<QColor> &answer);
    void expectFont(const std::optional<QFont> &answer);

    const QList<RecordedQuestion> &asked() const { return m_asked; }
    // The last question; fails (problem + empty record) when none was asked.
    const RecordedQuestion &last() const;
    // Texts of all message boxes asked so far, in order.
    QStringList messageTexts() const;
    int pendingAnswers() const { return static_cast<int>(m_script.size()); }

    // Empty when all is well; else one line per problem, answers left over included.
    QString problems() const;
    // Returns the problems and forgets them and every answer still queued
    // (for tests that provoke a problem on purpose).
    QString takeProblems();
    // Forgets the recorded questions (not the script or the problems).
    void clearAsked() { m_asked.clear(); }

    platform::MsgButton message(const platform::MessageRequest &request) override;
    std::optional<QString> input(const platform::InputRequest &request) override;
    QString openFile(const platform::FileRequest &request) override;
    QString saveFile(const platform::FileRequest &request) override;
    std::optional<QColor> color(const QColor &initial, QWidget *parent) override;
    std::optional<QFont> font(const QFont &initial, QWidget *parent) override;

private:
    struct Answer
    {
        DialogKind kind = DialogKind::Message;
        platform::MsgButton button = platform::MsgButton::NoButton;
        std::optional<QString> text;
        std::optional<QColor> color;
        std::optional<QFont> font;
        QString textContains;
    };

    // Takes the next answer when it is of `kind`, else records a problem.
    std::optional<Answer> take(const RecordedQuestion &question);
    void problem(const QString &what);
    QString fileQuestion(DialogKind kind, const platform::FileRequest &request);

    QList<Answer> m_script;
    QList<RecordedQuestion> m_asked;
    mutable QStringList m_problems;
    mutable RecordedQuestion m_none;
};

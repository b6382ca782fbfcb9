/*
 * Checks the scripted replacement for the user's dialogs. A test queues answers with the expect
 * calls, asks through platform::messageBox or platform::dialogs(), and compares both the answer it
 * got and the question that was recorded. The scripted object takes over platform::dialogs() while
 * it lives, so it must be constructed before the first question. Mistakes are collected as text
 * and also logged as warnings, which is why a test that provokes one announces it with
 * ignoreMessage beforehand. The closing table covers the choice of default and escape buttons,
 * which needs no dialog at all.
 */
#include "platform/Dialogs.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using platform::MsgButton;
using platform::MsgIcon;

class TestScriptedDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersAndRecordsInOrder()
    {
        ScriptedDialogs d;
        // The answers are queued in the order of the questions below. The second argument is a
        // part of the text the box must show: "Uložit" is found in "Uložit do souboru ?".
        d.expectMessage(MsgButton::No, u"Uložit"_qs);
        d.expectInput(u"Jan"_qs);
        d.expectSaveFile(u"/tmp/a.tlf"_qs);
        d.expectColor(QColor(Qt::red));

        QCOMPARE(platform::messageBox(u"Uložit do souboru ?"_qs, u"Pozor"_qs,
                                      MsgButton::Yes | MsgButton::No | MsgButton::Cancel, MsgIcon::Question),
                 MsgButton::No);
        platform::InputRequest in;
        in.prompt = u"Jméno"_qs;
        in.defaultText = u"x"_qs;
        // The default text "x" is part of the question; the scripted "Jan" is what comes back.
        QCOMPARE(platform::dialogs().input(in), std::optional<QString>(u"Jan"_qs));
        platform::FileRequest fr;
        fr.title = u"Uložit"_qs;
        fr.filter = u"Telefonní seznam (*.tlf)"_qs;
        QCOMPARE(platform::dialogs().saveFile(fr), u"/tmp/a.tlf"_qs);
        QCOMPARE(platform::dialogs().color(Qt::blue), std::optional<QColor>(QColor(Qt::red)));

        QCOMPARE(d.asked().size(), 4);
        const RecordedQuestion &m = d.asked().at(0);
        QCOMPARE(m.kind, DialogKind::Message);
        QCOMPARE(m.title, u"Pozor"_qs);
        QCOMPARE(m.icon, MsgIcon::Question);
        QCOMPARE(m.buttons, MsgButton::Yes | MsgButton::No | MsgButton::Cancel);
        QCOMPARE(m.defaultButton, MsgButton::Yes); // first button when none named
        QCOMPARE(d.asked().at(1).defaultText, u"x"_qs);
        QCOMPARE(d.asked().at(2).filter, u"Telefonní seznam (*.tlf)"_qs);
        // The colour question came last. Its record holds the caller's blue, while the answer
        // returned was the scripted red.
        QCOMPARE(d.last().initialColor, QColor(Qt::blue));
        // Four questions were asked, but the list has one entry because it holds the texts of
        // message boxes alone.
        QCOMPARE(d.messageTexts(), QStringList{u"Uložit do souboru ?"_qs});
        QVERIFY2(d.problems().isEmpty(), qPrintable(d.problems()));
    }

    // The real dialog lets nobody choose a missing file where only an existing one is taken.
    void missingFileForAnExistingOnlyDialogIsAProblem()
    {
        ScriptedDialogs d;
        QTemporaryDir dir;
        const QString there = dir.filePath(u"ano.sms"_qs);
        // The file has to be on disk before the first question. "ano.sms" is created here and
        // "ne.sms" is not, so the same request is accepted for one and reported for the other.
        QFile file(there);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        platform::FileRequest fr;
        fr.title = u"Přidat položky do souboru"_qs;
        fr.saveMode = platform::SaveMode::AppendExisting;
        d.expectSaveFile(there);
        QCOMPARE(platform::dialogs().saveFile(fr), there);
        QCOMPARE(d.last().saveMode, platform::SaveMode::AppendExisting);
        QVERIFY2(d.problems().isEmpty(), qPrintable(d.problems()));

        d.expectSaveFile(dir.filePath(u"ne.sms"_qs));
        // Must stand before the call that warns: QtTest matches messages as they arrive, and fails
        // the test if an announced one does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"takes only an existing file"_qs));
        platform::dialogs().saveFile(fr);
        // Taking the problems also empties the list, which the isEmpty check at the end of this
        // test relies on.
        QVERIFY(d.takeProblems().contains(u"ne.sms"_qs));
        // A dialog that may make a new file takes it.
        fr.saveMode = platform::SaveMode::Append;
        d.expectSaveFile(dir.filePath(u"ne.sms"_qs));
        platform::dialogs().saveFile(fr);
        QVERIFY2(d.problems().isEmpty(), qPrintable(d.problems()));
    }

    void unexpectedQuestionGetsNegativeAnswerAndIsReported()
    {
        ScriptedDialogs d;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"unexpected message box"_qs));
        // Nothing was queued, so the answer is made up from the buttons offered. With Yes and No
        // on offer it is No.
        QCOMPARE(platform::messageBox(u"Smazat ?"_qs, u"Pozor"_qs, MsgButton::Yes | MsgButton::No),
                 MsgButton::No);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"unexpected open-file dialog"_qs));
        // An empty path is what a cancelled file dialog gives.
        QCOMPARE(platform::dialogs().openFile({}), QString());
        QVERIFY(!d.asked().at(0).answeredFromScript);
        // Taken once and kept in a variable, because a second call would no longer hold these two
        // reports.
        const QString p = d.takeProblems();
        QVERIFY2(p.contains(u"Smazat ?"_qs), qPrintable(p));
        QVERIFY(p.contains(u"open-file"_qs));
        QVERIFY(d.problems().isEmpty());
    }

    void wrongKindTextOrButtonIsAProblem()
    {
        ScriptedDialogs d;
        // An answer for the wrong kind of dialog: the message box below must neither use it nor
        // throw it away.
        d.expectInput(u"x"_qs);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"next answer is for a input box"_qs));
        QCOMPARE(platform::messageBox(u"A"_qs, u"T"_qs, MsgButton::Ok | MsgButton::Cancel),
                 MsgButton::Cancel);
        QCOMPARE(d.pendingAnswers(), 1); // still there for the input box
        QVERIFY(d.takeProblems().contains(u"unexpected message box"_qs));

        d.expectMessage(MsgButton::Ok, u"expected text"_qs);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"does not contain"_qs));
        // The scripted button is returned in spite of the wrong text; the mismatch shows up as a
        // problem, not as another answer.
        QCOMPARE(platform::messageBox(u"other text"_qs, u"T"_qs), MsgButton::Ok);
        // Yes is not among Retry and Cancel, so the script cannot be followed and the box falls
        // back to Cancel.
        d.expectMessage(MsgButton::Yes);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"has no button Ano"_qs));
        QCOMPARE(platform::messageBox(u"B"_qs, u"T"_qs, MsgButton::Retry | MsgButton::Cancel),
                 MsgButton::Cancel);
        // Two problems, the wrong text and the missing button, joined by one line break with none
        // at the end.
        QCOMPARE(d.takeProblems().count(QLatin1Char('\n')), 1);
    }

    void leftOverAnswerIsAProblem()
    {
        ScriptedDialogs d;
        d.expectMessage(MsgButton::Yes, u"Uložit"_qs);
        d.expectFont(std::nullopt);
        // No question was asked here, so the unused answers come to light when the problems are
        // collected. Each report names the kind of dialog, and for a message box also the button
        // and the expected text.
        const QString p = d.takeProblems();
        QVERIFY2(p.contains(u"message box was never asked for (Ano, \"Uložit\")"_qs), qPrintable(p));
        QVERIFY2(p.contains(u"font dialog was never asked for"_qs), qPrintable(p));
    }

    void installsAndUninstalls()
    {
        // The addresses are compared, not the behaviour: the end of the inner block has to bring
        // back the very same object.
        platform::UserDialogs *before = &platform::dialogs();
        {
            ScriptedDialogs d;
            QCOMPARE(&platform::dialogs(), static_cast<platform::UserDialogs *>(&d));
        }
        QCOMPARE(&platform::dialogs(), before);
    }

    void defaultAndEscapeButtons_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("expectedDefault");
        QTest::addColumn<int>("expectedEscape");
        auto b = [](MsgButton x) { return static_cast<int>(x); };
        // A set of buttons becomes a plain int for the table, and the test turns it back with
        // fromInt.
        auto bs = [](platform::MsgButtons x) { return static_cast<int>(x.toInt()); };
        QTest::newRow("ok only") << bs(MsgButton::Ok) << b(MsgButton::NoButton) << b(MsgButton::Ok)
                                 << b(MsgButton::Ok);
        QTest::newRow("none means ok") << 0 << b(MsgButton::NoButton) << b(MsgButton::Ok) << b(MsgButton::Ok);
        QTest::newRow("ok cancel") << bs(MsgButton::Ok | MsgButton::Cancel) << b(MsgButton::NoButton)
                                   << b(MsgButton::Ok) << b(MsgButton::Cancel);
        QTest::newRow("retry cancel") << bs(MsgButton::Retry | MsgButton::Cancel) << b(MsgButton::NoButton)
                                      << b(MsgButton::Retry) << b(MsgButton::Cancel);
        // Neither button counts as the escape button, hence NoButton. An unexpected question with
        // the same two buttons is still answered No by the scripted dialogs.
        QTest::newRow("yes no, default no") << bs(MsgButton::Yes | MsgButton::No) << b(MsgButton::No)
                                            << b(MsgButton::No) << b(MsgButton::NoButton);
        QTest::newRow("yes no cancel") << bs(MsgButton::Yes | MsgButton::No | MsgButton::Cancel)
                                       << b(MsgButton::NoButton) << b(MsgButton::Yes) << b(MsgButton::Cancel);
        // Cancel is requested as default but not offered, so the first offered button, Yes, takes
        // its place.
        QTest::newRow("default not offered") << bs(MsgButton::Yes | MsgButton::No) << b(MsgButton::Cancel)
                                             << b(MsgButton::Yes) << b(MsgButton::NoButton);
        // Retry is offered, so the request wins over Abort, which comes first.
        QTest::newRow("abort retry ignore")
            << bs(MsgButton::Abort | MsgButton::Retry | MsgButton::Ignore) << b(MsgButton::Retry)
            << b(MsgButton::Retry) << b(MsgButton::NoButton);
    }
    void defaultAndEscapeButtons()
    {
        QFETCH(int, buttons);
        QFETCH(int, requested);
        QFETCH(int, expectedDefault);
        QFETCH(int, expectedEscape);
        platform::MessageRequest r;
        r.buttons = platform::MsgButtons::fromInt(buttons);
        r.defaultButton = static_cast<MsgButton>(requested);
        QCOMPARE(platform::defaultButtonOf(r), static_cast<MsgButton>(expectedDefault));
        QCOMPARE(platform::escapeButtonOf(r), static_cast<MsgButton>(expectedEscape));
    }
};

TELKAVO_TEST_MAIN(TestScriptedDialogs)
#include "tst_scripteddialogs.moc"

// The real Qt dialogs, driven from a timer while they run modally.
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "support/FakeClock.h"
#include "support/TestMain.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

using platform::MsgButton;
using platform::MsgIcon;

namespace {

// Runs `act` on the modal dialog as soon as it is up.
void whenDialogShows(std::function<void(QWidget *)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

} // namespace

class TestQtDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messageBoxIsCzechWithTheRightDefault()
    {
        QStringList texts;
        QString defaultText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        whenDialogShows([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            for (QAbstractButton *b : box->buttons())
                texts << b->text();
            defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
            icon = box->icon();
            title = box->windowTitle();
            box->defaultButton()->click();
        });
        const MsgButton answer = platform::messageBox(u"Uložit do souboru ?"_qs, u"Pozor"_qs,
                                                      MsgButton::Yes | MsgButton::No | MsgButton::Cancel,
                                                      MsgIcon::Question, MsgButton::No);
        QCOMPARE(answer, MsgButton::No);
        texts.sort();
        QCOMPARE(texts, (QStringList{u"Ano"_qs, u"Ne"_qs, u"Zrušit"_qs}));
        QCOMPARE(defaultText, u"Ne"_qs);
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(title, u"Pozor"_qs);
    }

    // Escape answers Cancel where it is offered and OK on a lone OK; a Yes/No question stays up
    // (Escape and closing do nothing) until a button is pressed — here its default, Yes.
    void escapeAnswers_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("staysUp");
        QTest::newRow("retry cancel")
            << int((MsgButton::Retry | MsgButton::Cancel).toInt()) << int(MsgButton::Cancel) << false;
        QTest::newRow("yes no") << int((MsgButton::Yes | MsgButton::No).toInt()) << int(MsgButton::Yes)
                                << true;
        QTest::newRow("yes no cancel") << int((MsgButton::Yes | MsgButton::No | MsgButton::Cancel).toInt())
                                       << int(MsgButton::Cancel) << false;
        QTest::newRow("ok") << int(MsgButton::Ok) << int(MsgButton::Ok) << false;
    }
    void escapeAnswers()
    {
        QFETCH(int, buttons);
        QFETCH(int, expected);
        QFETCH(bool, staysUp);
        bool stayed = false;
        whenDialogShows([&stayed](QWidget *w) {
            QTest::keyClick(w, Qt::Key_Escape);
            w->close();
            QApplication::processEvents();
            stayed = w->isVisible();
            if (stayed)
                qobject_cast<QMessageBox *>(w)->defaultButton()->click();
        });
        QCOMPARE(platform::messageBox(u"Uložit do souboru ?"_qs, u"Pozor"_qs,
                                      platform::MsgButtons::fromInt(buttons), MsgIcon::Question),
                 static_cast<MsgButton>(expected));
        QCOMPARE(stayed, staysUp);
    }

    void inputBoxReturnsTextOrNothing()
    {
        platform::InputRequest request;
        request.prompt = u"Zadej heslo"_qs;
        request.title = u"Telkavo"_qs;
        request.defaultText = u"abc"_qs;
        QString shownDefault;
        whenDialogShows([&](QWidget *w) {
            auto *dialog = qobject_cast<QInputDialog *>(w);
            QVERIFY(dialog);
            shownDefault = dialog->textValue();
            dialog->setTextValue(u"xyz"_qs);
            dialog->accept();
        });
        QCOMPARE(platform::dialogs().input(request), std::optional<QString>(u"xyz"_qs));
        QCOMPARE(shownDefault, u"abc"_qs);

        whenDialogShows([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
        QCOMPARE(platform::dialogs().input(request), std::nullopt);
    }

    // The real save dialog given a full path: a file that is appended to is chosen without the
    // replace question; where only an existing file may be chosen, a missing one is refused
    // ("File not found") and the dialog stays until it is cancelled.
    void saveDialogByMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("boxes"); // message boxes the dialog put up on OK
        QTest::addColumn<bool>("chosen");
        const int replace = int(platform::SaveMode::Replace);
        const int append = int(platform::SaveMode::Append);
        const int appendExisting = int(platform::SaveMode::AppendExisting);
        QTest::newRow("replace an existing file") << replace << true << 1 << true;
        QTest::newRow("replace, a new file") << replace << false << 0 << true;
        QTest::newRow("append to an existing file") << append << true << 0 << true;
        QTest::newRow("append, a new file") << append << false << 0 << true;
        QTest::newRow("append to an existing one only") << appendExisting << true << 0 << true;
        QTest::newRow("append to an existing one only, a new file") << appendExisting << false << 1 << false;
    }
    void saveDialogByMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, exists);
        QFETCH(int, boxes);
        QFETCH(bool, chosen);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"archiv.sms"_qs);
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        platform::FileRequest request;
        request.title = u"Přidat položky do souboru"_qs;
        request.filter = u"SMS seznam (*.sms);;Všechny soubory (*)"_qs;
        request.initialPath = dir.path();
        request.saveMode = static_cast<platform::SaveMode>(mode);
        QStringList boxTexts;
        whenDialogShows([&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            QVERIFY(dialog);
            // A box the dialog puts up while it takes the name is noted and answered Yes or OK.
            auto *answerer = new QTimer(dialog);
            answerer->setInterval(10);
            QObject::connect(answerer, &QTimer::timeout, dialog, [&boxTexts] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box)
                    return;
                boxTexts << box->text();
                QAbstractButton *yes = box->button(QMessageBox::Yes);
                (yes ? yes : box->button(QMessageBox::Ok))->click();
            });
            answerer->start();
            auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_qs);
            QVERIFY(name);
            name->setText(path);
            static_cast<QDialog *>(dialog)->accept(); // OK, as the dialog's own button gives it
            answerer->stop();
            if (dialog->isVisible())
                dialog->reject();
        });
        const QString answer = platform::dialogs().saveFile(request);
        QVERIFY2(boxTexts.size() == boxes, qPrintable(boxTexts.join(u" | "_qs)));
        QCOMPARE(answer.isEmpty(), !chosen);
        if (chosen) {
            QCOMPARE(QFileInfo(answer).fileName(), u"archiv.sms"_qs);
            QCOMPARE(QFileInfo(QFileInfo(answer).absolutePath()).canonicalFilePath(),
                     QFileInfo(dir.path()).canonicalFilePath());
        }
    }

    void fakeClockWrapsAndRestores()
    {
        platform::Clock *system = &platform::clock();
        {
            FakeClock fake(0xFFFFFF00u);
            QCOMPARE(&platform::clock(), static_cast<platform::Clock *>(&fake));
            const std::uint32_t start = platform::clock().tickCount();
            const QDateTime startTime = platform::clock().now();
            fake.advance(0x200);
            QCOMPARE(platform::clock().tickCount(), 0x100u);
            QCOMPARE(platform::elapsedMs(start, platform::clock().tickCount()), 0x200u);
            QCOMPARE(startTime.msecsTo(platform::clock().now()), 0x200);
        }
        QCOMPARE(&platform::clock(), system);
        // The system clock moves forwards.
        const std::uint32_t a = platform::clock().tickCount();
        QTRY_VERIFY(platform::elapsedMs(a, platform::clock().tickCount()) >= 5);
        QVERIFY(qAbs(platform::clock().now().secsTo(QDateTime::currentDateTime())) <= 1);
    }
};

TELKAVO_TEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"

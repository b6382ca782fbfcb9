// The real Qt dialogs, driven from a timer while they run modally.
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "support/FakeClock.h"
#include "support/TestMain.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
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
        QTest::newRow("yes no") << int((MsgButton::Yes | MsgButton::No).toInt()) << int(MsgButton::Yes) << true;
        QTest::newRow("yes no cancel")
            << int((MsgButton::Yes | MsgButton::No | MsgButton::Cancel).toInt()) << int(MsgButton::Cancel)
            << false;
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

// The settings dialog "Nastavení programu" on the stand-in main window.

#include "config/InstallConfig.h"
#include "config/SettingsDialog.h"
#include "host/CommandIds.h"
#include "host/StartupPassword.h"
#include "link/ATEngine.h"
#include "link/PhonePorts.h"
#include "lists/ReportList.h"
#include "platform/SettingsStore.h"
#include "settings/SettingsRecord.h"
#include "support/ChangedRecord.h"
#include "support/CommErrorCount.h"
#include "support/FakeHost.h"
#include "support/FileSizeLimit.h"
#include "support/FreshSession.h"
#include "support/PhoneFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "config/ColorSwatch.h"

using namespace Qt::StringLiterals;
using platform::MsgButton;
using platform::SettingsStore;

namespace {

// Drives the settings dialog through its named widgets on a FakeHost and checks what reaches the
// global Configuration, the SettingsStore and the host's recorded events. A case starts from the
// session and host built in init(), sets Configuration, calls open() so that the boxes are filled
// from it, edits widgets, and then calls applySettings() or clicks a button. What Configuration
// gets after open() is not in the boxes, so a case can tell a value that came from a box from one
// that was simply left alone. Cases with a phone call SetupPhonePort() before the dialog is
// opened.
SettingsRecord changedRecord(int phoneType)
{
    SettingsRecord r = ChangedSettingsRecord();
    // Data rows pass the family as a number: 1 is Siemens, 0 is Sagem.
    r.PhoneType = PhoneFamily(phoneType);
    // Siemens has no "od" boxes of its own: both lists start at position 1.
    if (phoneType == 1)
        r.TelMin = 1;
    return r;
}

} // namespace

// The members are built in the order session, host, dialog. The dialog is handed a reference to
// the host, so it has to go first when they are torn down.
class TestSettingsDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshSession> m_fresh;
    std::unique_ptr<FakeHost> m_host;
    std::unique_ptr<SettingsDialog> m_dialog;

    // Only builds the dialog and does not show it; cases that need real focus or visibility call
    // showAndActivate() afterwards. A second call in the same case builds the new dialog before
    // the old one is destroyed, so the new one is filled from what Configuration and the store
    // hold by then.
    SettingsDialog &open()
    {
        m_dialog = std::make_unique<SettingsDialog>(*m_host);
        return *m_dialog;
    }
    // Finds a widget by object name and type in the current dialog, so open() must have run. A
    // wrong name ends the whole run through qFatal with the name in the message, instead of a null
    // pointer being used further on.
    template <typename T> T *w(const char *name)
    {
        T *widget = m_dialog->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    QLineEdit *box(const char *name) { return w<QLineEdit>(name); }
    // A SIM of 250 entries and a phone memory of 500, 20 SMS on the SIM, no SMS memory in
    // the phone and no fixed-dialling list; the dialog open on it. Null when it did not start.
    std::unique_ptr<PhoneFixture> openWithCapacityPhone(QTemporaryFile &state)
    {
        // The caller owns the file, so it is still there as long as the phone process may read it.
        if (!state.open())
            return nullptr;
        // These numbers come back in readFromPhoneFillsTheBoxes: SM gives 250 positions and a name
        // length of 14, ME gives 500 positions and a number length of 40, and the SMS line gives
        // 20.
        state.write("family siemens\nphonebook SM 250 20 14\nphonebook ME 500 40 16\nsmsmemory SM 20\n");
        // The phone gets the file by its name, so the text must have left this object's buffer
        // before the fixture starts.
        state.flush();
        auto phone = std::make_unique<PhoneFixture>(QStringList{u"--state"_s, state.fileName()});
        if (!phone->isReady())
            return nullptr;
        // Settings first, then SetupPhonePort(), then the dialog: the port is set up from the
        // settings, and the boxes are filled when the dialog is built.
        phone->pointSettingsAtIt();
        Configuration.TimeOut = 0.5F;
        Configuration.MaxTime = 5;
        SetupPhonePort();
        open();
        return phone;
    }
    QCheckBox *check(const char *name) { return w<QCheckBox>(name); }
    // A failed QVERIFY in here returns from this helper only. The case is marked as failed, but
    // the calling method goes on with its next line.
    void showAndActivate()
    {
        m_dialog->show();
        m_dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    }

private Q_SLOTS:
    void init()
    {
        // The session comes first, because the lines below change Configuration on top of it.
        m_fresh = std::make_unique<FreshSession>();
        Configuration.KeepPortOpen = false; // no device to open in most cases here
        // Number boxes are expected with a decimal comma, as in "2,5" for 2.5. The default locale
        // is global to the process, so cleanup() sets it back.
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        m_host = std::make_unique<FakeHost>();
    }
    // Takes everything down in the reverse order of building: the dialog before the host it refers
    // to, and the session last.
    void cleanup()
    {
        m_dialog.reset();
        m_host.reset();
        m_fresh.reset();
        QLocale::setDefault(QLocale::c());
    }

    // The menu item runs the dialog modally, so runMenuItem() returns only once the dialog is
    // closed. The checks on the open dialog are therefore queued beforehand and run inside its
    // event loop.
    void opensFromTheKeyAndFills()
    {
        InstallConfig(*m_host);
        ScriptedDialogs dialogs;
        // A timer of 0 fires as soon as an event loop runs, which here is the loop of the modal
        // dialog. Queued after runMenuItem() it would come too late.
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), u"Form6"_s);
            QCOMPARE(dialog->windowTitle(), u"Nastavení programu"_s);
            QCOMPARE(dialog->findChild<QTabWidget *>(u"pageTabs"_s)->currentIndex(), 0);
            QCOMPARE(dialog->findChild<QTabWidget *>(u"pageTabs"_s)->tabText(1), u"&Seznamy  "_s);
            // This click closes the dialog and lets runMenuItem() return; without it the case
            // would wait forever.
            dialog->findChild<QPushButton *>(u"cancelButton"_s)->click();
        });
        // A text is put into the panel first, so that the empty panel checked below must be the
        // work of "Zpět".
        m_host->setStatusPanelText(MainPanel::Message, u"něco"_s);
        QVERIFY(m_host->runMenuItem(MenuItem::FileSettings));
        QCOMPARE(m_host->statusPanelText(MainPanel::Message), QString()); // "Zpět" empties it
        QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
    }

    void roundTripOfBothFamilies_data()
    {
        QTest::addColumn<int>("phoneType");
        QTest::newRow("Siemens") << 1;
        QTest::newRow("Sagem") << 0;
    }
    // Sends a record that differs from the defaults through the boxes and back, then through the
    // store and back. A field that the dialog fails to fill, read or save makes one of the two
    // comparisons fail.
    void roundTripOfBothFamilies()
    {
        QFETCH(int, phoneType);
        const SettingsRecord changed = changedRecord(phoneType);
        Configuration = changed;
        open();
        QCOMPARE(box("simLastEdit")->text(), u"250"_s);
        QCOMPARE(box("timeOutEdit")->text(), u"2,5"_s);
        // PIN2 is text, so its leading zeros must survive.
        QCOMPARE(box("pin2Edit")->text(), u"0042"_s);
        QCOMPARE(w<QComboBox>("phonePortCombo")->currentData().toInt(), 3);
        // Configuration is emptied after the boxes were filled, so a match can come only from the
        // boxes. The family is put back by hand, because it is set by a click on its option and no
        // such click is made here.
        Configuration = SettingsRecord();
        Configuration.PhoneType = PhoneFamily(phoneType);
        QVERIFY(m_dialog->applySettings(SettingsDialog::ApplyButton::Save));
        QVERIFY(Configuration == changed);

        // The same comparison again, now through the store: the record is emptied once more and
        // LoadSettings() has to fill it.
        Configuration = SettingsRecord();
        m_fresh->reload();
        LoadSettings();
        QVERIFY(Configuration == changed);
        // "&Uložit" stores the column widths of the main window too, not just the settings record.
        QCOMPARE(SettingsStore::instance().read(u"Window"_s, u"TelColumn1"_s).isEmpty(), false);
        QVERIFY(m_host->events.contains(u"showNormalWindow"_s));
    }

    // Applies a dialog in which nothing was touched. The record must equal the defaults
    // afterwards, apart from two values that the dialog corrects by itself and the open-port
    // setting from init().
    void okWithoutChangesKeepsTheRecord()
    {
        Configuration.TelMin = 7;     // Siemens: "Tel." "od" is always 1
        Configuration.SaveSMS = true; // without a file it is stored off
        open();
        // The reaction writes into the same event list as the host. It looks into the store at the
        // moment of the notification, so "settings applied" can appear only if the record was
        // stored before.
        m_host->hooks().addNotificationReaction(HostNotification::SettingsApplied, [this] {
            // By then the record is stored.
            const bool stored =
                SettingsStore::instance().read(u"General"_s, u"SaveConfiguration"_s) == u"True"_s;
            m_host->events << (stored ? u"settings applied"_s : u"settings applied unstored"_s);
        });
        QVERIFY(m_dialog->applySettings(SettingsDialog::ApplyButton::Ok));
        // A default record with the one change made in init(). The equality also shows that TelMin
        // 7 and SaveSMS true did not survive the apply.
        SettingsRecord expected;
        expected.KeepPortOpen = false;
        QVERIFY(Configuration == expected);
        QCOMPARE(SettingsStore::instance().read(u"General"_s, u"SaveConfiguration"_s), u"True"_s);
        // Nothing else was saved: only "&Uložit" writes every setting.
        QCOMPARE(SettingsStore::instance().listSection(u"General"_s).size(), 1);
        // A copy of the list, so the checks of order below work on one fixed state.
        const QStringList steps = m_host->events;
        for (const QString &step :
             {u"setupTimers"_s, u"updatePortPanel"_s, u"applyPhoneType"_s, u"updateTabCaption 0"_s,
              u"updateTabCaption 1"_s, u"updateTabCaption 3"_s, u"reapplyListOrder 0"_s})
            QVERIFY2(steps.contains(step), qPrintable(step));
        // Exactly one notification for one apply, and it found the record stored.
        QCOMPARE(steps.count(u"settings applied"_s), 1);
        // Listeners are told after the last applyPhoneType, so they see the main window already
        // switched to the phone family.
        QVERIFY(steps.indexOf(u"settings applied"_s) > steps.lastIndexOf(u"applyPhoneType"_s));
        QVERIFY(m_host->list(ListKind::Alarms)->gridLines());
    }

    // The path left in the navigation tree's tool tip goes with every apply, the tool tips
    // switched off or left on.
    void everyApplyEmptiesTheNavigationToolTip_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("toolTipsOn");
        QTest::newRow("OK, switched off") << int(SettingsDialog::ApplyButton::Ok) << false;
        QTest::newRow("Použít, switched off") << int(SettingsDialog::ApplyButton::Apply) << false;
        QTest::newRow("Uložit, switched off") << int(SettingsDialog::ApplyButton::Save) << false;
        QTest::newRow("Použít, left on") << int(SettingsDialog::ApplyButton::Apply) << true;
    }
    // The tool tip is set straight on the tree, as if the mouse had left it there. It must be
    // empty after the apply, whether the setting ends up on or off.
    void everyApplyEmptiesTheNavigationToolTip()
    {
        QFETCH(int, button);
        QFETCH(bool, toolTipsOn);
        Configuration.NaviPanelToolTip = true;
        m_host->navigationTree()->setToolTip(u"c:\\data\\kontakty.tlf"_s);
        open();
        // Makes sure that the mark came from Configuration, so that the "switched off" rows really
        // change something.
        QVERIFY(check("naviToolTipCheck")->isChecked());
        check("naviToolTipCheck")->setChecked(toolTipsOn);
        QVERIFY(m_dialog->applySettings(static_cast<SettingsDialog::ApplyButton>(button)));
        QCOMPARE(Configuration.NaviPanelToolTip, toolTipsOn);
        QCOMPARE(m_host->navigationTree()->toolTip(), QString());
    }

    // Different boxes turn text into numbers by different rules. The inputs are chosen so that
    // each rule gives a result another rule would not.
    void numberBoxesApplyAsTheirKind()
    {
        open();
        // Halves go to the even neighbour: 2.5 gives 2, while 3.5 in the next box gives 4. Plain
        // rounding up would give 3 and 4, cutting 2 and 3.
        box("simLastEdit")->setText(u"2.5"_s);
        box("phoneLastEdit")->setText(u"3.5"_s);
        // The digits at the start count and the rest is dropped, so "12ab" gives 12. "abc" has no
        // digits at the start and gives 0.
        box("simNameLengthEdit")->setText(u"12ab"_s);
        box("simNumberLengthEdit")->setText(u"abc"_s);
        box("phoneSmsCountEdit")->setText(u"99999"_s); // no 16-bit number: the field keeps its value
        check("alarmWarningCheck")->click();
        // The minutes are cut, not rounded: 2.9 gives 2, where rounding would give 3.
        box("alarmWarningMinutesEdit")->setText(u"2.9"_s);
        // The blank and the letter are dropped, but the leading zero stays, because the PIN is
        // kept as text.
        box("pin2Edit")->setText(u" 0123x"_s);
        QVERIFY(m_dialog->applySettings(SettingsDialog::ApplyButton::Apply));
        QCOMPARE(Configuration.SimMax, 2);
        QCOMPARE(Configuration.TelMax, 4);
        QCOMPARE(Configuration.SimName, 12);
        QCOMPARE(Configuration.SimNumber, 0);
        // 0 is the value from before the apply. It is not a piece of 99999.
        QCOMPARE(Configuration.SMSTel, 0);
        QCOMPARE(Configuration.AlarmTimeBefore, 2);
        QCOMPARE(Configuration.PIN2, u"0123"_s);
        QVERIFY(m_dialog->isVisible() == false); // "&Použít" never closes (it was not shown)
    }

    void pin2LoadNoteIsShown()
    {
        // What loading did with an old PIN2 of the settings file is told once the dialog opens.
        m_host->state().Pin2LoadNote = u"Starší PIN2 ze souboru nastavení byl odstraněn."_s;
        open();
        QLabel *note = w<QLabel>("pin2NoteLabel");
        // isHidden() is asked here instead of isVisible(), because a child of a dialog that was
        // not shown is not visible, whatever its own state.
        QVERIFY(!note->isHidden());
        QCOMPARE(note->text(), u"Starší PIN2 ze souboru nastavení byl odstraněn."_s);
    }

    // Without a secret store the PIN2 must last for the running program only, and the dialog has
    // to say so. With the store back, the PIN goes there and the note stays hidden.
    void pin2WithoutSecretStoreSaysSo()
    {
        // Set before open(), so the dialog has no secret store from its start.
        m_fresh->secrets().available = false;
        open();
        QLabel *note = w<QLabel>("pin2NoteLabel");
        QVERIFY(note->isHidden());
        box("pin2Edit")->setText(u"1234"_s);
        QVERIFY(m_dialog->applySettings(SettingsDialog::ApplyButton::Save));
        QVERIFY(!note->isHidden());
        QVERIFY(note->text().contains(u"jen do ukončení programu"_s));
        // The program can still use the PIN until it ends; only the saving is refused.
        QCOMPARE(Configuration.PIN2, u"1234"_s);
        QFile file(m_fresh->filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Even "&Uložit", which writes all settings, must not let the digits into the settings
        // file.
        QVERIFY(!file.readAll().contains("1234"));

        // The second half opens a new dialog and uses "&Použít", so storing the secret does not
        // depend on "&Uložit".
        m_fresh->secrets().available = true;
        open();
        box("pin2Edit")->setText(u"4321"_s);
        QVERIFY(m_dialog->applySettings(SettingsDialog::ApplyButton::Apply));
        QVERIFY(w<QLabel>("pin2NoteLabel")->isHidden());
        // The entry's name contains the session's folder, so the PIN2 is kept apart for each
        // folder.
        QCOMPARE(m_fresh->secrets().secrets.value(u"PIN2 "_s + m_fresh->folder()), u"4321"_s);
    }

    // "page" is the index of the tab that holds the box. "badAfter" is the text left in the box
    // after the refusal, which need not be the text typed.
    void valueChecksHoldTheFocus_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("badAfter");
        QTest::addColumn<QString>("good");
        QTest::newRow("interval 0") << u"checkCallingEdit"_s << 3 << u"0"_s << u"0"_s << u"1"_s;
        // With the row above, this marks both ends of the range: 0 and 66 are refused, 1 and 65
        // are taken.
        QTest::newRow("interval 66") << u"checkCallingEdit"_s << 3 << u"66"_s << u"66"_s << u"65"_s;
        // The text is shortened to one decimal place, "0,25" to "0,2", and is still refused, while
        // "0,3" passes.
        QTest::newRow("time-out 0,25") << u"timeOutEdit"_s << 0 << u"0,25"_s << u"0,2"_s << u"0,3"_s;
        QTest::newRow("max time 61") << u"maxTimeEdit"_s << 0 << u"61"_s << u"61"_s << u"45,7"_s;
    }
    // A box with a bad value must keep the focus when Tab is pressed and must block an apply. The
    // same box with a good value has to let both through.
    void valueChecksHoldTheFocus()
    {
        QFETCH(QString, boxName);
        QFETCH(int, page);
        QFETCH(QString, bad);
        QFETCH(QString, badAfter);
        QFETCH(QString, good);
        open();
        showAndActivate();
        // The page must be showing first, because a box on a hidden tab page cannot take the
        // keyboard focus.
        w<QTabWidget>("pageTabs")->setCurrentIndex(page);
        QLineEdit *edit = box(boxName.toLatin1().constData());
        edit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        edit->setText(bad);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(edit->text(), badAfter);
        // The focus may come back only when the event loop runs, so the check is repeated until it
        // holds.
        QTRY_VERIFY(edit->hasFocus());
        // Enter with the bad value still there applies nothing.
        const SettingsRecord before = Configuration;
        // The refusal is told by the return value, and the record must stay as it was, with no
        // half of the boxes taken over.
        QVERIFY(!m_dialog->applySettings(SettingsDialog::ApplyButton::Ok));
        QVERIFY(Configuration == before);

        edit->setText(good);
        QTest::keyClick(edit, Qt::Key_Tab);
        QTRY_VERIFY(!edit->hasFocus());
        QVERIFY(m_dialog->applySettings(SettingsDialog::ApplyButton::Apply));
    }

    // Switching pages moves the focus into the new page, and Tab must then stay among the widgets
    // that can be seen.
    void focusStaysOnTheShownPage()
    {
        open();
        showAndActivate();
        QTRY_VERIFY(w<QRadioButton>("siemensOption")->hasFocus());
        w<QTabWidget>("pageTabs")->setCurrentIndex(1);
        QTRY_VERIFY(box("simLastEdit")->hasFocus());
        // This button is visible on page 1 and gone on page 2, so it has to follow the page
        // changes.
        QVERIFY(w<QPushButton>("readFromPhoneButton")->isVisible());
        // From here Tab leads back into the page. The focus must land inside page 1 and not on a
        // widget of a page that is hidden.
        w<QPushButton>("exportButton")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *next = QApplication::focusWidget();
        // Checked before the next line, which asks the widget for its name.
        QVERIFY(next);
        QVERIFY2(w<QTabWidget>("pageTabs")->widget(1)->isAncestorOf(next), qPrintable(next->objectName()));
        w<QTabWidget>("pageTabs")->setCurrentIndex(2);
        QVERIFY(!w<QPushButton>("readFromPhoneButton")->isVisible());
    }

    // Clicks the boxes that switch others on and off. Where a box is disabled its mark must stay,
    // so that switching the leading box back on restores the earlier choice.
    void dependentControls()
    {
        Configuration.DelReadSMS = true;
        Configuration.AppendReadSMS = true;
        Configuration.OpenReceiveSMSFile = true;
        Configuration.PathReadSMS = u"x.sms"_s;
        open();
        // Opening the received-SMS file and opening the last SMS exclude each other: while read
        // SMS are deleted and appended to a file the first is enabled, otherwise the second.
        QVERIFY(check("openReceiveFileCheck")->isEnabled());
        QVERIFY(!check("openLastSmsCheck")->isEnabled());
        check("deleteReadSmsCheck")->click(); // off
        QVERIFY(!check("appendReadSmsCheck")->isEnabled());
        QVERIFY(!check("openReceiveFileCheck")->isEnabled());
        QVERIFY(!box("readSmsFileEdit")->isEnabled());
        QVERIFY(!w<QToolButton>("readSmsFileBrowseButton")->isEnabled());
        QVERIFY(check("openLastSmsCheck")->isEnabled());
        QVERIFY(check("appendReadSmsCheck")->isChecked()); // the marks stay

        // The question about saving is disabled only while all three lists are saved by
        // themselves. Once one of them is switched off, it is enabled again.
        for (const char *name : {"autoSavePhoneBookCheck", "autoSaveSmsCheck", "autoSaveAlarmsCheck"})
            check(name)->click();
        QVERIFY(!check("askSaveCheck")->isEnabled());
        QVERIFY(check("askSaveCheck")->isChecked());
        check("autoSaveSmsCheck")->click();
        QVERIFY(check("askSaveCheck")->isEnabled());

        QVERIFY(!box("detectSmsIntervalEdit")->isEnabled());
        check("detectSmsCheck")->click();
        QVERIFY(box("detectSmsIntervalEdit")->isEnabled());
        QVERIFY(check("notifyNewSmsCheck")->isEnabled());

        QVERIFY(!box("sentFileEdit")->isEnabled());
        check("saveSentCheck")->click();
        QVERIFY(box("sentFileEdit")->isEnabled());
        QVERIFY(check("saveForEachCheck")->isEnabled());

        // The offset box follows the last SIM position by one, 200 giving 201. Text that is no
        // number empties it instead of leaving an old offset.
        box("simLastEdit")->setText(u"200"_s);
        QCOMPARE(box("simOffsetEdit")->text(), u"201"_s);
        box("simLastEdit")->setText(u"bez"_s);
        QCOMPARE(box("simOffsetEdit")->text(), QString());
    }

    // A click on a family option changes Configuration and the dialog at once, without any apply,
    // so "Zpět" does not take it back either.
    void phoneFamilyTakesEffectAtOnce()
    {
        // A first position other than 1, which a Sagem shows and a Siemens has to replace.
        Configuration.TelMin = 5;
        Configuration.PhoneType = PhoneFamily::Sagem;
        open();
        QVERIFY(box("phoneFirstEdit")->isEnabled());
        QCOMPARE(box("phoneFirstEdit")->text(), u"5"_s);
        QVERIFY(w<QGroupBox>("autoDetectGroup")->isHidden());
        QVERIFY(w<QGroupBox>("alarmListGroup")->isHidden());
        for (const char *name :
             {"detectCallCheck", "announceAlarmsCheck", "quickReadCheck", "autoSaveAlarmsCheck",
              "noQuickConfigDialogCheck", "incomingOnlyCheck", "calendarActiveCheck"})
            QVERIFY2(!check(name)->isEnabled(), name);
        // The calendar group is split on a Sagem: today's colour is disabled, the weekend colour
        // and its check box are not.
        QVERIFY(!w<ColorSwatch>("todaySwatch")->isEnabled());
        QVERIFY(w<ColorSwatch>("weekendSwatch")->isEnabled());
        QVERIFY(check("calendarWeekendCheck")->isEnabled());

        // Emptied so that the applyPhoneType found below comes from the click and not from opening
        // the dialog.
        m_host->events.clear();
        w<QRadioButton>("siemensOption")->click();
        QCOMPARE(Configuration.PhoneType, PhoneFamily::Siemens);
        QVERIFY(m_host->events.contains(u"applyPhoneType"_s));
        QCOMPARE(box("phoneFirstEdit")->text(), u"1"_s);
        QVERIFY(!box("phoneFirstEdit")->isEnabled());
        QVERIFY(!box("simFirstEdit")->isEnabled());
        QVERIFY(!w<QGroupBox>("autoDetectGroup")->isHidden());
        w<QRadioButton>("sagemOption")->click();
        QVERIFY(box("phoneFirstEdit")->isEnabled());
        // Switching to Siemens overwrote the 5 with 1, and going back to Sagem unlocks the box but
        // does not bring the 5 back.
        QCOMPARE(box("phoneFirstEdit")->text(), u"1"_s);
        // "Zpět" keeps the family.
        w<QPushButton>("cancelButton")->click();
        QCOMPARE(Configuration.PhoneType, PhoneFamily::Sagem);
    }

    // Applying with the Sagem family must not leave the call list as the current one. The host is
    // put on that list first, and the apply has to move it to the phone book.
    void sagemLeavesTheCallTab()
    {
        Configuration.PhoneType = PhoneFamily::Sagem;
        m_host->showList(ListKind::Calls);
        open();
        QVERIFY(m_dialog->applySettings(SettingsDialog::ApplyButton::Apply));
        QCOMPARE(m_host->currentList(), ListKind::PhoneBook);
    }

    // The warning belongs to switching DTR on while the family is Siemens. Marking it on a Sagem,
    // changing the family with the mark already set, and taking the mark off all stay silent.
    void dtrWarningOnSiemensOnly()
    {
        ScriptedDialogs dialogs;
        open();
        w<QRadioButton>("sagemOption")->click();
        check("dtrCheck")->click();
        w<QRadioButton>("siemensOption")->click();
        QVERIFY(dialogs.asked().isEmpty());
        check("dtrCheck")->click(); // off: nothing
        // The answer is scripted before the click, because the message box opens and closes within
        // the click.
        dialogs.expectMessage(MsgButton::Ok, u"Povolení DTR u telefonů Siemens"_s);
        check("dtrCheck")->click();
        QCOMPARE(dialogs.last().title, u"Pozor"_s);
        QCOMPARE(dialogs.last().icon, platform::MsgIcon::Warning);
        // The message only warns; the mark is not undone.
        QVERIFY(check("dtrCheck")->isChecked());
        QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
    }

    // The password has its own buttons, which work at once and do not wait for an apply.
    void startupPasswordAtOnce()
    {
        ScriptedDialogs dialogs;
        open();
        QPushButton *set = w<QPushButton>("setPasswordButton");
        box("passwordEdit")->setText(u"Tajne"_s);
        box("confirmEdit")->setText(u"tajne"_s);
        // Upper and lower case count, so "tajne" does not confirm "Tajne" and the button stays
        // disabled.
        QVERIFY(!set->isEnabled());
        box("confirmEdit")->setText(u"Tajne"_s);
        QVERIFY(set->isEnabled());
        dialogs.expectMessage(MsgButton::Ok, u"Heslo bylo nastaveno."_s);
        set->click();
        QCOMPARE(dialogs.last().title, u"Nastavení hesla"_s);
        const QString stored = SettingsStore::instance().read(u"General"_s, u"Password"_s);
        // The store gets an encoded form, and the plain password must not appear anywhere in it.
        QVERIFY(startup_password::IsEncoded(stored));
        QVERIFY(!stored.contains(u"Tajne"_s));
        // "Zpět" does not take the password back, since it was stored when its button was clicked.
        w<QPushButton>("cancelButton")->click();
        QVERIFY(CheckStartupPassword(u"Tajne"_s));

        // A new dialog with empty boxes: removing the password does not ask for the old one.
        open();
        dialogs.expectMessage(MsgButton::Ok, u"Heslo bylo odstraněno."_s);
        w<QPushButton>("removePasswordButton")->click();
        QVERIFY(!IsStartupPasswordSet());
        QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
    }

    // A settings file that cannot take the new key leaves the old password (or none) on
    // disk: the dialog must not say that the password was set.
    void startupPasswordNotStoredIsSaid()
    {
        open();
        box("passwordEdit")->setText(u"Tajne"_s);
        box("confirmEdit")->setText(u"Tajne"_s);
        // Waiting changes go to the file first, so that the size measured next is the size it
        // really has.
        QVERIFY(SettingsStore::instance().flush());
        const qint64 size = QFileInfo(SettingsStore::filePath()).size();
        // The file may grow by 20 bytes at most, which is too little for the password entry.
        // Anything smaller than the present size would also stop a write that adds nothing.
        const QString problem = RunWithFileSizeLimit(size + 20, [&] {
            // An empty reporter swallows the store's own failure report, which leaves the dialog's
            // warning as the one message to check.
            SettingsStore::setFailureReporter([](const QString &) {});
            ScriptedDialogs dialogs;
            dialogs.expectMessage(MsgButton::Ok, u"Heslo se nepodařilo uložit"_s);
            w<QPushButton>("setPasswordButton")->click();
            // Findings are collected as text and checked after the limited run, because the plain
            // return inside QVERIFY does not fit a lambda that returns a string.
            QString found = dialogs.problems();
            // asked() is tested first, because last() has no entry to give when no box came up.
            if (!dialogs.asked().isEmpty() && (dialogs.last().title != u"Nastavení hesla"_s ||
                                               dialogs.last().icon != platform::MsgIcon::Warning))
                found += u" not a warning titled Nastavení hesla"_s;
            return found;
        });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // In the file and colour dialogs a cancelled choice must leave the earlier value, and only
    // chosen values may reach Configuration.
    void filesColoursAndSound()
    {
        ScriptedDialogs dialogs;
        QTemporaryDir dir;
        open();
        // The box for the file of sent SMS is disabled until this mark is set.
        check("saveSentCheck")->click();
        dialogs.expectSaveFile(dir.filePath(u"odeslané.sms"_s));
        w<QToolButton>("sentFileBrowseButton")->click();
        QCOMPARE(dialogs.last().title, u"Zadej jméno souboru"_s);
        QCOMPARE(dialogs.last().filter, u"SMS seznam (*.sms);;Všechny soubory (*)"_s);
        QCOMPARE(box("sentFileEdit")->text(), dir.filePath(u"odeslané.sms"_s));
        // The cursor goes to the end, so that a long path shows its file name and not just its
        // first folders.
        QCOMPARE(box("sentFileEdit")->cursorPosition(), int(box("sentFileEdit")->text().size()));
        // An empty name stands for Cancel in the file dialogs, as std::nullopt does in the colour
        // dialog.
        dialogs.expectSaveFile(QString());
        w<QToolButton>("sentFileBrowseButton")->click();
        QCOMPARE(box("sentFileEdit")->text(), dir.filePath(u"odeslané.sms"_s)); // Cancel keeps it

        dialogs.expectOpenFile(QString());
        // The click asks for a sound file. Cancelling it takes the mark off again, so sound cannot
        // be on without a file.
        check("soundCheck")->click();
        QVERIFY(!check("soundCheck")->isChecked()); // no sound file chosen

        dialogs.expectColor(QColor(Qt::black));
        // The signal is emitted directly, so no mouse events on a hidden dialog are needed.
        emit w<ColorSwatch>("activeAlarmSwatch")->doubleClicked();
        dialogs.expectColor(std::nullopt);
        emit w<ColorSwatch>("weekendSwatch")->doubleClicked();
        QVERIFY(m_dialog->applySettings(SettingsDialog::ApplyButton::Apply));
        QCOMPARE(Configuration.AlmActiveColor, 0);
        // The cancelled choice keeps the earlier colour. Its highest bit is set, so it is negative
        // in the 32-bit field and the unsigned literal needs the cast.
        QCOMPARE(Configuration.AlmWeekColor, qint32(0x80000016U));
        QCOMPARE(Configuration.PathSaveSMS, dir.filePath(u"odeslané.sms"_s));
        // The mark survives because a file name was given; okWithoutChangesKeepsTheRecord() shows
        // it dropped without one.
        QVERIFY(Configuration.SaveSMS);
        QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
    }

    void exportButtonExportsTheStore()
    {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        open();
        box("simLastEdit")->setText(u"77"_s); // not applied: the export has the stored value
        // The store now has 100 and the box 77, so the exported text tells which of the two was
        // used.
        SettingsStore::instance().write(u"General"_s, u"SimMax"_s, u"100"_s);
        dialogs.expectSaveFile(dir.filePath(u"a.reg"_s));
        w<QPushButton>("exportButton")->click();
        // The chosen name is remembered in the host's state as the last file of a dialog.
        QCOMPARE(m_host->state().LastDialogFile, dir.filePath(u"a.reg"_s));
        QFile file(dir.filePath(u"a.reg"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("\"SimMax\"=\"100\""));
    }

    // Takes one dialog through three applies: a device that opens, a device that does not, and a
    // return to a numbered port.
    void newDeviceReopensThePort()
    {
        PhoneFixture phone;
        QVERIFY(phone.isReady());
        Configuration.TimeOut = 0.5F;
        Configuration.MaxTime = 30; // the least the dialog accepts
        // Overrides the false from init(), because an apply is expected to leave the port open
        // only with this setting.
        Configuration.KeepPortOpen = true;
        SetupPhonePort();
        open();
        QComboBox *ports = w<QComboBox>("phonePortCombo");
        // A path typed into the combo box is stored under the Device key, apart from the port
        // number.
        ports->setEditText(phone.devicePath());
        QVERIFY(m_dialog->applySettings(SettingsDialog::ApplyButton::Apply));
        QCOMPARE(SettingsStore::instance().read(u"CommPort"_s, u"Device"_s), phone.devicePath());
        QVERIFY(PhonePort().isOpen());
        QCOMPARE(PhonePort().deviceName(), phone.devicePath());
        QVERIFY(SendATCommand(u"AT"_s).isOk());
        // "AT" is the only command the phone received, so reopening the port sends nothing of its
        // own.
        QCOMPARE(phone.receivedCommands(), QStringList{u"AT"_s});

        // A device that does not open: the port error, and the settings stay.
        ScriptedDialogs dialogs;
        dialogs.expectMessage(MsgButton::Cancel);
        ports->setEditText(u"/dev/telkavo-no-such-port"_s);
        // The apply still counts as done: it returns true and the new name is stored, though the
        // port stays closed.
        QVERIFY(m_dialog->applySettings(SettingsDialog::ApplyButton::Apply));
        QCOMPARE(dialogs.last().title, u"Chyba COM portu"_s);
        QCOMPARE(SettingsStore::instance().read(u"CommPort"_s, u"Device"_s), u"/dev/telkavo-no-such-port"_s);
        QVERIFY(!PhonePort().isOpen());
        QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));

        // Back to a numbered port: the device key goes.
        ports->setCurrentIndex(1);
        Configuration.IgnoreFatalError = true;
        // The mark is set in the box as well as in the record, because the apply copies the box
        // over the record.
        check("ignoreFatalErrorCheck")->setChecked(true);
        QVERIFY(m_dialog->applySettings(SettingsDialog::ApplyButton::Apply));
        QVERIFY(!SettingsStore::instance().contains(u"CommPort"_s, u"Device"_s));
        // The entries are counted from 0 and the ports from 1, so index 1 is port 2.
        QCOMPARE(Configuration.PortNumber, 2);
    }

    // Each figure from the phone's state file must land in its own box, while what the phone
    // refuses leaves an empty box.
    void readFromPhoneFillsTheBoxes()
    {
        QTemporaryFile state;
        const std::unique_ptr<PhoneFixture> phone = openWithCapacityPhone(state);
        QVERIFY(phone);
        w<QPushButton>("readFromPhoneButton")->click();
        QCOMPARE(box("simLastEdit")->text(), u"250"_s);
        QCOMPARE(box("simNameLengthEdit")->text(), u"14"_s);
        QCOMPARE(box("phoneLastEdit")->text(), u"500"_s);
        QCOMPARE(box("phoneNumberLengthEdit")->text(), u"40"_s);
        QCOMPARE(box("simSmsCountEdit")->text(), u"20"_s);
        QCOMPARE(box("phoneSmsCountEdit")->text(), QString()); // refused
        QCOMPARE(box("specialListEdit")->text(), QString());   // no fixed-dialling list
        QCOMPARE(m_host->statusPanelText(MainPanel::Message), u"Údaje načteny ..."_s);
        QVERIFY(w<QPushButton>("okButton")->isEnabled());
        QCOMPARE(Configuration.SimMax, 100); // only the boxes changed
    }

    // The phone answers for the SIM and then falls silent: the phone-memory boxes keep
    // their values (an emptied box would apply 0 positions), and it is no success.
    void readFromPhoneKeepsWhatWasNotAnswered()
    {
        QTemporaryFile state;
        const std::unique_ptr<PhoneFixture> phone = openWithCapacityPhone(state);
        QVERIFY(phone);
        // From the selection of the phone memory on, no answer comes. The SIM figures were already
        // read by then.
        QVERIFY(phone->control(u"stall 0 AT+CPBS=\"ME\""_s));
        // Built before the click, because it has to be there when the error comes.
        const CommErrorCount shown;
        w<QPushButton>("readFromPhoneButton")->click();
        QCOMPARE(box("simLastEdit")->text(), u"250"_s);
        // The boxes from here on still show what they were filled with at opening.
        QCOMPARE(box("phoneLastEdit")->text(), u"100"_s);
        QCOMPARE(box("phoneNameLengthEdit")->text(), u"16"_s);
        QCOMPARE(box("simSmsCountEdit")->text(), u"10"_s);
        QCOMPARE(box("specialListEdit")->text(), u"25"_s);
        QCOMPARE(shown.errors, 1);
        QCOMPARE(m_host->statusPanelText(MainPanel::Message), QString()); // not "Údaje načteny ..."
        QVERIFY(w<QPushButton>("okButton")->isEnabled());
    }
};

// The moc output is included below the class, because a Q_OBJECT class defined in a .cpp file
// needs its generated code in the same file, after the full definition.
TELKAVO_TEST_MAIN(TestSettingsDialog)
#include "tst_settingsdialog.moc"

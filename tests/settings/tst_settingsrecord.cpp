/*
 * Tests how the global Configuration record travels to and from the settings store, the secret
 * store and the main window's own keys. A test usually puts raw text into the store or values into
 * Configuration, calls LoadSettings or SaveSettings, then checks the other side. Configuration is
 * shared by the whole program, so tests that prove a reload first overwrite it with a record that
 * differs from the expected result. The init slot gives each run a new session and the Czech
 * locale, whose decimal comma several expected texts depend on. Where the file itself matters, the
 * session is reloaded between saving and loading.
 */
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "settings/SettingsRecord.h"
#include "support/ChangedRecord.h"
#include "support/FreshSession.h"
#include "support/FreshSettings.h"

#include <QFile>

#include <QLocale>
#include <QMap>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using platform::SettingsStore;

namespace {

void store(const QString &section, const QString &key, const QString &value)
{
    SettingsStore::instance().write(section, key, value);
}

// The fallback text makes an absent key look different from one stored with an empty value, which
// a plain empty default would hide.
QString stored(const QString &section, const QString &key)
{
    return SettingsStore::instance().read(section, key, u"<missing>"_s);
}

// Puts the section in front of the key, as in "Modem/BaudRate", so that maps of several sections
// can be merged without "CommPort/BaudRate" and "Modem/BaudRate" overwriting each other.
QMap<QString, QString> sectionValues(const QString &section)
{
    QMap<QString, QString> values;
    for (const auto &[key, value] : SettingsStore::instance().listSection(section))
        values.insert(section + u'/' + key, value);
    return values;
}

// What each record saves, by "section/key" (the PIN2 key of "Window" left out).
QMap<QString, QString> savedTexts(const SettingsRecord &record)
{
    // The local object must live until the map is filled, because the saves and the reads below
    // have to meet the same store.
    FreshSettings fresh;
    // The save functions take no record and work on the global one, so the argument has to be
    // copied there first. Callers must not count on Configuration keeping its earlier value after
    // this helper.
    Configuration = record;
    SaveSettings();
    // SaveSettings leaves out "General/SaveConfiguration"; without this second call the map would
    // be one key short of the defaults table.
    SaveConfigurationKey();
    QMap<QString, QString> all;
    for (const QString &section : {u"General"_s, u"CommPort"_s, u"Modem"_s})
        all.insert(sectionValues(section));
    // "Window" is read by this one key instead of being listed, so other keys of that section
    // cannot get into the comparison. If the key were not written, the map would hold the
    // "<missing>" text and the comparison would fail.
    all.insert(u"Window/StateOfStart"_s, stored(u"Window"_s, u"StateOfStart"_s));
    return all;
}

} // namespace

// QtTest runs the private slots as tests, except for init and cleanup, which it calls around each
// test and around each data row. A slot whose name ends in "_data" fills the table for the slot of
// the same name, so the two must be renamed together.
class TestSettingsRecord : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyStoreGivesDefaults();
    void keysAndBooleansIgnoreCase_data();
    void keysAndBooleansIgnoreCase();
    void timeOutUsesLocaleSeparator();
    void pin2LivesInTheSecretStoreOnly();
    void pin2WithoutSecretStoreLastsTheSession();
    void oldStoredPin2LeavesTheFile_data();
    void oldStoredPin2LeavesTheFile();
    void saveWritesTheFileOnce();
    void badValuesGiveDefaults_data();
    void badValuesGiveDefaults();
    void saveWritesTheStoredForms();
    void fullRoundTrip();
    void columnWidths_data();
    void columnWidths();
    void windowKeysRoundTrip();

private:
    // Held by pointer so that init can build a new session for each run and cleanup can end it at
    // a fixed moment, rather than when the test object dies.
    std::unique_ptr<FreshSession> m_settings;
};

// The default locale decides how numbers are written: under Czech, 0.5 becomes "0,5". Tests that
// expect a comma would fail under the C locale which cleanup restores.
void TestSettingsRecord::init()
{
    m_settings = std::make_unique<FreshSession>();
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
}

void TestSettingsRecord::cleanup()
{
    m_settings.reset();
    QLocale::setDefault(QLocale::c());
}

// Every key with the default of the settings table, in the table's order: an empty
// store loads them, and saving what was loaded writes exactly these texts.
void TestSettingsRecord::emptyStoreGivesDefaults()
{
    // The table holds 85 entries: 72 for "General", 4 for "CommPort", 8 for "Modem" and 1 for
    // "Window". A new setting needs a row here, or the size check below fails.
    const QList<QPair<QString, QString>> defaults = {
        {u"CommPort/PortNumber"_s, u"1"_s},
        {u"CommPort/BaudRate"_s, u"2"_s},
        {u"CommPort/DTREnabled"_s, u"False"_s},
        {u"General/Phone"_s, u"1"_s},
        {u"General/SimMin"_s, u"1"_s},
        {u"General/SimMax"_s, u"100"_s},
        {u"General/TelMin"_s, u"1"_s},
        {u"General/TelMax"_s, u"100"_s},
        {u"General/SpecialMax"_s, u"25"_s},
        {u"General/SimNumber"_s, u"20"_s},
        {u"General/SimName"_s, u"14"_s},
        {u"General/TelNumber"_s, u"20"_s},
        {u"General/TelName"_s, u"16"_s},
        {u"General/SMSTel"_s, u"0"_s},
        {u"General/SMSSim"_s, u"10"_s},
        {u"General/SortByName"_s, u"False"_s},
        {u"General/Save"_s, u"True"_s},
        {u"Modem/PortNumber"_s, u"2"_s},
        {u"Modem/BaudRate"_s, u"4"_s},
        {u"Modem/Filter"_s, u"True"_s},
        {u"Modem/Filter1"_s, u"+42"_s},
        {u"Modem/Filter2"_s, u"02"_s},
        {u"Modem/AddPre"_s, u"False"_s},
        {u"Modem/Pre"_s, u"0"_s},
        {u"Modem/ToneDial"_s, u"True"_s},
        {u"CommPort/Open"_s, u"True"_s},
        {u"General/CheckCalling"_s, u"10"_s},
        {u"General/ReadSMSOnStartup"_s, u"False"_s},
        {u"General/SMSSortByTime"_s, u"False"_s},
        {u"General/SaveConfiguration"_s, u"True"_s},
        {u"General/ReadEmpty"_s, u"True"_s},
        {u"General/EmptyAtTheEnd"_s, u"False"_s},
        {u"General/OpenLastTelBook"_s, u"False"_s},
        {u"General/OpenLastAlarm"_s, u"False"_s},
        {u"General/OpenLastSMS"_s, u"False"_s},
        {u"General/OpenReceiveSMSFile"_s, u"False"_s},
        {u"General/CheckAlarm"_s, u"False"_s},
        {u"General/CheckAlarmBefore"_s, u"False"_s},
        {u"General/AlarmTimeBefore"_s, u"10"_s},
        {u"General/DelReadSMS"_s, u"False"_s},
        {u"General/DelReadOnlyInputSMS"_s, u"False"_s},
        {u"General/AppendReadSMS"_s, u"False"_s},
        {u"General/PathReadSMS"_s, u""_s},
        {u"General/AutoSaveReadSMS"_s, u"False"_s},
        {u"General/DetectCall"_s, u"False"_s},
        {u"General/DetectSMS"_s, u"False"_s},
        {u"General/NotifyNewSMS"_s, u"True"_s},
        {u"General/DetectSMSNumInt"_s, u"10"_s},
        {u"General/ReadInfo"_s, u"False"_s},
        {u"General/SaveSMS"_s, u"False"_s},
        {u"General/PathSaveSMS"_s, u""_s},
        {u"General/SaveSMSForAll"_s, u"False"_s},
        {u"General/NoReadDataDlg"_s, u"False"_s},
        {u"General/NaviPanelToolTip"_s, u"False"_s},
        {u"General/SMSBasket"_s, u"False"_s},
        {u"General/SMSBasketEmpty"_s, u"False"_s},
        {u"General/PathSMSBasket"_s, u""_s},
        {u"General/SMSOnStartup"_s, u"False"_s},
        {u"General/AutoSaveTel"_s, u"False"_s},
        {u"General/AutoSaveSMS"_s, u"False"_s},
        {u"General/AutoSaveAlm"_s, u"False"_s},
        {u"General/AlmActive"_s, u"True"_s},
        {u"General/AlmActiveColor"_s, u"0"_s},
        {u"General/AlmNoActive"_s, u"True"_s},
        {u"General/AlmNoActiveColor"_s, u"-2147483633"_s},
        {u"General/AlmNow"_s, u"True"_s},
        {u"General/AlmNowColor"_s, u"192"_s},
        {u"General/AlmOnlyDate"_s, u"False"_s},
        {u"General/AlmSortByTime"_s, u"True"_s},
        {u"General/AlmEmptyAtTheEnd"_s, u"True"_s},
        {u"General/AlmWeek"_s, u"True"_s},
        {u"General/AlmWeekColor"_s, u"-2147483626"_s},
        {u"General/AlmReadConfirm"_s, u"False"_s},
        {u"General/GridLines"_s, u"True"_s},
        {u"General/TelBookQuickRead"_s, u"False"_s},
        {u"General/TimeOut"_s, u"1"_s},
        {u"General/MaxTime"_s, u"45"_s},
        {u"General/OnlineSeznam"_s, u"False"_s},
        {u"General/OnlineAlarm"_s, u"False"_s},
        {u"General/NoQuickConfigDlg"_s, u"False"_s},
        {u"General/TrayOnNewSMS"_s, u"True"_s},
        {u"General/SoundOnNewSMS"_s, u"False"_s},
        {u"General/SoundNameOnNewSMS"_s, u""_s},
        {u"Window/StateOfStart"_s, u"3"_s},
        {u"General/IgnoreFatalError"_s, u"False"_s},
    };
    // Starts from a record with changed values, so a field that LoadSettings forgot to set would
    // keep its changed value and show up as a wrong text below.
    Configuration = ChangedSettingsRecord();
    LoadSettings();
    QCOMPARE(Configuration.PIN2, QString());
    // Loading only reads: a first start leaves the store as empty as it found it.
    QVERIFY(SettingsStore::instance().listSection(u"General"_s).isEmpty());
    QVERIFY(SettingsStore::instance().listSection(u"Window"_s).isEmpty());

    const QMap<QString, QString> saved = savedTexts(Configuration);
    // Equal sizes, together with each listed key being found with its text, prove that no unlisted
    // key was written.
    QCOMPARE(saved.size(), defaults.size());
    for (const auto &[key, text] : defaults)
        QVERIFY2(saved.value(key, u"<missing>"_s) == text,
                 qPrintable(key + u": "_s + saved.value(key, u"<missing>"_s) + u" instead of "_s + text));

    // The main window's keys have their own load function and are not part of Configuration. With
    // none of them stored, the result is their defaults; a column width instead falls back to the
    // number its caller passes, here 615.
    const MainWindowKeys window = LoadMainWindowKeys();
    QCOMPARE(window.Left, 200.0);
    QCOMPARE(window.Top, 500.0);
    QCOMPARE(window.Width, 9500.0);
    QCOMPARE(window.Height, 6500.0);
    QCOMPARE(window.State, 0);
    QCOMPARE(window.ResPos, 2500.0);
    QCOMPARE(window.ResPos2, 800.0);
    QCOMPARE(window.SMSPreview, true);
    QCOMPARE(LoadColumnWidth(u"TelColumn1"_s, 615.0), 615.0);
}

// Each text goes into two settings with opposite defaults, so a recognised word can be told from a
// rejected one. "True" gives true and true, "fALSE" gives false and false, while a rejected text
// such as "1" leaves the defaults, false and true.
void TestSettingsRecord::keysAndBooleansIgnoreCase_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("smsOnStartup"); // default False
    QTest::addColumn<bool>("gridLines");    // default True

    QTest::newRow("key in other case") << u"SMSonStartup"_s << u"True"_s << true << true;
    QTest::newRow("value in upper case") << u"SMSOnStartup"_s << u"TRUE"_s << true << true;
    QTest::newRow("value in lower case") << u"smsonstartup"_s << u"true"_s << true << true;
    QTest::newRow("false") << u"SMSOnStartup"_s << u"fALSE"_s << false << false;
    QTest::newRow("number is no Boolean") << u"SMSOnStartup"_s << u"1"_s << false << true;
    QTest::newRow("Czech word is no Boolean") << u"SMSOnStartup"_s << u"Ano"_s << false << true;
    QTest::newRow("empty") << u"SMSOnStartup"_s << QString() << false << true;
    // Blanks are not trimmed: " True " is no Boolean, so both settings keep their defaults.
    QTest::newRow("blanks around") << u"SMSOnStartup"_s << u" True "_s << false << true;
}

void TestSettingsRecord::keysAndBooleansIgnoreCase()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(bool, smsOnStartup);
    QFETCH(bool, gridLines);
    // The section names differ in case as well, "general" here and "GENERAL" below, so this covers
    // sections and keys along with the values.
    store(u"general"_s, key, text);
    store(u"GENERAL"_s, u"gridlines"_s, text);
    LoadSettings();
    QCOMPARE(Configuration.SMSOnStartup, smsOnStartup);
    QCOMPARE(Configuration.GridLines, gridLines);
}

void TestSettingsRecord::timeOutUsesLocaleSeparator()
{
    // Each case overwrites the same key, because init does not run between the turns of this loop.
    // Texts that cannot be read give the default 1, and so does "inf", which a general float
    // parser might accept.
    const struct
    {
        const char16_t *text;
        float expected;
    } cases[] = {
        {u"0,5", 0.5F},   {u"1", 1.0F}, {u"2,25", 2.25F},
        {u"0.5", 0.5F},   // written under a locale with a decimal point
        {u"1 000", 1.0F}, // grouping is no part of a stored number
        {u"pět", 1.0F},   {u"", 1.0F},  {u"inf", 1.0F},
    };
    for (const auto &c : cases) {
        store(u"General"_s, u"TimeOut"_s, QString::fromUtf16(c.text));
        LoadSettings();
        QVERIFY2(Configuration.TimeOut == c.expected, qPrintable(QString::fromUtf16(c.text)));
    }

    Configuration.TimeOut = 0.5F;
    SaveSettings();
    QCOMPARE(stored(u"General"_s, u"TimeOut"_s), u"0,5"_s);
    Configuration.TimeOut = 1.0F;
    SaveSettings();
    QCOMPARE(stored(u"General"_s, u"TimeOut"_s), u"1"_s);
    // Widened to double, this float is about 0.300000012. The text has to be made with single
    // precision, otherwise those extra digits would reach the file instead of "0,3".
    Configuration.TimeOut = 0.3F; // a float that is not exact in binary
    SaveSettings();
    QCOMPARE(stored(u"General"_s, u"TimeOut"_s), u"0,3"_s);
}

void TestSettingsRecord::pin2LivesInTheSecretStoreOnly()
{
    Configuration.PIN2 = u"0123"_s;
    QVERIFY(SaveSettings());
    // The file holds the PIN2 in no form; the secret store has it.
    QCOMPARE(stored(u"General"_s, u"PIN2"_s), u"<missing>"_s);
    // Reads the raw bytes as well, since asking the store for one key would not reveal the PIN2
    // under another section or name. The search for "PIN2" would also find "PIN2Key".
    QFile file(m_settings->filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("PIN2"));
    // The entry's name is "PIN2 " followed by the settings folder, so settings kept in different
    // folders have separate entries.
    QCOMPARE(m_settings->secrets().secrets.value(u"PIN2 "_s + m_settings->folder()), u"0123"_s);

    // Empties the record before loading, so the value found afterwards can only have come through
    // LoadSettings.
    Configuration = SettingsRecord();
    m_settings->reload();
    LoadSettings();
    QCOMPARE(Configuration.PIN2, u"0123"_s); // the leading zero survives
    QCOMPARE(platform::CurrentPin2Place(), platform::Pin2Place::SecretStore);

    // Saving again without a change does not ask the store again.
    m_settings->secrets().calls.clear();
    // The call log was emptied just before, so an empty log here shows that this save did not
    // touch the secret store.
    QVERIFY(SaveSettings());
    QVERIFY(m_settings->secrets().calls.isEmpty());

    // No PIN2 forgets it in the store too.
    Configuration.PIN2.clear();
    QVERIFY(SaveSettings());
    QVERIFY(m_settings->secrets().secrets.isEmpty());
    LoadSettings();
    QCOMPARE(Configuration.PIN2, QString());
}

// With the secret store unavailable, saving still reports success and does not fall back to the
// file. The PIN2 is held for the running session only, and CurrentPin2Place tells the caller so.
void TestSettingsRecord::pin2WithoutSecretStoreLastsTheSession()
{
    m_settings->secrets().available = false;
    Configuration.PIN2 = u"4321"_s;
    QVERIFY(SaveSettings());
    QCOMPARE(platform::CurrentPin2Place(), platform::Pin2Place::SessionOnly);
    QCOMPARE(stored(u"General"_s, u"PIN2"_s), u"<missing>"_s);
    // Loaded again in the same run (the settings dialog's next opening), it is still there.
    LoadSettings();
    QCOMPARE(Configuration.PIN2, u"4321"_s);
}

// What an older version wrote: the digits XORed with a random key kept in "Window".
static void storeOldPin2(const QString &digits)
{
    const QByteArray key = QByteArray::fromHex("00112233445566778899aabbccddeeff0123456789abcdef");
    QByteArray data = digits.toUtf8();
    // The key has 24 bytes and its index wraps, so longer texts reuse it from the start: byte 24
    // is combined with key byte 0 again.
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(data[i] ^ key[i % key.size()]);
    store(u"Window"_s, u"PIN2Key"_s, QString::fromLatin1(key.toBase64()));
    store(u"General"_s, u"PIN2"_s, QString::fromLatin1(data.toBase64()));
}

// The first two rows hold an acceptable PIN2 and differ in where it goes: into the secret store,
// or into the session alone with a note saying so. The other two hold a quote with line breaks and
// a control character, and such a value must be dropped rather than loaded.
void TestSettingsRecord::oldStoredPin2LeavesTheFile_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<bool>("secretStore");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("note");

    QTest::newRow("moved") << u"0042"_s << true << u"0042"_s << u"přesunut"_s;
    QTest::newRow("no secret store") << u"0042"_s << false << u"0042"_s << u"jen do ukončení"_s;
    QTest::newRow("command in the PIN") << u"1234\"\r\nAT+CPIN=\"0000"_s << true << QString() << QString();
    QTest::newRow("Ctrl-Z") << u"12\x1a"_s << true << QString() << QString();
}

void TestSettingsRecord::oldStoredPin2LeavesTheFile()
{
    QFETCH(QString, plain);
    QFETCH(bool, secretStore);
    QFETCH(QString, expected);
    QFETCH(QString, note);
    // Availability has to be set before LoadSettings, because the old value is moved during that
    // very call.
    m_settings->secrets().available = secretStore;
    storeOldPin2(plain);
    m_settings->reload();
    // LoadSettings returns text about what it did with the old PIN2. The test looks only for a
    // part of it, so the wording around that part may change.
    const QString loadNote = LoadSettings();
    QCOMPARE(Configuration.PIN2, expected);
    QVERIFY2(loadNote.contains(note), qPrintable(loadNote));
    // Both keys are gone from the file at once, whatever became of the value.
    QFile file(m_settings->filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("PIN2"));
    // A copy in the secret store is expected only if that store was available and the value was
    // accepted.
    if (secretStore && !expected.isEmpty())
        QCOMPARE(m_settings->secrets().secrets.value(u"PIN2 "_s + m_settings->folder()), expected);
}

// The expected text is used twice: as the value after loading and as the text after saving again.
// A rejected value is therefore replaced in the store by its default at the next save. Rows come
// in pairs around a limit, such as 65 accepted and 66 refused for CheckCalling.
void TestSettingsRecord::badValuesGiveDefaults_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("DetectSMSNumInt 0") << u"General"_s << u"DetectSMSNumInt"_s << u"0"_s << u"10"_s;
    QTest::newRow("DetectSMSNumInt negative") << u"General"_s << u"DetectSMSNumInt"_s << u"-4"_s << u"10"_s;
    QTest::newRow("DetectSMSNumInt 1") << u"General"_s << u"DetectSMSNumInt"_s << u"1"_s << u"1"_s;
    QTest::newRow("CheckCalling 0") << u"General"_s << u"CheckCalling"_s << u"0"_s << u"10"_s;
    QTest::newRow("CheckCalling 66") << u"General"_s << u"CheckCalling"_s << u"66"_s << u"10"_s;
    QTest::newRow("CheckCalling 1") << u"General"_s << u"CheckCalling"_s << u"1"_s << u"1"_s;
    QTest::newRow("CheckCalling 65") << u"General"_s << u"CheckCalling"_s << u"65"_s << u"65"_s;
    QTest::newRow("letters in a number") << u"General"_s << u"SimMax"_s << u"sto"_s << u"100"_s;
    QTest::newRow("number then letters") << u"General"_s << u"SimMax"_s << u"12ab"_s << u"100"_s;
    QTest::newRow("fraction in an Integer") << u"General"_s << u"SimMax"_s << u"12,5"_s << u"100"_s;
    QTest::newRow("empty Integer") << u"General"_s << u"MaxTime"_s << QString() << u"45"_s;
    // An Integer is a signed 16-bit number, from -32768 to 32767. The text 32768 is refused and
    // gives the default 100; it neither wraps round nor is clipped to the limit.
    QTest::newRow("Integer above range") << u"General"_s << u"SimMax"_s << u"32768"_s << u"100"_s;
    QTest::newRow("Integer below range") << u"General"_s << u"SimMax"_s << u"-32769"_s << u"100"_s;
    QTest::newRow("Integer at its limit") << u"General"_s << u"SimMax"_s << u"-32768"_s << u"-32768"_s;
    QTest::newRow("Long beyond 32 bits") << u"General"_s << u"AlmNowColor"_s << u"2147483648"_s << u"192"_s;
    QTest::newRow("Long at its limit")
        << u"General"_s << u"AlmNowColor"_s << u"-2147483648"_s << u"-2147483648"_s;
    QTest::newRow("Long above Integer range")
        << u"General"_s << u"AlmActiveColor"_s << u"16744512"_s << u"16744512"_s;
    // A speed index may be at most 5. Beyond the range each port returns to its own default, 2 for
    // "CommPort" and 4 for "Modem".
    QTest::newRow("speed index 6") << u"CommPort"_s << u"BaudRate"_s << u"6"_s << u"2"_s;
    QTest::newRow("speed index 5") << u"CommPort"_s << u"BaudRate"_s << u"5"_s << u"5"_s;
    QTest::newRow("modem speed index -1") << u"Modem"_s << u"BaudRate"_s << u"-1"_s << u"4"_s;
    QTest::newRow("Boolean text Yes") << u"Modem"_s << u"ToneDial"_s << u"Yes"_s << u"True"_s;
    QTest::newRow("empty String stays empty") << u"Modem"_s << u"Pre"_s << QString() << QString();
    QTest::newRow("TimeOut 0") << u"General"_s << u"TimeOut"_s << u"0"_s << u"1"_s;
    QTest::newRow("TimeOut negative") << u"General"_s << u"TimeOut"_s << u"-0,5"_s << u"1"_s;
    // Loading asks only for a value above zero, so 0,1 is kept, although the dialog's check of its
    // time-out box refuses even 0,2.
    QTest::newRow("TimeOut small") << u"General"_s << u"TimeOut"_s << u"0,1"_s << u"0,1"_s;
    QTest::newRow("MaxTime 0") << u"General"_s << u"MaxTime"_s << u"0"_s << u"45"_s;
    QTest::newRow("MaxTime negative") << u"General"_s << u"MaxTime"_s << u"-3"_s << u"45"_s;
    // A number of neither family is kept (it counts as a Sagem) and written back as it came.
    QTest::newRow("family Sagem") << u"General"_s << u"Phone"_s << u"0"_s << u"0"_s;
    QTest::newRow("family of another number") << u"General"_s << u"Phone"_s << u"7"_s << u"7"_s;
    QTest::newRow("family not a number") << u"General"_s << u"Phone"_s << u"Sagem"_s << u"1"_s;
}

void TestSettingsRecord::badValuesGiveDefaults()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Maps a key to a function that reads its field as text in the stored form. The functions run
    // after LoadSettings and read Configuration at that moment. A row for another key needs an
    // entry here.
    const QMap<QString, std::function<QString()>> field = {
        {u"DetectSMSNumInt"_s, [] { return QString::number(Configuration.DetectSMSNumInt); }},
        {u"CheckCalling"_s, [] { return QString::number(Configuration.CheckCalling); }},
        {u"SimMax"_s, [] { return QString::number(Configuration.SimMax); }},
        {u"MaxTime"_s, [] { return QString::number(Configuration.MaxTime); }},
        {u"AlmNowColor"_s, [] { return QString::number(Configuration.AlmNowColor); }},
        {u"AlmActiveColor"_s, [] { return QString::number(Configuration.AlmActiveColor); }},
        {u"BaudRate"_s,
         [&] {
             // "BaudRate" exists in two sections, so the key alone does not name the field. The
             // section is compared with its exact case, and a row must spell it "Modem".
             return QString::number(section == u"Modem" ? Configuration.ModemBaudRate
                                                        : Configuration.BaudRate);
         }},
        {u"ToneDial"_s, [] { return BooleanText(Configuration.ModemToneDial); }},
        {u"Pre"_s, [] { return Configuration.ModemPre; }},
        {u"TimeOut"_s, [] { return SingleText(double(Configuration.TimeOut)); }},
        {u"Phone"_s, [] { return QString::number(static_cast<int>(Configuration.PhoneType)); }},
    };
    // For an unknown key, the lookup below would return an empty std::function, and calling that
    // throws. This check makes it an ordinary test failure.
    QVERIFY(field.contains(key));
    store(section, key, text);
    LoadSettings();
    QCOMPARE(field[key](), expected);
    SaveSettings();
    QCOMPARE(stored(section, key), expected);
}

void TestSettingsRecord::saveWritesTheStoredForms()
{
    Configuration.AppendReadSMS = true;
    // A path of blanks alone counts as no file, so AppendReadSMS is stored as "False". The blanks
    // themselves are still written unchanged.
    Configuration.PathReadSMS = u"   "_s;
    Configuration.SaveSMS = true;
    Configuration.PathSaveSMS = QString();
    Configuration.SMSBasket = true;
    Configuration.PathSMSBasket = QString();
    Configuration.SaveConfiguration = false;
    SaveSettings();

    // Appending or keeping SMS without a file is stored off; the basket is not.
    QCOMPARE(stored(u"General"_s, u"AppendReadSMS"_s), u"False"_s);
    QCOMPARE(stored(u"General"_s, u"SaveSMS"_s), u"False"_s);
    QCOMPARE(stored(u"General"_s, u"SMSBasket"_s), u"True"_s);
    QCOMPARE(stored(u"General"_s, u"PathReadSMS"_s), u"   "_s);
    // System colours as signed 32-bit decimals.
    QCOMPARE(stored(u"General"_s, u"AlmNoActiveColor"_s), u"-2147483633"_s);
    QCOMPARE(stored(u"General"_s, u"AlmWeekColor"_s), u"-2147483626"_s);
    QCOMPARE(stored(u"General"_s, u"Save"_s), u"True"_s);
    QCOMPARE(stored(u"CommPort"_s, u"Open"_s), u"True"_s);
    QCOMPARE(stored(u"Window"_s, u"StateOfStart"_s), u"3"_s);
    // That key is the settings dialog's alone.
    QCOMPARE(stored(u"General"_s, u"SaveConfiguration"_s), u"<missing>"_s);
    // Only this call writes the key, and the value false set above has waited in Configuration
    // until now. The "General" count below is therefore 71 keys from SaveSettings plus this one.
    SaveConfigurationKey();
    QCOMPARE(stored(u"General"_s, u"SaveConfiguration"_s), u"False"_s);

    // 72 keys less "PIN2", which the secret store keeps, and "SaveConfiguration".
    QCOMPARE(SettingsStore::instance().listSection(u"General"_s).size(), 71 + 1);
    QCOMPARE(SettingsStore::instance().listSection(u"CommPort"_s).size(), 4);
    QCOMPARE(SettingsStore::instance().listSection(u"Modem"_s).size(), 8);
}

// One save writes over eighty keys but must cause a single file write, so the keys have to be
// collected first and written together. The changed SimMax gives the second save something new to
// write.
void TestSettingsRecord::saveWritesTheFileOnce()
{
    m_settings->reload();
    QVERIFY(SaveSettings());
    QCOMPARE(SettingsStore::instance().fileWrites(), 1);
    Configuration.SimMax = 250;
    QVERIFY(SaveSettings());
    QCOMPARE(SettingsStore::instance().fileWrites(), 2);
}

void TestSettingsRecord::fullRoundTrip()
{
    // This record must differ from the defaults in every saved field. A new setting that is not
    // changed in ChangedSettingsRecord as well makes the loop below fail and name its key.
    const SettingsRecord changed = ChangedSettingsRecord();
    const QMap<QString, QString> defaultTexts = savedTexts(SettingsRecord());
    const QMap<QString, QString> changedTexts = savedTexts(changed);

    // Every key is written, and every changed field shows in its key.
    QCOMPARE(changedTexts.keys(), defaultTexts.keys());
    for (auto it = changedTexts.cbegin(); it != changedTexts.cend(); ++it)
        QVERIFY2(it.value() != defaultTexts.value(it.key()), qPrintable(it.key()));

    // Both savedTexts calls worked with a store of their own, so the changed record has to be
    // saved again into this test's session before it can be reloaded.
    Configuration = changed;
    SaveSettings();
    SaveConfigurationKey();
    Configuration = SettingsRecord();
    m_settings->reload();
    LoadSettings();
    QVERIFY(Configuration == changed);
    QCOMPARE(Configuration.PathReadSMS, changed.PathReadSMS);
    // The blanks around the filter are part of the value and must survive the file; trimming on
    // load or save would lose them.
    QCOMPARE(Configuration.ModemFilter2, u" 03 "_s);
    QCOMPARE(Configuration.TimeOut, 2.5F);
    QCOMPARE(stored(u"General"_s, u"TimeOut"_s), u"2,5"_s);
}

// A width is read from the start of the text up to the first character that does not fit, with
// only a point as decimal separator. So "1.2.3" gives 1.2 and "12twips" gives 12. Text without a
// leading number and negative widths give the caller's default, but zero is kept.
void TestSettingsRecord::columnWidths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");

    QTest::newRow("decimal point") << u"1234.5"_s << 1234.5;
    QTest::newRow("decimal comma stops") << u"1234,5"_s << 1234.0;
    QTest::newRow("whole") << u"2400"_s << 2400.0;
    QTest::newRow("leading blanks") << u"  800"_s << 800.0;
    QTest::newRow("trailing text") << u"12twips"_s << 12.0;
    QTest::newRow("second point stops") << u"1.2.3"_s << 1.2;
    QTest::newRow("zero") << u"0"_s << 0.0;
    QTest::newRow("no number") << u"široký"_s << 1500.0;
    QTest::newRow("empty") << QString() << 1500.0;
    QTest::newRow("negative") << u"-20"_s << 1500.0;
}

void TestSettingsRecord::columnWidths()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    store(u"Window"_s, u"SMSColumn3"_s, text);
    // The key was stored as "SMSColumn3"; the other case here shows that lookups for widths ignore
    // case too.
    QCOMPARE(LoadColumnWidth(u"smscolumn3"_s, 1500.0), width);
}

void TestSettingsRecord::windowKeysRoundTrip()
{
    MainWindowKeys keys;
    // The fractions .5 and .25 are exact in binary, so a difference after the round trip comes
    // from the text form and not from rounding.
    keys.Width = 10234.5;
    keys.Height = 7000;
    keys.Top = -15;
    keys.Left = 1440;
    keys.State = 2;
    keys.ResPos = 3000.25;
    keys.ResPos2 = 1200;
    keys.SMSPreview = false;
    SaveMainWindowKeys(keys);
    SaveColumnWidth(u"AlmColumn6"_s, 1234.5);

    QCOMPARE(stored(u"Window"_s, u"Width"_s), u"10234,5"_s);
    QCOMPARE(stored(u"Window"_s, u"Height"_s), u"7000"_s);
    QCOMPARE(stored(u"Window"_s, u"State"_s), u"2"_s);
    QCOMPARE(stored(u"Window"_s, u"SMSPreview"_s), u"False"_s);
    // Column widths go through the locale too; reading them back stops at the comma.
    QCOMPARE(stored(u"Window"_s, u"AlmColumn6"_s), u"1234,5"_s);
    QCOMPARE(LoadColumnWidth(u"AlmColumn6"_s, 900), 1234.0);

    m_settings->reload();
    const MainWindowKeys loaded = LoadMainWindowKeys();
    // Unlike a column width, the window's width is read with the locale's comma, so "10234,5"
    // comes back whole.
    QCOMPARE(loaded.Width, 10234.5);
    QCOMPARE(loaded.Height, 7000.0);
    QCOMPARE(loaded.Top, -15.0);
    QCOMPARE(loaded.Left, 1440.0);
    QCOMPARE(loaded.State, 2);
    QCOMPARE(loaded.ResPos, 3000.25);
    QCOMPARE(loaded.ResPos2, 1200.0);
    QCOMPARE(loaded.SMSPreview, false);

    // Unusable values are replaced one by one: state 7 becomes 0, a word becomes the default width
    // 9500, and "0" is no Boolean, so the preview stays on.
    store(u"Window"_s, u"State"_s, u"7"_s);
    store(u"Window"_s, u"Width"_s, u"velké"_s);
    store(u"Window"_s, u"SMSPreview"_s, u"0"_s);
    const MainWindowKeys bad = LoadMainWindowKeys();
    QCOMPARE(bad.State, 0);
    QCOMPARE(bad.Width, 9500.0);
    QCOMPARE(bad.SMSPreview, true);
}

QTEST_MAIN(TestSettingsRecord)
#include "tst_settingsrecord.moc"

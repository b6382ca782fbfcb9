/*
 * Moves the program's settings between memory and the settings store. One table binds each stored
 * key to a member of the global Configuration record; LoadSettings and SaveSettings both walk it,
 * and the type of the bound member decides how its text is read and written. A stored text that is
 * missing, malformed or out of range gives the member's default, so loading a field does not fail.
 * PIN2 travels outside the table, through the platform's secret store, and a copy found in the
 * file is moved or dropped while loading. The main window's keys and the column widths have
 * functions of their own, which share the same parsers and text forms.
 */
#include "settings/SettingsRecord.h"

#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/StoredWindowFrame.h"

#include <QByteArray>
#include <QLocale>

#include <cmath>
#include <limits>
#include <optional>
#include <variant>

// The one shared record: LoadSettings overwrites its members in place, and SaveSettings and
// SaveConfigurationKey write out what it holds at the time of the call.
SettingsRecord Configuration;

namespace {

using platform::SettingsStore;

// The rows of the field table refer to these strings rather than copy them, so they have to live
// as long as the table does.
const QString General = QStringLiteral("General");
const QString CommPort = QStringLiteral("CommPort");
const QString Modem = QStringLiteral("Modem");
const QString Window = QStringLiteral("Window");

// Older versions kept PIN2 in the file, XORed with a random key of "Window"; such a
// value is moved to the secret store once and both keys go.
const QString Pin2KeyName = QStringLiteral("PIN2Key");
const QString Pin2Name = QStringLiteral("PIN2");

// The ranges of a 16-bit Integer (-32768 to 32767) and a 32-bit Long. The members are plain int,
// so these limits are what keeps a loaded number within its stored type.
constexpr int IntegerMin = std::numeric_limits<qint16>::min();
constexpr int IntegerMax = std::numeric_limits<qint16>::max();
constexpr int LongMin = std::numeric_limits<qint32>::min();
constexpr int LongMax = std::numeric_limits<qint32>::max();

using Member = std::variant<bool SettingsRecord::*, int SettingsRecord::*, float SettingsRecord::*,
                            QString SettingsRecord::*, PhoneFamily SettingsRecord::*>;

// One row of the table: where a value is stored, which member it belongs to and, for numbers, what
// range is accepted. A row that gives no range gets that of an Integer.
struct Field
{
    // A reference, so a row must name one of the section constants above; a string made on the
    // spot would be gone by the time the row is used.
    const QString &section;
    QString key;
    // The alternative held here selects the branch taken in loadField and fieldText, so a row
    // needs no separate type tag.
    Member member;
    // Accepted range of an Integer or Long; a stored value outside it loads as the default.
    int min = IntegerMin;
    // The limits count for int and PhoneFamily members alone; the branches for bool, float and
    // text do not look at them.
    int max = IntegerMax;
};

// Makes a row with the 32-bit range, which the colours need: 16777215 (white, all three bytes 255)
// is far above 32767 and would load as the default under the range a plain row gets.
Field longField(const QString &section, const QString &key, int SettingsRecord::*member)
{
    return Field{section, key, member, LongMin, LongMax};
}

// In the order SaveSettings writes them. SaveConfiguration comes last: it is loaded
// here but written by the settings dialog alone.
const QList<Field> &fields()
{
    using R = SettingsRecord;
    // Built at the first call and shared by later ones. A new setting needs a row here and a
    // member in the record; loading and saving then pick it up without further code.
    static const QList<Field> list = {
        {General, QStringLiteral("Phone"), &R::PhoneType},
        {General, QStringLiteral("SimMin"), &R::SimMin},
        {General, QStringLiteral("SimMax"), &R::SimMax},
        {General, QStringLiteral("TelMin"), &R::TelMin},
        {General, QStringLiteral("TelMax"), &R::TelMax},
        {General, QStringLiteral("SimNumber"), &R::SimNumber},
        {General, QStringLiteral("SimName"), &R::SimName},
        {General, QStringLiteral("TelNumber"), &R::TelNumber},
        {General, QStringLiteral("TelName"), &R::TelName},
        {General, QStringLiteral("SMSTel"), &R::SMSTel},
        {General, QStringLiteral("SMSSim"), &R::SMSSim},
        {General, QStringLiteral("DelReadSMS"), &R::DelReadSMS},
        {General, QStringLiteral("DelReadOnlyInputSMS"), &R::DelReadOnlyInputSMS},
        {General, QStringLiteral("AppendReadSMS"), &R::AppendReadSMS},
        {General, QStringLiteral("AutoSaveReadSMS"), &R::AutoSaveReadSMS},
        {General, QStringLiteral("NotifyNewSMS"), &R::NotifyNewSMS},
        {General, QStringLiteral("TimeOut"), &R::TimeOut},
        // An exchange limit of 0 or less would end every exchange at once.
        {General, QStringLiteral("MaxTime"), &R::MaxTime, 1, IntegerMax},
        {General, QStringLiteral("SpecialMax"), &R::SpecialMax},
        // "PIN2" is no key of the file: the secret store keeps it.
        // The detection timer's interval is CheckCalling * 1000 ms and must stay within 65535.
        {General, QStringLiteral("CheckCalling"), &R::CheckCalling, 1, 65},
        {General, QStringLiteral("SortByName"), &R::SortByName},
        {General, QStringLiteral("EmptyAtTheEnd"), &R::EmptyAtTheEnd},
        {General, QStringLiteral("ReadEmpty"), &R::ReadEmpty},
        {General, QStringLiteral("TelBookQuickRead"), &R::TelBookQuickRead},
        {General, QStringLiteral("SMSSortByTime"), &R::SMSSortByTime},
        {General, QStringLiteral("Save"), &R::AskSave},
        {General, QStringLiteral("AutoSaveTel"), &R::AutoSaveTel},
        {General, QStringLiteral("AutoSaveSMS"), &R::AutoSaveSMS},
        {General, QStringLiteral("AutoSaveAlm"), &R::AutoSaveAlm},
        {General, QStringLiteral("OpenLastTelBook"), &R::OpenLastTelBook},
        {General, QStringLiteral("OpenLastAlarm"), &R::OpenLastAlarm},
        {General, QStringLiteral("OpenReceiveSMSFile"), &R::OpenReceiveSMSFile},
        {General, QStringLiteral("OpenLastSMS"), &R::OpenLastSMS},
        {General, QStringLiteral("CheckAlarm"), &R::CheckAlarm},
        {General, QStringLiteral("CheckAlarmBefore"), &R::CheckAlarmBefore},
        {General, QStringLiteral("AlarmTimeBefore"), &R::AlarmTimeBefore},
        {General, QStringLiteral("DetectCall"), &R::DetectCall},
        {General, QStringLiteral("DetectSMS"), &R::DetectSMS},
        // The detection timer divides its tick count by it.
        {General, QStringLiteral("DetectSMSNumInt"), &R::DetectSMSNumInt, 1, IntegerMax},
        {General, QStringLiteral("ReadSMSOnStartup"), &R::ReadSMSOnStartup},
        {General, QStringLiteral("NoReadDataDlg"), &R::NoReadDataDlg},
        {General, QStringLiteral("NoQuickConfigDlg"), &R::NoQuickConfigDlg},
        {General, QStringLiteral("TrayOnNewSMS"), &R::TrayOnNewSMS},
        {General, QStringLiteral("SoundNameOnNewSMS"), &R::SoundNameOnNewSMS},
        {General, QStringLiteral("SoundOnNewSMS"), &R::SoundOnNewSMS},
        {General, QStringLiteral("IgnoreFatalError"), &R::IgnoreFatalError},
        {General, QStringLiteral("ReadInfo"), &R::ReadInfo},
        {General, QStringLiteral("SaveSMSForAll"), &R::SaveSMSForAll},
        {General, QStringLiteral("SaveSMS"), &R::SaveSMS},
        {General, QStringLiteral("PathSaveSMS"), &R::PathSaveSMS},
        {General, QStringLiteral("PathReadSMS"), &R::PathReadSMS},
        {General, QStringLiteral("PathSMSBasket"), &R::PathSMSBasket},
        {General, QStringLiteral("SMSBasket"), &R::SMSBasket},
        {General, QStringLiteral("SMSBasketEmpty"), &R::SMSBasketEmpty},
        {General, QStringLiteral("SMSOnStartup"), &R::SMSOnStartup},
        {General, QStringLiteral("NaviPanelToolTip"), &R::NaviPanelToolTip},
        {General, QStringLiteral("GridLines"), &R::GridLines},
        {General, QStringLiteral("AlmOnlyDate"), &R::AlmOnlyDate},
        {General, QStringLiteral("AlmActive"), &R::AlmActive},
        longField(General, QStringLiteral("AlmActiveColor"), &R::AlmActiveColor),
        {General, QStringLiteral("AlmNoActive"), &R::AlmNoActive},
        longField(General, QStringLiteral("AlmNoActiveColor"), &R::AlmNoActiveColor),
        {General, QStringLiteral("AlmNow"), &R::AlmNow},
        longField(General, QStringLiteral("AlmNowColor"), &R::AlmNowColor),
        {General, QStringLiteral("AlmWeek"), &R::AlmWeek},
        longField(General, QStringLiteral("AlmWeekColor"), &R::AlmWeekColor),
        {General, QStringLiteral("AlmEmptyAtTheEnd"), &R::AlmEmptyAtTheEnd},
        {General, QStringLiteral("AlmSortByTime"), &R::AlmSortByTime},
        {General, QStringLiteral("AlmReadConfirm"), &R::AlmReadConfirm},
        {General, QStringLiteral("OnlineSeznam"), &R::OnlinePhoneBook},
        {General, QStringLiteral("OnlineAlarm"), &R::OnlineAlarm},

        // The speed index picks an entry of a six-entry table.
        {CommPort, QStringLiteral("PortNumber"), &R::PortNumber},
        {CommPort, QStringLiteral("BaudRate"), &R::BaudRate, 0, 5},
        {CommPort, QStringLiteral("DTREnabled"), &R::DTREnabled},
        {CommPort, QStringLiteral("Open"), &R::KeepPortOpen},

        {Modem, QStringLiteral("PortNumber"), &R::ModemPortNumber},
        {Modem, QStringLiteral("BaudRate"), &R::ModemBaudRate, 0, 5},
        {Modem, QStringLiteral("Filter"), &R::ModemFilter},
        {Modem, QStringLiteral("Filter1"), &R::ModemFilter1},
        {Modem, QStringLiteral("Filter2"), &R::ModemFilter2},
        {Modem, QStringLiteral("AddPre"), &R::ModemAddPre},
        {Modem, QStringLiteral("Pre"), &R::ModemPre},
        {Modem, QStringLiteral("ToneDial"), &R::ModemToneDial},

        {Window, QStringLiteral("StateOfStart"), &R::StateOfStart},

        {General, QStringLiteral("SaveConfiguration"), &R::SaveConfiguration},
    };
    return list;
}

// Looks at the key without its section, which is enough as long as no other row uses the same key.
// PortNumber and BaudRate show that keys can repeat across sections.
bool isSaveConfiguration(const Field &field)
{
    return field.key == QLatin1String("SaveConfiguration");
}

// Accepts the two words in any case but nothing around them: "true" is read, while "1", an empty
// text or " True" with a blank gives no value, and the caller then takes its default.
std::optional<bool> parseBoolean(const QString &text)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// Reads the number as 64 bits first and compares it with the range before narrowing it, so a large
// value is refused instead of wrapping: 70000 for an Integer gives no value, not 4464. An empty
// text or trailing letters fail the same way.
std::optional<int> parseInteger(const QString &text, int min, int max)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return int(value);
}

// A Single as the locale writes it; a value written under a locale with the other
// separator ("0.5" read under Czech) is still understood through the C locale.
std::optional<double> parseSingle(const QString &text)
{
    // The order matters: the current locale is tried first because SingleText writes in its form,
    // and the C locale comes second.
    const QString trimmed = text.trimmed();
    for (QLocale locale : {QLocale(), QLocale::c()}) {
        // Without this, a locale that groups thousands with a point would read "1.500" as 1500.
        // Rejected there, the text goes on to the C locale and gives 1.5. The loop variable is a
        // copy, so the option stays local.
        locale.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        const double value = locale.toDouble(trimmed, &ok);
        // A Single holds the value, so it must fit a float as well.
        if (ok && std::isfinite(value) && std::abs(value) <= double(std::numeric_limits<float>::max()))
            return value;
    }
    return std::nullopt;
}

// Accepts only the ASCII digits 0 to 9, not the digits of other scripts. An empty text passes too,
// so a caller that needs a PIN must test for emptiness itself.
bool isDigits(const QString &text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// XOR undoes itself, so applying the key once more restores the text. The key repeats when the
// data is longer: with 16 key bytes, data byte 16 meets key byte 0 again. The key must not be
// empty, since its length is the divisor of the remainder.
QByteArray xorWith(QByteArray data, const QByteArray &key)
{
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(data[i] ^ key[i % key.size()]);
    return data;
}

// The PIN2 an older version left in the file, "" when none or unreadable.
QString oldStoredPin2()
{
    const SettingsStore &store = SettingsStore::instance();
    // The strict option makes a single character foreign to Base64 fail the whole decoding, rather
    // than being skipped and shifting the bytes after it.
    const auto key = QByteArray::fromBase64Encoding(store.read(Window, Pin2KeyName).toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    const auto data = QByteArray::fromBase64Encoding(store.read(General, Pin2Name).toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    // The length test also keeps an empty key away from xorWith, where it would mean a division by
    // zero.
    if (!key || key.decoded.size() < 16 || !data)
        return {};
    // A key that does not belong to the data tends to yield other characters than digits; such a
    // result counts as no PIN2.
    const QString digits = QString::fromUtf8(xorWith(data.decoded, key.decoded));
    return isDigits(digits) ? digits : QString();
}

// The PIN2 from the secret store, or one an older version left in the file; `note` tells
// what became of the latter.
QString loadPin2(QString &pin2Note)
{
    // The secret store wins: the old PIN2 is taken over only when the store gives none, and is
    // otherwise just removed from the file. The note stays empty when the file held neither key,
    // and also when the old value was unreadable or empty, although the keys are deleted then as
    // well.
    SettingsStore &store = SettingsStore::instance();
    pin2Note.clear();
    // Only digits may go into the AT+CPIN command; anything else is dropped.
    QString digits = platform::LoadPin2();
    if (!isDigits(digits))
        digits.clear();
    // Either key on its own is enough to start the clean-up, so a leftover half of the pair is
    // removed too. After that, later loads skip this block.
    if (store.contains(General, Pin2Name) || store.contains(Window, Pin2KeyName)) {
        const QString old = oldStoredPin2();
        if (digits.isEmpty() && !old.isEmpty()) {
            if (platform::StorePin2(old) == platform::Pin2Place::SecretStore) {
                pin2Note = QStringLiteral("PIN2 ze souboru nastavení byl přesunut do úložiště hesel.");
            } else {
                pin2Note = QStringLiteral("PIN2 byl ze souboru nastavení odstraněn: úložiště hesel není k "
                                          "dispozici, PIN2 platí jen do ukončení programu.");
            }
            // Taken over whichever place StorePin2 reports, so the PIN2 works in this run even
            // when it could not be kept for the next one.
            digits = old;
        } else if (!old.isEmpty()) {
            pin2Note = QStringLiteral("Starší PIN2 ze souboru nastavení byl odstraněn.");
        }
        // The file never holds the PIN2 again, in any form.
        SettingsStore::Batch batch;
        store.deleteKey(General, Pin2Name);
        store.deleteKey(Window, Pin2KeyName);
        if (!pin2Note.isEmpty())
            qWarning("Settings: %s", qPrintable(pin2Note));
    }
    return digits;
}

// Sets one member from the store, or from the defaults. The member is assigned on every path, so
// loading again does not leave an earlier value behind for a key that has since gone.
void loadField(SettingsRecord &record, const SettingsRecord &defaults, const Field &field)
{
    const SettingsStore &store = SettingsStore::instance();
    const bool present = store.contains(field.section, field.key);
    const QString text = store.read(field.section, field.key);
    // The lambda is compiled once for each kind of member pointer, and if constexpr drops the
    // branches whose assignment would not fit that type. The last else stands for float, so a type
    // added to Member needs a branch of its own here and in fieldText.
    std::visit(
        [&](auto member) {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, QString SettingsRecord::*>) {
                // Whether the key exists decides, not whether its text is empty: a text the user
                // cleared stays empty and does not turn back into the default.
                record.*member = present ? text : defaults.*member;
            } else if constexpr (std::is_same_v<M, bool SettingsRecord::*>) {
                record.*member = present ? parseBoolean(text).value_or(defaults.*member) : defaults.*member;
            } else if constexpr (std::is_same_v<M, int SettingsRecord::*>) {
                record.*member = present ? parseInteger(text, field.min, field.max).value_or(defaults.*member)
                                         : defaults.*member;
            } else if constexpr (std::is_same_v<M, PhoneFamily SettingsRecord::*>) {
                // Any Integer is kept, a number of neither family too: it counts as a Sagem.
                const std::optional<int> number =
                    present ? parseInteger(text, field.min, field.max) : std::nullopt;
                record.*member = number ? static_cast<PhoneFamily>(*number) : defaults.*member;
            } else {
                // A time limit of 0 or less would end every exchange at once.
                const std::optional<double> value = present ? parseSingle(text) : std::nullopt;
                record.*member = value && *value > 0 ? float(*value) : defaults.*member;
            }
        },
        field.member);
}

// The reverse of loadField: each branch must write a form that the matching parser there accepts,
// or the value would load as its default next time.
QString fieldText(const SettingsRecord &record, const Field &field)
{
    return std::visit(
        [&](auto member) -> QString {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, QString SettingsRecord::*>)
                return record.*member;
            else if constexpr (std::is_same_v<M, bool SettingsRecord::*>)
                return BooleanText(record.*member);
            else if constexpr (std::is_same_v<M, int SettingsRecord::*>)
                return QString::number(record.*member);
            else if constexpr (std::is_same_v<M, PhoneFamily SettingsRecord::*>)
                return QString::number(static_cast<int>(record.*member));
            else
                return SingleText(double(record.*member));
        },
        field.member);
}

// Reads one number of the "Window" section. Unlike the float fields of the record it also lets
// zero and negative values through, as a window's position can be either.
double loadWindowSingle(const QString &key, double defaultValue)
{
    const SettingsStore &store = SettingsStore::instance();
    if (!store.contains(Window, key))
        return defaultValue;
    return parseSingle(store.read(Window, key)).value_or(defaultValue);
}

} // namespace

// Fixed English words whatever the locale, matching what parseBoolean looks for.
QString BooleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Writes up to seven significant digits with the locale's decimal separator, so 0.5 becomes "0,5"
// under Czech. Group separators are left out because parseSingle refuses them: 1234.5 must come
// out as "1234,5". A larger number is rounded and takes the exponent form, 12345678 being stored
// as 1.234568e+07.
QString SingleText(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 7);
}

// Fills Configuration row by row from a freshly made record of defaults, then sets PIN2, which has
// no row. The text returned tells what became of a PIN2 found in the file and is empty when there
// is nothing to tell.
QString LoadSettings()
{
    const SettingsRecord defaults;
    for (const Field &field : fields())
        loadField(Configuration, defaults, field);
    QString pin2Note;
    Configuration.PIN2 = loadPin2(pin2Note);
    return pin2Note;
}

// Writes the table's rows, removes the old PIN2 keys and hands a changed PIN2 to the secret store.
// The result is that of committing the batch; where the PIN2 ended up is not part of it.
bool SaveSettings()
{
    SettingsStore &store = SettingsStore::instance();
    SettingsStore::Batch batch;
    for (const Field &field : fields()) {
        // SaveConfigurationKey writes this one, so saving the other settings leaves the stored
        // switch as it was.
        if (isSaveConfiguration(field))
            continue;
        // The two corrections below change only the text that is stored. With AppendReadSMS on and
        // a PathReadSMS of blanks, "False" is written while the switch in Configuration stays on
        // until the settings are loaded again.
        QString text = fieldText(Configuration, field);
        // A switch to append or keep SMS without a file to do it in is stored off.
        if (field.key == QLatin1String("AppendReadSMS"))
            text = BooleanText(Configuration.AppendReadSMS && !Configuration.PathReadSMS.trimmed().isEmpty());
        else if (field.key == QLatin1String("SaveSMS"))
            text = BooleanText(Configuration.SaveSMS && !Configuration.PathSaveSMS.trimmed().isEmpty());
        store.write(field.section, field.key, text);
    }
    // loadPin2 removes these keys as well; doing it here covers a file that has gained them since
    // it was loaded.
    store.deleteKey(General, Pin2Name);
    store.deleteKey(Window, Pin2KeyName);
    // A PIN2 with any other character is treated as none. A PIN2 the user has cleared differs from
    // the current one, so the empty text is passed on to the secret store too.
    const QString pin2 = isDigits(Configuration.PIN2) ? Configuration.PIN2 : QString();
    // Unchanged, the secret store is not asked again (it may ask the user to unlock it).
    if (pin2 != platform::CurrentPin2())
        platform::StorePin2(pin2);
    return batch.commit();
}

// Writes this single switch at once, apart from the rest of the record, and reports success when
// the store has no error text afterwards.
bool SaveConfigurationKey()
{
    SettingsStore &store = SettingsStore::instance();
    store.write(General, QStringLiteral("SaveConfiguration"), BooleanText(Configuration.SaveConfiguration));
    return store.lastError().isEmpty();
}

// Each key falls back on its own default, so one damaged entry does not discard the rest of the
// window's layout.
MainWindowKeys LoadMainWindowKeys()
{
    const MainWindowKeys defaults;
    const SettingsStore &store = SettingsStore::instance();
    MainWindowKeys keys;
    keys.Width = loadWindowSingle(QStringLiteral("Width"), defaults.Width);
    keys.Height = loadWindowSingle(QStringLiteral("Height"), defaults.Height);
    keys.Top = loadWindowSingle(QStringLiteral("Top"), defaults.Top);
    keys.Left = loadWindowSingle(QStringLiteral("Left"), defaults.Left);
    keys.ResPos = loadWindowSingle(QStringLiteral("ResPos"), defaults.ResPos);
    keys.ResPos2 = loadWindowSingle(QStringLiteral("ResPos2"), defaults.ResPos2);
    const QString state = QStringLiteral("State");
    // Only the three known states pass; a stored 3 or -1 gives the default state.
    keys.State = store.contains(Window, state)
                     ? parseInteger(store.read(Window, state), 0, 2).value_or(defaults.State)
                     : defaults.State;
    const QString preview = QStringLiteral("SMSPreview");
    keys.SMSPreview = store.contains(Window, preview)
                          ? parseBoolean(store.read(Window, preview)).value_or(defaults.SMSPreview)
                          : defaults.SMSPreview;
    return keys;
}

// Writes the keys in the forms LoadMainWindowKeys reads: the state as a plain integer, the
// measures through SingleText and the preview switch as True or False.
void SaveMainWindowKeys(const MainWindowKeys &keys)
{
    SettingsStore &store = SettingsStore::instance();
    store.write(Window, QStringLiteral("State"), QString::number(keys.State));
    store.write(Window, QStringLiteral("Top"), SingleText(keys.Top));
    store.write(Window, QStringLiteral("Left"), SingleText(keys.Left));
    store.write(Window, QStringLiteral("Height"), SingleText(keys.Height));
    store.write(Window, QStringLiteral("Width"), SingleText(keys.Width));
    store.write(Window, QStringLiteral("ResPos"), SingleText(keys.ResPos));
    store.write(Window, QStringLiteral("ResPos2"), SingleText(keys.ResPos2));
    store.write(Window, QStringLiteral("SMSPreview"), BooleanText(keys.SMSPreview));
}

// Falls back on the design width twice: when no width can be read for the key, and when the one
// read is negative. A stored 0 is kept, while -1 gives the design width.
double LoadColumnWidth(const QString &key, double designWidth)
{
    const double width = platform::ReadStoredTwips(Window, key).value_or(designWidth);
    // A negative width is no width a column can take.
    return width >= 0 ? width : designWidth;
}

// The key is the bare name within the "Window" section, the same one LoadColumnWidth is given. The
// width is written as it comes, since the check for a negative one is made on loading.
void SaveColumnWidth(const QString &key, double width)
{
    SettingsStore::instance().write(Window, key, SingleText(width));
}

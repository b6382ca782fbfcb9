/*
 * Runs the AT command sequences behind the information page and stores the parsed replies in a
 * PhoneInfoFields. A failed step marks its own field where it can, sets a shared flag and lets the
 * following steps run, so one refused command does not cost the rest. Some commands change how the
 * phone answers the next ones, such as the operator format or the selected memory, so their order
 * must be kept. The write goes the other way: it first sorts the rows into unknown, refused and
 * sendable ones and only then talks to the phone.
 */
#include "InfoRead.h"

#include "CellDescriptions.h"
#include "InfoReplies.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"

using namespace Qt::StringLiterals;
namespace ir = inforeplies;

namespace {

// The mark for a value that could not be read. IsOwnNumberUnknown() looks for the same text to
// keep such rows from being written, so the two must change together.
const QString Unknown = u"???"_s;

// One identity step: the value, or "???" and the failure flag.
QString identity(const QString &command, bool sagem, bool *failed)
{
    const PhoneReply reply = SendATCommand(command);
    if (!reply.isOk()) {
        *failed = true;
        return Unknown;
    }
    // Sagem answers are stripped of a leading "+CGMI: " or the like; otherwise the first
    // information line is the value as it stands.
    return sagem ? ir::ValueAfterPrefix(reply.text()) : ir::FirstInformationLine(reply.text());
}

QString serviceCentre(bool *failed)
{
    const PhoneReply reply = SendATCommand(u"AT+CSCA?"_s);
    if (!reply.isOk()) {
        *failed = true;
        return Unknown;
    }
    return ir::ServiceCentreOf(reply.text());
}

// The operator code read in the numeric format ("" when the phone gave none).
QString readOperator(PhoneInfoFields &f, bool *failed)
{
    // Mode 3 only sets the format of the operator answer and leaves the registration alone; format
    // 2 is the numeric code.
    if (!SendATCommand(u"AT+COPS=3,2"_s).isOk()) {
        f.operatorText = Unknown;
        *failed = true;
        return QString();
    }
    QString code;
    if (const auto c = ir::OperatorCodeOf(SendATCommand(u"AT+COPS?"_s).text())) {
        code = *c;
        f.operatorText = ir::SplitOperatorCode(code);
    }
    // Back to format 0, the long name. The next query depends on it, and the phone is left
    // answering with names.
    SendATCommand(u"AT+COPS=3,0"_s);
    // Appended to the split code: "23001" becomes "230 01", then " / " and the name.
    if (const auto name = ir::OperatorNameOf(SendATCommand(u"AT+COPS?"_s).text()))
        f.operatorText += u" / "_s + *name;
    return code;
}

void readOwnNumbersSiemens(PhoneInfoFields &f, bool *failed)
{
    // AT+CPBR reads whatever memory is selected. If "ON" is refused the read must stop, or entries
    // of another phone book would pass for own numbers. The told flags then stay false.
    if (!SendATCommand(u"AT+CPBS=\"ON\""_s).isOk()) {
        f.ownNames.fill(Unknown);
        f.ownNumbers.fill(Unknown);
        *failed = true;
        return;
    }
    const int slotCount = ir::OwnNumberSlotCount(SendATCommand(u"AT+CPBS?"_s).text());
    // With three slots, rows 4 and 5 are disabled and stay empty, and WriteOwnNumbers() passes
    // over them.
    for (int k = 1; k <= 5; ++k)
        f.ownEnabled[k - 1] = k <= slotCount;
    for (int k = 1; k <= slotCount; ++k) {
        // A slot the phone did not tell is unknown, never empty: an empty row is written
        // as a delete.
        const auto own = ir::OwnNumberOf(SendATCommand(u"AT+CPBR="_s + QString::number(k)).text());
        f.ownNumbers[k - 1] = own ? own->number : Unknown;
        f.ownNames[k - 1] = own ? own->name : Unknown;
        // Also true for a slot the phone reported as empty, which is what later allows an emptied
        // row to be sent as a delete.
        f.ownTold[k - 1] = own.has_value();
    }
}

} // namespace

void ReadPhoneInfoSiemens(PhoneInfoFields &f)
{
    // Kept across the reset because the own-number read returns early when the memory is refused
    // and would then leave the default states.
    const std::array<bool, 5> enabled = f.ownEnabled;
    f = PhoneInfoFields{};
    f.ownEnabled = enabled;
    bool failed = false;

    // A statement of its own: the operands of + have no fixed order of evaluation, so AT+CGMM
    // could otherwise go out first.
    const QString maker = identity(u"AT+CGMI"_s, false, &failed);
    f.makerModel = maker + u"  "_s + identity(u"AT+CGMM"_s, false, &failed);
    f.firmware = identity(u"AT+CGMR"_s, false, &failed);
    f.imei = identity(u"AT+CGSN"_s, false, &failed);
    f.imsi = identity(u"AT+CIMI"_s, false, &failed).remove(u"<IMSI>:"_s);
    {
        const PhoneReply reply = SendATCommand(u"AT^SCID"_s);
        if (reply.isOk()) {
            f.sim = ir::SimNumberOf(reply.text());
        } else {
            f.sim = Unknown;
            failed = true;
        }
    }
    f.smsCentre = serviceCentre(&failed);
    const QString operatorCode = readOperator(f, &failed);

    // Mode 2 adds the area and cell codes to the answer of AT+CREG?; without them CellLocationOf()
    // finds nothing.
    SendATCommand(u"AT+CREG=2"_s);
    if (const auto cell = ir::CellLocationOf(SendATCommand(u"AT+CREG?"_s).text())) {
        f.areaCode = cell->areaCode;
        f.cellId = cell->cellId;
    } else {
        f.areaCode = Unknown;
        f.cellId = Unknown;
        failed = true;
    }
    // A cell the read could not tell matches nothing.
    f.cellDescription = CellDescriptionText(operatorCode, f.cellId == Unknown ? QString() : f.cellId);

    readOwnNumbersSiemens(f, &failed);

    if (const auto level = ir::BatteryLevelOf(SendATCommand(u"AT+CBC"_s).text())) {
        f.battery = ir::BatteryText(*level);
        f.batteryBars = ir::BatteryBars(*level);
    } else {
        failed = true;
    }
    if (const auto rssi = ir::SignalOf(SendATCommand(u"AT+CSQ"_s).text())) {
        f.signal = ir::SignalText(*rssi);
        f.signalBars = ir::SignalBars(*rssi);
    } else {
        failed = true;
    }
    if (failed)
        ShowCommError();
}

// Clears field by field instead of resetting the whole value, because the texts this read does not
// fetch must survive it.
void ReadPhoneInfoSagem(PhoneInfoFields &f)
{
    for (int k = 0; k < 3; ++k) {
        f.ownNames[k].clear();
        f.ownNumbers[k].clear();
    }
    f.makerModel.clear();
    f.firmware.clear();
    f.imei.clear();
    f.imsi.clear();
    f.operatorText.clear();
    f.smsCentre.clear();
    f.batteryBars = 0;
    f.signalBars = 0;
    bool failed = false;

    const QString maker = identity(u"AT+CGMI"_s, true, &failed);
    f.makerModel = maker + identity(u"AT+CGMM"_s, true, &failed);
    f.firmware = identity(u"AT+CGMR"_s, true, &failed);
    f.imei = identity(u"AT+CGSN"_s, true, &failed);
    f.imsi = identity(u"AT+CIMI"_s, true, &failed);
    f.smsCentre = serviceCentre(&failed);

    const PhoneReply numbers = SendATCommand(u"AT+CNUM"_s);
    if (!numbers.isOk()) {
        for (int k = 0; k < 3; ++k) {
            f.ownNames[k] = Unknown;
            f.ownNumbers[k] = Unknown;
        }
        failed = true;
    } else {
        const QList<ir::OwnNumber> own = ir::OwnNumbersOfCnum(numbers.text());
        // Rows beyond the phone's list stay empty from the clearing above; entries after the third
        // are ignored.
        for (int k = 0; k < 3 && k < own.size(); ++k) {
            f.ownNames[k] = own.at(k).name;
            f.ownNumbers[k] = own.at(k).number;
        }
    }

    if (const auto bars = ir::IndicatorsOf(SendATCommand(u"AT+CIND?"_s).text())) {
        f.batteryBars = bars->batteryBars;
        f.signalBars = bars->signalBars;
    } else {
        failed = true;
    }
    if (failed)
        ShowCommError();
}

QString WriteOwnNumbers(MainWindowHost &host, PhoneInfoFields &f)
{
    QList<int> toWrite;
    QList<int> unknown;
    QStringList problems;
    for (int k = 1; k <= 5; ++k) {
        if (!f.ownEnabled[k - 1])
            continue;
        const QString &name = f.ownNames[k - 1];
        const QString &number = f.ownNumbers[k - 1];
        // Both boxes empty in a slot the phone never told would go out as a delete of an entry
        // nobody has seen. The same empty row in a told slot is a wanted delete and passes.
        if (ir::IsOwnNumberUnknown(name, number) ||
            (!f.ownTold[k - 1] && name.isEmpty() && number.isEmpty())) {
            unknown << k;
            continue;
        }
        const QString why = ir::OwnNumberProblem(k, name, number);
        if (!why.isEmpty())
            problems << why;
        else
            toWrite << k;
    }
    const auto failedText = [](int k) { return u"!!! Chyba zápisu položky "_s + QString::number(k); };
    int lastFailed = 0;
    QString failure;
    // With no row to send the phone is not addressed at all, but the panel below is still set.
    if (!toWrite.isEmpty()) {
        // AT+CPBW writes into the selected memory, so no row may go out unless "ON" was accepted.
        if (!SendATCommand(u"AT+CPBS=\"ON\""_s).isOk()) {
            ShowCommError();
            failure = CommErrorText();
        } else {
            // A failed row does not stop the later ones. If slots 2 and 4 fail, the panel ends up
            // naming slot 4, the last failure.
            for (const int k : std::as_const(toWrite)) {
                host.setStatusPanelText(MainPanel::Message, u"... zapisuji položku #"_s + QString::number(k));
                const PhoneReply reply =
                    SendATCommand(ir::OwnNumberWriteCommand(k, f.ownNames[k - 1], f.ownNumbers[k - 1]));
                if (!reply.isOk())
                    lastFailed = k;
                else
                    f.ownTold[k - 1] = true;
                // A failed slot stays reported even when later rows are written well.
                if (lastFailed > 0)
                    host.setStatusPanelText(MainPanel::Message, failedText(lastFailed));
            }
        }
        if (lastFailed > 0)
            failure = failedText(lastFailed);
    }
    const QString notRead = ir::UnknownOwnNumbersText(unknown);
    // Replaces the last progress text. When all went well both parts are empty and the panel is
    // cleared; the spaces are added only between two messages.
    host.setStatusPanelText(MainPanel::Message, failure.isEmpty() || notRead.isEmpty()
                                                    ? failure + notRead
                                                    : failure + u"   "_s + notRead);
    return ir::OwnNumberProblemsMessage(problems);
}
